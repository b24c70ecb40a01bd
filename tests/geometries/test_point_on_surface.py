"""The point on a surface lies strictly inside it, by an exact even-odd test worked out here with fractions: inside
the outline, outside every hole, on no edge and no arc. For outlines whose middle height runs along an edge or
through a vertex (grid-aligned outlines with holes at every vertex height, stars), for multi-polygons far from the
origin whose parts cut stretches of nearly no width beside a wide one, for curve polygons by their arcs (whole
circles, crescents, holes of arcs, arcs so nearly straight that their circles lie far away), for compound rings and
for outlines with a vertex a double off their middle height; where the first pairs of heights hold no stretch
inside, the answer's height is the middle of the pair that does, tried below and above by turns, five in all. A
polygon without an inside answers the middle of the widest stretch halfway up its extent, its rings' points joined
straight, each ring whole, as worked out here."""
import math
import re
from fractions import Fraction

import pytest
from hypothesis import assume, example, given, strategies as st

import support
import tarnex.terrava as tt
from exact_forms import circle, orientation as turn
from floats import nextafter, nudged, ulp

G = tt.geometries
shapely_wkt = support.Oracle("shapely.wkt")
shapely_geometry = support.Oracle("shapely.geometry")


# ---- The figures: a polygon is a list of rings, a ring a list of pieces ("line", a, b) or ("arc", a, m, b).

def parse(text):
    """The polygons of a POLYGON, CURVEPOLYGON, MULTIPOLYGON or MULTISURFACE text (rings of points, circular
    strings and compound curves)."""
    tokens = re.findall(r"[A-Z]+|\(|\)|,|[-+0-9.eE]+", text)
    at = [0]

    def take(expected=None):
        t = tokens[at[0]]
        assert expected is None or t == expected, (t, expected, text)
        at[0] += 1
        return t

    def listed(item):
        take("(")
        items = [item()]
        while tokens[at[0]] == ",":
            take(",")
            items.append(item())
        take(")")
        return items

    def point():
        x, y = float(take()), float(take())
        return x, y

    def curve():
        kind = take() if tokens[at[0]] != "(" else "LINE"
        if kind == "COMPOUNDCURVE":
            return [piece for member in listed(curve) for piece in member]
        pts = listed(point)
        if kind == "CIRCULARSTRING":  # three points in a row are two straight pieces
            return [piece for i in range(0, len(pts) - 2, 2) for piece in arc_or_lines(*pts[i:i + 3])]
        return [("line", pts[i], pts[i + 1]) for i in range(len(pts) - 1)]

    def polygon():
        if tokens[at[0]] in ("POLYGON", "CURVEPOLYGON"):
            take()
        return listed(curve)

    kind = take()
    polygons = listed(polygon) if kind in ("MULTIPOLYGON", "MULTISURFACE") else [polygon()]
    return [[closed(ring) for ring in rings] for rings in polygons]


def arc_or_lines(a, m, b):
    if a != b and turn(a, m, b) == 0:
        return [("line", a, m), ("line", m, b)]
    return [("arc", a, m, b)]


def closed(ring):
    first, last = ring[0][1], ring[-1][-1]
    return ring + ([("line", last, first)] if first != last else [])


def polygon_text(rings):
    return "POLYGON (%s)" % ", ".join("(%s)" % ", ".join("%r %r" % p for p in ring) for ring in rings)


def straight(rings):
    return [[("line", r[i], r[(i + 1) % len(r)]) for i in range(len(r))] for r in rings]


def piece_text(piece):
    kind, *pts = piece
    coords = ", ".join("%r %r" % p for p in pts)
    return "CIRCULARSTRING (%s)" % coords if kind == "arc" else "(%s)" % coords


def curve_polygon_text(rings):
    return "CURVEPOLYGON (%s)" % ", ".join("COMPOUNDCURVE (%s)" % ", ".join(map(piece_text, r)) for r in rings)


# ---- The exact test.

def F(p):
    return Fraction(p[0]), Fraction(p[1])


def sign_of(k, l, square):
    """The sign of k + l sqrt(square), exactly (square >= 0)."""
    if l == 0 or square == 0:
        return (k > 0) - (k < 0)
    ls = 1 if l > 0 else -1
    if k * ls >= 0:
        return ls
    return ls if l * l * square > k * k else -ls if l * l * square < k * k else 0


def circle_of(a, m, b):
    """The centre and the radius squared of the circle through a, m and b (on the diameter from a to m where a is b)."""
    if F(a) != F(b):
        return circle(a, m, b)[:2]
    (ax, ay), (mx, my) = F(a), F(m)
    c = ((ax + mx) / 2, (ay + my) / 2)
    return c, (ax - c[0]) ** 2 + (ay - c[1]) ** 2


