// The geometries of the features that the GeoJSON and KML layers read (feature_geometries.h), and the
// Geometry property of features, kept as the property "Geometry" (a reference to the geometry).
//
// GeoJSON: the record holds a Feature object (the first object of the record whose "type" is
// "Feature"); its "geometry" member (null or absent: none) becomes a geometry of the model of
// geometries.h: Point, LineString, Polygon (the first ring exterior, the others interior, as linear
// rings), MultiPoint, MultiLineString, MultiPolygon and GeometryCollection. A third number of a position
// is its Z; a Point with empty coordinates is the empty point.
// KML: the first Point, LineString, Polygon (outerBoundaryIs, innerBoundaryIs) or MultiGeometry (a
// geometry collection) of the record's Placemark, from its "lon,lat[,alt]" coordinate tuples.
//
// A geometry that does not read (an unknown type, coordinates of the wrong shape, a number that is none)
// fails the whole layer with FormatException "Invalid <format> geometry on line <n>: <what>": a layer
// that dropped it would hand out the feature as if the file gave it no geometry.
#include "formats/feature_geometries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometries/geometries.h"
#include "costs.h"
#include "core/held.h"
#include "core/nesting.h"
#include "formats/kml_records.h"

using standin::rt;

namespace standin {
namespace geo {

namespace {

const char* short_name(Shape s) { return std::strrchr(class_of(s), '.') + 1; }

void set_geometry(void* feature, void* geometry) {
    StandinValue v{};
    v.kind = geometry ? STANDIN_V_HANDLE : STANDIN_V_EMPTY;
    v.ptr = geometry;
    rt->set_prop(feature, "Geometry", &v);
}

/// What both readers share: the first failure, the trees kept for the call, and geometries built from their
/// members.
struct Build {
    Kept& kept;
    std::string error;

    std::nullptr_t fail(const std::string& what) {
        if (error.empty())
            error = what;
        return nullptr;
    }
    /// A new empty geometry of shape `s`.
    Held empty(Shape s) {
        Held h(rt->new_object(class_of(s)));
        set_flag(h.get(), "HasZ", false);
        set_flag(h.get(), "HasM", false);
        return h;
    }
    /// Adds a member as an item or as the exterior ring; the whole takes on its Z.
    static void adopt(const Held& h, Held member, bool as_ring) {
        if (as_ring)
            set_ring(h.get(), member.get());
        else
            append(h.get(), member.get());
        if (flag(member.get(), "HasZ"))
            set_flag(h.get(), "HasZ", true);
    }
};

bool finish(void* feature, Build& b, Held geometry, const char* format, int line) {
    if (b.kept.refused())
        return false;  // refused with OutOfMemoryException
    if (!b.error.empty()) {
        geometry.reset();
        rt->raise("FormatException",
                  ("Invalid " + std::string(format) + " geometry on line " + std::to_string(line) + ": " + b.error).c_str());
        return false;
    }
    if (geometry)
        set_geometry(feature, geometry.get());
    return true;
}

/* ---- GeoJSON ------------------------------------------------------------------------------------- */

struct Json {
    enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
    double number = 0;
    std::string text;
    std::vector<std::string> keys;  ///< of an object, one per item
    std::vector<Json> items;        ///< the items of an array, the values of an object

    const Json* member(const char* key) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key)
                return &items[i];
        return nullptr;
    }
};

struct JsonReader {
    const char* p;
    const char* end;
    Kept& kept;  ///< every value of the tree, which lives while its geometry is built

