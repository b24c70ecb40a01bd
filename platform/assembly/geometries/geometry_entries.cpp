// The geometry entries whose behaviour depends on coordinates and members (see core/geometry/model.h): they replace
// the generated entries of the same class and name. One function template serves every wrapper class that
// binds the entry; the class only names the log line.
#include <algorithm>
#include <cmath>

#include "core/charged.h"
#include "core/refusals.h"
#include "core/properties.h"
#include "core/geometry/model.h"
#include "core/geometry/measures.h"
#include "core/geometry/wkt.h"
#include "core/geometry/predicates.h"
#include "core/geometry/system.h"
#include "core/geometry/walk.h"
#include "core/held.h"
#include "numbers.h"

using standin::Held;
using standin::held_item;
using standin::rt;
using namespace standin::geo;

namespace {

/* ---- kind, emptiness, copies --------------------------------------------------------------------- */

// A geometry collection has the highest dimension of its members (0 when it has none).
int dimension_of(void* h) {
    // Zero is also the answer for points, so a collection of points and an empty collection cannot
    // be told apart by dimension.
    int d = 0;
    walk(h, [&](const Part& p) {
        Shape s = p.shape;
        // A null member is passed over, while a nested collection is entered so that its own
        // members count towards the maximum.
        if (!p.h || s == GEOMETRY_COLLECTION)
            return p.h != nullptr;
        // The shape alone decides, not the coordinates: a polygon without rings still counts as a
        // surface.
        bool surface = is_polygon(s) || s == MULTI_SURFACE || s == MULTI_POLYGON;
        // What is neither a point kind nor a surface counts as a curve. A collection of a point
        // and a line string gives max(0, 1) = 1, and adding a polygon raises it to 2.
        d = std::max(d, s == POINT || s == MULTI_POINT ? 0 : surface ? 2 : 1);
        // The shape has settled the dimension of this part, so its members need no visit.
        return false;
    });
    return d;
}

// A geometry is empty when it has no coordinates: a point flagged empty, a point list without points, a
// polygon whose exterior ring is none or empty, a collection or compound curve whose every member is.
bool empty(void* h) {
    // The walk answers true when it runs to its end and false when a part stops it, so the first
    // part found with coordinates settles the answer.
    return walk(h, [&](const Part& p) {
        // A polygon with holes but no exterior ring is therefore empty, since the holes are passed
        // over and nothing else stops the walk.
        if (!p.h || (is_polygon(p.parent) && !p.ring))  // a null member; the holes do not count
            return Next::over;
        // An empty point does not end the search, because a later member may still have
        // coordinates.
        if (p.shape == POINT)
            return point_empty(p.h) ? Next::over : Next::stop;
        // The number of points decides here; the points themselves are not looked at.
        if (is_point_list(p.shape))
            return count(p.h) == 0 ? Next::over : Next::stop;
        // Polygons, compound curves and collections hold no coordinates of their own. One without
        // members adds nothing to visit and so stays empty.
        return Next::into;
    });
}

// The behaviour "geometry_type=<n>" makes a geometry answer n (to return a value no member has).
int32_t GeometryType(void* h) {
    // The forced number is not checked against the known shapes: "geometry_type=99" answers 99.
    // Without the behaviour the Shape value goes out as it is, so the Shape enumerators must keep
    // the numbers that callers expect of GeometryType.
    const char* forced = rt->behaviour(h, "geometry_type");
    return forced ? standin::numbers::leading_integer(forced) : shape_of(h);
}
int32_t Dimension(void* h) { return dimension_of(h); }
int32_t IsEmpty(void* h) { return empty(h); }
int32_t CoordinateDimension(void* h) {
    // Each flag adds one to the two of X and Y: 2 with neither, 3 with Z or M alone, 4 with both.
    return 2 + standin::get_bool(h, "HasZ") + standin::get_bool(h, "HasM");
}
// A copy that was refused comes back as null, and the null goes on to the caller unchanged.
void* Clone(void* h) { return copy(h); }
void* ToEditable(void* h) { return copy(h); }

// Emptying takes up to three steps because emptiness is kept in different places: the items, the
// flag of a point and the exterior ring of a polygon. These are the same places that empty()
// reads.
void SetEmpty(void* h) {
    clear(h);
    // A point has no items whose removal could make it empty, so the flag has to say it.
    if (shape_of(h) == POINT)
        standin::set_bool(h, "Empty", true);
    // The exterior ring is stored apart from the items, which are the holes. Left in place, it
    // would keep the polygon from being empty.
    if (is_polygon(shape_of(h)))
        set_ring(h, nullptr);
}

// A null argument compares as unequal and throws nothing, unlike the null arguments of AddPoint0
// and DistanceTo.
int32_t Equals(void* h, const VariantArg* other) {
    return arg(other) && equal(h, arg(other));
}

/* ---- text --------------------------------------------------------------------------------------- */

PyObject* text_of(void* h, int variant) {
    std::string text;
    // When to_wkt answers false, the text is not used and null is returned in place of a string.
    return to_wkt(h, variant, text) ? rt->str_utf8(text.c_str()) : nullptr;
}

// The overload without arguments is the same as asking for variant 0.
PyObject* AsText0(void* h) {
    return text_of(h, 0);
}
PyObject* AsText1(void* h, int32_t variant) {
    return text_of(h, variant);
}
PyObject* AsText2(void* h, int32_t variant, void*) {
    return text_of(h, variant);
}

// A negative length marks a null string as a missing pointer does. A string of length zero is not
// null and goes on to the parser.
void parse(const PyStringArg* text, PyObjectOutArg* out) {
    if (!text || text->length < 0)
        return standin::null_argument("wkt");
    // The Held takes over the new handle from from_wkt, so nothing here has to release it by hand.
    hand_out(out, Held(from_wkt(text)));
}

void FromText0(const PyStringArg* text, PyObjectOutArg* out) {
    parse(text, out);
}

void FromText1(const PyStringArg* text, void* srs, PyObjectOutArg* out) {
    // The parse has to come first, because it fills out->handle, the object that the reference
    // system is then set on.
    parse(text, out);
    set_system(out->handle, srs);
}

// The empty geometry behind Geometry.Null: one object for the process, made at registration so that
// reading it never changes the count of live handles.
void* null_geometry() {
    // A local static is initialised once, on the first call, even with several threads. Its handle
    // is never released, so the object lasts as long as the process.
    static void* null = rt->new_object(class_of(GEOMETRY_COLLECTION));
    return null;
}

// The registration hook calls this for its side effect alone: the first call to null_geometry
// makes the object.
void make_null_geometry() { null_geometry(); }

void Null(PyObjectOutArg* out) {
    // The caller gets a duplicate handle to release as its own. Handing out the static handle
    // itself would let the first release end the shared object for later readers.
    hand_out(out, Held::dup(null_geometry()));
}

/* ---- points --------------------------------------------------------------------------------------- */

void* Point0() {
    // Held owns the new object until release() passes it to the caller, so leaving early in
    // between would not leak it.
    standin::Held made(rt->new_object(class_of(POINT)));
    void* p = made.get();
    // The flag is needed because the ordinates cannot show emptiness: 0, 0 is an ordinary
    // position.
    standin::set_bool(p, "Empty", true);
    return made.release();
}
void* Point1(double x, double y) {
    // The zeros only fill the unused places of Coord; the two flags say whether Z and M exist.
    // Point1(1, 2) and Point2(1, 2, 0) pass the same four numbers and differ in the Z flag alone.
    return new_point({x, y, 0, 0}, false, false);
}
void* Point2(double x, double y, double z) {
    return new_point({x, y, z, 0}, true, false);
}
// Three numbers are taken as X, Y and Z, so a point gets an M through these constructors only
// together with a Z.
void* Point3(double x, double y, double z, double m) {
    return new_point({x, y, z, m}, true, true);
}
void* Point4(const VariantArg* other) {
    if (!arg(other)) {
        standin::null_argument("other");
        // The exception is already set, and the null merely ends the constructor.
        return nullptr;
    }
    return copy(arg(other));
}

// Setting an ordinate gives an empty point coordinates.
template <char N> void SetOrdinate(void* h, double value) {
    // The braces zero the whole value, so the fields that a double does not use hold no leftover
    // bytes.
    StandinValue v{};
    v.kind = STANDIN_V_DOUBLE;
    v.f = value;
    // The template letter becomes a property name of one character and its terminator: 'X' gives
    // "X".
    const char name[2] = {N, 0};
    rt->set_prop(h, name, &v);
    // One ordinate is enough to end emptiness. After X alone is set on an empty point, Y stays at
    // whatever value it had.
    standin::set_bool(h, "Empty", false);
}

/* ---- curves ----------------------------------------------------------------------------------------- */

void add_new(void* h, const Coord& c, bool z, bool m) {
    // The temporary point lives until the end of this statement, long enough for add_copy to read
    // it. The curve keeps its own copy and the temporary is released.
    add_copy(h, Held(new_point(c, z, m)).get());
}

void AddPoint0(void* h, const VariantArg* point) {
    if (!arg(point))
        return standin::null_argument("point");
    // The curve stores a copy, so later changes to the caller's point do not reach it.
    add_copy(h, arg(point));
}
void AddPoint1(void* h, double x, double y) {
    add_new(h, {x, y, 0, 0}, false, false);
}
void AddPoint2(void* h, double x, double y, double z) {
    add_new(h, {x, y, z, 0}, true, false);
}
void AddPoint3(void* h, double x, double y, double z, double m) {
    add_new(h, {x, y, z, m}, true, true);
}

// The first or last point of a curve: of the point list, or of the first or last member curve that has a
// point, empty members passed over (a compound curve ending in an empty piece ends where its last point is).
void* end_of(void* h, bool last) {
    // Stays null when no point is found, which is how callers learn that the curve is empty.
    Held end;
    walk(h, [&](const Part& p) {
        // Only a compound curve is entered. Null members and other shapes, a multi-curve among
        // them, are passed over and give no end.
        if (!p.h || !is_point_list(p.shape))
            return next_of(p.h && p.shape == COMPOUND_CURVE);
        int32_t n = count(p.h);
        // When the last point is wanted, each later piece with points replaces the handle found
        // before, and the assignment lets go of the earlier one.
        if (n > 0)
            end = held_item(p.h, last ? n - 1 : 0);
        // With pieces of 3, 2 and 0 points, the search for the first point stops at item 0 of the
        // first piece. The search for the last takes item 2 of the first, then item 1 of the
        // second, and keeps that because the empty piece offers nothing.
        return n > 0 && !last ? Next::stop : Next::over;  // the last one found is the end
    });
    return end.release();
}

void StartPoint(void* h, PyObjectOutArg* out) {
    // An empty curve hands out a null handle here and throws nothing.
    hand_out(out, Held(end_of(h, false)));
}
void EndPoint(void* h, PyObjectOutArg* out) {
    hand_out(out, Held(end_of(h, true)));
}

/// Whether the curve `h` ends where it starts (an empty one does not).
bool ends_meet(void* h) {
    // Each end is found by its own walk. A curve with a single point yields that point for both
    // ends.
    Held a(end_of(h, false)), b(end_of(h, true));
    return a && b && equal(a.get(), b.get());
}

// A multi-curve is closed when each of its curves is: pieces that chain into a loop are not.
bool closed(void* h) {
    Shape s = shape_of(h);
    // The shape of the receiver chooses the rule, not the class the entry was called through.
    // Anything but these two multi-curves is judged as one curve by its two ends.
    if (s != MULTI_CURVE && s != MULTI_LINE_STRING)
        return ends_meet(h);
    int32_t n = count(h);
    for (int32_t i = 0; i < n; ++i) {
        Held curve(held_item(h, i));
        // A null or empty member has no ends to meet, so one of them makes the whole multi-curve
        // open.
        if (!curve || !ends_meet(curve.get()))
            return false;
    }
    // Without this test a multi-curve with no members would count as closed, as the loop finds
    // nothing against it.
    return n > 0;
}

int32_t IsClosed(void* h) { return closed(h); }

int32_t IsClockwise(void* h) {
    // A negative orientation means clockwise. Zero, where no direction was found, answers false
    // just as a positive value does.
    return ring_orientation(point_list_coords(h)) < 0;
}

/// The items of `h` in the opposite order.
void reverse_items(void* h) {
    // Holds the items between their removal and their return, when the list no longer refers to
    // them.
    standin::ChargedVector<Held> items;
    while (count(h) > 0) {
        // The handle must be taken before the erase below, or the list might drop the last
        // reference to the item.
        Held e(held_item(h, count(h) - 1));
        items.push_back(std::move(e));
        // Erasing at the end leaves the indexes of the remaining items unchanged, and the
        // shrinking count ends the loop.
        rt->item_erase(h, count(h) - 1);
    }
    // The items were collected from last to first, so appending them in that order reverses the
    // list: a, b, c is taken off as c, b, a and put back as c, b, a.
    for (const Held& e : items)
        append(h, e.get());
}

// A compound curve runs the other way when its pieces come in the opposite order, each of them reversed too,
// so that they still join.
void Reverse(void* h) {
    // The walk takes two callbacks: the first meets a part on the way in, the second runs for a
    // compound curve once its pieces are done.
    walk(
        h,
        [&](const Part& p) {
            // Turns the points inside one piece. For a plain line string or circular string this
            // is the whole work.
            if (p.h && is_point_list(p.shape))
                reverse_items(p.h);
            // True sends the walk into the pieces. Pieces A-B and B-C first become B-A and C-B,
            // then the second callback swaps them to C-B, B-A, which join at B again.
            return p.h && p.shape == COMPOUND_CURVE;
        },
        [&](const Part& p) { reverse_items(p.h); });
}

/* ---- members of compound curves and collections ---------------------------------------------------- */

int32_t Count(void* h) { return count(h); }

// The receiver takes on the member's Z and M, as a collection read from a text has what its members have.
template <const char* P> void Add(void* h, const VariantArg* member) {
    // The check comes before any change, so a refused member leaves the receiver as it was. An
    // accepted one is kept by reference, so the caller and the receiver share it.
    if (!refused_member(h, arg(member), P))
        add_part(h, arg(member));
}
// A string literal cannot be a template argument, but an array with static storage can. These
// arrays give Add the parameter name to report for each entry that uses it.
constexpr char GEOMETRY[] = "geometry";
constexpr char CURVE[] = "curve";
constexpr char RING[] = "ring";

// The receiver gives up the Z and M only the member taken out gave it, as a collection has what its members have.
void RemoveAt(void* h, int32_t index) {
    // remove_part judges the index itself and answers false when no member has it, so no separate
    // range test is needed here.
    if (!remove_part(h, index))
        standin::index_out_of_range();
}

/* ---- polygons ------------------------------------------------------------------------------------- */

template <Shape S> void* PolygonFromRing(const VariantArg* exterior) {
    standin::Held made(rt->new_object(class_of(S)));
    void* p = made.get();
    // A null argument means no exterior ring, and the polygon made is then empty.
    set_ring(p, arg(exterior));
    return made.release();
}

void ExteriorRing(void* h, PyObjectOutArg* out) {
    // A polygon without an exterior ring hands out null.
    hand_out(out, ring(h));
}
void SetExteriorRing(void* h, const VariantArg* r) {
    // The ring is checked before it is stored, so after a refusal the polygon still has its
    // previous ring. The name reported is "value", as for a property setter.
    if (!refused_member(h, arg(r), "value"))
        set_ring(h, arg(r));
}
void InteriorRing(void* h, int32_t index, PyObjectOutArg* out) {
    // The index counts the holes alone, from 0, and the exterior ring is not among them: with two
    // holes, 0 and 1 are valid while -1 and 2 throw.
    if (index < 0 || index >= count(h))
        return standin::index_out_of_range();
    hand_out(out, held_item(h, index));
}
int32_t InteriorRingsCount(void* h) {
    // The items of a polygon are its holes, so the plain item count is the answer.
    return count(h);
}

/* ---- measures (geometry_measures.cpp) --------------------------------------------------------------- */

double Area(void* h) { return area_of(h); }
double Length(void* h) { return length_of(h); }

void* Extent(void* h) {
    Held e(rt->new_object(managed::Extent));
    Box box;
    // A geometry without bounds gives the extent object as it was created, with none of the four
    // sides set, and not null.
    if (!bounds_of(h, box))
        return e.release();
    // Pairs each property name with its side of the box. Only X and Y take part, so heights and
    // measures do not show in the extent.
    const std::pair<const char*, double> sides[] = {
        {"XMin", box.lo.x}, {"YMin", box.lo.y}, {"XMax", box.hi.x}, {"YMax", box.hi.y}};
    for (auto& side : sides) {
        StandinValue v{};
        v.kind = STANDIN_V_DOUBLE;
        v.f = side.second;
        rt->set_prop(e.get(), side.first, &v);
    }
    return e.release();
}

void Centroid(void* h, PyObjectOutArg* out) {
    Coord c;
    // The result must be kept, because it decides below whether the coordinates mean anything.
    bool found = centroid_of(h, c);
    // A point is made in either case, with X and Y only, even when the geometry has Z or M.
    Held p(new_point(c, false, false));
    // When there is no centroid the caller gets an empty point, not null.
    standin::set_bool(p.get(), "Empty", !found);
    hand_out_made(out, std::move(p), h);
}

double DistanceTo(void* h, const VariantArg* other) {
    if (!arg(other)) {
        standin::null_argument("other");
        // This zero is not a distance: the exception is already set, and the function merely has
        // to return some number.
        return 0;
    }
    return distance_between(h, arg(other));
}

int32_t HasCurveGeometry(void* h) {
    return has_curves(h);
}

}  // namespace

