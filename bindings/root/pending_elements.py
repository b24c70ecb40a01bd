"""Element types of generic collections, with their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, interface, struct

TYPES = [
    cls("Tarnex.Terrava.NodeLink", "C3925D52", "C3CCC160", converters={"arg", "res"}, pending=True),
]
