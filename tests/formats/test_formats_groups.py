"""The drivers' overload groups: their own attempts first, then FileDriver's shared attempts. Which entry
each argument shape reaches (by position and by keyword), and the full message list when none parses."""
import pytest

import tarnex.terrava as tt

W = "WrpNs_Tarnex.WrpNs_Terrava."
FILE_DRIVER = W + "WrpCs_FileDriv_5BD10E08"
DRIVERS = {
    "topo_json": W + "WrpNs_Formats.WrpNs_TopoJson.WrpCs_TopoJson_D5E4964E",
    "geo_json": W + "WrpNs_Formats.WrpNs_GeoJson.WrpCs_GeoJsonD_75329FB2",
    "geo_json_seq": W + "WrpNs_Formats.WrpNs_GeoJsonSeq.WrpCs_GeoJsonS_05C24772",
    "esri_json": W + "WrpNs_Formats.WrpNs_EsriJson.WrpCs_EsriJson_ED73F1B2",
    "gml": W + "WrpNs_Formats.WrpNs_Gml.WrpCs_GmlDrive_45440B74",
    "gpx": W + "WrpNs_Formats.WrpNs_Gpx.WrpCs_GpxDrive_3582B3DB",
    "osm_xml": W + "WrpNs_Formats.WrpNs_OsmXml.WrpCs_OsmXmlDr_D5B1CF9C",
    "kml": W + "WrpNs_Formats.WrpNs_Kml.WrpCs_KmlDrive_D5E046F4",
}
OPTIONS = {"topo_json": "topojson.TopoJsonOptions", "geo_json": "geojson.GeoJsonOptions",
           "geo_json_seq": "geojsonseq.GeoJsonSeqOptions", "esri_json": "esrijson.EsriJsonOptions",
           "gml": "gml.GmlOptions", "gpx": "gpx.GpxOptions", "osm_xml": "osmxml.OsmXmlOptions", "kml": "kml.KmlOptions"}

SETUP = """
import standin, _standin_probe as probe, tarnex.terrava as tt
p = tt.AbstractPath.from_local_path("a")
s = standin.new_wrapped(tt.spatialreferencing.SpatialReferenceSystem,
                        "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem")
d = tt.Drivers.%s
own = tt.formats.%s
other = tt.formats.%s
for call in CALLS:
    try:
        eval(call)
    except RuntimeError:
        pass  # a missing file: the entry was reached all the same
"""

# (call, own entry number or ("F", FileDriver entry)) for the drivers of the common scheme; `own` is the
# driver's options, `other` another driver's options (a DriverOptions, not its own).
COMMON = [
    ("d.open_layer('a', own)", ("own", "call_000_OpenLayer")),
    ("d.open_layer('a', None)", ("own", "call_000_OpenLayer")),
    ("d.open_layer(path='a', options=None)", ("own", "call_000_OpenLayer")),
    ("d.open_layer(options=own, path='a')", ("own", "call_000_OpenLayer")),
    ("d.open_layer(p, own)", ("own", "call_001_OpenLayer")),
    ("d.open_layer(p, other)", ("own", "call_001_OpenLayer")),
    ("d.open_layer(p, None)", ("own", "call_001_OpenLayer")),
    ("d.open_layer('a')", ("F", "call_000_OpenLayer")),
    ("d.open_layer(path=p)", ("F", "call_001_OpenLayer")),
    ("d.open_layer('a', other)", ("F", "call_002_OpenLayer")),
    ("d.create_layer('a', own)", ("own", "call_000_CreateLayer")),
    ("d.create_layer('a', None)", ("own", "call_000_CreateLayer")),
    ("d.create_layer(p, own)", ("own", "call_001_CreateLayer")),
    ("d.create_layer(path=p, options=None)", ("own", "call_001_CreateLayer")),
    ("d.create_layer(p, own, s)", ("own", "call_002_CreateLayer")),
    ("d.create_layer(p, other, spatial_reference_system=None)", ("own", "call_002_CreateLayer")),
    ("d.create_layer('a')", ("F", "call_000_CreateLayer")),
    ("d.create_layer(p)", ("F", "call_001_CreateLayer")),
    ("d.create_layer('a', other)", ("F", "call_002_CreateLayer")),
    ("d.create_layer(p, other)", ("F", "call_003_CreateLayer")),
    ("d.create_layer('a', s)", ("F", "call_004_CreateLayer")),
    ("d.create_layer(path='a', spatial_reference_system=s)", ("F", "call_004_CreateLayer")),
    ("d.create_layer(p, s)", ("F", "call_005_CreateLayer")),
    ("d.supports_spatial_reference_system(s)", ("own", "call_000_SupportsSpatialReferenceSystem")),
]
# GML: a str path, its options and a reference system reach its own fourth overload.
GML = [(c, ("own", "call_003_CreateLayer")) if c.startswith("d.create_layer('a', own, s)") else (c, e)
       for c, e in COMMON] + [("d.create_layer('a', own, s)", ("own", "call_003_CreateLayer")),
                              ("d.create_layer('a', other, s)", ("F", "call_006_CreateLayer"))]
