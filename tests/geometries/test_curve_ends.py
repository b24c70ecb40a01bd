"""Where curves start and end: a multi-curve is closed when each of its curves ends where it starts (pieces that
chain into a loop are not); a compound curve reversed runs the other way, its pieces in the opposite order and
each reversed, so that they still join; the lines that replace a polygon's rings keep each ring's positions as
they are, one collapsed to a point among them. Expected answers from the models' own numbers
(geometry_forms), shapely (GEOS) as a second witness where it reads the geometry."""
import pytest

import support
import tarnex.terrava as tt
from geometry_forms import wkb, wkt

G = tt.geometries
ISO = G.WktVariant.ISO

# Multi-line strings as their pieces' coordinates.
SQUARE = [(0, 0), (0, 50), (50, 50), (50, 0), (0, 0)]
MULTI_LINES = {
    "four open pieces chained into a loop": [SQUARE[i:i + 2] for i in range(4)],
    "one closed piece": [SQUARE],
    "two closed pieces": [SQUARE, [(5, 5), (6, 5), (6, 6), (5, 5)]],
    "a closed piece, then an open one": [SQUARE, [(5, 5), (6, 5)]],
    "an open piece, then a closed one": [[(5, 5), (6, 5)], SQUARE],
    "one open piece": [[(0, 0), (1, 1), (2, 0)]],
    "a piece of one point repeated": [[(3, 3), (3, 3)]],
    "no piece": [],
}


def multi_line(pieces, z=None):
    """The model of a multi-line string of `pieces`, all at the height `z` where it is given."""
    return ("MULTILINESTRING", [("LINESTRING", [(x, y, z or 0.0, 0.0) for x, y in p]) for p in pieces])


@pytest.mark.parametrize("name", MULTI_LINES)
def test_a_multi_line_is_closed_when_each_piece_is(no_leak, name):
    pieces = MULTI_LINES[name]
    expected = bool(pieces) and all(p[0] == p[-1] for p in pieces)
    for text in (wkt(multi_line(pieces)), wkt(multi_line(pieces, 7.5), "Z")):
        g = G.Geometry.from_text(text)
        assert g.is_closed is expected, text
        assert G.MultiCurve._cast_as(g).value.is_closed is expected


@pytest.mark.parametrize("name", [n for n, p in MULTI_LINES.items() if p])
def test_shapely_finds_the_same_pieces_closed(name):
    shapely_wkt = support.oracle("shapely.wkt")
    text = wkt(multi_line(MULTI_LINES[name]))
    pieces = shapely_wkt.loads(text).geoms
    assert G.Geometry.from_text(text).is_closed is all(p.is_closed for p in pieces)


def test_a_multi_curve_of_arcs_is_closed_when_each_arc_is(no_leak):
    whole = "CIRCULARSTRING (0 0, 2 0, 0 0)"
    half = "CIRCULARSTRING (0 0, 1 1, 2 0)"
    assert G.Geometry.from_text("MULTICURVE (%s, (5 5, 6 5, 5 5))" % whole).is_closed is True
    assert G.Geometry.from_text("MULTICURVE (%s, (2 0, 0 0))" % half).is_closed is False
    loop = G.Geometry.from_text("MULTICURVE (COMPOUNDCURVE (%s, (2 0, 0 0)), %s)" % (half, whole))
    assert loop.is_closed is True


def test_the_lines_of_a_polygon_with_a_hole_are_closed(no_leak):
    g = G.Geometry.from_text("POLYGON ((0 0, 10 0, 10 10, 0 0), (1 1, 2 1, 2 2, 1 1))")
    lines = g.replace_polygons_by_lines()
    assert type(lines) is G.MultiLineString
    assert lines.as_text() == "MULTILINESTRING ((0 0, 10 0, 10 10, 0 0), (1 1, 2 1, 2 2, 1 1))"
    assert lines.is_closed is True


A, B, C, D, E = (0.0, 0.0, 1.0, 9.0), (1.0, 0.0, 2.0, 8.0), (2.0, 1.0, 3.0, 7.0), (3.0, 0.0, 4.0, 6.0), (2.0, 5.0, 5.0, 5.0)
COMPOUND = {
    "open, of lines": [("LINESTRING", [A, B]), ("LINESTRING", [B, D]), ("LINESTRING", [D, E])],
    "open, of a line, an arc and a line": [("LINESTRING", [A, B]), ("CIRCULARSTRING", [B, C, D]),
                                          ("LINESTRING", [D, E])],
    "open, of arcs": [("CIRCULARSTRING", [A, B, C, D, E])],
    "closed, of an arc and a line": [("CIRCULARSTRING", [A, C, D]), ("LINESTRING", [D, E, A])],
    "closed, of two arcs": [("CIRCULARSTRING", [A, B, D]), ("CIRCULARSTRING", [D, E, A])],
}


def reversed_model(pieces):
    return ("COMPOUNDCURVE", [(kind, coords[::-1]) for kind, coords in pieces[::-1]])