def line_place(p, a, b):
    """Whether p lies on the segment (None), else whether the ray from p towards +x crosses it."""
    (px, py), (ax, ay), (bx, by) = F(p), F(a), F(b)
    if turn(a, b, p) == 0 and min(ax, bx) <= px <= max(ax, bx) and min(ay, by) <= py <= max(ay, by):
        return None
    if (ay > py) == (by > py):
        return False
    return ax + (py - ay) * (bx - ax) / (by - ay) > px


def arc_place(p, a, m, b):
    """Whether p lies on the arc (None), else how often in parity the ray from p towards +x crosses it: where it
    meets the arc's circle east of p, on the arc's side of its chord. p's height is no end's: the scan line runs
    strictly between the heights of the ends."""
    (px, py), (ax, ay), (bx, by) = F(p), F(a), F(b)
    whole = (ax, ay) == (bx, by)
    (cx, cy), rr = circle_of(a, m, b)
    on_arcs_side = (lambda s: True) if whole else (lambda s: s == turn(a, b, m))
    if (px - cx) ** 2 + (py - cy) ** 2 == rr and (whole or turn(a, b, p) != -turn(a, b, m)):
        return None  # on the circle, not across the chord from the arc (on the chord's line only at its ends)
    assert py not in (ay, by), "the point lies at the height of an arc's end"
    square = rr - (py - cy) ** 2  # the crossings are cx -+ sqrt(square)
    if square <= 0:
        return False  # the line misses the circle, or touches it
    crossed = False
    for l in (-1, 1):
        east = sign_of(cx - px, l, square) > 0
        # The side of the chord of (cx + l sqrt(square), py): (b - a) x (x - a).
        side = sign_of((bx - ax) * (py - ay) - (by - ay) * (cx - ax), -(by - ay) * l, square)
        assert whole or side != 0
        crossed ^= east and on_arcs_side(side)
    return crossed


def place(p, ring):
    """"on" where p lies on a piece of the ring, else whether it lies inside the ring by the even-odd rule."""
    inside = False
    for kind, *pts in ring:
        crossed = line_place(p, *pts) if kind == "line" else arc_place(p, *pts)
        if crossed is None:
            return "on"
        inside ^= crossed
    return inside


def middle(lo, hi):
    return float((Fraction(lo) + Fraction(hi)) / 2)  # rounded once


def chord_crossing(chord, y):
    """Where the chord crosses the line at height y, exactly, rounded to the nearest double (the scan's within a unit
    in the last place of it)."""
    (ax, ay), (bx, by) = map(F, chord)
    return float(ax + (Fraction(y) - ay) * (bx - ax) / (by - ay))


def strictly_inside(p, rings):
    """Whether p lies inside the polygon of these rings, each taken by the even-odd rule: inside the first,
    outside the others, on none of them."""
    places = [place(p, ring) for ring in rings]
    return places[0] is True and all(q is False for q in places[1:])


def point_of(text):
    p = G.Geometry.from_text(text).get_point_on_surface()
    assert type(p) is G.Point and p.is_empty is False
    return p.x, p.y


def assert_inside(text, polygons=None):
    """The point on the surface of `text` lies strictly inside one of its polygons: inside its outline, outside
    every hole and on no ring."""
    polygons = polygons or parse(text)
    p = point_of(text)
    assert any(strictly_inside(p, rings) for rings in polygons), (p, text)
    return p


# ---- The outlines whose middle runs along an edge or through a vertex.

CASES = [
    "POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0), (10 10, 90 10, 90 50, 10 50, 10 10))",
    "POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0), (10 50, 90 50, 90 90, 10 90, 10 50))",
    "POLYGON ((0 2, 0 4, 3 4, 3 0, 2 0, 2 2, 0 2))",
    "POLYGON ((40 25, 30 25, 30 20, 35 20, 30 15, 40 15, 40 25))",
    "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 4 2, 4 5, 2 5, 2 2), (6 5, 8 5, 8 8, 6 8, 6 5))",
    "MULTIPOLYGON (((0 0, 4 0, 4 4, 0 4, 0 0), (1 1, 3 1, 3 2, 1 2, 1 1)), ((10 0, 12 0, 12 2, 10 2, 10 0)))",
]


@pytest.mark.parametrize("text", CASES)
def test_a_point_strictly_inside_where_the_middle_runs_along_an_edge_or_through_a_vertex(no_leak, text):
    assert_inside(text)


