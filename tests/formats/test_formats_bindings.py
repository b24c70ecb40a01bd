"""The text and XML driver modules: their types, marks and interface sets, and the entry list each type's
first use binds, in order."""
import pytest

import tarnex.terrava as tt

F = tt.formats
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats."
HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]
ENUM_HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs",
                "btp_IsAssignable", "btp_GetType"]
INTERFACE_HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"]
CAPABILITIES = ["get_CanCreateLayers", "get_CanOpenLayers", "get_CanCreateDatasets"]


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

# Python type -> (managed wrapper class, its entries in binding order).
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

# The entry count of each stub, where it is known.
SIZES = {"kml.KmlDriver": 17, "kml.KmlLayer": 16, "kml.KmlOptions": 14, "gml.GmlDriver": 17, "gpx.GpxDriver": 16,
         "gml.GmlOptions": 16, "gpx.GpxOptions": 13, "kml.styles.KmlFeatureStyle": 18, "kml.styles.KmlListStyle": 14,
         "kml.specificfields.KmlLatLonBox": 19, "kml.specificfields.KmlGroundOverlayInfo": 15}

D = W + "WrpNs_Database."
RASTER_OPEN = calls("OpenLayer", 3) + ["get_CanOpenLayers"] + HELPERS
BINDINGS.update({
    "csv.CsvDriver": (W + "WrpNs_Csv.WrpCs_CsvDrive_05B71FE7", ["ctor_000_CsvDriver"] + driver()),
    "csv.CsvOptions": (W + "WrpNs_Csv.WrpCs_CsvOptio_CB09B3DF", ctor(
        "CsvOptions", *rw("Delimiter", "DoubleQuoteEscape", "StartLineNumber", "HasAttributeNames", "ColumnX",
                          "ColumnY", "ColumnZ", "ColumnM", "ColumnWkt"))),
    "shapefile.ShapefileDriver": (W + "WrpNs_Shapefile.WrpCs_Shapefil_45844230", driver()),
    "shapefile.ShapefileOptions": (W + "WrpNs_Shapefile.WrpCs_Shapefil_8B74E83D",
                                   ctor("ShapefileOptions", *rw("IsIgnoreWrongData"))),
    "mapinfotab.MapInfoTabDriver": (W + "WrpNs_MapInfoTab.WrpCs_MapInfoT_5D5FECD8", driver()),
    "mapinfotab.MapInfoTabOptions": (W + "WrpNs_MapInfoTab.WrpCs_MapInfoT_F319C588", ctor(
        "MapInfoTabOptions", *rw("TextStringAttribute", "BlockSize", "IsIgnoreWrongData"))),
    "mapinfointerchange.MapInfoInterchangeDriver": (W + "WrpNs_MapInfoInterchange.WrpCs_MapInfoI_D50970C4", driver()),
    "mapinfointerchange.MapInfoInterchangeOptions": (W + "WrpNs_MapInfoInterchange.WrpCs_MapInfoI_5BB4A015", ctor(
        "MapInfoInterchangeOptions", *rw("TextStringAttribute", "Delimiter", "Charset"))),
    "infile.InFileDriver": (W + "WrpNs_InFile.WrpCs_InFileDr_0DFC1CC1", driver()),
    "infile.InFileOptions": (W + "WrpNs_InFile.WrpCs_InFileOp_6370CF29", ctor(
        "InFileOptions", *rw("CountOfFeatureInPart", "AttributesSkip", "GeometryAsCollection",
                             "NestedPropertiesSeparator", "AutoId", "ArrayAsString", "DateAsString",
                             "WriteUnsetAttribute"))),
    "inmemory.InMemoryDriver": (W + "WrpNs_InMemory.WrpCs_InMemory_A5502022",
                                calls("CreateLayer", 4) + calls("OpenLayer", 1)
                                + ["call_000_SupportsSpatialReferenceSystem"] + CAPABILITIES + HELPERS),
    "gdal.GdalDriver": (W + "WrpNs_GDAL.WrpCs_GdalDriv_D55DDE8A", calls("OpenLayer", 2) + calls("CreateLayer", 1)
                        + ["call_000_SupportsSpatialReferenceSystem"] + CAPABILITIES + HELPERS),
    "gdal.GdalOptions": (W + "WrpNs_GDAL.WrpCs_GdalOpti_5B28E9B4",
                         ctor("GdalOptions", "get_PathToTempFile", *rw("FileName"))),
    "worldfile.WorldRasterDriver": (W + "WrpNs_WorldFile.WrpCs_WorldRas_987818E3",
                                    calls("OpenLayer", 2) + ["get_CanOpenLayers"] + HELPERS),
    "tiffw.TiffWDriver": (W + "WrpNs_TiffW.WrpCs_TiffWDri_9565DBDD", calls("OpenLayer", 1) + ["get_CanOpenLayers"] + HELPERS),
    "bmpw.BmpWDriver": (W + "WrpNs_BmpW.WrpCs_BmpWDriv_65DB7ECF", calls("OpenLayer", 1) + ["get_CanOpenLayers"] + HELPERS),
    "jpegw.JpegWDriver": (W + "WrpNs_JpegW.WrpCs_JpegWDri_C556A25B", calls("OpenLayer", 1) + ["get_CanOpenLayers"] + HELPERS),
    "pngw.PngWDriver": (W + "WrpNs_PngW.WrpCs_PngWDriv_A507E187", calls("OpenLayer", 1) + ["get_CanOpenLayers"] + HELPERS),
    "esriascii.EsriAsciiDriver": (W + "WrpNs_EsriAscii.WrpCs_EsriAsci_2573CBA6", RASTER_OPEN),
    "esriascii.EsriAsciiOptions": (W + "WrpNs_EsriAscii.WrpCs_EsriAsci_ABA7E85A", ctor("EsriAsciiOptions")),
    "geotiff.GeoTiffDriver": (W + "WrpNs_GeoTiff.WrpCs_GeoTiffD_C532D6B5", RASTER_OPEN),
    "geotiff.GeoTiffOptions": (W + "WrpNs_GeoTiff.WrpCs_GeoTiffO_0B07A4C5", ctor("GeoTiffOptions")),
    "filegdb.FileGdbCoordinatePrecisionGrid": (W + "WrpNs_FileGdb.WrpCs_FileGdbC_2760C934", ctor(
        "FileGdbCoordinatePrecisionGrid", "call_000_CreateFromRectangle",
        *rw("XOrigin", "YOrigin", "ZOrigin", "MOrigin", "XYScale", "ZScale", "MScale"))),
    "filegdb.FileGdbDriver": (W + "WrpNs_FileGdb.WrpCs_FileGdbD_C580744F",
                              calls("OpenDataset", 3) + calls("OpenLayer", 3) + calls("EditLayer", 1)
                              + calls("CreateLayer", 4) + calls("CreateDataset", 3)
                              + ["call_000_SupportsSpatialReferenceSystem", "get_CanOpenDatasets",
                                 "get_CanCreateDatasets", "get_CanCreateLayers", "get_CanOpenLayers"] + HELPERS),
    "filegdb.FileGdbOptions": (W + "WrpNs_FileGdb.WrpCs_FileGdbO_0B05BED4", ctor(
        "FileGdbOptions", *rw("ObjectIdFieldName", "GeometryFieldName", "ExpectedGeometryType", "HasZ", "HasM",
                              "XYTolerance", "ZTolerance", "MTolerance", "CoordinatePrecisionGrid",
                              "EnsureValidCoordinatesRange"))),
    "geopackage.GeoPackageDataset": (W + "WrpNs_GeoPackage.WrpCs_GeoPacka_E180511F", ctor(
        "GeoPackageDataset", *calls("OpenLayerAt", 2), "call_000_Open", *calls("CreateLayer", 2), "call_000_EditLayer",
        "call_000_EditLayerAt", "call_000_GetLayerName", "call_000_GetTileLayerName", "call_000_OpenLayer",
        "call_000_OpenTileLayer", "call_000_OpenTileLayerAt", "call_000_CreateGeoPackage", "call_000_CreateTileLayer",
        "get_Driver", "get_LayersCount", "get_TileLayersCount", "get_CanCreateLayers", "get_CanRemoveLayers")),
    "geopackage.GeoPackageDriver": (W + "WrpNs_GeoPackage.WrpCs_GeoPacka_3D4DA578", ctor(
        "GeoPackageDriver", "call_000_CreateLayer", "call_000_OpenLayer", *calls("OpenDataset", 2),
        *calls("CreateDataset", 2), "call_000_SupportsSpatialReferenceSystem", *CAPABILITIES, "get_CanOpenDatasets")),
    "geopackage.GeoPackageOptions": (W + "WrpNs_GeoPackage.WrpCs_GeoPacka_139CDFC6", ctor("GeoPackageOptions")),
    "geopackage.GeoPackageTileMatrixSet": (W + "WrpNs_GeoPackage.WrpCs_GeoPacka_0EA4C337",
                                           ["ctor_000_GeoPackageTileMatrixSet", "ctor_001_GeoPackageTileMatrixSet"]
                                           + rw("SrsId") + HELPERS),
    "geopackage.GeoPackageTileOptions": (W + "WrpNs_GeoPackage.WrpCs_GeoPacka_B715F39A",
                                         ["ctor_000_GeoPackageTileOptions", "ctor_001_GeoPackageTileOptions",
                                          "get_TileMatrixSet"] + HELPERS),
    "xyztile.XyzConnection": (W + "WrpNs_XyzTile.WrpCs_XyzConne_71479D21", ctor("XyzConnection", "get_Url")),
    "xyztile.XyzTiles": (W + "WrpNs_XyzTile.WrpCs_XyzTiles_48DD03D0", ctor(
        "XyzTiles", *calls("GetTiles", 2), *calls("GetTile", 2))),
    "xyztile.XyzTilesDriver": (W + "WrpNs_XyzTile.WrpCs_XyzTiles_F6BC2C66", ctor("XyzTilesDriver", "call_000_OpenLayer")),
    "database.DatabaseDataSourceBuilder": (D + "WrpCs_Database_C76D8177",
                                           ctor("DatabaseDataSourceBuilder", "call_000_FromQuery")),
    "database.DatabaseExternalSrsSettingsBuilder": (D + "WrpCs_Database_704CA018",
                                                    ["call_000_ExternalSrsFields", "call_000_EndExternalSrs"] + HELPERS),
    "database.DatabaseQueryDataSourceBuilder": (D + "WrpCs_Database_3D03A11A", [
        "call_000_GeometryField", "call_000_AddAttribute", "call_000_SridField", "call_000_AsTrackableForChanges",
        "call_000_UseExternalSrsFromQuery", "call_000_Build"] + HELPERS),
    "database.IDatabaseDataSource": (D + "WrpCs_IDatabas_BF14F1D1", INTERFACE_HELPERS),
    "database.dataediting.DatabaseEditableDataSourceBuilder": (D + "WrpNs_DataEditing.WrpCs_Database_0B774D5F",
                                                              ["call_000_Build"] + HELPERS),
    "database.dataediting.IDatabaseEditableDataSource": (D + "WrpNs_DataEditing.WrpCs_IDatabas_034ABD6C",
                                                        INTERFACE_HELPERS),
    "database.fromdefinition.FromDefinitionDataSourceBuilder": (D + "WrpNs_FromDefinition.WrpCs_FromDefi_BCFE8935", [
        "call_000_AddAttribute", "call_000_GeometryField", "call_000_IdentityAttribute", "call_000_Build"] + HELPERS),
    "database.fromdefinition.IFromDefinitionDataSource": (D + "WrpNs_FromDefinition.WrpCs_IFromDef_D404E4BA",
                                                         ["call_000_GetEmptyLayer"] + INTERFACE_HELPERS),
    "database.fromdefinition.QueryableLayerExtension": (D + "WrpNs_FromDefinition.WrpCs_Queryabl_79FC3807",
                                                       ["btp_TypeOf"]),
    "postgis.PostGisDriver": (W + "WrpNs_PostGis.WrpCs_PostGisD_1536CBD2",
                              ["call_000_FromQuery", "call_000_FromDefinition"] + HELPERS),
    "postgis.PostGisOptions": (W + "WrpNs_PostGis.WrpCs_PostGisO_1B9FF97A", ctor("PostGisOptions")),
    "sqlserver.SqlServerDriver": (W + "WrpNs_SqlServer.WrpCs_SqlServe_25B3AA5E", HELPERS),
    "sqlserver.SqlServerOptions": (W + "WrpNs_SqlServer.WrpCs_SqlServe_ABE7F9A9", ctor("SqlServerOptions")),
})
SIZES.update({"csv.CsvOptions": 24, "filegdb.FileGdbDriver": 24, "filegdb.FileGdbOptions": 26,
              "filegdb.FileGdbCoordinatePrecisionGrid": 21, "geopackage.GeoPackageDataset": 25,
              "geopackage.GeoPackageDriver": 17, "inmemory.InMemoryDriver": 14, "gdal.GdalDriver": 12,
              "database.DatabaseQueryDataSourceBuilder": 11, "xyztile.XyzTiles": 10, "infile.InFileOptions": 22})