@pytest.mark.parametrize("name", COMPOUND)
@pytest.mark.parametrize("dims", ["", "ZM"])
def test_a_reversed_compound_curve_runs_the_other_way(no_leak, name, dims):
    pieces = COMPOUND[name]
    curve = G.Geometry.from_text(wkt(("COMPOUNDCURVE", pieces), dims))
    assert type(curve) is G.CompoundCurve
    start, end = curve.start_point, curve.end_point
    curve.reverse()
    assert curve.as_text(ISO) == wkt(reversed_model(pieces), dims)
    assert curve.start_point.equals(end) is True and curve.end_point.equals(start) is True
    read = [(p.start_point.as_text(ISO), p.end_point.as_text(ISO)) for p in curve]
    assert len(read) == len(pieces)
    assert all(a[1] == b[0] for a, b in zip(read, read[1:]))  # each piece ends where the next starts
    assert curve.is_closed is (pieces[0][1][0] == pieces[-1][1][-1])
    curve.reverse()
    assert curve.as_text(ISO) == wkt(("COMPOUNDCURVE", pieces), dims)


# Compound curves with empty pieces: (pieces, the index of the first and last positions among A..E, None for
# none). A curve's ends are its first and last positions, the empty pieces passed over.
EMPTY = ("LINESTRING", [])
WITH_EMPTY_PIECES = {
    "an empty last piece": ([("LINESTRING", [A, B]), EMPTY], A, B),
    "an empty first piece": ([EMPTY, ("CIRCULARSTRING", [A, B, C])], A, C),
    "empty pieces on both sides and between": ([EMPTY, ("LINESTRING", [B, C]), ("CIRCULARSTRING", []),
                                                ("LINESTRING", [C, D]), EMPTY, EMPTY], B, D),
    "closed, with an empty last piece": ([("CIRCULARSTRING", [A, C, D]), ("LINESTRING", [D, E, A]), EMPTY], A, A),
    "only empty pieces": ([EMPTY, ("CIRCULARSTRING", [])], None, None),
}


@pytest.mark.parametrize("form", ["text", "binary"])
@pytest.mark.parametrize("name", WITH_EMPTY_PIECES)
def test_a_compound_curves_ends_are_its_first_and_last_positions_past_empty_pieces(no_leak, name, form):
    pieces, first, last = WITH_EMPTY_PIECES[name]
    model = ("COMPOUNDCURVE", pieces)
    curve = G.Geometry.from_text(wkt(model, "ZM")) if form == "text" else G.Geometry.from_binary(wkb(model, "ZM", 1))
    assert type(curve) is G.CompoundCurve
    for end, expected in ((curve.start_point, first), (curve.end_point, last)):
        if expected is None:
            assert end is None
        else:
            assert type(end) is G.Point and end.as_text(ISO) == wkt(("POINT", expected), "ZM")
    assert curve.is_closed is (first is not None and first == last)


def test_a_compound_curve_built_of_compound_curves_ends_past_the_empty_ones(no_leak):
    line = G.Geometry.from_text(wkt(("LINESTRING", [B, C]), "Z"))
    curve = G.CompoundCurve([G.CompoundCurve(), G.CompoundCurve([line]), G.CompoundCurve([G.CompoundCurve()])])
    assert curve.start_point.as_text(ISO) == wkt(("POINT", B), "Z")
    assert curve.end_point.as_text(ISO) == wkt(("POINT", C), "Z")


def test_the_binary_of_a_compound_curve_ending_in_an_empty_piece_ends_at_its_last_point(no_leak):
    data = bytes(G.Geometry.from_text("COMPOUNDCURVE ((0 0, 1 1), EMPTY)").as_binary())
    assert G.Geometry.from_binary(data).end_point.as_text() == "POINT (1 1)"


def test_a_reversed_line_and_arc_keep_their_points_in_the_opposite_order(no_leak):
    for kind in ("LINESTRING", "CIRCULARSTRING"):
        g = G.Geometry.from_text(wkt((kind, [A, B, C]), "Z"))
        g.reverse()
        assert g.as_text(ISO) == wkt((kind, [C, B, A]), "Z")


# Polygons whose rings' lines keep their positions: (the polygon's model, its rings' lines' model).
def rings(*coordinates):
    return [[(x, y, 0.0, 0.0) for x, y in ring] for ring in coordinates]


LINES = {
    "a ring collapsed to a point": rings([(10, 10)] * 4),
    "a ring with a repeated position": rings([(0, 0), (1, 0), (1, 0), (1, 1), (0, 0)]),
    "a ring and a hole collapsed to a point": rings([(0, 0), (9, 0), (9, 9), (0, 0)], [(2, 2)] * 4),
}


@pytest.mark.parametrize("name", LINES)
def test_the_lines_of_a_polygon_keep_its_rings_positions(no_leak, name):
    polygon = ("POLYGON", LINES[name])
    lines = G.Geometry.from_text(wkt(polygon)).replace_polygons_by_lines()
    expected = ("MULTILINESTRING", [("LINESTRING", r) for r in LINES[name]])
    assert type(lines) is G.MultiLineString
    assert lines.as_text() == wkt(expected)


@pytest.mark.parametrize("name", LINES)
def test_shapely_reads_the_lines_of_a_collapsed_ring(name):
    shapely_wkt = support.oracle("shapely.wkt")
    text = G.Geometry.from_text(wkt(("POLYGON", LINES[name]))).replace_polygons_by_lines().as_text()
    lines = shapely_wkt.loads(text)
    assert [list(g.coords) for g in lines.geoms] == [[c[:2] for c in r] for r in LINES[name]]


def test_the_line_of_a_compound_ring_joins_its_pieces_once(no_leak):
    g = G.Geometry.from_text("CURVEPOLYGON (COMPOUNDCURVE ((0 0, 2 0, 2 0), CIRCULARSTRING (2 0, 1 1, 0 0)))")
    assert g.replace_polygons_by_lines().as_text() == "MULTILINESTRING ((0 0, 2 0, 2 0, 1 1, 0 0))"
