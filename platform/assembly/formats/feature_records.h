// The records of a GeoJSON or KML text, however its lines lay them out: each outermost JSON object whose
// "type" is "Feature", each element of a KML tag (a Placemark, a Region, ...), with the line it starts on.
// A record left open, or closed by the wrong bracket, is named by its line rather than dropped, so that a file
// never loses a feature silently. GeoJSON is read by RapidJSON's reader (geojson_records.cpp).
#pragma once

#include <cstddef>
#include <string_view>

#include "core/charged.h"
#include "core/nesting.h"
#include "formats/kml_records.h"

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

/// The Feature objects of a GeoJSON text, in order: each outermost JSON object whose "type" is "Feature" (names
/// and values read after their escapes). A text that is no JSON (a Feature left open or closed by the wrong
/// bracket among others) is malformed at the line of the Feature object left open there, or else where it
/// stops being JSON; a text of white space alone holds none. Nesting deeper than MAX_NESTING is refused.
Scan geojson_records(std::string_view text, ChargedVector<Record>& out);

/// Calls `fn(record)` for each Feature object of a GeoJSON text, in order, until it answers false; a malformed
/// text calls it for none.
template <typename F>
Scan each_geojson_record(std::string_view text, F&& fn) {
    ChargedVector<Record> records;
    Scan scan = geojson_records(text, records);
    for (size_t i = 0; !scan.malformed && i < records.size(); ++i)
        if (!fn(records[i])) {
            scan.stopped = true;
            break;
        }
    return scan;
}

/// Calls `fn(record)` for each outermost element of `tag` ("Placemark", by its local name) in a KML text (as
/// UTF-8, its byte order mark gone), in order, until it answers false, once the whole text has read as
/// well-formed XML (kml_records.cpp); the record's text is UTF-8 whatever the document's encoding. A record
/// still open where the text stops being well-formed (at its end, or at an end tag that closes another
/// element) is malformed; a text that is no well-formed XML elsewhere stops the scan with FormatException
/// raised, as memory refused stops it with OutOfMemoryException.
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
        Record record{text_of(text, records, r, utf8), r.line};
        bool more;
        {
            HandingOut lent(record.text, records, i);
            more = fn(record);
        }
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
