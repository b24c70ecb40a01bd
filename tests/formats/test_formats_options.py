"""Options, KML specific fields and KML styles: every property kind set and read back, the refusals with
their messages, constructors, and deletion refused without a managed call."""
import pytest

import standin
import tarnex.kestrine as kestrine
import tarnex.terrava as tt

F = tt.formats
K = F.kml
ST = F.kml.styles
SF = F.kml.specificfields


def made(cls_path):
    t = F
    for part in cls_path.split("."):
        t = getattr(t, part)
    return t()


# (options class, property, value set, value read back)
ROUND_TRIPS = [
    ("geojson.GeoJsonOptions", "write_bounding_boxes", True, True),
    ("geojson.GeoJsonOptions", "name", "layer", "layer"),
    ("geojson.GeoJsonOptions", "description", None, None),
    ("geojson.GeoJsonOptions", "auto_id", tt.AutoIds.GUID, tt.AutoIds.GUID),
    ("geojson.GeoJsonOptions", "validate_geometries_on_write", True, True),  # inherited from DriverOptions
    ("geojsonseq.GeoJsonSeqOptions", "date_as_string", True, True),
    ("esrijson.EsriJsonOptions", "nested_properties_separator", "/", "/"),
    ("topojson.TopoJsonOptions", "quantization_number", 5, 5),
    ("topojson.TopoJsonOptions", "quantization_number", None, None),
    ("topojson.TopoJsonOptions", "default_object_name", "o", "o"),
    ("gml.GmlOptions", "restore_schema", True, True),
    ("gml.GmlOptions", "schema_location", None, None),
    ("gpx.GpxOptions", "z_attribute", "ele", "ele"),
    ("osmxml.OsmXmlOptions", "report_all_ways", True, True),
    ("kml.KmlOptions", "symbol_to_replace_invalid_chars", "_", "_"),
    ("kml.KmlOptions", "symbol_to_replace_invalid_chars", "\u00e9", "\u00e9"),
    ("kml.KmlOptions", "altitude_mode", K.AltitudeModes.CLAMP_TO_GROUND, K.AltitudeModes.CLAMP_TO_GROUND),
    ("kml.KmlOptions", "document_id", "doc", "doc"),
    ("kml.styles.KmlCoordinate", "x", 2, 2.0),
    ("kml.styles.KmlCoordinate", "y_units", ST.KmlUnits.FRACTION, ST.KmlUnits.FRACTION),
    ("kml.styles.KmlListStyle", "max_snippet_lines", -3, -3),
    ("kml.styles.KmlListStyle", "item_type", ST.KmlItemTypes.CHECK_OFF_ONLY, ST.KmlItemTypes.CHECK_OFF_ONLY),
    ("kml.styles.KmlPolygonStyle", "outline", False, False),
    ("kml.styles.KmlBalloonStyle", "text", "hi", "hi"),
    ("kml.styles.KmlBalloonStyle", "display_mode", ST.KmlDisplayModes.HIDE, ST.KmlDisplayModes.HIDE),
    ("kml.styles.KmlItemIcon", "sub_state", ST.KmlItemIconStates.FETCHING2, ST.KmlItemIconStates.FETCHING2),
    ("kml.styles.KmlIconStyle", "heading", 1.5, 1.5),
    ("kml.styles.KmlLineStyle", "color_mode", ST.KmlColorModes.RANDOM, ST.KmlColorModes.RANDOM),  # inherited
]


@pytest.mark.parametrize("cls, name, value, back", ROUND_TRIPS)
def test_set_and_read_back(cls, name, value, back):
    o = made(cls)
    setattr(o, name, value)
    got = getattr(o, name)
    assert got == back and type(got) is type(back)


def test_nullable_values_start_empty_and_clear():
    t = F.topojson.TopoJsonOptions()
    assert t.quantization_number is None
    box = made_box()
    assert box.rotation is None
    box.rotation = 3
    assert box.rotation == 3.0 and type(box.rotation) is float
    box.rotation = None
    assert box.rotation is None


