// What FileDriver's overloads use of the GeoJSON and KML drivers (formats.cpp).
#pragma once

#include "core/entry.h"

namespace standin {
namespace formats {

/// Whether `driver` is a GeoJSON or KML driver, which reads the file a path names.
bool reads_files(void* driver);
/// A new layer read from the file `path` names, as the driver's own overloads read it with default
/// options; null after raising (a missing file raises FileNotFoundException). `driver` reads files.
void* open_layer(void* driver, const PyStringArg* path);
void* open_layer(void* driver, void* path);

}  // namespace formats
}  // namespace standin
