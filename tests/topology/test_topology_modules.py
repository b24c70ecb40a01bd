"""The topology, indexing and relationship modules: their attributes, the marks and interface sets of their
types, and what the first use of each type binds."""
import sys

import pytest

import tarnex.terrava as tt
from support import check_enumeration_marks, resolve

interop = tt._wrpgen._interop
generic = tt._wrpgen._generic

# Each module: its own attributes in the order they were added, its __package__ and whether it has a __path__.
MODULES = [
    ("topology", ["algorithms", "buffer", "graph", "IntersectionMatrixDimension", "IntersectionType", "Location",
                  "Orientation", "Chain", "ChainSegment", "ContainmentTree", "ContainmentTreeNode",
                  "CoordinateExtensions", "Intersection", "IntersectionMatrix", "TopologyException",
                  "TopologyGeometry"], "tarnex.terrava.topology", True),
    ("topology.algorithms", ["Clipper"], "tarnex.terrava.topology", False),
    ("topology.buffer", ["BufferEndCapStyle", "BufferJoinStyle", "BufferLineSimplifier", "BufferOptions",
                         "CurveBuilder", "OffsetCurveBuilder"], "tarnex.terrava.topology", False),
    ("topology.graph", ["OverlayCode", "Edge", "EdgeEnd", "EdgeEndStar", "Label", "Node", "NodeMap", "PlanarGraph"],
     "tarnex.terrava.topology", False),
    ("indexing", ["bplustree", "qixtree", "rtree", "ValuesFilterType", "IndexingException"],
     "tarnex.terrava.indexing", True),
    ("indexing.bplustree", ["BPlusTreeOptions"], "tarnex.terrava.indexing", False),
    ("indexing.qixtree", ["QixTree", "QixTreeOptions"], "tarnex.terrava.indexing", False),
    ("indexing.rtree", ["RTree", "RTreeOptions"], "tarnex.terrava.indexing", False),
    ("relationship", ["joins"], "tarnex.terrava.relationship", True),
    ("relationship.joins", ["JoinByGeometryOptions", "JoinOptions"], "tarnex.terrava.relationship", False),
]


@pytest.mark.parametrize("path, attributes, package, is_package", MODULES)
def test_module_attributes(path, attributes, package, is_package):
    m = resolve(path)
    assert m.__name__ == "tarnex.terrava." + path and m.__name__ not in sys.modules
    assert [k for k in vars(m) if not k.startswith("__")] == attributes
    assert m.__package__ == package
    assert ("__path__" in vars(m)) is is_package and (not is_package or m.__path__ == [])


SETS = {
    "topology.Chain": ["_IReadOnlyListWrapper_62BB5C86", "_IReadOnlyColWrapper_62BB5C86", "_IterableWrapper_62BB5C86",
                       "_IterableWrapper"],
    "topology.graph.Edge": ["_IReadOnlyListWrapper_62BB5C86", "_IReadOnlyColWrapper_62BB5C86",
                            "_IterableWrapper_62BB5C86", "_IterableWrapper"],
    "topology.graph.NodeMap": ["_IterableWrapper"],
    "indexing.qixtree.QixTree": ["_IDisposableWrapper"],
    "indexing.rtree.RTree": ["_IDisposableWrapper"],
}
CLASSES = [p + "." + k for p, attributes, _, _ in MODULES for k in attributes
           if isinstance(getattr(resolve(p), k), type) and not isinstance(getattr(resolve(p), k), type(tt.AutoIds))]


@pytest.mark.parametrize("path", CLASSES)
def test_class_marks_and_interface_sets(path):
    d = vars(resolve(path))
    assert d["_tarnex_clr_host"] is (Ellipsis if path == "topology.ChainSegment" else None)
    assert d["_tarnex_clr_castable_obj"] is None
    if path not in SETS:
        assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
        return
    expected = {getattr(interop, n, None) or getattr(generic, n) for n in SETS[path]}
    assert d["_additional_interfaces"] == expected == d["_implicit_interfaces"]


