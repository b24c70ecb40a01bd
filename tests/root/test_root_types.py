"""The first users of the generated binding pattern: the root enumerations, Drivers, the driver classes,
the driver options and TerravaException."""
import enum
import re

import pytest

import standin
import tarnex.terrava as tt
from support import HELPERS, W, missing_message


def test_missing_entry_poisons_the_type_and_chains_into_derived_types(run):
    cls = W + "WrpCs_Driver_4DD0A1D9"
    code = """
import tarnex.terrava as tt
for use in (lambda: tt.Driver._type_of(), lambda: tt.FileDriver._type_of(), lambda: tt.Drivers.geo_json):
    try:
        use()
    except TypeError as e:
        print(repr(e.args[0]), repr(e.__cause__.args[0]) if e.__cause__ else None)
"""
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":btp_CastAs"})
    assert r.returncode == 0, r.stderr
    own = repr(missing_message(cls, "btp_CastAs"))
    assert r.stdout.splitlines() == [
        own + " None",
        "'one or more refereced type is not initialized' " + own,
        "'one or more refereced type is not initialized' " + own,
    ]
    # Binding stopped at the missing entry.
    assert [b[2] for b in r.log.binds(cls)] == HELPERS[:4]


def test_a_missing_drivers_entry_fails_every_field(run):
    cls = W + "WrpCs_Drivers_6EF51735"
    code = """
import tarnex.terrava as tt
for name in ("esri_json", "csv", "geo_package"):
    try:
        getattr(tt.Drivers, name)
    except TypeError as e:
        print(e)
"""
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":getsa_GeoPackage"})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [missing_message(cls, "getsa_GeoPackage")] * 3


@pytest.mark.parametrize("cls, entry, use", [
    (W + "WrpCs_TerravaE_59103FE8", "ctor_001_TerravaException", "tt.TerravaException('x')"),
    (W + "WrpCs_TerravaE_59103FE8", "btp_IsAssignable", "tt.TerravaException()"),
    (W + "WrpCs_Driver_4DD0A1D9", "btp_TypeOf", "tt.Driver()"),
    (W + "WrpCs_DriverOp_1DB1EEFC", "set_LinearizationTolerance", "tt.DriverOptions()"),
])
def test_construction_of_an_unusable_type_raises_its_validity_error_first(run, cls, entry, use):
    code = """
import tarnex.terrava as tt
for attempt in range(2):
    try:
        %s
    except TypeError as e:
        print(e)
""" % use
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":" + entry})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [missing_message(cls, entry)] * 2
    assert not [c for c in r.log.calls(cls) if c[2].startswith("ctor_")]


def test_missing_enum_helper_leaves_members_working(run):
    cls = W + "WrpCs_AutoIds_92EB98DC"
    code = """
import tarnex.terrava as tt
print(tt.AutoIds.NUMBER == 1, tt.AutoIds._cast_from(tt.AutoIds.NUMBER, 5).code)
try:
    tt.AutoIds._is_assignable("x")
except TypeError as e:
    print("TypeError", "btp_GetType" in str(e))
"""
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":btp_GetType"})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["True 0", "TypeError True"]


# ---- enumerations ----------------------------------------------------------------------------------

ENUMS = {
    "AttributeDataType": ["INTEGER", "LONG", "GUID", "BOOLEAN", "DOUBLE", "DATE", "TIME", "DATE_TIME", "STRING"],
    "AutoIds": ["NONE", "NUMBER", "GUID"],
    "PointFormats": ["DECIMAL_DEGREES", "DEGREE_MINUTES_SECONDS", "DEGREE_DECIMAL_MINUTES", "GEO_REF", "MGRS",
                     "USNG", "GARS", "PLUS_CODE", "MAIDENHEAD", "UTM", "UPS"],
    "SpatialReferenceSystemMode": ["THROW_EXCEPTION", "WRITE_IN_SYSTEM_TABLE", "SETUP_TO_ZERO"],
}


@pytest.mark.parametrize("name", sorted(ENUMS))
def test_enumeration_members_values_and_order(name):
    cls = getattr(tt, name)
    assert issubclass(cls, enum.IntEnum)
    assert [(m.name, m.value) for m in cls] == [(n, i) for i, n in enumerate(ENUMS[name])]
    assert cls.__dict__["_tarnex_clr_castable_obj"] is Ellipsis
    assert (cls.__module__, cls.__qualname__) == ("tarnex.terrava", name)


