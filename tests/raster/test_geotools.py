"""The geotools types at work: the tile generation group and the tiles it writes into the test's folder, the
geometry generators and their options, the geometry operations and their copyable options, the layer
extension, the map builder, the layers map options and the way analyser."""
import os

import pytest

import standin
import tarnex.kestrine as kestrine
import tarnex.terrava as tt

g = tt.geotools
GEO = tt.geometries
GT = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_GeoTools."
TILES = GT + "WrpCs_Generato_976BC9FA"
OPS = GT + "WrpCs_Geometry_5FAEAECC"
NEAR = GT + "WrpCs_NearPoin_4EF6DB8F"
WAY = GT + "WrpNs_WayAnalyzer.WrpCs_WayLayer_63EC2373"


def vector_layer():
    return standin.new_wrapped(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")


def extent():
    return tt.Extent(0, 0, 10, 10, None)


def entries(r, cls):
    return [c[2] for c in r.log.calls(cls) if c[2].startswith(("call_", "ctor_"))]


SETUP = """
import standin, _standin_probe as probe, tarnex.terrava as tt
g = tt.geotools
vl = standin.new_wrapped(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")
ext, o, d = tt.Extent(0, 0, 10, 10, None), g.GeneratorTilesRenderOptions(), %r
"""


def test_generate_tiles_takes_its_overload_by_the_shape_and_names_of_its_arguments(here, tmp_path):
    calls = ["[vl, vl], d, 3, o", "(vl,), d, 4, ext, o", "vl, d, 5, o", "layer=vl, out_directory=d, zoom=6, options=o",
             "layer=vl, out_directory=d, zoom=7, extent=ext, options=o",
             "layers=[vl], out_directory=d, zoom=8, extent=None, options=o"]
    r = here(SETUP % str(tmp_path) + "".join("print(g.GeneratorTiles.generate_tiles(%s))\n" % c for c in calls))
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["None"] * 6
    assert entries(r, TILES) == ["call_%03d_GenerateTiles" % i for i in (0, 1, 2, 2, 3, 1)]
    # The sequence crosses as itself (a Python list or tuple by reference), not as a managed copy.
    assert [c[3].split(":")[0] for c in r.log.calls(TILES, "call_000_GenerateTiles")] == ["2"]
    # one tile per layer, written into the folder given and nowhere else
    assert sorted(os.listdir(tmp_path)) == ["3_0.png", "3_1.png", "4_0.png", "5_0.png", "6_0.png", "7_0.png",
                                            "8_0.png"]
    assert (tmp_path / "5_0.png").read_bytes() == b"\x89PNG\r\n\x1a\n"


def test_generate_tiles_lists_every_overload_s_message_when_none_parses(tmp_path):
    o = g.GeneratorTilesRenderOptions()
    for zoom, message in ((True, "integer argument expected, got 'bool'"),
                          (2 ** 31, "value '2147483648' is out of the INT32 range")):
        with pytest.raises(TypeError) as e:
            g.GeneratorTiles.generate_tiles([vector_layer()], str(tmp_path), zoom, o)
        assert e.value.args == ([message] * 2 + ["can't build VectorLayer value from 'list'"] * 2,)
    # a single layer is no enumerable of layers: the first two record that, the others the zoom
    with pytest.raises(TypeError) as e:
        g.GeneratorTiles.generate_tiles(vector_layer(), str(tmp_path), True, o)
    assert e.value.args[0] == ["can't build IEnumerable value from 'tarnex.terrava.VectorLayer'"] * 2 + [
        "integer argument expected, got 'bool'"] * 2
    with pytest.raises(TypeError) as e:
        g.GeneratorTiles.generate_tiles(layers=[], layer=None, out_directory="x", zoom=1, options=None)
    assert e.value.args == (["function takes at most 4 keyword arguments (5 given)",
                             "function missing required argument 'extent' (pos 4)"] * 2,)
    assert os.listdir(tmp_path) == []


def test_a_layer_list_is_read_while_the_call_runs(tmp_path):
    o = g.GeneratorTilesRenderOptions()
    with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: can't build VectorLayer "
                                           r"value from 'int'\n$"):
        g.GeneratorTiles.generate_tiles([vector_layer(), 1], str(tmp_path), 2, o)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null. "
                                           r"\(Parameter 'outDirectory'\)$"):
        g.GeneratorTiles.generate_tiles(vector_layer(), None, 2, o)
    assert os.listdir(tmp_path) == []