// Runs make_null_geometry at registration, ahead of any read of Null, so the shared object is
// already part of the handle count when a caller first takes one.
STANDIN_HAND_INIT(geometry_null, make_null_geometry);

// Makes one table row. The head chooses the STANDIN_ macro, and the trailing names are the
// argument keywords: the Point row of Equals becomes STANDIN_METHOD(Equals, other) between its
// entry name and "Boolean(IPoint)".
#define E(head, type, entry, managed, fn, ...) {cls::Geometries_##type, entry, STANDIN_##head(fn, __VA_ARGS__), managed}
// The same row for a function template with one argument. The parentheses around fn<x> keep the
// instantiation together as a single macro argument.
#define E2(head, type, entry, managed, fn, x, ...) {cls::Geometries_##type, entry, STANDIN_##head((fn<x>), __VA_ARGS__), managed}

// Several classes bind the same function, which works because the functions read the shape from
// the handle and not from the class in the row.
STANDIN_ENTRIES(geometry_kinds,
    E(METHOD, Geometry, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, IGeometry, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, Point, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, LineString, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, LinearRing, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, CircularString, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, CompoundCurve, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, Polygon, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, CurvePolygon, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, GeometryCollection, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, MultiPoint, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, MultiCurve, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, MultiLineString, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, MultiSurface, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, MultiPolygon, "get_GeometryType", "GeometryType", GeometryType),
    E(METHOD, Geometry, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, IGeometry, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, Point, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, Curve, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, Surface, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, GeometryCollection, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, MultiPoint, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, MultiCurve, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, MultiSurface, "get_Dimension", "GeometryDimension", Dimension),
    E(METHOD, Geometry, "get_IsEmpty", "Boolean", IsEmpty), E(METHOD, IGeometry, "get_IsEmpty", "Boolean", IsEmpty),
    E(METHOD, LineString, "get_IsEmpty", "Boolean", IsEmpty),
    E(METHOD, CircularString, "get_IsEmpty", "Boolean", IsEmpty), E(METHOD, CompoundCurve, "get_IsEmpty", "Boolean", IsEmpty),
    E(METHOD, Polygon, "get_IsEmpty", "Boolean", IsEmpty), E(METHOD, CurvePolygon, "get_IsEmpty", "Boolean", IsEmpty),
    E(METHOD, GeometryCollection, "get_IsEmpty", "Boolean", IsEmpty),
    E(METHOD, Geometry, "get_CoordinateDimension", "Int32", CoordinateDimension));

