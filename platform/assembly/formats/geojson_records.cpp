// The Feature objects of a GeoJSON text (feature_records.h), found by RapidJSON's reader: names and values
// are compared as JSON reads them, after their escapes, and a text that is no JSON is named by its line.
#include <string_view>

#include "core/nesting.h"
#include "formats/feature_records.h"
#include "formats/json_memory.h"

namespace standin {
namespace formats {

namespace {

/// An array or object the reader is inside.
struct Frame {
    size_t start;    ///< the offset of its bracket
    bool type_next;  ///< an object's next value is that of its "type"
    bool feature;    ///< an object whose "type" (the last, as JSON reads a repeated name) is "Feature"
};

/// A Feature object's span of the text.
struct Span {
    size_t start, end;
};

/// Follows the reader's events, keeping the open arrays and objects (bounded by MAX_NESTING, so that nothing
/// grows with the nesting) and each outermost Feature object that has closed. The iterative reader calls
/// StartObject and EndObject with its stream at the bracket.
struct FeatureFinder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FeatureFinder> {
    const rapidjson::MemoryStream& stream;
    ChargedVector<Span>& found;
    Frame open[MAX_NESTING + 1];
    size_t depth = 0;

    FeatureFinder(const rapidjson::MemoryStream& s, ChargedVector<Span>& f) : stream(s), found(f) {}

    /// A value of the innermost object or array: the value of its "type" when that name came before it.
    bool value(bool feature = false) {
        if (depth && open[depth - 1].type_next) {
            open[depth - 1].feature = feature;
            open[depth - 1].type_next = false;
        }
        return true;
    }
    bool start() {
        value();
        if (depth > MAX_NESTING)
            return false;  // deeper nesting is refused as no JSON the readers take
        open[depth++] = Frame{stream.Tell(), false, false};
        return true;
    }
    bool end() {
        const Frame f = open[--depth];
        if (f.feature) {  // it holds the Feature objects found inside it
            while (!found.empty() && found.back().start > f.start)
                found.pop_back();
            found.push_back(Span{f.start, stream.Tell() + 1});
        }
        return true;
    }

    bool Default() { return value(); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return value(std::string_view(s, n) == "Feature"); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        open[depth - 1].type_next = std::string_view(s, n) == "type";
        return true;
    }
    bool StartObject() { return start(); }
    bool StartArray() { return start(); }
    bool EndObject(rapidjson::SizeType) { return end(); }
    bool EndArray(rapidjson::SizeType) { return end(); }
};

/// The lines of offsets taken in increasing order.
struct Lines {
    std::string_view text;
    size_t at = 0, line = 1;

    size_t of(size_t offset) {
        for (; at < offset && at < text.size(); ++at)
            line += text[at] == '\n';
        return line;
    }
};

}  // namespace

Scan geojson_records(std::string_view text, ChargedVector<Record>& out) {
    ChargedVector<Span> found;
    rapidjson::MemoryStream stream(text.data(), text.size());
    FeatureFinder finder(stream, found);
    JsonReader reader;
    rapidjson::ParseResult parsed = reader.Parse<JSON_PARSE>(stream, finder);
    Scan scan;
    if (parsed.Code() == rapidjson::kParseErrorDocumentEmpty && parsed.Offset() == text.size())
        return scan;  // nothing but white space: no feature
    size_t stop = parsed ? stream.Tell() : parsed.Offset();
    if (!parsed || stop < text.size()) {  // stopped by an error, or by a NUL byte before the end
        size_t at = stop;
        for (size_t i = 0; i < finder.depth; ++i)
            if (finder.open[i].feature) {  // the outermost Feature object left open
                at = finder.open[i].start;
                break;
            }
        scan.malformed = Lines{text}.of(at);
        return scan;
    }
    out.reserve(found.size());
    Lines lines{text};
    for (const Span& s : found)
        out.push_back(Record{text.substr(s.start, s.end - s.start), lines.of(s.start)});
    return scan;
}

}  // namespace formats
}  // namespace standin
