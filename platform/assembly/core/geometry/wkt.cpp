// Well-known text of the stand-in's geometries: the writer behind as_text and the reader behind from_text.
// Variant 0 writes X and Y only; 1 (ISO) adds the Z, M or ZM tag (after every keyword, a member's too) and
// those ordinates; 2 writes as 1, after "SRID=<id>;" when the geometry's spatial reference system has an
// EPSG code.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/charged.h"
#include "numbers.h"
#include "core/geometry/model.h"
#include "text.h"
#include "costs.h"
#include "core/geometry/walk.h"
#include "core/geometry/wkt.h"
#include "core/held.h"
#include "core/refusals.h"
#include "core/nesting.h"

namespace standin {
namespace geo {

namespace {

// A geometry of no shape of its own (the empty answer of an operation not computed) writes as the empty
// collection, which reads back.
const char* keyword(Shape s) {
    static const char* names[] = {"GEOMETRYCOLLECTION", "GEOMETRYCOLLECTION", "POINT", "LINESTRING", "LINEARRING", "CIRCULARSTRING", "COMPOUNDCURVE",
                                  "CURVEPOLYGON", "POLYGON", "MULTIPOINT", "MULTICURVE", "MULTILINESTRING",
                                  "MULTISURFACE", "MULTIPOLYGON", "GEOMETRYCOLLECTION"};
    return names[s];
}

struct Writer {
    bool z = false, m = false;
    std::string out;

    /// The Z, M or ZM tag after a keyword, and the space before the body.
    std::string tag() const { return std::string(z || m ? " " : "") + (z ? "Z" : "") + (m ? "M" : "") + " "; }

    void coord(void* p) {
        Coord c = coords(p);
        out += numbers::shortest(c.x) + " " + numbers::shortest(c.y);
        if (z)
            out += " " + numbers::shortest(c.z);
        if (m)
            out += " " + numbers::shortest(c.m);
    }

    void point_body(void* p) {
        if (point_empty(p)) {
            out += "EMPTY";
            return;
        }
        out += "(";
        coord(p);
        out += ")";
    }

    void points(void* h) {
        if (!count(h))
            return void(out += "EMPTY");
        out += "(";
        for (int32_t i = 0; i < count(h); ++i) {
            Held p(held_item(h, i));
            out += i ? ", " : "";
            coord(p.get());
        }
        out += ")";
    }

    /// Whether a member of a `parent` writes its keyword.
    static bool tagged(Shape parent, Shape member) {
        switch (parent) {
        case MULTI_POINT:
        case MULTI_LINE_STRING:
        case MULTI_POLYGON:
        case POLYGON:
            return false;
        case COMPOUND_CURVE:
        case MULTI_CURVE:
        case CURVE_POLYGON:
            return member != LINE_STRING && member != LINEAR_RING;
        case MULTI_SURFACE:
            return member != POLYGON;
        default:
            return true;
        }
    }

    /// Whether the parts of `p` are written (walked) below it.
    static bool opened(const Part& p) {
        return p.h && (is_polygon(p.shape) ? has_ring(p.h) : count(p.h) > 0);
    }

    /// The fewest bytes the text of `p` takes of its own, every ordinate at least one digit: the refusal of
    /// a text beyond what one request is given counts these before anything is written.
    static Weight least(const Part& p) {
        int64_t own = p.depth > 0 && p.index > 0 ? 2 : 0;  // ", "
        if (p.depth > 0 && p.h && tagged(p.parent, p.shape))
            own += int64_t(std::strlen(keyword(p.shape))) + 1;
        if (p.shape == POINT)
            return Weight{own + 5, false};  // "EMPTY" or "(x y)"
        if (p.h && is_point_list(p.shape)) {  // "(x y, x y)" counted from the number of points, not walked
            int64_t n = std::max(count(p.h), 0);
            return Weight{own + (n ? 2 + 3 * n + 2 * (n - 1) : 5), false};
        }
        bool parts = opened(p);
        return Weight{own + (parts ? 2 : 5), parts};  // "(" ... ")" or "EMPTY"
    }

