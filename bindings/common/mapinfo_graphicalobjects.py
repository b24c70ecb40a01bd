"""The MapInfo graphical objects. Each class derived from GraphicalObject binds its equality, hash and kind
again through its own entries (nothing is shared with the base), with a typed `equals` overload before the
any-object one. An object the API declares as GraphicalObject comes back as a GraphicalObject wrapper; the
cast helpers of the concrete class give the concrete wrapper. Polygon is no graphical object."""
from describe import cls, enum, field, list_of, method, nullable, ov, prop, ro_list

G = "Tarnex.Terrava.Common.Formats.MapInfo.GraphicalObjects."
S = "Tarnex.Terrava.Common.Formats.MapInfo.Styling."
COORDINATE = "Tarnex.Terrava.Common.Coordinate"
COORDINATES = list_of(COORDINATE)
PEN, BRUSH = nullable(S + "Pen"), nullable(S + "Brush")


def graphical(name, id, hash, *props, **rest):
    """A concrete graphical object: no-argument constructor, `equals` (typed, then any object),
    `get_hash_code`, its kind and then its own properties, all settable."""
    return cls(G + name, id, hash, base="GraphicalObject", converters=rest.pop("converters", {"arg"}),
               ctors=rest.pop("ctors", [ov()]),
               methods=[method("Equals", ov(other=name), ov(obj="Object"), result="Boolean"),
                        method("GetHashCode", ov(), result="Int32")],
               props=[prop("GraphicalObjectType", "GraphicalObjectType")] +
                     [prop(n, t, set=True) for n, t in props], **rest)


def corners(first="Coordinate1", second="Coordinate2"):
    return [(first, COORDINATE), (second, COORDINATE)]


ENUMS = [
    enum(G + "GraphicalObjectType", "9FBAD233", "9FAA957A", converters={"res"}, members=[
        ("None", 0), ("Point", 1), ("MultiPoint", 2), ("Line", 3), ("Polyline", 4), ("Region", 5),
        ("Rectangle", 6), ("RoundedRectangle", 7), ("Text", 8), ("Ellipse", 9), ("Arc", 10),
        ("GraphicalCollection", 11)]),
]

TYPES = [
    cls(G + "GraphicalObject", "A7C34FD2", "A7B36481", converters={"arg", "res"},
        methods=[method("Equals", ov(other="Object"), result="Boolean"),
                 method("GetHashCode", ov(), result="Int32")],
        props=[prop("GraphicalObjectType", "GraphicalObjectType")]),
    # The empty object: a class named None, reached through its static `instance`.
    graphical("None", "0BCA21AA", "0B3A7E4F", converters={"arg", "res"}, ctors=[],
              statics=[field("Instance", "None")]),
    graphical("Point", "4D77B6ED", "4D6700AE", ("Coordinate", COORDINATE), ("Symbol", nullable(S + "Symbol")),
              ("SymbolId", "Byte")),
    graphical("MultiPoint", "747135FD", "74E1E654", ("Coordinates", COORDINATES),
              ("Symbol", nullable(S + "Symbol"))),
    graphical("Line", "1FB89672", "1F28F317", ("Start", COORDINATE), ("End", COORDINATE), ("Pen", PEN)),
    graphical("Text", "F409482B", "F479A4D0", ("TextString", "String"), *corners()),
    graphical("GraphicalCollection", "24404EDB", "24301122", ("Elements", list_of("GraphicalObject"))),
    graphical("Arc", "E9AB288E", "E99BB374", *corners("EllipseCoordinate1", "EllipseCoordinate2"),
              ("StartAngle", "Double"), ("EndAngle", "Double"), ("Pen", PEN)),
    graphical("Ellipse", "E3DA3602", "E3CA2F39", *corners(), ("Pen", PEN), ("Brush", BRUSH)),
    graphical("Rectangle", "68AC17F5", "689CAF1E", *corners(), ("Pen", PEN), ("Brush", BRUSH)),
    graphical("RoundedRectangle", "F3C613A8", "F3360A52", *corners(), ("XRadius", "Double"),
              ("YRadius", "Double"), ("Pen", PEN), ("Brush", BRUSH)),
    graphical("Polyline", "E5B9EF72", "E5296A81", ("Lines", list_of(COORDINATES)), ("Pen", PEN),
              ("Smooth", "Boolean")),
    graphical("Region", "99DA006C", "994AB466", ("Polygons", list_of("Polygon")), ("Pen", PEN), ("Brush", BRUSH),
              ("Center", nullable(COORDINATE))),
    # The interior rings are a read-only list of coordinate lists; one set by shape comes back as given.
    cls(G + "Polygon", "4D1B0E97", "4D0B07CE", converters={"arg", "res"}, ctors=[ov()],
        methods=[method("Equals", ov(other="Polygon"), result="Boolean")],
        props=[prop("ExteriorRing", COORDINATES, set=True), prop("InteriorRings", ro_list(COORDINATES), set=True)]),
]
