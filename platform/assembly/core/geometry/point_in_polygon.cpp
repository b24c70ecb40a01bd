// Whether a figure lies inside a polygon of another (figure.h). A ray from the probe towards +x crosses the
// rings' edges (their pieces and the segments that close them) an odd number of times in a polygon it lies
// inside. Each polygon's edges are held by a tree packed by place, and the polygons by a tree of their
// bounds, so that only the polygons whose bounds hold the probe are asked, and of each only the nodes whose
// box holds it are opened. A node that lies wholly east of the probe is crossed as often as the probe's line
// crosses it: in parity, as many times as the ends of the stretches of rings it holds lie above the line, the
// ends kept sorted by height, so that they are counted without being read. A probe costs about the logarithm
// of the edges, whatever its ray crosses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/geometry/figure.h"
#include "core/geometry/predicates.h"
#include "core/geometry/tree.h"

namespace standin {
namespace geo {

namespace {

/// The edges of a figure's rings, ring by ring: ring r's pieces and then the segment that closes it (edge
/// `pieces + r`), ring r holding the edges [firsts[r], firsts[r + 1]).
struct Edges {
    const Figure& f;
    ChargedVector<size_t> edges, firsts;

    explicit Edges(const Figure& figure) : f(figure) {
        for (size_t r = 0; r < f.rings.size(); ++r) {
            firsts.push_back(edges.size());
            for (size_t i = f.rings[r].first; i < f.rings[r].last; ++i)
                edges.push_back(i);
            edges.push_back(f.pieces.size() + r);
        }
        firsts.push_back(edges.size());
    }