def test_the_l_shape_gives_the_middle_of_its_widest_stretch_between_its_vertex_heights(no_leak):
    # Heights 0, 2 and 4: the line at 3, midway between the two heights nearest its middle, 2, is crossed at 0 and 3.
    assert point_of("POLYGON ((0 2, 0 4, 3 4, 3 0, 2 0, 2 2, 0 2))") == (1.5, 3.0)


@st.composite
def grid_outlines(draw):
    """An outline of columns four wide standing on the ground, their tops multiples of four (one at half the
    highest, often), somewhere on the grid, and in some columns a hole two wide whose bottom and top lie at
    vertex heights of the outline and at half its height where they fit: (the rings, the text)."""
    n = draw(st.integers(1, 6))
    tops = [4 * draw(st.integers(1, 6)) for _ in range(n)]
    if n > 1 and draw(st.booleans()):
        tops[draw(st.integers(0, n - 1))] = max(4, max(tops) // 8 * 4)
    half = max(tops) // 2
    heights = sorted(set(tops) | {half, half - 1, half + 1, 1, 2, 3})
    x0, y0 = draw(st.sampled_from([0, -7, 2 ** 20, -(2 ** 30) + 3])), draw(st.sampled_from([0, 5, -(2 ** 26)]))
    outline = [(0, 0), (4 * n, 0)]
    for i in reversed(range(n)):
        outline += [(4 * (i + 1), tops[i]), (4 * i, tops[i])]
    outline = [p for i, p in enumerate(outline) if p != outline[i - 1]]
    holes = []
    for i in range(n):
        fit = [h for h in heights if 1 <= h <= tops[i] - 1]
        if len(fit) >= 2 and draw(st.booleans()):
            lo, hi = sorted(draw(st.lists(st.sampled_from(fit), min_size=2, max_size=2, unique=True)))
            holes.append([(4 * i + 1, lo), (4 * i + 3, lo), (4 * i + 3, hi), (4 * i + 1, hi)])
    rings = [[(float(x0 + x), float(y0 + y)) for x, y in r] for r in [outline] + holes]
    return straight(rings), polygon_text([r + r[:1] for r in rings])


@given(grid_outlines())
def test_grid_outlines_with_holes_at_every_vertex_height_have_a_point_strictly_inside(outline):
    rings, text = outline
    assert_inside(text, [rings])


def star(n, outer, inner, turned, centre):
    pts = []
    for k in range(2 * n):
        angle, r = turned + k * math.pi / n, outer if k % 2 == 0 else inner
        pts.append((centre[0] + r * math.cos(angle), centre[1] + r * math.sin(angle)))
    return pts


STARS = [(5, 10.0, 4.0, 0.0, (0.0, 0.0)), (6, 10.0, 3.0, 0.0, (0.0, 0.0)), (8, 1.0, 0.2, 0.0, (1e6, -1e6)),
         (4, 3.0, 1.0, math.pi / 4, (0.5, 0.5)), (12, 100.0, 99.0, 0.0, (0.0, 7.0)), (3, 1e-6, 1e-8, 0.1, (1e3, 1e3))]


@pytest.mark.parametrize("n, outer, inner, turned, centre", STARS)
def test_stars_have_a_point_strictly_inside(no_leak, n, outer, inner, turned, centre):
    ring = star(n, outer, inner, turned, centre)
    assert_inside(polygon_text([ring + ring[:1]]), [straight([ring])])


@given(st.integers(3, 20), st.floats(0.01, 0.99), st.sampled_from([0.0, math.pi / 2, 0.3]),
       st.sampled_from([(0.0, 0.0), (1e7, 3e7), (-5e5, 0.25)]))
def test_stars_of_any_spikes_have_a_point_strictly_inside(n, ratio, turned, centre):
    ring = star(n, 100.0, 100.0 * ratio, turned, centre)
    assert_inside(polygon_text([ring + ring[:1]]), [straight([ring])])


# ---- Multi-polygons far from the origin: parts whose stretches have nearly no width, or none, beside a wide one.

def sliver(x, y, width):
    """A thin triangle at (x, y) whose stretch halfway up is about `width` wide, its apex four units above."""
    return [(x, y), (x + 2 * width, y), (x + width, y + 4.0)]


def multipolygon_text(parts):
    return "MULTIPOLYGON (%s)" % ", ".join("((%s))" % ", ".join("%r %r" % p for p in r + r[:1]) for r in parts)


FAR = [
    # a part 3e-11 wide at its middle before one 13,251 wide
    [sliver(6.0e5 + 0.1, 4.2e6 + 0.3, 3e-11), [(6.0e5, 4.2e6 + 10), (6.0e5 + 13251, 4.2e6 + 10),
                                               (6.0e5 + 13251, 4.2e6 + 20), (6.0e5, 4.2e6 + 20)]],
    # a part of no area (its apex on its base's line) before a wide one
    [[(1e9, 1e9), (1e9 + 2, 1e9 + 2), (1e9 + 4, 1e9 + 4)], [(1e9, 1e9 - 8), (1e9 + 500, 1e9 - 8), (1e9, 1e9 - 1)]],
    # both, and the wide part between them
    [sliver(-3.5e7, 2.5e6, 1e-9), [(-3.5e7 - 40, 2.5e6), (-3.5e7 - 1, 2.5e6), (-3.5e7 - 20, 2.5e6 + 30)],
     [(-3.5e7 + 8, 2.5e6), (-3.5e7 + 8, 2.5e6 + 8), (-3.5e7 + 8, 2.5e6 + 16)]],
]


@pytest.mark.parametrize("parts", FAR, ids=["thin part first", "flat part first", "wide part between"])
def test_multipolygons_far_from_the_origin_take_the_widest_stretch_over_every_part(no_leak, parts):
    p = point_of(multipolygon_text(parts))
    assert strictly_inside(p, straight([parts[1]])), p  # each row's wide part is its second


WIDE = "POLYGON ((10 0, 20 0, 20 5, 10 5, 10 0))"
FAR_WIDE = "POLYGON ((499999950 5e8, 499999990 5e8, 499999990 500000001, 499999950 5e8))"
WIDEST = [
    # (the geometry, its polygon whose stretch is widest): the widest last, in the middle, in a collection inside
    # a collection beside points and lines
    ("MULTIPOLYGON (((0 0, 1 0, 1 1, 0 1, 0 0)), %s)" % WIDE[7:], WIDE),
    ("MULTIPOLYGON (((5e8 5e8, 500000002 5e8, 500000002 500000009, 5e8 5e8)), %s,"
     " ((500000020 5e8, 500000021 5e8, 500000021 500000100, 500000020 500000100, 500000020 5e8)))" % FAR_WIDE[7:],
     FAR_WIDE),
    ("GEOMETRYCOLLECTION (POINT (-5 -5), POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0)), LINESTRING (0 0, 9 9),"
     " GEOMETRYCOLLECTION (MULTIPOINT ((3 3)), %s), POLYGON ((30 0, 31 0, 31 9, 30 9, 30 0)))" % WIDE, WIDE),
]


@pytest.mark.parametrize("text, widest", WIDEST)
def test_the_point_lies_in_the_polygon_of_the_widest_stretch(no_leak, text, widest):
    p = point_of(text)
    assert strictly_inside(p, parse(widest)[0]), p


@given(st.lists(st.integers(0, 40), min_size=1, max_size=4), st.integers(0, 4), st.floats(1e5, 1e9),
       st.floats(-1e9, 1e9), st.floats(1.0, 2e4))
def test_thin_parts_far_from_the_origin_never_hold_the_point(ulps_wide, wide_at, x, y, wide):
    parts = [sliver(x + 100 * i, y, k * ulp(x) / 4) for i, k in enumerate(ulps_wide)]
    wide_part = [(x - wide - 10, y), (x - 10, y), (x - 10, y + 3), (x - wide - 10, y + 3)]
    parts.insert(min(wide_at, len(parts)), wide_part)
    p = point_of(multipolygon_text(parts))
    assert strictly_inside(p, straight([wide_part])), p


# ---- Curve polygons, by their arcs.

CURVES = [
    "CURVEPOLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), CIRCULARSTRING (3 5, 7 5, 3 5))",
    "CURVEPOLYGON (CIRCULARSTRING (0 0, 2 0, 0 0))",
    "CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (0 0, 1 1, 2 0), CIRCULARSTRING (2 0, 1 0.9, 0 0)))",
    "CURVEPOLYGON (CIRCULARSTRING (-10 0, 10 0, -10 0), CIRCULARSTRING (-3 0, 3 0, -3 0))",
    "CURVEPOLYGON (CIRCULARSTRING (-10 0, 0 10, 10 0, 0 -10, -10 0), CIRCULARSTRING (0 -3, 3 0, 0 3, -3 0, 0 -3))",
    "CURVEPOLYGON (COMPOUNDCURVE ((0 0, 4 0), CIRCULARSTRING (4 0, 5 1, 4 2), (4 2, 0 2, 0 0)),"
    " COMPOUNDCURVE (CIRCULARSTRING (1 1, 2 1.5, 3 1), (3 1, 1 1)))",
    "MULTISURFACE (CURVEPOLYGON (CIRCULARSTRING (1e6 1e6, 1000000.001 1e6, 1e6 1e6)),"
    " CURVEPOLYGON (CIRCULARSTRING (1e6 0, 1000010 0, 1e6 0)))",
    # half circles whose ends lie at a quarter turn, their tops and bottoms rounded beside the ends' height
    "CURVEPOLYGON (CIRCULARSTRING (0.0009497089385986336 0.0005, 0.0005 0.0009497089385986336,"
    " 5.0291061401366464e-05 0.0005, 0.0005 5.0291061401366464e-05, 0.0009497089385986336 0.0005))",
    # a circle some thousands of last places across, far from the origin
    "CURVEPOLYGON (CIRCULARSTRING (-99999999.99933398 50000000.0005, -99999999.99941602 50000000.0005,"
    " -99999999.99933398 50000000.0005))",
]


@pytest.mark.parametrize("text", CURVES)
def test_curve_polygons_have_a_point_strictly_inside_by_their_arcs(no_leak, text):
    assert_inside(text)


@st.composite
def placed(draw):
    """A place and a size: near the origin or far from it, small or large."""
    scale = draw(st.sampled_from([1e-3, 1.0, 1e4]))
    x, y = draw(st.sampled_from([(0.0, 0.0), (3e6, -2e6), (-1e8, 5e7)]))
    return x, y, scale


@given(placed(), st.floats(0.0, 2 * math.pi), st.floats(0.05, 0.95), st.floats(0.02, 0.98))
def test_crescents_have_a_point_strictly_inside(at, angle, bulge, inner):
    x, y, scale = at
    a = (x, y)
    b = (x + scale * math.cos(angle), y + scale * math.sin(angle))
    mid, normal = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), (-math.sin(angle) * scale, math.cos(angle) * scale)
    outer = (mid[0] + bulge * normal[0], mid[1] + bulge * normal[1])
    near = (mid[0] + bulge * inner * normal[0], mid[1] + bulge * inner * normal[1])
    assume(turn(a, outer, b) == turn(a, near, b) != 0 and len({a, b, outer, near}) == 4)
    rings = [[("arc", a, outer, b), ("arc", b, near, a)]]
    assert_inside(curve_polygon_text(rings), [rings])


