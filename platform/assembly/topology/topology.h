// The stand-in's topology model, shared by the topology entry files.
//
//   chain (and graph edge)  its coordinates as the object's items (coordinates.h)
//   chain segment           properties C1, C2 (coordinates), Chain (a handle), Index (int), IsUpward (bool)
//   topology geometry       collections ExteriorRings, InteriorRings, Lines (chains) and Points, each the
//                           property of that name, filled by the Add members
#pragma once

#include <cstdint>
#include <vector>

#include "core/charged.h"
#include "core/coordinates.h"
#include "core/held.h"

namespace standin {
namespace topo {

// A topology's chains and rings are chains of coordinates.
using namespace coords;

/// The coordinates of a read-only list or array argument: a managed collection by its items, a Python
/// list or sequence read through the callback tables (`sequence`: the read-only list's kind 2 is any
/// sequence); false after raising.
bool argument_points(const VariantArg* v, Points* out, bool sequence = false);
/// The items of the managed collection property `prop` of `h` (one of the declared `type`), each owned.
std::vector<Held> collection_items(void* h, const char* prop, const char* type);
void append_to_collection(void* h, const char* prop, const char* type, void* item);

}  // namespace topo
}  // namespace standin
