"""Geometries that would hold themselves, geometries nested as deep as one cares to build them, and objects
linked into loops by their setters: refused, walked without recursion, freed."""
import pytest

import standin
import tarnex.terrava as tt
from support import BoundReached

G = tt.geometries
S = tt.rendering.symbolizers
REFUSED = r"^Proxy error\(ArgumentException\): A geometry cannot contain itself: the geometry given is this one or " \
          r"holds it\. \(Parameter '%s'\)$"

# Each case runs in a fresh interpreter: a geometry that held itself took the interpreter down with it. `made`
# makes the receiver and `refused` is the call refused; afterwards the receiver is as it was (its text, the size
# of its binary, its dimension, length, extent and emptiness) and every walk over its members answers.
PRELUDE = """
import re, tarnex.terrava as tt, standin
G = tt.geometries
start = standin.live_objects()
"""
CHECK = """
before = g.as_text()
try:
    %(refused)s
    print("taken")
except RuntimeError as e:
    print(re.match(%(message)r, str(e)) is not None)
print(g.as_text() == before, g.as_text())
# Compared with a twin made again the same way and with the texts expected, not with what the walks under
# test make of the receiver itself.
made = {"G": G}
exec(%(made)r, made)
twin, copy = made["g"], g.clone()
print(len(g.as_binary()), copy.as_text() == %(text)r and not standin.control().standin_same_object(
      standin.handle_of(copy), standin.handle_of(g)), g == twin and hash(g) == hash(twin) and copy == twin,
      g.dimension is G.GeometryDimension[%(dimension)r], g.get_length(), g.get_area())
u = g.union(G.Point(7, 8))
print(type(u) is G.GeometryCollection, u.as_text() == "GEOMETRYCOLLECTION (%(text)s, POINT (7 8))", u.count,
      g.get_extent().x_max, g.is_empty)
del g, u, twin, copy, made
for name in [n for n in dir() if len(n) == 1]:
    del globals()[name]
print(standin.live_objects() - start)
"""
# The last column is_empty: a collection or compound curve whose every member is empty is empty.
CASES = {
    "a collection added to itself": ("g = G.GeometryCollection()", "g.add(g)", "geometry",
                                     "GEOMETRYCOLLECTION EMPTY", 9, "POINT", 0.0, 0.0, True),
    "a collection in a range of its own": ("g = G.GeometryCollection(); g.add(G.Point(1, 2))",
                                           "g.add_range([G.Point(3, 4), g])", "geometries",
                                           "GEOMETRYCOLLECTION (POINT (1 2))", 30, "POINT", 0.0, 1.0, False),
    "a collection added to its member": ("g = G.GeometryCollection(); a = G.GeometryCollection(); g.add(a)",
                                         "a.add(g)", "geometry", "GEOMETRYCOLLECTION (GEOMETRYCOLLECTION EMPTY)",
                                         18, "POINT", 0.0, 0.0, True),
    "a collection added three levels down": (
        "g = G.GeometryCollection(); a = G.MultiPolygon(); b = G.GeometryCollection(); g.add(a); a.add(b)",
        "b.add(g)", "geometry", "GEOMETRYCOLLECTION (MULTIPOLYGON (EMPTY))", 27, "SURFACE", 0.0, 0.0, True),
    "a multi-point given a collection of another type that holds it": (
        "g = G.MultiPoint(); a = G.GeometryCollection(); a.add(g)", "g.add(a)", "geometry", "MULTIPOINT EMPTY", 9,
        "POINT", 0.0, 0.0, True),
    "a multi-geometry added to itself": ("g = G.MultiLineString(); g.add(G.LineString([G.Point(0, 0), G.Point(3, 4)]))",
                                         "g.add(g)", "geometry", "MULTILINESTRING ((0 0, 3 4))", 50, "LINE", 5.0, 3.0,
                                         False),
    "a compound curve added to itself": ("g = G.CompoundCurve([G.LineString([G.Point(0, 0), G.Point(3, 4)])])",
                                         "g.add_curve(g)", "curve", "COMPOUNDCURVE ((0 0, 3 4))", 50, "LINE", 5.0, 3.0,
                                         False),
    "two compound curves in each other": (
        "g = G.CompoundCurve(); a = G.CompoundCurve(); g.add_curve(a)", "a.add_curve(g)", "curve",
        "COMPOUNDCURVE (COMPOUNDCURVE EMPTY)", 18, "LINE", 0.0, 0.0, True),
    "the ring of a curve polygon given to its member": (
        "c = G.CompoundCurve(); a = G.CompoundCurve(); c.add_curve(a); g = G.CurvePolygon(c)", "a.add_curve(c)",
        "curve", "CURVEPOLYGON (COMPOUNDCURVE (COMPOUNDCURVE EMPTY))", 27, "SURFACE", 0.0, 0.0, True),
}


@pytest.mark.parametrize("made, refused, parameter, text, size, dimension, length, x_max, empty", CASES.values(),
                         ids=list(CASES))