// Every Clone and ToEditable row ends in copy(), so the managed types in these rows are
// descriptions and do not choose what is made. Both Equals overloads of Polygon lead to one
// comparison as well.
STANDIN_ENTRIES(geometry_copies,
    E(METHOD, Geometry, "call_000_Clone", "Geometry", Clone), E(METHOD, IGeometry, "call_000_Clone", "Geometry", Clone),
    E(METHOD, Point, "call_000_Clone", "Geometry", Clone),
    E(METHOD, LineString, "call_000_Clone", "Geometry", Clone), E(METHOD, LinearRing, "call_000_Clone", "Geometry", Clone),
    E(METHOD, CircularString, "call_000_Clone", "Geometry", Clone), E(METHOD, CompoundCurve, "call_000_Clone", "Geometry", Clone),
    E(METHOD, Polygon, "call_000_Clone", "Geometry", Clone), E(METHOD, CurvePolygon, "call_000_Clone", "Geometry", Clone),
    E(METHOD, GeometryCollection, "call_000_Clone", "Geometry", Clone), E(METHOD, MultiPoint, "call_000_Clone", "Geometry", Clone),
    E(METHOD, MultiCurve, "call_000_Clone", "Geometry", Clone), E(METHOD, MultiLineString, "call_000_Clone", "Geometry", Clone),
    E(METHOD, MultiSurface, "call_000_Clone", "Geometry", Clone), E(METHOD, MultiPolygon, "call_000_Clone", "Geometry", Clone),
    E(METHOD, Geometry, "call_000_ToEditable", "Geometry", ToEditable), E(METHOD, Point, "call_000_ToEditable", "Point", ToEditable),
    E(METHOD, IPoint, "call_000_ToEditable", "Point", ToEditable), E(METHOD, Curve, "call_000_ToEditable", "Curve", ToEditable),
    E(METHOD, ICurve, "call_000_ToEditable", "Curve", ToEditable),
    E(METHOD, LineString, "call_000_ToEditable", "LineString", ToEditable),
    E(METHOD, ILineString, "call_000_ToEditable", "LineString", ToEditable),
    E(METHOD, LinearRing, "call_000_ToEditable", "LinearRing", ToEditable),
    E(METHOD, ILinearRing, "call_000_ToEditable", "LinearRing", ToEditable),
    E(METHOD, CircularString, "call_000_ToEditable", "CircularString", ToEditable),
    E(METHOD, ICircularString, "call_000_ToEditable", "CircularString", ToEditable),
    E(METHOD, CompoundCurve, "call_000_ToEditable", "CompoundCurve", ToEditable),
    E(METHOD, ICompoundCurve, "call_000_ToEditable", "CompoundCurve", ToEditable),
    E(METHOD, Surface, "call_000_ToEditable", "Surface", ToEditable),
    E(METHOD, ISurface, "call_000_ToEditable", "Surface", ToEditable), E(METHOD, Polygon, "call_000_ToEditable", "Polygon", ToEditable),
    E(METHOD, IPolygon, "call_000_ToEditable", "Polygon", ToEditable),
    E(METHOD, CurvePolygon, "call_000_ToEditable", "CurvePolygon", ToEditable),
    E(METHOD, GeometryCollection, "call_000_ToEditable", "GeometryCollection", ToEditable),
    E(METHOD, IGeometryCollection, "call_000_ToEditable", "GeometryCollection", ToEditable),
    E(METHOD, MultiPoint, "call_000_ToEditable", "MultiPoint", ToEditable),
    E(METHOD, IMultiPoint, "call_000_ToEditable", "MultiPoint", ToEditable),
    E(METHOD, MultiCurve, "call_000_ToEditable", "MultiCurve", ToEditable),
    E(METHOD, IMultiCurve, "call_000_ToEditable", "MultiCurve", ToEditable),
    E(METHOD, MultiLineString, "call_000_ToEditable", "MultiLineString", ToEditable),
    E(METHOD, IMultiLineString, "call_000_ToEditable", "MultiLineString", ToEditable),
    E(METHOD, MultiSurface, "call_000_ToEditable", "MultiSurface", ToEditable),
    E(METHOD, IMultiSurface, "call_000_ToEditable", "MultiSurface", ToEditable),
    E(METHOD, MultiPolygon, "call_000_ToEditable", "MultiPolygon", ToEditable),
    E(METHOD, IMultiPolygon, "call_000_ToEditable", "MultiPolygon", ToEditable),
    E(METHOD, Geometry, "call_000_SetEmpty", "Void", SetEmpty), E(METHOD, Point, "call_000_SetEmpty", "Void", SetEmpty),
    E(METHOD, LineString, "call_000_SetEmpty", "Void", SetEmpty), E(METHOD, CircularString, "call_000_SetEmpty", "Void", SetEmpty),
    E(METHOD, CompoundCurve, "call_000_SetEmpty", "Void", SetEmpty), E(METHOD, Polygon, "call_000_SetEmpty", "Void", SetEmpty),
    E(METHOD, CurvePolygon, "call_000_SetEmpty", "Void", SetEmpty),
    E(METHOD, GeometryCollection, "call_000_SetEmpty", "Void", SetEmpty),
    E(METHOD, Point, "call_000_Equals", "Boolean(IPoint)", Equals, other),
    E(METHOD, LineString, "call_000_Equals", "Boolean(ILineString)", Equals, other),
    E(METHOD, CircularString, "call_000_Equals", "Boolean(ICircularString)", Equals, other),
    E(METHOD, CompoundCurve, "call_000_Equals", "Boolean(ICompoundCurve)", Equals, other),
    E(METHOD, Polygon, "call_000_Equals", "Boolean(ICurvePolygon)", Equals, other),
    E(METHOD, Polygon, "call_001_Equals", "Boolean(IPolygon)", Equals, other),
    E(METHOD, CurvePolygon, "call_000_Equals", "Boolean(ICurvePolygon)", Equals, other),
    E(METHOD, GeometryCollection, "call_000_Equals", "Boolean(IGeometryCollection)", Equals, other));

