// KML read by XML's grammar (core/xml_parser.h): the records of a text (feature_records.h) and the element
// tree of each (kml_records.h), in one pass. The handlers only collect; features are made once the text has
// read whole, so that a text that is no well-formed XML makes none.
#include "formats/kml_records.h"

#include <string>

#include "core/entry.h"
#include "core/xml_parser.h"

using standin::rt;

namespace standin {
namespace formats {

namespace {

/// The outermost elements of one local name, each with its tree. The parser refuses nesting deeper than
/// MAX_NESTING, which bounds the elements open and the depth of a tree.
struct RecordReader {
    const char* tag;
    KmlRecords& out;
    ChargedVector<KmlElement*> open;  ///< the record's elements being read, innermost last; none outside one

    void start(const xml::Tag& t) {
        KmlElement* e = nullptr;
        if (!open.empty()) {
            open.back()->children.emplace_back();
            e = &open.back()->children.back();
        } else if (t.name == tag) {
            out.found.emplace_back();
            out.found.back().from = t.at;
            out.found.back().line = t.line;
            e = &out.found.back().tree;
        } else {
            return;
        }
        e->name.assign(t.name.data(), t.name.size());
        e->line = t.line;
        open.push_back(e);
    }
    void end(const xml::Tag& t) {
        if (open.empty())
            return;
        open.pop_back();
        if (open.empty())
            out.found.back().to = t.at;
    }
    void text(std::string_view chars) {
        if (!open.empty())
            open.back()->text.append(chars.data(), chars.size());
    }
};

thread_local const HandingOut* handing_out = nullptr;

}  // namespace

bool read_kml_records(std::string_view text, const char* tag, KmlRecords& out) {
    RecordReader reader{tag, out, {}};
    xml::Parsed parsed = xml::parse(text, reader, xml::Source::DECODED);
    if (parsed.well_formed) {
        if (parsed.decoding.form != xml::Decoding::UTF8)
            for (KmlRecord& r : out.found)
                xml::append_utf8(text.substr(r.from, r.to - r.from), parsed.decoding, r.utf8);
        return true;
    }
    if (parsed.fault == xml::Fault::OPEN && !reader.open.empty()) {
        out.malformed = out.found.back().line;
        return true;
    }
    bool grammar = parsed.fault == xml::Fault::MALFORMED || parsed.fault == xml::Fault::OPEN;
    rt->raise("FormatException", ("Invalid KML geometry on line " + std::to_string(parsed.line) + ", column " +
                                  std::to_string(parsed.column) + ": " +
                                  (grammar ? "the text is no well-formed XML: " : "") + parsed.what).c_str());
    return false;
}

std::string_view text_of(std::string_view all, const KmlRecord& r) {
    return r.utf8.empty() ? all.substr(r.from, r.to - r.from) : std::string_view(r.utf8.data(), r.utf8.size());
}

HandingOut::HandingOut(std::string_view text, const KmlRecord& record)
    : text_(text), record_(&record), before_(handing_out) {
    handing_out = this;
}

HandingOut::~HandingOut() { handing_out = before_; }

const KmlElement* tree_of(std::string_view record) {
    for (const HandingOut* h = handing_out; h; h = h->before_)
        if (h->text_.data() == record.data() && h->text_.size() == record.size())
            return &h->record_->tree;
    return nullptr;
}

}  // namespace formats
}  // namespace standin
