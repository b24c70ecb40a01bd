// The pieces of curves (see pieces.h). A circular string joins its points by arcs, each through three points
// (the first, second and third, then the third, fourth and fifth, ...; arcs.h); a last point left over joins by a
// straight segment, and three points in a row are two segments. A ring is closed from its last point to its first
// where it does not end where it starts, in every measure: a linear ring wherever it stands, and every ring of a
// polygon, of whatever curve.
#include "core/geometry/pieces.h"

#include <cmath>

#include "core/geometry/walk.h"
#include "core/held.h"

namespace standin {
namespace geo {

Piece segment(const Coord& a, const Coord& b) {
    Piece p;
    p.a = a;
    p.b = b;
    return p;
}

namespace {

/// The arc from `a` through `m` to `b`; two segments when the three lie in a row.
void add_arc(ChargedVector<Piece>& out, const Coord& a, const Coord& m, const Coord& b) {
    arcs::Arc arc = arcs::through(a, m, b);
    if (arc.kind == arcs::Kind::point)
        return out.push_back(segment(a, b));
    if (arc.kind == arcs::Kind::line) {
        out.push_back(segment(a, m));
        return out.push_back(segment(m, b));
    }
    Piece p = segment(a, b);
    p.arc = true;
    p.shape = arc;
    out.push_back(p);
}

/// Closes the pieces [first, end) of `out` by a segment from their last point to their first where the two
/// differ.
void close(ChargedVector<Piece>& out, size_t first) {
    if (out.size() <= first)
        return;
    const Coord a = out[first].a, b = out.back().b;
    if (a.x != b.x || a.y != b.y)
        out.push_back(segment(b, a));
}

/// The pieces of one point list, in order; a linear ring's closed.
void add_pieces(ChargedVector<Piece>& out, void* list, Shape s) {
    ChargedVector<Coord> pts = point_list_coords(list);
    size_t i = 0, first = out.size();
    if (s == CIRCULAR_STRING)
        for (; i + 2 < pts.size(); i += 2)
            add_arc(out, pts[i], pts[i + 1], pts[i + 2]);
    for (; i + 1 < pts.size(); ++i)
        out.push_back(segment(pts[i], pts[i + 1]));
    if (s == LINEAR_RING)
        close(out, first);
}

}  // namespace

ChargedVector<Piece> pieces_of(void* curve) {
    ChargedVector<Piece> out;
    walk(curve, [&](const Part& p) {
        if (is_point_list(p.shape))
            add_pieces(out, p.h, p.shape);
        return into_members(p);
    });
    return out;
}

ChargedVector<Piece> ring_pieces(void* ring) {
    ChargedVector<Piece> out = pieces_of(ring);
    close(out, 0);
    return out;
}

ChargedVector<Piece> curve_pieces(void* curve) {
    ChargedVector<Piece> out = pieces_of(curve);
    if (out.empty()) {
        Held first(count(curve) > 0 ? held_item(curve, 0) : Held());
        if (first && shape_of(first.get()) == POINT)
            out.push_back(segment(coords(first.get()), coords(first.get())));
    }
    return out;
}

double length(const Piece& p) { return p.arc ? arcs::length(p.shape) : std::hypot(p.b.x - p.a.x, p.b.y - p.a.y); }

void add_corners(Box& box, const Box& b) { box.add(b.lo), box.add(b.hi); }

Box box_of(const Piece& p) {
    Box b;
    b.add(p.a);
    b.add(p.b);
    if (p.arc)
        add_corners(b, arcs::bounds(p.shape));  // the bounds hold the middle point
    return b;
}

Box searched_box(const Piece& p) {
    Box b = box_of(p);
    if (!p.arc)
        return b;
    double size = std::fmax(std::fmax(std::fabs(b.lo.x), std::fabs(b.hi.x)),
                            std::fmax(std::fabs(b.lo.y), std::fabs(b.hi.y)));
    double margin = 16 * 0x1p-52 * (size + (b.hi.x - b.lo.x) + (b.hi.y - b.lo.y)) + 4 * 0x1p-1074;
    b.lo = {b.lo.x - margin, b.lo.y - margin}, b.hi = {b.hi.x + margin, b.hi.y + margin};
    return b;
}

}  // namespace geo
}  // namespace standin