# OSM XML: no own (path, options) overload; (str, options, SRS) is its own third.
OSM = [(c, e) for c, e in COMMON if not c.startswith("d.create_layer")] + [
    ("d.create_layer('a', own)", ("own", "call_000_CreateLayer")),
    ("d.create_layer(p, own, s)", ("own", "call_001_CreateLayer")),
    ("d.create_layer(p, other, spatial_reference_system=None)", ("own", "call_001_CreateLayer")),
    ("d.create_layer('a', own, s)", ("own", "call_002_CreateLayer")),
    ("d.create_layer(p, own)", ("F", "call_003_CreateLayer")),
    ("d.create_layer('a', other, s)", ("F", "call_006_CreateLayer"))]
STR_SRS = [("d.create_layer('a', None, s)", ("F", "call_006_CreateLayer"))]
TABLES = {"gml": GML, "osm_xml": OSM}
OTHER = {"geo_json": "geojsonseq.GeoJsonSeqOptions"}


@pytest.mark.parametrize("driver", sorted(DRIVERS))
def test_each_argument_shape_reaches_its_entry(here, driver):
    table = TABLES.get(driver, COMMON + STR_SRS)
    code = "CALLS = %r\n" % [c for c, _ in table] + SETUP % (
        driver, OPTIONS[driver] + "()", OTHER.get(driver, "geojson.GeoJsonOptions") + "()")
    r = here(code)
    assert r.returncode == 0, r.stderr
    got = [("own" if c[1] == DRIVERS[driver] else "F", c[2]) for c in r.log.kind("call")
           if c[1] in (DRIVERS[driver], FILE_DRIVER) and c[2].startswith("call_")]
    assert got == [e for _, e in table]


S, A = "can't build String from 'int'", "can't build AbstractPath value from 'int'"


@pytest.mark.parametrize("driver, method, messages", [
    ("topo_json", "open_layer", [S, A, A, S, A, S]),
    ("kml", "open_layer", [S, A, A, S, A, S]),
    ("topo_json", "create_layer", [S, A, A, A, S, A, S, A, S, A, S]),
    ("esri_json", "create_layer", [S, A, A, A, S, A, S, A, S, A, S]),
    ("gml", "create_layer", [S, A, A, S, A, S, A, S, A, S, A, S]),
    ("osm_xml", "create_layer", [S, A, S, A, S, A, S, A, S, A, S]),
])
def test_no_attempt_parses_gives_every_message_in_attempt_order(driver, method, messages):
    with pytest.raises(TypeError) as e:
        getattr(getattr(tt.Drivers, driver), method)(1)
    assert e.value.args == (messages,)