// AsText works on a receiver and is bound with METHOD. FromText and Null are static, so they use
// STANDIN_CALL and their functions take no receiver handle.
STANDIN_ENTRIES(geometry_text,
    E(METHOD, Geometry, "call_000_AsText", "String", AsText0),
    E(METHOD, Geometry, "call_001_AsText", "String(WktVariant)", AsText1, variant),
    E(METHOD, Geometry, "call_002_AsText", "String(WktVariant, NumericFormat)", AsText2, variant, format),
    E(METHOD, IGeometry, "call_000_AsText", "String", AsText0),
    E(METHOD, IGeometry, "call_001_AsText", "String(WktVariant)", AsText1, variant),
    E(METHOD, IGeometry, "call_002_AsText", "String(WktVariant, NumericFormat)", AsText2, variant, format),
    {cls::Geometries_Geometry, "call_000_FromText", STANDIN_CALL(FromText0, wkt), "IGeometry(String)"},
    {cls::Geometries_Geometry, "call_001_FromText", STANDIN_CALL(FromText1, wkt, spatial_reference_system),
     "IGeometry(String, SpatialReferenceSystem)"},
    {cls::Geometries_Geometry, "getsa_Null", STANDIN_CALL(Null), "IGeometry"});

// Constructors are bound with STANDIN_CALL because no object exists yet; the two setters take a
// receiver. The number in each constructor entry tells the overloads apart and must stay with its
// signature.
STANDIN_ENTRIES(geometry_points,
    {cls::Geometries_Point, "ctor_000_Point", STANDIN_CALL(Point0),
     "Point"},
    {cls::Geometries_Point, "ctor_001_Point", STANDIN_CALL(Point1, x, y), "Point(Double, Double)"},
    {cls::Geometries_Point, "ctor_002_Point", STANDIN_CALL(Point2, x, y, z), "Point(Double, Double, Double)"},
    {cls::Geometries_Point, "ctor_003_Point", STANDIN_CALL(Point3, x, y, z, m), "Point(Double, Double, Double, Double)"},
    {cls::Geometries_Point, "ctor_004_Point", STANDIN_CALL(Point4, other),
     "Point(IPoint)"},
    {cls::Geometries_Point, "set_X", STANDIN_METHOD((SetOrdinate<'X'>))},
    {cls::Geometries_Point, "set_Y", STANDIN_METHOD((SetOrdinate<'Y'>))});