    void skip() {
        while (p < end && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
    }
    bool at(char c) {
        skip();
        if (p >= end || *p != c)
            return false;
        ++p;
        return true;
    }
    bool literal(const char* word) {
        size_t n = std::strlen(word);
        if (size_t(end - p) < n || std::strncmp(p, word, n) != 0)
            return false;
        p += n;
        return true;
    }
    // Escapes keep the escaped character (\uXXXX its digits): only keys and type names are read.
    bool string(std::string& out) {
        if (!at('"'))
            return false;
        for (; p < end && *p != '"'; ++p) {
            if (*p == '\\' && ++p >= end)
                return false;
            out += *p;
        }
        return p < end && *p++ == '"';
    }
    bool number(Json& out) {
        if (*p != '-' && !std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        char* stop = nullptr;
        out.kind = Json::NUMBER;
        out.number = std::strtod(p, &stop);  // the record is a NUL-terminated string
        p = stop;
        return true;
    }
    // Members of an object (`close` '}') or items of an array (']').
    bool items(Json& out, char close, size_t depth) {
        if (at(close))
            return true;
        do {
            std::string key;
            if (close == '}' && (!string(key) || !at(':')))
                return false;
            Json item;
            // The item in its parent's list, at a capacity that may just have doubled, and its key.
            if (!kept.charge(2 * int64_t(sizeof(Json)) + int64_t(sizeof(std::string))) || !value(item, depth + 1))
                return false;
            if (close == '}')
                out.keys.push_back(key);
            out.items.push_back(std::move(item));
        } while (at(','));
        return at(close);
    }
    bool value(Json& out, size_t depth) {
        skip();
        if (p >= end || depth > MAX_NESTING)  // deeper JSON is refused
            return false;
        switch (*p) {
        case '{': ++p; out.kind = Json::OBJECT; return items(out, '}', depth);
        case '[': ++p; out.kind = Json::ARRAY; return items(out, ']', depth);
        case '"': out.kind = Json::STRING; return string(out.text) && kept.charge(int64_t(out.text.size()));
        case 't': out.kind = Json::BOOL; out.number = 1; return literal("true");
        case 'f': out.kind = Json::BOOL; return literal("false");
        case 'n': return literal("null");
        default: return number(out);
        }
    }
};

/// The first object of the record whose "type" is "Feature"; what its tree holds stays kept in `kept`,
/// what the trees tried before it held is given back.
bool feature_object(const std::string& record, Json& out, Kept& kept) {
    for (size_t at = record.find('{'); at != std::string::npos && !kept.refused(); at = record.find('{', at + 1)) {
        JsonReader r{record.c_str() + at, record.c_str() + record.size(), kept};
        Json j;
        int64_t before = kept.bytes();
        if (!r.value(j, 0)) {
            kept.give_back(kept.bytes() - before);
            continue;
        }
        const Json* type = j.member("type");
        if (type && type->kind == Json::STRING && type->text == "Feature") {
            out = std::move(j);
            return true;
        }
        kept.give_back(kept.bytes() - before);
    }
    return false;
}

struct GeoJsonBuild : Build {
    void* position(const Json& j) {
        bool numbers = j.kind == Json::ARRAY && j.items.size() >= 2;
        for (const Json& n : j.items)
            numbers = numbers && n.kind == Json::NUMBER;
        if (!numbers)
            return fail("a position is an array of two or three numbers");
        Coord c;
        c.x = j.items[0].number;
        c.y = j.items[1].number;
        bool z = j.items.size() > 2;
        c.z = z ? j.items[2].number : 0;
        return new_point(c, z, false);
    }

    void* shaped(Shape s, const Json& coordinates) {
        if (s == POINT && coordinates.kind == Json::ARRAY && coordinates.items.empty()) {
            Held p(empty(POINT));
            if (p)
                set_flag(p.get(), "Empty", true);
            return p.release();
        }
        if (s == POINT)
            return position(coordinates);
        if (coordinates.kind != Json::ARRAY)
            return fail(std::string("the coordinates of a ") + short_name(s) + " are no array");
        Shape part = s == POLYGON ? LINEAR_RING : s == MULTI_POINT ? POINT : s == MULTI_LINE_STRING ? LINE_STRING
                     : s == MULTI_POLYGON ? POLYGON : NONE;  // NONE: positions
        Held h(empty(s));
        for (size_t i = 0; h && i < coordinates.items.size(); ++i) {
            Held e(part == NONE ? position(coordinates.items[i]) : shaped(part, coordinates.items[i]));
            if (!e)
                return nullptr;
            adopt(h, std::move(e), s == POLYGON && i == 0);
        }
        return h.release();
    }

    void* geometry(const Json& g) {
        if (g.kind != Json::OBJECT)
            return fail("a geometry is an object or null");
        const Json* type = g.member("type");
        if (!type || type->kind != Json::STRING)
            return fail("the geometry has no \"type\"");
        if (type->text == "GeometryCollection") {
            const Json* members = g.member("geometries");
            if (!members || members->kind != Json::ARRAY)
                return fail("a GeometryCollection lists its \"geometries\" in an array");
            Held h(empty(GEOMETRY_COLLECTION));
            for (size_t i = 0; h && i < members->items.size(); ++i) {
                const Json& m = members->items[i];
                Held e(geometry(m));
                if (!e)
                    return nullptr;
                adopt(h, std::move(e), false);
            }
            return h.release();
        }
        for (Shape s : {POINT, LINE_STRING, POLYGON, MULTI_POINT, MULTI_LINE_STRING, MULTI_POLYGON}) {
            if (type->text != short_name(s))
                continue;
            const Json* coordinates = g.member("coordinates");
            return coordinates ? shaped(s, *coordinates) : fail("a " + type->text + " has no \"coordinates\"");
        }
        return fail("unknown geometry type '" + type->text + "'");
    }
};

/* ---- KML ----------------------------------------------------------------------------------------- */

struct KmlBuild : Build {
    /// The points of the element's coordinate tuples appended to a new geometry of shape `s`.
    void* points(Shape s, const formats::KmlElement* e) {
        const formats::KmlElement* c = e ? e->child("coordinates") : nullptr;
        const std::string text = c ? std::string(c->text.data(), c->text.size()) : std::string();
        Held h(empty(s));
        for (size_t i = text.find_first_not_of(" \t\r\n"); h && i != std::string::npos;
             i = text.find_first_not_of(" \t\r\n", i)) {
            size_t end = std::min(text.find_first_of(" \t\r\n", i), text.size());
            std::string tuple = text.substr(i, end - i);
            i = end;
            double v[3] = {0, 0, 0};
            size_t n = 0;
            for (size_t at = 0; at <= tuple.size() && n < 4; ++n) {
                size_t comma = std::min(tuple.find(',', at), tuple.size());
                std::string part = tuple.substr(at, comma - at);
                char* stop = nullptr;
                double x = std::strtod(part.c_str(), &stop);
                if (part.empty() || *stop)
                    n = 4;  // not a number
                else if (n < 3)
                    v[n] = x;
                at = comma + 1;
            }
            if (n < 2 || n > 3) {
                return fail("the coordinate tuple '" + tuple + "' is not lon,lat[,alt]");
            }
            Coord co;
            co.x = v[0];
            co.y = v[1];
            co.z = v[2];
            adopt(h, Held(new_point(co, n == 3, false)), false);
        }
        return h.release();
    }

    void* geometry(const formats::KmlElement& e) {
        if (e.name == "Point") {
            Held list(points(LINE_STRING, &e));  // its tuples, to count them
            Held p(list && count(list.get()) == 1 ? held_item(list.get(), 0) : Held());
            return p || !error.empty() ? p.release() : fail("a Point has one coordinate tuple");
        }
        if (e.name == "LineString")
            return points(LINE_STRING, &e);
        if (e.name == "Polygon") {
            Held h(empty(POLYGON));
            bool first = true;
            for (const formats::KmlElement& b : e.children) {
                if (!h)
                    return nullptr;
                if (b.name != (first ? "outerBoundaryIs" : "innerBoundaryIs"))
                    continue;
                Held r(points(LINEAR_RING, b.child("LinearRing")));
                if (!r)
                    return nullptr;
                adopt(h, std::move(r), first);
                first = false;
            }
            return h.release();
        }
        if (e.name == "MultiGeometry") {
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
        return nullptr;  // not a geometry element
    }
};

/* ---- the feature entries ------------------------------------------------------------------------- */

constexpr char FEATURE[] = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_Feature_77F1A941";
constexpr char DYNAMIC[] = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_DynamicF_022C5186";

template <const char* CLS>
void get_Geometry(void* feature, PyObjectOutArg* out) {
    if (rt->call(CLS, "get_Geometry", "hp", feature, out) || rt->check(feature))
        return;
    StandinValue v;
    standin::hand_out(out, rt->get_prop(feature, "Geometry", &v) ? standin::held_value(v) : Held());
}

template <const char* CLS>
void set_Geometry(void* feature, const VariantArg* geometry) {
    if (rt->call(CLS, "set_Geometry", "hv", feature, geometry) || rt->check(feature))
        return;
    set_geometry(feature, arg(geometry));
}

}  // namespace

bool read_geojson_geometry(void* feature, const std::string& record, int line) {
    Kept kept;
    GeoJsonBuild b{{kept}};
    Json object;
    const Json* g = nullptr;
    int64_t before = kept.bytes();
    if (feature_object(record, object, kept))
        g = object.member("geometry");
    else if (record.find("\"geometry\"") != std::string::npos)
        b.fail("the record is no JSON Feature object");
    int64_t tree = kept.bytes() - before;
    Held geometry(g && g->kind != Json::NUL && !kept.refused() ? b.geometry(*g) : nullptr);
    kept.give_back(tree);  // the tree goes once the geometry is built
    return finish(feature, b, std::move(geometry), "GeoJSON", line);
}

bool read_kml_geometry(void* feature, const std::string& record, int line) {
    Kept kept;  // the builder's: the tree is charged where it is allocated
    KmlBuild b{{kept}};
    formats::KmlElement placemark;
    Held geometry;
    if (formats::read_kml_tree(record, placemark, b.error))
        for (size_t i = 0; i < placemark.children.size() && !geometry && b.error.empty(); ++i)
            geometry.reset(b.geometry(placemark.children[i]));
    return finish(feature, b, std::move(geometry), "KML", line);
}

STANDIN_ENTRIES(feature_geometries, {FEATURE, "get_Geometry", STANDIN_FN(get_Geometry<FEATURE>), "IGeometry"},
                {FEATURE, "set_Geometry", STANDIN_FN(set_Geometry<FEATURE>), "Void(IGeometry)"},
                {DYNAMIC, "get_Geometry", STANDIN_FN(get_Geometry<DYNAMIC>), "IGeometry"},
                {DYNAMIC, "set_Geometry", STANDIN_FN(set_Geometry<DYNAMIC>), "Void(IGeometry)"});

}  // namespace geo
}  // namespace standin