def test_converter_messages_of_the_options_and_other_attempts():
    d = tt.Drivers.geo_json
    with pytest.raises(TypeError) as e:
        d.open_layer("a", 5)
    assert e.value.args[0] == [
        "can't build GeoJsonOptions value from 'int'", "can't build AbstractPath value from 'str'",
        "can't build AbstractPath value from 'str'", "function takes at most 1 argument (2 given)",
        "function takes at most 1 argument (2 given)", "can't build DriverOptions value from 'int'"]
    with pytest.raises(TypeError) as e:
        d.open_as_geo_json_layer(5, None)
    assert e.value.args[0] == [S, A]
    with pytest.raises(TypeError, match="^can't build AbstractPath value from 'str'$"):
        tt.Drivers.kml.open_as_kml_layer("a.kml", None)
    with pytest.raises(TypeError, match="^can't build KmlOptions value from 'tarnex.terrava.formats.geojson.GeoJsonOptions'$"):
        tt.Drivers.kml.open_as_kml_layer(None, tt.formats.geojson.GeoJsonOptions())


def test_results_are_wrapped_as_the_declared_class(tmp_path):
    data = tmp_path / "a.json"
    data.write_text('{"type": "Feature"}\n')
    d = tt.Drivers.geo_json
    assert type(d.open_layer(str(data), None)) is tt.VectorLayer  # a GeoJSON layer, declared VectorLayer
    assert type(d.open_as_geo_json_layer(str(data), None)) is tt.formats.geojson.GeoJsonLayer
    assert type(d.create_layer("b.json", None)) is tt.VectorLayer
    assert d.supports_spatial_reference_system(None) is False
    assert d.can_create_layers is False and d.can_create_datasets is False
    assert d.edit_layer("a", None) is not None  # FileDriver's members stay reachable


