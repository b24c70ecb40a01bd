// Chains, their segments, topology geometries and clipping over real coordinates (see topology.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/refusals.h"
#include "core/adapters.h"
#include "core/geometry/predicates.h"
#include "core/held.h"
#include "core/properties.h"
#include "topology/topology.h"

using standin::Held;
using standin::held_item;
using standin::held_prop;
using standin::rt;
namespace a = standin::adapters;
namespace geo = standin::geo;

namespace standin {
namespace topo {

// Both chain constructors and ComputeIsClockwise read their coordinates here. On true, out holds
// the points. On false it is left as it was, and the caller gives back null or 0. A missing
// argument and a missing value are both reported as a null "coordinates".
bool argument_points(const VariantArg* v, Points* out, bool sequence) {
    if (!v || !v->value) {
        standin::null_argument("coordinates");
        return false;
    }
    // A value of kind 0 or 1 is read where it stands. Any other kind goes through
    // collection_from_python first.
    if (v->kind <= 1) {
        *out = xy_items(v->value);
        return true;
    }
    // A list caller has the kind replaced by 3 before the conversion, while an array caller passes
    // on the kind that came in. That flag is the whole difference between the two constructors.
    VariantArg shape = {sequence ? 3 : v->kind, v->value};
    // Held owns the converted collection, so it is let go on both returns below. The points must
    // therefore be copied into out before this scope ends.
    Held read(a::collection_from_python(&shape, element::Common_Coordinate, managed::List_Common_Coordinate));
    if (!read)
        return false;
    *out = xy_items(read.get());
    return true;
}

// When no collection can be loaded the result is an empty vector, so callers loop over it without
// a test of their own.
std::vector<Held> collection_items(void* h, const char* prop, const char* type) {
    Held collection = a::loaded_collection(h, prop, type);
    return collection ? held_items(collection.get()) : std::vector<Held>{};
}

// The item is dropped without a report from here when loaded_collection yields nothing.
void append_to_collection(void* h, const char* prop, const char* type, void* item) {
    if (Held collection = a::loaded_collection(h, prop, type))
        append(collection.get(), item);
}

}  // namespace topo
}  // namespace standin

using namespace standin::topo;

