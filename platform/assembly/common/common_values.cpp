// The value types and helper classes of Tarnex.Terrava.Common beyond the generic entries: coordinates and
// sizes compute what tests look at (distances, derived corners), BinaryConverter encodes for real in the
// byte order of its instance, and the number, string, check and identifier helpers answer as the managed
// library would.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ascii.h"
#include "core/charged.h"
#include "core/entry.h"
#include "core/refusals.h"
#include "core/properties.h"
#include "core/coordinates.h"
#include "core/held.h"
#include "core/python_tables.h"
#include "core/string_units.h"
#include "core/geometry/arcs.h"

using standin::Held;
using standin::rt;
using standin::units_of;
using standin::geo::XY;

namespace {

// A missing argument record and a record with a null value both come out as null, so the two cases
// reach rt->check as one and need no separate test in the callers.
void* value_of(const VariantArg* v) { return v ? v->value : nullptr; }

// The caller owns the new object: members return it as their result, while helpers that need it
// only for a moment wrap it in a Held.
void* coordinate(double x, double y) { return standin::coords::new_coordinate({x, y}); }

/* ---- Coordinate ---------------------------------------------------------------------------------- */

void* MinValue() {
    // The lowest finite double is -DBL_MAX; DBL_MIN would be the smallest positive normal number,
    // close to zero.
    return coordinate(-DBL_MAX, -DBL_MAX);
}

void* MaxValue() {
    return coordinate(DBL_MAX, DBL_MAX);
}

/// The other coordinate of a two-coordinate member, or null with a managed exception raised.
void* other_coordinate(const VariantArg* other) {
    // A true answer from rt->check means the handle was refused, so callers test only for null and
    // then return a neutral value while the exception is pending.
    return rt->check(value_of(other)) ? nullptr : value_of(other);
}

double DistanceTo(void* self, const VariantArg* other) {
    void* o = other_coordinate(other);
    // hypot keeps large differences from overflowing when squared; from (0, 0) to (3, 4) it gives
    // 5. The 0.0 for a refused argument is only a filler beside the raised exception.
    return o ? std::hypot(standin::get_double(self, "X") - standin::get_double(o, "X"), standin::get_double(self, "Y") - standin::get_double(o, "Y"))
             : 0.0;
}

// Orders by X first and looks at Y only when the X values tie: (1, 5) against (1, 3) gives 1,
// while (0, 9) against (1, 3) gives -1.
int32_t CompareTo(void* self, const VariantArg* other) {
    void* o = other_coordinate(other);
    if (!o)
        return 0;
    // A NaN is neither less nor greater than anything, so it compares as equal here and the
    // decision passes on to Y, or ends as 0.
    auto order = [](double a, double b) { return a < b ? -1 : a > b ? 1 : 0; };
    int32_t by_x = order(standin::get_double(self, "X"), standin::get_double(o, "X"));
    return by_x ? by_x : order(standin::get_double(self, "Y"), standin::get_double(o, "Y"));
}

// The tolerance is absolute and applies to each axis on its own, not to the distance, and a
// difference of exactly 1e-9 is already too much. A NaN on either side gives false.
int NearlyEqual(void* self, const VariantArg* other) {
    void* o = other_coordinate(other);
    return o && std::fabs(standin::get_double(self, "X") - standin::get_double(o, "X")) < 1e-9 &&
           std::fabs(standin::get_double(self, "Y") - standin::get_double(o, "Y")) < 1e-9;
}

/* ---- Size and Rectangle -------------------------------------------------------------------------- */

void* ToCoordinate(void* self) {
    return coordinate(standin::get_double(self, "Width"), standin::get_double(self, "Height"));
}

void* RectangleFromCorner(const VariantArg* top_left, const VariantArg* size) {
    // Both arguments are checked before anything is created, and the second is not looked at once
    // the first has failed, so a refused call raises once and leaves no half-made rectangle.
    if (rt->check(value_of(top_left)) ||
        rt->check(value_of(size)))
        return nullptr;
    // The Held owns the object while its properties are set, so an exception thrown on the way
    // cannot leave it behind; release hands it to the caller.
    standin::Held made(rt->new_object(managed::Common_Rectangle));
    void* h = made.get();
    standin::set_double(h, "X", standin::get_double(value_of(top_left), "X"));
    standin::set_double(h, "Y", standin::get_double(value_of(top_left), "Y"));
    standin::set_double(h, "Width", standin::get_double(value_of(size), "Width"));
    standin::set_double(h, "Height", standin::get_double(value_of(size), "Height"));
    return made.release();
}

/// A rectangle's corner or centre: x + fx * width, y + fy * height (y grows downwards).
template <int FX, int FY>
void* corner(void* self) {
    // FX and FY count half sides: 0 is the near edge, 1 the middle, 2 the far edge. The product is
    // a double before the division, so X 10 and Width 5 with FX 1 give 12.5.
    return coordinate(standin::get_double(self, "X") + FX * standin::get_double(self, "Width") / 2,
                      standin::get_double(self, "Y") + FY * standin::get_double(self, "Height") / 2);
}

void* TopLeft(void* self) { return corner<0, 0>(self); }
// Because y grows downwards, the bottom edge is Y plus Height: a rectangle at (10, 20) of 30 by 40
// has its bottom left corner at (10, 60).
void* BottomLeft(void* self) { return corner<0, 2>(self); }
void* BottomRight(void* self) { return corner<2, 2>(self); }
void* TopRight(void* self) { return corner<2, 0>(self); }
void* Center(void* self) { return corner<1, 1>(self); }

double Area(void* self) {
    return standin::get_double(self, "Width") * standin::get_double(self, "Height");
}

// Builds a fresh size from the present width and height, so later changes to it do not reach back
// into the rectangle.
void* RectangleSize(void* self) {
    standin::Held made(rt->new_object(managed::Common_Size));
    void* h = made.get();
    standin::set_double(h, "Width", standin::get_double(self, "Width"));
    standin::set_double(h, "Height", standin::get_double(self, "Height"));
    return made.release();
}

/* ---- linearisation into a list of coordinates ---------------------------------------------------- */

using Points = standin::ChargedVector<XY>;

/// Appends the points to the target list: a managed list of Coordinate by its items, a Python list through
/// the object list callbacks (each point a new Coordinate wrapper); a null list or another shape throws.
bool append_points(const VariantArg* target, const Points& points) {
    // Both the record and its value are tested, since a caller passing None and a caller passing
    // nothing must end in the same refusal.
    if (!target || !target->value) {
        standin::null_argument("coordinates");
        return false;
    }
    // Kind 0 is a managed list handle and kind 2 a Python object; other kinds are refused before a
    // single coordinate is made.
    if (target->kind != 0 && target->kind != 2) {
        standin::read_only_collection();
        return false;
    }
    standin::Tables t{};  // read only for a Python list; zeroed so the compiler sees it set
    // The callback tables are fetched only for a Python list; for a managed list the test stops at
    // the kind and t stays zeroed.
    if (target->kind == 2 && !standin::tables(t))
        return false;
    for (const auto& p : points) {
        // Each point gets a wrapper of its own, held for one pass of the loop, so leaving early on
        // an error does not lose it.
        Held h(coordinate(p.x, p.y));
        if (target->kind == 0) {
            // The value refers to the handle that h holds, so h may be dropped only after append
            // has returned.
            StandinValue v = standin::handle_value(h.get());
            bool added = standin::append(target->value, v);
            h.reset();
            // Points added before the refusal stay in the list; there is no roll-back, so callers
            // must not take a failed call to mean an unchanged list.
            if (!added) {
                standin::refuse(standin::refusal::NOT_COORDINATE_LIST);
                return false;
            }
            continue;
        }
        // The type is read in a statement of its own because the order in which arguments are
        // evaluated is not fixed: inside the call below, release could run first and leave h.get()
        // with nothing.
        int64_t type = rt->type_id(h.get());
        PyObject* item = standin::entry<PyClbkWrite_Tpo>(t.write, PyWriteEntry_Tpo)(h.release(), type);
        // A null wrapper and a negative result from the list both stop the loop, and the test for
        // the wrapper must come first so that Add never receives null.
        if (!item || standin::entry<PyClbkOlist_Add>(t.olist, PyOlistEntry_Add)(static_cast<PyObject*>(target->value), item) < 0)
            return standin::fail_callback();
    }
    return true;
}

// Reads the handle without checking it, so it must be given one that rt->check has accepted or a
// property that is known to be set.
XY at(void* c) { return {standin::get_double(c, "X"), standin::get_double(c, "Y")}; }

/// The stored coordinate property `name` of a curve or arc (0, 0 when unset).
XY stored(void* self, const char* name) {
    // The Held keeps the property's object alive while its two numbers are copied out; the result
    // no longer depends on it.
    Held c = standin::held_prop(self, name);
    return c ? at(c.get()) : XY();
}

// Weighs the four control points with the cubic Bernstein polynomials, whose weights add up to 1.
// At t = 0 only C0 counts, at t = 1 only C3, and at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
// A t outside 0 to 1 is not clamped and extends the curve.
XY bezier_at(void* self, double t) {
    auto c0 = stored(self, "C0"), c1 = stored(self, "C1"), c2 = stored(self, "C2"), c3 = stored(self, "C3");
    double u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * c0.x + b * c1.x + c * c2.x + d * c3.x, a * c0.y + b * c1.y + c * c2.y + d * c3.y};
}

