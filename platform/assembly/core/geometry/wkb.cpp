// Well-known binary of the stand-in's geometries, behind as_binary and from_binary (whose entries are in
// geometries/geometry_binary.cpp). The writer writes little-endian; the reader reads either byte order,
// geometry by geometry. Variant 0 writes X and Y only; 1 (ISO) adds 1000, 2000 or 3000 to the type code for
// Z, M or ZM; 2 sets the extended flags instead (0x80000000 Z, 0x40000000 M) and, as the extended text does,
// 0x20000000 with the SRID after the type code when the geometry's spatial reference system has an EPSG
// code. An empty point has NaN ordinates. A linear ring is written as a line string. A collection, compound
// curve or curve polygon read holds only the kinds of parts its text may hold (holds_kind).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "costs.h"
#include "core/properties.h"
#include "core/geometry/model.h"
#include "core/geometry/walk.h"
#include "core/geometry/wkb.h"
#include "core/geometry/wkt.h"
#include "core/held.h"
#include "core/refusals.h"
#include "core/nesting.h"

using standin::rt;
using standin::Held;
using standin::held_item;
using standin::MOST_BYTES;
using standin::affordable;
using namespace standin::geo;

namespace {

// Type codes by shape (see Shape): a geometry of no shape of its own writes as a collection, which reads back.
constexpr uint32_t CODES[] = {7, 7, 1, 2, 2, 8, 9, 10, 3, 4, 11, 5, 12, 6, 7};

Shape shape_of_code(uint32_t code) {
    for (int s = POINT; s <= GEOMETRY_COLLECTION; ++s)
        if (CODES[s] == code && s != LINEAR_RING)
            return static_cast<Shape>(s);
    return NONE;
}

struct Writer {
    int variant;
    bool z = false, m = false;
    std::string out;

    void u32(uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
    void f64(double v) { out.append(reinterpret_cast<const char*>(&v), 8); }

    bool srid = false;  ///< for the outermost geometry only
    int32_t srid_value = 0;

    void head(Shape s) {
        out.push_back('\x01');
        uint32_t code = CODES[s];
        if (variant == 1)
            code += (z ? 1000 : 0) + (m ? 2000 : 0);
        else if (variant == 2)
            code |= (z ? 0x80000000u : 0) | (m ? 0x40000000u : 0) | (srid ? 0x20000000u : 0);
        u32(code);
        if (srid)
            u32(static_cast<uint32_t>(srid_value));
        srid = false;
    }

    void coord(const Coord& c, bool empty) {
        double nan = std::numeric_limits<double>::quiet_NaN();
        f64(empty ? nan : c.x);
        f64(empty ? nan : c.y);
        if (z)
            f64(empty ? nan : c.z);
        if (m)
            f64(empty ? nan : c.m);
    }

    void points(void* h) {
        standin::ChargedVector<Coord> pts = point_list_coords(h);
        u32(static_cast<uint32_t>(pts.size()));
        for (const Coord& c : pts)
            coord(c, false);
    }

    /// A polygon: its rings as point lists.
    void polygon(void* h) {
        Held r(ring(h));
        u32(r ? 1 + count(h) : 0);
        if (!r)
            return;
        points(r.get());
        for (int32_t i = 0; i < count(h); ++i)
            points(Held(held_item(h, i)).get());
    }

    /// The bytes of `p` of its own, its parts counted too where the writer walks them; the whole is the
    /// length of the binary, refused beyond what one request is given before anything is written.
    Weight bytes(const Part& p) const {
        Weight w = bytes_of_part(p);
        if (p.depth == 0 && srid)
            w.own = saturated(w.own, 4);
        return w;
    }

    Weight bytes_of_part(const Part& p) const {
        int64_t ordinates = 8 * (2 + z + m);
        auto points = [&](void* list) { return ordinates * std::max(count(list), 0); };
        if (!p.h)
            return Weight{p.ring ? 0 : 9, false};  // a curve polygon without exterior ring writes none
        if (p.shape == POINT)
            return Weight{5 + ordinates, false};
        if (is_point_list(p.shape))
            return Weight{9 + points(p.h), false};
        if (p.shape != POLYGON)
            return Weight{9, true};
        Held r(ring(p.h));
        if (!r)
            return Weight{9, false};
        int64_t n = 9 + 4 + points(r.get());
        for (int32_t i = 0; i < count(p.h); ++i)
            n = saturated(n, 4 + points(Held(held_item(p.h, i)).get()));
        return Weight{n, false};
    }

    // Curve polygons, compound curves and collections hold their parts as geometries, walked in place.
    bool geometry(void* root) {
        if (!affordable(tally(root, MOST_BYTES, [&](const Part& p) { return bytes(p); })))
            return false;
        walk(root, [&](const Part& p) {
            if (!p.h && p.ring)
                return false;  // a curve polygon without exterior ring: its count leaves it out
            Shape s = p.shape;
            head(s);
            if (!p.h) {
                u32(0);
                return false;
            }
            if (s == POINT)
                coord(coords(p.h), point_empty(p.h));
            else if (is_point_list(s))
                points(p.h);
            else if (s == POLYGON)
                polygon(p.h);
            else
                u32((s == CURVE_POLYGON && has_ring(p.h) ? 1 : 0) + count(p.h));
            return s != POINT && !is_point_list(s) && s != POLYGON;
        });
        return true;
    }
};

struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool failed = false;
    size_t depth = 0;  // of the geometry being read: the outermost is at 0
    bool big = false;  // the byte order of the geometry being read, as its first byte says

