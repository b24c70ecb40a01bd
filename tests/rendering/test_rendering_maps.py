"""The map and its layers: which overload each argument shape of Map.add, the layer constructors and render
reaches, the full message lists when none parses, the map as a read-only list of its layers, and the
renderers writing their files."""
import pytest

import standin
import tarnex.kestrine as kestrine
import tarnex.terrava as tt
from support import logged_handle

R = tt.rendering
S = R.symbolizers
MAP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpCs_Map_F350FA7A"
VML = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpCs_VectorMa_B1CB7D68"
RENDERER = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpCs_Renderer_5AAC7EDE"


def made(cls, managed):
    return standin.new_wrapped(cls, managed)


def vector_layer():
    return made(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")


SETUP = """
import standin, _standin_probe as probe, tarnex.terrava as tt
R = tt.rendering
def made(cls, managed):
    return standin.new_wrapped(cls, managed)
vl = made(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")
fs = made(tt.FeaturesSequence, "Tarnex.Terrava.FeaturesSequence")
rl = made(tt.raster.RasterLayer, "Tarnex.Terrava.Raster.RasterLayer")
srs = made(tt.spatialreferencing.SpatialReferenceSystem, "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem")
sym, lab, col = R.symbolizers.SimpleLine(), R.labelings.SimpleLabeling(), R.colorizers.MultiBandColor()
m = R.Map()
print(*(standin.hex_handle(standin.handle_of(x)) for x in (m, vl, fs, rl, srs, sym, lab, col)))
for call in CALLS:
    try:
        print(eval(call))
    except RuntimeError as e:
        print(e)
"""


NAMES = "m vl fs rl srs sym lab col".split()


def reached(here, calls, cls):
    """Runs the calls; what they printed, and the constructor and method entries of `cls` with their
    arguments, each a line: the objects of SETUP by name, a null handle as 0x0, any other handle as "new"."""
    r = here("CALLS = %r\n" % calls + SETUP)
    assert r.returncode == 0, r.stderr
    first, *lines = r.stdout.splitlines()
    names = dict(zip(first.split(), NAMES))

    def name(a):
        return names.get(a, "new" if a.startswith("0x") and a != "0x0" else a)
    return lines, [" ".join([c[2]] + [name(a) for a in c[3:]]) for c in r.log.calls(cls)
                   if c[2].startswith(("call_", "ctor_"))]


# Each call, and the entry it reaches with the arguments in their order.
ADD = [
    ("m.add(vl, True)", "call_000_Add m vl True"),
    ("m.add(vl, sym, True)", "call_001_Add m vl sym True"),
    ("m.add(vl, sym, lab, True)", "call_002_Add m vl sym lab True"),
    ("m.add(keep_open=False, default_reference_system=srs, labeling=lab, symbolizer=sym, layer=vl)",
     "call_003_Add m vl sym lab srs False"),
    ("m.add(vl)", "call_004_Add m vl"),  # a vector layer is a feature sequence
    ("m.add(fs)", "call_004_Add m fs"),
    ("m.add(vl, sym)", "call_005_Add m vl sym"),  # the vector overload with a symbolizer needs keep_open
    ("m.add(labeling=lab, symbolizer=None, features_sequence=fs)", "call_006_Add m fs 0x0 lab"),
    ("m.add(R.VectorMapLayer(fs))", "call_007_Add m new"),  # refused as a feature sequence first
    ("m.add(map_layer=m[0])", "call_007_Add m new"),
    ("m.add(rl, col, True)", "call_008_Add m rl col True"),
    ("m.add(keep_open=False, colorizer=None, layer=rl)", "call_008_Add m rl 0x0 False"),
    ("m.add(None)", "call_004_Add m 0x0"),  # null reaches the managed side
]


def test_each_argument_shape_of_add_reaches_its_overload(here):
    lines, got = reached(here, [c for c, _ in ADD], MAP)
    assert got == ["ctor_001_Map"] + [e for _, e in ADD]
    # Every add returns None; the null feature sequence reaches the managed side, which refuses it.
    assert lines == ["None"] * (len(ADD) - 1) + [
        "Proxy error(ArgumentNullException): Value cannot be null. (Parameter 'layer')"]


def test_a_map_holds_its_layers_as_map_layers(no_leak):
    m = R.Map()
    line = S.SimpleLine()
    m.add(vector_layer(), line, True)
    m.add(R.VectorMapLayer(vector_layer()))
    assert len(m) == m.length == 2
    first = m[0]
    assert type(first) is R.MapLayer and first == m[0] and first is not m[0]
    assert R.VectorMapLayer._cast_as(first).value.symbolizer == line
    assert [type(x) for x in m] == [R.MapLayer] * 2
    assert m[-1] == m[1] and m[::-1] == [m[1], m[0]] and m.copy() == [m[0], m[1]]
    assert m.index(m[1]) == 1 and m.count(m[0]) == 1 and m.contains(m[0]) and m[0] in m
    assert m + [1, 2] == [m[0], m[1], 1, 2] and m * 2 == [m[0], m[1]] * 2
    with pytest.raises(IndexError, match="^list index out of range$"):
        m[2]
    with pytest.raises(OverflowError, match="^the index \\(2147483648\\) is out of the INT32 range$"):
        m[2 ** 31]
    with pytest.raises(TypeError, match="^can't build MapLayer value from 'int'$"):
        5 in m
    with pytest.raises(ValueError, match="^argument must be iterable or sequence$"):
        m + 5
    with pytest.raises(TypeError, match=r"^'tarnex\.terrava\.rendering\.Map' object does not support item assignment$"):
        m[0] = m[1]


def test_an_empty_map():
    m = R.Map()
    assert len(m) == 0 and m[:] == [] and m.copy() == [] and m * 3 == [] and list(m) == []
    with pytest.raises(IndexError, match="^list index out of range$"):
        m[0]
    alias = m
    alias += [1]
    assert alias == [1] and type(m) is R.Map


def test_no_add_overload_parses_gives_the_nine_messages(no_leak):
    m = R.Map()
    with pytest.raises(TypeError) as e:
        m.add(1)
    assert e.value.args == (["can't build VectorLayer value from 'int'"] * 4 + [
        "can't build FeaturesSequence value from 'int'"] * 3 + [
        "can't build MapLayer value from 'int'", "can't build RasterLayer value from 'int'"],)
    with pytest.raises(TypeError) as e:
        m.add(layer=vector_layer(), keep_open=1)  # keep_open must be a bool
    no_symbolizer = "function missing required argument 'symbolizer' (pos 2)"
    no_sequence = "function missing required argument 'features_sequence' (pos 1)"
    one = "function takes at most 1 keyword argument (2 given)"
    assert e.value.args == (["can't build bool from 'int'", no_symbolizer, no_symbolizer, no_symbolizer, one,
                             no_sequence, no_sequence, one,
                             "can't build RasterLayer value from 'tarnex.terrava.VectorLayer'"],)


CTORS = [
    ("R.VectorMapLayer(vl)", "ctor_000_VectorMapLayer vl"),
    ("R.VectorMapLayer(fs, sym)", "ctor_001_VectorMapLayer fs sym"),
    ("R.VectorMapLayer(default_reference_system=None, labeling=lab, symbolizer=sym, features_sequence=fs)",
     "ctor_002_VectorMapLayer fs sym lab 0x0"),
    ("R.VectorMapLayer(vl, True)", "ctor_003_VectorMapLayer vl True"),  # True refused as a symbolizer first
    ("R.VectorMapLayer(vl, sym, True)", "ctor_004_VectorMapLayer vl sym True"),
    ("R.VectorMapLayer(vl, sym, lab, False)", "ctor_005_VectorMapLayer vl sym lab False"),
    ("R.VectorMapLayer(vl, sym, lab, srs, True)", "ctor_006_VectorMapLayer vl sym lab srs True"),
]


def test_each_argument_shape_of_the_vector_layer_constructor_reaches_its_overload(here):
    _, got = reached(here, [c for c, _ in CTORS], VML)
    assert got == [e for _, e in CTORS]


def test_layer_constructors_refusing_their_arguments(no_leak):
    with pytest.raises(TypeError) as e:
        R.VectorMapLayer(vector_layer(), S.SimpleLine(), R.labelings.SimpleLabeling())
    one, two = "function takes at most 1 argument (3 given)", "function takes at most 2 arguments (3 given)"
    no_system = "function missing required argument 'default_reference_system' (pos 4)"
    assert e.value.args == ([one, two, no_system, two,
                             "can't build bool from 'tarnex.terrava.rendering.labelings.SimpleLabeling'",
                             "function missing required argument 'keep_open' (pos 4)", no_system],)
    with pytest.raises(TypeError) as e:  # a single overload: the parser's own error, no list
        R.RasterMapLayer(None, None)
    assert e.value.args == ("function missing required argument 'keep_open' (pos 3)",)


def test_layers_keep_their_styles_and_read_them_as_the_declared_classes(no_leak):
    line, labeling = S.SimpleLine(), R.labelings.SimpleLabeling()
    layer = R.VectorMapLayer(vector_layer(), line, labeling, None)
    assert type(layer.symbolizer) is S.VectorSymbolizer and layer.symbolizer == line
    assert type(layer.labeling) is R.labelings.Labeling and layer.labeling == labeling
    assert type(layer.features_sequence) is tt.FeaturesSequence and isinstance(layer, R.MapLayer)
    source = vector_layer()
    assert R.VectorMapLayer(source, True).features_sequence == source
    layer.symbolizer = layer.labeling = None
    assert layer.symbolizer is None and layer.labeling is None
    layer.opacity = 1
    assert layer.opacity == 1.0 and type(layer.opacity) is float
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        layer.opacity = True
    raster = R.RasterMapLayer(made(tt.raster.RasterLayer, "Tarnex.Terrava.Raster.RasterLayer"),
                              R.colorizers.SingleBandColor(), keep_open=False)
    assert type(raster.colorizer) is R.colorizers.RasterColorizer and raster.resampling is None
    raster.resampling = R.RasterMapResampling()
    assert type(raster.resampling) is R.RasterMapResampling
    with pytest.raises(TypeError, match="^can't build RasterMapResampling value from 'int'$"):
        raster.resampling = 1
    with pytest.raises(TypeError, match="^cannot delete the property 'opacity' of "
                                        "'tarnex.terrava.rendering.VectorMapLayer' objects$"):
        del layer.opacity


def test_import_sld_takes_a_str_or_an_abstract_path(here):
    r = here("""
import tarnex.terrava as tt, standin, _standin_probe as probe
R = tt.rendering
layer = R.VectorMapLayer(standin.new_wrapped(tt.FeaturesSequence, "Tarnex.Terrava.FeaturesSequence"))
o = R.sld.SldImportOptions()
layer.import_sld("style.sld", o)
layer.import_sld(tt.AbstractPath.from_local_path("style.sld"), None)
layer.import_sld_from_string(sld="<sld/>", options=None)
for call in ("layer.import_sld(b'style.sld', o)", "layer.import_sld_from_string(b'<sld/>', o)",
             "layer.import_sld('style.sld', R.Map())"):
    try:
        eval(call)
    except TypeError as e:
        print(e)
""")
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(VML) if c[2].startswith("call_")] == [
        "call_000_ImportSld", "call_001_ImportSld", "call_000_ImportSldFromString"]
    assert r.stdout.splitlines() == [
        "[\"can't build String from 'bytes'\", \"can't build AbstractPath value from 'bytes'\"]",
        "can't build String from 'bytes'",
        "[\"can't build SldImportOptions value from 'tarnex.terrava.rendering.Map'\", "
        "\"can't build AbstractPath value from 'str'\"]"]


