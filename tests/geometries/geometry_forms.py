"""An independent model of geometries for the oracle and property tests: a geometry is a plain tuple, written
here as well-known text (ISO) and well-known binary (struct, every variant and byte order) by code of its own,
and measured through shapely on a fine polyline of its arcs (the circle through three points by `math`).

    ("POINT", (x, y, z, m) or None)         ("LINESTRING" | "LINEARRING" | "CIRCULARSTRING", [coordinates])
    ("POLYGON", [rings, each coordinates])  ("COMPOUNDCURVE" | "CURVEPOLYGON" | "MULTI..." | "GEOMETRYCOLLECTION",
                                             [members])
Coordinates always have four numbers; `dims` ("", "Z", "M", "ZM") says which of Z and M are written."""
import math
import struct

# A linear ring has no code of its own: its binary is a line string's.
CODES = {"POINT": 1, "LINESTRING": 2, "LINEARRING": 2, "POLYGON": 3, "MULTIPOINT": 4, "MULTILINESTRING": 5,
         "MULTIPOLYGON": 6, "GEOMETRYCOLLECTION": 7, "CIRCULARSTRING": 8, "COMPOUNDCURVE": 9, "CURVEPOLYGON": 10,
         "MULTICURVE": 11, "MULTISURFACE": 12}
POINT_LISTS = ("LINESTRING", "LINEARRING", "CIRCULARSTRING")
ISO_OFFSET = {"": 0, "Z": 1000, "M": 2000, "ZM": 3000}
EXTENDED_Z, EXTENDED_M, EXTENDED_SRID = 0x80000000, 0x40000000, 0x20000000
# Members written without their keyword: in these containers, of these kinds.
UNTAGGED = {"MULTIPOINT": {"POINT"}, "MULTILINESTRING": {"LINESTRING"}, "MULTIPOLYGON": {"POLYGON"},
            "COMPOUNDCURVE": {"LINESTRING"}, "MULTICURVE": {"LINESTRING"}, "CURVEPOLYGON": {"LINESTRING"},
            "MULTISURFACE": {"POLYGON"}}


def ordinates(c, dims):
    return c[:2] + ((c[2],) if "Z" in dims else ()) + ((c[3],) if "M" in dims else ())


def number(v):
    if v == 0 and math.copysign(1, v) < 0:
        return "-0"  # the sign a double carries
    return "%d" % v if v == int(v) and abs(v) < 1e15 else repr(v)


def wkt(g, dims="", tag=True):
    """The ISO text of `g` (its keyword and tag when `tag`)."""
    kind, body = g
    head = kind + (" " + dims if dims else "") + " " if tag else ""
    if kind == "POINT":
        return head + ("EMPTY" if body is None else "(%s)" % " ".join(map(number, ordinates(body, dims))))
    if not body:
        return head + "EMPTY"
    if kind in POINT_LISTS:
        return head + "(%s)" % ", ".join(" ".join(map(number, ordinates(c, dims))) for c in body)
    if kind == "POLYGON":
        return head + "(%s)" % ", ".join(wkt(("LINESTRING", r), dims, False) for r in body)
    return head + "(%s)" % ", ".join(wkt(m, dims, m[0] not in UNTAGGED.get(kind, ())) for m in body)


def wkb(g, dims="", variant=1, big=False, srid=None):
    """The binary of `g`: `variant` 0 X and Y only, 1 ISO codes, 2 extended flags (and SRID at the top)."""
    order = ">" if big else "<"
    dims = dims if variant else ""
    kind, body = g
    code = CODES[kind]
    if variant == 1:
        code += ISO_OFFSET[dims]
    elif variant == 2:
        code |= (EXTENDED_Z if "Z" in dims else 0) | (EXTENDED_M if "M" in dims else 0)
        code |= EXTENDED_SRID if srid is not None else 0
    out = struct.pack(order + "BI", 0 if big else 1, code)
    if srid is not None:
        out += struct.pack(order + "i", srid)

    def coords(cs):
        return b"".join(struct.pack(order + "%dd" % (2 + len(dims)), *ordinates(c, dims)) for c in cs)

    if kind == "POINT":
        return out + coords([body if body is not None else (math.nan,) * 4])
    if kind in POINT_LISTS:
        return out + struct.pack(order + "I", len(body)) + coords(body)
    if kind == "POLYGON":
        return out + struct.pack(order + "I", len(body)) + b"".join(
            struct.pack(order + "I", len(r)) + coords(r) for r in body)
    return out + struct.pack(order + "I", len(body)) + b"".join(wkb(m, dims, variant, big) for m in body)


