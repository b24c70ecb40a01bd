// Plausible answers for the geometry members the stand-in does not compute exactly: ToLinearGeometry (a copy
// whose curves are line strings through their points, whose curve polygons are polygons and whose multi-curves
// and multi-surfaces are multi-line strings and multi-polygons), GetPointOnSurface (for a surface a point strictly
// inside it, arcs followed: core/geometry/surface_point.h; for another geometry a point of its first non-empty part)
// and ReplacePolygonsByLines (each polygon replaced by its rings as line strings: a multi-line string for a
// polygon, members of a geometry collection inside a collection). Arcs are not followed: their points are
// joined by straight lines. Each answer is a new geometry built by a walk (core/geometry/walk.h), never by recursion,
// in the spatial reference system of the receiver (core/geometry/system.h); so are the new empty geometries that
// GetConvexHull, GetBuffer, Intersection, Difference and SymDifference give.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry/walk.h"
#include "core/charged.h"
#include "core/held.h"
#include "core/refusals.h"
#include "core/geometry/model.h"
#include "core/geometry/surface_point.h"
#include "core/geometry/system.h"

using standin::Held;
using standin::held_item;
using standin::rt;
using namespace standin::geo;

namespace {

/// Appends the points of the curve `h` (a point list, or a compound curve's members in turn, walked) to
/// `list`, leaving out a point that repeats the last one there: only a member's first, where the members join,
/// when `as_they_are`.
void add_points(void* list, void* h, bool as_they_are) {
    walk(h, [&](const Part& p) {
        if (!p.h || !is_point_list(p.shape))
            return p.h && p.shape == COMPOUND_CURVE;
        bool has_z = standin::get_bool(p.h, "HasZ"), has_m = standin::get_bool(p.h, "HasM"), added = false;
        bool join = true;  // the member's first point
        for (const Coord& c : point_list_coords(p.h)) {
            int32_t n = count(list);
            bool compared = n > 0 && (join || !as_they_are);
            join = false;
            if (compared) {
                Held end(held_item(list, n - 1));
                Coord e = coords(end.get());
                if (e.x == c.x && e.y == c.y && e.z == c.z && e.m == c.m)
                    continue;
            }
            append(list, Held(new_point(c, has_z, has_m)).get());  // made once, where the list keeps it
            added = true;
        }
        // The list carries the dimensions of the points it was given, as a copy into it does.
        if (added && has_z)
            standin::set_bool(list, "HasZ", true);
        if (added && has_m)
            standin::set_bool(list, "HasM", true);
        return false;
    });
}

/// A new line string (a linear ring where `ring`) through the points of the curve `h`, with its Z and M (see
/// add_points for `as_they_are`).
void* linear_curve(void* h, bool ring, bool as_they_are) {
    Held out(rt->new_object(class_of(ring ? LINEAR_RING : LINE_STRING)));
    standin::set_bool(out.get(), "HasZ", standin::get_bool(h, "HasZ"));
    standin::set_bool(out.get(), "HasM", standin::get_bool(h, "HasM"));
    add_points(out.get(), h, as_they_are);
    return out.release();
}

/// Puts `part` (given away) into the container `into`: the exterior ring of a polygon, else an item. The
/// container takes on the part's Z and M.
void put(void* into, void* part, bool exterior) {
    Held kept(part);
    if (exterior)
        set_ring(into, kept.get());
    else
        add_part(into, kept.get());
}

/// What ToLinearGeometry makes of a collection of the shape `s`.
Shape linear_collection(Shape s) {
    return s == MULTI_CURVE ? MULTI_LINE_STRING : s == MULTI_SURFACE ? MULTI_POLYGON : s;
}

/// Whether ReplacePolygonsByLines rebuilds a collection of the shape `s` (one that may hold polygons) as a
/// geometry collection; the others it copies.
bool may_hold_polygons(Shape s) { return s == GEOMETRY_COLLECTION || s == MULTI_SURFACE || s == MULTI_POLYGON; }

enum class Mode { linear, lines };

/// The answer of ToLinearGeometry (Mode::linear) or ReplacePolygonsByLines (Mode::lines) for `root`: a new
/// geometry, or null with a managed exception raised.
void* rebuilt(void* root, Mode mode) {
    if (!standin::affordable(copy_bytes(root)))  // about what a copy makes, refused as the copy is
        return nullptr;
    Shape top = shape_of(root);
    if (top == NONE || top == MIXED)
        return rt->new_object(class_of(GEOMETRY_COLLECTION));
    standin::ChargedVector<Held> open;  // the containers being filled, innermost last
    Held answer;
    bool failed = false;
    auto place = [&](void* made, const Part& p) {
        if (!made)
            failed = true;  // a copy refused, its exception raised
        else if (open.empty())
            answer.reset(made);
        else
            put(open.back().get(), made, mode == Mode::linear && p.ring && is_polygon(p.parent));
    };
    auto opens = [&](const Part& p) {
        if (mode == Mode::linear)
            return p.shape != COMPOUND_CURVE && (is_collection(p.shape) || is_polygon(p.shape));
        return may_hold_polygons(p.shape) || (is_polygon(p.shape) && p.depth == 0);
    };
    walk(
        root,
        [&](const Part& p) -> Next {
            if (!p.h || failed)
                return failed ? Next::stop : Next::over;
            if (opens(p)) {
                Shape made = is_polygon(p.shape) ? (mode == Mode::linear ? POLYGON : MULTI_LINE_STRING)
                             : mode == Mode::linear ? linear_collection(p.shape) : GEOMETRY_COLLECTION;
                Held container(rt->new_object(class_of(made)));
                take_ordinates(container.get(), p.h);  // an empty one keeps them too
                open.push_back(std::move(container));
                return Next::into;
            }
            if (mode == Mode::lines && is_polygon(p.shape))
                return Next::into;  // its rings go into the enclosing collection
            // Linear rings, and line strings outside polygons, are linear already (a polygon's rings are rings).
            bool ready = p.shape == LINEAR_RING || (p.shape == LINE_STRING && !is_polygon(p.parent));
            bool linear = (mode == Mode::linear && !ready) || (mode == Mode::lines && is_polygon(p.parent));
            if (p.shape == POINT || !linear || !(is_point_list(p.shape) || p.shape == COMPOUND_CURVE))
                place(copy(p.h), p);
            else
                place(linear_curve(p.h, mode == Mode::linear && is_polygon(p.parent), mode == Mode::lines), p);
            return Next::over;
        },
        [&](const Part& p) {
            if (!opens(p))
                return;
            void* made = open.back().release();
            open.pop_back();
            place(made, p);
        });
    return failed ? nullptr : answer.release();
}

void Linear(void* h, PyObjectOutArg* out) {
    hand_out_made(out, Held(rebuilt(h, Mode::linear)), h);
}

// The tolerance bounds how far a line may stray from an arc; the points of the arcs are kept, so it plays no
// part here.
void LinearWithin(void* h, double, PyObjectOutArg* out) {
    hand_out_made(out, Held(rebuilt(h, Mode::linear)), h);
}

void Lines(void* h, PyObjectOutArg* out) {
    hand_out_made(out, Held(rebuilt(h, Mode::lines)), h);
}

void PointOnSurface(void* h, PyObjectOutArg* out) {
    if (!standin::affordable(copy_bytes(h)))
        return;
    Coord at;
    bool of_polygon = false, found = point_on_surface(h, at, of_polygon);
    Held point(rt->new_object(class_of(POINT)));
    if (found)
        set_point(point.get(), Coord{at.x, at.y, of_polygon ? 0 : at.z, 0}, false, false);
    else
        standin::set_bool(point.get(), "Empty", true);
    hand_out_made(out, std::move(point), h);
}

// The overlays, the buffer and the convex hull are not computed: each gives a new empty geometry, in the
// system of the receiver.
void no_shape(void* h, PyObjectOutArg* out) {
    hand_out_made(out, Held(rt->new_object(managed::Geometries_Geometry)), h);
}
void ConvexHull(void* h, PyObjectOutArg* out) { no_shape(h, out); }
void Buffer(void* h, double, int32_t, PyObjectOutArg* out) { no_shape(h, out); }
void Overlay(void* h, const VariantArg*, PyObjectOutArg* out) { no_shape(h, out); }

}  // namespace

