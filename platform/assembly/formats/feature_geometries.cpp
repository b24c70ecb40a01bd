// The geometries of the features that the GeoJSON and KML layers read (feature_geometries.h), and the
// Geometry property of features, kept as the property "Geometry" (a reference to the geometry).
//
// GeoJSON: the record is a Feature object, read by RapidJSON into a document; its "geometry" member
// (null or absent: none) becomes a geometry of the model of core/geometry/model.h: Point, LineString, Polygon (the
// first ring exterior, the others interior, as linear rings), MultiPoint, MultiLineString, MultiPolygon and
// GeometryCollection. A position is two or more numbers, the first three read (RFC 7946 leaves what follows
// the altitude to the writer): the third is its Z. A Point with empty coordinates is the empty point.
// KML: the Point, LineString, LinearRing, Polygon (outerBoundaryIs, innerBoundaryIs) or MultiGeometry (a
// geometry collection) of the record's Placemark, from its "lon,lat[,alt]" coordinate tuples; a placemark that
// holds several (a Point and a Track's LineString, as exports write them) gives a geometry collection of them in
// document order, so that none is dropped. Made from the tree its reader builds in its pass over the text as
// the record closes (kml_records.h), and taken by the feature. A Model, Track or MultiTrack wherever it stands
// fails the layer naming the element and its line.
//
// A geometry that does not read (an unknown type, coordinates of the wrong shape, a number that is none)
// fails the whole layer with FormatException "Invalid <format> geometry on line <n>: <what>" (a KML tuple that
// does not read ", column <c>" too, naming its coordinates element): a layer that dropped it would hand out the
// feature as if the file gave it no geometry.
#include "formats/feature_geometries.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/geometry/model.h"
#include "costs.h"
#include "core/held.h"
#include "core/nesting.h"
#include "numbers.h"
#include "formats/json_text.h"
#include "formats/feature_records.h"
#include "formats/kml_records.h"

using standin::rt;
using standin::formats::JsonDocument;
using standin::formats::JsonValue;

namespace standin {
namespace geo {

namespace {

const char* short_name(Shape s) { return std::strrchr(class_of(s), '.') + 1; }

/// What both readers share: the first failure, and geometries built from their members.
struct Build {
    std::string error;
    size_t line = 0;  ///< the line the failure is on, where it is not the record's

    std::nullptr_t fail(const std::string& what) {
        if (error.empty())
            error = what;
        return nullptr;
    }
    /// A new empty geometry of shape `s`.
    Held empty(Shape s) {
        Held h(rt->new_object(class_of(s)));
        standin::set_bool(h.get(), "HasZ", false);
        standin::set_bool(h.get(), "HasM", false);
        return h;
    }
    /// A new empty point.
    Held empty_point() {
        Held p(empty(POINT));
        if (p)
            standin::set_bool(p.get(), "Empty", true);
        return p;
    }
    /// Adds a member as an item or as the exterior ring; the whole takes on its Z.
    static void adopt(const Held& h, Held member, bool as_ring) {
        if (as_ring)
            set_ring(h.get(), member.get());
        else
            append(h.get(), member.get());
        if (standin::get_bool(member.get(), "HasZ"))
            standin::set_bool(h.get(), "HasZ", true);
    }
};

/// Raises FormatException "Invalid <format> geometry on line <line>: <what>"; false.
bool refuse(const char* format, size_t line, const std::string& what) {
    return standin::invalid_geometry(format, line, what);
}

bool finish(void* feature, Build& b, Held geometry, const char* format, int line) {
    if (!b.error.empty()) {
        geometry.reset();
        return refuse(format, b.line ? b.line : size_t(line), b.error);
    }
    if (geometry)
        standin::set_handle(feature, "Geometry", geometry.get());
    return true;
}

/* ---- GeoJSON ------------------------------------------------------------------------------------- */

/// The value of `object`'s member `name` (the last, as JSON reads a repeated name), or null.
const JsonValue* member(const JsonValue& object, std::string_view name) {
    const JsonValue* found = nullptr;
    for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m)
        if (std::string_view(m->name.GetString(), m->name.GetStringLength()) == name)
            found = &m->value;
    return found;
}

std::string_view text_of(const JsonValue& v) { return std::string_view(v.GetString(), v.GetStringLength()); }

// The record's nesting is bounded by its reader (geojson_records.cpp), and so the depth of these calls.
struct GeoJsonBuild : Build {
    void* position(const JsonValue& j) {
        bool numbers = j.IsArray() && j.Size() >= 2;
        for (rapidjson::SizeType i = 0; numbers && i < j.Size(); ++i)
            numbers = j[i].IsNumber();
        if (!numbers)
            return fail("a position is an array of two or more numbers");
        Coord c;
        c.x = j[0].GetDouble();
        c.y = j[1].GetDouble();
        bool z = j.Size() > 2;
        c.z = z ? j[2].GetDouble() : 0;
        return new_point(c, z, false);
    }