namespace {

/// Whether c lies on one of the chain's segments or is one of its points.
bool on_chain(const XY& c, const Points& p) {
    // The bound i + 1 < p.size() keeps the last point from being paired with one past the end.
    // Comparing with p[i] as well lets a chain of a single point match; an empty chain matches
    // nothing.
    for (size_t i = 0; i < p.size(); ++i)
        if (c == p[i] || (i + 1 < p.size() && geo::on_segment(c, p[i], p[i + 1])))
            return true;
    return false;
}

/* ---- Chain -------------------------------------------------------------------------------------- */

void* chain_from(const VariantArg* cs, bool sequence) {
    // No least number of points is asked for here, so the methods further down must cope with
    // chains of no points or one point.
    Points points;
    if (!argument_points(cs, &points, sequence))
        return nullptr;
    return new_chain(managed::Topology_Chain, points);
}

void* ChainFromList(const VariantArg* cs) { return chain_from(cs, true); }
void* ChainFromArray(const VariantArg* cs) { return chain_from(cs, false); }

void* ChainCopy(void* other) {
    return new_chain(managed::Topology_Chain, xy_items(other));
}

int ComputeIsClockwise(const VariantArg* coordinates) {
    Points points;
    // A failed read gives 0, the same number as "not clockwise"; the failure itself is reported by
    // argument_points.
    if (!argument_points(coordinates, &points, true))
        return 0;
    return geo::ring_orientation(points) < 0;
}

void* SegmentAt(void* h, int32_t index) {
    Points p = xy_items(h);
    // The sign is tested before the cast because -1 as size_t plus 1 wraps to 0 and would pass the
    // second test. A chain of five points has segments 0 to 3: index 3 gives 4 >= 5, which is
    // false and accepted, while index 4 is refused.
    if (index < 0 || static_cast<size_t>(index) + 1 >= p.size()) {  // in size_t: index + 1 may not fit 32 bits
        standin::index_out_of_range("index");
        return nullptr;
    }
    Held s(rt->new_object(managed::Topology_ChainSegment));
    Held c1(new_coordinate(p[index]));
    Held c2(new_coordinate(p[index + 1]));
    standin::set_handle(s.get(), "C1", c1.get());
    standin::set_handle(s.get(), "C2", c2.get());
    // Chain and Index record where the segment came from. IsSubsequentTo compares just these two,
    // so a segment made without them could not be placed in order.
    standin::set_handle(s.get(), "Chain", h);
    standin::set_int(s.get(), "Index", index);
    // The comparison is strict, so a horizontal segment is not upward.
    standin::set_bool(s.get(), "IsUpward", p[index + 1].y > p[index].y);
    return s.release();
}

/// A vertex or a point on a segment is on the boundary; a point inside a closed chain is interior.
int32_t Locate(void* h, const VariantArg* coordinate) {
    // The lines below read through coordinate, so they rely on this check giving nonzero for a
    // null pointer.
    if (rt->check(coordinate ? coordinate->value : nullptr))
        return 0;
    XY c = point_of(coordinate->value);
    Points p = xy_items(h);
    // Four points is the smallest ring that encloses an area: three corners and the first
    // repeated. This is stricter than IsClosed, which accepts two equal points.
    bool closed = p.size() > 3 && p.front() == p.back();
    // The boundary test comes first, so it decides for points on an edge. For the ring (0,0),
    // (4,0), (0,4), (0,0), the point (2,0) gives 2, (1,1) gives 3 and (5,5) gives 1. An open chain
    // can give only 2 or 1.
    return on_chain(c, p) ? 2 : closed && geo::locate(c, p) == geo::Place::INTERIOR ? 3 : 1;
}

void TakeCoordinatesDangerous(void* h, PyCollectionArg* out) {
    // The list is built anew from the points read, and hand_out receives it through a temporary
    // Held.
    hand_out(out, Held(new_chain(managed::List_Common_Coordinate, xy_items(h))));
}

void* end_coordinate(void* h, bool last) {
    Points p = xy_items(h);
    // The test has to come before front() and back(), which are undefined on an empty vector. A
    // chain with one point passes and gives that point for both ends.
    if (p.empty()) {
        standin::refuse(standin::refusal::SEQUENCE_EMPTY);
        return nullptr;
    }
    return new_coordinate(last ? p.back() : p.front());
}

void* StartCoordinate(void* h) { return end_coordinate(h, false); }
void* EndCoordinate(void* h) { return end_coordinate(h, true); }

int32_t SegmentsCount(void* h) {
    // An empty chain would give -1 without the max. Counts of 0 and 1 both give 0 segments, and 5
    // points give 4.
    return std::max(0, rt->item_count(h) - 1);
}

int IsClosed(void* h) {
    Points p = xy_items(h);
    // The size test keeps front() and back() off an empty vector, and stops a single point from
    // counting as closed because it equals itself.
    return p.size() > 1 && p.front() == p.back();
}

int IsClockwise(void* h) {
    // A negative orientation means clockwise, the same reading as in ComputeIsClockwise, so the
    // two agree for equal points.
    return geo::ring_orientation(xy_items(h)) < 0;
}

/* ---- ChainSegment ------------------------------------------------------------------------------- */

XY stored_point(void* h, const char* prop) {
    // A segment whose end was not set yields a default XY instead of a failure.
    Held c = held_prop(h, prop);
    return c ? point_of(c.get()) : XY{};
}

int SegmentContains(void* h, const VariantArg* coordinate) {
    if (rt->check(coordinate ? coordinate->value : nullptr))
        return 0;
    // The ends come from the segment's own C1 and C2, not from the chain, so the test does not
    // read the chain again.
    return geo::on_segment(point_of(coordinate->value), stored_point(h, "C1"), stored_point(h, "C2"));
}

int IsSubsequentTo(void* h, const VariantArg* other) {
    if (rt->check(other ? other->value : nullptr))
        return 0;
    Held mine = held_prop(h, "Chain");
    Held theirs = held_prop(other->value, "Chain");
    // Chains are matched by identity: segments of two separate chains with equal coordinates are
    // not subsequent to each other.
    bool same = mine && theirs && rt->same_object(mine.get(), theirs.get());
    // The relation has a direction. Segment 3 is subsequent to segment 2 of the same chain, but 2
    // is not subsequent to 3.
    return same && standin::get_int(h, "Index") == standin::get_int(other->value, "Index") + 1;
}

/* ---- TopologyGeometry --------------------------------------------------------------------------- */

void add_chain(const char* prop, void* h, void* chain) {
    // Null is handled apart from rt->check so that it gets the null-argument report. Nothing is
    // appended in either failing case.
    if (!chain) {
        standin::null_argument();
        return;
    }
    if (!rt->check(chain))
        append_to_collection(h, prop, managed::IReadOnlyCollection_Topology_Chain, chain);
}

// The property name picks the collection, and the readers below look the collections up by the
// same three names. A name changed here must change in IsExteriorRing, HasValidRingsNesting and
// GetIntersections too.
void AddLineString(void* h, void* line) { add_chain("Lines", h, line); }
void AddExteriorRing(void* h, void* ring) { add_chain("ExteriorRings", h, ring); }
void AddInteriorRing(void* h, void* ring) { add_chain("InteriorRings", h, ring); }

void AddPoint(void* h, const VariantArg* c) {
    if (rt->check(c ? c->value : nullptr))
        return;
    // The geometry receives a new coordinate made from the values of c, so the caller's own object
    // is not the one stored.
    Held copy(new_coordinate(point_of(c->value)));
    append_to_collection(h, "Points", managed::IReadOnlyCollection_Common_Coordinate, copy.get());
}

int IsExteriorRing(void* h, void* chain) {
    std::vector<Held> rings = collection_items(h, "ExteriorRings", managed::IReadOnlyCollection_Topology_Chain);
    // Rings are compared by identity, so a copy of an exterior ring gives false, as does a null
    // chain.
    return chain && std::any_of(rings.begin(), rings.end(), [&](const Held& r) { return rt->same_object(r.get(), chain); });
}

/// Every interior ring lies inside an exterior ring.
int HasValidRingsNesting(void* h) {
    std::vector<Held> outer = collection_items(h, "ExteriorRings", managed::IReadOnlyCollection_Topology_Chain);
    std::vector<Held> holes = collection_items(h, "InteriorRings", managed::IReadOnlyCollection_Topology_Chain);
    // Starting from true means that a geometry without interior rings counts as validly nested,
    // even when it has no exterior ring.
    bool valid = true;
    for (const Held& hole : holes) {
        Points p = xy_items(hole.get());
        // One and the same exterior ring must hold every vertex of the hole; vertices spread over
        // two rings do not count. A hole without points makes the result false, which has to be
        // asked for because all_of is true on an empty range.
        valid = valid && !p.empty() && std::any_of(outer.begin(), outer.end(), [&](const Held& r) {
            Points ring = xy_items(r.get());
            return !ring.empty() && std::all_of(p.begin(), p.end(), [&](const XY& c) {
                // Any place other than INTERIOR fails the hole. Vertices are what is tested, not
                // the stretches between them.
                return geo::locate(c, ring) == geo::Place::INTERIOR;
            });
        });
    }
    return valid;
}

void set_segment(void* intersection, const char* prop, void* chain, int32_t index) {
    // Held keeps the new segment until it has been stored on the intersection. The caller's loop
    // bounds keep index below the segment count, so the range test in SegmentAt passes.
    Held s(standin::as_listed<SegmentAt>(chain, index));
    standin::set_handle(intersection, prop, s.get());
}

/// The crossings of the segments of every two chains of the geometry's lines and rings.
void GetIntersections(void* h, PyCollectionArg* out) {
    standin::ChargedVector<Held> chains;
    // The order of these names fixes the order of the results: a line is listed before a ring, so
    // in a crossing of the two Chain1 is the line.
    for (const char* prop : {"Lines", "ExteriorRings", "InteriorRings"})
        for (Held& c : collection_items(h, prop, managed::IReadOnlyCollection_Topology_Chain))
            chains.push_back(std::move(c));
    Held found(rt->new_object(managed::IEnumerable_Topology_Intersection));
    for (size_t i = 0; i < chains.size(); ++i)
        for (size_t j = i + 1; j < chains.size(); ++j) {
            Points p = xy_items(chains[i].get()), q = xy_items(chains[j].get());
            for (size_t s = 0; s + 1 < p.size(); ++s)
                for (size_t t = 0; t + 1 < q.size(); ++t) {
                    // crossing_point is asked for a position only after crosses has accepted the
                    // same two segments.
                    if (!geo::crosses(p[s], p[s + 1], q[t], q[t + 1]))
                        continue;
                    Held x(rt->new_object(managed::Topology_Intersection));
                    standin::set_int(x.get(), "IntersectionType", 0);
                    standin::set_bool(x.get(), "HasSegment2", true);
                    set_segment(x.get(), "Segment1", chains[i].get(), static_cast<int32_t>(s));
                    set_segment(x.get(), "Segment2", chains[j].get(), static_cast<int32_t>(t));
                    standin::set_handle(x.get(), "Chain1", chains[i].get());
                    standin::set_handle(x.get(), "Chain2", chains[j].get());
                    Held c(new_coordinate(geo::crossing_point(p[s], p[s + 1], q[t], q[t + 1])));
                    standin::set_handle(x.get(), "Coordinate", c.get());
                    // One intersection is added per crossing pair of segments, so two chains that
                    // cross twice appear twice, ordered by the first chain's segment and then the
                    // second's.
                    standin::append(found.get(), x.get());
                }
        }
    hand_out(out, std::move(found));
}

/* ---- Clipper ------------------------------------------------------------------------------------ */

/// The coordinates of the chain inside the rectangle, as one chain.
void Clip(void* input, void* rect, PyCollectionArg* out) {
    if (rt->check(rect))
        return;
    Held result(rt->new_object(managed::IReadOnlyList_Topology_Chain));
    std::vector<XY> kept;
    // Points on an edge of the rectangle are kept, since all four comparisons include equality.
    // With XMin 0 and XMax 10, an x of 10 stays and 10.5 goes. The order of the input is
    // preserved.
    for (const XY& p : xy_items(input))
        if (p.x >= standin::get_double(rect, "XMin") && p.x <= standin::get_double(rect, "XMax") &&
            p.y >= standin::get_double(rect, "YMin") && p.y <= standin::get_double(rect, "YMax"))
            kept.push_back(p);
    // With no point kept, the result is an empty list and not a list holding an empty chain.
    if (!kept.empty()) {
        Held chain(new_chain(managed::Topology_Chain, kept));
        standin::append(result.get(), chain.get());
    }
    hand_out(out, std::move(result));
}

}  // namespace

