// Tarnex.Terrava.Extent beyond the generic entries: a rectangle with real arithmetic. Null answers no to
// containment and intersection; growing by a null extent throws. A new extent without
// bounds is empty (minimums +inf, maximums -inf: not valid, width and height 0) until it grows. A geometry is
// contained when its bounds are, and intersects when it meets the rectangle (lies at no distance from it);
// an empty one does neither.
// GetTransformed copies the bounds under the target system (the stand-in does not reproject). ToPolygon gives
// the rectangle's polygon, its corners counterclockwise from the lower left, under the extent's system; an
// empty polygon for an extent that is not valid.
// The center is a new point of the registered class Point, or, when the extent carries the behaviour
// "center_unregistered", of a run-time class no wrapper type is recorded for.
#include <cmath>

#include "core/entry.h"
#include "core/refusals.h"
#include "core/properties.h"
#include "core/held.h"
#include "core/geometry/model.h"
#include "core/geometry/measures.h"
#include "core/geometry/predicates.h"

using standin::rt;
using standin::geo::Box;

namespace {

Box box_of(void* h) {
    return {{standin::get_double(h, "XMin", INFINITY), standin::get_double(h, "YMin", INFINITY)},
            {standin::get_double(h, "XMax", -INFINITY), standin::get_double(h, "YMax", -INFINITY)}};
}

void store(void* h, const Box& b) {
    standin::set_double(h, "XMin", b.lo.x);
    standin::set_double(h, "YMin", b.lo.y);
    standin::set_double(h, "XMax", b.hi.x);
    standin::set_double(h, "YMax", b.hi.y);
}

bool valid(const Box& b) {
    return b.lo.x <= b.hi.x && b.lo.y <= b.hi.y;
}

void* make(const Box& b, void* srs) {
    standin::Held made(rt->new_object(managed::Extent));
    void* h = made.get();
    store(h, b);
    standin::set_reference(h, "SpatialReferenceSystem", srs);
    return made.release();
}

void* srs_of(void* h) {
    StandinValue v;
    return rt->get_prop(h, "SpatialReferenceSystem", &v) && v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr;
}

/// Grow needs an extent; a question about null answers no.
bool needs(void* other, const char* what, bool question = true) {
    if (other)
        return rt->check(other) == 0;
    if (!question)
        standin::null_named(what);
    return false;
}

/// A point geometry's coordinates; false for other geometries.
bool point_of(const VariantArg* g, double* x, double* y) {
    StandinValue vx, vy;
    if (!rt->get_prop(g->value, "X", &vx) || !rt->get_prop(g->value, "Y", &vy))
        return false;
    *x = vx.kind == STANDIN_V_DOUBLE ? vx.f : static_cast<double>(vx.i);
    *y = vy.kind == STANDIN_V_DOUBLE ? vy.f : static_cast<double>(vy.i);
    return true;
}

bool inside(const Box& b, double x, double y) { return standin::geo::in_box({x, y}, b); }

void* ctor_000_Extent() {
    return make(Box(), nullptr);
}

void* ctor_001_Extent(void* srs) {
    return make(Box(), srs);
}

void* ctor_002_Extent(double x0, double y0, double x1, double y1, void* srs) {
    return make({{x0, y0}, {x1, y1}}, srs);
}

void Grow(void* h, void* other) {
    if (!needs(other, "extent", false))
        return;
    Box a = box_of(h), b = box_of(other);
    store(h, {{std::fmin(a.lo.x, b.lo.x), std::fmin(a.lo.y, b.lo.y)},
              {std::fmax(a.hi.x, b.hi.x), std::fmax(a.hi.y, b.hi.y)}});
}

void GrowPoint(void* h, double x, double y) {
    Box a = box_of(h);
    a.add({x, y});
    store(h, a);
}

int ContainsPoint(void* h, double x, double y) {
    return inside(box_of(h), x, y);
}

int ContainsExtent(void* h, void* other) {
    if (!needs(other, "extent"))
        return 0;
    Box a = box_of(h), b = box_of(other);
    return valid(b) && inside(a, b.lo.x, b.lo.y) && inside(a, b.hi.x, b.hi.y);
}

/// A new polygon of the rectangle, its corners counterclockwise from the lower left; empty when not valid.
void* rectangle(const Box& b) {
    namespace geo = standin::geo;
    standin::Held polygon(rt->new_object(geo::class_of(geo::POLYGON)));
    if (!valid(b))
        return polygon.release();
    standin::Held ring(rt->new_object(geo::class_of(geo::LINEAR_RING)));
    const double corners[5][2] = {
        {b.lo.x, b.lo.y}, {b.hi.x, b.lo.y}, {b.hi.x, b.hi.y}, {b.lo.x, b.hi.y}, {b.lo.x, b.lo.y}};
    for (const auto& c : corners)
        geo::append(ring.get(), standin::Held(geo::new_point({c[0], c[1], 0, 0}, false, false)).get());
    geo::set_ring(polygon.get(), ring.get());
    return polygon.release();
}

int ContainsGeometry(void* h, const VariantArg* g) {
    if (!needs(g ? g->value : nullptr, "geometry"))
        return 0;
    double x, y;
    if (point_of(g, &x, &y))
        return inside(box_of(h), x, y);
    Box bounds;
    return standin::geo::bounds_of(g->value, bounds) && inside(box_of(h), bounds.lo.x, bounds.lo.y) &&
           inside(box_of(h), bounds.hi.x, bounds.hi.y);
}

int IntersectsExtent(void* h, void* other) {
    if (!needs(other, "extent"))
        return 0;
    Box a = box_of(h), b = box_of(other);
    return valid(a) && valid(b) && meets(a, b);
}

int IntersectsGeometry(void* h, const VariantArg* g) {
    if (!needs(g ? g->value : nullptr, "geometry"))
        return 0;
    double x, y;
    if (point_of(g, &x, &y))
        return inside(box_of(h), x, y);
    Box bounds;
    if (!valid(box_of(h)) || !standin::geo::bounds_of(g->value, bounds))
        return 0;
    standin::Held r(rectangle(box_of(h)));
    return standin::geo::distance_between(r.get(), g->value) == 0;
}

void* GetTransformed(void* h, void* target) {
    return make(box_of(h), target);
}

void* ToPolygon(void* h) {
    standin::Held polygon(rectangle(box_of(h)));
    standin::Held srs(srs_of(h));
    standin::set_reference(polygon.get(), "SpatialReferenceSystem", srs.get());
    return polygon.release();
}

void Normalize(void* h) {
    Box b = box_of(h);
    if (!std::isinf(b.lo.x) && !std::isinf(b.hi.x))
        store(h, {{std::fmin(b.lo.x, b.hi.x), std::fmin(b.lo.y, b.hi.y)},
                  {std::fmax(b.lo.x, b.hi.x), std::fmax(b.lo.y, b.hi.y)}});
}

void* Clone(void* h) {
    standin::Held srs(srs_of(h));
    return make(box_of(h), srs.get());
}

void GrowX(void* h, double d) {
    Box b = box_of(h);
    store(h, {{b.lo.x - d, b.lo.y}, {b.hi.x + d, b.hi.y}});
}

void GrowY(void* h, double d) {
    Box b = box_of(h);
    store(h, {{b.lo.x, b.lo.y - d}, {b.hi.x, b.hi.y + d}});
}

int Equals(void* h, void* other) {
    if (!other)
        return 0;
    Box a = box_of(h), b = box_of(other);
    return a.lo == b.lo && a.hi == b.hi;
}

double get_Width(void* h) {
    Box b = box_of(h);
    return valid(b) ? b.hi.x - b.lo.x : 0;
}

double get_Height(void* h) {
    Box b = box_of(h);
    return valid(b) ? b.hi.y - b.lo.y : 0;
}

int get_IsValid(void* h) {
    return valid(box_of(h));
}

void get_Center(void* extent, PyObjectOutArg* out) {
    bool unregistered = rt->behaviour(extent, "center_unregistered") != nullptr;
    if (unregistered)
        rt->define_type("Tarnex.Standin.UnregisteredPoint", 0, nullptr, managed::Geometries_IPoint, 0);
    standin::hand_out(out, standin::Held(rt->new_object(unregistered ? "Tarnex.Standin.UnregisteredPoint"
                                                                       : managed::Geometries_Point)));
    Box b = box_of(extent);
    if (valid(b)) {
        standin::set_double(out->handle, "X", (b.lo.x + b.hi.x) / 2);
        standin::set_double(out->handle, "Y", (b.lo.y + b.hi.y) / 2);
    }
}

}  // namespace

