"""The four enumerations of the geometry module. Ids no other module fixes are the CRC-32 of the full name."""
from describe import enum

G = "Tarnex.Terrava.Geometries."
VARIANTS = [("SimpleFeatureAccessOutdated", 0), ("Iso", 1), ("ExtendedPostGis", 2)]

ENUMS = [
    enum(G + "GeometryDimension", "7FB7E1EA", "F3A2921A", converters={"res"},
         members=[("Point", 0), ("Line", 1), ("Surface", 2)]),
    enum(G + "GeometryType", "73A8BB94", "13D5ACAD", converters={"arg", "res"}, members=[
        ("Null", 0), ("Mixed", 1), ("Point", 2), ("LineString", 3), ("LinearRing", 4), ("CircularString", 5),
        ("CompoundCurve", 6), ("CurvePolygon", 7), ("Polygon", 8), ("MultiPoint", 9), ("MultiCurve", 10),
        ("MultiLineString", 11), ("MultiSurface", 12), ("MultiPolygon", 13), ("GeometryCollection", 14)]),
    enum(G + "WkbVariant", "993E8A9C", "A0FD6251", converters={"arg"}, members=VARIANTS),
    enum(G + "WktVariant", "23EAB230", "36E29E5F", converters={"arg"}, members=VARIANTS),
]
