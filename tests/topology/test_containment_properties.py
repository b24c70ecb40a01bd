"""The containment tree over random closed chains (star-shaped rings at random centres and sizes, nested or
apart) against shapely: a chain's depth is the number of other chains whose polygon holds every one of its
coordinates, the top level the chains no other holds, and each child lies in its parent. Shapely imports with
Debian's own CPython (3.11-debian, which CI runs); elsewhere its rows skip by name."""
import math

import hypothesis

import support
import tarnex.terrava as tt

st = hypothesis.strategies

T = tt.topology
C = tt.common.Coordinate


@st.composite
def rings(draw):
    """A star about a centre: angles in order round it, radii from `size` to twice it."""
    cx, cy = draw(st.floats(-20, 20)), draw(st.floats(-20, 20))
    size = draw(st.floats(0.5, 10))
    n = draw(st.integers(3, 8))
    turns = draw(st.lists(st.floats(0, 0.8), min_size=n, max_size=n))
    radii = draw(st.lists(st.floats(1, 2), min_size=n, max_size=n))
    pts = [(cx + size * r * math.cos(2 * math.pi * (i + t) / n), cy + size * r * math.sin(2 * math.pi * (i + t) / n))
           for i, (t, r) in enumerate(zip(turns, radii))]
    return pts + pts[:1]


@hypothesis.given(shapes=st.lists(rings(), min_size=1, max_size=5))
def test_containment_depths_and_parents_are_those_of_the_polygons_holding_each_chain(shapes):
    geometry = support.oracle("shapely.geometry")
    polygons = [geometry.Polygon(r) for r in shapes]
    for i, r in enumerate(shapes):  # a coordinate on another's boundary is neither in nor out: not drawn here
        hypothesis.assume(all(j == i or polygons[j].boundary.distance(geometry.Point(p)) > 1e-9
                              for j in range(len(shapes)) for p in r))
    holders = [{j for j in range(len(shapes)) if j != i and all(polygons[j].contains(geometry.Point(p)) for p in r)}
               for i, r in enumerate(shapes)]
    chains = [T.Chain([C(x, y) for x, y in r]) for r in shapes]
    tree = T.ContainmentTree(chains)
    nodes = [tree.get_tree_node_of(c) for c in chains]
    assert [n.depth for n in nodes] == [len(h) for h in holders]
    top = {next(i for i, c in enumerate(chains) if c == n.chain) for n in tree.top_level_nodes}
    assert top == {i for i, h in enumerate(holders) if not h}
    for i, n in enumerate(nodes):
        for child in n.children:
            assert i in holders[next(k for k, c in enumerate(chains) if c == child.chain)]
