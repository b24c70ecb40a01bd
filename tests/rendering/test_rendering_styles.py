"""Measurements, enumerations, symbolizers, labelings, colorizers and SLD options: static fields wrapped in
their declared classes, copy constructors, the conversions of each property kind, and the composites and
rule-based labelings as read-only lists."""
import enum
import re
import sys
from unittest import mock

import pytest

import standin
import tarnex.kestrine as kestrine
import tarnex.terrava as tt
from support import balanced, logged_handle, resolve
from test_first_use import FIRST_USE

R = tt.rendering
S, L, C = R.symbolizers, R.labelings, R.colorizers
M = R.Measurement
SYM = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpNs_Symbolizers."
LAB = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpNs_Labelings."


# ---- measurements and enumerations --------------------------------------------------------------------

@pytest.mark.parametrize("factory, unit", [
    ("pixels", "PIXELS"), ("points", "POINTS"), ("millimeters", "MILLIMETERS"), ("inches", "INCHES"),
    ("map_units", "MAP_UNITS"), ("meters_on_earth", "METERS_ON_EARTH")])
def test_measurement_factories_make_values_of_their_unit(factory, unit):
    m = getattr(M, factory)(2)
    assert (m.value, m.unit) == (2.0, getattr(R.Unit, unit))
    assert m == M(2.0, getattr(R.Unit, unit)) and m != M(3.0, getattr(R.Unit, unit))
    assert hash(m) == hash(M(value=2, unit=getattr(R.Unit, unit)))
    same = getattr(M(), factory)(value=2)  # through an instance too, which stays as it was
    assert same == m


def test_measurement_refusals_and_static_zero(no_leak):
    assert M().value == 0.0 and M.zero == M() and M.zero is not M.zero
    assert type(vars(M)["zero"]) is tt._FieldDescrType
    with pytest.raises(TypeError) as e:
        M(1)
    assert e.value.args == (["function missing required argument 'unit' (pos 2)",
                             "function takes at most 0 arguments (1 given)"],)
    with pytest.raises(TypeError) as e:
        M(1, 1)
    assert e.value.args == (["can't build Unit value from 'int'", "function takes at most 0 arguments (2 given)"],)
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        M.pixels(True)
    with pytest.raises(TypeError, match="^can't build Measurement value from 'NoneType'$"):
        S.SimpleLine().width = None
    with pytest.raises(TypeError, match="^can't build Measurement value from 'float'$"):
        S.SimpleMarker().size = 1.5
    with pytest.raises(AttributeError, match="^attribute 'value' of 'tarnex.terrava.rendering.Measurement' objects "
                                             "is not writable$"):
        M().value = 1.0
    assert (M() == 1) is False
    with pytest.raises(TypeError, match="^'<' not supported between instances of 'tarnex.terrava.rendering.Measurement'"
                                        " and 'tarnex.terrava.rendering.Measurement'$"):
        M() < M()


ENUMS = {
    "CapStyle": ["BUTT", "ROUND", "SQUARE"],
    "FillStyle": ["SOLID", "NONE", "HORIZONTAL_HATCH", "VERTICAL_HATCH", "CROSS_HATCH", "FORWARD_DIAGONAL_HATCH",
                  "BACKWARD_DIAGONAL_HATCH", "DIAGONAL_CROSS_HATCH"],
    "LineJoin": ["MITER", "ROUND", "BEVEL"],
    "StrokeStyle": ["SOLID", "NONE", "DASH", "DOT", "DASH_DOT", "DASH_DOT_DOT", "CUSTOM"],
    "Unit": ["PIXELS", "POINTS", "MILLIMETERS", "INCHES", "MAP_UNITS", "METERS_ON_EARTH"],
    "labelings.LineLabelAlignment": ["HORIZONTAL", "PARALLEL", "CURVED"],
    "labelings.MultipartMode": ["ALL", "ANY", "LARGEST"],
    "symbolizers.HorizontalAnchor": ["CENTER", "LEFT", "RIGHT"],
    "symbolizers.MarkerShapeType": ["CIRCLE", "TRIANGLE", "SQUARE", "STAR", "CROSS", "X"],
    "symbolizers.RenderingOrder": ["BY_FEATURES", "BY_LAYERS"],
    "symbolizers.VerticalAnchor": ["CENTER", "TOP", "BOTTOM"],
}


def enum_of(path):
    t = R
    for part in path.split("."):
        t = getattr(t, part)
    return t


