// The geometries of the features a format's layer reads (feature_geometries.cpp).
#pragma once

#include <string>

#include "core/refusals.h"

namespace standin {
namespace geo {

/// Reads the geometry of a record into the feature's Geometry (none when the record has none), the tree it
/// parses held while it is built. False after raising a FormatException that names the line, or the
/// OutOfMemoryException of a charge refused; the feature is then left as it was.
bool read_geojson_geometry(void* feature, const std::string& record, int line);
bool read_kml_geometry(void* feature, const std::string& record, int line);

}  // namespace geo
}  // namespace standin