@given(placed(), st.floats(0.0, 2 * math.pi), st.floats(0.05, 0.45), st.floats(-0.4, 0.4), st.booleans())
def test_full_circles_and_squares_with_round_holes_have_a_point_strictly_inside(at, angle, radius, off, halves):
    x, y, scale = at
    centre = (x + scale * (0.5 + off / 2), y + scale * 0.5)
    r = scale * radius * (1 - abs(off))
    a = (centre[0] + r * math.cos(angle), centre[1] + r * math.sin(angle))
    across = (centre[0] - r * math.cos(angle), centre[1] - r * math.sin(angle))
    if halves:  # two half circles, through a quarter turn on either side
        left = (centre[0] - r * math.sin(angle), centre[1] + r * math.cos(angle))
        right = (centre[0] + r * math.sin(angle), centre[1] - r * math.cos(angle))
        circle = [("arc", a, left, across), ("arc", across, right, a)]
    else:
        circle = [("arc", a, across, a)]
    square = straight([[(x, y), (x + scale, y), (x + scale, y + scale), (x, y + scale)]])[0]
    for rings in ([circle], [square, circle]):
        assert_inside(curve_polygon_text(rings), [rings])


# ---- A polygon without an inside.

NO_INSIDE = [
    # halfway up, at 1, every edge crosses at 1: the stretch of no width there
    ("POLYGON ((0 0, 1 1, 2 2, 0 0))", (1.0, 1.0)),
    # flat: the line halfway up crosses nothing, so its first vertex
    ("POLYGON ((3 5, 1 5, 2 5, 3 5))", (3.0, 5.0)),
]


