// The records of a KML text, read in one expat pass (kml_records.cpp): the element tree of each, built as
// the pass reads it, so that what the document declares (its encoding, its DTD's entities) holds inside every
// record, and the geometry it describes, made as the record closes (the tree then let go).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/charged.h"
#include "core/held.h"
#include "core/xml_parser.h"

namespace standin {
namespace formats {

/// The elements a record's geometry is read from; the reader keeps no other.
enum class KmlKind : uint8_t {
    RECORD,  ///< the record's own element
    POINT, LINE_STRING, LINEAR_RING, POLYGON, MULTI_GEOMETRY, OUTER_BOUNDARY, INNER_BOUNDARY, COORDINATES,
    MODEL, TRACK, MULTI_TRACK,  ///< geometries the layers do not read
};

/// The local name of an element of `kind`.
const char* name_of(KmlKind kind);

/// An element of a record, charged to the call's account while it is held: a record's tree holds the
/// elements of the kinds above only, and the text of its coordinates only.
struct KmlElement {
    KmlKind kind = KmlKind::RECORD;
    uint32_t line = 0;   ///< the line its start tag is on
    uint32_t column = 0; ///< the column its start tag's '<' is at, from 0
    ChargedString text;  ///< a coordinates element's own character data as UTF-8, CDATA sections and entities included
    ChargedVector<KmlElement> children;

    const KmlElement* child(KmlKind k) const {
        for (const KmlElement& c : children)
            if (c.kind == k)
                return &c;
        return nullptr;
    }
};

/// An outermost element of the tag a scan looks for.
struct KmlRecord {
    size_t from = 0, to = 0;  ///< its span of the text, in bytes
    size_t line = 0;          ///< the line it starts on
    Held geometry;            ///< what its tree describes, null for none
};

/// What a scan found: every record, or the first one still open where the text ends; and the first record
/// whose geometry does not read (geometries are made up to it only).
struct KmlRecords {
    ChargedVector<KmlRecord> found;
    size_t malformed = 0;  ///< the line of a record left open, 0 for none
    xml::Decoding decoding;
    size_t failed = SIZE_MAX;  ///< the index of the record whose geometry does not read
    std::string failure;       ///< why
    size_t failure_line = 0;   ///< the line it names
    size_t failure_column = SIZE_MAX;  ///< the column it names, SIZE_MAX for none
};

/// Reads the outermost elements of local name `tag` of a KML text (its bytes, its byte order mark included)
/// into `out`. False with FormatException raised for a text that is no well-formed XML but for a record still
/// open where it ends.
bool read_kml_records(std::string_view text, const char* tag, KmlRecords& out);

/// The text of a record as it is handed out: its span of `all`, or the same as UTF-8 in `utf8` where the
/// document's encoding is another.
std::string_view text_of(std::string_view all, const KmlRecords& records, const KmlRecord& r, ChargedString& utf8);

}  // namespace formats
}  // namespace standin
