"""The overlay graph: planar graphs built from topology geometries, their node map (a collection without item
access), edge-end stars (indexed and sliced without a length) and the by-reference consistency check."""
import pytest

import standin
import tarnex.terrava as tt
from support import balanced

t = tt.topology
gr = t.graph
C = tt.common.Coordinate
GRAPH = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Topology.WrpNs_Graph.WrpCs_PlanarGr_5AC98684"


def xy(c):
    return (c.x, c.y)


def geometry(*lines, rings=()):
    g = t.TopologyGeometry()
    for line in lines:
        g.add_line_string(t.Chain([C(*p) for p in line]))
    for ring in rings:
        g.add_polygon_exterior_ring(t.Chain([C(*p) for p in ring]))
    return g


def star_graph():
    """Three lines leaving (0, 0) east, north and south-west."""
    return gr.PlanarGraph.build(geometry([(0, 0), (2, 0)], [(0, 0), (0, 2)], [(0, 0), (-1, -1)]))


def test_the_graph_holds_edges_ends_and_nodes():
    g = star_graph()
    assert len(g.nodes) == g.nodes.length == 4 and len(g.edge_ends) == 6
    assert type(g.edges) is tt._wrpgen._generic._IColWrapper_FD95F768
    assert type(g.edge_ends) is tt._wrpgen._generic._IReadOnlyListWrapper_320151C8
    edges = list(g.edges)
    assert all(type(e) is gr.Edge for e in edges) and [[xy(c) for c in e] for e in edges][0] == [(0, 0), (2, 0)]
    assert isinstance(edges[0], t.Chain) and edges[0].length == 2 and edges[0][-1] == C(2, 0)
    n = g.nodes.get_node_at(0, 0)
    assert type(n) is gr.Node and xy(n.coordinate) == (0, 0) and n.is_isolated is False
    assert n.label is not n.label and n.location(0) == t.Location.BOUNDARY and n.location(5) == t.Location.EXTERIOR
    assert g.nodes.get_node_at(coordinate=C(2, 0)) is not None and g.nodes.get_node_at(7, 7) is None
    assert sorted(xy(c) for c in g.nodes.coordinates) == [(-1, -1), (0, 0), (0, 2), (2, 0)]


def test_overloads_of_build_and_get_node_at(here):
    r = here("""
import tarnex.terrava as tt
t = tt.topology
G = t.graph.PlanarGraph
a, b = t.TopologyGeometry(), t.TopologyGeometry()
G.build(a); G.build(None) if False else None; G.build(a, b); G.build([a, b]); G.build(geometries=(a,))
G.build(geometry0=a, geometry1=b).nodes.get_node_at(1, 2)
""")
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(GRAPH) if "Build" in c[2]] == [
        "call_000_Build", "call_001_Build", "call_002_Build", "call_002_Build", "call_001_Build"]
    g = gr.PlanarGraph.build(t.TopologyGeometry())
    with pytest.raises(TypeError) as e:
        gr.PlanarGraph.build(5)
    assert e.value.args == (["can't build TopologyGeometry value from 'int'",
                             "can't build TopologyGeometry value from 'int'", "can't build List value from 'int'"],)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null\. \(Parameter "
                                           r"'geometry'\)$"):
        gr.PlanarGraph.build(None)  # the first attempt, with a null geometry
    with pytest.raises(TypeError) as e:
        g.nodes.get_node_at("a")
    assert e.value.args == (["numeric argument expected, got 'str'", "can't build Coordinate value from 'str'"],)


def test_the_node_map_is_a_collection_without_item_access():
    g = star_graph()
    nodes = g.nodes
    with pytest.raises(TypeError, match="^'tarnex.terrava.topology.graph.NodeMap' object is not subscriptable$"):
        nodes[0]
    with pytest.raises(TypeError, match="^can't build Node value from 'str'$"):
        "a" in nodes
    listed = nodes + []
    assert type(listed) is list and len(listed) == 4 and all(type(n) is gr.Node for n in listed)
    assert len(nodes.copy()) == 4 and nodes.count(listed[0]) == 1 and listed[0] in nodes
    assert len(list(nodes)) == 4


@pytest.mark.parametrize("key, want", [(0, 0), (2, 2), (True, 1), (slice(0, 2), [0, 1]), (slice(2, 0), []),
                                       (slice(0, 3), [0, 1, 2]), (slice(2, None, -1), [2, 1, 0])])
def test_star_items_and_slices(key, want):
    star = star_graph().nodes.get_node_at(0, 0).edge_end_star
    ends = list(star)
    got = star[key]
    if isinstance(want, list):
        assert type(got) is list and [ends.index(x) for x in got] == want
    else:
        assert got == ends[want] and type(got) is gr.EdgeEnd


