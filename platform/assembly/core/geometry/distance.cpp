// The least distance between two geometries (model.h): 0 where one lies inside a polygon of the other
// (figure.h), else the least between their pieces, found by a search of the two figures' trees (tree.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "core/geometry/figure.h"
#include "core/geometry/measures.h"
#include "core/geometry/predicates.h"
#include "core/geometry/tree.h"
#include "core/geometry/walk.h"

namespace standin {
namespace geo {

namespace {

double gap(const Box& a, const Box& b) {
    double dx = std::fmax(0, std::fmax(a.lo.x - b.hi.x, b.lo.x - a.hi.x));
    double dy = std::fmax(0, std::fmax(a.lo.y - b.hi.y, b.lo.y - a.hi.y));
    return std::hypot(dx, dy);
}

/// The figure of `h`. A collection that holds the same member in slot after slot (a line added again and
/// again) adds its pieces once.
Figure figure_of(void* h) {
    Figure f;
    auto add = [&](const ChargedVector<Piece>& pieces) {
        if (!pieces.empty())
            f.probes.push_back(pieces.front().a);
        f.pieces.insert(f.pieces.end(), pieces.begin(), pieces.end());
    };
    Repeats repeats;
    each_part(
        h,
        [&](const ChargedVector<Piece>& ring, const Part&) {
            if (ring.empty())
                return;
            size_t first = f.pieces.size();
            add(ring);
            f.rings.push_back(Ring{first, f.pieces.size(), f.polygons - 1});
        },
        [&](const Part& p) { add(curve_pieces(p.h)); }, [&](const Coord& c) { add({segment(c, c)}); },
        [&](const Part& p) {
            if (repeats.again(p))
                return false;
            if (p.h && is_polygon(p.shape))
                ++f.polygons;
            if (p.h)
                repeats.entering(p);
            return true;
        });
    return f;
}

double to_box(const Coord& c, const Box& b) {
    double dx = std::fmax(0, std::fmax(b.lo.x - c.x, c.x - b.hi.x)), dy = std::fmax(0, std::fmax(b.lo.y - c.y, c.y - b.hi.y));
    return std::hypot(dx, dy);
}

/// The least distance from the segment a-b to the box: 0 where it enters it, else from an end of the segment
/// or a corner of the box.
double segment_to_box(const Coord& a, const Coord& b, const Box& box) {
    double d = std::fmin(to_box(a, box), to_box(b, box));
    const Coord corners[4] = {{box.lo.x, box.lo.y, 0, 0}, {box.hi.x, box.lo.y, 0, 0}, {box.hi.x, box.hi.y, 0, 0},
                              {box.lo.x, box.hi.y, 0, 0}};
    for (int i = 0; i < 4 && d > 0; ++i) {
        if (crosses(a, b, corners[i], corners[(i + 1) % 4]))
            return 0;
        d = std::fmin(d, to_segment(corners[i], a, b));
    }
    return d;
}

/// The pieces, each once: a curve that passes along the same piece again is measured to it once.
ChargedVector<size_t> distinct(const ChargedVector<Piece>& pieces) {
    auto bits = [](double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    auto key = [&](size_t i) {
        const Piece& p = pieces[i];
        return std::make_tuple(bits(p.a.x), bits(p.a.y), bits(p.b.x), bits(p.b.y), p.arc, bits(p.shape.m.x), bits(p.shape.m.y));
    };
    ChargedVector<size_t> out(pieces.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = i;
    std::sort(out.begin(), out.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    out.erase(std::unique(out.begin(), out.end(), [&](size_t a, size_t b) { return key(a) == key(b); }), out.end());
    return out;
}

bool is_point(const Piece& p) { return !p.arc && p.a.x == p.b.x && p.a.y == p.b.y; }

/// The least distance between two pieces, no more than `best`: a segment's to another, else as the arcs
/// measure a point, a segment or another arc (arcs.h); a step for each pair measured.
double piece_distance(const Piece& p, const Piece& q, double best, uint64_t& steps) {
    ++steps;
    if (!p.arc && !q.arc)
        return std::fmin(best, between(p.a, p.b, q.a, q.b));
    if (is_point(p) || is_point(q))
        return std::fmin(best, is_point(p) ? arcs::distance_to(q.shape, p.a) : arcs::distance_to(p.shape, q.a));
    if (!p.arc || !q.arc)
        return std::fmin(best, p.arc ? arcs::distance_to_segment(p.shape, q.a, q.b)
                                     : arcs::distance_to_segment(q.shape, p.a, p.b));
    return std::fmin(best, arcs::distance_between(p.shape, q.shape));
}

/// The least distance between the pieces of the figures, by a search of pairs of nodes of the two trees (by
/// the distance of their bounds, of a straight piece's own segment where one is a piece), a pair split at its
/// node of the higher level. The search goes depth first, the pairs a split makes taken nearest first, and
/// passes over a pair that lies no nearer than the best found: the work list holds the pairs still to be taken
/// of each split on the way down, at most `FAN` a level of the two trees, so that it grows with the trees'
/// depth, not with the pairs that lie near each other. What it costs depends on how the figures lie near each
/// other, not on which is which or on which side they face. A step for each pair taken.
double nearest(const Figure& f, const Figure& g) {
    Tree s = tree_of(distinct(f.pieces), Packing::by_place, [&](size_t i) { return searched_box(f.pieces[i]); });
    Tree t = tree_of(distinct(g.pieces), Packing::by_place, [&](size_t i) { return searched_box(g.pieces[i]); });
    struct Pair {
        double bound;
        size_t level_a, a, level_b, b;
    };
    ChargedVector<Pair> work;
    work.reserve(FAN * (s.top() + t.top() + 1));
    double best = INFINITY;
    uint64_t steps = 0;
    auto consider = [&](size_t la, size_t a, size_t lb, size_t b) {
        const Piece* p = la == 0 ? &f.pieces[s.order[a]] : nullptr;
        const Piece* q = lb == 0 ? &g.pieces[t.order[b]] : nullptr;
        if (p && q)
            return void(best = piece_distance(*p, *q, best, steps));
        double bound = p && !p->arc   ? segment_to_box(p->a, p->b, t.box(lb, b))
                       : q && !q->arc ? segment_to_box(q->a, q->b, s.box(la, a))
                                      : gap(s.box(la, a), t.box(lb, b));
        if (bound < best)
            work.push_back(Pair{bound, la, a, lb, b});
    };
    consider(s.top(), 0, t.top(), 0);
    while (!work.empty() && best > 0) {
        Pair n = work.back();
        work.pop_back();
        ++steps;
        if (!(n.bound < best))
            continue;  // found nearer since it was made
        size_t made = work.size();
        if (n.level_a > 0 && n.level_a >= n.level_b) {
            for (size_t i = n.a * FAN, last = std::min(i + FAN, s.size(n.level_a - 1)); i < last; ++i)
                consider(n.level_a - 1, i, n.level_b, n.b);
        } else {
            for (size_t i = n.b * FAN, last = std::min(i + FAN, t.size(n.level_b - 1)); i < last; ++i)
                consider(n.level_a, n.a, n.level_b - 1, i);
        }
        // The nearest of the split's pairs last, to be taken first.
        std::sort(work.begin() + made, work.end(), [](const Pair& x, const Pair& y) { return x.bound > y.bound; });
    }
    rt->count_steps(steps);
    return best;
}

}  // namespace

double distance_between(void* a, void* b) {
    Figure f = figure_of(a), g = figure_of(b);
    if (f.pieces.empty() || g.pieces.empty())
        return 0;
    if (inside_of(f, g) || inside_of(g, f))
        return 0;
    return nearest(f, g);
}

}  // namespace geo
}  // namespace standin
