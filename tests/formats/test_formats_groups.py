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
s = probe.wrap_collection(tt.spatialreferencing.SpatialReferenceSystem,
                          standin.new_object("Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"))
d = tt.Drivers.%s
own = tt.formats.%s()
other = tt.formats.%s()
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
def test_each_argument_shape_reaches_its_entry(run, driver):
    table = TABLES.get(driver, COMMON + STR_SRS)
    code = "CALLS = %r\n" % [c for c, _ in table] + SETUP % (
        driver, OPTIONS[driver], OTHER.get(driver, "geojson.GeoJsonOptions"))
    r = run(code)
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


def test_a_managed_failure_ends_the_group(run):
    r = run("""
import tarnex.terrava as tt
try:
    tt.Drivers.kml.open_layer("missing.kml", None)
except RuntimeError as e:
    print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "Proxy error(FileNotFoundException): Could not find file 'missing.kml'."
    assert [c[2] for c in r.log.kind("call") if c[2].endswith("OpenLayer")] == ["call_000_OpenLayer"]
