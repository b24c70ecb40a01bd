// A geometry's spatial reference system: a reference to the system object, kept as its property
// "SpatialReferenceSystem" (which the generated getter and setter read and write), none when it has none.
// A geometry made from another (a copy, its linear form, its lines, its centroid, a union, ...) carries the
// system of the one it comes from, as a spatial database's functions keep their input's SRID (system.cpp).
#pragma once

#include "core/entry.h"
#include "core/held.h"

namespace standin {
namespace geo {

/// The system of `h`, owned; none when it has none.
Held system_of(void* h);
/// Gives `h` (none: nothing) the system `srs`, none for null.
void set_system(void* h, void* srs);
/// Gives `made`, a geometry made from `source`, the system of `source` (none leaves `made` as it is).
void keep_system(void* made, void* source);
/// Hands out `made`, a geometry made from `source` (none when it was refused), with the system of `source`.
void hand_out_made(PyObjectOutArg* out, Held made, void* source);

}  // namespace geo
}  // namespace standin