// Entry names are not always the function names: AddExteriorRing is listed as
// AddPolygonExteriorRing and SegmentContains as Contains. The two coordinate constructors differ
// in number and signature text, and lead to ChainFromList and ChainFromArray.
STANDIN_ENTRIES(topology_chains,
    {cls::Topology_Chain, "ctor_000_Chain", STANDIN_CALL(ChainFromList, cs), "Chain(IReadOnlyList`1[Coordinate])"},
    {cls::Topology_Chain, "ctor_001_Chain", STANDIN_CALL(ChainFromArray, cs), "Chain(Coordinate[])"},
    {cls::Topology_Chain, "ctor_002_Chain", STANDIN_METHOD(ChainCopy, other), "Chain(Chain)"},
    {cls::Topology_Chain, "call_000_ComputeIsClockwise", STANDIN_CALL(ComputeIsClockwise, coordinates),
     "Boolean(IReadOnlyList`1[Coordinate])"},
    {cls::Topology_Chain, "call_000_SegmentAt", STANDIN_METHOD(SegmentAt, index),
     "ChainSegment(Int32)"},
    {cls::Topology_Chain, "call_000_Locate", STANDIN_METHOD(Locate, coordinate), "Location(Coordinate)"},
    {cls::Topology_Chain, "call_000_TakeCoordinatesDangerous", STANDIN_METHOD(TakeCoordinatesDangerous), "List`1[Coordinate]"},
    {cls::Topology_Chain, "get_StartCoordinate", STANDIN_METHOD(StartCoordinate),
     "Coordinate"},
    {cls::Topology_Chain, "get_EndCoordinate", STANDIN_METHOD(EndCoordinate), "Coordinate"},
    {cls::Topology_Chain, "get_SegmentsCount", STANDIN_METHOD(SegmentsCount),
     "Int32"},
    {cls::Topology_Chain, "get_IsClosed", STANDIN_METHOD(IsClosed), "Boolean"},
    {cls::Topology_Chain, "get_IsClockwise", STANDIN_METHOD(IsClockwise), "Boolean"},
    {cls::Topology_ChainSegment, "call_000_Contains", STANDIN_METHOD(SegmentContains, coordinate), "Boolean(Coordinate)"},
    {cls::Topology_ChainSegment, "call_000_IsSubsequentTo", STANDIN_METHOD(IsSubsequentTo, other), "Boolean(ChainSegment)"},
    {cls::Topology_TopologyGeometry, "call_000_AddLineString", STANDIN_METHOD(AddLineString, line), "Void(Chain)"},
    {cls::Topology_TopologyGeometry, "call_000_AddPolygonExteriorRing", STANDIN_METHOD(AddExteriorRing, ring), "Void(Chain)"},
    {cls::Topology_TopologyGeometry, "call_000_AddPolygonInteriorRing", STANDIN_METHOD(AddInteriorRing, ring), "Void(Chain)"},
    {cls::Topology_TopologyGeometry, "call_000_AddPoint", STANDIN_METHOD(AddPoint, c), "Void(Coordinate)"},
    {cls::Topology_TopologyGeometry, "call_000_IsExteriorRing", STANDIN_METHOD(IsExteriorRing, chain), "Boolean(Chain)"},
    {cls::Topology_TopologyGeometry, "call_000_HasValidRingsNesting", STANDIN_METHOD(HasValidRingsNesting), "Boolean"},
    {cls::Topology_TopologyGeometry, "call_000_GetIntersections", STANDIN_METHOD(GetIntersections), "IEnumerable`1[Intersection]"},
    {cls::Topology_Algorithms_Clipper, "call_000_Clip", STANDIN_METHOD(Clip, input, clip_rect),
     "IReadOnlyList`1[Chain](Chain, BoundingRectangle)"});