// Line strings and circular strings share the AddPoint functions, since both are point lists.
// Curves and multi-curves share IsClosed, where closed() picks the rule from the shape.
STANDIN_ENTRIES(geometry_curves,
    E(METHOD, LineString, "call_000_AddPoint", "Void(IPoint)", AddPoint0, point),
    E(METHOD, LineString, "call_001_AddPoint", "Void(Double, Double)", AddPoint1, x, y),
    E(METHOD, LineString, "call_002_AddPoint", "Void(Double, Double, Double)", AddPoint2, x, y, z),
    E(METHOD, LineString, "call_003_AddPoint", "Void(Double, Double, Double, Double)", AddPoint3, x, y, z, m),
    E(METHOD, CircularString, "call_000_AddPoint", "Void(IPoint)", AddPoint0, point),
    E(METHOD, CircularString, "call_001_AddPoint", "Void(Double, Double)", AddPoint1, x, y),
    E(METHOD, CircularString, "call_002_AddPoint", "Void(Double, Double, Double)", AddPoint2, x, y, z),
    E(METHOD, CircularString, "call_003_AddPoint", "Void(Double, Double, Double, Double)", AddPoint3, x, y, z, m),
    E(METHOD, Curve, "get_StartPoint", "IPoint", StartPoint), E(METHOD, ICurve, "get_StartPoint", "IPoint", StartPoint),
    E(METHOD, LineString, "get_StartPoint", "IPoint", StartPoint), E(METHOD, CircularString, "get_StartPoint", "IPoint", StartPoint),
    E(METHOD, CompoundCurve, "get_StartPoint", "IPoint", StartPoint), E(METHOD, Curve, "get_EndPoint", "IPoint", EndPoint),
    E(METHOD, ICurve, "get_EndPoint", "IPoint", EndPoint), E(METHOD, LineString, "get_EndPoint", "IPoint", EndPoint),
    E(METHOD, CircularString, "get_EndPoint", "IPoint", EndPoint), E(METHOD, CompoundCurve, "get_EndPoint", "IPoint", EndPoint),
    E(METHOD, Curve, "get_IsClosed", "Boolean", IsClosed), E(METHOD, ICurve, "get_IsClosed", "Boolean", IsClosed),
    E(METHOD, MultiCurve, "get_IsClosed", "Boolean", IsClosed),
    E(METHOD, LinearRing, "call_000_IsClockwise", "Boolean", IsClockwise),
    E(METHOD, ILinearRing, "call_000_IsClockwise", "Boolean", IsClockwise),
    E(METHOD, Curve, "call_000_Reverse", "Void", Reverse), E(METHOD, LineString, "call_000_Reverse", "Void", Reverse),
    E(METHOD, CircularString, "call_000_Reverse", "Void", Reverse), E(METHOD, CompoundCurve, "call_000_Reverse", "Void", Reverse));

