// The geometries of the features a format's layer reads (feature_geometries.cpp).
#pragma once

#include <string_view>

#include "core/refusals.h"

namespace standin {
namespace geo {

/// Reads the geometry of a record into the feature's Geometry (none when the record has none). False after
/// raising a FormatException that names the line, the feature then left as it was; memory refused ends the
/// open with OutOfMemoryException.
bool read_geojson_geometry(void* feature, std::string_view record, int line);
bool read_kml_geometry(void* feature, std::string_view record, int line);

}  // namespace geo
}  // namespace standin
