// Well-known text of the stand-in's geometries: the writer behind as_text and the reader behind from_text.
// Variant 0 writes X and Y only; 1 (ISO) adds the Z, M or ZM tag (after every keyword, a member's too) and
// those ordinates; 2 writes as 1, after "SRID=<id>;" when the geometry's spatial reference system has an
// EPSG code.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ascii.h"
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


/// The ordinates of a geometry's positions: fixed by its tag, else by its first position, which every other
/// position of its own (those of members without a keyword) repeats. A member with a keyword reads its own.
struct Dims {
    bool z = false, m = false;
    bool tagged = false;
    bool known = false;  // tagged, or a position read
    bool more_z = false, more_m = false;  // of its members with a keyword: a collection has what they have
    ChargedVector<Held> waiting;  // its parts made before its first position, given its ordinates then

    /// `h`, a new part of the geometry, with its ordinates as far as they are known.
    void made(void* h) {
        standin::set_bool(h, "HasZ", z);
        standin::set_bool(h, "HasM", m);
        if (!known)
            waiting.push_back(Held::dup(h));
    }
    /// The ordinates its first position has.
    void learn(bool has_z, bool has_m) {
        z = has_z, m = has_m, known = true;
        for (const Held& h : waiting)
            made(h.get());
        waiting.clear();
    }
};

struct Reader {
    const char* p;
    const char* end;  // of the whole text
    bool failed = false;
    const char* fault = nullptr;  // where the first fault was seen
    size_t depth = 0;  // of the geometry being read: the outermost is at 0

    void fail(const char* at) {
        if (!failed)
            fault = at;
        failed = true;
    }
    void fail() { fail((skip(), p)); }
    void skip() {
        while (*p && ascii::is_space(*p))
            ++p;
    }
    bool take(char c) {
        skip();
        if (*p != c)
            return false;
        ++p;
        return true;
    }
    void expect(char c) {
        if (!take(c))
            fail();
    }
    std::string word() {
        skip();
        std::string w;
        while (ascii::is_alpha(*p))  // by ASCII alone: a Turkish locale's folding makes "Point" no keyword
            w += ascii::upper(*p++);
        return w;
    }
    /// Whether a keyword comes next (a member written with its kind), not EMPTY or a body.
    bool keyword_next() {
        skip();
        const char* save = p;
        bool tagged = ascii::is_alpha(*p) && word() != "EMPTY";
        p = save;
        return tagged;
    }
    double num() {
        skip();
        double v = 0;
        size_t used = numbers::read(std::string_view(p, static_cast<size_t>(end - p)), &v);
        if (used == 0)
            fail(p);
        p += used;
        return v;
    }
    /// Whether another ordinate follows in the position being read.
    bool ordinate_next() {
        skip();
        return *p && *p != ',' && *p != ')';
    }
    bool empty_word() {
        const char* save = p;
        if (word() == "EMPTY")
            return true;
        p = save;
        return false;
    }

    Held point_body(Dims& d) {
        Held pt(rt->new_object(class_of(POINT)));
        d.made(pt.get());
        if (empty_word()) {
            standin::set_bool(pt.get(), "Empty", true);
            return pt;
        }
        bool paren = take('(');
        bool z = false, m = false;
        Coord c = coordinate(d, z, m);
        if (paren)
            expect(')');
        set_point(pt.get(), c, z, m);
        return pt;
    }

    /// A position, `z` and `m` its own ordinates. Under a tag, a Z tag's fourth number is the point's M.
    Coord coordinate(Dims& d, bool& z, bool& m) {
        skip();
        const char* at = p;
        double v[4] = {num(), num(), 0, 0};
        int n = 2;
        while (n < 4 && ordinate_next())
            v[n++] = num();
        Coord c;
        c.x = v[0];
        c.y = v[1];
        if (!d.tagged) {
            if (!d.known)
                d.learn(n > 2, n > 3);
            else if (n != 2 + d.z + d.m)
                fail(at);  // its ordinates differ from the first position's
            z = d.z, m = d.m;
            c.z = n > 2 ? v[2] : c.z;
            c.m = n > 3 ? v[3] : c.m;
            return c;
        }
        z = d.z, m = d.m;
        int i = 2;
        if (z && i < n)
            c.z = v[i++];
        if (i < n)
            m = true, c.m = v[i++];
        if (i < n)
            fail(at);
        return c;
    }

    void points(void* h, Dims& d) {
        if (empty_word())
            return;
        if (!take('('))
            return fail();
        do {
            bool pz = false, pm = false;
            Coord c = coordinate(d, pz, pm);
            append(h, Held(new_point(c, pz, pm)).get());
        } while (take(','));
        expect(')');
    }

