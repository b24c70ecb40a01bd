// The geotools geometry operations over point lists: closing a ring adds its first point at the end,
// midpoints go between neighbouring points, near points go when closer than the options' distance to the
// point kept before them; other geometries, and simplifying and ordering, give a copy.
#include <cmath>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"
#include "core/geometry/model.h"
#include "core/refusals.h"

using standin::rt;
namespace geo = standin::geo;

namespace {

/// A new point list of the class of `like` through `points`, with its Z and M flags.
void* point_list(void* like, const standin::ChargedVector<geo::Coord>& points) {
    standin::Held h(rt->new_object(rt->type_name(like)));
    bool z = standin::get_bool(like, "HasZ"), m = standin::get_bool(like, "HasM");
    for (const geo::Coord& c : points)
        geo::add_copy(h.get(), standin::Held(geo::new_point(c, z, m)).get());
    return h.release();
}

enum Op { COPY, SIMPLIFY, CLOSE, MIDPOINTS, NEAR };

void run(const VariantArg* geometry, void* options, PyObjectOutArg* out, Op op) {
    void* h = geo::arg(geometry);
    if (!standin::present(h, "geometry") || rt->check(h) || (options && rt->check(options)))
        return;
    standin::ChargedVector<geo::Coord> points;
    if (geo::is_point_list(geo::shape_of(h)))
        points = geo::point_list_coords(h);
    if (op <= SIMPLIFY || points.empty()) {
        standin::hand_out(out, standin::Held(geo::copy(h)));
        return;
    }
    standin::ChargedVector<geo::Coord> result;
    double distance = options ? standin::get_double(options, "Distance") : 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const geo::Coord& c = points[i];
        if (op == MIDPOINTS && i)
            result.push_back({(result.back().x + c.x) / 2, (result.back().y + c.y) / 2,
                              (result.back().z + c.z) / 2, (result.back().m + c.m) / 2});
        if (op == NEAR && i && std::hypot(c.x - result.back().x, c.y - result.back().y) < distance)
            continue;
        result.push_back(c);
    }
    if (op == CLOSE && (points.front().x != points.back().x || points.front().y != points.back().y))
        result.push_back(points.front());
    standin::hand_out(out, standin::Held(point_list(h, result)));
}

void midpoints(const VariantArg* v, PyObjectOutArg* out) { run(v, nullptr, out, MIDPOINTS); }
void close_ring(const VariantArg* v, PyObjectOutArg* out) { run(v, nullptr, out, CLOSE); }
void near_points(const VariantArg* v, void* o, PyObjectOutArg* out) { run(v, o, out, NEAR); }
void simplify(const VariantArg* v, void* o, PyObjectOutArg* out) { run(v, o, out, SIMPLIFY); }
void order(const VariantArg* v, PyObjectOutArg* out) { run(v, nullptr, out, COPY); }

}  // namespace

STANDIN_ENTRIES(geotools_operations,
    {cls::GeoTools_GeometryOperations, "call_000_CreateMidpoints", STANDIN_CALL(midpoints, geometry), "IGeometry(IGeometry)"},
    {cls::GeoTools_GeometryOperations, "call_000_CloseLinearRing", STANDIN_CALL(close_ring, geometry), "IGeometry(IGeometry)"},
    {cls::GeoTools_GeometryOperations, "call_000_DeleteNearPoints", STANDIN_CALL(near_points, geometry, options),
     "IGeometry(IGeometry, NearPointsCleanerOptions)"},
    {cls::GeoTools_GeometryOperations, "call_000_SimplifySegments", STANDIN_CALL(simplify, geometry, options),
     "IGeometry(IGeometry, SimplifySegmentsOptions)"},
    {cls::GeoTools_GeometryOperations, "call_000_OrderGeometryCollection", STANDIN_CALL(order, geometry), "IGeometry(IGeometry)"});