    const Piece* piece(size_t e) const { return edges[e] < f.pieces.size() ? &f.pieces[edges[e]] : nullptr; }
    const Coord& from(size_t e) const {
        const Piece* p = piece(e);
        return p ? p->a : f.pieces[f.rings[edges[e] - f.pieces.size()].last - 1].b;
    }
    const Coord& to(size_t e) const {
        const Piece* p = piece(e);
        return p ? p->b : f.pieces[f.rings[edges[e] - f.pieces.size()].first].a;
    }
    /// Its box, an arc's widened (searched_box), so that a box the probe's line misses holds no arc it crosses.
    Box box(size_t e) const {
        const Piece* p = piece(e);
        if (!p)
            return chord_box(from(e), to(e));
        return searched_box(*p);
    }
};

/// A height that counts as above no line: NaN's, which the crossing rule never takes for above.
double height(double y) { return y == y ? y : -INFINITY; }

/// One polygon's edges, [first, last) of its figure's, packed by place; for each node above the edges, the
/// heights of the ends of the stretches it holds (the ends of its runs of edges that follow each other along a
/// ring), sorted: node i of level k (k > 0) holds those of [ends_at[n], ends_at[n + 1]) of `heights`, n its
/// place among the nodes above the edges. A whole ring a node holds has no ends.
struct Polygon {
    Tree tree;
    ChargedVector<size_t> ends_at;
    ChargedVector<double> heights;
};

Polygon polygon_of(const Edges& e, size_t first_ring, size_t last_ring) {
    size_t first = e.firsts[first_ring], last = e.firsts[last_ring], n = last - first;
    ChargedVector<size_t> items(n);
    for (size_t i = 0; i < n; ++i)
        items[i] = first + i;
    Polygon p;
    p.tree = tree_of(items, Packing::along_curve, [&](size_t i) { return e.box(i); });
    const Tree& t = p.tree;
    ChargedVector<size_t> span(1, 1);  // the edges a node of each level holds
    while (span.size() <= t.top())
        span.push_back(span.back() * FAN);
    ChargedVector<size_t> at(n);  // each edge's place in the tree's order
    for (size_t i = 0; i < n; ++i)
        at[t.order[i] - first] = i;
    // An end of edge i is one of its node's stretches' unless the edge it meets there lies in the node too and
    // meets it at the same point.
    auto each_end = [&](auto&& fn) {
        for (size_t r = first_ring; r < last_ring; ++r)
            for (size_t i = e.firsts[r], end = e.firsts[r + 1]; i < end; ++i) {
                size_t before = i > e.firsts[r] ? i - 1 : end - 1, after = i + 1 < end ? i + 1 : e.firsts[r];
                const Coord &from = e.from(i), &to = e.to(i);
                bool joined_before = e.to(before).x == from.x && e.to(before).y == from.y;
                bool joined_after = e.from(after).x == to.x && e.from(after).y == to.y;
                for (size_t k = 1; k <= t.top(); ++k) {
                    size_t node = at[i - first] / span[k];
                    if (!(joined_before && at[before - first] / span[k] == node))
                        fn(k, node, from.y);
                    if (!(joined_after && at[after - first] / span[k] == node))
                        fn(k, node, to.y);
                }
            }
    };
    auto slot = [&](size_t k, size_t node) { return t.starts[k] - t.starts[1] + node; };
    size_t nodes = t.starts[t.top() + 1] - t.starts[1];
    p.ends_at.assign(nodes + 1, 0);
    each_end([&](size_t k, size_t node, double) { ++p.ends_at[slot(k, node) + 1]; });
    for (size_t i = 0; i < nodes; ++i)
        p.ends_at[i + 1] += p.ends_at[i];
    p.heights.resize(p.ends_at[nodes]);
    ChargedVector<size_t> filled(p.ends_at.begin(), p.ends_at.end() - 1);
    each_end([&](size_t k, size_t node, double y) { p.heights[filled[slot(k, node)]++] = height(y); });
    for (size_t i = 0; i < nodes; ++i)
        std::sort(p.heights.begin() + p.ends_at[i], p.heights.begin() + p.ends_at[i + 1]);
    rt->count_steps(n * t.top() + p.heights.size());
    return p;
}

enum class Answer { outside, inside, on_edge };

/// Where c lies against the polygon: inside (an odd number of crossings), on one of its straight edges or
/// arcs, or outside; a step for each node taken.
Answer locate_in(const Edges& e, const Polygon& p, const Coord& c, ChargedVector<std::pair<size_t, size_t>>& work,
                 uint64_t& steps) {
    const Tree& t = p.tree;
    bool odd = false;
    work.assign(1, {t.top(), 0});
    while (!work.empty()) {
        auto n = work.back();
        work.pop_back();
        ++steps;
        const Box& box = t.box(n.first, n.second);
        if (!(box.lo.y <= c.y && c.y <= box.hi.y && c.x <= box.hi.x))
            continue;  // the probe's line passes it by, or it lies west of the probe
        if (c.x < box.lo.x) {
            // Wholly east of the probe: the ray crosses it as often as the probe's line does, an odd number of
            // times where an odd number of its stretches' ends lie above the line.
            if (n.first == 0) {
                size_t i = t.order[n.second];
                odd ^= (e.from(i).y > c.y) != (e.to(i).y > c.y);
            } else {
                size_t s = t.starts[n.first] - t.starts[1] + n.second;
                auto lo = p.heights.begin() + p.ends_at[s], hi = p.heights.begin() + p.ends_at[s + 1];
                odd ^= (hi - std::upper_bound(lo, hi, c.y)) % 2 == 1;
            }
            continue;
        }
        if (n.first > 0) {
            for (size_t i = n.second * FAN, end = std::min(i + FAN, t.size(n.first - 1)); i < end; ++i)
                work.push_back({n.first - 1, i});
            continue;
        }
        size_t i = t.order[n.second];
        const Piece* piece = e.piece(i);
        if (piece && piece->arc) {
            if (arcs::on_arc(piece->shape, c))
                return Answer::on_edge;
            odd ^= arcs::crosses_ray(piece->shape, c);
        } else {
            if (on_segment(c, e.from(i), e.to(i)))
                return Answer::on_edge;
            odd ^= crosses_ray(c, e.from(i), e.to(i));
        }
    }
    return odd ? Answer::inside : Answer::outside;
}

}  // namespace

bool inside_of(const Figure& a, const Figure& b) {
    if (b.rings.empty() || a.probes.empty())
        return false;
    Edges e(b);
    // The polygons' rings follow each other: ring r is of polygon b.rings[r].polygon, in order.
    ChargedVector<Polygon> polygons;
    for (size_t r = 0; r < b.rings.size();) {
        size_t s = r;
        while (r < b.rings.size() && b.rings[r].polygon == b.rings[s].polygon)
            ++r;
        polygons.push_back(polygon_of(e, s, r));
    }
    ChargedVector<size_t> all(polygons.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    Tree bounds = tree_of(all, Packing::by_place, [&](size_t i) {
        return polygons[i].tree.box(polygons[i].tree.top(), 0);
    });
    ChargedVector<std::pair<size_t, size_t>> work, edges_work;  // (level, index)
    uint64_t steps = 0;
    for (const Coord& c : a.probes) {
        work.assign(1, {bounds.top(), 0});
        while (!work.empty()) {
            auto n = work.back();
            work.pop_back();
            ++steps;
            const Box& box = bounds.box(n.first, n.second);
            if (!(box.lo.x <= c.x && c.x <= box.hi.x && box.lo.y <= c.y && c.y <= box.hi.y))
                continue;
            if (n.first > 0) {
                for (size_t i = n.second * FAN, end = std::min(i + FAN, bounds.size(n.first - 1)); i < end; ++i)
                    work.push_back({n.first - 1, i});
                continue;
            }
            if (locate_in(e, polygons[bounds.order[n.second]], c, edges_work, steps) != Answer::outside) {
                rt->count_steps(steps);
                return true;  // inside, or on an edge: at no distance either
            }
        }
    }
    rt->count_steps(steps);
    return false;
}

}  // namespace geo
}  // namespace standin