@pytest.mark.parametrize("text, expected", NO_INSIDE)
def test_a_polygon_without_an_inside_gives_the_middle_of_its_line_halfway_up(no_leak, text, expected):
    assert point_of(text) == expected


def halfway_answer(rings):
    """The answer of a polygon without an inside, worked out here: on the line halfway between the lowest and highest
    of its rings' points (the double nearest; each ring's points joined straight and closed), the middle of the
    widest stretch between its first and second crossing, its third and fourth, ... (the first of equal ones), an
    edge crossing where it passes from on or below the line to above it, or back, exactly, rounded to the nearest
    double."""
    heights = [p[1] for ring in rings for p in ring]
    y = middle(min(heights), max(heights))
    xs = []
    for ring in rings:
        for a, b in zip(ring, ring[1:] + ring[:1]):
            if (a[1] > y) != (b[1] > y):
                xs.append(chord_crossing((a, b), y))
    xs.sort()
    widths = [(Fraction(xs[i + 1]) - Fraction(xs[i]), -i) for i in range(0, len(xs), 2)]
    i = -max(widths)[1]
    return middle(xs[i], xs[i + 1]), y


# Rings without an inside: the fallback takes each ring whole, a compound ring's pieces joined, not each piece closed
# by its chord (which would give the out-and-back ring below a stretch from 5 to 10), and crosses the line exactly (a
# line out and back off the grid, whose crossings worked out in doubles from either end differ by a few units).
WITHOUT_INSIDE = {
    "compound, out and back": ("CURVEPOLYGON (COMPOUNDCURVE ((0 0, 10 0, 10 4), (10 4, 10 0, 0 0)))",
                               [[(0, 0), (10, 0), (10, 4), (10, 0)]]),
    "compound, along a line": ("CURVEPOLYGON (COMPOUNDCURVE ((0 0, 1 1), (1 1, 2 2, 0 0)))",
                               [[(0, 0), (1, 1), (2, 2)]]),
    "compound, with a hole": ("CURVEPOLYGON (COMPOUNDCURVE ((-3 1, 5 1, 5 7), (5 7, 5 1), (5 1, -3 1)),"
                              " (6 0, 6 8, 6 0))", [[(-3, 1), (5, 1), (5, 7), (5, 1)], [(6, 0), (6, 8)]]),
    "a line out and back off the grid": ("POLYGON ((8.8 0.1, -1.4 4.4, 8.8 0.1))", [[(8.8, 0.1), (-1.4, 4.4)]]),
}