def test_edge_is_a_chain_and_the_others_derive_from_object():
    assert tt.topology.graph.Edge.__bases__ == (tt.topology.Chain,)
    assert all(resolve(p).__bases__ == (object,) for p in CLASSES if p != "topology.graph.Edge")


# Every enumeration: its base and its members in order; names are upper-cased managed names.
ENUMS = [
    ("topology.IntersectionMatrixDimension", "IntFlag", [("NO_DIMENSION", 1), ("POINT_DIMENSION", 2),
     ("LINE_DIMENSION", 4), ("AREA_DIMENSION", 8), ("ANY_DIMENSION", 14), ("IRRELEVANT", 15)]),
    ("topology.IntersectionType", "IntEnum", [("SEGMENT_WITH_SEGMENT", 0), ("SEGMENT_WITH_SEGMENT_OVERLAPPING", 1),
                                              ("SEGMENT_WITH_POINT", 2)]),
    ("topology.Location", "IntEnum", [("UNDEFINED", 0), ("EXTERIOR", 1), ("BOUNDARY", 2), ("INTERIOR", 3)]),
    ("topology.Orientation", "IntEnum", [("COLLINEAR", 0), ("CLOCKWISE", 1), ("COUNTER_CLOCKWISE", 2)]),
    ("topology.buffer.BufferEndCapStyle", "IntEnum", [("ROUND", 0), ("FLAT", 1)]),
    ("topology.buffer.BufferJoinStyle", "IntEnum", [("ROUND", 0), ("MITER", 1)]),
    ("topology.graph.OverlayCode", "IntEnum", [("INTERSECTION", 0), ("UNION", 1), ("DIFFERENCE", 2),
                                               ("SYM_DIFFERENCE", 3)]),
    ("indexing.ValuesFilterType", "IntEnum", [("GREATER", 0), ("SMALLER", 1), ("GREATER_OR_EQUAL", 2),
                                              ("SMALLER_OR_EQUAL", 3), ("EQUAL", 4), ("NOT_EQUAL", 5)]),
]


@pytest.mark.parametrize("path, base, members", ENUMS)
def test_enumerations(path, base, members):
    import enum
    e = resolve(path)
    assert e.__bases__ == (getattr(enum, base),) and e.__name__ == path.rpartition(".")[2]
    # Compared by name and value: iteration of flags skips the multi-bit members from 3.11 on.
    assert [(k, int(v)) for k, v in e.__members__.items()] == members
    assert all(e(v).name == k for k, v in members)
    check_enumeration_marks(e)


def test_dimension_flags_combine_and_zero_is_no_member():
    d = tt.topology.IntersectionMatrixDimension
    both = d.POINT_DIMENSION | d.LINE_DIMENSION
    assert int(both) == 6 and isinstance(both, d)
    assert int(d(0)) == 0 and d(0) != d.NO_DIMENSION
    assert d.POINT_DIMENSION | d.LINE_DIMENSION | d.AREA_DIMENSION == d.ANY_DIMENSION
    assert [int(m) for m in d if m in d.IRRELEVANT] == [1, 2, 4, 8] + [14, 15] * (sys.version_info < (3, 11))


def test_enumeration_classes_stay_alive_when_their_attribute_is_rebound(run):
    r = run("""
import gc
import tarnex.terrava as tt
t = tt.topology
c = tt.common.Coordinate(0, 0)
chain = t.Chain([c])
t.Location = None
del t.buffer.BufferJoinStyle
gc.collect()
L = type(chain.locate(c))  # the class the module keeps, reached through a result
print(L.__name__, t.IntersectionMatrix("T*F**FFF*").get(L.INTERIOR, L.INTERIOR).name)
print(type(t.buffer.BufferOptions().join_style).__name__)
""", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["Location", "ANY_DIMENSION", "BufferJoinStyle"]
