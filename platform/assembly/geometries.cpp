// The stand-in's geometry model (see geometries.h).
#include "geometries.h"

#include <cstring>

#include "text.h"

namespace standin {
namespace geo {

namespace {

constexpr const char* CLASSES[] = {
    nullptr, nullptr, "Point", "LineString", "LinearRing", "CircularString", "CompoundCurve", "CurvePolygon", "Polygon",
    "MultiPoint", "MultiCurve", "MultiLineString", "MultiSurface", "MultiPolygon", "GeometryCollection"};
constexpr char PREFIX[] = "Tarnex.Terrava.Geometries.";

StandinValue value(int kind) {
    StandinValue v;
    std::memset(&v, 0, sizeof v);
    v.kind = kind;
    return v;
}

double number(void* h, const char* name) {
    StandinValue v;
    return rt->get_prop(h, name, &v) && v.kind == STANDIN_V_DOUBLE ? v.f : 0.0;
}

void set_number(void* h, const char* name, double x) {
    StandinValue v = value(STANDIN_V_DOUBLE);
    v.f = x;
    rt->set_prop(h, name, &v);
}

}  // namespace

Shape shape_of(void* h) {
    const char* name = h ? rt->type_name(h) : nullptr;
    if (!name || std::strncmp(name, PREFIX, sizeof PREFIX - 1) != 0)
        return NONE;
    for (int s = POINT; s <= GEOMETRY_COLLECTION; ++s)
        if (std::strcmp(name + sizeof PREFIX - 1, CLASSES[s]) == 0)
            return static_cast<Shape>(s);
    return NONE;
}

const char* class_of(Shape s) {
    static std::string names[GEOMETRY_COLLECTION + 1];
    if (names[s].empty() && CLASSES[s])
        names[s] = std::string(PREFIX) + CLASSES[s];
    return names[s].c_str();
}

bool is_point_list(Shape s) { return s == LINE_STRING || s == LINEAR_RING || s == CIRCULAR_STRING; }
bool is_collection(Shape s) { return s == COMPOUND_CURVE || s >= MULTI_POINT; }
bool is_polygon(Shape s) { return s == POLYGON || s == CURVE_POLYGON; }

bool flag(void* h, const char* name) {
    StandinValue v;
    return rt->get_prop(h, name, &v) && v.kind == STANDIN_V_BOOL && v.i;
}

void set_flag(void* h, const char* name, bool on) {
    StandinValue v = value(STANDIN_V_BOOL);
    v.i = on;
    rt->set_prop(h, name, &v);
}

Coord coords(void* p) {
    Coord c;
    c.x = number(p, "X");
    c.y = number(p, "Y");
    c.z = number(p, "Z");
    c.m = number(p, "M");
    return c;
}

bool point_empty(void* p) { return flag(p, "Empty"); }

void set_point(void* p, const Coord& c, bool has_z, bool has_m) {
    set_number(p, "X", c.x);
    set_number(p, "Y", c.y);
    set_number(p, "Z", c.z);
    set_number(p, "M", c.m);
    set_flag(p, "HasZ", has_z);
    set_flag(p, "HasM", has_m);
    set_flag(p, "Empty", false);
}

void* new_point(const Coord& c, bool has_z, bool has_m) {
    void* p = rt->new_object(class_of(POINT));
    set_point(p, c, has_z, has_m);
    return p;
}

int32_t count(void* h) { return rt->item_count(h); }

void* item(void* h, int32_t i) {
    StandinValue v;
    if (!rt->item_get(h, i, &v))
        return nullptr;
    return v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr;
}

void append(void* h, void* element) {
    StandinValue v = value(element ? STANDIN_V_HANDLE : STANDIN_V_EMPTY);
    v.ptr = element;
    rt->item_insert(h, rt->item_count(h), &v);
}

void add_copy(void* list, void* point) {
    void* c = copy(point);
    append(list, c);
    rt->free_handle(c);
    if (flag(point, "HasZ"))
        set_flag(list, "HasZ", true);
    if (flag(point, "HasM"))
        set_flag(list, "HasM", true);
}

void clear(void* h) {
    while (rt->item_count(h) > 0)
        rt->item_erase(h, rt->item_count(h) - 1);
}

std::vector<Coord> points_of(void* h) {
    std::vector<Coord> out;
    for (int32_t i = 0; i < count(h); ++i) {
        void* p = item(h, i);
        out.push_back(p ? coords(p) : Coord());
        if (p)
            rt->free_handle(p);
    }
    return out;
}

void* ring(void* polygon) {
    StandinValue v;
    return rt->get_prop(polygon, "ExteriorRing", &v) && v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr)
                                                                                    : nullptr;
}

void set_ring(void* polygon, void* r) {
    StandinValue v = value(r ? STANDIN_V_HANDLE : STANDIN_V_EMPTY);
    v.ptr = r;
    rt->set_prop(polygon, "ExteriorRing", &v);
}

namespace {

/// A handle released at the end of its scope.
struct Owned {
    void* h;
    explicit Owned(void* handle) : h(handle) {}
    ~Owned() {
        if (h)
            rt->free_handle(h);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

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
    return unsigned(flag(h, "HasZ")) | unsigned(flag(h, "HasM")) << 1 | unsigned(s == POINT && point_empty(h)) << 2;
}

uint32_t hash_into(uint32_t acc, void* h) {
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
    if (is_polygon(s)) {
        Owned r(ring(h));
        acc = hash_into(acc, r.h);
    }
    int32_t n = count(h);
    acc = mix(acc, static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        Owned e(item(h, i));
        acc = hash_into(acc, e.h);
    }
    return acc;
}

}  // namespace

bool equal(void* a, void* b) {
    if (!a || !b)
        return !a && !b;
    if (rt->same_object(a, b))
        return true;
    Shape s = shape_of(a);
    if (s == NONE || s != shape_of(b) || flags_of(a, s) != flags_of(b, s))
        return false;
    if (s == POINT) {
        if (point_empty(a))
            return true;
        Coord p = coords(a), q = coords(b);
        return same_number(p.x, q.x) && same_number(p.y, q.y) && (!flag(a, "HasZ") || same_number(p.z, q.z)) &&
               (!flag(a, "HasM") || same_number(p.m, q.m));
    }
    if (is_polygon(s)) {
        Owned ra(ring(a)), rb(ring(b));
        if (!equal(ra.h, rb.h))
            return false;
    }
    int32_t n = count(a);
    if (n != count(b))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        Owned ea(item(a, i)), eb(item(b, i));
        if (!equal(ea.h, eb.h))
            return false;
    }
    return true;
}

int32_t hash(void* h) { return static_cast<int32_t>(hash_into(2166136261u, h) & 0x7fffffff); }

void* copy(void* h) {
    Shape s = shape_of(h);
    void* out = rt->new_object(rt->type_name(h));
    for (const char* f : {"HasZ", "HasM", "Empty"})
        set_flag(out, f, flag(h, f));
    if (s == POINT) {
        Coord c = coords(h);
        for (const char* n : {"X", "Y", "Z", "M"})
            set_number(out, n, n[0] == 'X' ? c.x : n[0] == 'Y' ? c.y : n[0] == 'Z' ? c.z : c.m);
        return out;
    }
    if (is_polygon(s)) {
        if (void* r = ring(h)) {
            void* c = copy(r);
            set_ring(out, c);
            rt->free_handle(c);
            rt->free_handle(r);
        }
    }
    for (int32_t i = 0; i < count(h); ++i) {
        void* e = item(h, i);
        void* c = e ? copy(e) : nullptr;
        append(out, c);
        if (c)
            rt->free_handle(c);
        if (e)
            rt->free_handle(e);
    }
    return out;
}

void give(PyObjectOutArg* out, void* h) {
    out->handle = h;
    out->type_id = h ? rt->type_id(h) : 0;
}

void out_of_range() { rt->raise("ArgumentOutOfRangeException", "Index was out of range."); }

std::string utf8(const PyStringArg* text) {
    // Through UTF-16, as a managed string holds the text: every code point survives, at any storage width.
    return text ? utf8_of(utf16_of(*text)) : std::string();
}

namespace {

int managed_equals(void* self, void* other) { return equal(self, other) ? 1 : 0; }

// Every geometry class derives from Geometry, so one override serves them all.
void override_equality() { rt->override_equality("Tarnex.Terrava.Geometries.Geometry", managed_equals, hash); }

}  // namespace

}  // namespace geo
}  // namespace standin

STANDIN_HAND_INIT(geometry_equality, standin::geo::override_equality);
