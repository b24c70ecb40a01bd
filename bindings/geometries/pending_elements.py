"""Element types of generic collections, with their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, interface, struct

G = "Tarnex.Terrava.Geometries."

TYPES = [
    interface(G + "ILineString", "8BDFE2A1", "2BFA05AC", converters={"res"}, pending=True),
    interface(G + "IPolygon", "540D8843", "745B6871", converters={"res"}, pending=True),
    interface(G + "ICurve", "47162F79", "673294FF", converters={"arg", "res"}, pending=True),
    interface(G + "ILinearRing", "EF494180", "0FAA222E", converters={"arg", "res"}, pending=True),
    cls(G + "LineString", "B2A79E72", "D2951F4F", converters={"arg", "res"}, pending=True),
]