def test_the_map_constructors_and_properties(no_leak):
    m = R.Map(R.Measurement.pixels(200), height=R.Measurement.pixels(100))
    assert (m.width, m.height) == (R.Measurement.pixels(200), R.Measurement.pixels(100))
    assert m.width is not m.width and type(m.width) is R.Measurement
    with pytest.raises(TypeError) as e:
        R.Map(None, None)
    assert e.value.args == (["can't build Measurement value from 'NoneType'",
                             "function takes at most 0 arguments (2 given)"],)
    with pytest.raises(TypeError) as e:
        R.Map(R.Measurement())
    assert e.value.args == (["function missing required argument 'height' (pos 2)",
                             "function takes at most 0 arguments (1 given)"],)
    with pytest.raises(TypeError, match="^can't build Measurement value from 'NoneType'$"):
        m.padding = None
    m.resolution = 96
    assert m.resolution == 96.0
    m.background_color = kestrine.Color(0xFF336699)
    assert m.background_color == kestrine.Color(0xFF336699)
    assert m.extent is None and m.spatial_reference_system is None
    m.extent = None
    with pytest.raises(TypeError, match="^can't build Extent value from 'int'$"):
        m.extent = 1


@pytest.mark.parametrize("name, managed, value", [
    ("padding", "Padding", lambda: R.Measurement.points(6)),
    ("width", "Width", lambda: R.Measurement.pixels(640)),
    ("height", "Height", lambda: R.Measurement.millimeters(90)),
    ("spatial_reference_system", "SpatialReferenceSystem", lambda: made(
        tt.spatialreferencing.SpatialReferenceSystem, "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem")),
])
def test_the_map_properties_hand_their_values_to_their_own_entries(logged, name, managed, value):
    m, given = R.Map(), value()
    with logged() as log:
        setattr(m, name, given)
        got = getattr(m, name)
    # A measurement crosses as a value-type argument (kind 1) with its handle.
    sent = ("1:" if isinstance(given, R.Measurement) else "") + logged_handle(given)
    assert [c[2:] for c in log.calls(MAP)] == [("set_" + managed, logged_handle(m), sent),
                                               ("get_" + managed, logged_handle(m))]
    assert type(got) is type(given) and got == given and got is not given


