// The tree of bounds the distance and the point-in-polygon test search their figures' pieces by.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/charged.h"
#include "core/geometry/pieces.h"

namespace standin {
namespace geo {

/// A number for ordering by, whatever the box holds: the middle of [lo, hi], infinite where that is none.
inline double middle(double lo, double hi) {
    double m = lo + (hi - lo) / 2;
    return m == m ? m : INFINITY;
}

/// A tree of bounds over items of a figure, packed in groups of `FAN`: level 0 are the items' own bounds, each
/// level above the bounds of `FAN` of the level below, the top one box. Items that lie anywhere are packed by
/// place (sort-tile-recursive); the pieces of rings in their order along the ring, so that a node holds a
/// stretch of a ring and a ray meets few nodes besides those where it crosses one.
constexpr size_t FAN = 8;

struct Tree {
    ChargedVector<size_t> order;   ///< the items, in the order of level 0
    ChargedVector<Box> boxes;      ///< level by level, level 0 first
    ChargedVector<size_t> starts;  ///< where each level starts in `boxes`, then where the top ends

    size_t top() const { return starts.size() - 2; }
    size_t size(size_t level) const { return starts[level + 1] - starts[level]; }
    const Box& box(size_t level, size_t i) const { return boxes[starts[level] + i]; }
};

enum class Packing { by_place, in_order };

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
        return std::make_pair(middle(e.box.lo.x, e.box.hi.x), middle(e.box.lo.y, e.box.hi.y));
    };
    auto y_x = [](const Entry& e) {
        return std::make_pair(middle(e.box.lo.y, e.box.hi.y), middle(e.box.lo.x, e.box.hi.x));
    };
    auto by_x = [&](const Entry& a, const Entry& b) { return x_y(a) < x_y(b); };
    auto by_y = [&](const Entry& a, const Entry& b) { return y_x(a) < y_x(b); };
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
