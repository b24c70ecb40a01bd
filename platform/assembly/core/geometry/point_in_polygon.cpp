// Whether a figure lies inside a polygon of another (figure.h). A ray from the probe towards +x crosses the
// rings' chords and the segments that close them; a probe inside the segment between an arc and its chord
// crosses once more. The edges are held by a tree in their order along their rings, so that a node holds a
// stretch of consecutive edges: one that lies wholly east of the probe is crossed, in parity, as its two ends
// lie on either side of the probe's line, and only the nodes the line passes through at the probe are opened.
// A probe costs about the logarithm of the edges, not the edges its ray crosses.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/geometry/figure.h"
#include "core/geometry/predicates.h"
#include "core/geometry/tree.h"

namespace standin {
namespace geo {

bool inside_of(const Figure& a, const Figure& b) {
    if (b.rings.empty() || a.probes.empty())
        return false;
    // The edges ring by ring: ring r's pieces and then the segment that closes it (edge `pieces + r`), ring r
    // holding the edges [firsts[r], firsts[r + 1]).
    size_t pieces = b.pieces.size();
    ChargedVector<size_t> edges, firsts;
    for (size_t r = 0; r < b.rings.size(); ++r) {
        firsts.push_back(edges.size());
        for (size_t i = b.rings[r].first; i < b.rings[r].last; ++i)
            edges.push_back(i);
        edges.push_back(pieces + r);
    }
    firsts.push_back(edges.size());
    auto ends_of = [&](size_t i, Coord& from, Coord& to) {
        if (i < pieces)
            from = b.pieces[i].a, to = b.pieces[i].b;
        else  // closing ring r, from its last piece's end to its first piece's start
            from = b.pieces[b.rings[i - pieces].last - 1].b, to = b.pieces[b.rings[i - pieces].first].a;
    };
    auto ends = [&](size_t edge, Coord& from, Coord& to) { ends_of(edges[edge], from, to); };
    auto ring_of = [&](size_t edge) { return size_t(std::upper_bound(firsts.begin(), firsts.end(), edge) - firsts.begin()) - 1; };
    Tree t = tree_of(edges, Packing::in_order, [&](size_t i) {
        Coord from, to;
        ends_of(i, from, to);
        return i < pieces ? box_of(b.pieces[i]) : chord_box(from, to);
    });
    // Packed in order, node i of level k holds the edges [i span[k], (i + 1) span[k]).
    ChargedVector<size_t> span(1, 1);
    while (span.size() <= t.top())
        span.push_back(span.back() * FAN);
    ChargedVector<std::pair<size_t, size_t>> work;  // (level, index)
    ChargedVector<size_t> crossed;                  // the polygon of each stretch crossed an odd number of times
    uint64_t steps = 0;
    for (const Coord& c : a.probes) {
        crossed.clear();
        // Whether the ray from c towards +x crosses the edge from p to q, which it does where the edge passes
        // from below the probe's line to on or above it, or back, on the probe's east: c to the left of an edge
        // going up, to the right of one going down, by the exact orientation.
        auto crosses = [&](const Coord& p, const Coord& q) {
            bool up = q.y > c.y;
            return up != (p.y > c.y) && side(p, q, c) == (up ? 1 : -1);
        };
        work.assign(1, {t.top(), 0});
        while (!work.empty()) {
            auto n = work.back();
            work.pop_back();
            ++steps;
            const Box& box = t.box(n.first, n.second);
            if (!(box.lo.y <= c.y && c.y <= box.hi.y && c.x <= box.hi.x))
                continue;  // the probe's line passes it by, or it lies west of the probe
            size_t first = n.second * span[n.first], last = std::min(first + span[n.first], edges.size());
            size_t r = ring_of(first);
            if (c.x < box.lo.x && last <= firsts[r + 1]) {
                // Wholly east of the probe, a stretch of one ring: the ray crosses it as often as the probe's
                // line does, an odd number of times where its ends lie on either side of the line.
                Coord from, to, start, end;
                ends(first, start, to);
                ends(last - 1, from, end);
                if ((start.y > c.y) != (end.y > c.y))
                    crossed.push_back(b.rings[r].polygon);
                continue;
            }
            if (n.first > 0) {
                for (size_t i = n.second * FAN, end = std::min(i + FAN, t.size(n.first - 1)); i < end; ++i)
                    work.push_back({n.first - 1, i});
                continue;
            }
            Coord from, to;
            ends(first, from, to);
            bool straight = edges[first] >= pieces || !b.pieces[edges[first]].arc;
            if (straight && on_segment(c, from, to)) {
                rt->count_steps(steps);
                return true;  // on the edge: at no distance either
            }
            size_t polygon = b.rings[r].polygon;
            if (crosses(from, to))
                crossed.push_back(polygon);
            if (edges[first] < pieces && b.pieces[edges[first]].arc && arcs::in_segment(b.pieces[edges[first]].shape, c))
                crossed.push_back(polygon);
        }
        // Inside where some polygon is crossed an odd number of times.
        std::sort(crossed.begin(), crossed.end());
        for (size_t i = 0; i < crossed.size();) {
            size_t j = i;
            while (j < crossed.size() && crossed[j] == crossed[i])
                ++j;
            if ((j - i) % 2 == 1) {
                rt->count_steps(steps);
                return true;
            }
            i = j;
        }
    }
    rt->count_steps(steps);
    return false;
}

}  // namespace geo
}  // namespace standin
