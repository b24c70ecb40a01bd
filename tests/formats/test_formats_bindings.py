"""The text and XML driver modules: their types, marks and interface sets, and the entry list each type's
first use binds, in order."""
import pytest

import tarnex.terrava as tt

F = tt.formats
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats."
HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]
ENUM_HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs",
                "btp_IsAssignable", "btp_GetType"]
CAPABILITIES = ["get_CanCreateLayers", "get_CanOpenLayers", "get_CanCreateDatasets"]
# Entries of members that wait for the generic list, array and read-only list wrappers.
PENDING = {"get_RegionList", "get_GroundOverlayList", "get_NetworkLinkList", "get_Features", "get_ItemIcons",
           "set_ItemIcons"}


def calls(name, count):
    return ["call_%03d_%s" % (i, name) for i in range(count)]


def rw(*names):
    return [x + n for n in names for x in ("get_", "set_")]


def driver(open_count=3, create_count=4, extra=()):
    return calls("OpenLayer", open_count) + calls("CreateLayer", create_count) + \
        ["call_000_SupportsSpatialReferenceSystem"] + list(extra) + CAPABILITIES + HELPERS


def ctor(name, *rest):
    return ["ctor_000_" + name] + list(rest) + HELPERS


def styles(cls):
    return W + "WrpNs_Kml.WrpNs_Styles." + cls


def fields(cls):
    return W + "WrpNs_Kml.WrpNs_SpecificFields." + cls


BOX = rw("North", "South", "East", "West", "MinAltitude", "MaxAltitude", "Rotation") + HELPERS