// The two overloads of ToLinearGeometry of a class, the one without a tolerance first (MultiCurve's second).
#define LINEAR(type, result)                                                                                  \
    {cls::Geometries_##type, "call_000_ToLinearGeometry", STANDIN_METHOD(Linear), result},                    \
    {cls::Geometries_##type, "call_001_ToLinearGeometry", STANDIN_METHOD(LinearWithin, tolerance), result "(Double)"}
#define LINEAR_WITHIN_FIRST(type, result)                                                                     \
    {cls::Geometries_##type, "call_001_ToLinearGeometry", STANDIN_METHOD(Linear), result},                    \
    {cls::Geometries_##type, "call_000_ToLinearGeometry", STANDIN_METHOD(LinearWithin, tolerance), result "(Double)"}
#define ON_SURFACE(type) {cls::Geometries_##type, "call_000_GetPointOnSurface", STANDIN_METHOD(PointOnSurface), "IPoint"}
#define LINES(type, result) {cls::Geometries_##type, "call_000_ReplacePolygonsByLines", STANDIN_METHOD(Lines), result}
// The members without a shape of their own, of Geometry and of IGeometry.
#define NO_SHAPE(type)                                                                                         \
    {cls::Geometries_##type, "call_000_GetConvexHull", STANDIN_METHOD(ConvexHull), "IGeometry"},              \
    {cls::Geometries_##type, "call_000_GetBuffer", STANDIN_METHOD(Buffer, distance, quadrant_segments),      \
     "IGeometry(Double, Int32)"},                                                                             \
    {cls::Geometries_##type, "call_000_Intersection", STANDIN_METHOD(Overlay, other), "IGeometry(IGeometry)"}, \
    {cls::Geometries_##type, "call_000_Difference", STANDIN_METHOD(Overlay, other), "IGeometry(IGeometry)"},   \
    {cls::Geometries_##type, "call_000_SymDifference", STANDIN_METHOD(Overlay, other), "IGeometry(IGeometry)"}

STANDIN_ENTRIES(geometry_answers,
    LINEAR(Geometry, "IGeometry"), LINEAR(IGeometry, "IGeometry"),
    LINEAR(Curve, "ILineString"), LINEAR(ICurve, "ILineString"),
    LINEAR(Surface, "IPolygon"), LINEAR(ISurface, "IPolygon"),
    LINEAR(GeometryCollection, "IGeometryCollection"),
    LINEAR(IGeometryCollection, "IGeometryCollection"),
    LINEAR_WITHIN_FIRST(MultiCurve, "IMultiLineString"), LINEAR(IMultiCurve, "IMultiLineString"),
    LINEAR(MultiSurface, "IMultiPolygon"), LINEAR(IMultiSurface, "IMultiPolygon"),
    ON_SURFACE(Surface), ON_SURFACE(ISurface), ON_SURFACE(Polygon), ON_SURFACE(CurvePolygon),
    ON_SURFACE(GeometryCollection), ON_SURFACE(IGeometryCollection),
    LINES(Geometry, "IGeometry"), LINES(IGeometry, "IGeometry"), LINES(GeometryCollection, "IGeometryCollection"),
    LINES(IGeometryCollection, "IGeometryCollection"), NO_SHAPE(Geometry), NO_SHAPE(IGeometry));