def made_box():
    # The boxes come only from a document; one made by the stand-in directly here.
    import ctypes
    box = SF.KmlLatLonBox.__new__(SF.KmlLatLonBox)
    ctypes.c_void_p.from_address(id(box) + object.__basicsize__).value = standin.new_object(
        "Tarnex.Terrava.Formats.Kml.SpecificFields.KmlLatLonBox")
    return box


@pytest.mark.parametrize("cls, name, value, error, message", [
    ("geojson.GeoJsonOptions", "attributes_skip", 1, TypeError, "can't build bool from 'int'"),
    ("geojson.GeoJsonOptions", "name", 5, TypeError, "can't build String from 'int'"),
    ("geojson.GeoJsonOptions", "auto_id", 1, TypeError, "can't build AutoIds value from 'int'"),
    ("topojson.TopoJsonOptions", "quantization_number", True, TypeError, "integer argument expected, got 'bool'"),
    ("topojson.TopoJsonOptions", "quantization_number", 2 ** 31, OverflowError,
     "value '2147483648' is out of the INT32 range"),
    ("topojson.TopoJsonOptions", "transform", F.topojson.TopoJsonOptions(), TypeError,
     "can't build TopoJsonTransform value from 'tarnex.terrava.formats.topojson.TopoJsonOptions'"),
    ("kml.KmlOptions", "altitude_mode", 2, TypeError, "can't build AltitudeModes value from 'int'"),
    ("kml.KmlOptions", "altitude_mode", tt.AutoIds.NUMBER, TypeError, "can't build AltitudeModes value from 'AutoIds'"),
    ("kml.styles.KmlLineStyle", "color_mode", ST.KmlDisplayModes.HIDE, TypeError,
     "can't build KmlColorModes value from 'KmlDisplayModes'"),
    ("kml.styles.KmlCoordinate", "x_units", 1, TypeError, "can't build KmlUnits value from 'int'"),
    ("kml.styles.KmlCoordinate", "x", True, TypeError, "numeric argument expected, got 'bool'"),
    ("kml.styles.KmlLineStyle", "color", "red", TypeError, "can't build Color value from 'str'"),
    ("kml.styles.KmlFeatureStyle", "line", ST.KmlPolygonStyle(), TypeError,
     "can't build KmlLineStyle value from 'tarnex.terrava.formats.kml.styles.KmlPolygonStyle'"),
    ("kml.styles.KmlListStyle", "max_snippet_lines", 2 ** 31, OverflowError,
     "value '2147483648' is out of the INT32 range"),
])
def test_refusals_change_nothing(cls, name, value, error, message):
    o = made(cls)
    before = getattr(o, name)
    with pytest.raises(error) as e:
        setattr(o, name, value)
    assert str(e.value) == message
    assert getattr(o, name) == before


@pytest.mark.parametrize("value", ["", "ab", "\U0001F600"])
def test_a_char_is_one_utf16_unit(value):
    with pytest.raises(TypeError, match="^string must contain one UTF-16 code unit$"):
        K.KmlOptions().symbol_to_replace_invalid_chars = value


