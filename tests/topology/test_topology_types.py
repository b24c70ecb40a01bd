"""The intersection matrix with its by-reference pattern check, the topology exception, topology geometries
and their intersections, containment trees and the coordinate extensions."""
import pytest

import tarnex.terrava as tt
from support import balanced

t = tt.topology
C = tt.common.Coordinate
L, D = t.Location, t.IntersectionMatrixDimension
MATRIX = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Topology.WrpCs_Intersec_EAD870D2"


def xy(c):
    return (c.x, c.y)


def test_matrix_constructors(here):
    r = here("""
import tarnex.terrava as tt
M = tt.topology.IntersectionMatrix
M(); M("T*F**FFF*"); M(intersection_pattern_matrix="FFFFFFFFF")
try:
    M(None)
except RuntimeError as e:
    print(e)
try:
    M(5)
except TypeError as e:
    print(e.args[0])
""")
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(MATRIX) if c[2].startswith("ctor")] == [
        "ctor_000_IntersectionMatrix", "ctor_001_IntersectionMatrix", "ctor_001_IntersectionMatrix",
        "ctor_001_IntersectionMatrix"]
    assert r.log.calls(MATRIX, "ctor_001_IntersectionMatrix")[-1][3] == "None"
    lines = r.stdout.splitlines()
    assert lines[0].startswith("Proxy error(ArgumentNullException)")
    assert eval(lines[1])[1] == "can't build String from 'int'" and len(eval(lines[1])) == 2


@pytest.mark.parametrize("holder, pattern, result, after", [
    ([], "T*F**FFF*", True, [None]),  # a valid pattern leaves the message slot empty: None, never a hole
    ([None], "T*F**FFF*", True, [None]),
    (["old", "more"], "xx", False, ["The pattern must have 9 characters, not 2", "more"]),
    ([], None, False, ["The pattern is null"]),
])
def test_is_valid_pattern_stores_its_message(holder, pattern, result, after):
    with balanced():
        assert t.IntersectionMatrix.is_valid_pattern(pattern, holder) is result
        assert holder == after


def test_a_failing_pattern_check_leaves_the_list_alone():
    import standin
    holder = ["kept"]
    with balanced():
        with standin.throwing(MATRIX, "call_000_IsValidPattern", "FormatException", "no"):
            with pytest.raises(RuntimeError, match=r"^Proxy error\(FormatException\): no$"):
                t.IntersectionMatrix.is_valid_pattern("T", holder)
    assert holder == ["kept"]


def test_is_valid_pattern_refusals(here):
    M = t.IntersectionMatrix
    with pytest.raises(TypeError, match=r"^argument should be empty list or list contains default value, not 'tuple'$"):
        M.is_valid_pattern("T", ())
    with pytest.raises(TypeError, match="^can't build String from 'int'$"):
        M.is_valid_pattern("T", [5])
    r = here("import tarnex.terrava as tt\nprint(tt.topology.IntersectionMatrix().is_valid_pattern('T', ['in']))")
    assert r.returncode == 0 and r.log.calls(MATRIX, "call_000_IsValidPattern")[0][3:5] == ("'T'", "'in'")


def test_cells_are_read_and_written_by_location():
    m = t.IntersectionMatrix("T*F**FFF*")
    assert m.get(L.INTERIOR, L.INTERIOR) is D.ANY_DIMENSION and m.get(L.INTERIOR, L.EXTERIOR) is D.NO_DIMENSION
    assert m.set(L.BOUNDARY, L.EXTERIOR, D.POINT_DIMENSION | D.LINE_DIMENSION) is None
    assert m.get(L.BOUNDARY, L.EXTERIOR) == 6 and type(m.get(L.BOUNDARY, L.EXTERIOR)) is D
    assert m.set_at_least(L.BOUNDARY, L.EXTERIOR, D.AREA_DIMENSION) is True
    assert m.set_at_least(L.BOUNDARY, L.EXTERIOR, D.POINT_DIMENSION) is False
    assert m.matches(t.IntersectionMatrix("T*F**FFF*")) is False and m.matches(m) is True
    assert t.IntersectionMatrix("FFFFFFFFF").increase_can_change_matches(t.IntersectionMatrix("*********")) is True
    assert t.IntersectionMatrix("FFFFFFFFF").increase_can_change_matches(m) is False
    with pytest.raises(TypeError, match="^can't build Location value from 'int'$"):
        m.get(3, 3)
    with pytest.raises(TypeError, match="^can't build Location value from 'IntersectionType'$"):
        m.get(t.IntersectionType.SEGMENT_WITH_POINT, L.INTERIOR)
    with pytest.raises(TypeError, match="^can't build IntersectionMatrixDimension value from 'int'$"):
        m.set(L.INTERIOR, L.INTERIOR, 2)


def test_the_combined_flag_reaches_the_managed_side(here):
    r = here("""
import tarnex.terrava as tt
t = tt.topology
t.IntersectionMatrix().set(t.Location.INTERIOR, t.Location.EXTERIOR,
                           t.IntersectionMatrixDimension.POINT_DIMENSION | t.IntersectionMatrixDimension.LINE_DIMENSION)
""")
    assert r.returncode == 0, r.stderr
    assert r.log.calls(MATRIX, "call_000_Set")[0][4:] == ("3", "1", "6")


def test_the_topology_exception_is_a_plain_wrapper():
    e = t.TopologyException(message="bad")
    assert not isinstance(e, BaseException) and type(t.TopologyException()) is t.TopologyException
    with pytest.raises(TypeError) as raised:
        t.TopologyException(5)
    assert raised.value.args == (["function takes at most 0 arguments (1 given)", "can't build String from 'int'"],)