def test_enumeration_calls_and_helpers():
    assert tt.AttributeDataType(7) is tt.AttributeDataType.DATE_TIME
    with pytest.raises(ValueError, match="^9 is not a valid AttributeDataType$"):
        tt.AttributeDataType(9)
    assert tt.AutoIds._cast_from(tt.AutoIds.NUMBER, tt.AutoIds.GUID).code == 0
    assert tt.AutoIds._cast_as(None).code == 0 and tt.AutoIds._cast_as(5).code == 0
    assert tt.AutoIds._is_assignable("text") is False
    assert "SpatialReferenceSystemMode" in repr(tt.SpatialReferenceSystemMode.SETUP_TO_ZERO.get_type())


def test_enumeration_converter_refuses_plain_ints_and_none():
    options = tt.DatabaseDriverOptions.__new__(tt.DatabaseDriverOptions)
    for value, name in ((1, "int"), (None, "NoneType"), (tt.AutoIds.NUMBER, "AutoIds")):
        with pytest.raises(TypeError) as e:
            options.spatial_reference_system_mode = value
        assert str(e.value) == "can't build SpatialReferenceSystemMode value from '%s'" % name


# ---- Drivers ---------------------------------------------------------------------------------------

FIELD_CLASSES = [
    ("esri_json", "esrijson.EsriJsonDriver"), ("gdal", "gdal.GdalDriver"), ("geo_json", "geojson.GeoJsonDriver"),
    ("geo_json_seq", "geojsonseq.GeoJsonSeqDriver"), ("in_memory", "inmemory.InMemoryDriver"),
    ("in_file", "infile.InFileDriver"), ("kml", "kml.KmlDriver"), ("shapefile", "shapefile.ShapefileDriver"),
    ("osm_xml", "osmxml.OsmXmlDriver"), ("gpx", "gpx.GpxDriver"), ("gml", "gml.GmlDriver"),
    ("file_gdb", "filegdb.FileGdbDriver"), ("topo_json", "topojson.TopoJsonDriver"),
    ("map_info_interchange", "mapinfointerchange.MapInfoInterchangeDriver"),
    ("map_info_tab", "mapinfotab.MapInfoTabDriver"), ("post_gis", "postgis.PostGisDriver"),
    ("sql_server", "sqlserver.SqlServerDriver"), ("esri_ascii", "esriascii.EsriAsciiDriver"),
    ("geo_tiff", "geotiff.GeoTiffDriver"), ("world_raster", "worldfile.WorldRasterDriver"),
    ("jpeg_w", "jpegw.JpegWDriver"), ("png_w", "pngw.PngWDriver"), ("bmp_w", "bmpw.BmpWDriver"),
    ("tiff_w", "tiffw.TiffWDriver"), ("xyz_tiles", "xyztile.XyzTilesDriver"), ("csv", "csv.CsvDriver"),
    ("geo_package", "geopackage.GeoPackageDriver"),
]


def test_drivers_fields_in_order_and_of_the_declared_class():
    names = [k for k, v in vars(tt.Drivers).items() if type(v).__name__ == "_FieldDescrType"]
    assert names == [f for f, _ in FIELD_CLASSES]
    for field, path in FIELD_CLASSES:
        driver = getattr(tt.Drivers, field)
        module, _, name = path.rpartition(".")
        assert type(driver) is getattr(getattr(tt.formats, module), name)
    assert issubclass(type(tt.Drivers.jpeg_w), tt.RasterDriver)
    assert tt.Drivers.xyz_tiles.__class__.__bases__ == (tt.Driver,)
    a, b = tt.Drivers.shapefile, tt.Drivers.shapefile
    assert a is not b and a == b
    assert tt.Drivers._is_assignable(tt.Drivers.kml) is False
    assert tt.Drivers._cast_to(tt.Drivers.kml).code == 0
    with pytest.raises(TypeError, match="cannot convert from  'int' to 'tarnex.terrava.Drivers'"):
        tt.Drivers._reinterpret_obj(5)