@pytest.mark.parametrize("row", WITHOUT_INSIDE)
def test_a_ring_without_an_inside_is_taken_whole_and_crossed_exactly_halfway_up(no_leak, row):
    text, rings = WITHOUT_INSIDE[row]
    assert point_of(text) == halfway_answer(rings)


# ---- Outlines the scan used to leave to the fallback: a road strip whose sides are circular strings with their
# middle points on the chord in the text's decimals (arcs whose circles lie far away), a compound ring split a double
# above its middle height, and an outline with a vertex a double above its middle and a hole whose top runs along it.

STRIP = ("CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (13.4 52.5, 13.40001 52.501, 13.40002 52.502),"
         " (13.40002 52.502, 13.40012 52.502), CIRCULARSTRING (13.40012 52.502, 13.40011 52.501, 13.4001 52.5),"
         " (13.4001 52.5, 13.4 52.5)))")
SPLIT = ("CURVEPOLYGON (COMPOUNDCURVE ((0 0, 10 0, 10 5.000000000000001), (10 5.000000000000001, 10 10, 0 10),"
         " (0 10, 0 5, 0 0)))")
OFF_MIDDLE = "POLYGON ((0 0, 10 0, 10 5.000000000000001, 10 10, 0 10, 0 0), (2 2, 8 2, 8 5, 2 5, 2 2))"
# Each as a polygon of its points joined straight, for shapely: the strip's arcs lie within 1e-15 of their chords.
FORMERLY_LEFT = {"road strip of nearly straight arcs": (STRIP, [[
                     (13.4, 52.5), (13.40001, 52.501), (13.40002, 52.502), (13.40012, 52.502), (13.40011, 52.501),
                     (13.4001, 52.5)]]),
                 "compound ring split a double above the middle": (SPLIT, [[
                     (0, 0), (10, 0), (10, 5.000000000000001), (10, 10), (0, 10), (0, 5)]]),
                 "vertex a double above the middle, a hole below": (OFF_MIDDLE, [[
                     (0, 0), (10, 0), (10, 5.000000000000001), (10, 10), (0, 10)], [(2, 2), (8, 2), (8, 5), (2, 5)]])}


def test_the_strip_has_arcs_not_lines():
    arcs = [pts for rings in parse(STRIP) for ring in rings for kind, *pts in ring if kind == "arc"]
    assert len(arcs) == 2 and all(turn(*pts) != 0 for pts in arcs)


@pytest.mark.parametrize("row", FORMERLY_LEFT)
def test_outlines_formerly_left_to_the_fallback_have_a_point_strictly_inside(no_leak, row):
    assert_inside(FORMERLY_LEFT[row][0])


@pytest.mark.parametrize("row", FORMERLY_LEFT)
def test_shapely_finds_the_point_inside_the_outline_of_its_points(no_leak, row):
    text, rings = FORMERLY_LEFT[row]
    x, y = point_of(text)
    outline = shapely_geometry.Polygon(rings[0], holes=rings[1:])
    assert outline.contains(shapely_geometry.Point(x, y)) is True, (x, y)


def decimal(v):
    return "%.5f" % v


