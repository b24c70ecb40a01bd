"""Labels, their candidate positions, placing and indexing, and the tetragon value."""
from describe import cls, interface, iterable, list_of, method, ov, prop, ro_list, static_class, struct
from _shapes import BOTH, BOUNDS, COORDINATE, RECTANGLE, SIZE

L = "Tarnex.Terrava.Labeling."
POSITIONS = list_of("LabelPosition")


def position_props():
    return [prop("BoundingRectangle", BOUNDS), prop("Cost", "Double")]


TYPES = [
    interface(L + "ILabelStyle", "B306285D", "53D452C6", converters=BOTH, methods=[
        method("MeasureText", ov(text="String"), result=SIZE),
        method("MeasureTextCharacters", ov(text="String"), result=list_of(SIZE))]),
    cls(L + "Label", "2D4197D8", "4DADCCC0", converters=BOTH,
        ctors=[ov(text="String", style="ILabelStyle", positions=POSITIONS, priority="Int32")],
        props=[prop("Text", "String"), prop("Style", "ILabelStyle"), prop("PossiblePositions", ro_list("LabelPosition")),
               prop("Priority", "Int32")]),
    cls(L + "LabelPosition", "1C7E6829", "7C72DEFA", converters=BOTH, props=position_props()),
    static_class(L + "LabelPositionIntersector", "44FDEAE4", "24F498EC", methods=[
        method("Intersects", ov(position1="LabelPosition", position2="LabelPosition"), result="Boolean", static=True)]),
    cls(L + "LabelsIndex", "5866FFAF", "B8F2321E", ctors=[ov()], methods=[
        method("AddLabel", ov(label="PlacedLabel")),
        method("HasIntersections", ov(position="LabelPosition"), result="Boolean"),
    ], props=[prop("Count", "Int32"), prop("Labels", iterable("PlacedLabel"))]),
    cls(L + "LabelsPlacer", "3F2666FE", "DF99156D", ctors=[
        ov(xMin="Double", yMin="Double", xMax="Double", yMax="Double"), ov(boundingRectangle=BOUNDS)], methods=[
        method("AddLabelToPlace", ov(label="Label"), ov(text="String", style="ILabelStyle", positions=POSITIONS)),
        method("PlaceLabels", ov(), result=iterable("PlacedLabel")),
    ]),
    cls(L + "PlacedLabel", "22FD29FF", "8284A69D", converters=BOTH, ctors=[ov(label="Label", positionIndex="Int32")],
        props=[prop("Label", "Label"), prop("Position", "LabelPosition")]),
    # Its own entries for the two properties it shares with the base.
    cls(L + "SimpleLabelPosition", "F2CE9335", "12A69B31", base="LabelPosition",
        ctors=[ov(rectangle=RECTANGLE, rotation="Double", cost="Double")],
        props=position_props() + [prop("BottomLeft", COORDINATE), prop("Rotation", "Double"),
                                  prop("BoundingTetragon", "Tetragon")]),
    struct(L + "Tetragon", "A30576EB", "8312B58E", converters=BOTH, ctors=[
        ov(rectangle=RECTANGLE, angle="Double"),
        ov(x="Double", y="Double", width="Double", height="Double", angle="Double"), ov()], methods=[
        method("Translate", ov(delta=COORDINATE), result="Tetragon"),
        method("Intersects", ov(tetragon="Tetragon"), result="Boolean"),
    ], props=[prop(c, COORDINATE) for c in ("C0", "C1", "C2", "C3")]
        + [prop("Angle", "Double"), prop("BoundingRectangle", BOUNDS)]),
]
