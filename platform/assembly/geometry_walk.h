// The walk over a geometry and its parts behind every writer and measure of the geometry entries: depth
// first, in order, by a work list rather than by recursion, so that a geometry nested as deep as memory
// allows (collections built by hand, one inside the next) is walked on any thread's stack. A geometry
// never holds itself (the members that take a part refuse one that holds the receiver), so a walk ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometries.h"

namespace standin {
namespace geo {

/// A geometry met by a walk.
struct Part {
    void* h;        ///< borrowed for the visit; null for a null member or a polygon without exterior ring
    Shape shape;
    Shape parent;   ///< NONE for the geometry the walk starts from
    int32_t index;  ///< among the parent's parts
    bool ring;      ///< the exterior ring of its polygon
    size_t depth;   ///< 0 for the geometry the walk starts from
};

/// Walks `root` and the parts below it. `enter(part)`, null parts included, answers whether to walk the
/// part's own parts: for a polygon its exterior ring slot (part 0, null when it has none) and then its
/// interior rings, for the others their items (members, or the points of a point list); `leave(part)`
/// follows once they are walked, for the parts entered so only.
template <typename Enter, typename Leave>
void walk(void* root, Enter&& enter, Leave&& leave) {
    struct Frame {
        Part part;
        bool owned;  ///< the walk's own handle, released when the part is left
        int32_t next, parts;
    };
    std::vector<Frame> work;
    auto visit = [&](void* h, bool owned, const Part* parent, int32_t index, bool is_ring) {
        Part p{h, h ? shape_of(h) : NONE, parent ? parent->shape : NONE, index, is_ring,
               parent ? parent->depth + 1 : 0};
        bool parts = enter(p);
        if (h && parts) {
            int32_t n = count(h);
            work.push_back(Frame{p, owned, 0, (n > 0 ? n : 0) + (is_polygon(p.shape) ? 1 : 0)});
        } else if (owned && h) {
            rt->free_handle(h);
        }
    };
    visit(root, false, nullptr, 0, false);
    while (!work.empty()) {
        Frame& f = work.back();
        if (f.next < f.parts) {
            int32_t i = f.next++;
            bool polygon = is_polygon(f.part.shape);
            Part parent = f.part;  // `f` may move as the work list grows
            visit(polygon && i == 0 ? ring(parent.h) : item(parent.h, polygon ? i - 1 : i), true, &parent, i,
                  polygon && i == 0);
            continue;
        }
        Frame done = f;
        work.pop_back();
        leave(done.part);
        if (done.owned)
            rt->free_handle(done.part.h);
    }
}

/// A walk with nothing to do on leaving a part.
template <typename Enter>
void walk(void* root, Enter&& enter) {
    walk(root, enter, [](const Part&) {});
}

}  // namespace geo
}  // namespace standin