def test_deleting_a_settable_property_is_a_type_error_without_managed_call(here):
    r = here("""
import tarnex.terrava as tt
o = tt.formats.kml.KmlOptions()
o.document_id = "kept"
for name in ("document_id", "altitude_mode", "symbol_to_replace_invalid_chars"):
    try:
        delattr(o, name)
    except TypeError:
        print("TypeError")
print(o.document_id)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["TypeError"] * 3 + ["kept"]
    assert [c[2] for c in r.log.kind("call") if c[2].startswith("set_")] == ["set_DocumentId"]


def test_a_read_only_property_has_no_setter():
    o = F.gpx.GpxOptions()
    assert o.nested_attribute_separator is None
    with pytest.raises(AttributeError,
            match=r"^attribute 'nested_attribute_separator' of 'tarnex\.terrava\.formats\.gpx\.GpxOptions' objects is "
                  r"not writable$"):
        o.nested_attribute_separator = "/"


@pytest.mark.parametrize("cls", [c for c, *_ in ROUND_TRIPS if not c.startswith("kml.styles")])
def test_options_take_no_arguments(cls):
    t = F
    for part in cls.split("."):
        t = getattr(t, part)
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        t(None)
    with pytest.raises(TypeError, match=r"^function takes at most 0 keyword arguments \(1 given\)$"):
        t(x=1)


def test_colours_cross_as_records_of_the_drawing_companion():
    style = ST.KmlBalloonStyle()
    assert style.background_color == kestrine.Color(0)  # an empty record reads as the zero colour
    style.background_color = kestrine.Color(0xFF336699)
    style.text_color = 0x80FFFFFF  # the companion also takes a plain ARGB value
    assert (style.background_color, style.text_color) == (kestrine.Color(0xFF336699), kestrine.Color(0x80FFFFFF))
    line = ST.KmlLineStyle()
    line.color = kestrine.Color(0xFF000080, known_color=7)
    assert repr(line.color) == "Color(0xFF000080, known_color=7)"


def test_class_properties_give_new_wrappers_of_the_declared_class():
    style = ST.KmlFeatureStyle()
    assert style.line is None
    line = ST.KmlLineStyle()
    line.width = 4
    style.line = line
    got = style.line
    assert type(got) is ST.KmlLineStyle and got == line and got is not line and got.width == 4.0
    style.line = None
    assert style.line is None
    icon = ST.KmlIconStyle()
    icon.hot_spot = ST.KmlCoordinate()
    assert type(icon.hot_spot) is ST.KmlCoordinate
    assert isinstance(style, tt.FeatureStyle)


def test_topojson_transform_takes_its_values_in_parameter_order(here):
    r = here("""
import tarnex.terrava as tt
T = tt.formats.topojson.TopoJsonTransform
t = T(y_scale=4, x_scale=3.5, y_translate=2, x_translate=1)
t.y_scale = 8
print(t.y_scale)
o = tt.formats.topojson.TopoJsonOptions()
o.transform = t
print(type(o.transform).__name__, o.transform == t)
o.transform = None
print(o.transform)
try:
    T(1, 2, 3)
except TypeError:
    print("TypeError")
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["8.0", "TopoJsonTransform True", "None", "TypeError"]
    ctor = r.log.calls("WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_TopoJson.WrpCs_TopoJson_4F083900",
                       "ctor_000_TopoJsonTransform")
    assert [c[3:] for c in ctor] == [("1", "2", "3.5", "4")]


def test_icon_info_takes_a_node_link(run):
    r = run("""
import tarnex.terrava as tt
I = tt.formats.kml.specificfields.IconInfo
a = I(None)
b = I(link=a)
a.href = "http://x/icon.png"
print(a.href, b.href)
try:
    I("a")
except TypeError as e:
    print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["http://x/icon.png None", "can't build NodeLink value from 'str'"]
    ctors = r.log.calls("WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_Kml.WrpNs_SpecificFields."
                        "WrpCs_IconInfo_5BDD3682", "ctor_000_IconInfo")
    assert ctors[0][3] == "0x0" and ctors[1][3] != "0x0"


def test_a_managed_value_without_member_raises_the_enumeration_error():
    o = K.KmlOptions()
    import ctypes
    handle = ctypes.c_void_p.from_address(id(o) + object.__basicsize__).value
    standin.control().standin_set_int(handle, b"AltitudeMode", 9)
    with pytest.raises(ValueError, match="^9 is not a valid AltitudeModes$"):
        o.altitude_mode


def test_options_of_another_class_are_refused_unless_the_managed_side_accepts_them():
    box = made_box()
    alt = SF.KmlLatLonAltBox.__new__(SF.KmlLatLonAltBox)
    overlay = SF.KmlGroundOverlayInfo.__new__(SF.KmlGroundOverlayInfo)
    import ctypes
    ctypes.c_void_p.from_address(id(overlay) + object.__basicsize__).value = standin.new_object(
        "Tarnex.Terrava.Formats.Kml.SpecificFields.KmlGroundOverlayInfo")
    overlay.lat_lon_box = box
    assert overlay.lat_lon_box == box
    with pytest.raises(TypeError, match="^can't build KmlLatLonBox value from "
                                        "'tarnex.terrava.formats.kml.specificfields.KmlLatLonAltBox'$"):
        overlay.lat_lon_box = alt
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        overlay.visibility = 1