def zeroed(g, dims):
    """`g` with the ordinates `dims` leaves out 0: as a geometry of those ordinates is written with more."""
    def kept(c):
        return c[:2] + (c[2] if "Z" in dims else 0.0, c[3] if "M" in dims else 0.0)

    kind, body = g
    if kind == "POINT":
        return (kind, None if body is None else kept(body))
    if kind in POINT_LISTS:
        return (kind, [kept(c) for c in body])
    if kind == "POLYGON":
        return (kind, [[kept(c) for c in r] for r in body])
    return (kind, [zeroed(m, dims) for m in body])


def flat(g):
    """`g` with X and Y only."""
    return zeroed(g, "")


def joined(dims):
    """The ordinates of a whole whose parts have `dims`: every one a part has."""
    return ("Z" if any("Z" in d for d in dims) else "") + ("M" if any("M" in d for d in dims) else "")


def arc(a, m, b, steps=4096):
    """Points along the circular arc from `a` through `m` to `b`, by the circle through the three: the whole
    circle with `a` and `m` across it when `b` is `a`; the three points when they are on one line."""
    (ax, ay), (mx, my), (bx, by) = a[:2], m[:2], b[:2]
    if (ax, ay) == (bx, by):
        cx, cy = (ax + mx) / 2, (ay + my) / 2
        start, sweep = math.atan2(ay - cy, ax - cx), 2 * math.pi
    else:
        d = 2 * (ax * (my - by) + mx * (by - ay) + bx * (ay - my))
        if abs(d) < 1e-12 * (abs(ax) + abs(mx) + abs(bx) + abs(ay) + abs(my) + abs(by) + 1) ** 2:
            return [a[:2], m[:2], b[:2]]
        sa, sm, sb = ax * ax + ay * ay, mx * mx + my * my, bx * bx + by * by
        cx = (sa * (my - by) + sm * (by - ay) + sb * (ay - my)) / d
        cy = (sa * (bx - mx) + sm * (ax - bx) + sb * (mx - ax)) / d
        start, end = math.atan2(ay - cy, ax - cx), math.atan2(by - cy, bx - cx)
        counterclockwise = (mx - ax) * (by - ay) - (my - ay) * (bx - ax) > 0
        sweep = (end - start) % (2 * math.pi) if counterclockwise else -((start - end) % (2 * math.pi))
    r = math.hypot(ax - cx, ay - cy)
    return [(cx + r * math.cos(start + sweep * i / steps), cy + r * math.sin(start + sweep * i / steps))
            for i in range(steps + 1)]


def curve_points(g):
    """The points along a curve, arcs made fine."""
    kind, body = g
    if kind == "LINESTRING":
        return [c[:2] for c in body]
    if kind == "CIRCULARSTRING":
        out = [body[0][:2]] if body else []
        i = 0
        while i + 2 < len(body):
            out += arc(body[i], body[i + 1], body[i + 2])[1:]
            i += 2
        return out + [c[:2] for c in body[i + 1:]]
    out = []  # a compound curve
    for member in body:
        pts = curve_points(member)
        out += pts[1:] if out and pts and out[-1] == pts[0] else pts
    return out


def linear(g):
    """The shapely geometry of `g`, its arcs made fine."""
    import shapely.geometry as sg
    kind, body = g
    if kind == "POINT":
        return sg.Point() if body is None else sg.Point(body[:2])
    if kind in ("LINESTRING", "CIRCULARSTRING", "COMPOUNDCURVE"):
        return sg.LineString(curve_points(g))
    if kind == "POLYGON":
        return sg.Polygon([c[:2] for c in body[0]], [[c[:2] for c in r] for r in body[1:]])
    if kind == "CURVEPOLYGON":
        rings = [curve_points(r) for r in body]
        return sg.Polygon(rings[0], rings[1:])
    return sg.GeometryCollection([linear(m) for m in body])
