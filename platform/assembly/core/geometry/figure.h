// What a distance is taken between (a figure of pieces, rings and probes), and the test of whether a figure
// lies inside a polygon of another, by which a distance is 0 without a search.
#pragma once

#include <cstddef>

#include "core/charged.h"
#include "core/geometry/pieces.h"

namespace standin {
namespace geo {

/// One ring's pieces, [first, last) of its figure's, and the polygon it bounds.
struct Ring {
    size_t first, last, polygon;
};

/// What a distance is taken between: its points (as segments of no length), curves and rings as pieces, and
/// its polygons' rings, whose inside is at no distance; a vertex of every part, to tell whether the part lies
/// inside a polygon of the other. Held at the call's charge.
struct Figure {
    ChargedVector<Piece> pieces;
    ChargedVector<Ring> rings;  ///< in the order of their pieces, a polygon's one after another
    size_t polygons = 0;
    ChargedVector<Coord> probes;
};

/// Whether a probe of `a` lies inside a polygon of `b` (even-odd: inside the exterior and outside the holes) or
/// on one of its rings' edges, straight or arcs, exactly.
bool inside_of(const Figure& a, const Figure& b);

}  // namespace geo
}  // namespace standin