/// The number of segments for a step in degrees over `sweep` degrees (at least one); none, with
/// OutOfMemoryException raised, when their points are more than one call may make (the step is the caller's,
/// so the count is checked in floating point before it is an integer).
int64_t segments(double step, double sweep) {
    // Rounding up keeps each segment no wider than the step: 360 degrees in steps of 50 is 7.2, so
    // 8 segments. A zero, negative or NaN step fails the comparison and gives one segment.
    double n = step > 0 ? std::ceil(sweep / step) : 1;
    // Converting a double that does not fit an int64_t is undefined, so a huge count is replaced
    // by one above the limit, which the check below then refuses. An infinite step makes n zero,
    // which the first test raises to 1.
    int64_t count = !(n >= 1) ? 1 : n > double(standin::MOST_ELEMENTS) ? standin::MOST_ELEMENTS + int64_t(1)
                                                                     : static_cast<int64_t>(n);
    // A run of segments has one more point than segments, so the cost is asked for count + 1: 90
    // degrees in steps of 30 is 3 segments and 4 points.
    return standin::affordable(count + 1, standin::POINT_BYTES) ? count : 0;
}

void* CoordinateAt(void* self, double t) {
    XY p = bezier_at(self, t);
    return coordinate(p.x, p.y);
}

void BezierLinearize(void* self, const VariantArg* target, double step) {
    // The curve counts as 90 degrees whatever its shape, so a step of 10 cuts the parameter t into
    // 9 equal parts; the points are evenly spaced in t, not in length.
    int64_t n = segments(step, 90);
    // Zero is never a valid count here; it means the exception has already been raised, and going
    // on would also divide by zero below.
    if (!n)
        return;
    Points points;
    // The loop includes n so that both ends are produced, and i / n is exactly 1 on the last pass.
    // Without the cast the division would be between integers and give 0 for every earlier point.
    for (int64_t i = 0; i <= n; ++i)
        points.push_back(bezier_at(self, static_cast<double>(i) / n));
    // The target is touched only once all points exist, so an exception thrown while computing
    // them leaves the caller's list as it was.
    append_points(target, points);
}

void EllipseLinearize(void* self, const VariantArg* target, double step) {
    XY center = stored(self, "Center");
    double rx = standin::get_double(self, "XRadius"), ry = standin::get_double(self, "YRadius");
    // A step of 90 gives 4 segments and 5 points: the last one falls on the first again, up to
    // rounding, which closes the outline.
    int64_t n = segments(step, 360);
    if (!n)
        return;
    Points points;
    for (int64_t i = 0; i <= n; ++i) {
        // Evaluated from the left, so the product is already a double when it is divided by n. The
        // angle starts at 0, which is the point at center.x + rx.
        double a = 2 * M_PI * i / n;
        points.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a)});
    }
    append_points(target, points);
}

