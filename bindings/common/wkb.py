"""The WKB helper module: the flag bits of the extended geometry type word, the byte-order byte and the
geometry type codes. No member takes or returns them: only their cast helpers reach the managed side."""
from describe import enum

W = "Tarnex.Terrava.Common.Formats.Wkb."

ENUMS = [
    enum(W + "EWkbFlags", "0268D2C6", "22CA5B78", flags=True, value="u32",
         members=[("Z", 0x80000000), ("M", 0x40000000), ("SRID", 0x20000000)]),
    enum(W + "WkbByteOrder", "1CD88C71", "7C966C43", value="u8", members=[("BigEndian", 0), ("LittleEndian", 1)]),
    enum(W + "WkbType", "2839238A", "88307F90", members=[
        ("Point", 1), ("LineString", 2), ("Polygon", 3), ("MultiPoint", 4), ("MultiLineString", 5),
        ("MultiPolygon", 6), ("GeometryCollection", 7), ("CircularString", 8), ("CompoundCurve", 9),
        ("CurvePolygon", 10), ("MultiCurve", 11), ("MultiSurface", 12), ("PolyhedralSurface", 15), ("Tin", 16),
        ("Triangle", 17)]),
]
