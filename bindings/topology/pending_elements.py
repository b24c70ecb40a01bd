"""Element types of generic collections (and types that are read-only lists or collections of them), with
their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, indexer

T = "Tarnex.Terrava.Topology."
BOTH = {"arg", "res"}
COORDINATES = ["_IReadOnlyListWrapper_62BB5C86", "_IReadOnlyColWrapper_62BB5C86", "_IterableWrapper_62BB5C86",
               "_IterableWrapper"]

TYPES = [
    cls(T + "Graph.EdgeEnd", "B251EDB8", "320151C8", converters=BOTH, pending=True),
    cls(T + "Graph.Node", "665872E4", "E66332DD", converters=BOTH, pending=True),
    cls(T + "Graph.NodeMap", "B222B2B6", "32D215C6", converters={"res"}, pending=True,
        sequence=indexer("ro_collection", T + "Graph.Node")),
    cls(T + "Graph.Edge", "7D8A3770", "FD95F768", converters=BOTH, pending=True),
    cls(T + "Chain", "19EC0CED", "B9CAA82D", converters=BOTH, pending=True,
        sequence=indexer("ro_list", "Tarnex.Terrava.Common.Coordinate"), additional=COORDINATES, implicit=COORDINATES),
    cls(T + "ContainmentTreeNode", "C0154BFC", "604FE355", converters=BOTH, pending=True),
    cls(T + "Intersection", "998448B9", "F9DFB34C", converters={"res"}, pending=True),
    cls(T + "TopologyGeometry", "CFA61FFE", "EF88FE1E", converters=BOTH, pending=True),
]
