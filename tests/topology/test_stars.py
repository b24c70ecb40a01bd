"""The stars of a planar graph in order whatever their chains repeat: each edge end leaves its node towards the
first point of its chain that differs from the node, and a star holds its ends counter-clockwise from east by
that direction, as atan2 gives it."""
import math

import hypothesis
import pytest

import tarnex.terrava as tt

st = hypothesis.strategies
t = tt.topology
C = tt.common.Coordinate


def star_at(chains, node=(0, 0)):
    g = t.TopologyGeometry()
    for chain in chains:
        g.add_line_string(t.Chain([C(*p) for p in chain]))
    graph = t.graph.PlanarGraph.build(g)
    return graph, graph.nodes.get_node_at(*node).edge_end_star


def first_distinct(chain, node):
    """The first point of the chain, from the end at the node, that differs from the node."""
    points = chain if tuple(chain[0]) == node else chain[::-1]
    return next((p for p in points if tuple(p) != node), points[-1])


def expected_order(chains, node=(0, 0)):
    """The points the ends leave towards, counter-clockwise from east (ties in the order of the chains)."""
    ahead = [first_distinct(chain, node) for chain in chains]
    return sorted(ahead, key=lambda p: math.atan2(p[1] - node[1], p[0] - node[0]) % (2 * math.pi))


@pytest.mark.parametrize("chains", [
    [[(0, 0), (0, 0), (-1, -0.1)], [(0, 0), (1, 0.1)], [(0, 0), (0, 1)]],
    [[(0, 0), (0, 0), (0, 0), (0, -2)], [(3, 3), (0, 0), (0, 0)], [(0, 0), (-1, 0)]],  # repeated at either end
    [[(-1, 0.1), (-1, 0.1), (0, 0)], [(0, 0), (2, -0.1), (2, -0.1)], [(0, 0), (0, 0), (0.5, 0.5), (0.5, 0.5)]],
])
def test_an_end_that_repeats_its_node_leaves_towards_its_first_other_point(chains):
    _, star = star_at(chains)
    ends = list(star)
    assert [(e.end_coordinate.x, e.end_coordinate.y) for e in ends] == expected_order(chains)
    assert all((e.start_coordinate.x, e.start_coordinate.y) == (0, 0) for e in ends)


def test_the_first_row_comes_east_first_north_then_south_west():
    _, star = star_at([[(0, 0), (0, 0), (-1, -0.1)], [(0, 0), (1, 0.1)], [(0, 0), (0, 1)]])
    assert [(e.end_coordinate.x, e.end_coordinate.y) for e in star] == [(1, 0.1), (0, 1), (-1, -0.1)]


direction = st.tuples(st.integers(-20, 20), st.integers(-20, 20)).filter(lambda p: p != (0, 0))


@st.composite
def fans(draw):
    """Lines leaving (0, 0) or arriving there, each repeating the node and its next point a few times."""
    chains = []
    for d in draw(st.lists(direction, min_size=2, max_size=8, unique=True)):
        far = (d[0] * 2, d[1] * 2)
        chain = [(0, 0)] * draw(st.integers(1, 3)) + [d] * draw(st.integers(1, 3)) + [far] * draw(st.integers(0, 2))
        chains.append(chain if draw(st.booleans()) else chain[::-1])
    return chains


@hypothesis.given(fans())
def test_stars_of_fans_with_repeated_points_are_in_counter_clockwise_order(chains):
    _, star = star_at(chains)
    assert [(e.end_coordinate.x, e.end_coordinate.y) for e in star] == expected_order(chains)