def test_topology_geometries_keep_what_they_are_given():
    g = t.TopologyGeometry()
    ring = t.Chain([C(0, 0), C(0, 4), C(4, 4), C(4, 0), C(0, 0)])
    g.add_polygon_exterior_ring(ring)
    g.add_polygon_interior_ring(t.Chain([C(1, 1), C(1, 2), C(2, 2), C(1, 1)]))
    g.add_line_string(t.Chain([C(-1, 2), C(5, 2)]))
    g.add_point(C(9, 9))
    assert g.is_exterior_ring(ring) and not g.is_exterior_ring(None) and g.has_valid_rings_nesting()
    assert [len(x) for x in (g.exterior_rings, g.interior_rings, g.lines, g.points)] == [1, 1, 1, 1]
    assert g.points is not g.points and type(g.points) is tt._wrpgen._generic._IReadOnlyColWrapper_62BB5C86
    assert type(g.lines) is tt._wrpgen._generic._IReadOnlyColWrapper_B9CAA82D
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        g.add_point(None)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null\.$"):
        g.add_line_string(None)  # a null chain reaches the managed side
    with pytest.raises(TypeError, match="^numeric argument expected, got 'str'$"):
        g.buffer("1", None)
    assert type(g.buffer(1, t.buffer.BufferOptions())) is t.TopologyGeometry
    with pytest.raises(TypeError, match=r"^(TopologyGeometry\.)?has_valid_rings_nesting\(\) takes no arguments \(1 "
                                        r"given\)$"):
        g.has_valid_rings_nesting(1)
    with pytest.raises(TypeError, match=r"^(TopologyGeometry\.)?get_intersections\(\) takes no arguments \(1 given\)$"):
        g.get_intersections(1)


def test_intersections():
    g = t.TopologyGeometry()
    g.add_line_string(t.Chain([C(0, 0), C(2, 2)]))
    g.add_line_string(t.Chain([C(0, 2), C(2, 0)]))
    found = g.get_intersections()
    assert type(found) is tt._wrpgen._generic._IterableWrapper_F9DFB34C
    (x,) = list(found)
    assert type(x) is t.Intersection and x.intersection_type is t.IntersectionType.SEGMENT_WITH_SEGMENT
    assert type(x.segment1) is t.ChainSegment and type(x.chain2) is t.Chain and x.has_segment2
    assert xy(x.coordinate) == (1, 1) and xy(x.end_coordinate) == (0, 0) and xy(x.chain2[0]) == (0, 2)
    assert [xy(c) for c in x.chain1] == [(0, 0), (2, 2)] and type(x.segment2) is t.ChainSegment
    assert (x.segment1.index, x.segment2.index) == (0, 0)


def nested():
    square = lambda a, b: t.Chain([C(a, a), C(a, b), C(b, b), C(b, a), C(a, a)])  # noqa: E731
    return [square(0, 9), square(1, 8), square(2, 3), square(20, 21)]


@pytest.mark.parametrize("shape", [list, tuple, iter, lambda c: (x for x in c)])
def test_containment_trees_read_any_iterable_of_chains(shape):
    with balanced():
        chains = nested()
        tree = t.ContainmentTree(shape(chains))
        assert tree.is_valid and sorted(n.depth for n in tree.nodes) == [0, 0, 1, 2]
        top = tree.top_level_nodes
        assert len(top) == 2 and type(top) is tt._wrpgen._generic._IReadOnlyColWrapper_604FE355
        with pytest.raises(TypeError, match=r"^'tarnex\.terrava\._wrpgen\._generic\._IReadOnlyColWrapper_604FE355' "
                                            "object is not subscriptable$"):
            top[0]
        node = tree.get_tree_node_of(chains[1])
        assert node.depth == 1 and len(node.children) == 1 and node.chain == chains[1]
        assert tree.get_tree_node_of(t.Chain([C(0, 0)])) is None and tree.get_tree_node_of(None) is None
        del chains, tree, top, node


def test_containment_tree_refusals():
    with pytest.raises(TypeError, match="^can't build IEnumerable value from 'int'$"):
        t.ContainmentTree(5)
    # The iteration callback's failure reaches the managed constructor, which reports it.
    with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: can't build Chain value from "
                                           "'int'$"):
        t.ContainmentTree([nested()[0], 5])
    with pytest.raises(TypeError, match="^can't build Chain value from 'str'$"):
        t.ContainmentTree([]).get_tree_node_of("a")
    clipped = t.algorithms.Clipper.clip(nested()[0], tt.common.BoundingRectangle(-1, -1, 10, 10))
    assert len(list(t.ContainmentTree(clipped).nodes)) == 1


def test_coordinate_extensions():
    X = t.CoordinateExtensions
    assert X.is_on_segment(C(1, 1), C(0, 0), C(2, 2)) is True and X.is_inside_bounding_box(c=C(3, 1), p1=C(0, 0), p2=C(2, 2)) is False
    assert X.distance_to(C(0, 1), l1=C(-1, 0), l2=C(1, 0)) == 1.0
    assert X.get_orientation(C(1, 1), C(0, 0), C(1, 0)) is t.Orientation.COUNTER_CLOCKWISE
    assert X.get_orientation(C(2, 0), C(0, 0), C(1, 0)) is t.Orientation.COLLINEAR
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        X.distance_to(None, C(0, 0), C(1, 0))
    assert X._is_assignable(C(0, 0)) is False
    with pytest.raises(TypeError, match="^cannot convert from  'int' to "
                                        "'tarnex.terrava.topology.CoordinateExtensions'$"):
        X._reinterpret_obj(1)
