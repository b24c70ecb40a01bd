"""Buffering: the end-cap and join styles, the buffer options, the curve builders and the line simplifier."""
from describe import cls, enum, list_of, method, ov, prop, ro_list, static_class

B = "Tarnex.Terrava.Topology.Buffer."
CHAIN = "Tarnex.Terrava.Topology.Chain"
COORDINATE = "Tarnex.Terrava.Common.Coordinate"
BOTH = {"arg", "res"}


def simplify(name, keyword):
    return method(name, ov(**{keyword: CHAIN, "tolerance": "Double"}), result=CHAIN, static=True)


def offset_curve(name, keyword):
    """An offset curve by a count of quadrant segments, or by buffer options."""
    return method(name, ov(**{keyword: CHAIN, "distance": "Double", "quadrantSegments": "Int32"}),
                  ov(**{keyword: CHAIN, "distance": "Double", "options": "BufferOptions"}),
                  result=ro_list(COORDINATE), static=True)


ENUMS = [
    enum(B + "BufferEndCapStyle", "78BD0B59", "F8D009B4", converters=BOTH, members=[("Round", 0), ("Flat", 1)]),
    enum(B + "BufferJoinStyle", "6F0FFF26", "EFEA3AE9", converters=BOTH, members=[("Round", 0), ("Miter", 1)]),
]

TYPES = [
    cls(B + "BufferOptions", "E21877E7", "623C24D9", converters=BOTH, ctors=[ov()],
        methods=[method("AllRound", ov(quadrantSegments="Int32"), result="BufferOptions", static=True)],
        props=[prop("JoinStyle", "BufferJoinStyle", set=True), prop("EndCapStyle", "BufferEndCapStyle", set=True),
               prop("QuadrantSegments", "Int32", set=True), prop("MiterLimit", "Double", set=True)]),
    static_class(B + "BufferLineSimplifier", "86491D4C", "06C18E6B",
                 methods=[simplify("SimplifyInside", "ring"), simplify("SimplifyOutside", "ring"),
                          simplify("SimplifyLeft", "line"), simplify("SimplifyRight", "line")]),
    cls(B + "CurveBuilder", "F45DEDDC", "74F5C9E5", ctors=[ov(quadrantSegments="Int32")],
        methods=[method("AddCoordinate", ov(x="Double", y="Double"), ov(c=COORDINATE)),
                 method("BuildCircle", ov(center=COORDINATE, radius="Double", quadrantSegments="Int32"),
                        result=ro_list(COORDINATE), static=True),
                 method("ArcTo", ov(endCoordinate=COORDINATE, center=COORDINATE, clockwise="Boolean"))],
        props=[prop("Curve", list_of(COORDINATE))]),
    # A class without a constructor whose methods are all static.
    cls(B + "OffsetCurveBuilder", "713AD497", "F1395526",
        methods=[offset_curve("BuildOneSideForLine", "line"), offset_curve("BuildForLine", "line"),
                 offset_curve("BuildForRing", "ring")]),
]
