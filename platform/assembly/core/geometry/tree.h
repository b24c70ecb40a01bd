// The tree of bounds the distance and the point-in-polygon test search their figures' pieces by.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/charged.h"
#include "core/geometry/pieces.h"

namespace standin {
namespace geo {

/// The key a box's span [lo, hi] is ordered by, whatever it holds: about its middle, infinite where that is no
/// number (a bound that is NaN, an empty box's span, one from one infinity to the other).
inline double order_key(double lo, double hi) {
    double m = lo + (hi - lo) / 2;
    return m == m ? m : INFINITY;
}

/// A tree of bounds over items of a figure, packed in groups of `FAN`: level 0 are the items' own bounds, each
/// level above the bounds of `FAN` of the level below, the top one box. Items are packed by place: in tiles
/// (sort-tile-recursive), or in their order along a curve that fills the plane, whose runs are compact patches
/// however the items lie, so that a ray's line meets few nodes besides those it passes through near a point.
constexpr size_t FAN = 8;

struct Tree {
    ChargedVector<size_t> order;   ///< the items, in the order of level 0
    ChargedVector<Box> boxes;      ///< level by level, level 0 first
    ChargedVector<size_t> starts;  ///< where each level starts in `boxes`, then where the top ends

    size_t top() const { return starts.size() - 2; }
    size_t size(size_t level) const { return starts[level + 1] - starts[level]; }
    const Box& box(size_t level, size_t i) const { return boxes[starts[level] + i]; }
};

enum class Packing { by_place, along_curve };

/// The place of the cell (x, y) of a grid of 2^16 by 2^16 along the Hilbert curve that fills it: cells near
/// along the curve lie near in the plane, so that a run of them is a compact patch.
inline uint64_t hilbert_place(uint32_t x, uint32_t y) {
    uint64_t d = 0;
    for (uint32_t s = 1u << 15; s > 0; s >>= 1) {
        uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        d += uint64_t(s) * s * ((3 * rx) ^ ry);
        if (ry == 0) {  // the quadrant turned so that the curve enters and leaves it as the whole does
            if (rx == 1)
                x = s - 1 - (x & (s - 1)), y = s - 1 - (y & (s - 1));
            std::swap(x, y);
        }
        x &= s - 1, y &= s - 1;
    }
    return d;
}

/// The tree of `items`, `bounds(item)` each one's box; a step for each box it makes.
template <typename Bounds>
Tree tree_of(const ChargedVector<size_t>& items, Packing packing, Bounds&& bounds) {
    struct Entry {
        Box box;
        size_t item;
    };
    ChargedVector<Entry> e;
    e.reserve(items.size());
    for (size_t i : items)
        e.push_back(Entry{bounds(i), i});
    size_t n = e.size();
    // By the middle on one axis, then on the other: items level on the first (the teeth of a comb) are packed
    // by where they lie along it, so that a leaf's box holds neighbours, not a slab's width.
    auto x_y = [](const Entry& e) {
        return std::make_pair(order_key(e.box.lo.x, e.box.hi.x), order_key(e.box.lo.y, e.box.hi.y));
    };
    auto y_x = [](const Entry& e) {
        return std::make_pair(order_key(e.box.lo.y, e.box.hi.y), order_key(e.box.lo.x, e.box.hi.x));
    };
    auto by_x = [&](const Entry& a, const Entry& b) { return x_y(a) < x_y(b); };
    auto by_y = [&](const Entry& a, const Entry& b) { return y_x(a) < y_x(b); };
    if (packing == Packing::along_curve && n > 1) {
        // By the middles' places along the curve over the cells of their extent (a middle of no finite place in
        // the last cell).
        Box extent;
        for (const Entry& x : e) {
            auto m = x_y(x);
            if (std::isfinite(m.first) && std::isfinite(m.second))
                extent.add(XY{m.first, m.second});
        }
        // One scale for both axes, so that a patch of cells is as compact in the plane.
        double size = std::fmax(extent.hi.x - extent.lo.x, extent.hi.y - extent.lo.y);
        auto cell = [&](double v, double lo) {
            double f = (v - lo) / size * 65535.0;
            return f >= 0 && f <= 65535.0 ? uint32_t(f) : f > 0 || f != f ? 65535u : 0u;
        };
        ChargedVector<std::pair<uint64_t, size_t>> keyed(n);
        for (size_t i = 0; i < n; ++i) {
            auto m = x_y(e[i]);
            keyed[i] = {hilbert_place(cell(m.first, extent.lo.x), cell(m.second, extent.lo.y)), i};
        }
        std::sort(keyed.begin(), keyed.end());
        ChargedVector<Entry> sorted;
        sorted.reserve(n);
        for (const auto& k : keyed)
            sorted.push_back(e[k.second]);
        e.swap(sorted);
    }
    if (packing == Packing::by_place) {
        std::sort(e.begin(), e.end(), by_x);
        size_t leaves = (n + FAN - 1) / FAN, slabs = size_t(std::ceil(std::sqrt(double(leaves))));
        size_t per_slab = slabs ? ((leaves + slabs - 1) / slabs) * FAN : n;
        for (size_t s = 0; s < n; s += per_slab)
            std::sort(e.begin() + s, e.begin() + std::min(n, s + per_slab), by_y);
    }
    Tree t;
    t.order.reserve(n);
    t.boxes.reserve(n + n / (FAN - 1) + 64);
    for (const Entry& x : e)
        t.order.push_back(x.item), t.boxes.push_back(x.box);
    t.starts.push_back(0);
    t.starts.push_back(n);
    while (t.size(t.top()) > 1) {
        size_t from = t.starts[t.top()], below = t.size(t.top()), up = (below + FAN - 1) / FAN;
        t.boxes.resize(from + below + up);
        for (size_t i = 0; i < below; ++i)
            add_corners(t.boxes[from + below + i / FAN], t.boxes[from + i]);
        t.starts.push_back(from + below + up);
    }
    rt->count_steps(t.boxes.size());
    return t;
}

}  // namespace geo
}  // namespace standin
