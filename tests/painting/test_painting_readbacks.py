"""What the pen and brush constructors, the polyline shape's adds, the label and position constructors, the
labels index and the placer keep, read back through their properties, polylines and placed labels."""
import tarnex.kestrine as K
import tarnex.terrava as tt
from readback_checks import Same, row, test_reads_back

P, L, C = tt.painting, tt.labeling, tt.common
LL = L.line

PEN = "(pen.color, pen.width, pen.style, pen.line_join, pen.cap_style, pen.dash_offset)"

OPTIONS = """
o = P.PainterPenOptions()
o.color, o.width, o.style, o.line_join = K.Color(0xFF445566), 3.5, P.PenStyle.DASH, P.PenLineJoin.ROUND
o.cap_style, o.dash_offset = P.PenCapStyle.SQUARE, 1.25
"""

POSITIONS = """
def simple(x, y, w=2, h=1, cost=1.0):
    return L.SimpleLabelPosition(C.Rectangle(x, y, w, h), 0.0, cost)
style = made(L.ILabelStyle, "Tarnex.Terrava.Labeling.ILabelStyle")
first, second = simple(0, 0), simple(5, 5, cost=2.5)
"""


def polylines(shape):
    """The shape's polylines, each a list of (x, y)."""
    return [[(c.x, c.y) for c in line] for line in shape.polylines]


READBACKS = [
    # Pens and brushes: each argument in its own property.
    row("pen from values", "pen = P.PainterPen(K.Color(0xFF112233), 2.5, P.PenStyle.DOT, P.PenLineJoin.BEVEL)", PEN,
        (K.Color(0xFF112233), 2.5, P.PenStyle.DOT, P.PenLineJoin.BEVEL, P.PenCapStyle.BUTT, 0.0)),
    row("pen from options", OPTIONS + "pen = P.PainterPen(o)", PEN,
        (K.Color(0xFF445566), 3.5, P.PenStyle.DASH, P.PenLineJoin.ROUND, P.PenCapStyle.SQUARE, 1.25)),
    row("pen from options: a copy", OPTIONS + "pen = P.PainterPen(o); o.width = 9.0", "pen.width", 3.5),
    row("solid brush from values", "b = P.SolidPainterBrush(K.Color(0xFF00FF00), P.BrushStyle.CROSS_HATCH)",
        "(b.color, b.style)", (K.Color(0xFF00FF00), P.BrushStyle.CROSS_HATCH)),
    # The polyline shape: a rectangle as its closed outline, a polyline as given, in the order added.
    row("shape add_rectangle", "s = P.PolylinesShape(); s.add_rectangle(C.Rectangle(C.Coordinate(1.0, 2.0), "
        "C.Size(3.0, 4.0)))", "polylines(s)", [[(1.0, 2.0), (4.0, 2.0), (4.0, 6.0), (1.0, 6.0), (1.0, 2.0)]]),
    row("shape add_polyline", "s = P.PolylinesShape(); s.add_polyline([C.Coordinate(5.0, 6.0), "
        "C.Coordinate(7.0, 8.5)])", "polylines(s)", [[(5.0, 6.0), (7.0, 8.5)]]),
    row("shape adds in order", "s = P.PolylinesShape(); s.add_polyline([C.Coordinate(5.0, 6.0)]); "
        "s.add_rectangle(C.Rectangle(C.Coordinate(0.0, 0.0), C.Size(1.0, 1.0)))", "[len(p) for p in polylines(s)]",
        [1, 5]),
    row("shape made: no polylines", "s = P.PolylinesShape()", "polylines(s)", []),
    # Labels and positions.
    row("label text and priority", "label = L.Label('quay', style, [first, second], 7)",
        "(label.text, label.priority)", ("quay", 7), POSITIONS),
    row("label style", "label = L.Label('quay', style, [first, second], 7)", "label.style",
        Same("style", L.ILabelStyle), POSITIONS),
    row("label positions in order", "label = L.Label('quay', style, [first, second], 7)",
        "[p == q for p, q in zip(label.possible_positions, [first, second])]", [True, True], POSITIONS),
    row("placed label: the position of its index",
        "placed = L.PlacedLabel(L.Label('quay', None, [first, second], 1), 1)",
        "placed.position == second", True, POSITIONS),
    row("simple position", "p = L.SimpleLabelPosition(C.Rectangle(1, 2, 3, 4), 30.0, 5.5)",
        "(p.bottom_left.x, p.bottom_left.y, p.rotation, p.cost)", (1.0, 6.0, 30.0, 5.5)),
    row("compound position: cost", "p = LL.CompoundLabelPosition([LL.SymbolTetragon(0, 0, 1, 1, 0, 0)], 4.5)",
        "p.cost", 4.5),
    row("compound position: parts", "t = LL.SymbolTetragon(0, 0, 1, 1, 0, 0); u = LL.SymbolTetragon(2, 0, 1, 1, 0, 1); "
        "p = LL.CompoundLabelPosition([t, u], 4.5)", "list(p.parts) == [t, u]", True),
    row("labels index add_label", "index = L.LabelsIndex(); a = L.PlacedLabel(L.Label('a', None, [first], 1), 0); "
        "b = L.PlacedLabel(L.Label('b', None, [second], 1), 0); index.add_label(a); index.add_label(b)",
        "(index.count, [p.label.text for p in index.labels])", (2, ["a", "b"]), POSITIONS),
    row("labels index made: empty", "index = L.LabelsIndex()", "index.count", 0),
    row("placer add_label_to_place: label", "placer = L.LabelsPlacer(0, 0, 10, 10); "
        "placer.add_label_to_place(L.Label('a', None, [first], 3))",
        "[(p.label.text, p.label.priority) for p in placer.place_labels()]", [("a", 3)], POSITIONS),
    row("placer add_label_to_place: text, style, positions", "placer = L.LabelsPlacer(0, 0, 10, 10); "
        "placer.add_label_to_place('b', style, [second])",
        "[(p.label.text, p.label.style == style, p.position == second) for p in placer.place_labels()]",
        [("b", True, True)], POSITIONS),
    row("measured line keeps its line", "m = LL.MeasuredLine((C.Coordinate(0, 0), C.Coordinate(3, 4)))",
        "[(c.x, c.y) for c in m.line]", [(0.0, 0.0), (3.0, 4.0)]),
]

NAMES = {"P": P, "L": L, "LL": LL, "C": C, "K": K, "polylines": polylines}
