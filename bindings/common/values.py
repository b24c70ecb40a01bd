"""The value types of the common module: coordinates, sizes, rectangles and arcs, and the Quadrant
enumeration. `Coordinate` is the converter every subsystem passes plane positions through."""
from describe import enum, field, list_of, method, ov, prop, ref, struct

C = "Tarnex.Terrava.Common."
COORDINATE = C + "Coordinate"
COORDINATES = list_of(COORDINATE)


def doubles(*names):
    return ov(*[(n, "Double") for n in names])


def getters(*pairs):
    return [prop(name, type) for name, type in pairs]


ENUMS = [
    enum(C + "Quadrant", "58DB1715", "387DBAD9", converters={"arg", "res"}, members=[
        ("NorthEast", 0), ("NorthWest", 1), ("SouthWest", 2), ("SouthEast", 3)]),
]

TYPES = [
    struct(COORDINATE, "82C894B4", "62BB5C86", converters={"arg", "res"},
           ctors=[doubles("x", "y")],
           methods=[method(name, ov(other=COORDINATE), result=result)
                    for name, result in (("Equals", "Boolean"), ("CompareTo", "Int32"), ("DistanceTo", "Double"),
                                         ("NearlyEqual", "Boolean"))],
           props=getters(("X", "Double"), ("Y", "Double")),
           statics=[field("MinValue", COORDINATE), field("MaxValue", COORDINATE)]),
    struct(C + "Size", "E5A87F49", "C5531421", converters={"arg", "res"},
           ctors=[doubles("width", "height")],
           methods=[method("ToCoordinate", ov(), result=COORDINATE),
                    method("Equals", ov(other="Size"), result="Boolean")],
           props=getters(("Width", "Double"), ("Height", "Double"))),
    struct(C + "Rectangle", "5164BFD8", "710AB7EA", converters={"arg", "res"},
           ctors=[doubles("x", "y", "width", "height"), ov(topLeft=COORDINATE, size="Size")],
           methods=[method("Equals", ov(other="Rectangle"), result="Boolean")],
           props=getters(("X", "Double"), ("Y", "Double"), ("Width", "Double"), ("Height", "Double"),
                         ("Area", "Double"), ("Size", "Size"), ("TopLeft", COORDINATE), ("BottomLeft", COORDINATE),
                         ("BottomRight", COORDINATE), ("TopRight", COORDINATE), ("Center", COORDINATE))),
    struct(C + "CircularArc", "59150425", "390BB588", converters={"arg", "res"},
           ctors=[ov(start=COORDINATE, mid=COORDINATE, end=COORDINATE), doubles("x0", "y0", "x1", "y1", "x2", "y2")],
           methods=[method("FromCenter", ov(center=COORDINATE, start=COORDINATE, end=COORDINATE, clockwise="Boolean"),
                           ov(("center", COORDINATE), ("radius", "Double"), ("startAngleRad", "Double"),
                              ("endAngleRad", "Double"), ("clockwise", "Boolean")),
                           result="CircularArc", static=True),
                    method("Linearize", ov(result=COORDINATES, tolerance="Double", addEndpoints="Boolean"),
                           ov(result=COORDINATES, tolerance="Double", addEndpoints="Boolean",
                              indexOfMid=ref("Int32"))),
                    method("GetCoordinate", doubles("angle"), result=COORDINATE),
                    method("GetNormalizedAngles", ov(startAngle=ref("Double"), midAngle=ref("Double"),
                                                     endAngle=ref("Double"))),
                    method("GrowBoundingRectangle", ov(brect=C + "BoundingRectangle")),
                    method("Equal", ov(other="CircularArc"), result="Boolean"),
                    method("Equals", ov(other="CircularArc"), result="Boolean")],
           props=getters(("Start", COORDINATE), ("Mid", COORDINATE), ("End", COORDINATE), ("IsCircle", "Boolean"),
                         ("IsLine", "Boolean"), ("IsPoint", "Boolean"), ("Radius", "Double"),
                         ("CircleCenter", COORDINATE), ("Length", "Double"), ("IsClockwise", "Boolean"),
                         ("IsMinor", "Boolean"))),
    struct(C + "EllipticArc", "F2DFFC67", "D24469DB", converters={"res"},
           methods=[method("Linearize", ov(coordinates=COORDINATES, stepSizeInDegree="Double"))],
           props=getters(("Ellipse", C + "Ellipse"), ("StartCoordinate", COORDINATE),
                         ("EndCoordinate", COORDINATE), ("Clockwise", "Boolean"))),
]