    bool need(size_t n) {
        if (static_cast<size_t>(end - p) < n)
            failed = true;
        return !failed;
    }
    /// The next `n` bytes into `to` in the machine's (little-endian) order.
    void take(void* to, size_t n) {
        if (!need(n))
            return;
        auto* b = static_cast<uint8_t*>(to);
        for (size_t i = 0; i < n; ++i)
            b[big ? n - 1 - i : i] = p[i];
        p += n;
    }
    uint32_t u32() {
        uint32_t v = 0;
        take(&v, 4);
        return v;
    }
    double f64() {
        double v = 0;
        take(&v, 8);
        return v;
    }

    Coord coord(bool z, bool m) {
        Coord c;
        c.x = f64();
        c.y = f64();
        if (z)
            c.z = f64();
        if (m)
            c.m = f64();
        return c;
    }

    void points(void* h, bool z, bool m) {
        uint32_t n = u32();
        for (uint32_t i = 0; i < n && !failed; ++i) {
            Coord c = coord(z, m);
            if (!failed)
                append(h, Held(new_point(c, z, m)).get());
        }
    }

    Held geometry(Shape ring_shape = LINE_STRING) {
        if (depth > standin::MAX_NESTING || !need(5) || *p > 1) {
            failed = true;
            return Held();
        }
        big = *p++ == 0;
        uint32_t code = u32();
        bool z = (code & 0x80000000u) != 0, m = (code & 0x40000000u) != 0;
        if (code & 0x20000000u)
            u32();  // the SRID, which a reader of the bytes alone does not resolve to a system
        code &= 0x0fffffffu;
        z = z || (code / 1000 == 1 || code / 1000 == 3);
        m = m || (code / 1000 == 2 || code / 1000 == 3);
        Shape s = shape_of_code(code % 1000);
        if (s == NONE) {
            failed = true;
            return Held();
        }
        if (s == LINE_STRING)
            s = ring_shape;
        Held made(rt->new_object(class_of(s)));
        void* h = made.get();
        standin::set_bool(h, "HasZ", z);
        standin::set_bool(h, "HasM", m);
        if (s == POINT) {
            Coord c = coord(z, m);
            if (std::isnan(c.x) && std::isnan(c.y))
                standin::set_bool(h, "Empty", true);
            else
                set_point(h, c, z, m);
        } else if (is_point_list(s)) {
            points(h, z, m);
        } else if (s == POLYGON) {
            uint32_t n = u32();
            for (uint32_t i = 0; i < n && !failed; ++i) {
                Held r(rt->new_object(class_of(LINEAR_RING)));
                standin::set_bool(r.get(), "HasZ", z);  // a ring has the polygon's ordinates
                standin::set_bool(r.get(), "HasM", m);
                points(r.get(), z, m);
                close_ring(r.get());  // stored closed, as other programs read a ring
                if (i == 0)
                    set_ring(h, r.get());
                else
                    append(h, r.get());
            }
        } else {
            uint32_t n = u32();
            for (uint32_t i = 0; i < n && !failed; ++i) {
                ++depth;
                Held e = geometry();
                --depth;
                if (!e || !holds_kind(s, shape_of(e.get()))) {
                    failed = true;  // a part its text could not hold
                    break;
                }
                if (s == CURVE_POLYGON)
                    close_ring(e.get());
                if (s == CURVE_POLYGON && i == 0)
                    set_ring(h, e.get());
                else
                    add_part(h, e.get());  // a collection has what its members have, as the text reader gives it
            }
        }
        return failed ? Held() : std::move(made);
    }
};

}  // namespace

PyObject* standin::geo::to_wkb(void* h, int variant) {
    return standin::answering_bad_alloc([&]() -> PyObject* {
        Writer w{variant};
        if (variant > 0) {
            w.z = standin::get_bool(h, "HasZ");
            w.m = standin::get_bool(h, "HasM");
        }
        w.srid = variant == 2 && srid_of(h, w.srid_value);
        if (!w.geometry(h))
            return nullptr;
        return standin::bytes(w.out.data(), w.out.size());
    });
}

void standin::geo::from_wkb(const PyBytesArg* bytes, PyObjectOutArg* out) {
    if (!bytes || bytes->length < 0)
        return standin::null_argument("wkb");
    auto* data = static_cast<const uint8_t*>(bytes->data);
    bool answered = false;  // stays false when memory ran out: OutOfMemoryException is raised then
    void* h = standin::answering_bad_alloc([&]() -> void* {
        Reader r{data, data + bytes->length};
        Held made = r.geometry();
        answered = true;
        return r.p == r.end ? made.release() : nullptr;
    });
    if (!answered)
        return;  // refused with OutOfMemoryException already
    if (!h)
        return standin::refuse(standin::refusal::NOT_WELL_KNOWN_BINARY);
    hand_out(out, Held(h));
}
