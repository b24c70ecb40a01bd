"""The file and raster driver modules: their options, the constructible drivers, the GeoPackage dataset
through Dataset's shared attempts, the XYZ tile source."""
import pytest

import tarnex.terrava as tt
from support import missing_message

F = tt.formats
W = "WrpNs_Tarnex.WrpNs_Terrava."


@pytest.mark.parametrize("cls, name, value, back", [
    (F.csv.CsvOptions, "delimiter", ";", ";"),
    (F.csv.CsvOptions, "start_line_number", 3, 3),
    (F.csv.CsvOptions, "column_wkt", "wkt", "wkt"),
    (F.shapefile.ShapefileOptions, "is_ignore_wrong_data", True, True),
    (F.mapinfotab.MapInfoTabOptions, "block_size", 512, 512),
    (F.mapinfointerchange.MapInfoInterchangeOptions, "delimiter", "\t|", "\t|"),  # a whole string here
    (F.infile.InFileOptions, "auto_id", tt.AutoIds.NUMBER, tt.AutoIds.NUMBER),
    (F.filegdb.FileGdbOptions, "expected_geometry_type", tt.geometries.GeometryType.POLYGON,
     tt.geometries.GeometryType.POLYGON),
    (F.filegdb.FileGdbOptions, "expected_geometry_type", None, None),
    (F.filegdb.FileGdbOptions, "xy_tolerance", 1, 1.0),
    (F.filegdb.FileGdbOptions, "z_tolerance", None, None),
    (F.filegdb.FileGdbCoordinatePrecisionGrid, "xy_scale", 0.5, 0.5),
    (F.geopackage.GeoPackageTileMatrixSet, "srs_id", 4326, 4326),
    (F.geotiff.GeoTiffOptions, "linearization_tolerance", 0.25, 0.25),  # through RasterDriverOptions
])
def test_set_and_read_back(cls, name, value, back):
    o = cls()
    setattr(o, name, value)
    got = getattr(o, name)
    assert got == back and type(got) is type(back)


@pytest.mark.parametrize("cls, name, value, message", [
    (F.csv.CsvOptions, "delimiter", ";;", None),
    (F.csv.CsvOptions, "has_attribute_names", 1, "can't build bool from 'int'"),
    (F.filegdb.FileGdbOptions, "expected_geometry_type", 8, "can't build GeometryType value from 'int'"),
    (F.filegdb.FileGdbOptions, "coordinate_precision_grid", F.csv.CsvOptions(),
     "can't build FileGdbCoordinatePrecisionGrid value from 'tarnex.terrava.formats.csv.CsvOptions'"),
    (F.mapinfotab.MapInfoTabOptions, "block_size", 2 ** 31, "value '2147483648' is out of the INT32 range"),
])
def test_refusals(cls, name, value, message):
    o = cls()
    with pytest.raises((TypeError, OverflowError)) as e:
        setattr(o, name, value)
    if message:
        assert str(e.value) == message


