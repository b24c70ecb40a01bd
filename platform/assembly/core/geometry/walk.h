// The walk over a geometry and its parts behind every writer and measure of the geometry entries: depth
// first, in order, by a work list rather than by recursion, so that a geometry nested as deep as memory
// allows (collections built by hand, one inside the next) is walked on any thread's stack. A geometry
// never holds itself (the members that take a part refuse one that holds the receiver), so a walk ends.
// The work list owns the handles it reads, so a throw anywhere in a walk leaves none alive; it is charged to
// the call under way, as every list a walk keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include "core/charged.h"
#include "core/geometry/model.h"
#include "core/geometry/pieces.h"
#include "core/held.h"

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

/// What a walk does after entering a part: pass over its parts, walk them, or end the walk there.
enum class Next { over, into, stop };

inline Next next_of(bool into) { return into ? Next::into : Next::over; }
inline Next next_of(Next n) { return n; }

/// The part `i` of `h` as a walk meets them: for a polygon its exterior ring (part 0) and then its interior
/// rings, for the others their items. Owned; none out of range.
inline Held part_of(void* h, Shape s, int32_t i) {
    if (!is_polygon(s))
        return held_item(h, i);
    return i == 0 ? ring(h) : held_item(h, i - 1);
}

/// The number of parts a walk meets below `h` of shape `s`.
inline int32_t parts_of(void* h, Shape s) {
    int32_t n = count(h);
    return (n > 0 ? n : 0) + (is_polygon(s) ? 1 : 0);
}

/// Walks `root` and the parts below it. `enter(part)`, null parts included, answers whether to walk the
/// part's own parts (true or Next::into; false or Next::over passes over them; Next::stop ends the walk):
/// for a polygon its exterior ring slot (part 0, null when it has none) and then its interior rings, for the
/// others their items (members, or the points of a point list); `leave(part)` follows once they are
/// walked, for the parts entered so only. Answers false when `enter` stopped it.
template <typename Enter, typename Leave>
bool walk(void* root, Enter&& enter, Leave&& leave) {
    struct Frame {
        Part part;
        Held own;  ///< the walk's own handle to the part, null for the root
        int32_t next, parts;
    };
    ChargedVector<Frame> work;
    // Answers false to stop; `own` holds the part's handle until it is left.
    auto visit = [&](Held own, void* h, const Part* parent, int32_t index, bool is_ring) {
        Part p{h, h ? shape_of(h) : NONE, parent ? parent->shape : NONE, index, is_ring,
               parent ? parent->depth + 1 : 0};
        Next n = next_of(enter(p));
        if (h && n == Next::into)
            work.push_back(Frame{p, std::move(own), 0, parts_of(h, p.shape)});
        return n != Next::stop;
    };
    if (!visit(Held(), root, nullptr, 0, false))
        return false;
    while (!work.empty()) {
        Frame& f = work.back();
        if (f.next < f.parts) {
            int32_t i = f.next++;
            Part parent = f.part;  // `f` may move as the work list grows
            Held part(part_of(parent.h, parent.shape, i));
            void* h = part.get();
            if (!visit(std::move(part), h, &parent, i, is_polygon(parent.shape) && i == 0))
                return false;
            continue;
        }
        Part done = f.part;
        leave(done);
        work.pop_back();
    }
    return true;
}

/// Whether a walk that reads each point list whole (by its points) goes into the part's parts: a geometry
/// that holds parts other than points.
inline bool into_members(const Part& p) { return p.h && p.shape != POINT && !is_point_list(p.shape); }

/// A walk with nothing to do on leaving a part.
template <typename Enter>
bool walk(void* root, Enter&& enter) {
    return walk(root, enter, [](const Part&) {});
}

/// Walks `h` by what its parts are: `enter(part)` first for every part but a polygon's ring (false passes over
/// it), then `ring(pieces, part)` for every ring of every polygon (closed: ring_pieces), `curve(part)` for every
/// other curve and `point(coordinates)` for every other point that is not empty; the parts of the others are walked.
template <typename Ring, typename Curve, typename Point, typename Enter>
void each_part(void* h, Ring&& ring, Curve&& curve, Point&& point, Enter&& enter) {
    walk(h, [&](const Part& p) {
        if (is_polygon(p.parent)) {
            if (p.h)
                ring(ring_pieces(p.h), p);
            return false;
        }
        if (!enter(p))
            return false;
        if (p.shape == POINT) {
            if (!point_empty(p.h))
                point(coords(p.h));
            return false;
        }
        if (is_point_list(p.shape) || p.shape == COMPOUND_CURVE) {
            curve(p);
            return false;
        }
        return p.h != nullptr;
    });
}

/// `a + b`, or INT64_MAX once it leaves 64 bits (both at least 0).
inline int64_t saturated(int64_t a, int64_t b) { return a > INT64_MAX - b ? INT64_MAX : a + b; }

/// What a part costs of its own, and whether its parts are to be counted as well.
struct Weight {
    int64_t own;
    bool into;
};

/// What writing or copying the whole of `root` would make: the sum of `weigh(part).own` over every part
/// counted (those below a part whose weight says `into`), a part that a geometry holds twice counted twice,
/// in saturating sums. A part held again by the next slot of the same parent is counted once and added
/// again, so that a geometry made of shared members costs no more to count than the objects it holds.
/// Counting ends once the sum passes `limit`; what it has come to then is answered.
template <typename Weigh>
int64_t tally(void* root, int64_t limit, Weigh&& weigh) {
    struct Level {
        int64_t sum;      ///< of the part's own weight and its parts' so far
        Held last;        ///< the part left last below it
        int64_t last_sum; ///< and what it came to
    };
    ChargedVector<Level> open;
    int64_t total = 0;
    walk(
        root,
        [&](const Part& p) {
            if (total > limit)
                return Next::stop;
            bool again = p.h && !open.empty() && open.back().last && rt->same_object(open.back().last.get(), p.h);
            Weight w = again ? Weight{open.back().last_sum, false} : weigh(p);
            total = saturated(total, w.own);
            if (w.into && p.h) {
                open.push_back(Level{w.own, Held(), 0});
                return Next::into;
            }
            if (!open.empty())
                open.back().sum = saturated(open.back().sum, w.own);
            return Next::over;
        },
        [&](const Part& p) {
            int64_t sum = open.back().sum;
            open.pop_back();
            if (open.empty())
                return;
            Level& parent = open.back();
            parent.sum = saturated(parent.sum, sum);
            parent.last = Held::dup(p.h);
            parent.last_sum = sum;
        });
    return total;
}

/// The members a collection holds again in the slot after their own (one member added many times over): a
/// walk that answers the same for each passes over the repeats, so that a member shared slot after slot, at
/// every depth, is walked once however the collections nest.
class Repeats {
public:
    /// Whether `p` is the member its collection's previous slot held (pass over it then); else it is kept as
    /// the one met last at its depth.
    bool again(const Part& p) {
        if (!p.h || !is_collection(p.parent))
            return false;
        if (last_.size() <= p.depth)
            last_.resize(p.depth + 1);
        if (last_[p.depth] && rt->same_object(last_[p.depth].get(), p.h))
            return true;
        last_[p.depth] = Held::dup(p.h);
        return false;
    }
    /// On entering `p`'s parts: they are compared among themselves.
    void entering(const Part& p) {
        if (last_.size() > p.depth + 1)
            last_[p.depth + 1].reset();
    }

private:
    ChargedVector<Held> last_;  ///< by depth: the member met last in the collection walked above it
};

}  // namespace geo
}  // namespace standin
