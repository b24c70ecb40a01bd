// The records of a KML text and the element tree of each, read in one expat pass (kml_records.cpp), so
// that what the document declares (its encoding, its DTD's entities) holds inside every record.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/charged.h"

namespace standin {
namespace formats {

/// An element of a record, charged to the call's account while it is held.
struct KmlElement {
    ChargedString name;  ///< its local name
    ChargedString text;  ///< its own character data as UTF-8, CDATA sections and entities included
    size_t line = 0;     ///< the line its start tag is on
    ChargedVector<KmlElement> children;

    const KmlElement* child(const char* n) const {
        for (const KmlElement& c : children)
            if (c.name == n)
                return &c;
        return nullptr;
    }
};

/// An outermost element of the tag a scan looks for.
struct KmlRecord {
    size_t from = 0, to = 0;  ///< its span of the text, in bytes
    size_t line = 0;          ///< the line it starts on
    ChargedString utf8;       ///< its text as UTF-8, when the document's encoding is another
    KmlElement tree;
};

/// What a scan found: every record, or the first open one where the text stops being well-formed.
struct KmlRecords {
    ChargedVector<KmlRecord> found;
    size_t malformed = 0;  ///< the line of a record left open, 0 for none
};

/// Reads the outermost elements of local name `tag` of a KML text (as UTF-8, its mark gone) into `out`.
/// False with FormatException raised for a text that is no well-formed XML but for a record left open.
bool read_kml_records(std::string_view text, const char* tag, KmlRecords& out);

/// The text of a record as it is handed out: its span, or the same as UTF-8.
std::string_view text_of(std::string_view all, const KmlRecord& r);

/// While it lives, `record` is the record being handed out (its tree found by its text alone, as a layer
/// gives its geometry reader the record's text and line only).
class HandingOut {
public:
    HandingOut(std::string_view text, const KmlRecord& record);
    ~HandingOut();
    HandingOut(const HandingOut&) = delete;
    HandingOut& operator=(const HandingOut&) = delete;

private:
    std::string_view text_;
    const KmlRecord* record_;
    const HandingOut* before_;
    friend const KmlElement* tree_of(std::string_view record);
};

/// The tree of the record being handed out whose text is `record`; null for any other text.
const KmlElement* tree_of(std::string_view record);

}  // namespace formats
}  // namespace standin
