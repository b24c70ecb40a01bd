// Coordinates kept as objects: a Tarnex.Terrava.Common.Coordinate by its X and Y properties, and a chain of
// them (a chain, an edge, a polyline, a list) as the items of its object, each a copy of the point given.
#pragma once

#include <cstdint>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/held.h"
#include "core/geometry/planar.h"

namespace standin {
namespace coords {

using geo::XY;

XY point_of(void* coordinate);
void* new_coordinate(const XY& p);

/// The points kept as the items of `h` (a chain, an edge, a geometry's point list, a list of coordinates) in
/// order, each read from its object by `read`, charged to the call that asks for them: the one reader of point
/// lists, for points of any kind. An item that holds no object is left out (no point list takes a null point).
template <class Point, class Read>
ChargedVector<Point> points_read(void* h, Read read) {
    ChargedVector<Point> out;
    for (int32_t i = 0, n = rt->item_count(h); i < n; ++i)
        if (Held item = held_item(h, i))
            out.push_back(read(item.get()));
    return out;
}

/// The coordinates of a chain, a list or another collection of coordinates, read for the call that asks for
/// them: charged to it.
using Points = ChargedVector<XY>;
Points xy_items(void* h);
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