# Python type -> (managed wrapper class, the entries the Parts print, in binding order).
BINDINGS = {
    "topojson.TopoJsonDriver": (W + "WrpNs_TopoJson.WrpCs_TopoJson_D5E4964E", driver()),
    "topojson.TopoJsonOptions": (W + "WrpNs_TopoJson.WrpCs_TopoJson_5B87EEF9", ctor(
        "TopoJsonOptions", *rw("NestedPropertiesSeparator", "ObjectNameAttribute", "DefaultObjectName", "Transform",
                               "QuantizationNumber"))),
    "topojson.TopoJsonTransform": (W + "WrpNs_TopoJson.WrpCs_TopoJson_4F083900", ctor(
        "TopoJsonTransform", *rw("XTranslate", "YTranslate", "XScale", "YScale"))),
    "geojson.GeoJsonDriver": (W + "WrpNs_GeoJson.WrpCs_GeoJsonD_75329FB2",
                              calls("OpenLayer", 3) + calls("OpenAsGeoJsonLayer", 2) + calls("CreateLayer", 4)
                              + ["call_000_SupportsSpatialReferenceSystem"] + CAPABILITIES + HELPERS),
    "geojson.GeoJsonLayer": (W + "WrpNs_GeoJson.WrpCs_GeoJsonL_58021170",
                             ["get_GeometryType", "get_Driver", "get_SpatialReferenceSystem", "get_Root"] + HELPERS),
    "geojson.GeoJsonOptions": (W + "WrpNs_GeoJson.WrpCs_GeoJsonO_BB1D4D88", ctor(
        "GeoJsonOptions", *rw("AttributesSkip", "GeometryAsCollection", "NestedPropertiesSeparator",
                              "WriteBoundingBoxes", "ReadBoundingBoxes", "AutoId", "Name", "Description",
                              "ArrayAsString", "DateAsString", "WriteUnsetAttribute"))),
    "geojsonseq.GeoJsonSeqDriver": (W + "WrpNs_GeoJsonSeq.WrpCs_GeoJsonS_05C24772", driver()),
    "geojsonseq.GeoJsonSeqOptions": (W + "WrpNs_GeoJsonSeq.WrpCs_GeoJsonS_CB8C5D1E", ctor(
        "GeoJsonSeqOptions", *rw("AttributesSkip", "GeometryAsCollection", "NestedPropertiesSeparator", "AutoId",
                                 "ArrayAsString", "DateAsString", "WriteUnsetAttribute"))),
    "esrijson.EsriJsonDriver": (W + "WrpNs_EsriJson.WrpCs_EsriJson_ED73F1B2",
                                calls("CreateLayer", 4) + calls("OpenLayer", 3)
                                + ["call_000_SupportsSpatialReferenceSystem"] + CAPABILITIES + HELPERS),
    "esrijson.EsriJsonOptions": (W + "WrpNs_EsriJson.WrpCs_EsriJson_837BBA1C",
                                 ctor("EsriJsonOptions", *rw("NestedPropertiesSeparator"))),
    "gml.GmlDriver": (W + "WrpNs_Gml.WrpCs_GmlDrive_45440B74", driver(create_count=5)),
    "gml.GmlOptions": (W + "WrpNs_Gml.WrpCs_GmlOptio_8B34BF36", ctor(
        "GmlOptions", *rw("LoadSchemasFromInternet", "NestedPropertiesSeparator", "SchemaLocation",
                          "ApplicationNamespace", "RestoreSchema"))),
    "gpx.GpxDriver": (W + "WrpNs_Gpx.WrpCs_GpxDrive_3582B3DB", driver()),
    "gpx.GpxOptions": (W + "WrpNs_Gpx.WrpCs_GpxOptio_FBE588D4", ctor(
        "GpxOptions", *rw("ZAttribute", "MAttribute", "ReadNestedAttributes"), "get_NestedAttributeSeparator")),
    "osmxml.OsmXmlDriver": (W + "WrpNs_OsmXml.WrpCs_OsmXmlDr_D5B1CF9C", driver()),
    "osmxml.OsmXmlOptions": (W + "WrpNs_OsmXml.WrpCs_OsmXmlOp_5B9CECBA", ctor(
        "OsmXmlOptions", *rw("ReportAllNodes", "ReportAllWays", "ReportCommonAttributes", "WriteCommonAttributes"))),
    "kml.KmlDriver": (W + "WrpNs_Kml.WrpCs_KmlDrive_D5E046F4", driver(extra=["call_000_OpenAsKmlLayer"])),
    "kml.KmlLayer": (W + "WrpNs_Kml.WrpCs_KmlLayer_F8A7066B",
                     ["get_Root", "get_RegionList", "get_GroundOverlayList", "get_NetworkLinkList", "get_GeometryType",
                      "get_Driver", "get_SpatialReferenceSystem", "get_Features", "get_Count", "btp_SqGetItem",
                      "btp_SqGetItemNoCheck"] + HELPERS),
    "kml.KmlOptions": (W + "WrpNs_Kml.WrpCs_KmlOptio_5BE334C5", ctor(
        "KmlOptions", *rw("SymbolToReplaceInvalidChars", "DocumentId", "AutoId", "AltitudeMode"))),
    "kml.AltitudeModes": (W + "WrpNs_Kml.WrpCs_Altitude_61D100D9", ENUM_HELPERS),
    "kml.specificfields.IconInfo": (fields("WrpCs_IconInfo_5BDD3682"), ctor("IconInfo", *rw("Href"))),
    "kml.specificfields.KmlGroundOverlayInfo": (fields("WrpCs_KmlGroun_3DC83356"), rw(
        "Name", "Visibility", "Icon", "LatLonBox", "DrawOrder") + HELPERS),
    "kml.specificfields.KmlLatLonAltBox": (fields("WrpCs_KmlLatLo_1CB199D7"), BOX),
    "kml.specificfields.KmlLatLonBox": (fields("WrpCs_KmlLatLo_35384B2E"), BOX),
    "kml.specificfields.KmlLodSettings": (fields("WrpCs_KmlLodSe_8E2080E8"), rw(
        "MinLodPixels", "MaxLodPixels", "MinFadeExtent", "MaxFadeExtent") + HELPERS),
    "kml.specificfields.KmlNetworkLinkInfo": (fields("WrpCs_KmlNetwo_44B4EBA9"), rw("Link", "Region") + HELPERS),
    "kml.specificfields.KmlRegionInfo": (fields("WrpCs_KmlRegio_B2A0BAD5"), rw("LatLonAltBox", "Lod", "Id") + HELPERS),
    "kml.specificfields.LinkInfo": (fields("WrpCs_LinkInfo_181235D1"), rw("Href") + HELPERS),
    "kml.styles.KmlAbstractColorStyle": (styles("WrpCs_KmlAbstr_FB305F06"),
                                         ctor("KmlAbstractColorStyle", *rw("Color", "ColorMode"))),
    "kml.styles.KmlBalloonStyle": (styles("WrpCs_KmlBallo_93BE0E98"), ctor(
        "KmlBalloonStyle", *rw("BackgroundColor", "TextColor", "Text", "DisplayMode"))),
    "kml.styles.KmlCoordinate": (styles("WrpCs_KmlCoord_631D31E4"),
                                 ctor("KmlCoordinate", *rw("X", "Y", "XUnits", "YUnits"))),
    "kml.styles.KmlFeatureStyle": (styles("WrpCs_KmlFeatu_62C8BF78"), ctor(
        "KmlFeatureStyle", *rw("Line", "Polygon", "Icon", "Label", "Balloon", "List"))),
    "kml.styles.KmlIconResource": (styles("WrpCs_KmlIconR_E01BA7A5"), ctor("KmlIconResource", *rw("Href"))),
    "kml.styles.KmlIconStyle": (styles("WrpCs_KmlIconS_FDD49B2F"),
                                ctor("KmlIconStyle", *rw("Scale", "Heading", "Resource", "HotSpot"))),
    "kml.styles.KmlItemIcon": (styles("WrpCs_KmlItemI_EF4B6B6A"), ctor("KmlItemIcon", *rw("State", "SubState", "Href"))),
    "kml.styles.KmlLabelStyle": (styles("WrpCs_KmlLabel_380AD726"), ctor("KmlLabelStyle", *rw("Scale"))),
    "kml.styles.KmlLineStyle": (styles("WrpCs_KmlLineS_A859668A"), ctor("KmlLineStyle", *rw("Width"))),
    "kml.styles.KmlListStyle": (styles("WrpCs_KmlListS_9C03AE10"), ctor(
        "KmlListStyle", *rw("ItemType", "BackgroundColor", "ItemIcons", "MaxSnippetLines"))),
    "kml.styles.KmlPolygonStyle": (styles("WrpCs_KmlPolyg_2ACDD875"), ctor("KmlPolygonStyle", *rw("Fill", "Outline"))),
    "kml.styles.KmlColorModes": (styles("WrpCs_KmlColor_5C968783"), ENUM_HELPERS),
    "kml.styles.KmlDisplayModes": (styles("WrpCs_KmlDispl_1B32E03B"), ENUM_HELPERS),
    "kml.styles.KmlItemIconStates": (styles("WrpCs_KmlItemI_D3C3499E"), ENUM_HELPERS),
    "kml.styles.KmlItemTypes": (styles("WrpCs_KmlItemT_0F93DC3D"), ENUM_HELPERS),
    "kml.styles.KmlUnits": (styles("WrpCs_KmlUnits_F4859F7C"), ENUM_HELPERS),
}