@st.composite
def nearly_straight_strips(draw):
    """A strip of two circular strings and two straight ends, its points in five decimals: each arc's middle point is
    the middle of its ends in the text's decimals, which the doubles put a little off the chord: (the text)."""
    x, y = draw(st.sampled_from([(13.4, 52.5), (-122.41942, 37.77493), (151.2093, -33.8688), (0.00001, 0.00003)]))
    dx, up, width = draw(st.integers(-20, 20)), draw(st.integers(1, 300)), draw(st.integers(2, 400))
    left = [(x + k * dx * 1e-5, y + k * up * 1e-5) for k in (0, 1, 2)]  # its middle point the middle in decimals
    width *= 1e-5
    right = [(p + width, q) for p, q in reversed(left)]
    pts = lambda ps: ", ".join("%s %s" % (decimal(p), decimal(q)) for p, q in ps)
    text = ("CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (%s), (%s), CIRCULARSTRING (%s), (%s)))"
            % (pts(left), pts([left[-1], right[0]]), pts(right), pts([right[-1], left[0]])))
    read = lambda p: (float(decimal(p[0])), float(decimal(p[1])))
    return text, (read(left[0]), read(left[2])), (read(right[0]), read(right[2]))


def chords_middle(text, left, right):
    """The middle of the stretch between the chords of a strip's sides, on the line midway between the two heights of
    its pieces' ends nearest the middle of its extent, one at or below it and one above (its arcs bulge past no end):
    where the scan takes an arc whose circle's crossing it cannot tell from its chord's."""
    heights = [p[1] for rings in parse(text) for ring in rings for _, *pts in ring for p in (pts[0], pts[-1])]
    centre = middle(min(heights), max(heights))
    y = middle(max(h for h in heights if h <= centre), min(h for h in heights if h > centre))
    a, b = chord_crossing(left, y), chord_crossing(right, y)
    return (a, b), y


def assert_between_chords(text, left, right):
    """The point lies where the strip's chords put it: each crossing within a unit in the last place, their middle
    rounded once more. The crossings' units bound it, not the middle's: crossings of opposite signs put the middle
    near zero, where its own unit is far smaller than theirs."""
    (x, y), ((a, b), want_y) = point_of(text), chords_middle(text, left, right)
    want_x = middle(a, b)
    assert y == want_y and abs(x - want_x) <= (ulp(a) + ulp(b)) / 2 + ulp(want_x), ((x, y), (want_x, want_y))


def test_the_strip_is_cut_where_its_arcs_chords_cross_the_scan_line(no_leak):
    assert_between_chords(STRIP, ((13.4, 52.5), (13.40002, 52.502)), ((13.40012, 52.502), (13.4001, 52.5)))


@given(nearly_straight_strips())
@example(("CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (0.00001 0.00003, -0.00001 0.00004, -0.00003 0.00005), "
          "(-0.00003 0.00005, -0.00001 0.00005), CIRCULARSTRING (-0.00001 0.00005, 0.00001 0.00004, 0.00003 0.00003), "
          "(0.00003 0.00003, 0.00001 0.00003)))", ((1e-05, 3e-05), (-3e-05, 5e-05)), ((-1e-05, 5e-05), (3e-05, 3e-05))))
def test_strips_of_nearly_straight_arcs_have_a_point_strictly_inside_between_their_chords(strip):
    text, left, right = strip
    assert_inside(text)
    assert_between_chords(text, left, right)


@st.composite
def off_middle_outlines(draw):
    """A rectangle with a vertex on its east side a double or two above or below its middle height, a hole whose top
    or bottom runs along the middle, written as a polygon or as a compound ring split at its vertices: (the text, the
    rings of its points)."""
    x0, y0 = draw(st.sampled_from([(0.0, 0.0), (3e5, -7e6), (-1e8, 2.5e7)]))
    w, h = draw(st.sampled_from([10.0, 4.0, 1000.0])), draw(st.sampled_from([10.0, 6.0, 2.0 ** 20]))
    middle = y0 + h / 2
    off = middle
    for _ in range(draw(st.integers(1, 2))):
        off = nextafter(off, draw(st.sampled_from([math.inf, -math.inf])))
    outline = [(x0, y0), (x0 + w, y0), (x0 + w, off), (x0 + w, y0 + h), (x0, y0 + h)]
    if draw(st.booleans()):
        outline.insert(5, (x0, middle))
    lo, hi = (y0 + h / 5, middle) if draw(st.booleans()) else (middle, y0 + 4 * h / 5)
    holes = [[(x0 + w / 5, lo), (x0 + 4 * w / 5, lo), (x0 + 4 * w / 5, hi), (x0 + w / 5, hi)]]
    holes = holes if draw(st.booleans()) else []
    if draw(st.booleans()):
        cuts = sorted(set(draw(st.lists(st.integers(1, len(outline) - 1), max_size=3))))
        closed_outline = outline + outline[:1]
        pieces = [closed_outline[i:j + 1] for i, j in zip([0] + cuts, cuts + [len(outline)])]
        ring = "COMPOUNDCURVE (%s)" % ", ".join("(%s)" % ", ".join("%r %r" % p for p in piece) for piece in pieces)
        text = "CURVEPOLYGON (%s)" % ", ".join([ring] + ["(%s)" % ", ".join("%r %r" % p for p in r + r[:1])
                                                          for r in holes])
    else:
        text = polygon_text([r + r[:1] for r in [outline] + holes])
    return text, [outline] + holes


