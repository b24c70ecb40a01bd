// The geometry entries whose behaviour depends on coordinates and members (see core/geometry/model.h): they replace
// the generated entries of the same class and name. One function template serves every wrapper class that
// binds the entry; the class only names the log line.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/charged.h"
#include "core/refusals.h"
#include "core/properties.h"
#include "core/geometry/model.h"
#include "core/geometry/predicates.h"
#include "core/geometry/walk.h"
#include "core/held.h"
#include "geometries/geometry_enter.h"

using standin::Held;
using standin::held_item;
using standin::rt;
using namespace standin::geo;

namespace {

/* ---- kind, emptiness, copies --------------------------------------------------------------------- */

// A geometry collection has the highest dimension of its members (0 when it has none).
int dimension_of(void* h) {
    int d = 0;
    walk(h, [&](const Part& p) {
        Shape s = p.shape;
        if (!p.h || s == GEOMETRY_COLLECTION)
            return p.h != nullptr;
        bool surface = is_polygon(s) || s == MULTI_SURFACE || s == MULTI_POLYGON;
        d = std::max(d, s == POINT || s == MULTI_POINT ? 0 : surface ? 2 : 1);
        return false;
    });
    return d;
}

// A geometry is empty when it has no coordinates: a point flagged empty, a point list without points, a
// polygon whose exterior ring is none or empty, a collection or compound curve whose every member is.
bool empty(void* h) {
    return walk(h, [&](const Part& p) {
        if (!p.h || (is_polygon(p.parent) && !p.ring))  // a null member; the holes do not count
            return Next::over;
        if (p.shape == POINT)
            return point_empty(p.h) ? Next::over : Next::stop;
        if (is_point_list(p.shape))
            return count(p.h) == 0 ? Next::over : Next::stop;
        return Next::into;
    });
}

// The behaviour "geometry_type=<n>" makes a geometry answer n (to return a value no member has).
template <const char* C> int32_t GeometryType(void* h) {
    if (ENTER("get_GeometryType", "h", h))
        return 0;
    const char* forced = rt->behaviour(h, "geometry_type");
    return forced ? std::atoi(forced) : shape_of(h);
}
template <const char* C> int32_t Dimension(void* h) { return ENTER("get_Dimension", "h", h) ? 0 : dimension_of(h); }
template <const char* C> int32_t IsEmpty(void* h) { return ENTER("get_IsEmpty", "h", h) ? 0 : empty(h); }
template <const char* C> int32_t CoordinateDimension(void* h) {
    return ENTER("get_CoordinateDimension", "h", h) ? 0 : 2 + standin::get_bool(h, "HasZ") + standin::get_bool(h, "HasM");
}
template <const char* C> void* Clone(void* h) { return ENTER("call_000_Clone", "h", h) ? nullptr : copy(h); }
template <const char* C> void* ToEditable(void* h) { return ENTER("call_000_ToEditable", "h", h) ? nullptr : copy(h); }

template <const char* C> void SetEmpty(void* h) {
    if (ENTER("call_000_SetEmpty", "h", h))
        return;
    clear(h);
    if (shape_of(h) == POINT)
        standin::set_bool(h, "Empty", true);
    if (is_polygon(shape_of(h)))
        set_ring(h, nullptr);
}

template <const char* C, const char* E> int32_t Equals(void* h, const VariantArg* other) {
    return ENTER(E, "hv", h, other) ? 0 : arg(other) && equal(h, arg(other));
}
constexpr char EQUALS_0[] = "call_000_Equals";
constexpr char EQUALS_1[] = "call_001_Equals";

/* ---- text --------------------------------------------------------------------------------------- */

PyObject* text_of(void* h, int variant) {
    std::string text;
    return to_wkt(h, variant, text) ? rt->str_utf8(text.c_str()) : nullptr;
}

template <const char* C> PyObject* AsText0(void* h) {
    return ENTER("call_000_AsText", "h", h) ? nullptr : text_of(h, 0);
}
template <const char* C> PyObject* AsText1(void* h, int32_t variant) {
    return ENTER("call_001_AsText", "hi", h, variant) ? nullptr : text_of(h, variant);
}
template <const char* C> PyObject* AsText2(void* h, int32_t variant, void* format) {
    return ENTER("call_002_AsText", "hih", h, variant, format) ? nullptr : text_of(h, variant);
}

void parse(const PyStringArg* text, PyObjectOutArg* out) {
    if (!text || text->length < 0)
        return standin::null_argument("wkt");
    hand_out(out, Held(from_wkt(text)));
}

void FromText0(const PyStringArg* text, PyObjectOutArg* out) {
    if (!rt->call(cls::Geometries_Geometry, "call_000_FromText", "Sp", text, out))
        parse(text, out);
}

void FromText1(const PyStringArg* text, void* srs, PyObjectOutArg* out) {
    if (rt->call(cls::Geometries_Geometry, "call_001_FromText", "Shp", text, srs, out))
        return;
    parse(text, out);
    if (out->handle && srs) {
        standin::set_reference(out->handle, "SpatialReferenceSystem", srs);
    }
}

// The empty geometry behind Geometry.Null: one object for the process, made at registration so that
// reading it never changes the count of live handles.
void* null_geometry() {
    static void* null = rt->new_object(class_of(GEOMETRY_COLLECTION));
    return null;
}

void make_null_geometry() { null_geometry(); }

void Null(PyObjectOutArg* out) {
    if (!rt->call(cls::Geometries_Geometry, "getsa_Null", "p", out))
        hand_out(out, Held::dup(null_geometry()));
}

/* ---- points --------------------------------------------------------------------------------------- */

void* Point0() {
    if (rt->call(cls::Geometries_Point, "ctor_000_Point", ""))
        return nullptr;
    standin::Held made(rt->new_object(class_of(POINT)));
    void* p = made.get();
    standin::set_bool(p, "Empty", true);
    return made.release();
}
void* Point1(double x, double y) {
    return rt->call(cls::Geometries_Point, "ctor_001_Point", "dd", x, y) ? nullptr : new_point({x, y, 0, 0}, false, false);
}
void* Point2(double x, double y, double z) {
    return rt->call(cls::Geometries_Point, "ctor_002_Point", "ddd", x, y, z) ? nullptr : new_point({x, y, z, 0}, true, false);
}
void* Point3(double x, double y, double z, double m) {
    return rt->call(cls::Geometries_Point, "ctor_003_Point", "dddd", x, y, z, m) ? nullptr : new_point({x, y, z, m}, true, true);
}
void* Point4(const VariantArg* other) {
    if (rt->call(cls::Geometries_Point, "ctor_004_Point", "v", other))
        return nullptr;
    if (!arg(other)) {
        standin::null_argument("other");
        return nullptr;
    }
    return copy(arg(other));
}

// Setting an ordinate gives an empty point coordinates.
template <const char* E, char N> void SetOrdinate(void* h, double value) {
    constexpr const char* C = cls::Geometries_Point;
    if (ENTER(E, "hd", h, value))
        return;
    StandinValue v{};
    v.kind = STANDIN_V_DOUBLE;
    v.f = value;
    const char name[2] = {N, 0};
    rt->set_prop(h, name, &v);
    standin::set_bool(h, "Empty", false);
}
constexpr char SET_X[] = "set_X";
constexpr char SET_Y[] = "set_Y";

/* ---- curves ----------------------------------------------------------------------------------------- */

void add_new(void* h, const Coord& c, bool z, bool m) {
    add_copy(h, Held(new_point(c, z, m)).get());
}

template <const char* C> void AddPoint0(void* h, const VariantArg* point) {
    if (ENTER("call_000_AddPoint", "hv", h, point))
        return;
    if (!arg(point))
        return standin::null_argument("point");
    add_copy(h, arg(point));
}
template <const char* C> void AddPoint1(void* h, double x, double y) {
    if (!ENTER("call_001_AddPoint", "hdd", h, x, y))
        add_new(h, {x, y, 0, 0}, false, false);
}
template <const char* C> void AddPoint2(void* h, double x, double y, double z) {
    if (!ENTER("call_002_AddPoint", "hddd", h, x, y, z))
        add_new(h, {x, y, z, 0}, true, false);
}
template <const char* C> void AddPoint3(void* h, double x, double y, double z, double m) {
    if (!ENTER("call_003_AddPoint", "hdddd", h, x, y, z, m))
        add_new(h, {x, y, z, m}, true, true);
}

// The first or last point of a curve: of the point list, or of the first or last member curve.
void* end_of(void* h, bool last) {
    Held e;  // the walk's own handle, once it has gone down a level
    for (;;) {
        int32_t n = count(h);
        Held next(n > 0 ? held_item(h, last ? n - 1 : 0) : Held());
        if (!next || shape_of(next.get()) == POINT)
            return next.release();
        e = std::move(next);
        h = e.get();
    }
}

template <const char* C> void StartPoint(void* h, PyObjectOutArg* out) {
    if (!ENTER("get_StartPoint", "hp", h, out))
        hand_out(out, Held(end_of(h, false)));
}
template <const char* C> void EndPoint(void* h, PyObjectOutArg* out) {
    if (!ENTER("get_EndPoint", "hp", h, out))
        hand_out(out, Held(end_of(h, true)));
}

bool closed(void* h) {
    Held a(end_of(h, false)), b(end_of(h, true));
    return a && b && equal(a.get(), b.get());
}

template <const char* C> int32_t IsClosed(void* h) { return ENTER("get_IsClosed", "h", h) ? 0 : closed(h); }

template <const char* C> int32_t IsClockwise(void* h) {
    return ENTER("call_000_IsClockwise", "h", h) ? 0 : ring_orientation(points_of(h)) < 0;
}

template <const char* C> void Reverse(void* h) {
    if (ENTER("call_000_Reverse", "h", h))
        return;
    standin::ChargedVector<Held> items;
    while (count(h) > 0) {
        Held e(held_item(h, count(h) - 1));
        items.push_back(std::move(e));
        rt->item_erase(h, count(h) - 1);
    }
    for (const Held& e : items)
        append(h, e.get());
}

/* ---- members of compound curves and collections ---------------------------------------------------- */

template <const char* C> int32_t Count(void* h) { return ENTER("get_Count", "h", h) ? 0 : count(h); }

template <const char* C, const char* E, const char* P> void Add(void* h, const VariantArg* member) {
    if (!ENTER(E, "hv", h, member) && !refused_member(h, arg(member), P))
        append(h, arg(member));
}
constexpr char ADD[] = "call_000_Add";
constexpr char ADD_CURVE[] = "call_000_AddCurve";
constexpr char ADD_RING[] = "call_000_AddInteriorRing";
constexpr char GEOMETRY[] = "geometry";
constexpr char CURVE[] = "curve";
constexpr char RING[] = "ring";

template <const char* C> void RemoveAt(void* h, int32_t index) {
    if (ENTER("call_000_RemoveAt", "hi", h, index))
        return;
    if (!rt->item_erase(h, index))
        standin::index_out_of_range();
}

/* ---- polygons ------------------------------------------------------------------------------------- */

template <const char* C, Shape S> void* PolygonFromRing(const VariantArg* exterior) {
    const char* entry = S == POLYGON ? "ctor_001_Polygon" : "ctor_001_CurvePolygon";
    if (rt->call(C, entry, "v", exterior))
        return nullptr;
    standin::Held made(rt->new_object(class_of(S)));
    void* p = made.get();
    set_ring(p, arg(exterior));
    return made.release();
}

template <const char* C> void ExteriorRing(void* h, PyObjectOutArg* out) {
    if (!ENTER("get_ExteriorRing", "hp", h, out))
        hand_out(out, ring(h));
}
template <const char* C> void SetExteriorRing(void* h, const VariantArg* r) {
    if (!ENTER("set_ExteriorRing", "hv", h, r) && !refused_member(h, arg(r), "value"))
        set_ring(h, arg(r));
}
template <const char* C> void InteriorRing(void* h, int32_t index, PyObjectOutArg* out) {
    if (ENTER("call_000_GetInteriorRing", "hip", h, index, out))
        return;
    if (index < 0 || index >= count(h))
        return standin::index_out_of_range();
    hand_out(out, held_item(h, index));
}
template <const char* C> int32_t InteriorRingsCount(void* h) {
    return ENTER("get_InteriorRingsCount", "h", h) ? 0 : count(h);
}

/* ---- measures (geometry_measures.cpp) --------------------------------------------------------------- */

template <const char* C> double Area(void* h) { return ENTER("call_000_GetArea", "h", h) ? 0 : area_of(h); }
template <const char* C> double Length(void* h) { return ENTER("call_000_GetLength", "h", h) ? 0 : length_of(h); }

template <const char* C> void* Extent(void* h) {
    if (ENTER("call_000_GetExtent", "h", h))
        return nullptr;
    Held e(rt->new_object(managed::Extent));
    Box box;
    if (!bounds_of(h, box))
        return e.release();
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

template <const char* C> void Centroid(void* h, PyObjectOutArg* out) {
    if (ENTER("call_000_GetCentroid", "hp", h, out))
        return;
    Coord c;
    bool found = centroid_of(h, c);
    Held p(new_point(c, false, false));
    standin::set_bool(p.get(), "Empty", !found);
    hand_out(out, std::move(p));
}

template <const char* C> double DistanceTo(void* h, const VariantArg* other) {
    if (ENTER("call_000_GetDistanceTo", "hv", h, other))
        return 0;
    if (!arg(other)) {
        standin::null_argument("other");
        return 0;
    }
    return distance_between(h, arg(other));
}

template <const char* C> int32_t HasCurveGeometry(void* h) {
    return ENTER("get_HasCurveGeometry", "h", h) ? 0 : has_curves(h);
}

}  // namespace

STANDIN_HAND_INIT(geometry_null, make_null_geometry);

#define E(type, entry, managed, fn, ...) {cls::Geometries_##type, entry, STANDIN_FN(fn<cls::Geometries_##type>, __VA_ARGS__), managed}
#define E2(type, entry, managed, fn, x, ...) {cls::Geometries_##type, entry, STANDIN_FN((fn<cls::Geometries_##type, x>), __VA_ARGS__), managed}
#define E3(type, entry, managed, fn, x, y, ...)                                                                  \
    {cls::Geometries_##type, entry, STANDIN_FN((fn<cls::Geometries_##type, x, y>), __VA_ARGS__), managed}

STANDIN_ENTRIES(geometry_kinds,
    E(Geometry, "get_GeometryType", "GeometryType", GeometryType),
    E(IGeometry, "get_GeometryType", "GeometryType", GeometryType),
    E(Point, "get_GeometryType", "GeometryType", GeometryType),
    E(LineString, "get_GeometryType", "GeometryType", GeometryType),
    E(LinearRing, "get_GeometryType", "GeometryType", GeometryType),
    E(CircularString, "get_GeometryType", "GeometryType", GeometryType),
    E(CompoundCurve, "get_GeometryType", "GeometryType", GeometryType),
    E(Polygon, "get_GeometryType", "GeometryType", GeometryType),
    E(CurvePolygon, "get_GeometryType", "GeometryType", GeometryType),
    E(GeometryCollection, "get_GeometryType", "GeometryType", GeometryType),
    E(MultiPoint, "get_GeometryType", "GeometryType", GeometryType),
    E(MultiCurve, "get_GeometryType", "GeometryType", GeometryType),
    E(MultiLineString, "get_GeometryType", "GeometryType", GeometryType),
    E(MultiSurface, "get_GeometryType", "GeometryType", GeometryType),
    E(MultiPolygon, "get_GeometryType", "GeometryType", GeometryType),
    E(Geometry, "get_Dimension", "GeometryDimension", Dimension),
    E(IGeometry, "get_Dimension", "GeometryDimension", Dimension),
    E(Point, "get_Dimension", "GeometryDimension", Dimension),
    E(Curve, "get_Dimension", "GeometryDimension", Dimension),
    E(Surface, "get_Dimension", "GeometryDimension", Dimension),
    E(GeometryCollection, "get_Dimension", "GeometryDimension", Dimension),
    E(MultiPoint, "get_Dimension", "GeometryDimension", Dimension),
    E(MultiCurve, "get_Dimension", "GeometryDimension", Dimension),
    E(MultiSurface, "get_Dimension", "GeometryDimension", Dimension),
    E(Geometry, "get_IsEmpty", "Boolean", IsEmpty), E(IGeometry, "get_IsEmpty", "Boolean", IsEmpty),
    E(LineString, "get_IsEmpty", "Boolean", IsEmpty),
    E(CircularString, "get_IsEmpty", "Boolean", IsEmpty), E(CompoundCurve, "get_IsEmpty", "Boolean", IsEmpty),
    E(Polygon, "get_IsEmpty", "Boolean", IsEmpty), E(CurvePolygon, "get_IsEmpty", "Boolean", IsEmpty),
    E(GeometryCollection, "get_IsEmpty", "Boolean", IsEmpty),
    E(Geometry, "get_CoordinateDimension", "Int32", CoordinateDimension));

STANDIN_ENTRIES(geometry_copies,
    E(Geometry, "call_000_Clone", "Geometry", Clone), E(IGeometry, "call_000_Clone", "Geometry", Clone),
    E(Point, "call_000_Clone", "Geometry", Clone),
    E(LineString, "call_000_Clone", "Geometry", Clone), E(LinearRing, "call_000_Clone", "Geometry", Clone),
    E(CircularString, "call_000_Clone", "Geometry", Clone), E(CompoundCurve, "call_000_Clone", "Geometry", Clone),
    E(Polygon, "call_000_Clone", "Geometry", Clone), E(CurvePolygon, "call_000_Clone", "Geometry", Clone),
    E(GeometryCollection, "call_000_Clone", "Geometry", Clone), E(MultiPoint, "call_000_Clone", "Geometry", Clone),
    E(MultiCurve, "call_000_Clone", "Geometry", Clone), E(MultiLineString, "call_000_Clone", "Geometry", Clone),
    E(MultiSurface, "call_000_Clone", "Geometry", Clone), E(MultiPolygon, "call_000_Clone", "Geometry", Clone),
    E(Geometry, "call_000_ToEditable", "Geometry", ToEditable), E(Point, "call_000_ToEditable", "Point", ToEditable),
    E(IPoint, "call_000_ToEditable", "Point", ToEditable), E(Curve, "call_000_ToEditable", "Curve", ToEditable),
    E(ICurve, "call_000_ToEditable", "Curve", ToEditable),
    E(LineString, "call_000_ToEditable", "LineString", ToEditable),
    E(ILineString, "call_000_ToEditable", "LineString", ToEditable),
    E(LinearRing, "call_000_ToEditable", "LinearRing", ToEditable),
    E(ILinearRing, "call_000_ToEditable", "LinearRing", ToEditable),
    E(CircularString, "call_000_ToEditable", "CircularString", ToEditable),
    E(ICircularString, "call_000_ToEditable", "CircularString", ToEditable),
    E(CompoundCurve, "call_000_ToEditable", "CompoundCurve", ToEditable),
    E(ICompoundCurve, "call_000_ToEditable", "CompoundCurve", ToEditable),
    E(Surface, "call_000_ToEditable", "Surface", ToEditable),
    E(ISurface, "call_000_ToEditable", "Surface", ToEditable), E(Polygon, "call_000_ToEditable", "Polygon", ToEditable),
    E(IPolygon, "call_000_ToEditable", "Polygon", ToEditable),
    E(CurvePolygon, "call_000_ToEditable", "CurvePolygon", ToEditable),
    E(GeometryCollection, "call_000_ToEditable", "GeometryCollection", ToEditable),
    E(IGeometryCollection, "call_000_ToEditable", "GeometryCollection", ToEditable),
    E(MultiPoint, "call_000_ToEditable", "MultiPoint", ToEditable),
    E(IMultiPoint, "call_000_ToEditable", "MultiPoint", ToEditable),
    E(MultiCurve, "call_000_ToEditable", "MultiCurve", ToEditable),
    E(IMultiCurve, "call_000_ToEditable", "MultiCurve", ToEditable),
    E(MultiLineString, "call_000_ToEditable", "MultiLineString", ToEditable),
    E(IMultiLineString, "call_000_ToEditable", "MultiLineString", ToEditable),
    E(MultiSurface, "call_000_ToEditable", "MultiSurface", ToEditable),
    E(IMultiSurface, "call_000_ToEditable", "MultiSurface", ToEditable),
    E(MultiPolygon, "call_000_ToEditable", "MultiPolygon", ToEditable),
    E(IMultiPolygon, "call_000_ToEditable", "MultiPolygon", ToEditable),
    E(Geometry, "call_000_SetEmpty", "Void", SetEmpty), E(Point, "call_000_SetEmpty", "Void", SetEmpty),
    E(LineString, "call_000_SetEmpty", "Void", SetEmpty), E(CircularString, "call_000_SetEmpty", "Void", SetEmpty),
    E(CompoundCurve, "call_000_SetEmpty", "Void", SetEmpty), E(Polygon, "call_000_SetEmpty", "Void", SetEmpty),
    E(CurvePolygon, "call_000_SetEmpty", "Void", SetEmpty),
    E(GeometryCollection, "call_000_SetEmpty", "Void", SetEmpty),
    E2(Point, "call_000_Equals", "Boolean(IPoint)", Equals, EQUALS_0, other),
    E2(LineString, "call_000_Equals", "Boolean(ILineString)", Equals, EQUALS_0, other),
    E2(CircularString, "call_000_Equals", "Boolean(ICircularString)", Equals, EQUALS_0, other),
    E2(CompoundCurve, "call_000_Equals", "Boolean(ICompoundCurve)", Equals, EQUALS_0, other),
    E2(Polygon, "call_000_Equals", "Boolean(ICurvePolygon)", Equals, EQUALS_0, other),
    E2(Polygon, "call_001_Equals", "Boolean(IPolygon)", Equals, EQUALS_1, other),
    E2(CurvePolygon, "call_000_Equals", "Boolean(ICurvePolygon)", Equals, EQUALS_0, other),
    E2(GeometryCollection, "call_000_Equals", "Boolean(IGeometryCollection)", Equals, EQUALS_0, other));

STANDIN_ENTRIES(geometry_text,
    E(Geometry, "call_000_AsText", "String", AsText0),
    E(Geometry, "call_001_AsText", "String(WktVariant)", AsText1, variant),
    E(Geometry, "call_002_AsText", "String(WktVariant, NumericFormat)", AsText2, variant, format),
    E(IGeometry, "call_000_AsText", "String", AsText0),
    E(IGeometry, "call_001_AsText", "String(WktVariant)", AsText1, variant),
    E(IGeometry, "call_002_AsText", "String(WktVariant, NumericFormat)", AsText2, variant, format),
    {cls::Geometries_Geometry, "call_000_FromText", STANDIN_FN(FromText0, wkt), "IGeometry(String)"},
    {cls::Geometries_Geometry, "call_001_FromText", STANDIN_FN(FromText1, wkt, spatial_reference_system),
     "IGeometry(String, SpatialReferenceSystem)"},
    {cls::Geometries_Geometry, "getsa_Null", STANDIN_FN(Null), "IGeometry"});

STANDIN_ENTRIES(geometry_points,
    {cls::Geometries_Point, "ctor_000_Point", STANDIN_FN(Point0),
     "Point"},
    {cls::Geometries_Point, "ctor_001_Point", STANDIN_FN(Point1, x, y), "Point(Double, Double)"},
    {cls::Geometries_Point, "ctor_002_Point", STANDIN_FN(Point2, x, y, z), "Point(Double, Double, Double)"},
    {cls::Geometries_Point, "ctor_003_Point", STANDIN_FN(Point3, x, y, z, m), "Point(Double, Double, Double, Double)"},
    {cls::Geometries_Point, "ctor_004_Point", STANDIN_FN(Point4, other),
     "Point(IPoint)"},
    {cls::Geometries_Point, "set_X", STANDIN_FN((SetOrdinate<SET_X, 'X'>))},
    {cls::Geometries_Point, "set_Y", STANDIN_FN((SetOrdinate<SET_Y, 'Y'>))});

STANDIN_ENTRIES(geometry_curves,
    E(LineString, "call_000_AddPoint", "Void(IPoint)", AddPoint0, point),
    E(LineString, "call_001_AddPoint", "Void(Double, Double)", AddPoint1, x, y),
    E(LineString, "call_002_AddPoint", "Void(Double, Double, Double)", AddPoint2, x, y, z),
    E(LineString, "call_003_AddPoint", "Void(Double, Double, Double, Double)", AddPoint3, x, y, z, m),
    E(CircularString, "call_000_AddPoint", "Void(IPoint)", AddPoint0, point),
    E(CircularString, "call_001_AddPoint", "Void(Double, Double)", AddPoint1, x, y),
    E(CircularString, "call_002_AddPoint", "Void(Double, Double, Double)", AddPoint2, x, y, z),
    E(CircularString, "call_003_AddPoint", "Void(Double, Double, Double, Double)", AddPoint3, x, y, z, m),
    E(Curve, "get_StartPoint", "IPoint", StartPoint), E(ICurve, "get_StartPoint", "IPoint", StartPoint),
    E(LineString, "get_StartPoint", "IPoint", StartPoint), E(CircularString, "get_StartPoint", "IPoint", StartPoint),
    E(CompoundCurve, "get_StartPoint", "IPoint", StartPoint), E(Curve, "get_EndPoint", "IPoint", EndPoint),
    E(ICurve, "get_EndPoint", "IPoint", EndPoint), E(LineString, "get_EndPoint", "IPoint", EndPoint),
    E(CircularString, "get_EndPoint", "IPoint", EndPoint), E(CompoundCurve, "get_EndPoint", "IPoint", EndPoint),
    E(Curve, "get_IsClosed", "Boolean", IsClosed), E(ICurve, "get_IsClosed", "Boolean", IsClosed),
    E(MultiCurve, "get_IsClosed", "Boolean", IsClosed),
    E(LinearRing, "call_000_IsClockwise", "Boolean", IsClockwise),
    E(ILinearRing, "call_000_IsClockwise", "Boolean", IsClockwise),
    E(Curve, "call_000_Reverse", "Void", Reverse), E(LineString, "call_000_Reverse", "Void", Reverse),
    E(CircularString, "call_000_Reverse", "Void", Reverse), E(CompoundCurve, "call_000_Reverse", "Void", Reverse));

STANDIN_ENTRIES(geometry_members,
    E(CompoundCurve, "get_Count", "Int32", Count), E(ICompoundCurve, "get_Count", "Int32", Count),
    E(GeometryCollection, "get_Count", "Int32", Count), E(IGeometryCollection, "get_Count", "Int32", Count),
    E3(GeometryCollection, "call_000_Add", "Void(IGeometry)", Add, ADD, GEOMETRY, geometry),
    E3(CompoundCurve, "call_000_AddCurve", "Void(ICurve)", Add, ADD_CURVE, CURVE, curve),
    E(GeometryCollection, "call_000_RemoveAt", "Void(Int32)", RemoveAt, index),
    E3(Polygon, "call_000_AddInteriorRing", "Void(ILinearRing)", Add, ADD_RING, RING, ring),
    E3(CurvePolygon, "call_000_AddInteriorRing", "Void(ICurve)", Add, ADD_RING, RING, ring),
    {cls::Geometries_Polygon, "ctor_001_Polygon", STANDIN_FN((PolygonFromRing<cls::Geometries_Polygon, POLYGON>), exterior_ring),
     "Polygon(ILinearRing)"},
    {cls::Geometries_CurvePolygon, "ctor_001_CurvePolygon",
     STANDIN_FN((PolygonFromRing<cls::Geometries_CurvePolygon, CURVE_POLYGON>), exterior_ring), "CurvePolygon(ICurve)"},
    E(Polygon, "get_ExteriorRing", "ILinearRing", ExteriorRing),
    E(IPolygon, "get_ExteriorRing", "ILinearRing", ExteriorRing),
    E(CurvePolygon, "get_ExteriorRing", "ICurve", ExteriorRing),
    E(ICurvePolygon, "get_ExteriorRing", "ICurve", ExteriorRing),
    E(Polygon, "set_ExteriorRing", "Void(ILinearRing)", SetExteriorRing),
    E(CurvePolygon, "set_ExteriorRing", "Void(ICurve)", SetExteriorRing),
    E(Polygon, "call_000_GetInteriorRing", "ILinearRing(Int32)", InteriorRing, index),
    E(IPolygon, "call_000_GetInteriorRing", "ILinearRing(Int32)", InteriorRing, index),
    E(CurvePolygon, "call_000_GetInteriorRing", "ICurve(Int32)", InteriorRing, index),
    E(ICurvePolygon, "call_000_GetInteriorRing", "ICurve(Int32)", InteriorRing, index),
    E(Polygon, "get_InteriorRingsCount", "Int32", InteriorRingsCount),
    E(CurvePolygon, "get_InteriorRingsCount", "Int32", InteriorRingsCount),
    E(ICurvePolygon, "get_InteriorRingsCount", "Int32", InteriorRingsCount));

STANDIN_ENTRIES(geometry_measures,
    E(Geometry, "call_000_GetArea", "Double", Area), E(IGeometry, "call_000_GetArea", "Double", Area),
    E(Geometry, "call_000_GetLength", "Double", Length), E(IGeometry, "call_000_GetLength", "Double", Length),
    E(Geometry, "call_000_GetExtent", "Extent", Extent), E(IGeometry, "call_000_GetExtent", "Extent", Extent),
    E(Geometry, "call_000_GetCentroid", "IPoint", Centroid), E(IGeometry, "call_000_GetCentroid", "IPoint", Centroid),
    E(Geometry, "call_000_GetDistanceTo", "Double(IGeometry)", DistanceTo, other),
    E(IGeometry, "call_000_GetDistanceTo", "Double(IGeometry)", DistanceTo, other),
    E(Geometry, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(IGeometry, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(CircularString, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(CompoundCurve, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(CurvePolygon, "get_HasCurveGeometry", "Boolean", HasCurveGeometry),
    E(GeometryCollection, "get_HasCurveGeometry", "Boolean", HasCurveGeometry));
