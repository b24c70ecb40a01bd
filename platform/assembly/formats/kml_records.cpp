// KML read by XML's grammar (core/xml_parser.h): the records of a text (feature_records.h), the element tree
// of each and its geometry (kml_records.h), in one pass that holds one record's tree at a time. Features are
// made once the text has read whole, so that a text that is no well-formed XML makes none (the geometries
// made for it go with the scan).
#include "formats/kml_records.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "core/entry.h"
#include "core/refusals.h"
#include "core/xml_parser.h"
#include "formats/feature_geometries.h"

using standin::rt;

namespace standin {
namespace formats {

namespace {

constexpr const char* NAMES[] = {"",          "Point",           "LineString",      "LinearRing",
                                  "Polygon",   "MultiGeometry",   "outerBoundaryIs", "innerBoundaryIs",
                                  "coordinates", "Model",         "Track",           "MultiTrack"};

/// The kind of an element below a record's own, or RECORD for one the reader does not keep.
KmlKind kind_of(std::string_view name) {
    for (size_t k = 1; k < sizeof NAMES / sizeof NAMES[0]; ++k)
        if (name == NAMES[k])
            return static_cast<KmlKind>(k);
    return KmlKind::RECORD;
}

/// The outermost elements of one local name, each with its tree. The parser refuses nesting deeper than
/// MAX_NESTING, which bounds the elements open and the depth of a tree. KML 2.0 and 2.1 files (Google Earth
/// wrote them from shapefiles) declare substitutes, `<Schema parent="Placemark" name="X">`, whose `<X>` elements
/// stand for placemarks: those are records of the tag too, from their declaration on.
struct RecordReader {
    const char* tag;
    KmlRecords& out;
    KmlElement tree;                  ///< the record being read
    ChargedVector<KmlElement*> open;  ///< its kept elements being read, innermost last; none outside one
    size_t skipped = 0;               ///< the depth inside an element not kept
    ChargedVector<ChargedString> substitutes;  ///< the names the tag's Schema declarations give it

    bool is_record(std::string_view name) const {
        if (name == tag)
            return true;
        for (const ChargedString& s : substitutes)
            if (name == std::string_view(s.data(), s.size()))
                return true;
        return false;
    }
    /// Keeps the name a Schema declaration gives a substitute for the tag.
    void declared(const xml::Tag& t) {
        const char* parent = xml::attribute(t, "parent");
        const char* name = xml::attribute(t, "name");
        if (t.name == "Schema" && parent && name && *name && std::string_view(parent) == tag && !is_record(name)) {
            substitutes.emplace_back();
            substitutes.back().append(name, std::strlen(name));
        }
    }

    void start(const xml::Tag& t) {
        KmlElement* e = nullptr;
        KmlKind kind = KmlKind::RECORD;
        if (skipped || (!open.empty() && (kind = kind_of(t.name)) == KmlKind::RECORD)) {
            ++skipped;
            return;
        }
        if (!open.empty()) {
            open.back()->children.emplace_back();
            e = &open.back()->children.back();
        } else if (is_record(t.name)) {
            out.found.emplace_back();
            out.found.back().from = t.at;
            out.found.back().line = t.line;
            e = &tree;
        } else {
            declared(t);
            return;
        }
        e->kind = kind;
        e->line = static_cast<uint32_t>(t.line);
        e->column = static_cast<uint32_t>(t.column);
        open.push_back(e);
    }
    void end(const xml::Tag& t) {
        if (skipped) {
            --skipped;
            return;
        }
        if (open.empty())
            return;
        open.pop_back();
        if (open.empty())
            closed(t.at);
    }
    /// The record ends at `at`: its geometry is made, up to the first that does not read.
    void closed(size_t at) {
        out.found.back().to = at;
        if (out.failed == SIZE_MAX &&
            !geo::make_kml_geometry(tree, out.found.back().geometry, out.failure, out.failure_line,
                                    out.failure_column))
            out.failed = out.found.size() - 1;
        tree = KmlElement();
    }
    void text(std::string_view chars) {
        if (!skipped && !open.empty() && open.back()->kind == KmlKind::COORDINATES)
            open.back()->text.append(chars.data(), chars.size());
    }
};

}  // namespace

bool read_kml_records(std::string_view text, const char* tag, KmlRecords& out) {
    RecordReader reader{tag, out, {}, {}};
    xml::Parsed parsed = xml::parse(text, reader);
    out.decoding = parsed.decoding;
    if (parsed.well_formed)
        return true;
    if (parsed.fault == xml::Fault::OPEN && !reader.open.empty()) {
        out.malformed = out.found.back().line;
        return true;
    }
    bool grammar = parsed.fault == xml::Fault::MALFORMED || parsed.fault == xml::Fault::OPEN;
    return standin::invalid_geometry("KML", parsed.line, parsed.column,
                                     (grammar ? "the text is no well-formed XML: " : "") + parsed.what);
}

const char* name_of(KmlKind kind) { return NAMES[static_cast<size_t>(kind)]; }

std::string_view text_of(std::string_view all, const KmlRecords& records, const KmlRecord& r, ChargedString& utf8) {
    std::string_view span = all.substr(r.from, r.to - r.from);
    if (records.decoding.form == xml::Decoding::UTF8)
        return span;
    xml::append_utf8(span, records.decoding, utf8);
    return std::string_view(utf8.data(), utf8.size());
}

}  // namespace formats
}  // namespace standin