def test_a_managed_failure_ends_the_group(here):
    r = here("""
import tarnex.terrava as tt
try:
    tt.Drivers.kml.open_layer("missing.kml", None)
except RuntimeError as e:
    print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "Proxy error(FileNotFoundException): Could not find file 'missing.kml'."
    assert [c[2] for c in r.log.kind("call") if c[2].endswith("OpenLayer")] == ["call_000_OpenLayer"]


# ---- the file, database and raster drivers -----------------------------------------------------------

R_ = "WrpNs_Tarnex.WrpNs_Terrava."
RASTER = R_ + "WrpCs_RasterDr_76857D51"
WORLD = R_ + "WrpNs_Formats.WrpNs_WorldFile.WrpCs_WorldRas_987818E3"
MORE = {
    # driver field: (wrapper class, own options, other options, table of (call, (who, entry)))
    "csv": (R_ + "WrpNs_Formats.WrpNs_Csv.WrpCs_CsvDrive_05B71FE7", "csv.CsvOptions", "geojson.GeoJsonOptions",
            COMMON + STR_SRS),
    "shapefile": (R_ + "WrpNs_Formats.WrpNs_Shapefile.WrpCs_Shapefil_45844230", "shapefile.ShapefileOptions",
                  "geojson.GeoJsonOptions", COMMON + STR_SRS),
    "map_info_tab": (R_ + "WrpNs_Formats.WrpNs_MapInfoTab.WrpCs_MapInfoT_5D5FECD8", "mapinfotab.MapInfoTabOptions",
                     "geojson.GeoJsonOptions", COMMON + STR_SRS),
    "in_file": (R_ + "WrpNs_Formats.WrpNs_InFile.WrpCs_InFileDr_0DFC1CC1", "infile.InFileOptions",
                "geojson.GeoJsonOptions", COMMON + STR_SRS),
    "map_info_interchange": (R_ + "WrpNs_Formats.WrpNs_MapInfoInterchange.WrpCs_MapInfoI_D50970C4",
                             "mapinfointerchange.MapInfoInterchangeOptions", "geojson.GeoJsonOptions", [
        ("d.create_layer('a', own)", ("own", "call_000_CreateLayer")),
        ("d.create_layer(p, own, s)", ("own", "call_001_CreateLayer")),
        ("d.create_layer('a', own, s)", ("own", "call_003_CreateLayer")),
        ("d.create_layer(p, own)", ("F", "call_003_CreateLayer")),
        ("d.open_layer(p, None)", ("own", "call_001_OpenLayer"))]),
    "in_memory": (R_ + "WrpNs_Formats.WrpNs_InMemory.WrpCs_InMemory_A5502022", "geojson.GeoJsonOptions",
                  "geojson.GeoJsonOptions", [
        ("d.create_layer()", ("own", "call_003_CreateLayer")),
        ("d.create_layer(None)", ("own", "call_001_CreateLayer")),
        ("d.create_layer(spatial_reference_system=None)", ("own", "call_002_CreateLayer")),
        ("d.create_layer(s)", ("own", "call_002_CreateLayer")),
        ("d.create_layer(p, None, s)", ("own", "call_000_CreateLayer")),
        ("d.create_layer('a')", ("F", "call_000_CreateLayer")),
        ("d.open_layer(p, None)", ("own", "call_000_OpenLayer")),
        ("d.open_layer('a')", ("F", "call_000_OpenLayer")),
        ("d.open_layer(p)", ("F", "call_001_OpenLayer"))]),
    "gdal": (R_ + "WrpNs_Formats.WrpNs_GDAL.WrpCs_GdalDriv_D55DDE8A", "gdal.GdalOptions('/tmp')",
             "geojson.GeoJsonOptions", [
        ("d.open_layer('a', own)", ("own", "call_000_OpenLayer")),
        ("d.open_layer('a', None)", ("own", "call_000_OpenLayer")),
        ("d.open_layer(p, own)", ("own", "call_001_OpenLayer")),
        ("d.open_layer(p)", ("F", "call_001_OpenLayer")),
        ("d.open_layer('a', other)", ("F", "call_002_OpenLayer")),
        ("d.create_layer(p, None, s)", ("own", "call_000_CreateLayer")),
        ("d.create_layer('a', None, s)", ("F", "call_006_CreateLayer")),
        ("d.create_layer(p, None)", ("F", "call_003_CreateLayer"))]),
    "file_gdb": (R_ + "WrpNs_Formats.WrpNs_FileGdb.WrpCs_FileGdbD_C580744F", "filegdb.FileGdbOptions",
                 "geojson.GeoJsonOptions", [
        ("d.open_dataset('a', own)", ("own", "call_000_OpenDataset")),
        ("d.open_dataset(p, None)", ("own", "call_001_OpenDataset")),
        ("d.open_dataset('a')", ("F", "call_000_OpenDataset")),
        ("d.open_dataset('a', other)", ("F", "call_002_OpenDataset")),
        ("d.open_layer(path=p, options=own)", ("own", "call_001_OpenLayer")),
        ("d.edit_layer(p, None)", ("own", "call_000_EditLayer")),
        ("d.edit_layer('a', None)", ("F", "call_000_EditLayer")),
        ("d.create_layer('a', own)", ("own", "call_000_CreateLayer")),
        ("d.create_layer('a', own, s)", ("own", "call_001_CreateLayer")),
        ("d.create_layer(p, other, s)", ("own", "call_002_CreateLayer")),
        ("d.create_layer('a', other, s)", ("F", "call_006_CreateLayer")),
        ("d.create_layer(p, own)", ("F", "call_003_CreateLayer")),
        ("d.create_dataset('a', None)", ("own", "call_000_CreateDataset")),
        ("d.create_dataset(p, own)", ("own", "call_001_CreateDataset"))]),
    "geo_package": (R_ + "WrpNs_Formats.WrpNs_GeoPackage.WrpCs_GeoPacka_3D4DA578", "geopackage.GeoPackageOptions",
                    "geojson.GeoJsonOptions", [
        # The GeoPackage-options overloads stand after the DriverOptions ones: never chosen.
        ("d.open_dataset(p, own)", ("own", "call_000_OpenDataset")),
        ("d.create_dataset(p, own)", ("own", "call_000_CreateDataset")),
        ("d.open_dataset('a')", ("F", "call_000_OpenDataset")),
        ("d.create_layer(p, None, s)", ("own", "call_000_CreateLayer")),
        ("d.create_layer('a')", ("F", "call_000_CreateLayer")),
        ("d.open_layer(p, None)", ("own", "call_000_OpenLayer")),
        ("d.open_layer('a', None)", ("F", "call_002_OpenLayer"))]),
    "geo_tiff": (R_ + "WrpNs_Formats.WrpNs_GeoTiff.WrpCs_GeoTiffD_C532D6B5", "geotiff.GeoTiffOptions",
                 "esriascii.EsriAsciiOptions", [
        ("d.open_layer(p, own)", ("own", "call_000_OpenLayer")),
        ("d.open_layer(p, None)", ("own", "call_000_OpenLayer")),
        ("d.open_layer('a', own)", ("own", "call_001_OpenLayer")),
        ("d.open_layer(path='a', options=None)", ("own", "call_001_OpenLayer")),
        ("d.open_layer('a')", ("R", "call_001_OpenLayer")),
        ("d.open_layer(p)", ("R", "call_002_OpenLayer")),
        ("d.open_layer('a', other)", ("R", "call_003_OpenLayer"))]),
    "jpeg_w": (R_ + "WrpNs_Formats.WrpNs_JpegW.WrpCs_JpegWDri_C556A25B", "geotiff.GeoTiffOptions",
               "esriascii.EsriAsciiOptions", [
        ("d.open_layer(p, own)", ("own", "call_000_OpenLayer")),
        ("d.open_layer(p, None)", ("own", "call_000_OpenLayer")),
        ("d.open_layer(p)", ("W", "call_001_OpenLayer")),
        ("d.open_layer('a')", ("R", "call_001_OpenLayer")),
        ("d.open_layer('a', own)", ("R", "call_003_OpenLayer"))]),
    "world_raster": (WORLD, "geotiff.GeoTiffOptions", "esriascii.EsriAsciiOptions", [
        ("d.open_layer(p, None)", ("own", "call_000_OpenLayer")),
        ("d.open_layer(path=p)", ("own", "call_001_OpenLayer")),
        ("d.open_layer('a')", ("R", "call_001_OpenLayer")),
        ("d.open_layer('a', None)", ("R", "call_003_OpenLayer"))]),
}


@pytest.mark.parametrize("driver", sorted(MORE))
def test_each_argument_shape_reaches_its_entry_of_the_file_and_raster_drivers(here, driver):
    cls, own, other, table = MORE[driver]
    own = own if "(" in own else own + "()"
    code = "CALLS = %r\n" % [c for c, _ in table] + SETUP % (driver, own, other + "()")
    r = here(code)
    assert r.returncode == 0, r.stderr
    who = {FILE_DRIVER: "F", RASTER: "R", WORLD: "W", cls: "own"}
    got = [(who[c[1]], c[2]) for c in r.log.kind("call") if c[1] in who and c[2].startswith("call_")]
    assert got == [e for _, e in table]


@pytest.mark.parametrize("driver, method, count", [
    ("in_memory", "create_layer", 11), ("in_memory", "open_layer", 4), ("gdal", "open_layer", 5),
    ("gdal", "create_layer", 8), ("file_gdb", "open_dataset", 6), ("file_gdb", "edit_layer", 2),
    ("file_gdb", "create_layer", 11), ("geo_package", "open_dataset", 5), ("geo_package", "create_layer", 8),
    ("geo_package", "open_layer", 4), ("geo_tiff", "open_layer", 6), ("esri_ascii", "open_layer", 6),
    ("png_w", "open_layer", 4), ("world_raster", "open_layer", 4), ("csv", "create_layer", 11),
])
def test_message_lists_of_the_file_and_raster_drivers(driver, method, count):
    with pytest.raises(TypeError) as e:
        getattr(getattr(tt.Drivers, driver), method)(1, 2, 3, 4)
    assert isinstance(e.value.args[0], list) and len(e.value.args[0]) == count