def python_type(path):
    t = F
    for part in path.split("."):
        t = getattr(t, part)
    return t


def test_each_stub_has_its_entry_count():
    for name, size in SIZES.items():
        assert len(BINDINGS[name][1]) == size, name


TEXT_MODULES = ("topojson", "geojson", "geojsonseq", "esrijson", "gml", "gpx", "osmxml", "kml", "kml.specificfields",
                "kml.styles")
FILE_MODULES = ("csv", "shapefile", "mapinfotab", "mapinfointerchange", "infile", "inmemory", "gdal", "worldfile",
                "tiffw", "bmpw", "jpegw", "pngw", "esriascii", "geotiff", "filegdb", "geopackage", "xyztile", "database",
                "database.dataediting", "database.fromdefinition", "postgis", "sqlserver")


def types_of(modules):
    seen = set()
    for module in modules:
        seen |= {module + "." + k for k, v in vars(python_type(module)).items() if isinstance(v, type)}
    return seen


def test_every_type_of_the_modules_is_listed():
    text, files = types_of(TEXT_MODULES), types_of(FILE_MODULES)
    assert text | files == set(BINDINGS)
    assert (len(text), len(files)) == (44, 46)


def test_first_use_binds_each_stub_in_its_order(run):
    # One interpreter: every stub binds once, whichever type's use reaches it first.
    code = "import tarnex.terrava as tt\nF = tt.formats\n" + "".join(
        "F.%s._type_of()\n" % name for name in sorted(BINDINGS))
    r = run(code)
    assert r.returncode == 0, r.stderr
    for name, (cls, entries) in BINDINGS.items():
        assert [(b[2], b[3]) for b in r.log.binds(cls)] == [(e, "0") for e in entries], name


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


CONSTRUCTIBLE_DRIVERS = {"csv.CsvDriver", "geopackage.GeoPackageDriver", "xyztile.XyzTilesDriver"}


@pytest.mark.parametrize("name", [n for n in BINDINGS if n.endswith(("Driver", "Layer")) and n not in CONSTRUCTIBLE_DRIVERS]
                         + ["kml.specificfields.KmlLatLonBox", "kml.specificfields.LinkInfo"])
def test_not_constructible(name):
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        python_type(name)()
