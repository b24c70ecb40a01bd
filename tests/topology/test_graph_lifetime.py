"""The parts of a planar graph hold each other (a node and its star, a star and its edge ends, an edge end and
its opposite): a handle to any part keeps the whole graph answering, and the graph is freed once none is held.
An edge end whose origin is set to a star of another graph keeps that graph too."""
import gc

import pytest

import standin
import tarnex.terrava as tt

t = tt.topology
gr = t.graph
C = tt.common.Coordinate


def star_graph():
    """Three lines leaving (0, 0) east, north and south-west."""
    g = t.TopologyGeometry()
    for line in ([(0, 0), (2, 0)], [(0, 0), (0, 2)], [(0, 0), (-1, -1)]):
        g.add_line_string(t.Chain([C(*p) for p in line]))
    return gr.PlanarGraph.build(g)


def centre(graph):
    return graph.nodes.get_node_at(0, 0)


# What a test keeps of a graph, and how it finds the centre node again from there.
KEPT = {
    "the graph": (lambda g: g, centre),
    "its node map": (lambda g: g.nodes, lambda kept: kept.get_node_at(0, 0)),
    "its edge ends": (lambda g: g.edge_ends, lambda kept: kept[0].origin.node),
    "a node": (centre, lambda kept: kept),
    "a star": (lambda g: centre(g).edge_end_star, lambda kept: kept.node),
    "an edge end": (lambda g: centre(g).edge_end_star[1], lambda kept: kept.opposite.destination.node),
    "an edge end's label": (lambda g: centre(g).edge_end_star[1].label, None),
}


@pytest.fixture
def objects():
    """The managed objects alive before the test: a freed graph leaves their number as it was."""
    gc.collect()
    before = standin.live_objects()
    yield lambda: (gc.collect(), standin.live_objects() - before)[1]


def answers(node):
    """What the centre node's parts answer, walking from the node around its star and back."""
    star = node.edge_end_star
    ends = list(star)
    far = [(e.opposite.origin.node.coordinate.x, e.opposite.origin.node.coordinate.y) for e in ends]
    back = [star.node.edge_end_star.get_index_of(e.opposite.destination[i]) for i, e in enumerate(ends)]
    return star.count, far, back


@pytest.mark.parametrize("what", KEPT)
def test_any_part_kept_keeps_its_graph_until_none_is_held(objects, what):
    keep, centre_of = KEPT[what]
    graph = star_graph()
    expected = answers(centre(graph))
    kept = keep(graph)
    del graph
    assert objects() > 0
    if centre_of:
        assert answers(centre_of(kept)) == expected == (3, [(2.0, 0.0), (0.0, 2.0), (-1.0, -1.0)], [0, 1, 2])
    else:
        assert kept.on_location(0) == t.Location.INTERIOR
    del kept
    assert objects() == 0


def test_an_origin_set_to_another_graphs_star_keeps_that_graph(objects):
    graph = star_graph()
    end = centre(graph).edge_end_star[0]
    one = objects()
    other = star_graph()
    end.origin = centre(other).edge_end_star  # held from outside its graph: counted
    del other
    # All of the other graph the star reaches lives: every part but the graph and its three collections, which
    # no part holds.
    assert objects() == 2 * one - 4 and end.origin.node.edge_end_star.count == 3
    end.origin = centre(graph).edge_end_star  # back inside its own graph: not counted
    assert objects() == one
    del graph, end
    assert objects() == 0


def test_graphs_built_and_dropped_again_and_again_leave_nothing(objects):
    for _ in range(100):
        answers(centre(star_graph()))
    assert objects() == 0
