// The geometry entries that take collections: the constructors from an enumerable of points, curves or rings
// and the copies of another point list or compound curve, GeometryCollection.AddRange, and Union with one
// geometry or a list of them (see core/geometry/model.h for the model).
//
// A collection argument is a VariantArg: a null reference is refused with ArgumentNullException (the
// interior rings of a polygon excepted: null means none); a managed handle (kind 0) is read through its
// members, so a line string passed as an enumerable of points gives its points; a Python object (kind 2 from
// an enumerable converter: any iterable; kinds 2 and 3 from the list converter: a list, another sequence) is
// read during the call, one element at a time, through the generic callback tables of the element, whose item
// converter refuses a wrong item with a TypeError that the call throws. A null element, or a managed element
// of another type, is refused too (ArgumentNullException, InvalidCastException): nothing after it is read, and
// the call makes nothing.
//
// The managed enumerables are not covariant here: a line string is an enumerable of IPoint, not of IGeometry.
// Points are copied into point lists; curves, rings and collection members are kept by reference.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/adapters.h"
#include "core/charged.h"
#include "core/geometry/model.h"
#include "core/geometry/system.h"
#include "core/held.h"
#include "core/refusals.h"

using standin::Held;
using standin::held_item;
using standin::null_argument;
using standin::rt;
using namespace standin::geo;

namespace {

/// The handles of a collection's elements, kept for the call that reads them: charged to it.
using Members = standin::ChargedVector<Held>;

/// An element of the generic tables: its id, its managed interface and the managed collection of it that a
/// Python collection is read as (the entry's parameter).
struct Element {
    const char* id;
    const char* type;
    const char* collection;
};
constexpr Element IPoint = {element::Geometries_IPoint, managed::Geometries_IPoint,
                            managed::IEnumerable_Geometries_IPoint};
constexpr Element ICurve = {element::Geometries_ICurve, managed::Geometries_ICurve,
                            managed::IEnumerable_Geometries_ICurve};
constexpr Element ILinearRing = {element::Geometries_ILinearRing, managed::Geometries_ILinearRing,
                                 managed::IEnumerable_Geometries_ILinearRing};
constexpr Element IGeometry = {element::Geometries_IGeometry, managed::Geometries_IGeometry,
                               managed::List_Geometries_IGeometry};

/// Reads the elements of the collection argument `source` one at a time, each checked, and gives each to
/// `visit` (its handle lent for the visit), which answers false after throwing; false after throwing. A Python
/// collection is read no further than the element refused. `iterable`: the value comes from an enumerable
/// converter (kind 2 is any iterable).
bool each_element(const VariantArg* source, const Element& e, const char* param, bool iterable,
                  const std::function<bool(void*)>& visit) {
    if (!arg(source)) {
        null_argument(param);
        return false;
    }
    auto checked = [&](void* h) {
        if (!h)
            null_argument("item");
        else if (!rt->is_a(h, e.type))
            standin::cannot_cast(rt->type_name(h), e.type);
        return h && rt->is_a(h, e.type) && visit(h);
    };
    if (source->kind > 1)
        return standin::adapters::each_from_python(source, e.id, e.collection, iterable, [&](const StandinValue& item) {
            return checked(item.kind == STANDIN_V_HANDLE ? const_cast<void*>(item.ptr) : nullptr);
        });
    void* from = source->value;
    if (rt->check(from))
        return false;
    for (int32_t i = 0; i < count(from); ++i)
        if (!checked(held_item(from, i).get()))
            return false;
    return true;
}

/// The elements of `source`, as each_element reads them, as new handles; false after throwing.
bool elements(const VariantArg* source, const Element& e, const char* param, bool iterable, Members& out) {
    return each_element(source, e, param, iterable, [&](void* h) {
        out.push_back(Held::dup(h));
        return true;
    });
}

/* ---- constructors ------------------------------------------------------------------------------------ */

// From an enumerable of points (`collection`), or a copy of another point list (`other`, in its spatial
// reference system): its points, each copied as it is read, so that the call holds one point of a generator at
// a time beside the copies.
template <Shape S, const char* P> void* Points(const VariantArg* source) {
    Held list(rt->new_object(class_of(S)));
    if (!each_element(source, IPoint, P, P[0] == 'c', [&](void* p) {
            add_copy(list.get(), p);
            return true;
        }))
        return nullptr;
    if (P[0] == 'o') {
        if (!is_point_list(shape_of(arg(source)))) {
            standin::refuse(standin::refusal::NOT_A_POINT_LIST);
            return nullptr;
        }
        keep_system(list.get(), arg(source));
    }
    return list.release();
}
constexpr char COLLECTION[] = "collection";
constexpr char OTHER[] = "other";

/// A new object of shape S whose members are `members` (kept by reference), with their Z and M.
void* with_members(Shape s, const Members& members) {
    Held h(rt->new_object(class_of(s)));
    for (const Held& m : members)
        add_part(h.get(), m.get());
    return h.release();
}

void* CompoundCurve1(const VariantArg* curves) {
    Members members;
    if (!elements(curves, ICurve, "curves", true, members))
        return nullptr;
    return with_members(COMPOUND_CURVE, members);
}

// A copy of another compound curve, in its spatial reference system: its member curves, copied.
void* CompoundCurve2(const VariantArg* other) {
    Members members;
    if (!elements(other, ICurve, "other", false, members))
        return nullptr;
    for (Held& m : members) {
        Held c(copy(m.get()));
        if (!c)
            return nullptr;  // refused
        m = std::move(c);
    }
    Held made(with_members(COMPOUND_CURVE, members));
    keep_system(made.get(), arg(other));
    return made.release();
}

// An exterior ring (null: none) and an enumerable of interior rings (null: none).
template <Shape S, const Element& R> void* PolygonWithHoles(const VariantArg* exterior, const VariantArg* interiors) {
    Members holes;
    if ((arg(interiors) && !elements(interiors, R, "interiorRings", true, holes)))
        return nullptr;
    Held p(with_members(S, holes));
    set_ring(p.get(), arg(exterior));
    return p.release();
}

/* ---- members ------------------------------------------------------------------------------------------ */

void AddRange(void* h, const VariantArg* geometries) {
    Members members;
    if (!elements(geometries, IGeometry, "geometries", true, members))
        return;
    for (const Held& m : members)
        if (refused_member(h, m.get(), "geometries"))
            return;
    for (const Held& m : members)
        add_part(h, m.get());
}

// The union: a new collection holding a copy of the receiver and of every other geometry, with what Z and M
// they have, in the spatial reference system of the receiver. What all the copies
// make together is counted before any is made (a walk that may itself run out of memory): one call's bound for
// the union.
void unite(void* h, const Members& others, PyObjectOutArg* out) {
    auto operand = [&](size_t i) { return i == 0 ? h : others[i - 1].get(); };
    void* made = standin::answering_bad_alloc([&]() -> void* {
        int64_t bytes = standin::PART_BYTES;
        for (size_t i = 0; i <= others.size(); ++i)
            bytes = std::min(bytes + copy_bytes(operand(i)), standin::MOST_BYTES + 1);
        if (!standin::affordable(bytes))
            return nullptr;
        Held u(rt->new_object(class_of(GEOMETRY_COLLECTION)));
        keep_system(u.get(), h);
        for (size_t i = 0; i <= others.size(); ++i) {
            Held c(copy(operand(i)));
            if (!c)
                return nullptr;  // refused
            add_part(u.get(), c.get());
        }
        return u.release();
    });
    if (made)
        hand_out(out, Held(made));
}

void Union0(void* h, const VariantArg* other, PyObjectOutArg* out) {
    if (!arg(other))
        return null_argument("other");
    Members others;
    others.push_back(Held::dup(arg(other)));
    unite(h, others, out);
}

void Union1(void* h, const VariantArg* geometries, PyObjectOutArg* out) {
    Members others;
    if (!elements(geometries, IGeometry, "other", false, others))
        return;
    unite(h, others, out);
}

}  // namespace