    /// The body of `h` (its keyword written by the caller), its members walked in place; false, with
    /// OutOfMemoryException raised, for a text beyond what one request is given.
    bool body(void* h) {
        if (!affordable(tally(h, MOST_BYTES, least)))
            return false;
        bool whole = walk(
            h,
            [&](const Part& p) {
                if (out.size() > size_t(MOST_BYTES))
                    return Next::stop;  // longer ordinates than counted
                if (p.depth > 0) {
                    out += p.index > 0 ? ", " : "";
                    if (p.h && tagged(p.parent, p.shape)) {  // a member with its keyword has its tag too
                        out += keyword(p.shape);
                        out += tag();
                    }
                }
                bool parts = opened(p);
                if (p.shape == POINT)
                    point_body(p.h);
                else if (is_point_list(p.shape))
                    points(p.h);
                else
                    out += parts ? "(" : "EMPTY";
                return next_of(parts && p.shape != POINT && !is_point_list(p.shape));
            },
            [&](const Part&) { out += ")"; });
        return whole || affordable(int64_t(out.size()));
    }
};

/* ---- reading ------------------------------------------------------------------------------------- */

struct Reader {
    const char* p;
    const char* end;  // of the whole text
    bool failed = false;
    size_t depth = 0;  // of the geometry being read: the outermost is at 0

    void skip() {
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
    }
    bool take(char c) {
        skip();
        if (*p != c)
            return false;
        ++p;
        return true;
    }
    std::string word() {
        skip();
        std::string w;
        while (std::isalpha(static_cast<unsigned char>(*p)))
            w += static_cast<char>(std::toupper(static_cast<unsigned char>(*p++)));
        return w;
    }
    /// Whether a keyword comes next (a member written with its kind), not EMPTY or a body.
    bool keyword_next() {
        skip();
        const char* save = p;
        bool tagged = std::isalpha(static_cast<unsigned char>(*p)) && word() != "EMPTY";
        p = save;
        return tagged;
    }
    double num() {
        skip();
        double v = 0;
        size_t used = numbers::read(std::string_view(p, static_cast<size_t>(end - p)), &v);
        failed = failed || used == 0;
        p += used;
        return v;
    }
    bool empty_word() {
        const char* save = p;
        if (word() == "EMPTY")
            return true;
        p = save;
        return false;
    }


    Held point_body(bool z, bool m) {
        Held pt(rt->new_object(class_of(POINT)));
        if (empty_word()) {
            standin::set_bool(pt.get(), "Empty", true);
            standin::set_bool(pt.get(), "HasZ", z);
            standin::set_bool(pt.get(), "HasM", m);
            return pt;
        }
        bool paren = take('(');
        Coord c = coordinate(z, m);
        if (paren && !take(')'))
            failed = true;
        set_point(pt.get(), c, z, m);
        return pt;
    }

    Coord coordinate(bool& z, bool& m) {
        Coord c;
        c.x = num();
        c.y = num();
        skip();
        bool more = *p && *p != ',' && *p != ')';
        if (more && !z && !m) {  // untagged extra ordinates: Z, then M
            z = true;
        }
        if (z && more) {
            c.z = num();
            skip();
            more = *p && *p != ',' && *p != ')';
        }
        if (more) {
            m = true;
            c.m = num();
        }
        return c;
    }

    void points(void* h, bool z, bool m) {
        if (empty_word())
            return;
        if (!take('('))
            return void(failed = true);
        do {
            bool pz = z, pm = m;
            Coord c = coordinate(pz, pm);
            append(h, Held(new_point(c, pz, pm)).get());
        } while (take(','));
        if (!take(')'))
            failed = true;
    }

    // Members in parentheses; an untagged member has the shape `plain`.
    void members(void* h, Shape plain, bool z, bool m) {
        if (empty_word())
            return;
        if (!take('('))
            return void(failed = true);
        do {
            Held e = keyword_next() ? geometry() : shaped(plain, z, m);
            if (!e)
                return;
            append(h, e.get());
        } while (!failed && take(','));
        if (!take(')'))
            failed = true;
    }

