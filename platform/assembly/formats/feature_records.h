// The records of a GeoJSON or KML text, however its lines lay them out: each outermost JSON object whose
// "type" is "Feature", each element of a KML tag (a Placemark, a Region, ...), with the line it starts on.
// A record left open, or closed by the wrong bracket, is named by its line rather than dropped, so that a file
// never loses a feature silently.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/nesting.h"

namespace standin {
namespace formats {

/// A record's text and the line (from 1) it starts on.
struct Record {
    std::string_view text;
    size_t line;
};

/// What a scan of records ended with: every record read, a callback that answered false, or a record that is
/// malformed at `line`.
struct Scan {
    bool stopped = false;
    size_t malformed = 0;  ///< the line of a malformed record, 0 for none
};

/// Calls `fn(record)` for each Feature object of a GeoJSON text, in order, until it answers false. Brackets
/// nested deeper than the readers follow are counted, not kept.
template <typename F>
Scan each_geojson_record(std::string_view text, F&& fn) {
    struct Frame {
        size_t start, line;
        bool object;      ///< '{' rather than '['
        bool key;         ///< an object's next string is a key
        bool type_value;  ///< an object's next string is the value of "type"
        bool feature;
    };
    std::vector<Frame> frames;
    size_t deeper = 0, features = 0, line = 1;
    Scan scan;
    auto malformed = [&] {
        for (const Frame& f : frames)
            if (f.feature) {
                scan.malformed = f.line;
                break;
            }
        return scan;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c == '"') {
            size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) {
                if (text[j] == '\\')
                    ++j;
                else if (text[j] == '\n')
                    ++line;
            }
            std::string_view s = text.substr(i + 1, std::min(j, text.size()) - i - 1);
            i = j;
            if (frames.empty() || deeper || !frames.back().object)
                continue;
            Frame& f = frames.back();
            if (f.key) {
                f.key = false;
                f.type_value = s == "type";
            } else {
                if (f.type_value && s == "Feature" && !f.feature)
                    f.feature = true, ++features;
                f.type_value = false;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            if (!frames.empty())
                frames.back().type_value = false;
            if (frames.size() >= MAX_NESTING || deeper) {
                ++deeper;
                continue;
            }
            frames.push_back(Frame{i, line, c == '{', c == '{', false, false});
            continue;
        }
        if (c == '}' || c == ']') {
            if (deeper) {
                --deeper;
                continue;
            }
            if (frames.empty())
                continue;  // a stray bracket outside every record
            if (frames.back().object != (c == '}')) {
                if (malformed().malformed)
                    return scan;
            }
            Frame f = frames.back();
            frames.pop_back();
            if (f.feature && --features == 0 && !fn(Record{text.substr(f.start, i + 1 - f.start), f.line})) {
                scan.stopped = true;
                return scan;
            }
            continue;
        }
        if (frames.empty() || deeper)
            continue;
        if (c == ',')
            frames.back().key = frames.back().object, frames.back().type_value = false;
        else if (c != ':' && !std::isspace(static_cast<unsigned char>(c)))
            frames.back().type_value = false;  // a value that is no string
    }
    return features ? malformed() : scan;
}

/// Calls `fn(record)` for each outermost element of `tag` ("Placemark", by its local name) in a KML text, in
/// order, until it answers false, once the whole text has read as well-formed XML (kml_records.cpp). A record
/// still open where the text stops being well-formed (at its end, or at an end tag that closes another
/// element) is malformed; a text that is no well-formed XML elsewhere stops the scan with FormatException
/// raised, as memory refused stops it with OutOfMemoryException.
Scan each_kml_record(std::string_view text, const char* tag, const std::function<bool(const Record&)>& fn);

}  // namespace formats
}  // namespace standin
