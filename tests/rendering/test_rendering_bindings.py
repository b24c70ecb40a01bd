"""The rendering modules: their attributes and the marks of their types, and the entry list each type's
first use binds, in order, with the validity of the types whose stubs or dependencies failed to bind."""
import pytest

import tarnex.terrava as tt
from support import ENUM_HELPERS, HELPERS, missing_message, rw, validity

R = tt.rendering
interop = tt._wrpgen._interop
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering."


def calls(name, count):
    return ["call_%03d_%s" % (i, name) for i in range(count)]


SYM, LAB, COL = W + "WrpNs_Symbolizers.", W + "WrpNs_Labelings.", W + "WrpNs_Colorizers."
FMT = W + "WrpNs_Formats."
# Python path under tarnex.terrava.rendering -> (managed wrapper class, entries in binding order).
BINDINGS = {
    "Map": (W + "WrpCs_Map_F350FA7A", ["ctor_000_Map", "ctor_001_Map"] + calls("Add", 9) + calls("Render", 2) + rw(
        "Extent", "Padding", "Width", "Height", "Resolution", "BackgroundColor", "SpatialReferenceSystem") + HELPERS),
    "MapLayer": (W + "WrpCs_MapLayer_10D4F22B", rw("Opacity") + HELPERS),
    "VectorMapLayer": (W + "WrpCs_VectorMa_B1CB7D68", ["ctor_%03d_VectorMapLayer" % i for i in range(7)] + calls(
        "ImportSld", 2) + ["call_000_ImportSldFromString", "get_FeaturesSequence"] + rw("Symbolizer", "Labeling")
        + HELPERS),
    "RasterMapLayer": (W + "WrpCs_RasterMa_ABE768BA", ["ctor_000_RasterMapLayer"] + rw("Colorizer", "Resampling")
                       + HELPERS),
    "Measurement": (W + "WrpCs_Measurem_D5792BD7", ["ctor_000_Measurement", "ctor_001_Measurement"] + [
        "call_000_" + n for n in ("Pixels", "Points", "Millimeters", "Inches", "MapUnits", "MetersOnEarth")] + [
        "get_Value", "get_Unit", "getsa_Zero"] + HELPERS),
    "RasterMapResampling": (W + "WrpCs_RasterMa_A48CCC0C", ["ctor_000_RasterMapResampling"] + rw("Width", "Height")
                            + HELPERS),
    "Renderer": (W + "WrpCs_Renderer_5AAC7EDE", calls("Render", 2) + HELPERS),
    "Renderers": (W + "WrpCs_Renderer_D126520E", ["getsa_Svg", "getsa_Png", "getsa_Jpeg", "getsa_Bmp", "btp_TypeOf"]),
    "formats.bmp.BmpRenderer": (FMT + "WrpNs_Bmp.WrpCs_BmpRende_52933E61", HELPERS),
    "formats.jpeg.JpegRenderer": (FMT + "WrpNs_Jpeg.WrpCs_JpegRend_A2F16F2E", HELPERS),
    "formats.png.PngRenderer": (FMT + "WrpNs_Png.WrpCs_PngRende_D296D567", HELPERS),
    "formats.svg.SvgRenderer": (FMT + "WrpNs_Svg.WrpCs_SvgRende_9230099F", HELPERS),
    "symbolizers.VectorSymbolizer": (SYM + "WrpCs_VectorSy_63B332B2", ["getsa_Null"] + HELPERS),
    "symbolizers.NullVectorSymbolizer": (SYM + "WrpCs_NullVect_E041CD29", ["getsa_Instance"] + HELPERS),
    "symbolizers.MixedGeometrySymbolizer": (SYM + "WrpCs_MixedGeo_65E207EB", ["ctor_000_MixedGeometrySymbolizer"] + rw(
        "PointSymbolizer", "LineSymbolizer", "PolygonSymbolizer") + HELPERS),
    "symbolizers.GeometryGenerator": (SYM + "WrpCs_Geometry_611B3B97", ["ctor_000_GeometryGenerator"] + rw(
        "Symbolizer") + HELPERS),
    "symbolizers.SimpleLine": (SYM + "WrpCs_SimpleLi_183DFD8C", ["ctor_000_SimpleLine", "ctor_001_SimpleLine",
                                                                "call_000_Clone"] + rw(
        "Color", "Width", "LineJoin", "Style", "DashPattern", "DashOffset", "CapStyle", "Offset") + HELPERS),
    "symbolizers.SimpleFill": (SYM + "WrpCs_SimpleFi_01495FD1", ["ctor_000_SimpleFill", "ctor_001_SimpleFill",
                                                                "call_000_Clone"] + rw(
        "FillColor", "StrokeColor", "StrokeWidth", "StrokeLineJoin", "StrokeStyle", "StrokeDashPattern",
        "StrokeDashOffset", "FillStyle", "HorizontalOffset", "VerticalOffset") + HELPERS),
    "symbolizers.SimpleMarker": (SYM + "WrpCs_SimpleMa_543C5955", ["ctor_000_SimpleMarker", "ctor_001_SimpleMarker",
                                                                  "call_000_Clone"] + rw(
        "FillColor", "Size", "StrokeColor", "StrokeWidth", "StrokeLineJoin", "StrokeStyle", "StrokeDashPattern",
        "StrokeDashOffset", "ShapeType", "HorizontalAnchorPoint", "VerticalAnchorPoint", "HorizontalOffset",
        "VerticalOffset", "Rotation") + HELPERS),
    "symbolizers.LayeredSymbolizer": (SYM + "WrpCs_LayeredS_28DCC2F5", [
        "ctor_000_LayeredSymbolizer", "ctor_001_LayeredSymbolizer", "call_000_Add"] + rw("RenderingOrder") + HELPERS),
    "symbolizers.RuleBasedSymbolizer": (SYM + "WrpCs_RuleBase_F5DB23E6", [
        "ctor_000_RuleBasedSymbolizer", "call_000_AddElseRule", "call_000_Add"] + HELPERS),
    "symbolizers.Rule": (SYM + "WrpCs_Rule_864EEFBD", ["call_000_CreateElseRule", "get_IsElseRule", "get_IsFilterRule",
                                                       "get_Symbolizer"] + HELPERS),
    "symbolizers.MarkerCluster": (SYM + "WrpCs_MarkerCl_4091CA22", ["ctor_000_MarkerCluster", "ctor_001_MarkerCluster"]
                                  + rw("Marker", "NestedMarker") + HELPERS),
    "symbolizers.MarkerLine": (SYM + "WrpCs_MarkerLi_447D9F11", ["ctor_000_MarkerLine", "ctor_001_MarkerLine"] + rw(
        "Marker", "Interval", "OffsetAlongLine", "Offset", "RotateMarkers") + HELPERS),
    "symbolizers.MarkerPatternFill": (SYM + "WrpCs_MarkerPa_AD9B9431", [
        "ctor_000_MarkerPatternFill", "ctor_001_MarkerPatternFill"] + rw(
        "Marker", "HorizontalInterval", "VerticalInterval", "HorizontalDisplacement", "VerticalDisplacement")
        + HELPERS),
    "symbolizers.RasterImageMarker": (SYM + "WrpCs_RasterIm_76D708A0", [
        "ctor_000_RasterImageMarker", "ctor_001_RasterImageMarker", "ctor_002_RasterImageMarker", "call_000_Clone"]
        + rw("Width", "Height", "Opacity", "HorizontalAnchorPoint", "VerticalAnchorPoint", "HorizontalOffset",
             "VerticalOffset", "Rotation") + HELPERS),
    "labelings.Labeling": (LAB + "WrpCs_Labeling_92136AAD", ["getsa_Null"] + HELPERS),
    "labelings.NullLabeling": (LAB + "WrpCs_NullLabe_E134F78B", ["getsa_Instance"] + HELPERS),
    "labelings.SimpleLabeling": (LAB + "WrpCs_SimpleLa_8CFACCED", [
        "ctor_000_SimpleLabeling", "ctor_001_SimpleLabeling", "ctor_002_SimpleLabeling", "call_000_Clone"] + rw(
        "LabelAttribute", "FontFamily", "FontStyle", "FontSize", "FontColor", "HaloSize", "HaloColor",
        "MultipartMode", "Placement", "Priority") + HELPERS),
    "labelings.LabelPlacement": (LAB + "WrpCs_LabelPla_63F4C67D", ["call_000_Clone"] + HELPERS),
    "labelings.PointLabelPlacement": (LAB + "WrpCs_PointLab_97E7E202", [
        "ctor_000_PointLabelPlacement", "ctor_001_PointLabelPlacement", "call_000_Clone"] + rw(
        "HorizontalAnchorPoint", "VerticalAnchorPoint", "HorizontalOffset", "VerticalOffset", "Rotation") + HELPERS),
    "labelings.LineLabelPlacement": (LAB + "WrpCs_LineLabe_BDFD634E", [
        "ctor_000_LineLabelPlacement", "ctor_001_LineLabelPlacement", "call_000_Clone"] + rw(
        "Offset", "Alignment", "MaxAngleDelta") + HELPERS),
    "labelings.LabelingRule": (LAB + "WrpCs_Labeling_BCCDDA91", [
        "call_000_CreateElseRule", "get_IsElseRule", "get_IsFilterRule", "get_Labeling"] + HELPERS),
    "labelings.RuleBasedLabeling": (LAB + "WrpCs_RuleBase_4506165B", [
        "ctor_000_RuleBasedLabeling", "call_000_AddElseRule", "call_000_Add"] + HELPERS),
    "colorizers.RasterColorizer": (COL + "WrpCs_RasterCo_015C704C", ["getsa_Null"] + HELPERS),
    "colorizers.NullColorizer": (COL + "WrpCs_NullColo_59C337D8", ["getsa_Instance"] + HELPERS),
    "colorizers.MultiBandColor": (COL + "WrpCs_MultiBan_0653CF2C", ["ctor_000_MultiBandColor"] + rw(
        "AlphaBand", "RedBand", "GreenBand", "BlueBand") + HELPERS),
    "colorizers.SingleBandColor": (COL + "WrpCs_SingleBa_ADD376D2", ["ctor_000_SingleBandColor"] + rw("GrayBand")
                                   + HELPERS),
    "colorizers.BandColor": (COL + "WrpCs_BandColo_1F77C513", ["ctor_000_BandColor"] + rw("BandIndex", "Min", "Max")
                             + HELPERS),
    "sld.SldImportOptions": (W + "WrpNs_Sld.WrpCs_SldImpor_6C9EC0EC", ["ctor_000_SldImportOptions"] + rw(
        "LoadInternetResources") + HELPERS),
}
ENUMS = {
    "CapStyle": W + "WrpCs_CapStyle_0A9B0AD3", "FillStyle": W + "WrpCs_FillStyl_D792936F",
    "LineJoin": W + "WrpCs_LineJoin_4BFB748F", "StrokeStyle": W + "WrpCs_StrokeSt_5C91F00B",
    "Unit": W + "WrpCs_Unit_A92652F6", "labelings.FontStyle": LAB + "WrpCs_FontStyl_E8C76082",
    "labelings.LineLabelAlignment": LAB + "WrpCs_LineLabe_CBFC7D56",
    "labelings.MultipartMode": LAB + "WrpCs_Multipar_D12F1B8D",
    "symbolizers.HorizontalAnchor": SYM + "WrpCs_Horizont_77B67462",
    "symbolizers.MarkerShapeType": SYM + "WrpCs_MarkerSh_55139C0D",
    "symbolizers.RenderingOrder": SYM + "WrpCs_Renderin_FC205898",
    "symbolizers.VerticalAnchor": SYM + "WrpCs_Vertical_B3C0A067",
}