    void* shaped(Shape s, const JsonValue& coordinates) {
        if (s == POINT && coordinates.IsArray() && coordinates.Empty())
            return empty_point().release();
        if (s == POINT)
            return position(coordinates);
        if (!coordinates.IsArray())
            return fail(std::string("the coordinates of a ") + short_name(s) + " are no array");
        Shape part = s == POLYGON ? LINEAR_RING : s == MULTI_POINT ? POINT : s == MULTI_LINE_STRING ? LINE_STRING
                     : s == MULTI_POLYGON ? POLYGON : NONE;  // NONE: positions
        Held h(empty(s));
        for (rapidjson::SizeType i = 0; h && i < coordinates.Size(); ++i) {
            Held e(part == NONE ? position(coordinates[i]) : shaped(part, coordinates[i]));
            if (!e)
                return nullptr;
            adopt(h, std::move(e), s == POLYGON && i == 0);
        }
        if (h && s == LINEAR_RING)
            close_ring(h.get());  // stored closed, as other programs read a ring
        return h.release();
    }

    void* geometry(const JsonValue& g) {
        if (!g.IsObject())
            return fail("a geometry is an object or null");
        const JsonValue* type = member(g, "type");
        if (!type)
            return fail("the geometry has no \"type\"");
        if (!type->IsString())
            return fail("the geometry's \"type\" is no string");
        const std::string_view name = text_of(*type);
        if (name == "GeometryCollection") {
            const JsonValue* members = member(g, "geometries");
            if (!members || !members->IsArray())
                return fail("a GeometryCollection lists its \"geometries\" in an array");
            Held h(empty(GEOMETRY_COLLECTION));
            for (rapidjson::SizeType i = 0; h && i < members->Size(); ++i) {
                Held e(geometry((*members)[i]));
                if (!e)
                    return nullptr;
                adopt(h, std::move(e), false);
            }
            return h.release();
        }
        for (Shape s : {POINT, LINE_STRING, POLYGON, MULTI_POINT, MULTI_LINE_STRING, MULTI_POLYGON}) {
            if (name != short_name(s))
                continue;
            const JsonValue* coordinates = member(g, "coordinates");
            return coordinates ? shaped(s, *coordinates) : fail("a " + std::string(name) + " has no \"coordinates\"");
        }
        return fail("unknown geometry type '" + std::string(name) + "'");
    }
};

/* ---- KML ----------------------------------------------------------------------------------------- */

struct KmlBuild : Build {
    size_t column = SIZE_MAX;  ///< the column the failure is at, where it names one

    /// Fails on the line of the element `e`, at `at` where the failure names a column: the first failure keeps
    /// its place, as it keeps its text.
    std::nullptr_t fail_on(const formats::KmlElement& e, size_t at, const std::string& what) {
        if (error.empty()) {
            line = e.line;
            column = at;
        }
        return fail(what);
    }

    /// Fails naming the coordinates element `c`, at its line and column.
    std::nullptr_t fail_in(const formats::KmlElement& c, const std::string& what) { return fail_on(c, c.column, what); }

    /// Fails naming the element `e`, on its line.
    std::nullptr_t fail_at(const formats::KmlElement& e, const std::string& what) {
        return fail_on(e, SIZE_MAX, std::string("the ") + formats::name_of(e.kind) + " element " + what);
    }

