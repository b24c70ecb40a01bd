// The well-known text of the stand-in's geometries (model.h), written and read (wkt.cpp), and the SRID the
// extended text and binary (wkb.cpp) carry.
#pragma once

#include <cstdint>
#include <string>

#include "core/entry.h"

namespace standin {
namespace geo {

/// The well-known text of `h` into `text`; false, with OutOfMemoryException raised, for a text beyond what
/// one request is given (refused before it is written).
bool to_wkt(void* h, int variant, std::string& text);
/// The EPSG code of the geometry's spatial reference system, the SRID of the extended text and binary.
bool srid_of(void* h, int32_t& code);
/// A new geometry for the text, or null with a managed exception raised.
void* from_wkt(const PyStringArg* text);

}  // namespace geo
}  // namespace standin