def test_the_constructible_drivers_and_options_with_arguments(here):
    r = here("""
import tarnex.terrava as tt
F = tt.formats
print(type(F.csv.CsvDriver()).__name__, type(F.geopackage.GeoPackageDriver()).__name__,
      type(F.xyztile.XyzTilesDriver()).__name__)
o = F.gdal.GdalOptions(temp_directory="/tmp/gdal")
o.file_name = None
print(o.file_name, o.path_to_temp_file)
for args in ((), (1,)):
    try:
        F.gdal.GdalOptions(*args)
    except TypeError as e:
        print(type(e).__name__)
F.geopackage.GeoPackageTileMatrixSet(1, 2, 3, 4)
F.geopackage.GeoPackageTileOptions(F.geopackage.GeoPackageTileMatrixSet())
try:
    F.geopackage.GeoPackageTileMatrixSet(x_min=1)
except TypeError as e:
    print(len(e.args[0]))
c = F.xyztile.XyzConnection("https://tiles.example/{z}/{x}/{y}.png")
t = F.xyztile.XyzTiles(c)
print(type(F.xyztile.XyzTilesDriver().open_layer(c)).__name__, type(t.get_tile(1, 2, 3)).__name__)
t.get_tile(1, 2, 3, tile_size=512)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["CsvDriver GeoPackageDriver XyzTilesDriver", "None None", "TypeError",
                                     "TypeError", "2", "XyzTiles WebTile"]
    calls = [(c[2], c[3:]) for c in r.log.kind("call") if c[2].startswith(("ctor_000_GdalOptions", "ctor_001_GeoPackage",
                                                                            "call_00"))]
    assert ("ctor_000_GdalOptions", ("'/tmp/gdal'",)) in calls
    assert ("ctor_001_GeoPackageTileMatrixSet", ("1", "2", "3", "4")) in calls
    assert [c[0] for c in calls if "GetTile" in c[0]] == ["call_000_GetTile", "call_001_GetTile"]


def test_the_geopackage_dataset_ends_its_groups_in_datasets_attempts(here):
    r = here("""
import standin, _standin_probe as probe, tarnex.terrava as tt
G = tt.formats.geopackage
p = tt.AbstractPath.from_local_path("a.gpkg")
s = standin.new_wrapped(tt.spatialreferencing.SpatialReferenceSystem,
                        "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem")
print(type(G.GeoPackageDataset.open(p, G.GeoPackageOptions())).__name__)
print(type(G.GeoPackageDataset.open("a.gpkg", tt.Drivers.geo_package)).__name__)
with G.GeoPackageDataset(p, None) as ds:
    ds.create_layer("roads", None, s)
    ds.create_layer()
    ds.create_layer(s)
    ds.create_layer("rivers", G.GeoPackageOptions(), s)
    ds.open_layer_at(0, G.GeoPackageOptions())
    print(type(ds.open_tile_layer("tiles", None)).__name__, ds.layers_count, ds.get_layer_name(1))
print(type(G.GeoPackageDataset.create_geo_package("b.gpkg", None)).__name__)
""")
    assert r.returncode == 0, r.stderr
    # One list of layers, its own and Dataset's: roads, layer2, layer3, rivers (once apart: "2 rivers").
    assert r.stdout.splitlines() == ["GeoPackageDataset", "Dataset", "XyzTiles 4 layer2", "GeoPackageDataset"]
    own = W + "WrpNs_Formats.WrpNs_GeoPackage.WrpCs_GeoPacka_E180511F"
    dataset = W + "WrpCs_Dataset_F12B7572"
    got = [("own" if c[1] == own else "Dataset", c[2]) for c in r.log.kind("call")
           if c[1] in (own, dataset) and c[2].startswith("call_")]
    assert got == [("own", "call_000_Open"), ("Dataset", "call_000_Open"), ("own", "call_000_CreateLayer"),
                   ("Dataset", "call_000_CreateLayer"), ("Dataset", "call_001_CreateLayer"), ("own", "call_000_CreateLayer"),
                   ("own", "call_000_OpenLayerAt"), ("own", "call_000_OpenTileLayer"), ("own", "call_000_GetLayerName"),
                   ("own", "call_000_CreateGeoPackage")]


def test_drivers_fields_give_the_module_classes():
    for field, cls in [("csv", F.csv.CsvDriver), ("gdal", F.gdal.GdalDriver), ("geo_tiff", F.geotiff.GeoTiffDriver),
                       ("tiff_w", F.tiffw.TiffWDriver), ("xyz_tiles", F.xyztile.XyzTilesDriver),
                       ("sql_server", F.sqlserver.SqlServerDriver), ("in_memory", F.inmemory.InMemoryDriver)]:
        assert type(getattr(tt.Drivers, field)) is cls
    assert F.tiffw.TiffWDriver.__bases__ == (F.worldfile.WorldRasterDriver,)
    assert F.geotiff.GeoTiffOptions.__bases__ == (tt.RasterDriverOptions,)
    assert F.geopackage.GeoPackageDataset.__bases__ == (tt.Dataset,)
    assert F.xyztile.XyzTiles.__bases__ == (tt.raster.web.WebTiles,)


def test_an_image_driver_folds_both_bases_into_its_validity(run):
    world = W + "WrpNs_Formats.WrpNs_WorldFile.WrpCs_WorldRas_987818E3"
    r = run("""
import tarnex.terrava as tt
for use in (lambda: tt.Drivers.png_w, lambda: tt.formats.tiffw.TiffWDriver._type_of()):
    try:
        use()
    except TypeError as e:
        print(e, "|", e.__cause__)
""", {"TARNEX_STANDIN_MISSING": world + ":get_CanOpenLayers"})
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    assert len(lines) == 2 and all(line.startswith("one or more refereced type is not initialized |") for line in lines)
    assert all("get_CanOpenLayers" in line for line in lines)


def test_a_missing_dead_entry_disables_its_whole_type(run):
    cls = W + "WrpNs_Formats.WrpNs_GeoPackage.WrpCs_GeoPacka_3D4DA578"
    r = run("""
import tarnex.terrava as tt
for use in (lambda: tt.formats.geopackage.GeoPackageDriver(), lambda: tt.Drivers.geo_package):
    try:
        use()
    except TypeError as e:
        print(e)
""", {"TARNEX_STANDIN_MISSING": cls + ":call_001_OpenDataset"})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        missing_message(cls, "call_001_OpenDataset")] * 2


def test_a_failing_constructor_keeps_the_handle_it_held(run):
    r = run("""
import ctypes, standin, tarnex.terrava as tt
handle = lambda o: ctypes.c_void_p.from_address(id(o) + object.__basicsize__).value
o = tt.formats.csv.CsvOptions()
o.column_x = "lon"
before = handle(o)
standin.throw_on("%sWrpNs_Formats.WrpNs_Csv.WrpCs_CsvOptio_CB09B3DF", "ctor_000_CsvOptions", "IOException", "no")
try:
    o.__init__()
except RuntimeError as e:
    print(e)
standin.throw_clear()
print(handle(o) == before, o.column_x)
""" % W)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["Proxy error(IOException): no", "True lon"]
