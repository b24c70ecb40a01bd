// Buffering over real coordinates: a curve builder appends to its curve (a list of coordinates, the
// property "Curve"), circles and arcs are cut into quadrant segments, offset curves shift a chain's
// segments sideways by the distance, and the simplifier drops the points that lie within the tolerance of
// the line through their neighbours.
#include <cmath>
#include <string>

#include "core/adapters.h"
#include "core/properties.h"
#include "core/refusals.h"
#include "core/geometry/arcs.h"
#include "topology/topology.h"

using standin::Held;
using standin::rt;
namespace a = standin::adapters;
namespace arcs = standin::arcs;
using namespace standin::topo;

namespace {

constexpr const char* CURVE = "Curve";

void append_to_curve(void* builder, const std::vector<XY>& points) {
    if (Held curve = a::loaded_collection(builder, CURVE, managed::List_Common_Coordinate))
        add_points(curve.get(), points);
}

/// The points from angle `from` to `to` (radians) around the centre, both ends included, with `segments`
/// segments per quadrant (core/geometry/arcs.h); none, with OutOfMemoryException raised, when the points asked
/// for are beyond what one call may make (the count of segments is the caller's).
std::vector<XY> arc(const XY& centre, double radius, double from, double to, int32_t segments) {
    double chords = std::ceil(std::fabs(to - from) / (arcs::PI / 2) * std::max(1, segments));
    // A sweep of no finite size is one chord; the count is checked in floating point before it is an integer.
    int64_t n = !(chords >= 1) ? 1 : chords > double(standin::MOST_ELEMENTS) ? standin::MOST_ELEMENTS + int64_t(1)
                                                                            : static_cast<int64_t>(chords);
    if (!standin::affordable(n + 1, standin::POINT_BYTES))
        return {};
    arcs::Arc around = arcs::around(centre, radius, from, to - from);
    std::vector<XY> out{around.a};
    out.reserve(static_cast<size_t>(n) + 1);
    for (int64_t k = 1; k <= n; ++k)
        out.push_back(arcs::chord_end(around, k, n));
    return out;
}

bool coordinate(const VariantArg* v, XY* out) {
    if (rt->check(v ? v->value : nullptr))
        return false;
    *out = point_of(v->value);
    return true;
}

void* NewBuilder(int32_t segments) {
    Held h(rt->new_object(managed::Topology_Buffer_CurveBuilder));
    standin::set_int(h.get(), "QuadrantSegments", segments);
    return h.release();
}

void AddXY(void* h, double x, double y) {
    append_to_curve(h, {{x, y}});
}

void AddCoordinate(void* h, const VariantArg* c) {
    XY p;
    if (coordinate(c, &p))
        append_to_curve(h, {p});
}

void BuildCircle(const VariantArg* centre, double radius, int32_t segments, PyCollectionArg* out) {
    XY c;
    if (!coordinate(centre, &c))
        return;
    std::vector<XY> points = arc(c, radius, 0, arcs::TAU, segments);
    if (!points.empty())
        standin::hand_out(out, Held(new_chain(managed::IReadOnlyList_Common_Coordinate, points)));
}

/// From the curve's last point to the end, around the centre, in the direction asked for.
void ArcTo(void* h, const VariantArg* end, const VariantArg* centre, bool clockwise) {
    XY e, c;
    if (!coordinate(end, &e) || !coordinate(centre, &c))
        return;
    Points curve = xy_items(a::loaded_collection(h, CURVE, managed::List_Common_Coordinate).get());
    if (curve.empty()) {
        standin::refuse(standin::refusal::NO_POINT_TO_START_ARC);
        return;
    }
    XY s = curve.back();
    double from = std::atan2(s.y - c.y, s.x - c.x), to = std::atan2(e.y - c.y, e.x - c.x);
    if (clockwise && to > from)
        to -= arcs::TAU;
    if (!clockwise && to < from)
        to += arcs::TAU;
    std::vector<XY> points = arc(c, std::hypot(s.x - c.x, s.y - c.y), from, to, standin::get_int(h, "QuadrantSegments"));
    if (points.empty())
        return;  // refused
    points.front() = s;
    points.back() = e;
    append_to_curve(h, std::vector<XY>(points.begin() + 1, points.end()));
}

/// The chain's points shifted to the left of each segment by the distance (a negative one: to the right).
std::vector<XY> one_side(const Points& p, double distance) {
    std::vector<XY> out;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        double dx = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y, length = std::hypot(dx, dy);
        if (length == 0)
            continue;
        double nx = -dy / length * distance, ny = dx / length * distance;
        out.push_back({p[i].x + nx, p[i].y + ny});
        out.push_back({p[i + 1].x + nx, p[i + 1].y + ny});
    }
    return out;
}

enum Shape { ONE_SIDE, LINE, RING };

/// Both sides of a line closed into a ring; for a ring its outer side.
std::vector<XY> offset(void* chain, double distance, Shape shape) {
    Points p = xy_items(chain);
    std::vector<XY> left = one_side(p, shape == RING ? -std::fabs(distance) : distance);
    if (shape != LINE || left.empty())
        return left;
    Points back(p.rbegin(), p.rend());
    std::vector<XY> right = one_side(back, distance);
    left.insert(left.end(), right.begin(), right.end());
    left.push_back(left.front());
    return left;
}