def test_a_geometry_that_would_hold_itself_is_refused_and_stays_as_it_was(run, made, refused, parameter, text, size,
                                                                          dimension, length, x_max, empty):
    r = run(PRELUDE + made + CHECK % dict(refused=refused, message=REFUSED % parameter, dimension=dimension,
                                          made=made, text=text), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["True", "True " + text, "%d True True True %r 0.0" % (size, length),
                                     "True True 2 %r %s" % (x_max, empty), "0"]


DEEP = """
import tarnex.terrava as tt, standin
G = tt.geometries
N = 400000
# A copy of N levels would hold more than the 256 MiB one request is given (a copied level holds about 1.1 KB):
# copies are refused there, and made of a tower of N_COPY levels.
N_COPY = 100000
start = standin.live_objects()


def refused(make):
    try:
        make()
    except RuntimeError as e:
        return str(e).startswith(NO_MEMORY + ": the call of ")
    return False


def towers(end, levels=N):  # a collection and a compound curve, each `levels` deep over a line from (0, 0) to `end`
    line = G.LineString([G.Point(0, 0), G.Point(*end)])
    g, c = line, line
    for _ in range(levels):
        outer = G.GeometryCollection(); outer.add(g); g = outer
        curve = G.CompoundCurve(); curve.add_curve(c); c = curve
    return g, c


(g, c), (g2, c2), (g3, c3) = towers((3, 4)), towers((3, 4)), towers((3, 5))
text = "GEOMETRYCOLLECTION (" * N + "LINESTRING (0 0, 3 4)" + ")" * N
k, kc = towers((3, 4), N_COPY)
copied = "GEOMETRYCOLLECTION (" * N_COPY + "LINESTRING (0 0, 3 4)" + ")" * N_COPY
print(g.as_text() == text, len(g.as_binary()) == 9 * N + 41, k.clone().as_text() == copied and refused(g.clone),
      g == g2 and hash(g) == hash(g2) and g != g3)
u = k.union(G.Point(9, 9))
print(u.count, u.as_text() == "GEOMETRYCOLLECTION (" + copied + ", POINT (9 9))" and refused(lambda: g.union(u)),
      g.dimension is G.GeometryDimension.LINE, g.get_length(), g.get_area(), g.is_empty)
e = g.get_extent()
print(e.x_min, e.y_min, e.x_max, e.y_max, g.get_centroid().x)
print(c.as_text() == "COMPOUNDCURVE (" * N + "(0 0, 3 4)" + ")" * N, c.start_point.x, c.end_point.y, c.is_closed,
      c.get_length(), c == c2 and kc.clone() == kc and refused(c.clone) and c != c3)
del g, c, g2, c2, g3, c3, u, e, k, kc
print(standin.live_objects() - start)
"""


def test_geometries_nested_four_hundred_thousand_deep_are_walked_to_the_bottom(run):
    r = run("NO_MEMORY = %r\n" % BoundReached.FIRST + DEEP, log=False, timeout=900)
    assert r.returncode == 0, r.stderr[-2000:]
    assert r.stdout.splitlines() == ["True True True True", "2 True True 5.0 0.0 False", "0.0 0.0 3.0 4.0 1.5",
                                     "True 0.0 4.0 False 5.0 True", "0"]


def linked_graphs():
    """Two planar graphs, each edge end's origin set to a star of the other."""
    t = tt.topology
    C = tt.common.Coordinate

    def graph():
        g = t.TopologyGeometry()
        g.add_line_string(t.Chain([C(0, 0), C(2, 0)]))
        return t.graph.PlanarGraph.build(g)

    a, b = graph(), graph()
    end_a, end_b = (x.nodes.get_node_at(0, 0).edge_end_star[0] for x in (a, b))
    star_a, star_b = (x.nodes.get_node_at(2, 0).edge_end_star for x in (a, b))
    end_a.origin = star_b
    end_b.origin = star_a
    assert end_a.origin == star_b and end_b.origin.node == star_a.node


def symbolizer_in_itself():
    s = S.LayeredSymbolizer()
    s.add(s)


def symbolizers_in_each_other():
    s, r = S.LayeredSymbolizer(), S.LayeredSymbolizer()
    s.add(r)
    r.add(s)


def else_rule_over_itself():
    s = S.RuleBasedSymbolizer()
    s.add_else_rule(s)


def marker_of_itself():
    m = S.MarkerLine()
    m.marker = m
    assert m.marker == m


def graphical_collection_among_its_elements():
    g = tt.common.formats.mapinfo.graphicalobjects.GraphicalCollection()
    g.elements = [g]
    g.elements.append(g)
    assert len(g.elements) == 2


@pytest.mark.parametrize("link", [linked_graphs, symbolizer_in_itself, symbolizers_in_each_other,
                                  else_rule_over_itself, marker_of_itself, graphical_collection_among_its_elements])
def test_objects_linked_into_a_loop_are_freed_with_it(link, no_leak):
    link()  # the first time may make what the process keeps
    before = standin.live_objects()
    for _ in range(50):
        link()
    assert standin.live_objects() == before


def test_a_walk_meets_a_null_member_where_it_stands(no_leak):
    def made():
        g = G.GeometryCollection()
        g.add(G.Point(1, 2))
        g.add(None)
        g.add(G.MultiPoint())
        return g

    g, twin = made(), made()
    copy = g.clone()
    assert g.as_text() == copy.as_text() == "GEOMETRYCOLLECTION (POINT (1 2), EMPTY, MULTIPOINT EMPTY)"
    assert copy == twin and g == twin and hash(g) == hash(twin) \
        and standin.control().standin_same_object(standin.handle_of(copy), standin.handle_of(g)) == 0
    assert g != G.Geometry.from_text("GEOMETRYCOLLECTION (POINT (1 2), MULTIPOINT EMPTY)")