@given(off_middle_outlines())
def test_outlines_with_a_vertex_a_double_off_the_middle_have_a_point_strictly_inside(outline):
    text, rings = outline
    assert_inside(text, [straight(rings)])


# ---- The pairs of heights outwards. Where the line midway between the two heights nearest the middle holds no
# stretch strictly inside (no double lies between them, or every stretch has no width), the next pairs are tried,
# below and above by turns, five pairs in all, and then the line halfway up. The outlines: a rectangle from 0 to 10
# and from 0 to 4, its middle height 2, whose east side has vertices at the heights given, each a few doubles from 2
# (`nudged(2.0, k)`, k doubles up), so that every line across it runs from x 0 to x 10, its middle at x 5; and a
# rectangle with a spike of no width standing on it. The pair that answers is worked out by hand for each row, the
# doubles between chosen so that its middle is a double.

def on_the_east_side(*heights):
    return [(0.0, 0.0), (10.0, 0.0)] + [(10.0, h) for h in heights] + [(10.0, 4.0), (0.0, 4.0)]


HEIGHT_PAIRS = {
    # Pair 1, (2, 2 a double up), has no double between; pair 2, below it, from 1 to 2, answers.
    "the pair below the middle": (on_the_east_side(1.0, 2.0, nudged(2.0, 1)), (1.0, 2.0)),
    # Heights 0, 1 and 4: pair 1, from 1 to 4, crosses the spike alone (a stretch of no width); the pair below it,
    # from 0 to 1, answers. Above it there is none.
    "below a spike of no width": ([(0.0, 0.0), (10.0, 0.0), (10.0, 1.0), (5.0, 1.0), (5.0, 4.0), (5.0, 1.0),
                                   (0.0, 1.0)], (0.0, 1.0)),
    # Pairs 1 (2 to a double up) and 2 (a double down to 2) have no double between; pair 3, above, from one double
    # up to three, answers.
    "the pair above, the one below empty": (on_the_east_side(nudged(2.0, -1), 2.0, nudged(2.0, 1), nudged(2.0, 3)),
                                            (nudged(2.0, 1), nudged(2.0, 3))),
    # Pairs 1 to 3 empty (the third from one double up to two); pair 4, below again, from three doubles down to one,
    # answers.
    "the second pair below": (on_the_east_side(nudged(2.0, -3), nudged(2.0, -1), 2.0, nudged(2.0, 1),
                                               nudged(2.0, 2)), (nudged(2.0, -3), nudged(2.0, -1))),
    # Pairs 1 to 4 empty; pair 5, from two doubles up to four, answers.
    "the fifth pair": (on_the_east_side(nudged(2.0, -2), nudged(2.0, -1), 2.0, nudged(2.0, 1), nudged(2.0, 2),
                                        nudged(2.0, 4)), (nudged(2.0, 2), nudged(2.0, 4))),
    # Five pairs empty, the fifth from two doubles up to three: the line halfway up, midway between 0 and 4, crossed
    # at 0 and 10 (the east side passes from on it to above it at its vertex at 2), though a sixth pair, from 1 to
    # two doubles down, would hold a stretch.
    "five pairs in all": (on_the_east_side(1.0, nudged(2.0, -2), nudged(2.0, -1), 2.0, nudged(2.0, 1),
                                           nudged(2.0, 2), nudged(2.0, 3)), (0.0, 4.0)),
}


@pytest.mark.parametrize("row", HEIGHT_PAIRS)
def test_the_pairs_of_heights_outwards_are_tried_below_and_above_by_turns_five_in_all(no_leak, row):
    outline, (lo, hi) = HEIGHT_PAIRS[row]
    y = (Fraction(lo) + Fraction(hi)) / 2
    assert Fraction(float(y)) == y  # the middle of the pair is a double
    p = point_of(polygon_text([outline + outline[:1]]))
    assert p == (5.0, float(y))
    assert strictly_inside(p, straight([outline]))
