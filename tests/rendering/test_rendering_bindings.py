"""The rendering modules: their attributes and the marks of their types, with the validity of the types whose
stubs or dependencies failed to bind."""
import pytest

import tarnex.terrava as tt
from support import missing_message, resolve, validity
from test_first_use import FIRST_USE

R = tt.rendering
interop = tt._wrpgen._interop
# Python path under tarnex.terrava.rendering -> managed wrapper class, of every type of the first-use table.
WRAPPER = {n[len("rendering."):]: cls for n, (cls, _) in FIRST_USE.items() if n.startswith("rendering.")}


def python_type(path):
    return resolve(path, R)


def test_the_52_types_are_the_listed_ones():
    seen = set()
    for module in ("", "colorizers", "labelings", "sld", "symbolizers", "formats.bmp", "formats.jpeg", "formats.png",
                   "formats.svg"):
        m = python_type(module) if module else R
        seen |= {(module + "." if module else "") + k for k, v in vars(m).items() if isinstance(v, type)}
    assert seen == set(WRAPPER) and len(seen) == 52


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


@pytest.mark.parametrize("name", sorted(n for n in WRAPPER if not issubclass(python_type(n), int)))
def test_marks_and_interface_sets_in_the_own_dictionary(name):
    d = vars(python_type(name))
    assert d["_tarnex_clr_host"] is (Ellipsis if name == "Measurement" else None)
    assert d["_tarnex_clr_castable_obj"] is None
    if name in SETS:
        assert d["_additional_interfaces"] == {getattr(interop, n) for n in SETS[name]} == d["_implicit_interfaces"]
        assert d["_additional_interfaces"] is not d["_implicit_interfaces"]
    else:
        assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d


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
    (WRAPPER["MapLayer"], ["MapLayer"], ["VectorMapLayer", "RasterMapLayer"], ["Map", "Renderer"]),
    (WRAPPER["Renderer"], ["Renderer"], ["formats.svg.SvgRenderer", "formats.bmp.BmpRenderer"], ["Renderers", "Map"]),
    (WRAPPER["symbolizers.VectorSymbolizer"], ["symbolizers.VectorSymbolizer"],
     ["symbolizers.SimpleLine", "symbolizers.LayeredSymbolizer", "symbolizers.RasterImageMarker"], ["symbolizers.Rule"]),
    (WRAPPER["labelings.Labeling"], ["labelings.Labeling"],
     ["labelings.NullLabeling", "labelings.SimpleLabeling", "labelings.RuleBasedLabeling"],
     ["labelings.LabelingRule", "labelings.LabelPlacement"]),
    (WRAPPER["labelings.LabelPlacement"], ["labelings.LabelPlacement"], ["labelings.PointLabelPlacement"],
     ["labelings.SimpleLabeling"]),
    (WRAPPER["colorizers.RasterColorizer"], ["colorizers.RasterColorizer"],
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
""", {"TARNEX_STANDIN_MISSING": WRAPPER["symbolizers.MarkerShapeType"] + ":btp_GetType"})
    assert r.returncode == 0, r.stderr
    message = missing_message(WRAPPER["symbolizers.MarkerShapeType"], "btp_GetType")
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