def python_type(path):
    t = R
    for part in path.split("."):
        t = getattr(t, part)
    return t


def test_the_52_types_are_the_listed_ones():
    seen = set()
    for module in ("", "colorizers", "labelings", "sld", "symbolizers", "formats.bmp", "formats.jpeg", "formats.png",
                   "formats.svg"):
        m = python_type(module) if module else R
        seen |= {(module + "." if module else "") + k for k, v in vars(m).items() if isinstance(v, type)}
    assert seen == set(BINDINGS) | set(ENUMS) and len(seen) == 52


def test_first_use_binds_each_stub_in_its_order(run):
    # One interpreter: every stub binds once, whichever type's use reaches it first.
    code = "import tarnex.terrava as tt\nR = tt.rendering\n" + "".join(
        "R.%s._type_of()\n" % name for name in sorted(BINDINGS) + sorted(ENUMS))
    r = run(code)
    assert r.returncode == 0, r.stderr
    for name, (cls, entries) in list(BINDINGS.items()) + [(n, (c, ENUM_HELPERS)) for n, c in ENUMS.items()]:
        assert [(b[2], b[3]) for b in r.log.binds(cls)] == [(e, "0") for e in entries], name


P = "tarnex.terrava.rendering"


@pytest.mark.parametrize("module, package, attributes", [
    ("", P, ["colorizers", "formats", "labelings", "sld", "symbolizers", "CapStyle", "FillStyle", "LineJoin",
             "StrokeStyle", "Unit", "Map", "MapLayer", "Measurement", "RasterMapLayer", "RasterMapResampling",
             "Renderer", "Renderers", "VectorMapLayer", "__path__"]),
    ("colorizers", P, ["BandColor", "MultiBandColor", "NullColorizer", "RasterColorizer", "SingleBandColor"]),
    ("formats", P + ".formats", ["bmp", "jpeg", "png", "svg", "__path__"]),
    ("formats.svg", P + ".formats", ["SvgRenderer"]),
    ("formats.bmp", P + ".formats", ["BmpRenderer"]),
    ("labelings", P, ["FontStyle", "LineLabelAlignment", "MultipartMode", "LabelPlacement", "Labeling", "LabelingRule",
                      "LineLabelPlacement", "NullLabeling", "PointLabelPlacement", "RuleBasedLabeling",
                      "SimpleLabeling"]),
    ("sld", P, ["SldImportOptions"]),
    ("symbolizers", P, ["HorizontalAnchor", "MarkerShapeType", "RenderingOrder", "VerticalAnchor", "GeometryGenerator",
                        "LayeredSymbolizer", "MarkerCluster", "MarkerLine", "MarkerPatternFill",
                        "MixedGeometrySymbolizer", "NullVectorSymbolizer", "RasterImageMarker", "Rule",
                        "RuleBasedSymbolizer", "SimpleFill", "SimpleLine", "SimpleMarker", "VectorSymbolizer"]),
])
def test_module_attributes_in_the_order_they_are_added(module, package, attributes):
    m = python_type(module) if module else R
    own = [k for k in vars(m) if k not in ("__name__", "__doc__", "__package__", "__loader__", "__spec__")]
    assert own == attributes
    assert m.__package__ == package
    if "__path__" in own:
        assert m.__path__ == []
    assert not any(k.startswith("_I") for k in own)  # the interop wrappers readied are not added