@pytest.mark.parametrize("key, error, message", [
    (3, IndexError, r"^list index out of range$"),
    (-1, IndexError, r"^list index out of range$"),  # 2147483646
    (2 ** 31, OverflowError, r"^the index \(2147483648\) is out of the INT32 range$"),
    ("a", TypeError, r"^list indices must be integers or slices, not str$"),
    (2 ** 70, IndexError, r"^cannot fit 'int' into an index-sized integer$"),
    (slice(0, 5), RuntimeError, r"^Proxy error\(ArgumentOutOfRangeException\): Index was out of range\.$"),  # index 3
    (slice(1, None), RuntimeError, r"^Proxy error\(ArgumentOutOfRangeException\): Index was out of range\.$"),
])
def test_star_refusals(key, error, message, no_leak):  # a failing slice keeps no partial list
    star = star_graph().nodes.get_node_at(0, 0).edge_end_star
    with pytest.raises(error, match=message):
        star[key]


def test_star_has_no_length_and_iterates_by_position():
    g = star_graph()
    star = g.nodes.get_node_at(0, 0).edge_end_star
    with pytest.raises(TypeError, match=r"^object of type 'tarnex\.terrava\.topology\.graph\.EdgeEndStar' has no "
                                        r"len\(\)$"):
        len(star)
    ends = list(star)
    assert star.count == len(ends) == 3 and [star.get_index_of(e) for e in ends] == [0, 1, 2]
    assert ends[1] in star and g.nodes.get_node_at(2, 0).edge_end_star[0] not in star
    # Counter-clockwise from east: east, north, south-west.
    assert [xy(e.end_coordinate) for e in ends] == [(2, 0), (0, 2), (-1, -1)]
    assert [star.get_index_of(e) for e in star.enumerate_clockwise()] == [0, 2, 1]
    assert [star.get_index_of(e) for e in star.enumerate_counter_clockwise_from(ends[1])] == [1, 2, 0]
    assert type(star.enumerate_clockwise()) is tt._wrpgen._generic._IterableWrapper_320151C8
    assert star.node == g.nodes.get_node_at(0, 0) and xy(star.coordinate) == (0, 0)


def test_edge_ends_and_their_origin():
    g = star_graph()
    end = g.nodes.get_node_at(0, 0).edge_end_star[0]
    assert end.is_forward and end.opposite.opposite == end and end.opposite != end
    assert xy(end.start_coordinate) == (0, 0) and end.destination == g.nodes.get_node_at(2, 0).edge_end_star
    assert type(end.edge) is gr.Edge and end.edge.label.on_location(0) == t.Location.INTERIOR
    end.origin = None
    assert end.origin is None
    with pytest.raises(TypeError, match="^can't build EdgeEndStar value from 'str'$"):
        end.origin = "a"
    with pytest.raises(TypeError, match="^cannot delete the property 'origin' of "
                                        r"'tarnex\.terrava\.topology\.graph\.EdgeEnd' objects$"):
        del end.origin
    with pytest.raises(AttributeError, match=r"^attribute 'label' of 'tarnex\.terrava\.topology\.graph\.EdgeEnd' "
                                             "objects is not writable$"):
        end.label = None


def test_label_arguments():
    label = star_graph().nodes.get_node_at(0, 0).label
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        label.left_location(True)
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        label.right_location(2 ** 31)
    assert label.is_area(geometry_index=0) is False and type(label.on_location(0)) is t.Location


def test_labels_of_rings_tell_their_sides():
    g = gr.PlanarGraph.build(geometry(rings=[[(0, 0), (0, 1), (1, 1), (0, 0)]]))  # clockwise
    edge = next(iter(g.edges))
    assert edge.label.is_area(0) and edge.inner_location(0) == t.Location.INTERIOR
    assert edge.outer_location(0) == t.Location.EXTERIOR and edge.label.left_location(0) == t.Location.EXTERIOR


def consistent_graphs():
    closed = [(0, 0), (0, 1), (1, 1), (0, 0)]
    return (gr.PlanarGraph.build(geometry(rings=[closed])),
            gr.PlanarGraph.build(t.TopologyGeometry(), geometry(rings=[[(0, 0), (0, 1), (1, 1)]])))


def test_the_consistency_check_gives_the_star_and_index_back_in_the_lists():
    good, bad = consistent_graphs()
    with balanced():
        star, index = [], []
        assert good.is_area_labels_consistent() is True
        assert good.is_area_labels_consistent(star, index) is True and star == [None] and index == [0]
        assert bad.is_area_labels_consistent() is False
        star, index = ["kept"], [7]
        with pytest.raises(TypeError) as e:  # element 0 must convert
            bad.is_area_labels_consistent(star, index)
        assert e.value.args == (["function takes at most 0 arguments (2 given)",
                                 "can't build EdgeEndStar value from 'str'"],)
        del e
        star = [None]
        assert bad.is_area_labels_consistent(inconsistent_star=star, geometry_index=index) is False
        assert type(star[0]) is gr.EdgeEndStar and index == [1] and star[0].count == 1
        given = star[0]
        assert good.is_area_labels_consistent(star, [2]) is True and star[0] == given  # unchanged: the same star
        del star, index, given


