"""The painting, labeling and line labeling modules: their attributes, types, marks, interface sets, bases,
constructors and enumerations."""
import pytest

import tarnex.terrava as tt
from support import log_since, missing_message, resolve
from test_first_use import FIRST_USE

P, L, LL = tt.painting, tt.labeling, tt.labeling.line
PAINTING_CLASSES = [
    "PaintEngine", "PaintEngineOptions", "PaintEngineState", "PaintEngines", "PaintLayerOptions", "Painter",
    "PainterBrush", "PainterPen", "PainterPenOptions", "PaintingExtensions", "PlacedCharacter", "PolylinesShape",
    "SolidPainterBrush", "StrokeTemplates", "SvgGeometryOptions", "SvgOptions", "SvgTextureBrush",
    "SystemDrawingAdapter", "SystemDrawingPaintEngine", "SystemDrawingTextureBrush"]
LABELING_TYPES = ["ILabelStyle", "Label", "LabelPosition", "LabelPositionIntersector", "LabelsIndex", "LabelsPlacer",
                  "PlacedLabel", "SimpleLabelPosition", "Tetragon"]
LINE_TYPES = ["CompoundLabelPosition", "CurvedLinePlacer", "IAlongLinePlacer", "LineGeometryUtils", "LinePlacerContext",
              "MeasuredLine", "MeasuredLineSegment", "ParallelLinePlacer", "StraightenSegments", "SymbolTetragon"]


# The stubs whose entry lists come with their count: the wrapper class and the count.
SIZES = {"Painter": ("WrpCs_Painter_8A08F341", 33), "PaintLayerOptions": ("WrpCs_PaintLay_36B08374", 15),
         "PainterPen": ("WrpCs_PainterP_F1C8E9B7", 17), "PainterPenOptions": ("WrpCs_PainterP_E19ECFEE", 20),
         "PainterBrush": ("WrpCs_PainterB_4C870384", 7), "SolidPainterBrush": ("WrpCs_SolidPai_5107D5C4", 12)}


def python_type(path):
    return resolve(path, tt)


def test_each_stub_binds_as_many_entries_as_it_lists():
    # A stub binds once in this interpreter, at its first use, whichever test made it: its bind lines are in the
    # log of this interpreter since its start.
    for name in SIZES:
        getattr(P, name)._type_of()
    log = log_since(0)
    for name, (cls, size) in SIZES.items():
        assert [b[3] for b in log.binds(WP + cls)] == ["0"] * size, name


def test_every_type_of_the_modules_has_its_first_use_listed():
    found = {"%s.%s" % (m, k) for m in ("painting", "labeling", "labeling.line")
             for k, v in vars(python_type(m)).items() if isinstance(v, type)}
    assert found == {k for k in FIRST_USE if k.startswith(("painting.", "labeling."))}
    assert len(found) == 43


def test_module_attributes_in_the_order_they_are_added():
    own = lambda m: [k for k in vars(m) if not k.startswith("__")]
    assert own(P) == ["BrushStyle", "PenCapStyle", "PenLineJoin", "PenStyle"] + PAINTING_CLASSES
    assert own(L) == ["line"] + LABELING_TYPES
    assert own(LL) == LINE_TYPES
    assert P.__package__ == "tarnex.terrava" and "__path__" not in vars(P)
    assert L.__package__ == "tarnex.terrava.labeling" and L.__path__ == []
    assert LL.__package__ == "tarnex.terrava.labeling" and "__path__" not in vars(LL)
    import sys
    assert not {"tarnex.terrava.painting", "tarnex.terrava.labeling", "tarnex.terrava.labeling.line"} & set(sys.modules)


DISPOSABLES = {"PaintEngine", "Painter", "SystemDrawingPaintEngine"}


