// The stand-in's geometry model (see model.h).
#include "core/geometry/model.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "costs.h"
#include "core/coordinates.h"
#include "core/geometry/system.h"
#include "core/geometry/walk.h"
#include "core/held.h"
#include "core/refusals.h"

namespace standin {
namespace geo {

namespace {

// The managed type of each shape, by its position in Shape.
constexpr const char* CLASSES[] = {
    nullptr,
    nullptr,
    managed::Geometries_Point,
    managed::Geometries_LineString,
    managed::Geometries_LinearRing,
    managed::Geometries_CircularString,
    managed::Geometries_CompoundCurve,
    managed::Geometries_CurvePolygon,
    managed::Geometries_Polygon,
    managed::Geometries_MultiPoint,
    managed::Geometries_MultiCurve,
    managed::Geometries_MultiLineString,
    managed::Geometries_MultiSurface,
    managed::Geometries_MultiPolygon,
    managed::Geometries_GeometryCollection,
};
static_assert(std::size(CLASSES) == GEOMETRY_COLLECTION + 1, "one managed type a shape");

}  // namespace

Shape shape_of(void* h) {
    const char* name = h ? rt->type_name(h) : nullptr;
    if (!name)
        return NONE;
    for (int s = POINT; s <= GEOMETRY_COLLECTION; ++s)
        if (std::strcmp(name, CLASSES[s]) == 0)
            return static_cast<Shape>(s);
    return NONE;
}

const char* class_of(Shape s) { return CLASSES[s] ? CLASSES[s] : ""; }

bool is_point_list(Shape s) { return s == LINE_STRING || s == LINEAR_RING || s == CIRCULAR_STRING; }
bool is_collection(Shape s) { return s == COMPOUND_CURVE || s >= MULTI_POINT; }
bool is_polygon(Shape s) { return s == POLYGON || s == CURVE_POLYGON; }

bool holds_kind(Shape whole, Shape part) {
    bool curve = part == LINE_STRING || part == CIRCULAR_STRING;
    switch (whole) {
    case MULTI_POINT:
        return part == POINT;
    case MULTI_LINE_STRING:
        return part == LINE_STRING;
    case MULTI_POLYGON:
        return part == POLYGON;
    case COMPOUND_CURVE:
        return curve;
    case MULTI_CURVE:
    case CURVE_POLYGON:
        return curve || part == COMPOUND_CURVE;
    case MULTI_SURFACE:
        return is_polygon(part);
    case GEOMETRY_COLLECTION:
        return part >= POINT;
    default:
        return false;
    }
}

Coord coords(void* p) {
    Coord c;
    c.x = get_double(p, "X", 0.0);
    c.y = get_double(p, "Y", 0.0);
    c.z = get_double(p, "Z", 0.0);
    c.m = get_double(p, "M", 0.0);
    return c;
}

bool point_empty(void* p) { return get_bool(p, "Empty"); }

void set_point(void* p, const Coord& c, bool has_z, bool has_m) {
    set_double(p, "X", c.x);
    set_double(p, "Y", c.y);
    set_double(p, "Z", c.z);
    set_double(p, "M", c.m);
    set_bool(p, "HasZ", has_z);
    set_bool(p, "HasM", has_m);
    set_bool(p, "Empty", false);
}

void* new_point(const Coord& c, bool has_z, bool has_m) {
    Held p(rt->new_object(class_of(POINT)));  // freed when a property passes the call's bound
    set_point(p.get(), c, has_z, has_m);
    return p.release();
}

int32_t count(void* h) { return rt->item_count(h); }

void take_ordinates(void* whole, void* part) {
    if (!part)
        return;
    if (get_bool(part, "HasZ"))
        set_bool(whole, "HasZ", true);
    if (get_bool(part, "HasM"))
        set_bool(whole, "HasM", true);
}

void add_part(void* whole, void* part) {
    append(whole, part);
    take_ordinates(whole, part);
}

void add_copy(void* list, void* point) {
    add_part(list, Held(copy(point)).get());
}

namespace {

/// Whether a part of `whole` other than the one taken out has the flag `f`.
bool a_part_has(void* whole, const char* f) {
    auto has = [&](const Held& part) { return part && get_bool(part.get(), f); };
    if (is_polygon(shape_of(whole)) && has(ring(whole)))
        return true;
    for (int32_t i = 0, n = count(whole); i < n; ++i)
        if (has(held_item(whole, i)))
            return true;
    return false;
}

/// Takes from `whole` the flags of those named (`z` HasZ, `m` HasM) that none of its remaining parts has.
void give_up(void* whole, bool z, bool m) {
    const std::pair<const char*, bool> flags[] = {{"HasZ", z}, {"HasM", m}};
    for (const auto& f : flags)
        if (f.second && get_bool(whole, f.first) && !a_part_has(whole, f.first))
            set_bool(whole, f.first, false);
}

/// Takes from `whole` the Z and M that `part`, just taken out of it, gave it where none of its remaining parts
/// has them: the other way of take_ordinates, so that a geometry made smaller writes no invented ordinates.
void give_up_ordinates(void* whole, void* part) {
    if (part)
        give_up(whole, get_bool(part, "HasZ"), get_bool(part, "HasM"));
}

}  // namespace

bool remove_part(void* whole, int32_t index) {
    Held part(held_item(whole, index));
    if (!rt->item_erase(whole, index))
        return false;
    give_up_ordinates(whole, part.get());
    return true;
}

void clear(void* h) {
    bool z = false, m = false;  // of the parts taken out
    while (rt->item_count(h) > 0) {
        Held last(held_item(h, rt->item_count(h) - 1));
        z = z || get_bool(last.get(), "HasZ");
        m = m || get_bool(last.get(), "HasM");
        rt->item_erase(h, rt->item_count(h) - 1);
    }
    if (!is_point_list(shape_of(h)))
        give_up(h, z, m);
}

ChargedVector<Coord> point_list_coords(void* h) { return standin::coords::points_read<Coord>(h, coords); }

void close_ring(void* ring) {
    Shape s = ring ? shape_of(ring) : NONE;
    int32_t n = s == LINEAR_RING || s == LINE_STRING ? count(ring) : 0;
    if (n < 2)
        return;
    Held first(held_item(ring, 0)), last(held_item(ring, n - 1));
    if (!first || !last)
        return;
    Coord a = coords(first.get()), b = coords(last.get());
    bool z = get_bool(ring, "HasZ");
    if (a.x != b.x || a.y != b.y || (z && a.z != b.z))
        add_copy(ring, first.get());
}

Held ring(void* polygon) { return held_prop(polygon, "ExteriorRing"); }

bool has_ring(void* polygon) { return bool(ring(polygon)); }

void set_ring(void* polygon, void* r) {
    Held old(ring(polygon));
    set_handle(polygon, "ExteriorRing", r);
    take_ordinates(polygon, r);
    if (old && !rt->same_object(old.get(), r))
        give_up_ordinates(polygon, old.get());
}

namespace {

// Ordinates compare as the managed Double.Equals does: 0.0 equals -0.0, NaN equals NaN.
bool same_number(double a, double b) { return a == b || (a != a && b != b); }

uint32_t mix(uint32_t h, uint64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8)
        h = (h ^ static_cast<uint8_t>(v)) * 16777619u;
    return h;
}

uint32_t mix_number(uint32_t h, double v) {
    if (v == 0)
        v = 0;  // -0.0 hashes as 0.0
    uint64_t bits = 0x7ff8000000000000ull;  // every NaN as one
    if (v == v)
        std::memcpy(&bits, &v, sizeof bits);
    return mix(h, bits);
}

/// The flags that take part in equality: Z and M, and a point's emptiness.
unsigned flags_of(void* h, Shape s) {
    return unsigned(get_bool(h, "HasZ")) | unsigned(get_bool(h, "HasM")) << 1 | unsigned(s == POINT && point_empty(h)) << 2;
}

/// The part's own share of the hash: its shape, flags, ordinates and number of items.
uint32_t hash_part(uint32_t acc, void* h) {
    Shape s = shape_of(h);
    acc = mix(acc, h ? s + 1 : 0);
    if (!h || s == NONE)
        return acc;
    unsigned f = flags_of(h, s);
    acc = mix(acc, f);
    if (s == POINT) {
        if (f & 4)
            return acc;
        Coord c = coords(h);
        acc = mix_number(mix_number(acc, c.x), c.y);
        acc = f & 1 ? mix_number(acc, c.z) : acc;
        return f & 2 ? mix_number(acc, c.m) : acc;
    }
    return mix(acc, static_cast<uint32_t>(count(h)));
}

/// The parts of one geometry compare equal, leaving their own parts aside.
bool equal_part(void* a, void* b) {
    if (!a || !b)
        return !a && !b;
    Shape s = shape_of(a);
    if (s == NONE || s != shape_of(b) || flags_of(a, s) != flags_of(b, s))
        return false;
    if (s == POINT) {
        if (point_empty(a))
            return true;
        Coord p = coords(a), q = coords(b);
        return same_number(p.x, q.x) && same_number(p.y, q.y) && (!get_bool(a, "HasZ") || same_number(p.z, q.z)) &&
               (!get_bool(a, "HasM") || same_number(p.m, q.m));
    }
    return count(a) == count(b);
}

}  // namespace

bool refused_member(void* container, void* member, const char* param) {
    if (!member || !rt->reaches(member, container))
        return false;
    geometry_holds_itself(param);
    return true;
}

// Two geometries side by side, by a work list of the pairs of parts still to compare.
bool equal(void* a, void* b) {
    struct Pair {
        void* a;
        void* b;
        Held own_a, own_b;  ///< the work list's own handles, null for the two compared
        int32_t next, parts;
    };
    ChargedVector<Pair> work;
    // Answers whether the parts are equal so far; keeps them on the work list while their parts are compared.
    auto visit = [&](Held own_x, Held own_y, void* x, void* y) {
        bool skip = !x || !y || rt->same_object(x, y);
        if (skip)
            return (x != nullptr) == (y != nullptr);
        if (!equal_part(x, y))
            return false;
        Shape s = shape_of(x);
        work.push_back(Pair{x, y, std::move(own_x), std::move(own_y), 0, s == POINT ? 0 : parts_of(x, s)});
        return true;
    };
    if (!visit(Held(), Held(), a, b))
        return false;
    while (!work.empty()) {
        Pair& p = work.back();
        if (p.next < p.parts) {
            int32_t i = p.next++;
            void* x = p.a;
            void* y = p.b;
            Held part_x(part_of(x, shape_of(x), i)), part_y(part_of(y, shape_of(y), i));
            void* hx = part_x.get();
            void* hy = part_y.get();
            if (!visit(std::move(part_x), std::move(part_y), hx, hy))
                return false;
            continue;
        }
        work.pop_back();
    }
    return true;
}

int32_t hash(void* h) {
    uint32_t acc = 2166136261u;
    if (!h)
        return static_cast<int32_t>(hash_part(acc, h) & 0x7fffffff);
    walk(h, [&](const Part& p) {
        acc = hash_part(acc, p.h);
        return p.shape != NONE && p.shape != POINT;
    });
    return static_cast<int32_t>(acc & 0x7fffffff);
}

namespace {

/// A new part of the same run-time type with the flags, the spatial reference system and, for a point, the
/// ordinates of `h`.
void* copy_part(void* h, Shape s) {
    Held c(rt->new_object(rt->type_name(h)));
    keep_system(c.get(), h);
    for (const char* f : {"HasZ", "HasM", "Empty"})
        set_bool(c.get(), f, get_bool(h, f));
    if (s == POINT) {
        Coord xy = coords(h);
        for (const char* n : {"X", "Y", "Z", "M"})
            set_double(c.get(), n, n[0] == 'X' ? xy.x : n[0] == 'Y' ? xy.y : n[0] == 'Z' ? xy.z : xy.m);
    }
    return c.release();
}

}  // namespace

/// What a copy of `h` would hold (costs.h), counted up to a little beyond what one request is given: a point
/// list's points by their count, without a walk over them.
int64_t copy_bytes(void* h) {
    return tally(h, MOST_BYTES, [](const Part& p) {
        if (!p.h)
            return Weight{p.ring ? 0 : ITEM_BYTES, false};  // a null member keeps its item
        if (p.shape == POINT)
            return Weight{POINT_BYTES, false};
        if (is_point_list(p.shape))
            return Weight{PART_BYTES + POINT_BYTES * int64_t(std::max(count(p.h), 0)), false};
        return Weight{PART_BYTES, true};
    });
}

namespace {

// A copy made part by part: each part's copy joins the copy of its parent, which is kept while its parts
// are walked. What the copy would hold is counted first, and refused beyond what one request is given.
void* copied(void* h) {
    if (!affordable(copy_bytes(h)))
        return nullptr;
    struct Open {
        void* h;
        Held own;  ///< null for the copy of the root, which `out` holds
    };
    ChargedVector<Open> copies;  // of the parts being walked, innermost last
    Held out;
    walk(
        h,
        [&](const Part& p) {
            Held c(p.h ? copy_part(p.h, p.shape) : nullptr);
            void* made = c.get();
            if (p.depth == 0)
                out = std::move(c);
            else if (!p.ring)
                append(copies.back().h, made);
            else if (made)
                set_ring(copies.back().h, made);
            bool parts = made && p.shape != POINT;
            if (parts)
                copies.push_back(Open{made, std::move(c)});
            return parts;
        },
        [&](const Part&) { copies.pop_back(); });
    return out.release();
}

}  // namespace

void* copy(void* h) {
    return answering_bad_alloc([&]() -> void* { return copied(h); });
}

}  // namespace geo
}  // namespace standin
