"""The planar shapes of the common module: bounding rectangles and boxes, the matrix transformation,
Bezier curves and ellipses."""
from describe import cls, list_of, method, ov, prop

C = "Tarnex.Terrava.Common."
COORDINATE = C + "Coordinate"
RECT = C + "BoundingRectangle"
COORDINATES = list_of(COORDINATE)


def doubles(*names):
    return ov(*[(n, "Double") for n in names])


def rw(*names):
    return [prop(n, "Double", set=True) for n in names]


def ro(*pairs):
    return [prop(n, t) for n, t in pairs]


def by_rect_xy_coordinate(name, keyword, result):
    """The three overloads taking a rectangle, an x and y pair, or a coordinate (named `keyword`)."""
    return method(name, ov(other=RECT), doubles("x", "y"), ov((keyword, COORDINATE)), result=result)


TYPES = [
    cls(RECT, "5BBF693B", "3B036BA6", converters={"arg", "res"},
        ctors=[ov(), doubles("xMin", "yMin", "xMax", "yMax")],
        methods=[by_rect_xy_coordinate("Contains", "c", "Boolean"), by_rect_xy_coordinate("Grow", "c", "Void"),
                 by_rect_xy_coordinate("Distance", "coordinate", "Double"),
                 by_rect_xy_coordinate("SquaredDistance", "c", "Double"),
                 method("Intersects", ov(other=RECT), result="Boolean"),
                 method("ContainsX", doubles("x"), result="Boolean"),
                 method("ContainsY", doubles("y"), result="Boolean"),
                 method("Intersection", ov(other=RECT), result=RECT),
                 method("GrowX", doubles("x")), method("GrowY", doubles("y")),
                 method("Clone", ov(), result=RECT),
                 method("Equals", ov(other=RECT), result="Boolean")],
        props=[prop("HasValues", "Boolean")] + rw("XMin", "YMin", "XMax", "YMax") +
        ro(("Width", "Double"), ("Height", "Double"), ("Center", COORDINATE), ("Area", "Double"),
           ("MinCoordinate", COORDINATE), ("MaxCoordinate", COORDINATE))),
    cls(C + "BoundingBox", "3F715557", "1F1DBD56", converters={"arg", "res"}, ctors=[ov()],
        methods=[method("Clone", ov(), result="BoundingBox"),
                 method("Grow", ov(other="BoundingBox", hasZ="Boolean", hasM="Boolean"))] +
        [method("Grow" + o, doubles(o.lower())) for o in "XYZM"] +
        [method("HasValues", ov(), result="Boolean"), method("Clear", ov())],
        props=rw(*[o + e for o in "XYZM" for e in ("Min", "Max")]) + [prop("BoundingRectangle", RECT)] +
        ro(*[(o + "Center", "Double") for o in "XYZM"]) + ro(("XYCenter", COORDINATE), ("HasZ", "Boolean"),
                                                              ("HasM", "Boolean")) +
        ro(*[(o + "Length", "Double") for o in "XYZM"])),
    cls(C + "MatrixTransformation", "A2A481F5", "424E992D", converters={"arg", "res"}, ctors=[ov()],
        methods=[method("Translate", ov(c=COORDINATE), doubles("x", "y")),
                 method("Rotate", doubles("degrees"), doubles("cos", "sin")),
                 method("Transform", ov(coordinate=COORDINATE), doubles("x", "y"), result=COORDINATE),
                 method("Scale", doubles("zoomX", "zoomY")),
                 method("Clone", ov(), result="MatrixTransformation"),
                 method("LockFromEditing", ov()),
                 method("Equals", ov(other="MatrixTransformation"), result="Boolean")],
        props=[prop("IsEditable", "Boolean")] + rw("M11", "M12", "M21", "M22", "Dx", "Dy") +
        ro(("Rotation", "Double"), ("IsNull", "Boolean"))),
    cls(C + "BezierCurve", "0C332937", "EC25F3A9",
        ctors=[ov(c0=COORDINATE, c1=COORDINATE, c2=COORDINATE, c3=COORDINATE)],
        methods=[method("Linearize", ov(coordinates=COORDINATES, stepSizeInDegree="Double")),
                 method("CoordinateAt", doubles("t"), result=COORDINATE)],
        props=ro(*[("C%d" % i, COORDINATE) for i in range(4)])),
    cls(C + "Ellipse", "3AACA96B", "5AEBA728", converters={"res"},
        ctors=[ov(("center", COORDINATE), ("xRadius", "Double"), ("yRadius", "Double"), ("rotation", "Double"))],
        methods=[method("GetAngle", ov(coordinate=COORDINATE), result="Double"),
                 method("GetCoordinate", doubles("parametricAngle"), result=COORDINATE),
                 method("GetArc", ov(start=COORDINATE, end=COORDINATE, clockwise="Boolean"),
                        result=C + "EllipticArc"),
                 method("Linearize", ov(coordinates=COORDINATES, stepSizeInDegrees="Double"))],
        props=ro(("Center", COORDINATE), ("XRadius", "Double"), ("YRadius", "Double"), ("Rotation", "Double"))),
]
