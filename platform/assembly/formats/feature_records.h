// The records of a GeoJSON or KML text, however its lines lay them out: each feature of a GeoJSON text
// (geojson_records.h), each element of a KML tag (a Placemark, a Region, ...), with the line it starts on.
// A record left open, or closed by the wrong bracket, is named by its line rather than dropped, so that a file
// never loses a feature silently.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/charged.h"
#include "core/held.h"
#include "core/nesting.h"
#include "formats/kml_records.h"

namespace standin {
namespace formats {

/// A record's text and the line (from 1) it starts on; a KML record also brings the geometry its one pass made
/// (taken by its feature), or why that geometry does not read and the line (and column) that name it.
struct Record {
    std::string_view text;
    size_t line;
    Held* geometry = nullptr;
    const std::string* failure = nullptr;
    size_t failure_line = 0;
    size_t failure_column = SIZE_MAX;  ///< SIZE_MAX: the refusal names a line alone
};

/// What a scan of records ended with: every record read, a callback that answered false, or a record that is
/// malformed at `line`.
struct Scan {
    bool stopped = false;
    size_t malformed = 0;  ///< the line of a malformed record, 0 for none
};

/// Calls `fn(record)` for each outermost element of `tag` ("Placemark", by its local name) in a KML text (its
/// bytes, its byte order mark included), in order, until it answers false, once the whole text has read as
/// well-formed XML (kml_records.cpp); the record's text is UTF-8 whatever the document's encoding. A record
/// still open where the text ends is malformed; a text that is no well-formed XML elsewhere (an end tag that
/// closes another element among them) stops the scan with FormatException raised, as memory refused stops it
/// with OutOfMemoryException.
template <typename F>
Scan each_kml_record(std::string_view text, const char* tag, F&& fn) {
    KmlRecords records;
    Scan scan;
    if (!read_kml_records(text, tag, records)) {
        scan.stopped = true;
        return scan;
    }
    scan.malformed = records.malformed;
    for (size_t i = 0; !scan.malformed && i < records.found.size(); ++i) {
        KmlRecord& r = records.found[i];
        ChargedString utf8;
        Record record{text_of(text, records, r, utf8), r.line, &r.geometry};
        if (i == records.failed) {
            record.failure = &records.failure;
            record.failure_line = records.failure_line;
            record.failure_column = records.failure_column;
        }
        bool more = fn(record);
        r.geometry.reset();  // the layer's feature holds it, if it took it
        if (!more) {
            scan.stopped = true;
            break;
        }
    }
    return scan;
}

}  // namespace formats
}  // namespace standin