def test_the_consistency_check_refuses_other_holders_and_leaves_the_lists_on_failure():
    good, _ = consistent_graphs()
    with pytest.raises(TypeError) as e:
        good.is_area_labels_consistent((), [])
    assert e.value.args == (["function takes at most 0 arguments (2 given)",
                             "argument should be empty list or list contains default value, not 'tuple'"],)
    with balanced():
        star, index = [], [3]
        with standin.throwing(GRAPH, "call_001_IsAreaLabelsConsistent", "TopologyException", "failed"):
            with pytest.raises(RuntimeError, match=r"^Proxy error\(TopologyException\): failed$"):
                good.is_area_labels_consistent(star, index)
        assert star == [] and index == [3]


def test_other_members():
    good, bad = consistent_graphs()
    assert good.select_overlay(gr.OverlayCode.UNION) == good and good.select_union() == good
    with pytest.raises(TypeError, match="^can't build OverlayCode value from 'int'$"):
        good.select_overlay(1)
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        good.build_geometry(1)
    built = good.build_geometry(True)
    assert type(built) is t.TopologyGeometry and len(built.lines) == 1
    m = good.get_intersection_matrix()
    assert type(m) is t.IntersectionMatrix and m.get(t.Location.INTERIOR, t.Location.INTERIOR) == 4
    assert good.relate("1********") is True and good.relate("F********") is False
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentException\): The pattern must have 9 characters, "
                                           "not 0$"):
        good.relate(None)  # a null pattern reaches the managed side
    good.throw_is_not_consistent(None, None)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(TopologyException\): The labels of a and b are not "
                                           "consistent$"):
        bad.throw_is_not_consistent("a", "b")
    assert good.has_splitted_edges() is False and good.intersector_events_count == 0
    assert good.complete_labeling() is None
    assert gr.OverlayCode(2) is gr.OverlayCode.DIFFERENCE and gr.OverlayCode.SYM_DIFFERENCE == 3


def test_star_enumerations_labels_and_selections_reach_their_entries(here):
    r = here("""
import standin, tarnex.terrava as tt
t, gr, C = tt.topology, tt.topology.graph, tt.common.Coordinate
hex = lambda o: standin.hex_handle(standin.handle_of(o))
g = t.TopologyGeometry()
for end in ((2, 0), (0, 2), (-1, -1)):
    g.add_line_string(t.Chain([C(0, 0), C(*end)]))
graph = gr.PlanarGraph.build(g)
star = graph.nodes.get_node_at(0, 0).edge_end_star
ends = list(star)
label = ends[0].label
print(hex(graph), hex(star), hex(ends[0]), hex(ends[1]), hex(label))
print([star.get_index_of(e) for e in star.enumerate_counter_clockwise()],
      [star.get_index_of(e) for e in star.enumerate_clockwise_from(start_edge_end=ends[1])])
print(type(label).__name__, label.right_location(geometry_index=0) is t.Location.EXTERIOR)
selected = graph.select_intersection(), graph.select_difference(), graph.select_sym_difference()
print([type(s).__name__ for s in selected])
""")
    assert r.returncode == 0, r.stderr
    handles, order, label, selected = r.stdout.splitlines()
    graph, star, end, second, label_handle = handles.split()
    # Counter-clockwise from east: east, north, south-west; clockwise from north: north, east, south-west.
    assert order == "[0, 1, 2] [1, 0, 2]" and label == "Label True"
    assert selected == "['PlanarGraph', 'PlanarGraph', 'PlanarGraph']"
    entries = ("call_000_EnumerateCounterClockwise", "call_000_EnumerateClockwiseFrom", "get_Label",
               "call_000_RightLocation", "call_000_SelectIntersection", "call_000_SelectDifference",
               "call_000_SelectSymDifference")
    got = [(c[1].rsplit("_", 1)[1], c[2]) + c[3:] for c in r.log.calls() if c[2] in entries]
    # The enumerations give their collection through an out record after their arguments.
    assert [g[:3] for g in got] == [("320151C8", "get_Label", end), ("E676337E", entries[0], star),
                                    ("E676337E", entries[1], star), ("10600594", entries[3], label_handle)] + [
        ("5AC98684", e, graph) for e in entries[4:]]
    assert got[2][3] == second and got[3][3] == "0"