    /// Calls `fn(coord, has_z)` on each of the element's "lon,lat[,alt]" coordinate tuples, in order; false,
    /// with the failure kept, at the first tuple that is none. Tuples stand apart by white space, their
    /// ordinates by commas; white space after a comma is inside a tuple ("-123.1, 49.2", as hand-written
    /// files have it), since no tuple ends in a comma: the only reading that gives tuples.
    template <class F>
    bool tuples(const formats::KmlElement* e, F fn) {
        const formats::KmlElement* c = e ? e->child(formats::KmlKind::COORDINATES) : nullptr;
        const std::string_view text = c ? std::string_view(c->text.data(), c->text.size()) : std::string_view();
        constexpr const char* SPACE = " \t\r\n";
        for (size_t i = text.find_first_not_of(SPACE); i != std::string_view::npos; i = text.find_first_not_of(SPACE, i)) {
            size_t end = std::min(text.find_first_of(SPACE, i), text.size());
            for (size_t next; text[end - 1] == ',' && (next = text.find_first_not_of(SPACE, end)) != std::string_view::npos;)
                end = std::min(text.find_first_of(SPACE, next), text.size());
            std::string_view tuple = text.substr(i, end - i);
            i = end;
            double v[3] = {0, 0, 0};
            size_t n = 0;
            for (size_t at = 0; at <= tuple.size() && n < 4; ++n) {
                size_t comma = std::min(tuple.find(',', at), tuple.size());
                std::string part(tuple.substr(at, comma - at));
                double x = 0;
                if (!standin::numbers::read_all(part, &x))
                    n = 4;  // not a number
                else if (n < 3)
                    v[n] = x;
                at = comma + 1;
            }
            if (n < 2 || n > 3) {
                fail_in(*c, "the coordinate tuple '" + std::string(tuple) + "' is not lon,lat[,alt]");
                return false;
            }
            Coord co;
            co.x = v[0];
            co.y = v[1];
            co.z = v[2];
            fn(co, n == 3);
        }
        return true;
    }

    /// The points of the element's coordinate tuples appended to a new geometry of shape `s`.
    void* points(Shape s, const formats::KmlElement* e) {
        Held h(empty(s));
        bool read = h && tuples(e, [&](const Coord& co, bool z) { adopt(h, Held(new_point(co, z, false)), false); });
        if (read && s == LINEAR_RING)
            close_ring(h.get());  // stored closed, as other programs read a ring
        return read ? h.release() : nullptr;
    }

    /// A Point's one tuple, made a point alone: a list made to count them would die in the call and stay
    /// charged to it until the call ends, one per feature of a layer. No tuple is the empty point, as no tuple
    /// of a LineString is the empty line string.
    void* point(const formats::KmlElement& e) {
        Coord first;
        bool z = false;
        size_t n = 0;
        if (!tuples(&e, [&](const Coord& co, bool has_z) {
                if (n++ == 0) {
                    first = co;
                    z = has_z;
                }
            }))
            return nullptr;
        if (n == 0)
            return empty_point().release();
        return n == 1 ? new_point(first, z, false)
                      : fail_in(*e.child(formats::KmlKind::COORDINATES), "a Point has one coordinate tuple");
    }

    /// Adds the ring of a LinearRing (none: an empty one) to the polygon `h`.
    bool ring(const Held& h, const formats::KmlElement* linear_ring, bool exterior) {
        Held r(points(LINEAR_RING, linear_ring));
        if (!r)
            return false;
        adopt(h, std::move(r), exterior);
        return true;
    }

    /// A Polygon's rings: its outerBoundaryIs's LinearRing exterior, every LinearRing of each innerBoundaryIs a
    /// hole, in order. A second outer ring, or holes without one, fail naming the element: none is dropped.
    void* polygon(const formats::KmlElement& e) {
        using formats::KmlKind;
        const formats::KmlElement* outer = nullptr;
        const formats::KmlElement* hole = nullptr;  // the first LinearRing of an innerBoundaryIs
        for (const formats::KmlElement& b : e.children) {
            if (b.kind == KmlKind::OUTER_BOUNDARY && outer)
                return fail_at(b, "is a second outer boundary of its Polygon");
            for (const formats::KmlElement& r : b.children) {
                if (r.kind != KmlKind::LINEAR_RING)
                    continue;
                if (b.kind == KmlKind::OUTER_BOUNDARY && &r != b.child(KmlKind::LINEAR_RING))
                    return fail_at(r, "is a second ring of its outerBoundaryIs");
                if (b.kind == KmlKind::INNER_BOUNDARY && !hole)
                    hole = &b;
            }
            if (b.kind == KmlKind::OUTER_BOUNDARY)
                outer = &b;
        }
        if (hole && !outer)
            return fail_at(*hole, "is in a Polygon without an outerBoundaryIs");
        Held h(empty(POLYGON));
        if (!h || (outer && !ring(h, outer->child(KmlKind::LINEAR_RING), true)))
            return nullptr;
        for (const formats::KmlElement& b : e.children)
            for (const formats::KmlElement& r : b.children)
                if (b.kind == KmlKind::INNER_BOUNDARY && r.kind == KmlKind::LINEAR_RING && !ring(h, &r, false))
                    return nullptr;
        return h.release();
    }