void EllipticLinearize(void* self, const VariantArg* target, double) {
    append_points(target, {stored(self, "StartCoordinate"), stored(self, "EndCoordinate")});
}

/* ---- CircularArc: angles normalised into [0, 2 pi) ------------------------------------------------ */

void GetNormalizedAngles(void*, double start, double* start_out, double mid, double* mid_out, double end,
                         double* end_out) {
    // floor rounds towards minus infinity, so negative angles are lifted into range too: -pi/2 is
    // -0.25 turns, floor gives -1, and one turn is added to make 3 pi/2. fmod would have kept the
    // minus sign. An angle of 5 pi loses two turns and becomes pi.
    auto normal = [](double a) { return a - standin::arcs::TAU * std::floor(a / standin::arcs::TAU); };
    *start_out = normal(start);
    *mid_out = normal(mid);
    *end_out = normal(end);
}

/// The arc as its three points (start and end only when asked for); the index of the mid point.
int32_t arc_points(void* self, const VariantArg* target, bool endpoints) {
    Points points;
    if (endpoints)
        points.push_back(stored(self, "Start"));
    points.push_back(stored(self, "Mid"));
    if (endpoints)
        points.push_back(stored(self, "End"));
    int32_t before = 0;  // the result list's length before: the mid point's index counts from there
    standin::Tables t;
    // The length has to be read before anything is appended. For a null or unfit target it stays
    // 0, and append_points raises the matching exception later.
    if (target && target->value && target->kind == 0)
        before = rt->item_count(target->value);
    else if (target && target->value && target->kind == 2 && standin::tables(t))
        before = standin::entry<PyClbkUcol_Length>(t.ucol, PyUcolEntry_ListLength)(static_cast<PyObject*>(target->value));
    // A negative length is a failed callback, so the call ends before the list is changed; -1 is
    // the failure mark for the callers.
    if (before < 0) {
        standin::fail_callback();
        return -1;
    }
    // The mid point follows the start point when there is one: in a list that held 5 items it
    // lands at index 6 with end points and at index 5 without.
    return append_points(target, points) ? before + (endpoints ? 1 : 0) : -1;
}

void ArcLinearize(void* self, const VariantArg* target, double, bool endpoints) {
    // The index is dropped because this overload has nowhere to report it; a failure has already
    // raised its exception inside arc_points.
    arc_points(self, target, endpoints);
}

void ArcLinearizeMid(void* self, const VariantArg* target, double, bool endpoints, int32_t,
                     int32_t* mid_out) {
    int32_t mid = arc_points(self, target, endpoints);
    // On failure the caller's variable is left untouched, so the -1 mark never leaks out as an
    // index.
    if (mid >= 0)
        *mid_out = mid;
}

/* ---- CircularArc: the circle through its three points (core/geometry/arcs.h) ------------------- */

namespace arcs = standin::arcs;

arcs::Arc arc_of(void* self) {
    // The circle is worked out afresh from the stored points on each call, so a changed Start, Mid
    // or End shows in the next property read. A point that was never set counts as (0, 0).
    return arcs::through(stored(self, "Start"), stored(self, "Mid"), stored(self, "End"));
}

void* new_arc(XY start, XY mid, XY end) {
    standin::Held h(rt->new_object(managed::Common_CircularArc));
    const std::pair<const char*, XY> parts[] = {{"Start", start}, {"Mid", mid}, {"End", end}};
    for (const auto& part : parts) {
        // Each property receives a separate Coordinate even when two points are equal, so changing
        // one of them does not move another. The local hold on it ends with each pass.
        standin::Held p(coordinate(part.second.x, part.second.y));
        standin::set_handle(h.get(), part.first, p.get());
    }
    return h.release();
}

void* ArcOfDoubles(double x0, double y0, double x1, double y1, double x2, double y2) {
    return new_arc({x0, y0}, {x1, y1}, {x2, y2});
}

/// The arc around `center` of `radius` from angle `a0` to `a1` in the direction asked (a whole circle when the
/// two meet); it ends at `end` when one is given, else on the circle.
void* arc_around(XY center, double radius, double a0, double a1, bool clockwise, const XY* end = nullptr) {
    // Sweeps are signed, positive for counter-clockwise. The clockwise one is the
    // counter-clockwise way from the end back to the start, negated: from pi/2 to 0 clockwise is
    // -pi/2, while counter-clockwise it is 3 pi/2.
    double sweep = clockwise ? -arcs::ccw(a1, a0) : arcs::ccw(a0, a1);
    // Equal angles mean a full turn, with the sign of the direction asked for; a sweep of 0 would
    // put start, middle and end on one spot.
    if (sweep == 0)
        sweep = clockwise ? -arcs::TAU : arcs::TAU;
    arcs::Arc arc = arcs::around(center, radius, a0, sweep);
    // A given end is stored exactly as it came, even when it is off the circle. With centre (0,
    // 0), start (1, 0) and end (0, 3), the end stays (0, 3), and since later reads fit a circle
    // through the three stored points, their radius is then no longer 1.
    return new_arc(arc.a, arc.m, end ? *end : arc.b);
}

void* FromCenterPoints(const VariantArg* center, const VariantArg* start, const VariantArg* end, bool clockwise) {
    if (rt->check(value_of(center)) || rt->check(value_of(start)) || rt->check(value_of(end)))
        return nullptr;
    XY c = at(value_of(center)), s = at(value_of(start)), e = at(value_of(end));
    // The radius comes from the start point alone; the end point contributes its angle and is then
    // passed on as the stored end.
    return arc_around(c, std::hypot(s.x - c.x, s.y - c.y), std::atan2(s.y - c.y, s.x - c.x),
                      std::atan2(e.y - c.y, e.x - c.x), clockwise, &e);
}

void* FromCenterAngles(const VariantArg* center, double radius, double start, double end, bool clockwise) {
    if (rt->check(value_of(center)))
        return nullptr;
    // The angles are in radians. No end point is passed, so the end is computed on the circle.
    return arc_around(at(value_of(center)), radius, start, end, clockwise);
}

double ArcRadius(void* self) { return arc_of(self).radius; }