bool offset_ok(void* chain, void* options) { return !rt->check(chain) && !(options && rt->check(options)); }

#define OFFSETS(Name, shape)                                                                             \
    void Name##BySegments(void* c, double d, int32_t, PyCollectionArg* out) {                          \
        if (offset_ok(c, nullptr))                                                                       \
            standin::hand_out(out, Held(new_chain(managed::IReadOnlyList_Common_Coordinate, offset(c, d, shape))));                       \
    }                                                                                                    \
    void Name##ByOptions(void* c, double d, void* o, PyCollectionArg* out) {                              \
        if (offset_ok(c, o))                                                                             \
            standin::hand_out(out, Held(new_chain(managed::IReadOnlyList_Common_Coordinate, offset(c, d, shape))));                       \
    }

OFFSETS(BuildOneSideForLine, ONE_SIDE)
OFFSETS(BuildForLine, LINE)
OFFSETS(BuildForRing, RING)

/// A copy of the chain without the points within the tolerance of the line through their neighbours.
void* simplify(void* chain, double tolerance) {
    Points p = xy_items(chain), kept;
    for (size_t i = 0; i < p.size(); ++i) {
        if (i > 0 && i + 1 < p.size() && !kept.empty()) {
            const XY &s = kept.back(), &e = p[i + 1];
            double length = std::hypot(e.x - s.x, e.y - s.y);
            double off = length > 0 ? std::fabs((e.x - s.x) * (s.y - p[i].y) - (s.x - p[i].x) * (e.y - s.y)) / length
                                    : std::hypot(p[i].x - s.x, p[i].y - s.y);
            if (off <= tolerance)
                continue;
        }
        kept.push_back(p[i]);
    }
    return new_chain(managed::Topology_Chain, kept);
}

}  // namespace

STANDIN_ENTRIES(topology_buffer,
    {cls::Topology_Buffer_CurveBuilder, "ctor_000_CurveBuilder", STANDIN_CALL(NewBuilder, quadrant_segments), "CurveBuilder(Int32)"},
    {cls::Topology_Buffer_CurveBuilder, "call_000_AddCoordinate", STANDIN_METHOD(AddXY, x, y)},
    {cls::Topology_Buffer_CurveBuilder, "call_001_AddCoordinate", STANDIN_METHOD(AddCoordinate, c), "Void(Coordinate)"},
    {cls::Topology_Buffer_CurveBuilder, "call_000_BuildCircle", STANDIN_CALL(BuildCircle, center, radius, quadrant_segments),
     "IReadOnlyList`1[Coordinate](Coordinate, Double, Int32)"},
    {cls::Topology_Buffer_CurveBuilder, "call_000_ArcTo", STANDIN_METHOD(ArcTo, end_coordinate, center, clockwise),
     "Void(Coordinate, Coordinate, Boolean)"},
    {cls::Topology_Buffer_OffsetCurveBuilder, "call_000_BuildOneSideForLine",
     STANDIN_CALL(BuildOneSideForLineBySegments, line, distance, quadrant_segments),
     "IReadOnlyList`1[Coordinate](Chain, Double, Int32)"},
    {cls::Topology_Buffer_OffsetCurveBuilder, "call_001_BuildOneSideForLine", STANDIN_CALL(BuildOneSideForLineByOptions, line, distance, options),
     "IReadOnlyList`1[Coordinate](Chain, Double, BufferOptions)"},
    {cls::Topology_Buffer_OffsetCurveBuilder, "call_000_BuildForLine", STANDIN_CALL(BuildForLineBySegments, line, distance, quadrant_segments),
     "IReadOnlyList`1[Coordinate](Chain, Double, Int32)"},
    {cls::Topology_Buffer_OffsetCurveBuilder, "call_001_BuildForLine", STANDIN_CALL(BuildForLineByOptions, line, distance, options),
     "IReadOnlyList`1[Coordinate](Chain, Double, BufferOptions)"},
    {cls::Topology_Buffer_OffsetCurveBuilder, "call_000_BuildForRing", STANDIN_CALL(BuildForRingBySegments, ring, distance, quadrant_segments),
     "IReadOnlyList`1[Coordinate](Chain, Double, Int32)"},
    {cls::Topology_Buffer_OffsetCurveBuilder, "call_001_BuildForRing", STANDIN_CALL(BuildForRingByOptions, ring, distance, options),
     "IReadOnlyList`1[Coordinate](Chain, Double, BufferOptions)"},
    {cls::Topology_Buffer_BufferLineSimplifier, "call_000_SimplifyInside", STANDIN_METHOD(simplify, ring, tolerance), "Chain(Chain, Double)"},
    {cls::Topology_Buffer_BufferLineSimplifier, "call_000_SimplifyOutside", STANDIN_METHOD(simplify, ring, tolerance), "Chain(Chain, Double)"},
    {cls::Topology_Buffer_BufferLineSimplifier, "call_000_SimplifyLeft", STANDIN_METHOD(simplify, line, tolerance), "Chain(Chain, Double)"},
    {cls::Topology_Buffer_BufferLineSimplifier, "call_000_SimplifyRight", STANDIN_METHOD(simplify, line, tolerance), "Chain(Chain, Double)"});