STANDIN_ENTRIES(extent, {cls::Extent, "get_Center", STANDIN_METHOD(get_Center),
                         "IPoint"}, {cls::Extent, "ctor_000_Extent", STANDIN_CALL(ctor_000_Extent), "Extent"},
                {cls::Extent, "ctor_001_Extent", STANDIN_CALL(ctor_001_Extent, srs), "Extent(SpatialReferenceSystem)"},
                {cls::Extent, "ctor_002_Extent", STANDIN_CALL(ctor_002_Extent, x_min, y_min, x_max, y_max, srs),
                 "Extent(Double, Double, Double, Double, SpatialReferenceSystem)"},
                {cls::Extent, "call_000_Grow", STANDIN_METHOD(Grow, extent),
                 "Void(Extent)"}, {cls::Extent, "call_001_Grow", STANDIN_METHOD(GrowPoint, x, y)},
                {cls::Extent, "call_000_Contains", STANDIN_METHOD(ContainsPoint, x, y), "Boolean(Double, Double)"},
                {cls::Extent, "call_001_Contains", STANDIN_METHOD(ContainsExtent, extent), "Boolean(Extent)"},
                {cls::Extent, "call_002_Contains", STANDIN_METHOD(ContainsGeometry, geometry), "Boolean(IGeometry)"},
                {cls::Extent, "call_000_Intersects", STANDIN_METHOD(IntersectsExtent, extent), "Boolean(Extent)"},
                {cls::Extent, "call_001_Intersects", STANDIN_METHOD(IntersectsGeometry, geometry), "Boolean(IGeometry)"},
                {cls::Extent, "call_000_GetTransformed", STANDIN_METHOD(GetTransformed, target_srs),
                 "Extent(SpatialReferenceSystem)"},
                {cls::Extent, "call_000_Normalize", STANDIN_METHOD(Normalize)},
                {cls::Extent, "call_000_ToPolygon", STANDIN_METHOD(ToPolygon), "Polygon"},
                {cls::Extent, "call_000_Clone", STANDIN_METHOD(Clone), "Extent"}, {cls::Extent, "call_000_GrowX", STANDIN_METHOD(GrowX, value)},
                {cls::Extent, "call_000_GrowY", STANDIN_METHOD(GrowY, value)}, {cls::Extent, "call_000_Equals", STANDIN_METHOD(Equals, other),
                                                                    "Boolean(Extent)"},
                {cls::Extent, "get_Width", STANDIN_METHOD(get_Width)}, {cls::Extent, "get_Height", STANDIN_METHOD(get_Height)},
                {cls::Extent, "get_IsValid", STANDIN_METHOD(get_IsValid), "Boolean"});
