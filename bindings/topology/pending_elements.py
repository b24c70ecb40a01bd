"""Element types of generic collections, with their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, interface, struct

T = "Tarnex.Terrava.Topology."
BOTH = {"arg", "res"}

TYPES = [
    cls(T + "Graph.EdgeEnd", "B251EDB8", "320151C8", converters=BOTH, pending=True),
    cls(T + "Graph.Node", "665872E4", "E66332DD", converters=BOTH, pending=True),
    cls(T + "Graph.Edge", "7D8A3770", "FD95F768", converters=BOTH, pending=True),
    cls(T + "Chain", "19EC0CED", "B9CAA82D", converters=BOTH, pending=True),
    cls(T + "ContainmentTreeNode", "C0154BFC", "604FE355", converters=BOTH, pending=True),
    cls(T + "Intersection", "998448B9", "F9DFB34C", converters={"res"}, pending=True),
]
