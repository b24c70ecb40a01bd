"""The pen and brush styles of painting."""
from describe import enum

P = "Tarnex.Terrava.Painting."
BOTH = {"arg", "res"}


def members(*names):
    return [(n, i) for i, n in enumerate(names)]


ENUMS = [
    enum(P + "BrushStyle", "C6346B7F", "664EC303", members(
        "Solid", "None", "HorizontalHatch", "VerticalHatch", "CrossHatch", "ForwardDiagonalHatch",
        "BackwardDiagonalHatch", "DiagonalCrossHatch"), converters=BOTH),
    enum(P + "PenCapStyle", "F982346A", "19C2FF8B", members("Butt", "Round", "Square"), converters=BOTH),
    enum(P + "PenLineJoin", "E832B950", "08AAFF40", members("Miter", "Round", "Bevel"), converters=BOTH),
    enum(P + "PenStyle", "43B03D40", "E3D2D2DB", members("Solid", "None", "Dash", "Dot", "DashDot", "DashDotDot", "Custom"),
         converters=BOTH),
]