// Members and holes are both items of their owner, so one Add template serves collections,
// compound curves and polygons. The uppercase argument is the name used in errors, the lowercase
// one the keyword of the call.
STANDIN_ENTRIES(geometry_members,
    E(METHOD, CompoundCurve, "get_Count", "Int32", Count), E(METHOD, ICompoundCurve, "get_Count", "Int32", Count),
    E(METHOD, GeometryCollection, "get_Count", "Int32", Count), E(METHOD, IGeometryCollection, "get_Count", "Int32", Count),
    E2(METHOD, GeometryCollection, "call_000_Add", "Void(IGeometry)", Add, GEOMETRY, geometry),
    E2(METHOD, CompoundCurve, "call_000_AddCurve", "Void(ICurve)", Add, CURVE, curve),
    E(METHOD, GeometryCollection, "call_000_RemoveAt", "Void(Int32)", RemoveAt, index),
    E2(METHOD, Polygon, "call_000_AddInteriorRing", "Void(ILinearRing)", Add, RING, ring),
    E2(METHOD, CurvePolygon, "call_000_AddInteriorRing", "Void(ICurve)", Add, RING, ring),
    {cls::Geometries_Polygon, "ctor_001_Polygon", STANDIN_CALL((PolygonFromRing<POLYGON>), exterior_ring),
     "Polygon(ILinearRing)"},
    {cls::Geometries_CurvePolygon, "ctor_001_CurvePolygon",
     STANDIN_CALL((PolygonFromRing<CURVE_POLYGON>), exterior_ring), "CurvePolygon(ICurve)"},
    E(METHOD, Polygon, "get_ExteriorRing", "ILinearRing", ExteriorRing),
    E(METHOD, IPolygon, "get_ExteriorRing", "ILinearRing", ExteriorRing),
    E(METHOD, CurvePolygon, "get_ExteriorRing", "ICurve", ExteriorRing),
    E(METHOD, ICurvePolygon, "get_ExteriorRing", "ICurve", ExteriorRing),
    E(METHOD, Polygon, "set_ExteriorRing", "Void(ILinearRing)", SetExteriorRing),
    E(METHOD, CurvePolygon, "set_ExteriorRing", "Void(ICurve)", SetExteriorRing),
    E(METHOD, Polygon, "call_000_GetInteriorRing", "ILinearRing(Int32)", InteriorRing, index),
    E(METHOD, IPolygon, "call_000_GetInteriorRing", "ILinearRing(Int32)", InteriorRing, index),
    E(METHOD, CurvePolygon, "call_000_GetInteriorRing", "ICurve(Int32)", InteriorRing, index),
    E(METHOD, ICurvePolygon, "call_000_GetInteriorRing", "ICurve(Int32)", InteriorRing, index),
    E(METHOD, Polygon, "get_InteriorRingsCount", "Int32", InteriorRingsCount),
    E(METHOD, CurvePolygon, "get_InteriorRingsCount", "Int32", InteriorRingsCount),
    E(METHOD, ICurvePolygon, "get_InteriorRingsCount", "Int32", InteriorRingsCount));

