"""Geometry types the root uses, with their identity and interface sets only so far; their members come
with the geometry module's own issue. Ids the geometry Parts do not fix are the CRC-32 of the full name."""
from describe import cls, enum, interface

G = "Tarnex.Terrava.Geometries."

TYPES = [
    interface(G + "IGeometry", "C2BFFB20", "A2577A3F", converters={"arg", "res"}),
    interface(G + "IPoint", "B43F69BF", "D47525FD", base_interfaces=["IGeometry"], additional=["IGeometry"],
              implicit=["IGeometry"], converters={"arg", "res"}),
    cls(G + "Geometry", "11A08DFC", "8BD2869A", additional=["IGeometry"], implicit=["IGeometry"]),
    cls(G + "Point", "FFD58B0B", "458F1F42", base="Geometry", additional=["IGeometry", "IPoint"],
        implicit=["IGeometry", "IPoint"], converters={"arg"}),
    cls(G + "Surface", "F083177D", "9C101D3E", base="Geometry", additional=["IGeometry"], implicit=["IGeometry"]),
    cls(G + "Polygon", "25B774A4", "C5A02AE5", base="Surface", additional=["IGeometry"], implicit=["IGeometry"],
        converters={"res"}),
]

ENUMS = [
    enum(G + "GeometryType", "73A8BB94", "13D5ACAD", converters={"arg", "res"}, members=[
        ("Null", 0), ("Mixed", 1), ("Point", 2), ("LineString", 3), ("LinearRing", 4), ("CircularString", 5),
        ("CompoundCurve", 6), ("CurvePolygon", 7), ("Polygon", 8), ("MultiPoint", 9), ("MultiCurve", 10),
        ("MultiLineString", 11), ("MultiSurface", 12), ("MultiPolygon", 13), ("GeometryCollection", 14)]),
]