#define POINTS(type, shape, entry, param, keyword, managed) \
    {cls::Geometries_##type, entry, STANDIN_CALL((Points<shape, param>), keyword), managed}

STANDIN_ENTRIES(geometry_collection_members,
    POINTS(LineString, LINE_STRING, "ctor_001_LineString", COLLECTION, collection, "LineString(IEnumerable`1[IPoint])"),
    POINTS(LineString, LINE_STRING, "ctor_002_LineString", OTHER, other, "LineString(ILineString)"),
    POINTS(CircularString, CIRCULAR_STRING, "ctor_001_CircularString", COLLECTION, collection, "CircularString(IEnumerable`1[IPoint])"),
    POINTS(CircularString, CIRCULAR_STRING, "ctor_002_CircularString", OTHER, other, "CircularString(ICircularString)"),
    POINTS(LinearRing, LINEAR_RING, "ctor_001_LinearRing", OTHER, other, "LinearRing(ILineString)"),
    POINTS(LinearRing, LINEAR_RING, "ctor_002_LinearRing", COLLECTION, collection, "LinearRing(IEnumerable`1[IPoint])"),
    {cls::Geometries_CompoundCurve, "ctor_001_CompoundCurve", STANDIN_CALL(CompoundCurve1, curves),
     "CompoundCurve(IEnumerable`1[ICurve])"},
    {cls::Geometries_CompoundCurve, "ctor_002_CompoundCurve", STANDIN_CALL(CompoundCurve2, other), "CompoundCurve(ICompoundCurve)"},
    {cls::Geometries_Polygon, "ctor_002_Polygon",
     STANDIN_CALL((PolygonWithHoles<POLYGON, ILinearRing>), exterior_ring, interior_rings),
     "Polygon(ILinearRing, IEnumerable`1[ILinearRing])"},
    {cls::Geometries_CurvePolygon, "ctor_002_CurvePolygon",
     STANDIN_CALL((PolygonWithHoles<CURVE_POLYGON, ICurve>), exterior_ring, interior_rings),
     "CurvePolygon(ICurve, IEnumerable`1[ICurve])"},
    {cls::Geometries_GeometryCollection, "call_000_AddRange", STANDIN_METHOD(AddRange, geometries), "Void(IEnumerable`1[IGeometry])"},
    {cls::Geometries_Geometry, "call_000_Union", STANDIN_METHOD(Union0, other), "IGeometry(IGeometry)"},
    {cls::Geometries_IGeometry, "call_000_Union", STANDIN_METHOD(Union0, other), "IGeometry(IGeometry)"},
    {cls::Geometries_Geometry, "call_001_Union", STANDIN_METHOD(Union1, other), "IGeometry(List`1[IGeometry])"},
    {cls::Geometries_IGeometry, "call_001_Union", STANDIN_METHOD(Union1, other), "IGeometry(List`1[IGeometry])"});
