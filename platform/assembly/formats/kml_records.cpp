// KML read by XML's grammar (core/xml_parser.h): the records of a text (feature_records.h) and the element
// tree of one record (kml_records.h). The handlers only collect; features are made once the text has read
// whole, so that a text that is no well-formed XML makes none.
#include "formats/kml_records.h"

#include <string>

#include "core/xml_parser.h"
#include "core/entry.h"
#include "core/nesting.h"
#include "formats/feature_records.h"

using standin::rt;

namespace standin {
namespace formats {

namespace {

/// The outermost elements of one local name, with their spans and lines.
struct RecordFinder {
    std::string_view all;
    std::string_view tag;
    ChargedVector<Record> found;
    size_t depth = 0;
    size_t open = 0;  ///< the depth of the record being read, 0 for none
    size_t from = 0, line = 0;

    void start(const xml::Tag& t) {
        ++depth;
        if (!open && t.name == tag) {
            open = depth;
            from = t.at;
            line = t.line;
        }
    }
    void end(const xml::Tag& t) {
        if (depth-- == open) {
            found.push_back(Record{all.substr(from, t.at - from), line});
            open = 0;
        }
    }
    void text(std::string_view) {}
};

/// A record's tree; elements below MAX_NESTING join the deepest element kept.
struct TreeBuilder {
    KmlElement& root;
    ChargedVector<KmlElement*> open;  ///< the elements being read, innermost last
    size_t depth = 0;                 ///< the record's element is at 1

    void start(const xml::Tag& t) {
        KmlElement* e = &root;
        if (++depth > 1) {
            open.back()->children.emplace_back();
            e = &open.back()->children.back();
        }
        e->name.assign(t.name.data(), t.name.size());
        if (depth <= MAX_NESTING)
            open.push_back(e);
    }
    void end(const xml::Tag&) {
        if (depth-- <= MAX_NESTING)
            open.pop_back();
    }
    void text(std::string_view chars) { open.back()->text.append(chars.data(), chars.size()); }
};

}  // namespace

Scan each_kml_record(std::string_view text, const char* tag, const std::function<bool(const Record&)>& fn) {
    RecordFinder finder{text, tag, {}};
    xml::Parsed parsed = xml::parse(text, finder);
    Scan scan;
    if (!parsed.well_formed && finder.open) {
        scan.malformed = finder.line;
    } else if (!parsed.well_formed) {
        rt->raise("FormatException", ("Invalid KML geometry on line " + std::to_string(parsed.line) +
                                      ": the text is no well-formed XML: " + parsed.what).c_str());
        scan.stopped = true;
    }
    for (size_t i = 0; !scan.stopped && !scan.malformed && i < finder.found.size(); ++i)
        scan.stopped = !fn(finder.found[i]);
    return scan;
}

bool read_kml_tree(std::string_view record, KmlElement& root, std::string& what) {
    TreeBuilder builder{root, {}};
    xml::Parsed parsed = xml::parse(record, builder);
    if (!parsed.well_formed)
        what = std::string("the text is no well-formed XML: ") + parsed.what;
    return parsed.well_formed;
}

}  // namespace formats
}  // namespace standin
