// The features of a GeoJSON text (geojson_records.h). The text is checked to be UTF-8 first, as a JSON
// reader decodes it before it parses; then RapidJSON's reader follows it, keeping the open arrays and
// objects (bounded by MAX_NESTING, so that nothing grows with the nesting) and the spans of the members of
// the array that lists the features.
#include "formats/geojson_records.h"

#include <cstdio>
#include <string_view>

#include <rapidjson/error/en.h>

#include "core/byte_order_marks.h"
#include "core/nesting.h"
#include "formats/json_text.h"

namespace standin {
namespace formats {

namespace {

/// What an object's "type" (the last, as JSON reads a repeated name) says it is.
enum class Typed : unsigned char { NONE, FEATURE, COLLECTION, OTHER };

/// An array or object the reader is inside.
struct Frame {
    size_t start;        ///< the offset of its bracket
    bool object;
    bool lists;          ///< an array listing the features: the root's "features", or the root itself
    bool type_next;      ///< an object's next value is that of its "type"
    bool features_next;  ///< the root's next value is that of its "features"
    Typed type;
};

/// A member of the array listing the features.
struct Member {
    size_t start, end;
    bool feature;  ///< an object whose "type" is "Feature"
};

/// Follows the reader's events. The iterative reader calls StartObject, StartArray, EndObject and EndArray
/// with its stream at the bracket, the others past their value.
struct FeatureFinder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FeatureFinder> {
    const JsonText& stream;
    ChargedVector<Member>& members;  ///< of the last array the root lists its features in
    Frame open[MAX_NESTING + 1];
    size_t depth = 0;
    bool deep = false;    ///< stopped by nesting deeper than MAX_NESTING
    bool listed = false;  ///< the root is an array, or its last "features" is one
    Frame root{};         ///< the root, once closed (not an object nor an array: a root that is neither)
    size_t root_end = 0;  ///< the offset past its closing bracket

    FeatureFinder(const JsonText& s, ChargedVector<Member>& m) : stream(s), members(m) {}

    /// A value of the innermost object or array: the value of its "type", or of the root's "features", when
    /// that name came before it.
    void value(Typed type, bool array) {
        if (!depth)
            return;
        Frame& f = open[depth - 1];
        if (f.type_next)
            f.type = type;
        if (f.features_next)
            listed = array;
        f.type_next = f.features_next = false;
    }
    bool scalar(Typed type) {
        value(type, false);
        if (depth && open[depth - 1].lists)
            members.push_back(Member{stream.Tell(), stream.Tell(), false});
        return true;
    }
    bool start(bool object) {
        bool lists = !object && (depth == 0 || (depth == 1 && open[0].features_next));
        value(Typed::OTHER, !object);
        if (depth > MAX_NESTING) {
            deep = true;
            return false;
        }
        if (lists)
            listed = true;
        open[depth++] = Frame{stream.Tell(), object, lists, false, false, Typed::NONE};
        return true;
    }
    bool end() {
        const Frame f = open[--depth];
        if (depth && open[depth - 1].lists)
            members.push_back(Member{f.start, stream.Tell() + 1, f.object && f.type == Typed::FEATURE});
        if (!depth) {
            root = f;
            root_end = stream.Tell() + 1;
        }
        return true;
    }

    bool Default() { return scalar(Typed::OTHER); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return scalar(Typed::OTHER); }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        const std::string_view text(s, n);
        return scalar(text == "Feature" ? Typed::FEATURE : text == "FeatureCollection" ? Typed::COLLECTION : Typed::OTHER);
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        Frame& f = open[depth - 1];
        const std::string_view name(s, n);
        f.type_next = name == "type";
        if (depth == 1 && name == "features") {  // a repeated name: the last is the one read
            f.features_next = true;
            listed = false;
            members.clear();
        }
        return true;
    }
    bool StartObject() { return start(true); }
    bool StartArray() { return start(false); }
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

/// "line n, column c" of `offset` in UTF-8 text, the column counted in characters from 1 as a JSON reader
/// counts them.
std::string position(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// The offset of the first byte of `text` that starts no UTF-8 character, or its size.
size_t not_utf8(std::string_view text) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    while (stream.Tell() < text.size()) {
        size_t at = stream.Tell();
        unsigned codepoint;
        if (!rapidjson::UTF8<>::Decode(stream, &codepoint))
            return at;
    }
    return text.size();
}

bool failed(GeoJsonFeatures& out, std::string what) {
    out.failure = std::move(what);
    return false;
}

}  // namespace

bool read_geojson_features(std::string_view text, GeoJsonFeatures& out) {
    marks::Mark mark = marks::mark_of(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (mark.unit == 1)  // UTF-8's; the others' bytes are no UTF-8
        text.remove_prefix(static_cast<size_t>(mark.length));
    if (size_t bad = not_utf8(text); bad < text.size()) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
        return failed(out, position(text, bad) + ": the text is no UTF-8 at byte " + byte);
    }
    ChargedVector<Member> members;
    JsonText stream(text);
    FeatureFinder finder(stream, members);
    JsonReader reader;
    rapidjson::ParseResult parsed = reader.Parse<JSON_PARSE>(stream, finder);
    if (finder.deep)
        return failed(out, position(text, parsed.Offset()) + ": the text nests deeper than " +
                               std::to_string(MAX_NESTING) + " levels");
    if (!parsed)
        return failed(out, position(text, parsed.Offset()) + ": the text is no JSON: " + rapidjson::GetParseError_En(parsed.Code()));
    if (stream.Tell() < text.size())  // stopped by a NUL byte before the end, as if the text ended there
        return failed(out, position(text, stream.Tell()) + ": the text is no JSON: " +
                               rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular));
    const Frame& root = finder.root;
    size_t first = text.find_first_not_of(" \t\r\n");
    if (!root.object && !root.lists)
        return failed(out, position(text, first) + ": the text is no GeoJSON object");
    Lines lines{text};
    if (root.object && root.type != Typed::COLLECTION) {  // a bare Feature, or a bare geometry
        out.bare = root.type != Typed::FEATURE;
        out.records.push_back(Record{text.substr(first, finder.root_end - first), lines.of(first)});
        return true;
    }
    if (!finder.listed)
        return failed(out, "line " + std::to_string(lines.of(first)) +
                               ": a FeatureCollection lists its \"features\" in an array");
    out.records.reserve(members.size());
    for (const Member& m : members) {
        if (!m.feature)
            return failed(out, "line " + std::to_string(lines.of(m.start)) + ": the record is no JSON Feature object");
        out.records.push_back(Record{text.substr(m.start, m.end - m.start), lines.of(m.start)});
    }
    return true;
}

}  // namespace formats
}  // namespace standin