double ArcLength(void* self) { return arcs::length(arc_of(self)); }

void* ArcCenter(void* self) {
    arcs::Arc arc = arc_of(self);
    // Points on a straight line have no centre, so the answer is null without an exception, and
    // callers must be ready for it.
    return arc.kind == arcs::Kind::line ? nullptr : coordinate(arc.centre.x, arc.centre.y);
}

template <int WHAT>
int arc_flag(void* self) {
    arcs::Arc arc = arc_of(self);
    // An arc has exactly one kind, so at most one of circle, line and point is true. The clockwise
    // and minor answers also demand the plain arc kind, which makes both false for the other
    // three.
    switch (WHAT) {
    case 0: return arc.kind == arcs::Kind::circle;
    case 1: return arc.kind == arcs::Kind::line;
    case 2: return arc.kind == arcs::Kind::point;
    case 3: return arc.kind == arcs::Kind::arc && arc.turn < 0;
    // The sweep is negative for clockwise arcs, hence the absolute value; an arc of exactly half a
    // turn still counts as minor.
    default: return arc.kind == arcs::Kind::arc && std::fabs(arc.sweep) <= arcs::PI;
    }
}

int IsCircle(void* self) { return arc_flag<0>(self); }
int IsLine(void* self) { return arc_flag<1>(self); }
int IsPoint(void* self) { return arc_flag<2>(self); }
int IsClockwise(void* self) { return arc_flag<3>(self); }
int IsMinor(void* self) { return arc_flag<4>(self); }

void* ArcCoordinate(void* self, double angle) {
    // The angle is a position on the full circle and is not compared here with the arc's own start
    // and end, so the result may lie outside the drawn part.
    XY p = arcs::on_circle(arc_of(self), angle);
    return coordinate(p.x, p.y);
}

// Declared ahead because the arc code uses it before the bounding rectangle section defines it.
void grow_to(void* self, double x, double y);

/// Widens the rectangle by the arc's three points and by every point of its circle at a quarter turn that it
/// passes.
void GrowByArc(void* self, void* brect) {
    // Null is sorted out first so that the exception can name the parameter; rt->check then deals
    // with handles that are not usable.
    if (!brect) {
        standin::null_argument("brect");
        return;
    }
    if (rt->check(brect))
        return;
    arcs::Arc arc = arc_of(self);
    standin::geo::Box box = arcs::bounds(arc);
    // Two opposite corners are enough, since growth works on each axis separately. For the half
    // circle (1, 0), (0, 1), (-1, 0) the box runs from (-1, 0) to (1, 1).
    grow_to(brect, box.lo.x, box.lo.y);
    grow_to(brect, box.hi.x, box.hi.y);
}

/* ---- BoundingRectangle: growth and containment over x and y -------------------------------------- */

void grow_to(void* self, double x, double y) {
    // Read once, before any edge changes. In an empty rectangle the first point sets all four
    // edges; if the minimum were taken with unset edges reading 0, growing by (5, 7) would wrongly
    // stretch the rectangle to the origin.
    bool empty = !standin::get_bool(self, "HasValues");
    auto widen = [&](const char* name, double v, bool low) {
        double old = standin::get_double(self, name);
        // fmin and fmax pass over a NaN when the other operand is a number, so a NaN coordinate
        // does not disturb edges that already hold numbers.
        standin::set_double(self, name, empty ? v : low ? std::fmin(old, v) : std::fmax(old, v));
    };
    widen("XMin", x, true);
    widen("YMin", y, true);
    widen("XMax", x, false);
    widen("YMax", y, false);
    // Set last, after the four edges are in place; from here on points widen the edges instead of
    // replacing them.
    standin::set_bool(self, "HasValues", true);
}

void* BoundsFrom(double x_min, double y_min, double x_max, double y_max) {
    standin::Held made(rt->new_object(managed::Common_BoundingRectangle));
    void* h = made.get();
    // Growing by both corners instead of storing them puts swapped limits in order: x_min 10 with
    // x_max 2 ends as XMin 2 and XMax 10.
    grow_to(h, x_min, y_min);
    grow_to(h, x_max, y_max);
    return made.release();
}

void GrowXY(void* self, double x, double y) {
    grow_to(self, x, y);
}

int ContainsXY(void* self, double x, double y) {
    // Points on the edges count as inside. The HasValues test comes first because a rectangle that
    // has never grown contains nothing, whatever its unset edges read as. A NaN coordinate fails
    // the comparisons and is outside.
    return standin::get_bool(self, "HasValues") && x >= standin::get_double(self, "XMin") && x <= standin::get_double(self, "XMax") &&
           y >= standin::get_double(self, "YMin") && y <= standin::get_double(self, "YMax");
}

template <bool WIDTH>
double extent(void* self) {
    const char* lo = WIDTH ? "XMin" : "YMin";
    const char* hi = WIDTH ? "XMax" : "YMax";
    // Plain difference of the stored edges; a rectangle grown to a single point has extent 0, the
    // same number that does not by itself tell an empty one apart.
    return standin::get_double(self, hi) - standin::get_double(self, lo);
}

double Width(void* self) { return extent<true>(self); }
double Height(void* self) { return extent<false>(self); }

/* ---- BinaryConverter ----------------------------------------------------------------------------- */

/// One instance per byte order, made at registration (so reads never change the live-handle count).
void* converters[2] = {};

// The index is the byte order, 0 for little and 1 for big, and converter relies on it. The array
// keeps its own hold on both objects.
void make_converters() {
    for (int big = 0; big < 2; ++big) {
        converters[big] = rt->new_object(managed::Common_BinaryConverter);
        standin::set_bool(converters[big], "IsBigEndian", big != 0);
    }
}

// The bool serves as the index. dup gives the caller a hold of its own, so that releasing the
// result does not take away the one kept in the array.
void* converter(bool big_endian) { return standin::Held::dup(converters[big_endian]).release(); }

void* LittleEndian() { return converter(false); }
void* BigEndian() { return converter(true); }