# The stub sizes the Parts give, where they give one.
SIZES = {"kml.KmlDriver": 17, "kml.KmlLayer": 16, "kml.KmlOptions": 14, "gml.GmlDriver": 17, "gpx.GpxDriver": 16,
         "gml.GmlOptions": 16, "gpx.GpxOptions": 13, "kml.styles.KmlFeatureStyle": 18, "kml.styles.KmlListStyle": 14,
         "kml.specificfields.KmlLatLonBox": 19, "kml.specificfields.KmlGroundOverlayInfo": 15}


def python_type(path):
    t = F
    for part in path.split("."):
        t = getattr(t, part)
    return t


def test_the_parts_stub_sizes():
    for name, size in SIZES.items():
        assert len(BINDINGS[name][1]) == size, name


def test_every_type_of_the_modules_is_listed():
    seen = set()
    for module in ("topojson", "geojson", "geojsonseq", "esrijson", "gml", "gpx", "osmxml", "kml",
                   "kml.specificfields", "kml.styles"):
        m = python_type(module)
        seen |= {module + "." + k for k, v in vars(m).items() if isinstance(v, type)}
    assert seen == set(BINDINGS)
    assert len(seen) == 44


def test_first_use_binds_each_stub_in_the_order_the_parts_print(run):
    # One interpreter: every stub binds once, whichever type's use reaches it first.
    code = "import tarnex.terrava as tt\nF = tt.formats\n" + "".join(
        "F.%s._type_of()\n" % name for name in sorted(BINDINGS))
    r = run(code)
    assert r.returncode == 0, r.stderr
    for name, (cls, entries) in BINDINGS.items():
        expected = [e for e in entries if e not in PENDING]
        assert [(b[2], b[3]) for b in r.log.binds(cls)] == [(e, "0") for e in expected], name