    Held shaped(Shape s, bool z, bool m) {
        if (depth > standin::MAX_NESTING) {
            failed = true;
            return Held();
        }
        if (s == POINT)
            return point_body(z, m);
        ++depth;  // for its members
        Held made(rt->new_object(class_of(s)));
        void* h = made.get();
        standin::set_bool(h, "HasZ", z);
        standin::set_bool(h, "HasM", m);
        if (is_point_list(s)) {
            points(h, z, m);
            if (s == LINEAR_RING)
                close_ring(h);  // stored closed, as other programs read a ring
        } else if (is_polygon(s)) {
            if (!empty_word()) {
                if (!take('('))
                    failed = true;
                Shape rings = s == POLYGON ? LINEAR_RING : LINE_STRING;
                bool first = true;
                do {
                    Held r = keyword_next() ? geometry() : shaped(rings, z, m);
                    if (!r)
                        break;
                    close_ring(r.get());
                    if (first)
                        set_ring(h, r.get());
                    else
                        append(h, r.get());
                    first = false;
                } while (!failed && take(','));
                if (!take(')'))
                    failed = true;
            }
        } else {
            Shape plain = s == MULTI_POINT ? POINT
                          : s == MULTI_LINE_STRING || s == MULTI_CURVE || s == COMPOUND_CURVE ? LINE_STRING
                          : s == MULTI_POLYGON || s == MULTI_SURFACE ? POLYGON
                                                                       : NONE;
            members(h, plain, z, m);
        }
        --depth;
        return made;
    }

    // A tagged geometry: keyword, optional Z/M/ZM, body.
    Held geometry() {
        std::string w = word();
        Shape s = NONE;
        for (int i = POINT; i <= GEOMETRY_COLLECTION; ++i)
            if (w == keyword(static_cast<Shape>(i)))
                s = static_cast<Shape>(i);
        if (s == NONE) {
            failed = true;
            return Held();
        }
        const char* save = p;
        std::string dims = word();
        bool z = dims == "Z" || dims == "ZM", m = dims == "M" || dims == "ZM";
        if (!z && !m)
            p = save;
        return shaped(s, z, m);
    }
};

/// The text of `h` into `text`, or false with the refusal raised (see to_wkt).
bool written(void* h, int variant, std::string& text) {
    Writer w;
    Shape s = shape_of(h);
    if (variant > 0) {
        w.z = standin::get_bool(h, "HasZ");
        w.m = standin::get_bool(h, "HasM");
    }
    std::string out;
    int32_t srid = 0;
    if (variant == 2 && srid_of(h, srid))
        out = "SRID=" + std::to_string(srid) + ";";
    out += keyword(s);
    out += w.tag();
    if (!w.body(h))
        return false;
    text = out + w.out;
    return true;
}

}  // namespace

bool srid_of(void* h, int32_t& code) {
    StandinValue v;
    if (!rt->get_prop(h, "SpatialReferenceSystem", &v) || v.kind != STANDIN_V_HANDLE || !v.ptr)
        return false;
    Held srs(const_cast<void*>(v.ptr));
    StandinValue c;
    if (!rt->get_prop(srs.get(), "EpsgCode", &c) || c.kind != STANDIN_V_INT || c.i <= 0)
        return false;
    code = static_cast<int32_t>(c.i);
    return true;
}

bool to_wkt(void* h, int variant, std::string& text) {
    return answering_bad_alloc([&] { return written(h, variant, text); });
}

namespace {

/// The geometry of `text`; null after raising.
void* read(const ChargedString& text) {
    Reader r{text.c_str(), text.c_str() + text.size()};
    const char* semi = std::strchr(r.p, ';');
    if (std::strncmp(r.p, "SRID=", 5) == 0 && semi)
        r.p = semi + 1;
    Held h = r.geometry();
    r.skip();
    // Anything after the geometry refuses the text, a U+0000 too: the reader's scan stops at one.
    if (r.failed || r.p != r.end) {
        h.reset();
        standin::not_wkt_geometry(std::string(text));
        return nullptr;
    }
    return h.release();
}

}  // namespace

void* from_wkt(const PyStringArg* text) {
    return answering_bad_alloc([&]() -> void* {
        // Through UTF-16, as a managed string holds the text: every code point survives, at any storage width.
        ChargedU16String units;
        append_utf16_of(*text, units);
        ChargedString utf8;
        append_utf8_of(units, utf8);
        units = ChargedU16String();
        return read(utf8);
    });
}

}  // namespace geo
}  // namespace standin