/// The bytes of `value` in the converter's byte order, as a new bytearray through the bytes builder.
template <typename T>
PyObject* bytes_of(void* self, T value) {
    // The value is copied out byte by byte, which is the allowed way to see the representation of
    // a double or float. The swap below assumes a little-endian host: 0x0102 is stored as 02 01
    // and becomes 01 02 for the big-endian converter. A single byte is never swapped.
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (standin::get_bool(self, "IsBigEndian"))
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    return standin::bytes(bytes, sizeof(T));
}

template <typename T>
PyObject* get_bytes(void* self, T value) {
    return bytes_of(self, value);
}

// The explicit template argument fixes how many bytes come out, here one byte of 1 or 0,
// independent of the width in which the value arrives.
PyObject* GetBool(void* h, bool v) { return get_bytes<uint8_t>(h, v ? 1 : 0); }
// The value arrives in 32 bits and is cut to its low 16: -2 becomes 0xFFFE, written as FE FF in
// little-endian order.
PyObject* GetInt16(void* h, int32_t v) { return get_bytes<int16_t>(h, static_cast<int16_t>(v)); }
PyObject* GetInt32(void* h, int32_t v) { return get_bytes<int32_t>(h, v); }
PyObject* GetInt64(void* h, long long v) { return get_bytes<int64_t>(h, v); }
PyObject* GetChar(void* h, uint16_t v) { return get_bytes<uint16_t>(h, v); }
// Same cut to 16 bits, without a sign: 65535 becomes FF FF.
PyObject* GetUInt16(void* h, int32_t v) { return get_bytes<uint16_t>(h, static_cast<uint16_t>(v)); }
PyObject* GetUInt32(void* h, uint32_t v) { return get_bytes<uint32_t>(h, v); }
PyObject* GetUInt64(void* h, unsigned long long v) { return get_bytes<uint64_t>(h, v); }
PyObject* GetSingle(void* h, float v) { return get_bytes<float>(h, v); }
PyObject* GetDouble(void* h, double v) { return get_bytes<double>(h, v); }

/// Reads a T at `start` of the lent bytes in the converter's byte order; false with a managed exception.
template <typename T>
bool read_at(void* self, const PyBytesArg* bytes, int32_t start, T* out) {
    *out = T();
    // A negative length marks a null array. The output has already been set to zero, so a refusal
    // still leaves a defined value behind.
    if (!bytes || bytes->length < 0) {
        standin::null_argument("value");
        return false;
    }
    // Subtracting on the right avoids the overflow that start plus size could hit near the largest
    // int32_t. The size is cast to a signed type so that short input gives a negative limit: 3
    // bytes for a 4-byte value make it -1, and even start 0 is refused. With 4 bytes only start 0
    // passes.
    if (start < 0 || start > bytes->length - static_cast<int32_t>(sizeof(T))) {
        standin::index_out_of_range("startIndex");
        return false;
    }
    // The bytes go through a local copy because the start need not be aligned for T, and because
    // swapping in place would change the caller's data.
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, static_cast<const uint8_t*>(bytes->data) + start, sizeof(T));
    if (standin::get_bool(self, "IsBigEndian"))
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    std::memcpy(out, raw, sizeof(T));
    return true;
}

template <typename T, typename R = T>
R to(void* self, const PyBytesArg* bytes, int32_t start) {
    // Needs no initial value, as read_at writes it before it can return. Its result is not looked
    // at: after a refusal 0 is returned with the exception pending.
    T v;
    read_at(self, bytes, start, &v);
    return static_cast<R>(v);
}

// Any byte other than zero is true, not just 1.
int32_t ToBoolean(void* h, const PyBytesArg* b, int32_t i) { return to<uint8_t, int32_t>(h, b, i) != 0; }
// Widened from a signed type, so the bytes FF FF read as -1.
int32_t ToInt16(void* h, const PyBytesArg* b, int32_t i) { return to<int16_t, int32_t>(h, b, i); }
int32_t ToInt32(void* h, const PyBytesArg* b, int32_t i) { return to<int32_t>(h, b, i); }
long long ToInt64(void* h, const PyBytesArg* b, int32_t i) { return to<int64_t, long long>(h, b, i); }
uint16_t ToChar(void* h, const PyBytesArg* b, int32_t i) { return to<uint16_t>(h, b, i); }
double ToDouble(void* h, const PyBytesArg* b, int32_t i) { return to<double>(h, b, i); }
float ToSingle(void* h, const PyBytesArg* b, int32_t i) { return to<float>(h, b, i); }
// Widened from an unsigned type, so the same FF FF reads as 65535.
int32_t ToUInt16(void* h, const PyBytesArg* b, int32_t i) { return to<uint16_t, int32_t>(h, b, i); }
uint32_t ToUInt32(void* h, const PyBytesArg* b, int32_t i) { return to<uint32_t>(h, b, i); }
unsigned long long ToUInt64(void* h, const PyBytesArg* b, int32_t i) {
    return to<uint64_t, unsigned long long>(h, b, i);
}

int32_t ToSByte(void*, int32_t value) {
    // The low eight bits are taken as a signed byte: 200 becomes -56, and 0 to 127 stay as they
    // are. One byte has no order, so the converter itself is not consulted.
    return static_cast<int8_t>(static_cast<uint8_t>(value));
}

/* ---- NumberOperations, StringOperations, Ensure, IdSequence, CharsetResolver --------------------- */

constexpr double EPS = 1e-12;

double Epsilon() { return EPS; }

double DegreesToRadians(double degrees) {
    return degrees * M_PI / 180.0;
}

double RadiansToDegrees(double radians) {
    return radians * 180.0 / M_PI;
}

int NearlyEqualNumbers(double a, double b, double epsilon) {
    // The limit is included, unlike in the coordinate comparison, so an epsilon of 0 still accepts
    // equal numbers. A NaN makes the answer false.
    return std::fabs(a - b) <= epsilon;
}

double Clamp(double value, double min, double max) {
    // Reversed bounds are refused, because the tests below would otherwise quietly return one of
    // them depending on their order. Equal bounds are allowed and yield that value.
    if (min > max) {
        standin::refuse(standin::refusal::MIN_GREATER_THAN_MAX);
        return 0.0;
    }
    // A NaN value fails both comparisons and is returned unchanged.
    return value < min ? min : value > max ? max : value;
}

