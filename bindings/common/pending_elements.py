"""Element types of generic collections, with their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, struct

C = "Tarnex.Terrava.Common."
RES, BOTH = {"res"}, {"arg", "res"}

TYPES = [
    struct(C + "Coordinate", "82C894B4", "62BB5C86", converters=BOTH, pending=True),
    struct(C + "Size", "E5A87F49", "C5531421", converters=BOTH, pending=True),
    cls(C + "AbstractPathInternal", "72FBAEC9", "D28DD3C5", converters=RES, pending=True),
]
