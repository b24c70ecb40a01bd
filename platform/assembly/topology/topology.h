// The stand-in's topology model, shared by the topology entry files.
//
//   chain (and graph edge)  its coordinates as the object's items (copies of the coordinates given)
//   chain segment           properties C1, C2 (coordinates), Chain (a handle), Index (int), IsUpward (bool)
//   topology geometry       collections ExteriorRings, InteriorRings, Lines (chains) and Points, each the
//                           property of that name, filled by the Add members
#pragma once

#include <cstdint>
#include <vector>

#include "core/held.h"

namespace standin {
namespace topo {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

constexpr const char* CHAIN = "Tarnex.Terrava.Topology.Chain";
constexpr const char* COORDINATE = "Tarnex.Terrava.Common.Coordinate";
constexpr const char* COORDINATE_LIST = "System.Collections.Generic.List`1[Tarnex.Terrava.Common.Coordinate]";

Point point_of(void* coordinate);
void* new_coordinate(const Point& p);
/// The coordinates kept as the items of a chain, a list or another collection of coordinates.
std::vector<Point> points_of(void* h);
/// Appends copies of the points to the items of `h`.
void add_points(void* h, const std::vector<Point>& points);
/// A new object of `type` (a chain or an edge) holding the points.
void* new_chain(const char* type, const std::vector<Point>& points);
/// The coordinates of a read-only list or array argument: a managed collection by its items, a Python
/// list or sequence read through the callback tables (`sequence`: the read-only list's kind 2 is any
/// sequence); false after raising.
bool points_of_arg(const VariantArg* v, std::vector<Point>* out, bool sequence = false);
/// Whether the point lies inside the ring (even-odd rule).
bool inside(const Point& c, const std::vector<Point>& ring);
/// The handles of a collection's items, each owned.
std::vector<Held> items_of(void* h);
/// Stores a reference to `item` at the end of `h`'s items.
void append_item(void* h, void* item);
/// The items of the managed collection property `prop` of `h` (one of the declared `type`).
/// The managed collection property `prop` of `h` (one of the declared `type`), owned.
Held loaded_collection(void* h, const char* prop, const char* type);
std::vector<Held> collection_items(void* h, const char* prop, const char* type);
void append_to_collection(void* h, const char* prop, const char* type, void* item);

}  // namespace topo
}  // namespace standin