int IsAscii(const PyStringArg* text) {
    if (!text || text->length < 0) {
        standin::null_argument("text");
        return 0;
    }
    // Works on UTF-16 units without joining surrogates: both halves of a pair lie far above 0x7F,
    // so such text is refused at the first half. An empty text counts as ASCII.
    for (char16_t c : units_of(text))
        if (c > 0x7F)
            return 0;
    return 1;
}

// Only ASCII letters are folded, so an accented capital and its small form remain different even
// when case is ignored.
char16_t fold(char16_t c, bool match_case) { return match_case ? c : standin::ascii::lower(c); }

/// Glob matching with the options' wild card, single-character wild card and escape character. The pattern is
/// read into its pieces first, then matched by one pass that goes back only to just after the last wild card
/// taken (a wild card further back can take nothing that one nearer cannot), so that no pattern makes the
/// match recurse or take more than text times pattern steps.
bool glob(const std::u16string& t, const std::u16string& p, void* options) {
    // The options are read once up front, so the match works with one fixed set of characters.
    char16_t wild = standin::get_char(options, "WildCard"), single = standin::get_char(options, "SingleChar");
    char16_t escape = standin::get_char(options, "EscapeChar");
    bool match_case = standin::get_bool(options, "MatchCase");
    enum Kind { LITERAL, ANY, ONE };
    struct Piece {
        Kind kind;
        char16_t c;
    };
    standin::ChargedVector<Piece> pieces;
    for (size_t pi = 0; pi < p.size(); ++pi) {
        char16_t c = p[pi];
        // The order decides when options share a character: the wild card wins over the escape,
        // and the escape over the single-character wild card. An escape at the very end has
        // nothing to protect and does not count as one.
        if (c == wild)
            pieces.push_back({ANY, c});
        else if (c == escape && pi + 1 < p.size())
            pieces.push_back({LITERAL, p[++pi]});
        else
            pieces.push_back({c == single ? ONE : LITERAL, c});
    }
    // star is the last wild card met, or npos before the first one; resume is the text position
    // where the pieces after that wild card were last tried.
    size_t ti = 0, pi = 0, star = std::string::npos, resume = 0;
    while (ti < t.size()) {
        if (pi < pieces.size() && pieces[pi].kind == ANY) {
            // The wild card starts out taking nothing; it grows only when the pieces after it fail
            // to match.
            star = pi++;
            resume = ti;
        } else if (pi < pieces.size() &&
                   (pieces[pi].kind == ONE || fold(t[ti], match_case) == fold(pieces[pi].c, match_case))) {
            ++ti, ++pi;
        } else if (star != std::string::npos) {
            // With text abcbd and pattern a*bd, the first b matches but c is not d, so matching
            // returns to the piece after the wild card and tries from c, then from the second b,
            // where bd fits.
            pi = star + 1;  // the last wild card takes one more character
            ti = ++resume;
        } else {
            // No wild card has been met, so nothing earlier could take up the difference.
            return false;
        }
    }
    // Wild cards left over at the end of the text match nothing; any other piece left over makes
    // the match fail. An empty text therefore matches an empty pattern or one made of wild cards.
    while (pi < pieces.size() && pieces[pi].kind == ANY)
        ++pi;
    return pi == pieces.size();
}

int Matches(const PyStringArg* text, const PyStringArg* pattern, void* options) {
    // Empty strings pass, as only a negative length stands for null.
    if (!options || !text || text->length < 0 || !pattern || pattern->length < 0) {
        standin::null_argument();
        return 0;
    }
    // The null case is answered above with its own exception, so this check is left with handles
    // that are not usable.
    if (rt->check(options))
        return 0;
    return glob(units_of(text), units_of(pattern), options);
}

/// The range refusal naming the parameter `name` gives.
void range_refused(const PyStringArg* name) {
    // The temporary string lives until the end of the whole statement, so the pointer from c_str
    // stays valid during the call. It must not be stored in a variable first.
    standin::out_of_range(true, name && name->length >= 0 ? standin::utf8(name).c_str() : "(null)");
}

void InRange32(int32_t arg, int32_t min, int32_t max_exclusive, const PyStringArg* name) {
    // The lower bound is included and the upper one is not: 0 to 3 accepts 0, 1 and 2. Equal
    // bounds refuse every value.
    if ((arg < min || arg >= max_exclusive))
        range_refused(name);
}

void InRange64(long long arg, long long min, long long max_exclusive, const PyStringArg* name) {
    if ((arg < min || arg >= max_exclusive))
        range_refused(name);
}

void NotSpecialDouble(double arg, const PyStringArg* name) {
    // Refuses NaN and both infinities.
    if (!std::isfinite(arg))
        range_refused(name);
}

void MultiplesTo(int32_t arg, int32_t multiplier, const PyStringArg* name) {
    // Zero is tested first because a remainder by zero is undefined. The argument 0 passes for any
    // other multiplier, and negative multiples such as -6 for 3 pass as well.
    if ((multiplier == 0 || arg % multiplier != 0))
        range_refused(name);
}

/// prefix + 1, prefix + 2, ... (the constructor keeps the prefix as "Prefix").
PyObject* GetNext(void* self) {
    // The new number is stored before the text is built, so a failure further on uses the number
    // up rather than handing it out twice. A counter at 0 with prefix id gives id1.
    int64_t next = standin::get_long(self, "Counter") + 1;
    standin::set_long(self, "Counter", next);
    std::u16string text = standin::get_units(self, "Prefix");
    // The digits are ASCII, so widening each char gives the right UTF-16 unit.
    for (char c : std::to_string(next))
        text += static_cast<char16_t>(c);
    return rt->str_utf16(text.data(), static_cast<int>(text.size()));
}