def test_the_render_options_convert_their_values(here):
    r = here("""
import tarnex.terrava as tt, tarnex.kestrine as k
o = tt.geotools.GeneratorTilesRenderOptions()
o.tile_size = 256
o.tile_name_template = None
print(o.tile_size, o.tile_name_template, o.geometry_symbolizer)
s = tt.rendering.symbolizers.MixedGeometrySymbolizer()
o.geometry_symbolizer = s
print(type(o.geometry_symbolizer).__name__, o.geometry_symbolizer == s)
o.background_color = k.Color.from_argb(255, 1, 2, 3)
print(o.background_color.r, o.background_color.b)
for name, value in (("tile_size", "256"), ("geometry_symbolizer", tt.rendering.symbolizers.SimpleLine())):
    try:
        setattr(o, name, value)
    except TypeError as e:
        print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "256.0 None None", "MixedGeometrySymbolizer True", "1 3", "numeric argument expected, got 'str'",
        "can't build MixedGeometrySymbolizer value from 'tarnex.terrava.rendering.symbolizers.SimpleLine'"]
    cls = GT + "WrpCs_Generato_C5AE91C9"
    assert r.log.calls(cls, "set_TileSize")[0][-1] == "256"  # the int crosses as a double
    assert r.log.calls(cls, "set_TileNameTemplate")[0][-1] == "None"


OPTIONS = [g.LineGeneratorOptions, g.PointGeneratorOptions, g.PolygonGeneratorOptions, g.StarGeneratorOptions]


@pytest.mark.parametrize("cls", OPTIONS)
def test_generator_options_hold_ints_and_places(cls):
    o = cls()
    assert type(o.place) is g.GeneratorPlaces
    o.place = g.GeneratorPlaces.REGULAR
    assert o.place is g.GeneratorPlaces.REGULAR
    for value in (0, 1, None):
        with pytest.raises(TypeError, match="^can't build GeneratorPlaces value from '%s'$" % type(value).__name__):
            o.place = value
    names = [p for p in ("count", "minimum_polygon_points", "maximum_polygon_points", "minimum_star_vertex",
                         "maximum_star_vertex", "seed") if hasattr(cls, p)]
    for name in names:
        setattr(o, name, -2 ** 31)
        with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
            setattr(o, name, True)
        with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
            setattr(o, name, 2 ** 31)
        assert getattr(o, name) == -2 ** 31
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        cls(1)
    with pytest.raises(TypeError, match=r"^cannot delete the property 'count' of 'tarnex\.terrava\.geotools\.%s' "
                                        "objects$" % cls.__name__):
        del o.count
    copy = o.clone()
    assert type(copy) is cls and copy is not o


def test_generator_places_members_and_values():
    P = g.GeneratorPlaces
    assert P.RANDOM == 0 and P(1) is P.REGULAR


def test_the_generators_place_their_count_of_shapes_in_the_rectangle(no_leak):
    o = g.PointGeneratorOptions()
    o.count = 3
    points = g.GeoGenerator.produce_points(extent(), o)
    assert type(points) is tt._wrpgen._generic._IterableWrapper_A2577A3F
    assert [(type(p), p.x, p.y) for p in points] == [(GEO.Point, 5 / 3, 5 / 3), (GEO.Point, 5.0, 5.0),
                                                   (GEO.Point, 25 / 3, 25 / 3)]
    s = g.StarGeneratorOptions()
    s.count, s.minimum_star_vertex = 2, 5
    stars = g.GeoGenerator.produce_stars(rect=extent(), options=s)
    assert type(stars) is tt._wrpgen._generic._IterableWrapper_745B6871
    assert [type(p) for p in stars] == [GEO.Polygon] * 2
    assert type(g.GeoGenerator.produce_lines(extent(), g.LineGeneratorOptions())).__name__ == "_IterableWrapper_2BFA05AC"
    assert list(g.GeoGenerator.produce_polygons(extent(), g.PolygonGeneratorOptions())) == []
    del points, stars


def test_generator_options_of_another_class_are_refused():
    with pytest.raises(TypeError, match="^can't build StarGeneratorOptions value from "
                                        "'tarnex.terrava.geotools.PolygonGeneratorOptions'$"):
        g.GeoGenerator.produce_stars(extent(), g.PolygonGeneratorOptions())
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null. "
                                           r"\(Parameter 'rect'\)$"):
        g.GeoGenerator.produce_points(None, g.PointGeneratorOptions())
    with pytest.raises(TypeError, match="^can't build Extent value from 'int'$"):
        g.GeoGenerator.produce_points(1, None)


@pytest.mark.parametrize("call, entry", [
    ("GO.build_centerline([P(0, 0), P(1, 1)])", "call_000_BuildCenterline"),
    ("GO.build_centerline(tt.geometries.Polygon())", "call_001_BuildCenterline"),
    ("GO.build_centerline(polygon=None)", "call_001_BuildCenterline"),
    ("GO.build_centerline(sites=None)", "call_000_BuildCenterline"),
    ("GO.get_centerline_length((P(0, 0),))", "call_000_GetCenterlineLength"),
    ("GO.get_centerline_length(polygon=tt.geometries.Polygon())", "call_001_GetCenterlineLength"),
    ("GO.make_voronoi_graph((P(0, 0), P(2, 0)))", "call_000_MakeVoronoiGraph"),
    ("GO.create_midpoints(P(0, 0))", "call_000_CreateMidpoints"),
    ("GO.close_linear_ring(geometry=P(1, 2))", "call_000_CloseLinearRing"),
    ("GO.delete_near_points(P(1, 2), g.NearPointsCleanerOptions())", "call_000_DeleteNearPoints"),
    ("GO.simplify_segments(P(0, 0), None)", "call_000_SimplifySegments"),
    ("GO.order_geometry_collection(tt.geometries.GeometryCollection())", "call_000_OrderGeometryCollection"),
    ("GO.extract_geometry_collection(layer=None)", "call_000_ExtractGeometryCollection"),
])
def test_each_geometry_operation_reaches_its_entry(here, call, entry):
    r = here("import tarnex.terrava as tt\ng = tt.geotools\nGO, P = g.GeometryOperations, tt.geometries.Point\n"
             "x = %s\nprint(type(x).__name__)\n" % call)
    assert r.returncode == 0, r.stderr
    assert entries(r, OPS) == [entry]
    kind = {"Length": "float", "Centerl": "_ListWrapper_D2951F4F", "Voronoi": "_ListWrapper_D2951F4F"}
    expected = next((v for k, v in kind.items() if k in entry), None)
    if expected:
        assert r.stdout.split() == [expected]


def test_the_operations_over_point_lists(no_leak):
    GO, P = g.GeometryOperations, GEO.Point
    line = GEO.LineString([P(0, 0), P(2, 0), P(2, 0.5), P(2, 2)])
    closed = GO.close_linear_ring(line)
    assert type(closed) is GEO.LineString and [(p.x, p.y) for p in closed][-1] == (0, 0) and len(line) == 4
    middle = GO.create_midpoints(geometry=line)
    assert [(p.x, p.y) for p in middle] == [(0, 0), (1, 0), (2, 0), (2, 0.25), (2, 0.5), (2, 1.25), (2, 2)]
    o = g.NearPointsCleanerOptions()
    o.distance = 1
    assert [(p.x, p.y) for p in GO.delete_near_points(line, o)] == [(0, 0), (2, 0), (2, 2)]
    assert GO.simplify_segments(line, g.SimplifySegmentsOptions()) == line
    # the graph is a live view of the managed list
    graph = GO.make_voronoi_graph((P(0, 0), P(2, 0)))
    graph.append(GEO.LineString([P(1, -1), P(1, 1)]))
    assert len(graph) == 1 and graph[0] == GEO.LineString([P(1, -1), P(1, 1)])
    point = GO.close_linear_ring(P(1, 2))
    assert type(point) is P and (point.x, point.y) == (1, 2)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null. "
                                           r"\(Parameter 'geometry'\)$"):
        GO.order_geometry_collection(None)
    del line, closed, middle, point, graph


def test_a_centerline_lists_both_messages_when_neither_overload_parses():
    with pytest.raises(TypeError) as e:
        g.GeometryOperations.build_centerline(1)
    assert e.value.args == (["can't build IEnumerable value from 'int'", "can't build Polygon value from 'int'"],)
    with pytest.raises(TypeError, match="^can't build NearPointsCleanerOptions value from 'int'$"):
        g.GeometryOperations.delete_near_points(None, 1)


@pytest.mark.parametrize("cls, other", [(g.NearPointsCleanerOptions, g.SimplifySegmentsOptions),
                                        (g.SimplifySegmentsOptions, g.NearPointsCleanerOptions)])
def test_cleaner_options_are_made_empty_or_as_copies(here, cls, other):
    r = here("""
import tarnex.terrava as tt
cls, other = tt.geotools.%s, tt.geotools.%s
a = cls()
a.distance = 5
b, c, d = cls(a), cls(source=a), cls(source=None)
print(a.distance, type(b).__name__, a.clone() is a, type(a.clone()).__name__)
try:
    cls(other())
except TypeError as e:
    print(e.args[0])
try:
    a.distance = "5"
except TypeError as e:
    print(e)
""" % (cls.__name__, other.__name__))
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "5.0 %s False %s" % (cls.__name__, cls.__name__),
        "['function takes at most 0 arguments (1 given)', \"can't build %s value from 'tarnex.terrava.geotools.%s'\"]"
        % (cls.__name__, other.__name__), "numeric argument expected, got 'str'"]
    stub = GT + {"NearPointsCleanerOptions": "WrpCs_NearPoin_4EF6DB8F",
                 "SimplifySegmentsOptions": "WrpCs_Simplify_AEF034B5"}[cls.__name__]
    made = [c for c in r.log.calls(stub) if c[2].startswith("ctor_")]
    assert [c[2][:8] for c in made] == ["ctor_000", "ctor_001", "ctor_001", "ctor_001"]
    assert made[-1][3] == "0x0" and r.log.calls(stub, "set_Distance")[0][-1] == "5"


def test_the_layer_extension_passes_its_geometries_and_reads_new_wrappers(here):
    r = here("""
import standin, _standin_probe as probe, tarnex.terrava as tt
E = tt.geotools.extensions.VectorLayerExtention
vl = standin.new_wrapped(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")
print(E.add_features(geometries=[tt.geometries.Point(1, 2)], layer=vl))
a, b = E.read_geometries(vl), E.read_geometries(layer=vl)
print(type(a).__name__, a is b)
for call in (lambda: E.add_features(vl, 1), lambda: E(), lambda: E.read_geometries(1)):
    try:
        call()
    except TypeError as e:
        print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["None", "_IterableWrapper_A2577A3F False", "can't build IEnumerable value from 'int'",
                                     "type has no available constructor", "can't build VectorLayer value from 'int'"]
    add = r.log.calls(GT + "WrpNs_Extensions.WrpCs_VectorLa_DB046BFE", "call_000_AddFeatures")
    assert [c[4].split(":")[0] for c in add] == ["2"]  # the Python list itself


def test_the_map_builder_makes_layers_and_maps_from_its_options():
    MB = g.mapbuilder
    o = MB.MapGeneratorOptions()
    o.width, o.height = 640, -2 ** 31
    assert (o.width, o.height) == (640, -2 ** 31)
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        o.width = True
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        o.height = 2 ** 31
    copy = o.clone()
    assert type(copy) is MB.MapGeneratorOptions and copy is not o
    assert type(MB.MapLayersGenerator.produce_map(o)) is tt.rendering.Map
    assert type(MB.MapLayersGenerator().produce_map(options=o)) is tt.rendering.Map
    assert type(MB.MapLayersGenerator.get_list_of_layers(o)) is tt._wrpgen._generic._ListWrapper_19CE0548
    with pytest.raises(TypeError, match="^can't build MapGeneratorOptions value from 'str'$"):
        MB.MapLayersGenerator.produce_map("options")
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        MB.MapGeneratorOptions(1)


LM = g.layersmap


@pytest.mark.parametrize("cls", [LM.LayersMapBuilder, LM.MapLayerOptions, LM.MapOptions, LM.MapRasterOptions,
                                 LM.MapTilesOptions])
def test_layers_map_classes_take_no_arguments(cls):
    assert type(cls()) is cls
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        cls(1)
    with pytest.raises(TypeError, match=r"^function takes at most 0 keyword arguments \(1 given\)$"):
        cls(x=1)


def test_the_builder_has_only_the_standard_members():
    assert [k for k in vars(LM.LayersMapBuilder) if not k.startswith("__")] == [
        "get_type", "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable",
        "_tarnex_clr_host", "_tarnex_clr_castable_obj"]


def test_map_options_values_and_their_refusals():
    m = LM.MapOptions()
    with pytest.raises(TypeError, match="^can't build MapSizeModes value from 'int'$"):
        m.size_mode = 1
    m.size_mode = LM.MapSizeModes.CUSTOM
    assert m.size_mode is LM.MapSizeModes.CUSTOM and m.size_mode == 2
    for value in (-2 ** 31, 2 ** 31 - 1):
        m.width = value
        assert m.width == value
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        m.width = True
    with pytest.raises(TypeError, match="^integer argument expected, got 'NoneType'$"):
        m.height = None
    with pytest.raises(TypeError, match="^can't build MapTilesOptions value from "
                                        "'tarnex.terrava.geotools.layersmap.MapRasterOptions'$"):
        m.tiles = LM.MapRasterOptions()
    t = LM.MapTilesOptions()
    m.tiles = t
    assert m.tiles == t and m.tiles is not m.tiles
    m.renderer = tt.rendering.Renderers.png
    assert type(m.renderer) is tt.rendering.Renderer
    m.background_color = kestrine.Color.from_argb(255, 10, 20, 30)
    assert (m.background_color.r, m.background_color.g) == (10, 20)
    with pytest.raises(TypeError, match="^cannot delete the property 'width' of "
                                        r"'tarnex\.terrava\.geotools\.layersmap\.MapOptions' objects$"):
        del m.width
    assert m.width == 2 ** 31 - 1


def test_layer_and_raster_arrays_take_sequences_and_read_back_as_array_views(no_leak):
    m = LM.MapOptions()
    m.layers = [LM.MapLayerOptions(), LM.MapLayerOptions()]
    views = m.layers
    assert type(views) is tt._wrpgen._generic._ArrayWrapper_CE783AEB and len(views) == 2
    assert type(views[0]) is LM.MapLayerOptions and views[0] is not views[0]
    m.rasters = (LM.MapRasterOptions(),)
    assert type(m.rasters) is tt._wrpgen._generic._ArrayWrapper_C6417A95 and len(m.rasters) == 1
    with pytest.raises(TypeError, match="^can't build Array value from 'list_iterator'$"):
        m.layers = iter([])
    with pytest.raises(RuntimeError, match="^Proxy error\\(PythonException\\): TypeError: can't build MapLayerOptions "
                                           "value from 'int'\n$"):
        m.layers = [LM.MapLayerOptions(), 1]
    assert len(m.layers) == 2
    m.layers = None
    assert m.layers is None
    del views


def test_layer_raster_and_tile_options_convert_their_values():
    lo = LM.MapLayerOptions()
    lo.layer = standin.new_wrapped(tt.formats.geojson.GeoJsonLayer, "Tarnex.Terrava.Formats.GeoJson.GeoJsonLayer")
    assert type(lo.layer) is tt.VectorLayer  # the declared class, whatever the layer's own
    lo.symbolyzer = tt.rendering.symbolizers.SimpleLine()
    assert type(lo.symbolyzer) is tt.rendering.symbolizers.VectorSymbolizer
    with pytest.raises(TypeError, match="^can't build Labeling value from 'int'$"):
        lo.labeling = 1
    ro = LM.MapRasterOptions()
    with pytest.raises(TypeError, match="^can't build RasterLayer value from 'int'$"):
        ro.raster = 1
    ro.pixel_per_row = 7
    assert ro.pixel_per_row == 7 and ro.raster is None
    raster = standin.new_wrapped(tt.raster.RasterLayer, "Tarnex.Terrava.Raster.RasterLayer")
    ro.raster = raster
    assert type(ro.raster) is tt.raster.RasterLayer and ro.raster == raster
    t = LM.MapTilesOptions()
    t.url = None
    assert t.url is None
    t.url, t.level = "https://tiles.example/{z}/{x}/{y}.png", 3
    assert (t.url, t.level) == ("https://tiles.example/{z}/{x}/{y}.png", 3)
    with pytest.raises(TypeError, match="^can't build String from 'bytes'$"):
        t.url = b"x"


# What each options property passes and gives back: `o` is made by the first expression and `v` by the second,
# the code runs with both; the calls reached with o's handle (o's and v's handles as "o" and "v"), then what
# the code printed.
OPTION = """
import standin, _standin_probe as probe, tarnex.terrava as tt
LM, W = tt.geotools.layersmap, tt.geotools.wayanalyzer
srs = lambda: standin.new_wrapped(tt.spatialreferencing.SpatialReferenceSystem,
                                  "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem")
o, v = %s, %s
print(*(standin.hex_handle(standin.handle_of(x)) if x is not None else "-" for x in (o, v)))
try:
    %s
except (TypeError, OverflowError) as e:
    print(type(e).__name__, e)
"""
OPTIONS = [
    ("LM.MapLayerOptions()", "tt.rendering.labelings.SimpleLabeling()",
     "print(o.labeling); o.labeling = v; print(type(o.labeling).__name__)", "MapLayer_CE783AEB",
     [("get_Labeling", "o"), ("set_Labeling", "o", "v"), ("get_Labeling", "o")], ["None", "Labeling"]),
    ("LM.MapLayerOptions()", "srs()", "o.layer_spatial_ref_sys = v; print(o.layer_spatial_ref_sys == v)",
     "MapLayer_CE783AEB", [("set_LayerSpatialRefSys", "o", "v"), ("get_LayerSpatialRefSys", "o")], ["True"]),
    ("LM.MapOptions()", "srs()", "o.spatial_reference = v; o.spatial_reference = None; print(o.spatial_reference)",
     "MapOptio_B5687761", [("set_SpatialReference", "o", "v"), ("set_SpatialReference", "o", "0x0"),
                           ("get_SpatialReference", "o")], ["None"]),
    ("LM.MapOptions()", "None", "o.height = -2 ** 31; o.height = 2 ** 31 - 1; print(o.height)", "MapOptio_B5687761",
     [("set_Height", "o", str(-2 ** 31)), ("set_Height", "o", str(2 ** 31 - 1)), ("get_Height", "o")],
     [str(2 ** 31 - 1)]),
    ("LM.MapOptions()", "None", "o.height = 2 ** 31", "MapOptio_B5687761", [],
     ["OverflowError value '2147483648' is out of the INT32 range"]),
    ("LM.MapRasterOptions()", "srs()", "o.layer_spatial_ref_sys = v; print(type(o.layer_spatial_ref_sys).__name__)",
     "MapRaste_C6417A95", [("set_LayerSpatialRefSys", "o", "v"), ("get_LayerSpatialRefSys", "o")],
     ["SpatialReferenceSystem"]),
    ("LM.MapRasterOptions()", "None", "o.pixel_per_column = 2 ** 31 - 1; o.pixel_per_row = 3\n"
     "    print(o.pixel_per_column, o.pixel_per_row)", "MapRaste_C6417A95",
     [("set_PixelPerColumn", "o", str(2 ** 31 - 1)), ("set_PixelPerRow", "o", "3"), ("get_PixelPerColumn", "o"),
      ("get_PixelPerRow", "o")], [str(2 ** 31 - 1) + " 3"]),
    ("LM.MapRasterOptions()", "None", "o.pixel_per_column = -2 ** 31 - 1", "MapRaste_C6417A95", [],
     ["OverflowError value '-2147483649' is out of the INT32 range"]),
    ("LM.MapRasterOptions()", "None", "o.pixel_per_column = 2 ** 31", "MapRaste_C6417A95", [],
     ["OverflowError value '2147483648' is out of the INT32 range"]),
    ("W.WayOptions(scale=3)", "tt.geometries.Point(1, 2)",
     "o.goal_point = v; print(type(o.goal_point).__name__, o.goal_point.y); o.goal_point = None",
     "WayOptio_6B390F19", [("set_GoalPoint", "o", "v"), ("get_GoalPoint", "o"), ("get_GoalPoint", "o"),
                           ("set_GoalPoint", "o", "0x0")], ["Point 2.0"]),
    ("W.WayOptions(scale=3)", "None", "o.scale = -2 ** 31; print(o.scale)", "WayOptio_6B390F19",
     [("set_Scale", "o", str(-2 ** 31)), ("get_Scale", "o")], [str(-2 ** 31)]),
    ("W.WayOptions(scale=3)", "None", "o.scale = 2 ** 31", "WayOptio_6B390F19", [],
     ["OverflowError value '2147483648' is out of the INT32 range"]),
    ("W.WayOptions(scale=3)", "None", "o.goal_point = 1", "WayOptio_6B390F19", [],
     ["TypeError can't build Point value from 'int'"]),
]


@pytest.mark.parametrize("make, value, code, cls, calls, printed", OPTIONS,
                         ids=["%s-%s" % (row[0].split("(")[0].split(".")[1], (row[4] or [("refused",)])[0][0])
                              for row in OPTIONS])
def test_options_properties_pass_their_values(here, make, value, code, cls, calls, printed):
    r = here(OPTION % (make, value, code))
    assert r.returncode == 0, r.stderr
    handles, *out = r.stdout.splitlines()
    names = dict(zip(handles.split(), "ov"))
    got = [(c[2],) + tuple(names.get(a, a) for a in c[3:]) for c in r.log.calls(GT + "WrpNs_" + (
        "WayAnalyzer" if cls.startswith("Way") else "LayersMap") + ".WrpCs_" + cls) if c[3:4] == (handles.split()[0],)]
    assert got == calls and out == printed


W = g.wayanalyzer


def test_way_options_and_their_refusals():
    with pytest.raises(TypeError, match=r"^function missing required argument 'scale' \(pos 1\)$"):
        W.WayOptions()
    with pytest.raises(TypeError, match="^integer argument expected, got 'float'$"):
        W.WayOptions(1.5)
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        W.WayOptions(2 ** 31)
    o = W.WayOptions(scale=3)
    assert o.scale == 3 and o.is_scale_fixed is False
    o.start_point = GEO.Point(1, 2)
    assert type(o.start_point) is GEO.Point and o.start_point is not o.start_point and o.start_point.y == 2
    o.start_point = None
    assert o.start_point is None
    o.radius = 2
    assert o.radius == 2.0
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        o.is_move_only_road = 1
    o.is_move_only_road = True
    assert o.is_move_only_road is True
    with pytest.raises(AttributeError, match="^attribute 'is_scale_fixed' of "
                                             r"'tarnex\.terrava\.geotools\.wayanalyzer\.WayOptions' objects is not "
                                             "writable$"):
        o.is_scale_fixed = True
    copy = o.clone()
    assert type(copy) is W.WayOptions and copy is not o


def test_the_way_generator_carries_roads_blocks_and_searches(here):
    r = here("""
import tarnex.terrava as tt
W, P = tt.geotools.wayanalyzer, tt.geometries.Point
w = W.WayLayerGenerator(None)
print(w.add_road(P(0, 0), P(1, 1), 2), w.add_block(1, 2, 3, 4, velocity=5))
print(type(w.find_the_way(start_point=P(0, 0), goal_point=P(1, 1), radius=1)).__name__)
for call in (lambda: w.add_block(1.0, 2, 3, 4, 5), lambda: W.WayLayerGenerator(tt.geotools.mapbuilder.MapGeneratorOptions()),
             lambda: w.add_road(1, None, 1.0)):
    try:
        call()
    except TypeError as e:
        print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "None None", "LineString", "integer argument expected, got 'float'",
        "can't build WayOptions value from 'tarnex.terrava.geotools.mapbuilder.MapGeneratorOptions'",
        "can't build Point value from 'int'"]
    assert entries(r, WAY) == ["ctor_000_WayLayerGenerator", "call_000_AddRoad", "call_000_AddBlock",
                               "call_000_FindTheWay"]
    assert r.log.calls(WAY, "ctor_000_WayLayerGenerator")[0][3] == "0x0"
    assert r.log.calls(WAY, "call_000_AddBlock")[0][-1] == "5"


@pytest.mark.parametrize("entry, use", [
    (TILES + ":call_002_GenerateTiles", "tt.geotools.GeneratorTiles.generate_tiles"),
    (NEAR + ":call_000_Clone", "tt.geotools.NearPointsCleanerOptions"),
    (WAY + ":btp_IsAssignable", "tt.geotools.wayanalyzer.WayLayerGenerator"),
])
def test_a_type_missing_an_entry_refuses_its_static_members_and_creation(run, entry, use):
    from support import missing_message
    r = run("""
import tarnex.terrava as tt
try:
    %s()
except TypeError as e:
    print(e.__cause__ or e)
""" % use, {"TARNEX_STANDIN_MISSING": entry})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [missing_message(*entry.split(":"))]
