// The geometries of the features a format's layer reads (feature_geometries.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/held.h"
#include "core/refusals.h"

namespace standin {
namespace formats {
struct KmlElement;
struct Record;
}  // namespace formats
}  // namespace standin

namespace standin {
namespace geo {

/// Reads the geometry of a record into the feature's Geometry (none when the record has none). False after
/// raising a FormatException that names the line, the feature then left as it was; memory refused ends the
/// open with OutOfMemoryException. A KML record brings the geometry its pass made, or why it does not read.
bool read_geojson_geometry(void* feature, std::string_view record, int line);
bool read_kml_geometry(void* feature, const formats::Record& record);

/// Makes the geometry a KML record's tree describes into `out` (null for none): false, with `what` and the
/// `line` it names (0 for the record's own) and its `column` (SIZE_MAX for none), when it does not read.
/// Memory refused throws Exhausted.
bool make_kml_geometry(const formats::KmlElement& record, Held& out, std::string& what, size_t& line,
                       size_t& column);

}  // namespace geo
}  // namespace standin