@pytest.mark.parametrize("name", sorted(ENUMS))
def test_enumerations_hold_their_members_in_order(name):
    e = enum_of(name)
    assert [(m.name, m.value) for m in e] == [(n, i) for i, n in enumerate(ENUMS[name])]
    assert issubclass(e, __import__("enum").IntEnum) and e.__name__ == name.rpartition(".")[2]
    assert vars(e)["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in vars(e)


def test_font_style_is_a_set_of_flags(no_leak):
    F = L.FontStyle
    assert [(n, F[n].value) for n in ("REGULAR", "BOLD", "ITALIC", "UNDERLINE", "STRIKEOUT")] == [
        ("REGULAR", 0), ("BOLD", 1), ("ITALIC", 2), ("UNDERLINE", 4), ("STRIKEOUT", 8)]
    labeling = L.SimpleLabeling()
    labeling.font_style = F.BOLD | F.ITALIC
    assert labeling.font_style == F.BOLD | F.ITALIC and labeling.font_style.value == 3
    try:
        wide = F(2 ** 32 + 1)  # what the enum module allows beyond 32 bits varies by CPython
    except (OverflowError, ValueError):
        wide = None
    if wide is not None:
        labeling.font_style = wide  # the low 32 bits cross
        assert labeling.font_style is F.BOLD
    labeling.font_style = F.REGULAR
    assert labeling.font_style is F.REGULAR
    with pytest.raises(TypeError, match="^can't build FontStyle value from 'int'$"):
        labeling.font_style = 1


def test_enumeration_setters_cross_the_value_and_refuse_other_kinds(here):
    r = here("""
import tarnex.terrava as tt
R = tt.rendering
L = R.labelings
labeling = L.SimpleLabeling()
labeling.font_style = L.FontStyle.BOLD | L.FontStyle.ITALIC
labeling.multipart_mode = L.MultipartMode.LARGEST
p = L.PointLabelPlacement()
p.horizontal_anchor_point = R.symbolizers.HorizontalAnchor.RIGHT
for target, name, value in ((labeling, "multipart_mode", L.LineLabelAlignment.CURVED),
                            (p, "horizontal_anchor_point", R.symbolizers.VerticalAnchor.BOTTOM),
                            (p, "horizontal_anchor_point", 2), (R.symbolizers.SimpleLine(), "cap_style",
                                                                 R.LineJoin.ROUND),
                            (R.symbolizers.SimpleLine(), "line_join", None)):
    try:
        setattr(target, name, value)
    except TypeError as e:
        print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "can't build MultipartMode value from 'LineLabelAlignment'", "can't build HorizontalAnchor value from "
        "'VerticalAnchor'", "can't build HorizontalAnchor value from 'int'", "can't build CapStyle value from 'LineJoin'",
        "can't build LineJoin value from 'NoneType'"]
    assert [(c[2], c[4]) for c in r.log.kind("call") if c[2].startswith("set_")] == [
        ("set_FontStyle", "3"), ("set_MultipartMode", "2"), ("set_HorizontalAnchorPoint", "2")]


def test_enumeration_reflection_and_casts(no_leak):
    butt = R.CapStyle.BUTT
    assert repr(butt.get_type()) == repr(R.CapStyle.get_type(butt)) == "<Type 'Tarnex.Terrava.Rendering.CapStyle'>"
    with pytest.raises(TypeError, match="^descriptor 'get_type' for 'CapStyle' objects doesn't apply to a 'int' "
                                        "object$"):
        R.CapStyle.get_type(0)
    assert R.CapStyle._is_assignable(42) is False and R.CapStyle._cast_to(42).code == 0
    assert R.CapStyle._cast_as(None).code == 0 and butt._cast_from(butt).value is None
    assert R.CapStyle._reinterpret_obj(butt._as_uni_enum()) is butt


def test_a_managed_value_without_member_raises_the_enumeration_error(no_leak):
    line = S.SimpleLine()
    standin.control().standin_set_int(standin.handle_of(line), b"CapStyle", 9)
    with pytest.raises(ValueError, match="^9 is not a valid CapStyle$"):
        line.cap_style


# ---- static fields in their declared classes ------------------------------------------------------------

@pytest.mark.parametrize("owner, name, declared", [
    (S.VectorSymbolizer, "null", S.NullVectorSymbolizer), (S.SimpleLine, "null", S.NullVectorSymbolizer),
    (S.NullVectorSymbolizer, "instance", S.NullVectorSymbolizer), (L.Labeling, "null", L.NullLabeling),
    (L.SimpleLabeling, "null", L.NullLabeling), (L.NullLabeling, "instance", L.NullLabeling),
    (C.RasterColorizer, "null", C.NullColorizer), (C.MultiBandColor, "null", C.NullColorizer),
    (C.NullColorizer, "instance", C.NullColorizer),
])
def test_static_fields_give_new_wrappers_of_the_declared_class(owner, name, declared):
    got = getattr(owner, name)
    assert type(got) is declared and getattr(owner, name) is not got
    assert "null" not in vars(owner) or owner in (S.VectorSymbolizer, L.Labeling, C.RasterColorizer)


# The interpreter refuses assignments to the attributes of a static type; its words changed in 3.10.
IMMUTABLE = ("cannot set 'instance' attribute of immutable type '%s'" if sys.version_info >= (3, 10) else
             "can't set attributes of built-in/extension type '%s'")


def test_static_fields_read_through_instances_and_refuse_assignment(no_leak):
    assert type(S.SimpleLine().null) is S.NullVectorSymbolizer
    assert type(C.SingleBandColor().null) is C.NullColorizer
    null_colorizer = "tarnex.terrava.rendering.colorizers.NullColorizer"
    with pytest.raises(TypeError, match="^%s$" % re.escape(IMMUTABLE % null_colorizer)):
        C.NullColorizer.instance = None
    with pytest.raises(AttributeError, match="^'%s' object attribute 'instance' is read-only$" % null_colorizer):
        C.NullColorizer.instance.instance = None


# ---- symbolizers ----------------------------------------------------------------------------------------

COPIES = [("SimpleLine", SYM + "WrpCs_SimpleLi_183DFD8C", 1), ("SimpleFill", SYM + "WrpCs_SimpleFi_01495FD1", 1),
          ("SimpleMarker", SYM + "WrpCs_SimpleMa_543C5955", 1), ("MarkerLine", SYM + "WrpCs_MarkerLi_447D9F11", 1),
          ("MarkerPatternFill", SYM + "WrpCs_MarkerPa_AD9B9431", 1),
          ("labelings.PointLabelPlacement", LAB + "WrpCs_PointLab_97E7E202", 1),
          ("labelings.LineLabelPlacement", LAB + "WrpCs_LineLabe_BDFD634E", 1),
          ("labelings.SimpleLabeling", LAB + "WrpCs_SimpleLa_8CFACCED", 2)]


@pytest.mark.parametrize("name, cls, number", COPIES)
def test_the_copy_constructor_takes_other_by_position_or_keyword(here, name, cls, number):
    path = name if "." in name else "symbolizers." + name
    r = here("""
import standin, tarnex.terrava as tt
t = tt.rendering
for part in %r.split("."):
    t = getattr(t, part)
a = t()
b, c = t(a), t(other=a)
print(type(b) is t and b is not a and b != a, standin.hex_handle(standin.handle_of(a)))
try:
    t(5)
except TypeError as e:
    print(e.args[0][-1])
""" % path)
    assert r.returncode == 0, r.stderr
    first, message = r.stdout.splitlines()
    ok, handle = first.split()
    assert ok == "True" and message == "can't build %s value from 'int'" % name.rpartition(".")[2]
    ctor = "ctor_%03d_%s" % (number, name.rpartition(".")[2])
    assert [c[3] for c in r.log.calls(cls, ctor)] == [handle, handle]


def test_a_copy_of_another_class_is_refused_by_the_managed_side(no_leak):
    no_arguments = "function takes at most 0 arguments (1 given)"
    with pytest.raises(TypeError) as e:
        S.SimpleLine(S.SimpleFill())
    assert e.value.args == ([no_arguments,
                             "can't build SimpleLine value from 'tarnex.terrava.rendering.symbolizers.SimpleFill'"],)
    with pytest.raises(TypeError) as e:
        S.SimpleMarker(S.SimpleLine())
    assert e.value.args == ([no_arguments,
                             "can't build SimpleMarker value from 'tarnex.terrava.rendering.symbolizers.SimpleLine'"],)


def test_clones_are_new_objects_of_their_declared_class():
    line = S.SimpleLine()
    assert type(line.clone()) is S.SimpleLine and line.clone() is not line
    assert type(S.RasterImageMarker("a.png").clone()) is S.RasterImageMarker
    assert type(L.SimpleLabeling().clone()) is L.SimpleLabeling
    assert type(L.PointLabelPlacement().clone()) is L.LabelPlacement  # every placement's copy is a placement
    assert type(L.LineLabelPlacement().clone()) is L.LabelPlacement


def test_symbolizer_properties_read_as_the_declared_class(no_leak):
    mixed = S.MixedGeometrySymbolizer()
    line = S.SimpleLine()
    mixed.point_symbolizer = line
    got = mixed.point_symbolizer
    assert type(got) is S.VectorSymbolizer and got == line and mixed.point_symbolizer is not got
    assert S.SimpleLine._cast_as(got).value == line and type(S.SimpleLine._cast_to(got).value) is S.SimpleLine
    mixed.line_symbolizer = None
    assert mixed.line_symbolizer is None
    with pytest.raises(TypeError, match="^can't build VectorSymbolizer value from 'int'$"):
        mixed.polygon_symbolizer = 5
    with pytest.raises(TypeError, match="^can't build VectorSymbolizer value from 'tarnex.terrava.rendering.Map'$"):
        S.GeometryGenerator().symbolizer = R.Map()
    with pytest.raises(TypeError, match="^function takes at most 0 arguments \\(1 given\\)$"):
        S.MixedGeometrySymbolizer(1)
    with pytest.raises(TypeError, match="^function takes at most 0 keyword arguments \\(1 given\\)$"):
        S.GeometryGenerator(symbolizer=line)
    pattern = S.MarkerPatternFill()
    pattern.marker = S.MarkerLine()  # placements place any symbolizer
    assert type(pattern.marker) is S.VectorSymbolizer


def test_colours_cross_through_the_drawing_companion():
    line, fill, labeling = S.SimpleLine(), S.SimpleFill(), L.SimpleLabeling()
    line.color = kestrine.Color(0xFF102030)
    fill.stroke_color = 0x80FFFFFF
    labeling.halo_color = kestrine.Color(0xFF000080, known_color=7)
    assert (line.color, fill.stroke_color) == (kestrine.Color(0xFF102030), kestrine.Color(0x80FFFFFF))
    assert fill.fill_color == kestrine.Color(0) and repr(labeling.halo_color) == "Color(0xFF000080, known_color=7)"


NO_LEN = "^%s$" % re.escape("object of type 'tarnex.terrava._wrpgen._generic._IterableWrapper_D5792BD7' has no len()")


def test_dash_patterns_are_lent_iterables_of_measurements(logged, no_leak):
    line = S.SimpleLine()
    dashes = [M.pixels(4), M.pixels(2)]
    for given in (dashes, tuple(dashes), (d for d in dashes)):
        line.dash_pattern = given
        got = line.dash_pattern
        assert type(got) is tt._wrpgen._generic._IterableWrapper_D5792BD7 and list(got) == dashes
        assert [type(x) for x in got] == [M, M]
        with pytest.raises(TypeError, match=NO_LEN):
            len(got)
    fill = S.SimpleFill()
    fill.stroke_dash_pattern = line.dash_pattern  # the managed collection itself
    assert list(fill.stroke_dash_pattern) == dashes
    marker = S.SimpleMarker()
    with logged() as log:
        marker.stroke_dash_pattern = dashes
        got = marker.stroke_dash_pattern
    assert type(got) is tt._wrpgen._generic._IterableWrapper_D5792BD7 and list(got) == dashes
    # The list crosses as itself (kind 2); the getter has a collection record filled.
    assert [c[2:] for c in log.calls(SYM + "WrpCs_SimpleMa_543C5955")] == [
        ("set_StrokeDashPattern", logged_handle(marker), "2:%#x" % id(dashes)),
        ("get_StrokeDashPattern", logged_handle(marker), mock.ANY)]
    line.dash_pattern = None
    assert line.dash_pattern is None
    with pytest.raises(TypeError, match="^can't build IEnumerable value from 'int'$"):
        line.dash_pattern = 5
    # A str passes as a sequence; its first element fails in the reading callback, which the managed side
    # reports as its exception.
    error = r"^Proxy error\(PythonException\): TypeError: can't build Measurement value from '%s'\n$"
    with pytest.raises(RuntimeError, match=error % "str"):
        S.SimpleMarker().stroke_dash_pattern = "ab"
    with pytest.raises(RuntimeError, match=error % "int"):
        line.dash_pattern = [M.pixels(1), 2]
    assert line.dash_pattern is None


def test_numbers_and_flags_of_the_placements(no_leak):
    marker = S.SimpleMarker()
    marker.rotation = 45
    assert marker.rotation == 45.0 and type(marker.rotation) is float
    for value, name in ((True, "bool"), (None, "NoneType"), ("1", "str")):
        with pytest.raises(TypeError, match="^numeric argument expected, got '%s'$" % name):
            marker.rotation = value
    line = S.MarkerLine()
    line.rotate_markers = True
    assert line.rotate_markers is True
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        line.rotate_markers = 1
    with pytest.raises(TypeError, match="^can't build Measurement value from 'NoneType'$"):
        line.interval = None


def test_marker_cluster_constructors(no_leak):
    assert isinstance(S.MarkerCluster(M.pixels(10)), S.VectorSymbolizer)
    S.MarkerCluster(distance=M.pixels(10))
    with pytest.raises(TypeError) as e:
        S.MarkerCluster()
    assert e.value.args == (["function missing required argument 'distance' (pos 1)",
                             "function missing required argument 'other' (pos 1)"],)
    with pytest.raises(TypeError) as e:
        S.MarkerCluster(5)
    assert e.value.args == (["can't build Measurement value from 'int'", "can't build MarkerCluster value from 'int'"],)


def test_raster_image_marker_constructors(here):
    r = here("""
import pathlib, tarnex.terrava as tt
S = tt.rendering.symbolizers
a = S.RasterImageMarker("a.png")
S.RasterImageMarker(None)
S.RasterImageMarker(tt.AbstractPath.from_local_path("a.png"))
S.RasterImageMarker(image_path=tt.AbstractPath.from_local_path("a.png"))
S.RasterImageMarker(other=a)
S.RasterImageMarker(a)
for args in ((pathlib.PurePosixPath("a.png"),), ()):
    try:
        S.RasterImageMarker(*args)
    except TypeError as e:
        print(len(e.args[0]), e.args[0][0] if args else "")
""")
    assert r.returncode == 0, r.stderr
    cls = SYM + "WrpCs_RasterIm_76D708A0"
    assert [c[2] for c in r.log.calls(cls) if c[2].startswith("ctor_")] == [
        "ctor_000_RasterImageMarker", "ctor_000_RasterImageMarker", "ctor_001_RasterImageMarker",
        "ctor_001_RasterImageMarker", "ctor_002_RasterImageMarker", "ctor_002_RasterImageMarker"]
    assert r.log.calls(cls, "ctor_000_RasterImageMarker")[1][3] == "None"
    assert r.stdout.splitlines() == ["3 can't build String from 'PurePosixPath'", "3 "]


# ---- what each property and member hands to its managed entries ------------------------------------------

# Python path under tarnex.terrava.rendering -> managed wrapper class.
WRAPPER = {n[len("rendering."):]: cls for n, (cls, _) in FIRST_USE.items() if n.startswith("rendering.")}
MAKE = {"symbolizers.MarkerCluster": "S.MarkerCluster(M.pixels(40))",
        "symbolizers.RasterImageMarker": "S.RasterImageMarker('a.png')"}
VS, BAND = "symbolizers.VectorSymbolizer", "colorizers.BandColor"


def made(expression_or_path):
    """A new object: a type path (through MAKE when its constructor takes arguments) or an expression."""
    if expression_or_path in WRAPPER:
        return made(MAKE[expression_or_path]) if expression_or_path in MAKE else resolve(expression_or_path, R)()
    return eval(expression_or_path, {"R": R, "S": S, "L": L, "C": C, "M": M, "kestrine": kestrine})


def arriving(value):
    """What the log shows of a value handed to a setter: a measurement as a value-type argument (kind 1) with
    its handle, another wrapper as its handle, a member by its 32-bit value, a number or str as itself; of a
    colour only the address of its record, which proves nothing."""
    if isinstance(value, M):
        return "1:" + logged_handle(value)
    if isinstance(value, kestrine.Color):
        return mock.ANY
    if isinstance(value, enum.Enum):
        return str(value.value)
    if isinstance(value, (float, str)):
        return repr(value)
    return logged_handle(value)


# (type, property, managed property, value[, declared class of what it reads back]); what is read back is
# otherwise of the value's own type, and equal to it.
PROPERTIES = [(row + (None,))[:5] for row in [
    ("symbolizers.GeometryGenerator", "symbolizer", "Symbolizer", "S.SimpleLine()", VS),
    ("symbolizers.MixedGeometrySymbolizer", "polygon_symbolizer", "PolygonSymbolizer", "S.SimpleFill()", VS),
    ("symbolizers.LayeredSymbolizer", "rendering_order", "RenderingOrder", "S.RenderingOrder.BY_LAYERS"),
    ("symbolizers.MarkerCluster", "marker", "Marker", "S.SimpleMarker()", VS),
    ("symbolizers.MarkerCluster", "nested_marker", "NestedMarker", "S.MarkerLine()", VS),
    ("symbolizers.MarkerLine", "marker", "Marker", "S.RasterImageMarker('a.png')", VS),
    ("symbolizers.MarkerLine", "interval", "Interval", "M.pixels(12)"),
    ("symbolizers.MarkerLine", "offset_along_line", "OffsetAlongLine", "M.points(2.5)"),
    ("symbolizers.MarkerLine", "offset", "Offset", "M.millimeters(-1)"),
    ("symbolizers.MarkerPatternFill", "horizontal_interval", "HorizontalInterval", "M.pixels(8)"),
    ("symbolizers.MarkerPatternFill", "vertical_interval", "VerticalInterval", "M.pixels(9)"),
    ("symbolizers.MarkerPatternFill", "horizontal_displacement", "HorizontalDisplacement", "M.points(1)"),
    ("symbolizers.MarkerPatternFill", "vertical_displacement", "VerticalDisplacement", "M.points(-1)"),
    ("symbolizers.RasterImageMarker", "width", "Width", "M.pixels(16)"),
    ("symbolizers.RasterImageMarker", "height", "Height", "M.pixels(24)"),
    ("symbolizers.RasterImageMarker", "opacity", "Opacity", "0.1"),
    ("symbolizers.RasterImageMarker", "horizontal_anchor_point", "HorizontalAnchorPoint", "S.HorizontalAnchor.LEFT"),
    ("symbolizers.RasterImageMarker", "vertical_anchor_point", "VerticalAnchorPoint", "S.VerticalAnchor.TOP"),
    ("symbolizers.RasterImageMarker", "horizontal_offset", "HorizontalOffset", "M.inches(0.5)"),
    ("symbolizers.RasterImageMarker", "vertical_offset", "VerticalOffset", "M.map_units(3)"),
    ("symbolizers.RasterImageMarker", "rotation", "Rotation", "1 / 3"),
    ("symbolizers.SimpleFill", "fill_color", "FillColor", "kestrine.Color(0xFF204060)"),
    ("symbolizers.SimpleFill", "stroke_width", "StrokeWidth", "M.points(0.75)"),
    ("symbolizers.SimpleFill", "stroke_line_join", "StrokeLineJoin", "R.LineJoin.BEVEL"),
    ("symbolizers.SimpleFill", "stroke_style", "StrokeStyle", "R.StrokeStyle.DASH_DOT"),
    ("symbolizers.SimpleFill", "stroke_dash_offset", "StrokeDashOffset", "M.pixels(4)"),
    ("symbolizers.SimpleFill", "fill_style", "FillStyle", "R.FillStyle.CROSS_HATCH"),
    ("symbolizers.SimpleFill", "horizontal_offset", "HorizontalOffset", "M.pixels(3)"),
    ("symbolizers.SimpleFill", "vertical_offset", "VerticalOffset", "M.pixels(-3)"),
    ("symbolizers.SimpleLine", "width", "Width", "M.points(1.5)"),
    ("symbolizers.SimpleLine", "line_join", "LineJoin", "R.LineJoin.ROUND"),
    ("symbolizers.SimpleLine", "style", "Style", "R.StrokeStyle.DOT"),
    ("symbolizers.SimpleLine", "dash_offset", "DashOffset", "M.pixels(5)"),
    ("symbolizers.SimpleLine", "cap_style", "CapStyle", "R.CapStyle.SQUARE"),
    ("symbolizers.SimpleLine", "offset", "Offset", "M.pixels(-2)"),
    ("symbolizers.SimpleMarker", "fill_color", "FillColor", "kestrine.Color(0xFF00FF00)"),
    ("symbolizers.SimpleMarker", "size", "Size", "M.pixels(10)"),
    ("symbolizers.SimpleMarker", "stroke_color", "StrokeColor", "kestrine.Color(0x80FF0000)"),
    ("symbolizers.SimpleMarker", "stroke_width", "StrokeWidth", "M.pixels(2)"),
    ("symbolizers.SimpleMarker", "stroke_line_join", "StrokeLineJoin", "R.LineJoin.BEVEL"),
    ("symbolizers.SimpleMarker", "stroke_style", "StrokeStyle", "R.StrokeStyle.DASH"),
    ("symbolizers.SimpleMarker", "stroke_dash_offset", "StrokeDashOffset", "M.pixels(1)"),
    ("symbolizers.SimpleMarker", "shape_type", "ShapeType", "S.MarkerShapeType.X"),
    ("symbolizers.SimpleMarker", "horizontal_anchor_point", "HorizontalAnchorPoint", "S.HorizontalAnchor.RIGHT"),
    ("symbolizers.SimpleMarker", "vertical_anchor_point", "VerticalAnchorPoint", "S.VerticalAnchor.BOTTOM"),
    ("symbolizers.SimpleMarker", "horizontal_offset", "HorizontalOffset", "M.pixels(6)"),
    ("symbolizers.SimpleMarker", "vertical_offset", "VerticalOffset", "M.pixels(7)"),
    ("labelings.PointLabelPlacement", "horizontal_anchor_point", "HorizontalAnchorPoint", "S.HorizontalAnchor.RIGHT"),
    ("labelings.PointLabelPlacement", "vertical_anchor_point", "VerticalAnchorPoint", "S.VerticalAnchor.BOTTOM"),
    ("labelings.PointLabelPlacement", "horizontal_offset", "HorizontalOffset", "M.points(3)"),
    ("labelings.PointLabelPlacement", "vertical_offset", "VerticalOffset", "M.points(-3)"),
    ("labelings.PointLabelPlacement", "rotation", "Rotation", "0.1"),
    ("labelings.LineLabelPlacement", "offset", "Offset", "M.pixels(4)"),
    ("labelings.SimpleLabeling", "label_attribute", "LabelAttribute", "'name'"),
    ("labelings.SimpleLabeling", "font_family", "FontFamily", "'Noto \\u00e9\\U0001F600'"),
    ("labelings.SimpleLabeling", "font_color", "FontColor", "kestrine.Color(0xFF0000FF)"),
    ("labelings.SimpleLabeling", "halo_size", "HaloSize", "M.points(2)"),
    ("labelings.SimpleLabeling", "multipart_mode", "MultipartMode", "L.MultipartMode.LARGEST"),
    ("colorizers.MultiBandColor", "alpha_band", "AlphaBand", "C.BandColor()", BAND),
    ("colorizers.MultiBandColor", "green_band", "GreenBand", "C.BandColor()", BAND),
    ("colorizers.MultiBandColor", "blue_band", "BlueBand", "C.BandColor()", BAND),
    ("colorizers.SingleBandColor", "gray_band", "GrayBand", "C.BandColor()", BAND),
]]


@pytest.mark.parametrize("owner, name, managed, value, declared", PROPERTIES)
def test_each_property_hands_its_value_to_its_own_entries(logged, owner, name, managed, value, declared):
    target, given = made(owner), made(value)
    with logged() as log:
        setattr(target, name, given)
        got = getattr(target, name)
    record = (mock.ANY,) if isinstance(given, kestrine.Color) else ()  # a colour getter fills a record
    assert [c[2:] for c in log.calls(WRAPPER[owner])] == [
        ("set_" + managed, logged_handle(target), arriving(given)), ("get_" + managed, logged_handle(target)) + record]
    assert type(got) is (resolve(declared, R) if declared else type(given)) and got == given
    assert got is given or not isinstance(given, enum.Enum)


# (type whose entry is called, the object called on or handed over, the call, entry, declared result)
MEMBERS = [
    ("symbolizers.LayeredSymbolizer", None, lambda _: S.LayeredSymbolizer(), "ctor_000_LayeredSymbolizer",
     "symbolizers.LayeredSymbolizer"),
    ("symbolizers.MarkerCluster", "symbolizers.MarkerCluster", lambda x: S.MarkerCluster(other=x),
     "ctor_001_MarkerCluster", "symbolizers.MarkerCluster"),
    ("symbolizers.SimpleFill", "symbolizers.SimpleFill", lambda x: x.clone(), "call_000_Clone",
     "symbolizers.SimpleFill"),
    ("symbolizers.SimpleMarker", "symbolizers.SimpleMarker", lambda x: x.clone(), "call_000_Clone",
     "symbolizers.SimpleMarker"),
    ("labelings.LabelPlacement", "L.LineLabelPlacement().clone()", lambda x: x.clone(), "call_000_Clone",
     "labelings.LabelPlacement"),
]


@pytest.mark.parametrize("owner, subject, call, entry, declared", MEMBERS)
def test_each_constructor_and_method_reaches_its_entry(logged, owner, subject, call, entry, declared):
    given = made(subject) if subject else None
    with logged() as log:
        got = call(given)
    assert [c[2:] for c in log.calls(WRAPPER[owner])] == [(entry,) + ((logged_handle(given),) if subject else ())]
    assert type(got) is resolve(declared, R) and got is not given


def test_a_labeling_rule_tells_whether_it_is_a_filter_rule(logged):
    rule = L.LabelingRule.create_else_rule(L.SimpleLabeling())
    with logged() as log:
        assert rule.is_filter_rule is False
    assert [c[2:] for c in log.calls(WRAPPER["labelings.LabelingRule"])] == [("get_IsFilterRule", logged_handle(rule))]


@pytest.mark.parametrize("owner, name, managed", [
    ("RasterMapResampling", "width", "Width"), ("RasterMapResampling", "height", "Height"),
    ("colorizers.BandColor", "band_index", "BandIndex"), ("labelings.SimpleLabeling", "priority", "Priority")])
def test_int32_properties_take_the_signed_32_bit_range_only(logged, owner, name, managed):
    target = made(owner)
    with balanced(), logged() as log:
        for value in (-2 ** 31, 2 ** 31 - 1):
            setattr(target, name, value)
            assert getattr(target, name) == value
        for value in (2 ** 31, -2 ** 31 - 1):
            with pytest.raises(OverflowError, match="^value '%d' is out of the INT32 range$" % value):
                setattr(target, name, value)
        with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
            setattr(target, name, True)
    h = logged_handle(target)
    assert [c[2:] for c in log.calls(WRAPPER[owner])] == [
        ("set_" + managed, h, "-2147483648"), ("get_" + managed, h), ("set_" + managed, h, "2147483647"),
        ("get_" + managed, h)]
    assert getattr(target, name) == 2 ** 31 - 1  # the refused values left it as it was


# ---- composites and rules -----------------------------------------------------------------------------

def test_layered_symbolizers_are_read_only_lists_of_symbolizers(no_leak):
    layered = S.LayeredSymbolizer(S.RenderingOrder.BY_LAYERS)
    assert layered.rendering_order is S.RenderingOrder.BY_LAYERS
    S.LayeredSymbolizer(rendering_order=S.RenderingOrder.BY_FEATURES)
    with pytest.raises(TypeError) as e:
        S.LayeredSymbolizer(1)
    assert e.value.args == (["function takes at most 0 arguments (1 given)",
                             "can't build RenderingOrder value from 'int'"],)
    line, fill = S.SimpleLine(), S.SimpleFill()
    assert layered.add(line) is None
    layered.add(symbolizer=fill)
    assert len(layered) == layered.length == 2 and [type(x) for x in layered] == [S.VectorSymbolizer] * 2
    assert layered[-1] == fill and layered[0:10] == [line, fill] and layered[::-1] == [fill, line]
    assert line in layered and layered.index(fill) == 1 and layered.count(line) == 1
    with pytest.raises(IndexError, match="^list index out of range$"):
        layered[2]
    with pytest.raises(TypeError, match="^can't build VectorSymbolizer value from 'int'$"):
        5 in layered
    with pytest.raises(TypeError, match="^'tarnex.terrava.rendering.symbolizers.LayeredSymbolizer' object does not "
                                        "support item assignment$"):
        layered[0] = line
    with pytest.raises(TypeError, match="^can't build RenderingOrder value from 'int'$"):
        layered.rendering_order = 1
    assert isinstance(layered, S.VectorSymbolizer)


def test_rule_based_symbolizers_hold_rules(no_leak):
    rules = S.RuleBasedSymbolizer()
    line = S.SimpleLine()
    rules.add_else_rule(line)
    rules.add(rule=S.Rule.create_else_rule(symbolizer=S.SimpleFill()))
    rules.add(rules[0])
    assert len(rules) == 3 and [type(r) for r in rules] == [S.Rule] * 3
    first = rules[0]
    assert first.is_else_rule is True and first.is_filter_rule is False
    assert type(first.symbolizer) is S.VectorSymbolizer and first.symbolizer == line
    assert type(first.create_else_rule(None)) is S.Rule  # static, through an instance too
    with pytest.raises(TypeError, match="^can't build Rule value from "
                                        "'tarnex.terrava.rendering.symbolizers.SimpleLine'$"):
        rules.add(line)
    with pytest.raises(TypeError, match="^can't build Rule value from 'int'$"):
        5 in rules
    with pytest.raises(AttributeError, match="^attribute 'symbolizer' of 'tarnex.terrava.rendering.symbolizers.Rule' "
                                             "objects is not writable$"):
        first.symbolizer = line


def test_rule_based_labelings_hold_labeling_rules(no_leak):
    labeling = L.RuleBasedLabeling()
    assert len(labeling) == 0 and labeling.copy() == [] and list(labeling) == [] and labeling[0:3] == []
    with pytest.raises(TypeError, match="^function takes at most 0 arguments \\(1 given\\)$"):
        L.RuleBasedLabeling(1)
    simple = L.SimpleLabeling()
    labeling.add(L.LabelingRule.create_else_rule(simple))
    assert labeling.add_else_rule(L.Labeling.null) is None
    assert len(labeling) == 2 and labeling[0] == labeling[0] and labeling[0] is not labeling[0]
    assert type(labeling[0].labeling) is L.Labeling and labeling[0].labeling == simple
    assert labeling[-1].is_else_rule and type(labeling[1]) is L.LabelingRule
    assert labeling * 0 == [] and len(labeling * 3) == 6 and len(labeling + [1, 2]) == 4
    with pytest.raises(OverflowError, match="^the index \\(2147483648\\) is out of the INT32 range$"):
        labeling[2 ** 31]
    with pytest.raises(TypeError, match="^list indices must be integers or slices, not str$"):
        labeling["a"]
    with pytest.raises(TypeError, match="^can't build LabelingRule value from 'int'$"):
        5 in labeling
    with pytest.raises(ValueError, match="^value is not in list$"):
        labeling.index(L.LabelingRule.create_else_rule(simple))
    with pytest.raises(OverflowError, match="^the index \\(2147483648\\) is out of the INT32 range$"):
        labeling.index(labeling[0], 2 ** 31)
    with pytest.raises(TypeError, match="^can't build Labeling value from 'int'$"):
        L.LabelingRule.create_else_rule(5)
    assert isinstance(labeling, L.Labeling)


# ---- labelings, colorizers and SLD options ------------------------------------------------------------

def test_simple_labeling_constructors(here):
    r = here("""
import tarnex.terrava as tt
L = tt.rendering.labelings
a = L.SimpleLabeling()
L.SimpleLabeling("name")
L.SimpleLabeling(label_attribute=None)
L.SimpleLabeling(None)
L.SimpleLabeling(a)
L.SimpleLabeling(other=None)
try:
    L.SimpleLabeling(5)
except TypeError as e:
    print(len(e.args[0]), e.args[0][1:])
""")
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(LAB + "WrpCs_SimpleLa_8CFACCED") if c[2].startswith("ctor_")] == [
        "ctor_000_SimpleLabeling", "ctor_001_SimpleLabeling", "ctor_001_SimpleLabeling", "ctor_001_SimpleLabeling",
        "ctor_002_SimpleLabeling", "ctor_002_SimpleLabeling"]
    assert r.stdout.strip() == "3 [\"can't build String from 'int'\", \"can't build SimpleLabeling value from 'int'\"]"


def test_simple_labeling_properties(no_leak):
    labeling = L.SimpleLabeling("name")
    assert labeling.label_attribute == "name"
    labeling.font_family = None
    labeling.font_size = M.points(10)
    assert labeling.font_size == M.points(10)
    labeling.placement = L.PointLabelPlacement()
    assert type(labeling.placement) is L.LabelPlacement
    with pytest.raises(TypeError, match="^can't build LabelPlacement value from 'int'$"):
        labeling.placement = 1
    labeling.priority = -2 ** 31
    labeling.priority = 2 ** 31 - 1
    assert labeling.priority == 2 ** 31 - 1
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        labeling.priority = 2 ** 31
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        labeling.priority = True
    with pytest.raises(TypeError, match="^can't build String from 'int'$"):
        labeling.label_attribute = 1
    line = L.LineLabelPlacement()
    line.alignment = L.LineLabelAlignment.CURVED
    line.max_angle_delta = 30
    assert (line.alignment, line.max_angle_delta) == (L.LineLabelAlignment.CURVED, 30.0)


def test_colorizers_and_bands(no_leak):
    multi = C.MultiBandColor()
    band = C.BandColor()
    band.band_index, band.min, band.max = 2, 3, 4.5
    assert (band.band_index, band.min, band.max) == (2, 3.0, 4.5)
    multi.red_band = band
    assert type(multi.red_band) is C.BandColor and multi.red_band == band and multi.red_band is not band
    multi.red_band = None
    assert multi.red_band is None
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        band.band_index = True
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        band.band_index = 2 ** 31
    with pytest.raises(TypeError, match="^numeric argument expected, got 'str'$"):
        band.max = "1"
    with pytest.raises(TypeError, match="^can't build BandColor value from "
                                        "'tarnex.terrava.rendering.colorizers.MultiBandColor'$"):
        C.SingleBandColor().gray_band = multi
    with pytest.raises(TypeError, match="^function takes at most 0 arguments \\(1 given\\)$"):
        C.BandColor(1)
    with pytest.raises(TypeError, match="^function takes at most 0 keyword arguments \\(1 given\\)$"):
        C.MultiBandColor(red_band=band)
    resampling = R.RasterMapResampling()
    resampling.width = -1
    assert resampling.width == -1


def test_raster_colorizer_converter_takes_the_derived_colorizers(here):
    r = here("""
import tarnex.terrava as tt, standin, _standin_probe as probe
R = tt.rendering
C = R.colorizers
raster = standin.new_wrapped(tt.raster.RasterLayer, "Tarnex.Terrava.Raster.RasterLayer")
layer = R.RasterMapLayer(raster, C.MultiBandColor(), True)
layer.colorizer = C.NullColorizer.instance
print(type(layer.colorizer).__name__, type(C.MultiBandColor._cast_to(layer.colorizer).value).__name__)
layer.colorizer = C.MultiBandColor()
print(type(C.MultiBandColor._cast_to(layer.colorizer).value).__name__)
try:
    layer.colorizer = C.BandColor()
except TypeError as e:
    print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "RasterColorizer NoneType", "MultiBandColor",
        "can't build RasterColorizer value from 'tarnex.terrava.rendering.colorizers.BandColor'"]
    # Derived colorizers pass without asking the managed side; only the band is offered, and refused.
    assert len(r.log.calls("WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpNs_Colorizers.WrpCs_RasterCo_015C704C",
                           "btp_IsAssignable")) == 1


def test_sld_import_options(no_leak):
    options = R.sld.SldImportOptions()
    assert options.load_internet_resources is False
    options.load_internet_resources = True
    assert options.load_internet_resources is True
    for value, name in ((1, "int"), (None, "NoneType")):
        with pytest.raises(TypeError, match="^can't build bool from '%s'$" % name):
            options.load_internet_resources = value
    with pytest.raises(TypeError, match="^function takes at most 0 arguments \\(1 given\\)$"):
        R.sld.SldImportOptions(True)