@pytest.mark.parametrize("module, names, interfaces, value_types", [
    (P, PAINTING_CLASSES, {n: {"_IDisposableWrapper"} for n in DISPOSABLES}, ()),
    (L, LABELING_TYPES, {}, ("Tetragon",)),
    (LL, LINE_TYPES, {"CurvedLinePlacer": {"IAlongLinePlacer"}, "ParallelLinePlacer": {"IAlongLinePlacer"}}, ()),
])
def test_marks_and_interface_sets_in_the_own_dictionary(module, names, interfaces, value_types):
    for name in names:
        d = vars(getattr(module, name))
        assert d["_tarnex_clr_host"] is (Ellipsis if name in value_types else None), name
        assert d["_tarnex_clr_castable_obj"] is None
        if name in interfaces:
            assert {x.__name__ for x in d["_additional_interfaces"]} == interfaces[name]
            assert d["_implicit_interfaces"] == d["_additional_interfaces"]
        else:
            assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d


@pytest.mark.parametrize("name, base", [
    ("painting.SolidPainterBrush", P.PainterBrush), ("painting.SvgTextureBrush", P.PainterBrush),
    ("painting.SystemDrawingTextureBrush", P.PainterBrush), ("painting.SystemDrawingPaintEngine", P.PaintEngine),
    ("labeling.SimpleLabelPosition", L.LabelPosition), ("labeling.line.CompoundLabelPosition", L.LabelPosition),
] + [("painting." + n, object) for n in PAINTING_CLASSES if n not in (
    "SolidPainterBrush", "SvgTextureBrush", "SystemDrawingTextureBrush", "SystemDrawingPaintEngine")])
def test_bases(name, base):
    assert python_type(name).__bases__ == (base,)


ENUMS = {
    "BrushStyle": ["SOLID", "NONE", "HORIZONTAL_HATCH", "VERTICAL_HATCH", "CROSS_HATCH", "FORWARD_DIAGONAL_HATCH",
                   "BACKWARD_DIAGONAL_HATCH", "DIAGONAL_CROSS_HATCH"],
    "PenCapStyle": ["BUTT", "ROUND", "SQUARE"],
    "PenLineJoin": ["MITER", "ROUND", "BEVEL"],
    "PenStyle": ["SOLID", "NONE", "DASH", "DOT", "DASH_DOT", "DASH_DOT_DOT", "CUSTOM"],
}


@pytest.mark.parametrize("name", sorted(ENUMS))
def test_enumerations(name):
    import enum
    cls = getattr(P, name)
    assert issubclass(cls, enum.IntEnum) and cls.__name__ == name
    assert [(m.name, m.value) for m in cls] == [(n, i) for i, n in enumerate(ENUMS[name])]
    d = vars(cls)
    assert d["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in d
    for helper in ("_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
                   "_is_assignable", "get_type"):
        assert helper in d
    result = cls(1)._cast_from(object())
    assert (result.code, result.value) == (0, None)


WP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Painting."
WL = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Labeling."
BRUSH, POSITION = WP + "WrpCs_PainterB_4C870384", WL + "WrpCs_LabelPos_7C72DEFA"
ENGINE, STYLE = WP + "WrpCs_PaintEng_035BB9A2", WL + "WrpCs_ILabelSt_53D452C6"


@pytest.mark.parametrize("missing, uses, chained", [
    ((BRUSH, "call_000_Equals"), ["P.SolidPainterBrush()", "P.SvgTextureBrush('x')",
                                  "P.SystemDrawingTextureBrush._type_of()"], True),
    ((POSITION, "get_Cost"), ["LL.CompoundLabelPosition([], 1)", "L.SimpleLabelPosition._type_of()"], True),
    ((ENGINE, "get_RoundedWidth"), ["P.SystemDrawingPaintEngine._type_of()"], True),
    ((STYLE, "call_000_MeasureText"), ["L.ILabelStyle._type_of()"], False),
])
def test_a_type_whose_stub_or_base_cannot_bind_fails_its_first_use(run, missing, uses, chained):
    code = "import tarnex.terrava as tt\nP, L, LL = tt.painting, tt.labeling, tt.labeling.line\n" + "".join(
        "try:\n    %s\nexcept TypeError as e:\n    print(e, '|', e.__cause__)\n" % use for use in uses)
    r = run(code, {"TARNEX_STANDIN_MISSING": "%s:%s" % missing})
    assert r.returncode == 0, r.stderr
    own = missing_message(*missing)
    line = "one or more refereced type is not initialized | " + own if chained else own + " | None"
    assert r.stdout.splitlines() == [line] * len(uses)