def test_drivers_field_null_and_throwing(run):
    code = """
import standin, tarnex.terrava as tt
standin.control().standin_set_type_behaviour(b"Tarnex.Terrava.Drivers", b"null_getsa_Csv")
print(tt.Drivers.csv)
standin.throw_on("%sWrpCs_Drivers_6EF51735", "getsa_Kml", "TerravaException", "no kml")
try:
    tt.Drivers.kml
except RuntimeError as e:
    print(e)
""" % W
    r = run(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[0] == "None"
    assert "no kml" in r.stdout.splitlines()[1]


# ---- driver groups ---------------------------------------------------------------------------------
# The format drivers try overloads of their own first: the base groups are called through the base class.

def log_entries(r, cls):
    return [c[2] for c in r.log.calls(W + cls)]


def through_base(call, cls):
    """"d.open_layer(x)" as a call of the base class's own group: "tt.FileDriver.open_layer(d, x)"."""
    base = {"WrpCs_FileDriv_5BD10E08": "FileDriver", "WrpCs_RasterDr_76857D51": "RasterDriver"}[cls]
    return re.sub(r"^d\.(\w+)\(", r"tt.%s.\1(d, " % base, call)


# The GeoJSON driver reads the file a path names, as FileDriver's overloads do: one that exists, empty.
@pytest.mark.parametrize("call, entry", [
    ("d.open_layer('/dev/null')", "call_000_OpenLayer"),
    ("d.open_layer(path='/dev/null')", "call_000_OpenLayer"),
    ("d.open_layer(None)", "call_000_OpenLayer"),
    ("d.open_layer('/dev/null', None)", "call_002_OpenLayer"),
    ("d.open_layer(path='/dev/null', options=None)", "call_002_OpenLayer"),
    ("d.create_layer('a.json', None)", "call_002_CreateLayer"),
    ("d.create_layer('a.json', None, None)", "call_006_CreateLayer"),
    ("d.create_layer('a', spatial_reference_system=None)", "call_004_CreateLayer"),
    ("d.edit_layer('a', None)", "call_000_EditLayer"),
    ("d.open_dataset('a')", "call_000_OpenDataset"),
    ("d.supports_spatial_reference_system(None)", "call_000_SupportsSpatialReferenceSystem"),
])
def test_file_driver_overload_choice(here, call, entry):
    r = here("import tarnex.terrava as tt\nd = tt.Drivers.geo_json\ntry:\n    print(type(%s).__name__)\n"
             "except RuntimeError as e:\n    print(e)"  # a null path is refused
             % through_base(call, "WrpCs_FileDriv_5BD10E08"))
    assert r.returncode == 0, r.stderr
    assert log_entries(r, "WrpCs_FileDriv_5BD10E08") == [entry]


def test_raster_driver_tries_its_inline_overload_first(here):
    r = here("import tarnex.terrava as tt\nprint(type(tt.Drivers.geo_tiff.open_layer('x.tif')).__name__)")
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "RasterLayer"
    assert log_entries(r, "WrpCs_RasterDr_76857D51") == ["call_001_OpenLayer"]


NO_FEATURE = '{"type": "FeatureCollection", "features": []}'  # a GeoJSON text; an empty one is no JSON
PATH_AND_SRS = """
import standin, _standin_probe as probe, tarnex.terrava as tt
p = tt.AbstractPath.from_local_path(%r)  # a file the GeoJSON driver reads, of no feature
s = standin.new_wrapped(tt.spatialreferencing.SpatialReferenceSystem,
                        "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem")
"""


@pytest.mark.parametrize("driver, call, cls, entry", [
    ("geo_json", "d.open_layer(p)", "WrpCs_FileDriv_5BD10E08", "call_001_OpenLayer"),
    ("geo_json", "d.open_layer(p, None)", "WrpCs_FileDriv_5BD10E08", "call_003_OpenLayer"),
    ("geo_json", "d.open_layer(path=p, options=None)", "WrpCs_FileDriv_5BD10E08", "call_003_OpenLayer"),
    ("geo_json", "d.create_layer(p)", "WrpCs_FileDriv_5BD10E08", "call_001_CreateLayer"),
    ("geo_json", "d.create_layer(p, None)", "WrpCs_FileDriv_5BD10E08", "call_003_CreateLayer"),
    ("geo_json", "d.create_layer('a', s)", "WrpCs_FileDriv_5BD10E08", "call_004_CreateLayer"),
    ("geo_json", "d.create_layer(p, s)", "WrpCs_FileDriv_5BD10E08", "call_005_CreateLayer"),
    ("geo_json", "d.create_layer('a', None, s)", "WrpCs_FileDriv_5BD10E08", "call_006_CreateLayer"),
    ("geo_json", "d.create_layer(p, None, None)", "WrpCs_FileDriv_5BD10E08", "call_007_CreateLayer"),
    ("geo_json", "d.edit_layer(p, None)", "WrpCs_FileDriv_5BD10E08", "call_001_EditLayer"),
    ("file_gdb", "d.open_dataset(p)", "WrpCs_FileDriv_5BD10E08", "call_001_OpenDataset"),
    ("file_gdb", "d.open_dataset('a', None)", "WrpCs_FileDriv_5BD10E08", "call_002_OpenDataset"),
    ("file_gdb", "d.open_dataset(p, None)", "WrpCs_FileDriv_5BD10E08", "call_003_OpenDataset"),
    ("file_gdb", "d.create_dataset('a')", "WrpCs_FileDriv_5BD10E08", "call_000_CreateDataset"),
    ("file_gdb", "d.create_dataset(p, None)", "WrpCs_FileDriv_5BD10E08", "call_003_CreateDataset"),
    ("geo_tiff", "d.open_layer(p, None)", "WrpCs_RasterDr_76857D51", "call_000_OpenLayer"),
    ("geo_tiff", "d.open_layer(p)", "WrpCs_RasterDr_76857D51", "call_002_OpenLayer"),
    ("geo_tiff", "d.open_layer('x.tif', None)", "WrpCs_RasterDr_76857D51", "call_003_OpenLayer"),
    ("geo_tiff", "d.open_layer(path='x.tif', options=None)", "WrpCs_RasterDr_76857D51", "call_003_OpenLayer"),
])
def test_overload_choice_with_path_objects_and_reference_systems(here, tmp_path, driver, call, cls, entry):
    (tmp_path / "a.json").write_text(NO_FEATURE)
    r = here(PATH_AND_SRS % str(tmp_path / "a.json") + "d = tt.Drivers.%s\nprint(type(%s).__name__)" % (
        driver, through_base(call, cls)))
    assert r.returncode == 0, r.stderr
    assert log_entries(r, cls) == [entry]


@pytest.mark.parametrize("method, attempts", [
    ("open_layer", 4), ("create_layer", 8), ("open_dataset", 4), ("create_dataset", 4)])
def test_a_standard_library_path_fails_every_attempt(method, attempts):
    import pathlib
    with pytest.raises(TypeError) as e:
        getattr(tt.FileDriver, method)(tt.Drivers.geo_json, pathlib.PurePosixPath("a.json"))
    assert e.value.args == (["can't build String from 'PurePosixPath'",
                             "can't build AbstractPath value from 'PurePosixPath'"] * (attempts // 2),)


def test_raster_driver_error_list_follows_its_attempt_order():
    with pytest.raises(TypeError) as e:
        tt.RasterDriver.open_layer(tt.Drivers.geo_tiff, 5)  # RasterDriver's own group
    assert e.value.args == ([
        "can't build AbstractPath value from 'int'",
        "can't build String from 'int'",
        "can't build AbstractPath value from 'int'",
        "can't build String from 'int'",
    ],)


def test_a_managed_failure_ends_the_group(run):
    code = """
import standin, tarnex.terrava as tt
standin.throw_on("%sWrpCs_FileDriv_5BD10E08", "call_000_OpenLayer", "IOException", "cannot open")
try:
    tt.Drivers.geo_json.open_layer("a.json")
except RuntimeError as e:
    print(e)
""" % W
    r = run(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "Proxy error(IOException): cannot open"
    assert log_entries(r, "WrpCs_FileDriv_5BD10E08") == ["call_000_OpenLayer"]


def test_results_are_wrapped_as_the_declared_class(tmp_path):
    (tmp_path / "a.json").write_text(NO_FEATURE)
    layer = tt.Drivers.geo_json.open_layer(str(tmp_path / "a.json"))  # the driver reads the file
    assert type(layer) is tt.VectorLayer
    assert type(tt.Drivers.file_gdb.open_dataset("a.gdb")) is tt.Dataset
    assert tt.Drivers.geo_json.can_create_layers is False


class FileDriverGroups:
    """A driver's FileDriver groups, called through FileDriver."""

    def __init__(self, driver):
        self.driver = driver

    def __getattr__(self, name):
        return lambda *args, **kwargs: getattr(tt.FileDriver, name)(self.driver, *args, **kwargs)


def test_no_overload_parses_gives_the_list_of_messages():
    d = FileDriverGroups(tt.Drivers.geo_json)
    with pytest.raises(TypeError) as e:
        d.open_layer(5)
    # The two-parameter attempts convert the path before they find `options` missing, as the parser does.
    assert e.value.args == (["can't build String from 'int'", "can't build AbstractPath value from 'int'"] * 2,)
    with pytest.raises(TypeError) as e:
        d.edit_layer("a")
    assert e.value.args[0] == ["function missing required argument 'options' (pos 2)",
                               "can't build AbstractPath value from 'str'"]
    with pytest.raises(TypeError) as e:
        d.open_layer("a", None, None)
    assert e.value.args[0] == ["function takes at most 1 argument (3 given)"] * 2 + \
        ["function takes at most 2 arguments (3 given)"] * 2
    with pytest.raises(TypeError) as e:
        d.open_layer(path="a", options=None, extra=1)
    assert len(e.value.args[0]) == 4


def test_shape_failures_match_the_parser_messages_in_order():
    """Attempts skipped for their shape report the parser's own message, as if each had been parsed."""
    d = FileDriverGroups(tt.Drivers.geo_json)
    with pytest.raises(TypeError) as e:
        d.open_layer(5, options=None)
    assert e.value.args[0] == [
        "function takes at most 1 argument (2 given)",
        "function takes at most 1 argument (2 given)",
        "can't build String from 'int'",
        "can't build AbstractPath value from 'int'",
    ]


def test_capability_properties_are_read_only():
    d = tt.Drivers.geo_json
    with pytest.raises(AttributeError,
            match=r"^attribute 'can_create_layers' of 'tarnex\.terrava\.formats\.geojson\.GeoJsonDriver' objects is "
                  r"not writable$"):
        d.can_create_layers = True


# ---- driver options --------------------------------------------------------------------------------

def test_options_properties_store_and_convert(here):
    # Options objects come only from managed code; here one made by the stand-in directly.
    r = here("""
import ctypes, standin, tarnex.terrava as tt
o = tt.DatabaseDriverOptions.__new__(tt.DatabaseDriverOptions)
ctypes.c_void_p.from_address(id(o) + object.__basicsize__).value = standin.new_object("Tarnex.Terrava.DatabaseDriverOptions")
o.validate_geometries_on_write = True
print(o.validate_geometries_on_write)
try:
    o.validate_geometries_on_write = 1
except TypeError as e:
    print(e)
o.delete_near_points_distance = 5
print(o.delete_near_points_distance)
print(o.xy_precision_model)
o.spatial_reference_system_mode = tt.SpatialReferenceSystemMode.SETUP_TO_ZERO
print(repr(o.spatial_reference_system_mode))
try:
    del o.linearization_tolerance
except TypeError:
    print("refused")
""")
    assert r.returncode == 0, r.stderr
    out = r.stdout.splitlines()
    assert out[0] == "True"
    assert out[1] == "can't build bool from 'int'"
    assert out[2] == "5.0"
    assert out[3] == "None"
    assert out[4] == "<SpatialReferenceSystemMode.SETUP_TO_ZERO: 2>"
    assert out[5] == "refused"
    sets = [c for c in r.log.calls(W + "WrpCs_DriverOp_1DB1EEFC") if c[2].startswith("set_")]
    assert [(c[2], c[4]) for c in sets] == [("set_ValidateGeometriesOnWrite", "True"),
                                            ("set_DeleteNearPointsDistance", "5")]


# ---- TerravaException ------------------------------------------------------------------------------

def test_terrava_exception(here):
    r = here("""
import tarnex.terrava as tt
for args, kw in (((), {}), (("boom",), {}), ((), {"message": "boom"}), ((None,), {})):
    tt.TerravaException(*args, **kw)
try:
    tt.TerravaException(5)
except TypeError as e:
    print(e.args[0])
e = tt.TerravaException("x")
print(isinstance(e, Exception), str(e))
""")
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    assert lines[0] == str(["function takes at most 0 arguments (1 given)", "can't build String from 'int'"])
    assert lines[1] == "False Tarnex.Terrava.TerravaException"
    ctors = [(c[2], c[3:]) for c in r.log.calls(W + "WrpCs_TerravaE_59103FE8")]
    assert [c[0] for c in ctors] == ["ctor_000_TerravaException", "ctor_001_TerravaException",
                                     "ctor_001_TerravaException", "ctor_001_TerravaException",
                                     "ctor_001_TerravaException"]
    assert ctors[3][1] == ("None",)


def test_initialising_twice_keeps_only_the_second_managed_object():
    import ctypes
    handle = lambda o: ctypes.c_void_p.from_address(id(o) + object.__basicsize__).value
    e = tt.TerravaException("first")
    first = handle(e)
    e.__init__("second")
    control = standin.control()
    assert handle(e) != first and control.standin_is_live(handle(e)) and not control.standin_is_live(first)


def test_the_exception_wrapper_cannot_be_raised():
    with pytest.raises(TypeError, match="BaseException"):
        raise tt.TerravaException("x")


def test_enum_cast_to_reaches_the_managed_side_with_a_null_object(here):
    r = here("import tarnex.terrava as tt\nprint(tt.AutoIds._cast_to(None).code)\n"
            "print(tt.AutoIds._cast_as(None).code, tt.AutoIds._cast_as(5).code)")
    assert r.returncode == 0, r.stderr
    entries = [c[2:] for c in r.log.calls(W + "WrpCs_AutoIds_92EB98DC")]
    assert [e[0] for e in entries] == ["btp_CastTo"]
    assert "0x0" in entries[0][1]
