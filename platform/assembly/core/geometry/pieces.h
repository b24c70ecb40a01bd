// The pieces every measure takes a curve as: its straight segments and its arcs (arcs.h), each three points of
// a circular string one arc, in order along the curve, charged to the call that measures; and the bounds of a
// piece.
#pragma once

#include "core/charged.h"
#include "core/geometry/arcs.h"
#include "core/geometry/model.h"

namespace standin {
namespace geo {

/// A straight segment or an arc from `a` to `b`.
struct Piece {
    Coord a, b;
    bool arc = false;
    arcs::Arc shape;  ///< for an arc
};

Piece segment(const Coord& a, const Coord& b);

/// The pieces of every point list in `curve` (a point list or a compound curve), in order; a linear ring's
/// closed by a segment from its last point to its first where the two differ.
ChargedVector<Piece> pieces_of(void* curve);

/// The pieces of a polygon's ring (any curve), closed as a linear ring's are.
ChargedVector<Piece> ring_pieces(void* ring);

/// The pieces of a curve as `pieces_of`; a point list of one point as a segment of no length at it.
ChargedVector<Piece> curve_pieces(void* curve);

double length(const Piece& p);

/// Widens `box` by both corners of `b`.
void add_corners(Box& box, const Box& b);

/// The bounds of the piece: of its ends, and of its arc.
Box box_of(const Piece& p);
/// The bounds of the piece as a search takes them: an arc's widened by a few units in the last place of its size
/// and a few of the least subnormal, which its computed bounds may miss it by.
Box searched_box(const Piece& p);

}  // namespace geo
}  // namespace standin
