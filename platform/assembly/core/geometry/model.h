// The stand-in's geometry model, shared by the geometry entry files.
//
// A geometry is a managed object of its class (managed::Geometries_<Class>):
//   point               properties X, Y, Z, M (double), HasZ, HasM (bool) and Empty (bool, set while it has
//                       no coordinates)
//   point list          its points as the object's items (line strings, linear rings, circular strings)
//   compound curve      its member curves as items
//   collection          its members as items (geometry collections and the multi-geometries)
//   polygon             property ExteriorRing (a handle) and its interior rings as items
// Items are references: reading one gives a new handle to the stored object, so a point read from a line
// string is the stored point (live). Points added to a point list, or assigned into it, are copied first.
// A geometry never holds itself: the members that add a part refuse one that is the receiver or holds it,
// and every walk over parts goes by a work list (walk.h).
// Geometries compare by content (equal, hash): the runtime's Equals and GetHashCode of every geometry
// type, so ==, hashing and the searches of the lists and collections see equal copies as equal.
// Their measures are in measures.h, their well-known text and binary in wkt.h, wkt.cpp and wkb.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/geometry/planar.h"
#include "core/held.h"
#include "core/properties.h"

namespace standin {
namespace geo {

enum Shape {
    NONE, MIXED, POINT, LINE_STRING, LINEAR_RING, CIRCULAR_STRING, COMPOUND_CURVE, CURVE_POLYGON, POLYGON, MULTI_POINT,
    MULTI_CURVE, MULTI_LINE_STRING, MULTI_SURFACE, MULTI_POLYGON, GEOMETRY_COLLECTION
};

/// The GeometryType value of a shape is its position in Shape.
Shape shape_of(void* h);
const char* class_of(Shape s);  ///< the managed full name
bool is_point_list(Shape s);
bool is_collection(Shape s);    ///< collections and compound curves: members as items
bool is_polygon(Shape s);
/// Whether a `whole`'s well-known text may hold a part of the shape `part` written with its keyword: a
/// multi-point points, a multi-line string line strings, a multi-polygon polygons, a compound curve line strings
/// and circular strings, a curve polygon and a multi-curve curves, a multi-surface polygons and curve polygons, a
/// geometry collection any geometry. A linear ring, which the grammar gives no keyword inside another geometry,
/// is held by a geometry collection alone (whose writer writes it so); a polygon's rings stand without a
/// keyword. The binary reader holds a collection to the same.
bool holds_kind(Shape whole, Shape part);

/// A point's ordinates: its place in the plane, and its Z and M.
struct Coord : XY {
    double z = 0, m = 0;
};

Coord coords(void* point);
bool point_empty(void* point);
void* new_point(const Coord& c, bool has_z, bool has_m);
void set_point(void* point, const Coord& c, bool has_z, bool has_m);

int32_t count(void* h);
using standin::append;  ///< stores a reference (core/properties.h)
/// Appends a copy of `point` to a point list, which takes on its Z and M.
void add_copy(void* list, void* point);
/// Gives `whole` the Z and M that `part` has (none is taken away): a point list, compound curve, polygon or
/// collection has the ordinates of its parts, so that the ISO writers, which write every part with the
/// ordinates of the geometry written, write each part's.
void take_ordinates(void* whole, void* part);
/// Appends `part` (a reference) to the items of `whole`, which takes on its Z and M.
void add_part(void* whole, void* part);
/// Takes item `index` out of `whole`, which gives up the Z and M that part alone of its parts (its items and a
/// polygon's exterior ring) gave it; false when `index` is out of range (nothing changed).
bool remove_part(void* whole, int32_t index);
/// Takes every item out of `h`: a compound curve, polygon or collection gives up the Z and M only they gave
/// it; a point list keeps its own.
void clear(void* h);
ChargedVector<Coord> point_list_coords(void* h);  ///< the coordinates of a point list, charged to the call
/// Stores a ring read from a text or binary closed, as other programs read it: a linear ring or line string whose
/// last point is not its first (in X, Y and, where it has them, Z) has a copy of its first point appended.
void close_ring(void* ring);
Held ring(void* polygon);               ///< the exterior ring, owned; none when it has none
/// Stores a reference (null: none) as the exterior ring: the polygon takes on its Z and M, and gives up those
/// only the ring it replaces gave it.
void set_ring(void* polygon, void* ring);
bool has_ring(void* polygon);

/// The managed Equals of geometries: the same run-time type, the same Z and M flags, and equal parts
/// (a point's ordinates, Z and M only when flagged; every empty point of one kind equals another; the
/// exterior ring and the items in order). Spatial reference systems are not compared.
bool equal(void* a, void* b);
/// The managed GetHashCode of geometries, equal for equal geometries.
int32_t hash(void* h);

/// Refuses (ArgumentException naming `param`) a member that is the container or holds it, which would make
/// the container hold itself: true after raising. Nothing has changed when it refuses.
bool refused_member(void* container, void* member, const char* param);

/// A deep copy of the same run-time type; null, with OutOfMemoryException raised, for a copy larger than what
/// one call may make (refused before anything is made).
void* copy(void* h);
/// What a copy of `h` would hold (costs.h), counted up to a little beyond what one request is given.
int64_t copy_bytes(void* h);
/// The handle of an interface argument (null for none).
inline void* arg(const VariantArg* v) { return v ? v->value : nullptr; }

}  // namespace geo
}  // namespace standin
