"""Element types of generic collections, with their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, interface, struct

TYPES = [
    interface("Tarnex.Terrava.Raster.IRasterValues", "BC9BE07C", "5C19B3B2", converters={"arg", "res"}, pending=True),
    cls("Tarnex.Terrava.Raster.Web.WebTile", "7C10EEB7", "BC7FD20C", converters={"res"}, pending=True),
]