@pytest.mark.parametrize("module, types, interfaces", [
    ("geojson", ["GeoJsonDriver", "GeoJsonLayer", "GeoJsonOptions"], {"GeoJsonLayer": {"_IterableWrapper",
                                                                                     "_IDisposableWrapper"}}),
    ("kml", ["KmlDriver", "KmlLayer", "KmlOptions"], {"KmlLayer": {"_IterableWrapper", "_IDisposableWrapper"}}),
    ("kml.styles", ["KmlAbstractColorStyle", "KmlBalloonStyle", "KmlCoordinate", "KmlFeatureStyle", "KmlIconResource",
                    "KmlIconStyle", "KmlItemIcon", "KmlLabelStyle", "KmlLineStyle", "KmlListStyle",
                    "KmlPolygonStyle"], {"KmlFeatureStyle": {"IFeatureStyle"}}),
    ("osmxml", ["OsmXmlDriver", "OsmXmlOptions"], {}),
])
def test_marks_and_interface_sets_in_the_own_dictionary(module, types, interfaces):
    m = python_type(module)
    assert [k for k, v in vars(m).items() if isinstance(v, type) and not issubclass(v, int)] == types
    for name in types:
        d = vars(getattr(m, name))
        assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
        if name in interfaces:
            assert {t.__name__ for t in d["_additional_interfaces"]} == interfaces[name]
            assert d["_implicit_interfaces"] == d["_additional_interfaces"]
        else:
            assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d


ENUMS = {
    "kml.AltitudeModes": ["NONE", "RELATIVE_TO_GROUND", "CLAMP_TO_GROUND", "ABSOLUTE"],
    "kml.styles.KmlColorModes": ["NORMAL", "RANDOM"],
    "kml.styles.KmlDisplayModes": ["SHOW", "HIDE"],
    "kml.styles.KmlItemIconStates": ["NONE", "OPEN", "CLOSED", "ERROR", "FETCHING0", "FETCHING1", "FETCHING2"],
    "kml.styles.KmlItemTypes": ["RADIO_FOLDER", "CHECK", "CHECK_HIDE_CHILDREN", "CHECK_OFF_ONLY"],
    "kml.styles.KmlUnits": ["PIXELS", "FRACTION", "INSET_PIXELS"],
}


@pytest.mark.parametrize("name", sorted(ENUMS))
def test_enumerations(name):
    cls = python_type(name)
    assert [(m.name, m.value) for m in cls] == [(n, i) for i, n in enumerate(ENUMS[name])]
    assert cls.__name__ == name.rpartition(".")[2]
    d = vars(cls)
    assert d["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in d


def test_module_attributes_in_the_order_they_are_added():
    assert [k for k in vars(F.kml) if not k.startswith("__")] == [
        "specificfields", "styles", "AltitudeModes", "KmlDriver", "KmlLayer", "KmlOptions"]
    assert [k for k in vars(F.kml.styles) if not k.startswith("__")] == [
        "KmlColorModes", "KmlDisplayModes", "KmlItemIconStates", "KmlItemTypes", "KmlUnits", "KmlAbstractColorStyle",
        "KmlBalloonStyle", "KmlCoordinate", "KmlFeatureStyle", "KmlIconResource", "KmlIconStyle", "KmlItemIcon",
        "KmlLabelStyle", "KmlLineStyle", "KmlListStyle", "KmlPolygonStyle"]
    assert F.kml.__package__ == "tarnex.terrava.formats.kml" and F.kml.__path__ == []
    for leaf in (F.kml.styles, F.kml.specificfields):
        assert leaf.__package__ == "tarnex.terrava.formats.kml" and "__path__" not in vars(leaf)


@pytest.mark.parametrize("name, base", [
    ("topojson.TopoJsonDriver", tt.FileDriver), ("topojson.TopoJsonOptions", tt.DriverOptions),
    ("topojson.TopoJsonTransform", object), ("geojson.GeoJsonLayer", tt.VectorLayer),
    ("kml.KmlLayer", tt.VectorLayer), ("kml.specificfields.IconInfo", tt.XmlNodeLink),
    ("kml.styles.KmlFeatureStyle", tt.FeatureStyle), ("kml.styles.KmlLineStyle", F.kml.styles.KmlAbstractColorStyle),
    ("kml.styles.KmlAbstractColorStyle", object), ("osmxml.OsmXmlOptions", tt.DriverOptions),
])
def test_bases(name, base):
    assert python_type(name).__bases__ == (base,)


@pytest.mark.parametrize("name", [n for n in BINDINGS if n.endswith("Driver") or n.endswith("Layer")]
                         + ["kml.specificfields.KmlLatLonBox", "kml.specificfields.LinkInfo"])
def test_not_constructible(name):
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        python_type(name)()