IDISP, ITER = {"_IDisposableWrapper"}, {"_IterableWrapper"}
SETS = {"Map": ITER | IDISP, "MapLayer": IDISP, "VectorMapLayer": IDISP, "RasterMapLayer": IDISP,
        "symbolizers.LayeredSymbolizer": ITER, "symbolizers.RuleBasedSymbolizer": ITER,
        "labelings.RuleBasedLabeling": ITER}


@pytest.mark.parametrize("name", sorted(BINDINGS))
def test_marks_and_interface_sets_in_the_own_dictionary(name):
    d = vars(python_type(name))
    assert d["_tarnex_clr_host"] is (Ellipsis if name == "Measurement" else None)
    assert d["_tarnex_clr_castable_obj"] is None
    if name in SETS:
        assert d["_additional_interfaces"] == {getattr(interop, n) for n in SETS[name]} == d["_implicit_interfaces"]
        assert d["_additional_interfaces"] is not d["_implicit_interfaces"]
    else:
        assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
    with pytest.raises(TypeError):
        type("Derived", (python_type(name),), {})


def test_registry_names_each_wrapper_class(run):
    r = run("""
import tarnex.terrava as tt, _terrava_testcapi as c
c.init_module('rendering')
for n in ("Map", "Measurement", "Renderers", "Formats.Svg.SvgRenderer", "Symbolizers.Rule", "Labelings.LabelingRule",
          "Colorizers.BandColor", "Sld.SldImportOptions", "CapStyle"):
    print(c.registered("Tarnex.Terrava.Rendering." + n))
""", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == [
        "tarnex.terrava.rendering.Map", "tarnex.terrava.rendering.Measurement", "tarnex.terrava.rendering.Renderers",
        "tarnex.terrava.rendering.formats.svg.SvgRenderer", "tarnex.terrava.rendering.symbolizers.Rule",
        "tarnex.terrava.rendering.labelings.LabelingRule", "tarnex.terrava.rendering.colorizers.BandColor",
        "tarnex.terrava.rendering.sld.SldImportOptions", "None"]


@pytest.mark.parametrize("name, base", [
    ("VectorMapLayer", "MapLayer"), ("RasterMapLayer", "MapLayer"), ("formats.png.PngRenderer", "Renderer"),
    ("symbolizers.RasterImageMarker", "symbolizers.VectorSymbolizer"), ("symbolizers.Rule", None),
    ("labelings.RuleBasedLabeling", "labelings.Labeling"), ("labelings.LineLabelPlacement", "labelings.LabelPlacement"),
    ("colorizers.NullColorizer", "colorizers.RasterColorizer"), ("colorizers.BandColor", None), ("Map", None),
])
def test_bases(name, base):
    assert python_type(name).__base__ is (python_type(base) if base else object)


# A stub that fails to bind poisons the types whose validity lists it, and only those.
@pytest.mark.parametrize("missing, own, poisoned, valid", [
    (BINDINGS["MapLayer"][0], ["MapLayer"], ["VectorMapLayer", "RasterMapLayer"], ["Map", "Renderer"]),
    (BINDINGS["Renderer"][0], ["Renderer"], ["formats.svg.SvgRenderer", "formats.bmp.BmpRenderer"], ["Renderers", "Map"]),
    (BINDINGS["symbolizers.VectorSymbolizer"][0], ["symbolizers.VectorSymbolizer"],
     ["symbolizers.SimpleLine", "symbolizers.LayeredSymbolizer", "symbolizers.RasterImageMarker"], ["symbolizers.Rule"]),
    (BINDINGS["labelings.Labeling"][0], ["labelings.Labeling"],
     ["labelings.NullLabeling", "labelings.SimpleLabeling", "labelings.RuleBasedLabeling"],
     ["labelings.LabelingRule", "labelings.LabelPlacement"]),
    (BINDINGS["labelings.LabelPlacement"][0], ["labelings.LabelPlacement"], ["labelings.PointLabelPlacement"],
     ["labelings.SimpleLabeling"]),
    (BINDINGS["colorizers.RasterColorizer"][0], ["colorizers.RasterColorizer"],
     ["colorizers.NullColorizer", "colorizers.MultiBandColor"], ["colorizers.BandColor", "RasterMapResampling"]),
    # The generic hosts of a list's element and the disposable adapter.
    ("Tarnex.WrpGen.Generic.SiApiCntReadOnlyList_10D4F22B:SqGetItem", [], ["Map"], ["MapLayer"]),
    ("Tarnex.WrpGen.Generic.SiApiEnumerable_864EEFBD:GetEnumerator", [], ["symbolizers.RuleBasedSymbolizer"],
     ["symbolizers.Rule", "symbolizers.LayeredSymbolizer"]),
    ("Tarnex.WrpGen.Generic.SiApiCntReadOnlyCollection_BCCDDA91:SqLength", [], ["labelings.RuleBasedLabeling"],
     ["labelings.LabelingRule"]),
])
def test_a_missing_entry_poisons_the_types_that_list_its_stub(run, missing, own, poisoned, valid):
    cls, _, entry = missing.partition(":")
    entry = entry or "btp_TypeOf"
    message = missing_message(cls, entry)
    lines = validity(run, cls + ":" + entry, ["rendering." + n for n in own + poisoned + valid])
    assert lines == (["rendering.%s own %s" % (n, message) for n in own]
                     + ["rendering.%s dependency %s" % (n, message) for n in poisoned]
                     + ["rendering.%s valid" % n for n in valid])


def test_an_enumeration_without_its_wrapper_class_still_converts(run):
    r = run("""
import tarnex.terrava as tt
s = tt.rendering.symbolizers
m = s.SimpleMarker()
m.shape_type = s.MarkerShapeType.STAR
print(m.shape_type is s.MarkerShapeType.STAR, s.MarkerShapeType.X._cast_from(1).code)
for _ in range(2):
    try:
        s.MarkerShapeType.X.get_type()
    except TypeError as e:
        print(e.__cause__ is None, e)
""", {"TARNEX_STANDIN_MISSING": ENUMS["symbolizers.MarkerShapeType"] + ":btp_GetType"})
    assert r.returncode == 0, r.stderr
    message = missing_message(ENUMS["symbolizers.MarkerShapeType"], "btp_GetType")
    assert r.stdout.splitlines() == ["True 0"] + ["True " + message] * 2


COMMON = ["get_type", "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable"]
LIST = ["index", "count", "copy", "contains"]


@pytest.mark.parametrize("name, methods, properties", [
    ("Map", LIST + ["__enter__", "__exit__", "add", "render"] + COMMON,
     ["length", "extent", "padding", "width", "height", "resolution", "background_color", "spatial_reference_system"]),
    ("VectorMapLayer", ["__enter__", "__exit__", "import_sld", "import_sld_from_string"] + COMMON,
     ["features_sequence", "symbolizer", "labeling"]),
    ("Measurement", ["pixels", "points", "millimeters", "inches", "map_units", "meters_on_earth"] + COMMON,
     ["value", "unit"]),
    ("symbolizers.LayeredSymbolizer", LIST + ["add"] + COMMON, ["length", "rendering_order"]),
    ("symbolizers.RuleBasedSymbolizer", LIST + ["add_else_rule", "add"] + COMMON, ["length"]),
    ("symbolizers.Rule", ["create_else_rule"] + COMMON, ["is_else_rule", "is_filter_rule", "symbolizer"]),
    ("labelings.SimpleLabeling", ["clone"] + COMMON,
     ["label_attribute", "font_family", "font_style", "font_size", "font_color", "halo_size", "halo_color",
      "multipart_mode", "placement", "priority"]),
    ("Renderers", COMMON, []),
])
def test_method_and_property_tables_in_their_order(name, methods, properties):
    own = [k for k, v in vars(python_type(name)).items() if not k.startswith("__") or k in ("__enter__", "__exit__")]
    members = [k for k in own if not k.startswith("_tarnex") and not k.endswith("_interfaces")]
    assert members[:len(methods) + len(properties)] == methods + properties