// The measures are computed from the handle alone, so a class and its interface bind the same
// function; DistanceTo is the one entry here that takes an argument.
STANDIN_ENTRIES(geometry_measures,
    E(METHOD, Geometry, "call_000_GetArea", "Double", Area), E(METHOD, IGeometry, "call_000_GetArea", "Double", Area),
    E(METHOD, Geometry, "call_000_GetLength", "Double", Length), E(METHOD, IGeometry, "call_000_GetLength", "Double", Length),
    E(METHOD, Geometry, "call_000_GetExtent", "Extent", Extent), E(METHOD, IGeometry, "call_000_GetExtent", "Extent", Extent),
    E(METHOD, Geometry, "call_000_GetCentroid", "IPoint", Centroid), E(METHOD, IGeometry, "call_000_GetCentroid", "IPoint", Centroid),
    E(METHOD, Geometry, "call_000_GetDistanceTo", "Double(IGeometry)", DistanceTo, other),
    E(METHOD, IGeometry, "call_000_GetDistanceTo", "Double(IGeometry)", DistanceTo, other),
    E(METHOD, Geometry, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(METHOD, IGeometry, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(METHOD, CircularString, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(METHOD, CompoundCurve, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(METHOD, CurvePolygon, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(METHOD, GeometryCollection, "get_HasCurveGeometry", "Boolean", HasCurveGeometry));