/// The codec name of a character set as a str ("UTF8" -> "utf-8"); unknown names throw.
PyObject* GetEncoding(const PyStringArg* name) {
    // Dropping dashes and underscores lets the usual spellings meet in one key: ISO-8859-1 and
    // iso_8859_1 both become iso88591.
    std::string key;  // ASCII letters in lower case, other characters as they are
    for (char c : standin::utf8(name))
        if (c != '-' && c != '_')
            key += standin::ascii::lower(c);
    // The keys on the left must be written in the folded form, small letters without dash or
    // underscore, or no input can ever reach them.
    static const char* const known[][2] = {{"utf8", "utf-8"}, {"ascii", "ascii"}, {"usascii", "ascii"},
                                           {"latin1", "latin-1"}, {"iso88591", "latin-1"}, {"utf16", "utf-16"},
                                           {"windows1252", "cp1252"}, {"cp1252", "cp1252"}};
    for (const auto& k : known)
        if (key == k[0])
            return rt->str_utf8(k[1]);
    // Only whole keys match, so a name such as UTF-16LE, folded to utf16le, is refused although
    // utf16 is known.
    standin::refuse(standin::refusal::CHARACTER_SET_NOT_SUPPORTED);
    return nullptr;
}

}  // namespace

// Registers make_converters as the start-up step; the two byte-order getters depend on it having
// run, since the array holds null before that.
STANDIN_HAND_INIT(common_values, make_converters);
// Each row ties a managed class and entry name to a function, its argument keywords and, for most,
// the managed signature. Functions that take the object first go through STANDIN_METHOD, those
// without one through STANDIN_CALL. The number in the name tells overloads apart, and a ref
// argument has one keyword but two C++ parameters, the value coming in and the pointer going out.
STANDIN_ENTRIES(common_values,
    {cls::Common_Coordinate, "getsa_MinValue", STANDIN_CALL(MinValue),
     "Coordinate"},
    {cls::Common_Coordinate, "getsa_MaxValue", STANDIN_CALL(MaxValue), "Coordinate"},
    {cls::Common_Coordinate, "call_000_DistanceTo", STANDIN_METHOD(DistanceTo, other), "Double(Coordinate)"},
    {cls::Common_Coordinate, "call_000_CompareTo", STANDIN_METHOD(CompareTo, other), "Int32(Coordinate)"},
    {cls::Common_Coordinate, "call_000_NearlyEqual", STANDIN_METHOD(NearlyEqual, other), "Boolean(Coordinate)"},
    {cls::Common_Size, "call_000_ToCoordinate", STANDIN_METHOD(ToCoordinate), "Coordinate"},
    {cls::Common_CircularArc, "ctor_001_CircularArc", STANDIN_CALL(ArcOfDoubles, x0, y0, x1, y1, x2, y2),
     "CircularArc(Double, Double, Double, Double, Double, Double)"},
    {cls::Common_CircularArc, "call_000_FromCenter", STANDIN_CALL(FromCenterPoints, center, start, end, clockwise),
     "CircularArc(Coordinate, Coordinate, Coordinate, Boolean)"},
    {cls::Common_CircularArc, "call_001_FromCenter", STANDIN_CALL(FromCenterAngles, center, radius, start_angle_rad, end_angle_rad, clockwise),
     "CircularArc(Coordinate, Double, Double, Double, Boolean)"},
    {cls::Common_CircularArc, "call_000_GetCoordinate", STANDIN_METHOD(ArcCoordinate, angle), "Coordinate(Double)"},
    {cls::Common_CircularArc, "call_000_GrowBoundingRectangle", STANDIN_METHOD(GrowByArc, brect), "Void(BoundingRectangle)"},
    {cls::Common_CircularArc, "get_Radius", STANDIN_METHOD(ArcRadius)}, {cls::Common_CircularArc, "get_Length", STANDIN_METHOD(ArcLength)},
    {cls::Common_CircularArc, "get_CircleCenter", STANDIN_METHOD(ArcCenter), "Coordinate"},
    {cls::Common_CircularArc, "get_IsCircle", STANDIN_METHOD(IsCircle), "Boolean"}, {cls::Common_CircularArc, "get_IsLine", STANDIN_METHOD(IsLine), "Boolean"},
    {cls::Common_CircularArc, "get_IsPoint", STANDIN_METHOD(IsPoint), "Boolean"},
    {cls::Common_CircularArc, "get_IsClockwise", STANDIN_METHOD(IsClockwise), "Boolean"},
    {cls::Common_CircularArc, "get_IsMinor", STANDIN_METHOD(IsMinor), "Boolean"},
    {cls::Common_CircularArc, "call_000_GetNormalizedAngles", STANDIN_METHOD(GetNormalizedAngles, start_angle, mid_angle, end_angle),
     "Void(ref Double, ref Double, ref Double)"},
    {cls::Common_CircularArc, "call_000_Linearize", STANDIN_METHOD(ArcLinearize, result, tolerance, add_endpoints),
     "Void(List`1[Coordinate], Double, Boolean)"},
    {cls::Common_CircularArc, "call_001_Linearize", STANDIN_METHOD(ArcLinearizeMid, result, tolerance, add_endpoints, index_of_mid),
     "Void(List`1[Coordinate], Double, Boolean, ref Int32)"},
    {cls::Common_BezierCurve, "call_000_Linearize", STANDIN_METHOD(BezierLinearize, coordinates, step_size_in_degree),
     "Void(List`1[Coordinate], Double)"},
    {cls::Common_BezierCurve, "call_000_CoordinateAt", STANDIN_METHOD(CoordinateAt, t), "Coordinate(Double)"},
    {cls::Common_Ellipse, "call_000_Linearize", STANDIN_METHOD(EllipseLinearize, coordinates, step_size_in_degrees),
     "Void(List`1[Coordinate], Double)"},
    {cls::Common_EllipticArc, "call_000_Linearize", STANDIN_METHOD(EllipticLinearize, coordinates, step_size_in_degree),
     "Void(List`1[Coordinate], Double)"},
    {cls::Common_Rectangle, "ctor_001_Rectangle", STANDIN_CALL(RectangleFromCorner, top_left, size),
     "Rectangle(Coordinate, Size)"},
    {cls::Common_Rectangle, "get_TopLeft", STANDIN_METHOD(TopLeft), "Coordinate"},
    {cls::Common_Rectangle, "get_BottomLeft", STANDIN_METHOD(BottomLeft),
     "Coordinate"},
    {cls::Common_Rectangle, "get_BottomRight", STANDIN_METHOD(BottomRight), "Coordinate"},
    {cls::Common_Rectangle, "get_TopRight", STANDIN_METHOD(TopRight),
     "Coordinate"},
    {cls::Common_Rectangle, "get_Center", STANDIN_METHOD(Center), "Coordinate"},
    {cls::Common_Rectangle, "get_Area", STANDIN_METHOD(Area)}, {cls::Common_Rectangle, "get_Size", STANDIN_METHOD(RectangleSize), "Size"},
    {cls::Common_BoundingRectangle, "ctor_001_BoundingRectangle", STANDIN_CALL(BoundsFrom, x_min, y_min, x_max, y_max),
     "BoundingRectangle(Double, Double, Double, Double)"},
    {cls::Common_BoundingRectangle, "call_001_Grow", STANDIN_METHOD(GrowXY, x, y)},
    {cls::Common_BoundingRectangle, "call_001_Contains", STANDIN_METHOD(ContainsXY, x, y),
     "Boolean(Double, Double)"},
    {cls::Common_BoundingRectangle, "get_Width", STANDIN_METHOD(Width)},
    {cls::Common_BoundingRectangle, "get_Height", STANDIN_METHOD(Height)},
    {cls::Common_BinaryConverter, "getsa_LittleEndian", STANDIN_CALL(LittleEndian),
     "BinaryConverter"},
    {cls::Common_BinaryConverter, "getsa_BigEndian", STANDIN_CALL(BigEndian), "BinaryConverter"},
    {cls::Common_BinaryConverter, "call_000_GetBytes", STANDIN_METHOD(GetBool, value), "Byte[](Boolean)"},
    {cls::Common_BinaryConverter, "call_001_GetBytes", STANDIN_METHOD(GetInt16, value), "Byte[](Int16)"},
    {cls::Common_BinaryConverter, "call_002_GetBytes", STANDIN_METHOD(GetInt32, value), "Byte[](Int32)"},
    {cls::Common_BinaryConverter, "call_003_GetBytes", STANDIN_METHOD(GetInt64, value), "Byte[](Int64)"},
    {cls::Common_BinaryConverter, "call_004_GetBytes", STANDIN_METHOD(GetChar, value), "Byte[](Char)"},
    {cls::Common_BinaryConverter, "call_005_GetBytes", STANDIN_METHOD(GetUInt16, value), "Byte[](UInt16)"},
    {cls::Common_BinaryConverter, "call_006_GetBytes", STANDIN_METHOD(GetUInt32, value), "Byte[](UInt32)"},
    {cls::Common_BinaryConverter, "call_007_GetBytes", STANDIN_METHOD(GetUInt64, value), "Byte[](UInt64)"},
    {cls::Common_BinaryConverter, "call_008_GetBytes", STANDIN_METHOD(GetSingle, value), "Byte[](Single)"},
    {cls::Common_BinaryConverter, "call_009_GetBytes", STANDIN_METHOD(GetDouble, value), "Byte[](Double)"},
    {cls::Common_BinaryConverter, "call_000_ToSByte", STANDIN_METHOD(ToSByte, value), "SByte(Byte)"},
    {cls::Common_BinaryConverter, "call_000_ToBoolean", STANDIN_METHOD(ToBoolean, value, start_index), "Boolean(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToInt16", STANDIN_METHOD(ToInt16, value, start_index), "Int16(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToInt32", STANDIN_METHOD(ToInt32, value, start_index), "Int32(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToInt64", STANDIN_METHOD(ToInt64, value, start_index), "Int64(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToChar", STANDIN_METHOD(ToChar, value, start_index), "Char(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToDouble", STANDIN_METHOD(ToDouble, value, start_index), "Double(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToSingle", STANDIN_METHOD(ToSingle, value, start_index), "Single(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToUInt16", STANDIN_METHOD(ToUInt16, value, start_index), "UInt16(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToUInt32", STANDIN_METHOD(ToUInt32, value, start_index), "UInt32(Byte[], Int32)"},
    {cls::Common_BinaryConverter, "call_000_ToUInt64", STANDIN_METHOD(ToUInt64, value, start_index), "UInt64(Byte[], Int32)"},
    {cls::Common_NumberOperations, "getsa_Epsilon", STANDIN_CALL(Epsilon)},
    {cls::Common_NumberOperations, "call_000_DegreesToRadians", STANDIN_CALL(DegreesToRadians, degrees)},
    {cls::Common_NumberOperations, "call_000_RadiansToDegrees", STANDIN_CALL(RadiansToDegrees, radians)},
    {cls::Common_NumberOperations, "call_000_NearlyEqual", STANDIN_CALL(NearlyEqualNumbers, a, b, epsilon),
     "Boolean(Double, Double, Double)"},
    {cls::Common_NumberOperations, "call_000_Clamp", STANDIN_CALL(Clamp, value, min, max)},
    {cls::Common_StringOperations, "call_000_IsAscii", STANDIN_CALL(IsAscii, text), "Boolean(String)"},
    {cls::Common_StringOperations, "call_000_Matches", STANDIN_CALL(Matches, text, pattern, options),
     "Boolean(String, String, GlobOptions)"},
    {cls::Common_Ensure, "call_000_InRange", STANDIN_CALL(InRange32, arg, min, max_exclusive, parameter_name),
     "Void(Int32, Int32, Int32, String)"},
    {cls::Common_Ensure, "call_001_InRange", STANDIN_CALL(InRange64, arg, min, max_exclusive, parameter_name),
     "Void(Int64, Int64, Int64, String)"},
    {cls::Common_Ensure, "call_000_NotSpecialDouble", STANDIN_CALL(NotSpecialDouble, arg, parameter_name),
     "Void(Double, String)"},
    {cls::Common_Ensure, "call_000_MultiplesTo", STANDIN_CALL(MultiplesTo, arg, multiplier, parameter_name),
     "Void(Int32, Int32, String)"},
    {cls::Common_IdSequence, "call_000_GetNext", STANDIN_METHOD(GetNext),
     "String"},
    {cls::Common_CharsetResolver, "call_000_GetEncoding", STANDIN_CALL(GetEncoding, charset_name), "Object(String)"});