HEADERS = {"svg": b"<svg", "png": b"\x89PNG\r\n\x1a\n", "jpeg": b"\xff\xd8", "bmp": b"BM"}


@pytest.mark.parametrize("name", sorted(HEADERS))
def test_renderers_write_their_format_at_the_path(tmp_path, name):
    renderer = getattr(R.Renderers, name)
    m = R.Map()
    m.add(vector_layer())
    m.render(str(tmp_path / "a"), renderer)
    m.render(output_path=tt.AbstractPath.from_local_path(str(tmp_path / "b")), renderer=renderer)
    renderer.render(m, str(tmp_path / "c"))
    renderer.render(map=m, output_path=tt.AbstractPath.from_local_path(str(tmp_path / "d")))
    for f in "abcd":
        assert (tmp_path / f).read_bytes().startswith(HEADERS[name])


def test_render_overloads_and_their_messages(here, tmp_path):
    r = here("""
import tarnex.terrava as tt
R = tt.rendering
m = R.Map()
for call in ("m.render(%(p)r, R.Renderers.svg)", "m.render(None, R.Renderers.png)",
             "m.render(tt.AbstractPath.from_local_path(%(p)r), R.Renderers.bmp)",
             "R.Renderers.jpeg.render(m, None)", "R.Renderers.jpeg.render(None, %(p)r)",
             "m.render(1, R.Renderers.svg)", "R.Renderers.svg.render(m, 1)", "R.Renderers.svg.render(m)",
             "m.render(%(p)r, R.Measurement())"):
    try:
        print(eval(call))
    except (TypeError, RuntimeError) as e:
        print(type(e).__name__, e)
""" % {"p": str(tmp_path / "out")})
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    assert lines[:7] == [
        "None", "RuntimeError Proxy error(ArgumentNullException): Value cannot be null. (Parameter 'outputPath')",
        "None", "RuntimeError Proxy error(ArgumentNullException): Value cannot be null. (Parameter 'outputPath')",
        "RuntimeError Proxy error(ArgumentNullException): Value cannot be null. (Parameter 'map')",
        "TypeError [\"can't build String from 'int'\", \"can't build AbstractPath value from 'int'\"]",
        "TypeError [\"can't build String from 'int'\", \"can't build AbstractPath value from 'int'\"]"]
    assert lines[7].startswith("TypeError [") and lines[7].count("output_path") == 2
    assert lines[8] == ("TypeError [\"can't build Renderer value from 'tarnex.terrava.rendering.Measurement'\", "
                        "\"can't build AbstractPath value from 'str'\"]")
    assert [c[2] for c in r.log.calls(MAP) if c[2].endswith("Render")] == [
        "call_000_Render", "call_000_Render", "call_001_Render"]
    assert r.log.calls(MAP, "call_000_Render")[1][4] == "None"
    assert [c[2] for c in r.log.calls(RENDERER) if c[2].endswith("Render")] == ["call_000_Render"] * 2


def test_renderers_are_static_fields_of_their_own_classes(no_leak):
    svg = R.Renderers.svg
    assert type(svg) is R.formats.svg.SvgRenderer and isinstance(svg, R.Renderer)
    assert type(R.Renderers.bmp) is R.formats.bmp.BmpRenderer
    assert type(R.Renderers.jpeg) is R.formats.jpeg.JpegRenderer
    assert type(R.Renderers.png) is R.formats.png.PngRenderer and R.Renderers.png is not R.Renderers.png
    assert type(vars(R.Renderers)["svg"]) is tt._FieldDescrType
    assert R.Renderers._is_assignable(svg) is False
    assert R.Renderers._cast_to(svg).code == 0 and R.Renderers._cast_as(svg).value is None
    with pytest.raises(TypeError, match="^cannot convert from  'int' to 'tarnex.terrava.rendering.Renderers'$"):
        R.Renderers._reinterpret_obj(1)


def test_the_stand_in_writes_absolute_paths_only(tmp_path, monkeypatch, no_leak):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentException\): The stand-in writes to absolute paths "
                                           r"without null characters only\.$"):
        R.Map().render("relative.svg", R.Renderers.svg)
    assert list(tmp_path.iterdir()) == []
