"""Objects that hold one another through their setters and collections: freed once nothing else holds them,
whether the loop is let go whole or broken first, and a container asking whether a member holds it follows the
references there are now. Each case runs in a fresh interpreter and ends with nothing left alive."""

import pytest

import support

PRELUDE = """
import gc, standin, tarnex.terrava as tt
S, G = tt.rendering.symbolizers, tt.geometries
Gen, Layered = S.GeometryGenerator, S.LayeredSymbolizer
before = standin.live_handles(), standin.live_objects()

def alive():
    gc.collect()
    return standin.live_objects() - before[1]
"""
DONE = """
for name in [n for n in dir() if len(n) <= 4 and not n.startswith("_") and n not in ("gc", "tt", "S", "G")]:
    del globals()[name]
gc.collect()
print("left", standin.live_handles() - before[0], standin.live_objects() - before[1])
"""

# The rounds, and what `alive()` printed along them.
LOOPS = {
    "a loop broken first, a thousand rounds beside a long-lived object": ("""
keep = Gen()
for _ in range(1000):
    a = Gen(); keep.symbolizer = a; a.symbolizer = keep; a.symbolizer = None; keep.symbolizer = None; del a
print(alive())
""", "1"),
    "a loop let go whole, a thousand rounds": ("""
for _ in range(1000):
    a, b = Gen(), Gen(); a.symbolizer = b; b.symbolizer = a; del a, b
print(alive())
""", "0"),
    "a loop a long-lived object holds, then lets go": ("""
keep = Gen()
for _ in range(1000):
    a, b = Gen(), Gen(); a.symbolizer = b; b.symbolizer = a; keep.symbolizer = a; del a, b
print(alive())
keep.symbolizer = None
print(alive())
""", "3\n1"),
    "a loop through the long-lived object, let go from the other side": ("""
keep = Gen()
for _ in range(1000):
    a = Gen(); keep.symbolizer = a; a.symbolizer = keep; del a; keep.symbolizer = None
print(alive(), keep.symbolizer)
""", "1 None"),
    "a loop of three, let go whole and broken first": ("""
for broken in (False, True) * 300:
    a, b, c = Gen(), Gen(), Gen(); a.symbolizer = b; b.symbolizer = c; c.symbolizer = a
    if broken:
        b.symbolizer = None
    del a, b, c
print(alive())
""", "0"),
    "a loop through the items of collections": ("""
for _ in range(500):
    s, r = Layered(), Layered(); s.add(r); r.add(s); del s, r
    g = tt.common.formats.mapinfo.graphicalobjects.GraphicalCollection(); g.elements = [g]; del g
print(alive())
""", "0"),
    "a loop that holds a live object leaves it alive and whole": ("""
keep = Gen(); keep.symbolizer = Gen()
for _ in range(500):
    s, r = Layered(), Layered(); s.add(r); r.add(s); s.add(keep); del s, r
print(alive(), keep.symbolizer)
""", "2 Tarnex.Terrava.Rendering.Symbolizers.GeometryGenerator"),
    "a handle to one object of a loop keeps all of it": ("""
a, b = Gen(), Gen(); a.symbolizer = b; b.symbolizer = a; del b
print(alive(), a.symbolizer)
""", "2 Tarnex.Terrava.Rendering.Symbolizers.GeometryGenerator"),
    "items read back from a loop keep it": ("""
s, r = Layered(), Layered(); s.add(r); r.add(s); x = list(s)[0]; del s, r
print(alive(), x)
""", "2 Tarnex.Terrava.Rendering.Symbolizers.LayeredSymbolizer"),
}


def run_case(code, timeout=120):
    return support.run_clean(PRELUDE + code + DONE, timeout)


@pytest.mark.parametrize("code, expected", LOOPS.values(), ids=list(LOOPS))
def test_objects_holding_one_another_are_freed_once_nothing_else_holds_them(code, expected):
    assert run_case(code) == expected.splitlines() + ["left 0 0"]


# A collection that held a member once, or a member's member: asked later, only what it holds now counts.
REACHES = {
    "a member taken out takes its container in": ("""
a, b = G.GeometryCollection(), G.GeometryCollection()
a.add(b); a.remove_at(0); b.add(a)
print(b.as_text())
""", "GEOMETRYCOLLECTION (GEOMETRYCOLLECTION EMPTY)"),
    "a member's member taken out takes the container in": ("""
a, b, c = G.GeometryCollection(), G.GeometryCollection(), G.GeometryCollection()
a.add(b); b.add(c); b.remove_at(0); c.add(a)
print(c.as_text())
""", "GEOMETRYCOLLECTION (GEOMETRYCOLLECTION (GEOMETRYCOLLECTION EMPTY))"),
    "a member still held is refused": ("""
a, b, c = G.GeometryCollection(), G.GeometryCollection(), G.GeometryCollection()
a.add(b); b.add(c)
try:
    c.add(a)
except RuntimeError as e:
    print(str(e).split(":")[0])
""", "Proxy error(ArgumentException)"),
}


@pytest.mark.parametrize("code, expected", REACHES.values(), ids=list(REACHES))
def test_a_container_asks_what_its_member_holds_now(code, expected):
    assert run_case(code) == expected.splitlines() + ["left 0 0"]


# Objects that are made holding one another from the start: a tree of well-known-text values, each child holding
# its parent, and a planar graph's nodes, stars and edge ends. A part kept keeps what it reaches; once none is
# held, the collector frees them all.
MADE_HOLDING = """
wkt, top, C = tt.common.formats.wkt, tt.topology, tt.common.Coordinate
TEXT = 'PROJCS["x",GEOGCS["WGS 84",DATUM["D",1.5]],UNIT["m",1],AXIS[EAST]]'

def graph():
    g = top.TopologyGeometry()
    for line in ([(0, 0), (2, 0)], [(0, 0), (0, 2)], [(0, 0), (-1, -1)]):
        g.add_line_string(top.Chain([C(*p) for p in line]))
    return top.graph.PlanarGraph.build(g)
"""
HOLDING = {
    "a tree of values, each child holding its parent, a thousand rounds": ("""
for _ in range(1000):
    v = wkt.WktValue.create(TEXT); del v
print(alive())
""", "0"),
    "a child kept keeps its tree answering": ("""
leaf = wkt.WktValue.create(TEXT).get_composite_value(1).get_composite_value(1)
print(alive() > 0, leaf.parent.parent.name, leaf.parent.parent.to_string() == TEXT)
del leaf
print(alive())
""", "True PROJCS True\n0"),
    "a planar graph, a thousand rounds": ("""
for _ in range(1000):
    g = graph(); del g
print(alive())
""", "0"),
    "a star kept keeps its graph answering": ("""
star = graph().nodes.get_node_at(0, 0).edge_end_star
print(alive() > 0, star.count, star.node.edge_end_star.count)
del star
print(alive())
""", "True 3 3\n0"),
}


@pytest.mark.parametrize("code, expected", HOLDING.values(), ids=list(HOLDING))
def test_objects_made_holding_one_another_are_freed_once_none_is_held(code, expected):
    assert run_case(MADE_HOLDING + code) == expected.splitlines() + ["left 0 0"]
