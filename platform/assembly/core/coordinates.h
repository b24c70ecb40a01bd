// Coordinates kept as objects: a Tarnex.Terrava.Common.Coordinate by its X and Y properties, and a chain of
// them (a chain, an edge, a polyline, a list) as the items of its object, each a copy of the point given.
#pragma once

#include <vector>

#include "core/entry.h"
#include "core/held.h"
#include "core/geometry/planar.h"

namespace standin {
namespace coords {

using geo::XY;

XY point_of(void* coordinate);
void* new_coordinate(const XY& p);
/// The coordinates kept as the items of a chain, a list or another collection of coordinates.
std::vector<XY> points_of(void* h);
/// Appends a copy of the point to the items of `h`.
void add_point(void* h, const XY& p);
/// Appends copies of the points (any container of them, a charged one too) to the items of `h`.
template <class Points = std::vector<XY>>
void add_points(void* h, const Points& points) {
    for (const XY& p : points)
        add_point(h, p);
}
/// A new object of `type` (a chain, an edge, a polyline) holding the points.
template <class Points = std::vector<XY>>
void* new_chain(const char* type, const Points& points) {
    Held h(rt->new_object(type));
    add_points(h.get(), points);
    return h.release();
}

}  // namespace coords
}  // namespace standin