    /// The geometry of a geometry element; null for an element that is none (a name, a style, ...).
    void* geometry(const formats::KmlElement& e) {
        using formats::KmlKind;
        switch (e.kind) {
        case KmlKind::POINT:
            return point(e);
        case KmlKind::LINE_STRING:
            return points(LINE_STRING, &e);
        case KmlKind::LINEAR_RING:
            return points(LINEAR_RING, &e);
        case KmlKind::POLYGON:
            return polygon(e);
        // The tree is no deeper than the parser takes (core/nesting.h), and so these calls.
        case KmlKind::MULTI_GEOMETRY: {
            Held h(empty(GEOMETRY_COLLECTION));
            for (const formats::KmlElement& m : e.children) {
                if (!h)
                    return nullptr;
                Held g(geometry(m));
                if (!error.empty())
                    return nullptr;
                if (g)
                    adopt(h, std::move(g), false);
            }
            return h.release();
        }
        // The other geometries a placemark may hold: a 3D model, and the tracks of Google's extension.
        case KmlKind::MODEL:
        case KmlKind::TRACK:
        case KmlKind::MULTI_TRACK:
            return fail_at(e, "is a geometry this reader does not read");
        default:
            return nullptr;  // no geometry
        }
    }
};

/* ---- the feature entries ------------------------------------------------------------------------- */

void get_Geometry(void* feature, PyObjectOutArg* out) {
    StandinValue v;
    standin::hand_out(out, rt->get_prop(feature, "Geometry", &v) ? standin::held_value(v) : Held());
}

void set_Geometry(void* feature, const VariantArg* geometry) {
    standin::set_handle(feature, "Geometry", arg(geometry));
}

}  // namespace

bool read_geojson_geometry(void* feature, std::string_view record, int line) {
    GeoJsonBuild b;
    JsonDocument object;  // the record, a Feature object its reader found; its tree goes when the read ends
    const JsonValue* g = nullptr;
    if (formats::parse_json(object, record) && object.IsObject())
        g = member(object, "geometry");
    else
        b.fail("the record is no JSON Feature object");
    Held geometry(g && !g->IsNull() ? b.geometry(*g) : nullptr);
    return finish(feature, b, std::move(geometry), "GeoJSON", line);
}

bool make_kml_geometry(const formats::KmlElement& record, Held& out, std::string& what, size_t& line,
                       size_t& column) {
    KmlBuild b;
    Held all;  // the geometry collection of a placemark that holds more than one
    for (size_t i = 0; i < record.children.size() && b.error.empty(); ++i) {
        Held g(b.geometry(record.children[i]));
        if (!g)
            continue;
        if (out && !all) {
            all = b.empty(GEOMETRY_COLLECTION);
            if (all)
                Build::adopt(all, std::move(out), false);
        }
        if (all)
            Build::adopt(all, std::move(g), false);
        else
            out = std::move(g);
    }
    if (all)
        out = std::move(all);
    if (b.error.empty())
        return true;
    out.reset();
    what = b.error;
    line = b.line;
    column = b.column;
    return false;
}

bool read_kml_geometry(void* feature, const formats::Record& record) {
    if (record.failure && record.failure_column != SIZE_MAX)
        return standin::invalid_geometry("KML", record.failure_line, record.failure_column, *record.failure);
    if (record.failure)
        return refuse("KML", record.failure_line ? record.failure_line : record.line, *record.failure);
    if (record.geometry && *record.geometry)
        standin::set_handle(feature, "Geometry", record.geometry->get());
    return true;
}

STANDIN_ENTRIES(feature_geometries, {cls::Feature, "get_Geometry", STANDIN_METHOD(get_Geometry), "IGeometry"},
                {cls::Feature, "set_Geometry", STANDIN_METHOD(set_Geometry), "Void(IGeometry)"},
                {cls::DynamicFeature, "get_Geometry", STANDIN_METHOD(get_Geometry), "IGeometry"},
                {cls::DynamicFeature, "set_Geometry", STANDIN_METHOD(set_Geometry), "Void(IGeometry)"});

}  // namespace geo
}  // namespace standin
