// Whether a figure lies inside a polygon of another (figure.h). A ray from the probe towards +x crosses the
// rings' chords and the segments that close them; a probe inside the segment between an arc and its chord
// crosses once more. The edges are found by a tree, so a probe costs about the logarithm of the edges, not all
// of them.
#include <algorithm>
#include <utility>

#include "core/geometry/figure.h"
#include "core/geometry/tree.h"

namespace standin {
namespace geo {

bool inside_of(const Figure& a, const Figure& b) {
    if (b.rings.empty() || a.probes.empty())
        return false;
    // Edge i < the pieces' count is piece i; edge pieces + r closes ring r.
    size_t pieces = b.pieces.size();
    ChargedVector<size_t> edges;
    for (size_t r = 0; r < b.rings.size(); ++r) {
        for (size_t i = b.rings[r].first; i < b.rings[r].last; ++i)
            edges.push_back(i);
        edges.push_back(pieces + r);
    }
    auto ring_of = [&](size_t piece) {
        auto after = std::upper_bound(b.rings.begin(), b.rings.end(), piece,
                                      [](size_t i, const Ring& r) { return i < r.first; });
        return size_t(after - b.rings.begin()) - 1;
    };
    auto closing = [&](size_t r, Coord& from, Coord& to) {
        from = b.pieces[b.rings[r].last - 1].b, to = b.pieces[b.rings[r].first].a;
    };
    Tree t = tree_of(edges, Packing::in_order, [&](size_t i) {
        if (i < pieces)
            return box_of(b.pieces[i]);
        Coord from, to;
        closing(i - pieces, from, to);
        return chord_box(from, to);
    });
    ChargedVector<std::pair<size_t, size_t>> work;  // (level, index)
    ChargedVector<size_t> crossed;                  // the polygon of each crossing
    uint64_t steps = 0;
    for (const Coord& c : a.probes) {
        crossed.clear();
        auto edge = [&](const Coord& p, const Coord& q, size_t polygon) {
            if ((p.y > c.y) != (q.y > c.y) && c.x < (q.x - p.x) * (c.y - p.y) / (q.y - p.y) + p.x)
                crossed.push_back(polygon);
        };
        work.assign(1, {t.top(), 0});
        while (!work.empty()) {
            auto n = work.back();
            work.pop_back();
            ++steps;
            const Box& box = t.box(n.first, n.second);
            if (!(box.lo.y <= c.y && c.y <= box.hi.y && c.x <= box.hi.x))
                continue;
            if (n.first > 0) {
                for (size_t i = n.second * FAN, last = std::min(i + FAN, t.size(n.first - 1)); i < last; ++i)
                    work.push_back({n.first - 1, i});
                continue;
            }
            size_t i = t.order[n.second];
            if (i >= pieces) {
                Coord from, to;
                closing(i - pieces, from, to);
                edge(from, to, b.rings[i - pieces].polygon);
                continue;
            }
            const Piece& p = b.pieces[i];
            size_t polygon = b.rings[ring_of(i)].polygon;
            edge(p.a, p.b, polygon);
            if (p.arc && arcs::in_segment(p.shape, c))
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
