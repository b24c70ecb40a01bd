// Coordinates kept as objects: a Tarnex.Terrava.Common.Coordinate by its X and Y properties, and a chain of
// them (a chain, an edge, a polyline, a list) as the items of its object, each a copy of the point given.
#pragma once

#include <vector>

#include "core/entry.h"
#include "core/geometry/planar.h"

namespace standin {
namespace coords {

using geo::XY;

XY point_of(void* coordinate);
void* new_coordinate(const XY& p);
/// The coordinates kept as the items of a chain, a list or another collection of coordinates.
std::vector<XY> points_of(void* h);
/// Appends copies of the points to the items of `h`.
void add_points(void* h, const std::vector<XY>& points);
/// A new object of `type` (a chain, an edge, a polyline) holding the points.
void* new_chain(const char* type, const std::vector<XY>& points);

}  // namespace coords
}  // namespace standin
