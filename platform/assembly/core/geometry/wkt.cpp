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
#include "core/geometry/system.h"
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


/// The ordinates of a geometry's positions: fixed by its tag, or by the tag of the tagged geometry it is a
/// member of, else by its first position, which every other position of its own (those of members without a
/// keyword) repeats. A member with a keyword and no tag of an untagged geometry reads its own.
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

/// The plain shape of a member written without its keyword in a geometry of the shape `s` (NONE: every member
/// has its keyword).
Shape plain_member(Shape s) {
    switch (s) {
    case MULTI_POINT:
        return POINT;
    case MULTI_LINE_STRING:
    case MULTI_CURVE:
    case COMPOUND_CURVE:
    case CURVE_POLYGON:
        return LINE_STRING;
    case MULTI_POLYGON:
    case MULTI_SURFACE:
        return POLYGON;
    case POLYGON:
        return LINEAR_RING;
    default:
        return NONE;
    }
}

/// Whether a point list of the shape `s` may hold `n` points: a line string or ring two or more, a circular
/// string an odd number of three or more (each arc three points, the next starting where the last ends); none
/// for an empty one.
bool fits(Shape s, int32_t n) {
    if (n == 0)
        return true;
    return s == CIRCULAR_STRING ? n >= 3 && n % 2 == 1 : n >= 2;
}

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
    /// Where the next token starts.
    const char* here() {
        skip();
        return p;
    }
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
        const char* save = here();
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
    /// Whether EMPTY comes next (nothing read).
    bool empty_next() {
        const char* save = p;
        bool empty = word() == "EMPTY";
        p = save;
        return empty;
    }
    /// Whether EMPTY came next, then read.
    bool empty_word() {
        if (!empty_next())
            return false;
        word();
        return true;
    }

    Held point_body(Dims& d) {
        Held pt(rt->new_object(class_of(POINT)));
        d.made(pt.get());
        if (empty_word()) {
            standin::set_bool(pt.get(), "Empty", true);
            return pt;
        }
        bool paren = take('(');  // a multi-point's member may stand without (a point with its keyword may not)
        bool z = false, m = false;
        Coord c = coordinate(d, z, m);
        if (paren)
            expect(')');
        set_point(pt.get(), c, z, m);
        return pt;
    }

    /// A position, `z` and `m` its own ordinates: as many numbers as its geometry's ordinates, the first
    /// position of an untagged geometry deciding them (two X and Y, three Z, four Z and M). A position of
    /// another count refuses the text there.
    Coord coordinate(Dims& d, bool& z, bool& m) {
        const char* at = here();
        double v[4] = {num(), num(), 0, 0};
        int n = 2;
        while (n < 4 && ordinate_next())
            v[n++] = num();
        if (!d.known)
            d.learn(n > 2, n > 3);
        if (n != 2 + d.z + d.m || ordinate_next())
            fail(at);
        z = d.z, m = d.m;
        Coord c;
        c.x = v[0];
        c.y = v[1];
        c.z = z ? v[2] : 0;
        c.m = m ? v[2 + z] : 0;
        return c;
    }

    void points(Shape s, void* h, Dims& d) {
        if (empty_word())
            return;
        if (!take('('))
            return fail();
        do {
            bool pz = false, pm = false;
            Coord c = coordinate(d, pz, pm);
            append(h, Held(new_point(c, pz, pm)).get());
        } while (take(','));
        if (!fits(s, count(h)))
            fail(here());  // where another position was wanted
        expect(')');
    }

    /// A member of a `whole`: with its keyword, a geometry of a kind the whole may hold, of the whole's
    /// ordinates where the whole is tagged, else of its own; else of the shape `plain` and of `d`'s.
    Held member(Shape whole, Shape plain, Dims& d) {
        const char* at = here();
        if (!keyword_next()) {
            if (plain != NONE)
                return shaped(plain, d);
            fail(at);  // a geometry collection's members have their keywords
            return Held();
        }
        Held e = geometry(&d);
        if (e && !holds_kind(whole, shape_of(e.get()))) {
            fail(at);
            return Held();
        }
        if (e) {
            d.more_z = d.more_z || standin::get_bool(e.get(), "HasZ");
            d.more_m = d.more_m || standin::get_bool(e.get(), "HasM");
        }
        return e;
    }

    // The members of `h`, of the shape `s`, in parentheses; a compound curve's pieces each start where the
    // last one that has points ended.
    void members(void* h, Shape s, Dims& d) {
        if (empty_word())
            return;
        if (!take('('))
            return fail();
        bool ended = false;  // a piece with points read
        XY end;              // where it ends
        do {
            const char* at = here();
            Held e = member(s, plain_member(s), d);
            if (!e)
                return;
            int32_t n = s == COMPOUND_CURVE ? count(e.get()) : 0;
            if (n > 0) {
                Coord first = coords(Held(held_item(e.get(), 0)).get());
                if (ended && (first.x != end.x || first.y != end.y))
                    fail(at);
                Coord last = coords(Held(held_item(e.get(), n - 1)).get());
                end.x = last.x, end.y = last.y, ended = true;
            }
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
            points(s, h, d);
            if (s == LINEAR_RING)
                close_ring(h);  // stored closed, as other programs read a ring
        } else if (is_polygon(s)) {
            if (!empty_word()) {
                if (!take('('))
                    fail();
                bool first = true;
                do {
                    Held r = member(s, plain_member(s), d);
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
            members(h, s, d);
        }
        --depth;
        return made;
    }

    // A geometry with its keyword: keyword, optional Z/M/ZM, and its body, EMPTY or in parentheses. A member
    // of a tagged geometry (`outer`) without a tag of its own reads with the outer one's; one with another tag
    // is refused, at its tag.
    Held geometry(const Dims* outer = nullptr) {
        const char* at = here();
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
        const char* tag_at = here();
        std::string tag = word();
        bool own = tag == "Z" || tag == "M" || tag == "ZM";
        if (!own)
            p = tag_at;
        bool outer_tag = outer && outer->tagged;
        Dims d;
        d.z = own ? tag != "M" : outer_tag && outer->z;
        d.m = own ? tag != "Z" : outer_tag && outer->m;
        if (own && outer_tag && (d.z != outer->z || d.m != outer->m))
            fail(tag_at);
        d.tagged = d.known = own || outer_tag;
        const char* body = here();
        if (*body != '(' && !empty_next()) {
            fail(body);  // a body stands in parentheses
            return Held();
        }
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
    Held srs = system_of(h);
    if (!srs)
        return false;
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