    /// A member: with its keyword, a geometry of its own ordinates; else of the shape `plain` and of `d`'s.
    Held member(Shape plain, Dims& d) {
        if (!keyword_next())
            return shaped(plain, d);
        Held e = geometry();
        if (e) {
            d.more_z = d.more_z || standin::get_bool(e.get(), "HasZ");
            d.more_m = d.more_m || standin::get_bool(e.get(), "HasM");
        }
        return e;
    }

    // Members in parentheses; an untagged member has the shape `plain`.
    void members(void* h, Shape plain, Dims& d) {
        if (empty_word())
            return;
        if (!take('('))
            return fail();
        do {
            Held e = member(plain, d);
            if (!e)
                return;
            append(h, e.get());
        } while (!failed && take(','));
        expect(')');
    }

    Held shaped(Shape s, Dims& d) {
        if (depth > standin::MAX_NESTING) {
            fail();
            return Held();
        }
        if (s == POINT)
            return point_body(d);
        ++depth;  // for its members
        Held made(rt->new_object(class_of(s)));
        void* h = made.get();
        d.made(h);
        if (is_point_list(s)) {
            points(h, d);
            if (s == LINEAR_RING)
                close_ring(h);  // stored closed, as other programs read a ring
        } else if (is_polygon(s)) {
            if (!empty_word()) {
                if (!take('('))
                    fail();
                Shape rings = s == POLYGON ? LINEAR_RING : LINE_STRING;
                bool first = true;
                do {
                    Held r = member(rings, d);
                    if (!r)
                        break;
                    close_ring(r.get());
                    if (first)
                        set_ring(h, r.get());
                    else
                        append(h, r.get());
                    first = false;
                } while (!failed && take(','));
                expect(')');
            }
        } else {
            Shape plain = s == MULTI_POINT ? POINT
                          : s == MULTI_LINE_STRING || s == MULTI_CURVE || s == COMPOUND_CURVE ? LINE_STRING
                          : s == MULTI_POLYGON || s == MULTI_SURFACE ? POLYGON
                                                                       : NONE;
            members(h, plain, d);
        }
        --depth;
        return made;
    }

    // A tagged geometry: keyword, optional Z/M/ZM, body.
    Held geometry() {
        skip();
        const char* at = p;
        if (depth > standin::MAX_NESTING) {
            fail(at);  // where the member too deep begins
            return Held();
        }
        std::string w = word();
        Shape s = NONE;
        for (int i = POINT; i <= GEOMETRY_COLLECTION; ++i)
            if (w == keyword(static_cast<Shape>(i)))
                s = static_cast<Shape>(i);
        if (s == NONE) {
            fail(at);
            return Held();
        }
        const char* save = p;
        std::string dims = word();
        Dims d;
        d.z = dims == "Z" || dims == "ZM", d.m = dims == "M" || dims == "ZM";
        d.tagged = d.known = d.z || d.m;
        if (!d.tagged)
            p = save;
        Held made = shaped(s, d);
        if (made && !d.tagged && s != POINT && (d.more_z || d.more_m)) {
            standin::set_bool(made.get(), "HasZ", d.z || d.more_z);
            standin::set_bool(made.get(), "HasM", d.m || d.more_m);
        }
        return made;
    }
};

/// The number of characters (code points) of the UTF-8 `text` before `end`.
size_t characters(const char* text, const char* end) {
    size_t n = 0;
    for (const char* c = text; c < end; ++c)
        n += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    return n;
}

/// Where `from` is after `n` characters of the UTF-8 text between `begin` and `end`, backwards where `n` < 0.
const char* moved(const char* from, long n, const char* begin, const char* end) {
    auto lead = [](const char* c) { return (static_cast<unsigned char>(*c) & 0xC0) != 0x80; };
    for (; n > 0 && from < end; --n)
        for (++from; from < end && !lead(from); ++from) {
        }
    for (; n < 0 && from > begin; ++n)
        for (--from; from > begin && !lead(from); --from) {
        }
    return from;
}

/// Where the fault at `at` lies in `text`: its offset in characters and the few characters on either side.
std::string place_of(const char* begin, const char* end, const char* at) {
    constexpr long AROUND = 24;
    const char *from = moved(at, -AROUND, begin, end), *to = moved(at, AROUND, begin, end);
    return "at offset " + std::to_string(characters(begin, at)) + " of " + std::to_string(characters(begin, end)) +
           ", between \"" + (from > begin ? "..." : "") + std::string(from, at) + "\" and \"" + std::string(at, to) +
           (to < end ? "..." : "") + "\"";
}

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
    if (!r.failed && r.p != r.end)
        r.fail(r.p);
    if (r.failed) {
        h.reset();
        standin::not_wkt_geometry(place_of(text.c_str(), r.end, r.fault));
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
