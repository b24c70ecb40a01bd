"""The declared types of the format drivers' members, as tables: the exact type of every Boolean and wrapped
result, every attempt of every driver's layer groups, arguments of one type reaching their own parameters, 64-bit
floating-point members, and the enumerations."""
import io

import tarnex.terrava as tt
from layer_attempts import DRIVER_BASES, DRIVER_LAYERS  # noqa: F401  the rule over every driver's attempts
from member_checks import (ANY, ONLY_DOUBLE, test_every_layer_attempt_gives_the_layer_class,
    test_results_are_of_their_declared_type, test_boolean_properties_keep_the_value,
    test_double_properties_keep_every_bit, test_stored_properties_read_back_as_their_declared_type,
    test_enumeration_names_and_values, test_arguments_of_one_type_read_back_in_order,
    test_arguments_of_one_type_reach_their_parameters, test_texts_of_one_call_reach_their_parameters,
    test_types_have_their_members_and_no_others)

F = tt.formats
KML_FIELDS, KML_STYLES = F.kml.specificfields, F.kml.styles
NAMES = {"io": io, "tt": tt, "F": F, "KF": KML_FIELDS, "KS": KML_STYLES, "D": tt.Drivers}
SRS = "made(tt.spatialreferencing.SpatialReferenceSystem, 'Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem')"
PATH = "tt.AbstractPath.from_local_path('/nonexistent/tarnex/layer')"
GEOJSON = ("tt.AbstractPath.from_stream(io.BytesIO("
           "b'{\"type\": \"FeatureCollection\", \"features\": [\\n{\"type\": \"Feature\"}\\n]}\\n'))")
KML = "tt.AbstractPath.from_stream(io.BytesIO(b'<kml>\\n<Placemark>a</Placemark>\\n</kml>\\n'))"
FIELD = "made(KF.%s, 'Tarnex.Terrava.Formats.Kml.SpecificFields.%s')"


def field(name):
    return "o = " + FIELD % (name, name)


# The Boolean members of each driver: (the driver, the members). `supports_spatial_reference_system` is called with
# None, the others are read-only properties.
DRIVER_FLAGS = [
    ("D.topo_json", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                     "can_create_datasets"]),
    ("D.geo_json", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                    "can_create_datasets"]),
    ("D.geo_json_seq", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                        "can_create_datasets"]),
    ("D.esri_json", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                     "can_create_datasets"]),
    ("D.kml", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers", "can_create_datasets"]),
    ("D.gml", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers", "can_create_datasets"]),
    ("D.gpx", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers", "can_create_datasets"]),
    ("D.osm_xml", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                   "can_create_datasets"]),
    ("F.csv.CsvDriver()", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                           "can_create_datasets"]),
    ("D.shapefile", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                     "can_create_datasets"]),
    ("D.file_gdb", ["supports_spatial_reference_system", "can_open_datasets", "can_create_datasets",
                    "can_create_layers", "can_open_layers"]),
    ("D.map_info_tab", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                        "can_create_datasets"]),
    ("D.map_info_interchange", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                                "can_create_datasets"]),
    ("D.in_file", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                   "can_create_datasets"]),
    ("D.in_memory", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers",
                     "can_create_datasets"]),
    ("F.geopackage.GeoPackageDriver()", ["supports_spatial_reference_system", "can_create_layers",
                                         "can_open_layers", "can_create_datasets", "can_open_datasets"]),
    ("D.gdal", ["supports_spatial_reference_system", "can_create_layers", "can_open_layers", "can_create_datasets"]),
    ("D.geo_tiff", ["can_open_layers"]),
    ("D.esri_ascii", ["can_open_layers"]),
    ("D.world_raster", ["can_open_layers"]),
    ("D.tiff_w", ["can_open_layers"]),
    ("D.bmp_w", ["can_open_layers"]),
    ("D.jpeg_w", ["can_open_layers"]),
    ("D.png_w", ["can_open_layers"]),
]

# The Boolean properties of option sets and property bags, all read-write: (the object, the properties).
FLAG_PROPERTIES = [
    ("F.geojson.GeoJsonOptions()", ["attributes_skip", "geometry_as_collection", "write_bounding_boxes",
                                    "read_bounding_boxes", "array_as_string", "date_as_string",
                                    "write_unset_attribute"]),
    ("F.geojsonseq.GeoJsonSeqOptions()", ["attributes_skip", "geometry_as_collection", "array_as_string",
                                          "date_as_string", "write_unset_attribute"]),
    ("F.gml.GmlOptions()", ["load_schemas_from_internet", "restore_schema"]),
    ("F.gpx.GpxOptions()", ["read_nested_attributes"]),
    ("F.osmxml.OsmXmlOptions()", ["report_all_nodes", "report_all_ways", "report_common_attributes",
                                  "write_common_attributes"]),
    ("F.csv.CsvOptions()", ["has_attribute_names"]),
    ("F.shapefile.ShapefileOptions()", ["is_ignore_wrong_data"]),
    ("F.mapinfotab.MapInfoTabOptions()", ["is_ignore_wrong_data"]),
    ("F.filegdb.FileGdbOptions()", ["has_z", "has_m", "ensure_valid_coordinates_range"]),
    ("F.infile.InFileOptions()", ["attributes_skip", "geometry_as_collection", "array_as_string", "date_as_string",
                                  "write_unset_attribute"]),
    ("KS.KmlPolygonStyle()", ["fill", "outline"]),
    (FIELD % ("KmlGroundOverlayInfo", "KmlGroundOverlayInfo"), ["visibility"]),
]

BOOLEAN = ([("o = " + owner, "o.%s(None)" % name if name.startswith("supports") else "o." + name)
            for owner, names in DRIVER_FLAGS for name in names]
           + [("o = " + owner, "o." + name) for owner, names in FLAG_PROPERTIES for name in names]
           + [("o = F.geopackage.GeoPackageDataset(%s, F.geopackage.GeoPackageOptions())" % PATH, "o." + name)
              for name in ("can_create_layers", "can_remove_layers")])


# Wrapped results: (setup, expression, the exact Python type). A result declared as a base class gives the base
# wrapper whatever the managed object is; the properties are read after a value was stored. The layers the stand-in
# opens keep no driver, root or spatial reference system, so their read-only properties of those types answer None
# and no row can show their type.
WRAPPED = [
    ("o = D.geo_json", "o.open_layer(%s, None)" % GEOJSON, tt.VectorLayer),
    ("o = D.geo_json", "o.open_as_geo_json_layer(%s, None)" % GEOJSON, F.geojson.GeoJsonLayer),
    ("o = D.kml", "o.open_layer(%s, None)" % KML, tt.VectorLayer),
    ("o = D.kml", "o.open_as_kml_layer(%s, None)" % KML, F.kml.KmlLayer),
    ("o = D.geo_json", "o.create_layer(%s, F.geojson.GeoJsonOptions())" % PATH, tt.VectorLayer),
    ("o = D.geo_json_seq", "o.create_layer(%s, F.geojsonseq.GeoJsonSeqOptions())" % PATH, tt.VectorLayer),
    ("o = D.esri_json", "o.create_layer(%s, F.esrijson.EsriJsonOptions())" % PATH, tt.VectorLayer),
    ("o = D.kml", "o.create_layer(%s, F.kml.KmlOptions())" % PATH, tt.VectorLayer),
    ("o = D.gml", "o.create_layer(%s, F.gml.GmlOptions())" % PATH, tt.VectorLayer),
    ("o = D.gpx", "o.create_layer(%s, F.gpx.GpxOptions())" % PATH, tt.VectorLayer),
    ("o = D.topo_json", "o.create_layer(%s, F.topojson.TopoJsonOptions())" % PATH, tt.VectorLayer),
    ("o = F.geopackage.GeoPackageDriver()", "o.create_layer(%s, None, None)" % PATH, tt.VectorLayer),
    ("o = D.osm_xml", "o.create_layer(%s, F.osmxml.OsmXmlOptions())" % PATH, tt.VectorLayer),
    ("o = D.csv", "o.create_layer(%s, F.csv.CsvOptions())" % PATH, tt.VectorLayer),
    ("o = D.shapefile", "o.create_layer(%s, F.shapefile.ShapefileOptions())" % PATH, tt.VectorLayer),
    ("o = D.map_info_tab", "o.create_layer(%s, F.mapinfotab.MapInfoTabOptions())" % PATH, tt.VectorLayer),
    ("o = D.map_info_interchange",
     "o.create_layer(%s, F.mapinfointerchange.MapInfoInterchangeOptions())" % PATH, tt.VectorLayer),
    ("o = D.in_file", "o.create_layer(%s, F.infile.InFileOptions())" % PATH, tt.VectorLayer),
    ("o = D.in_memory", "o.create_layer()", tt.VectorLayer),
    ("o = D.gdal", "o.create_layer(%s, F.gdal.GdalOptions('/nonexistent'))" % PATH, tt.VectorLayer),
    ("o = D.file_gdb", "o.create_dataset('/nonexistent/a.gdb', F.filegdb.FileGdbOptions())", tt.Dataset),
    ("o = D.file_gdb", "o.open_dataset('/nonexistent/a.gdb', F.filegdb.FileGdbOptions())", tt.Dataset),
    ("o = D.geo_tiff", "o.open_layer('/nonexistent/a.tif', F.geotiff.GeoTiffOptions())", tt.raster.RasterLayer),
    ("o = D.jpeg_w", "o.open_layer(%s, None)" % PATH, tt.raster.RasterLayer),
    ("o = F.geopackage.GeoPackageDataset(%s, None)" % PATH, "o.open_layer_at(0, None)", tt.VectorLayer),
    ("o = F.geopackage.GeoPackageDataset(%s, None)" % PATH, "o.open_layer('n', None)", tt.VectorLayer),
    ("o = F.geopackage.GeoPackageDataset(%s, None)" % PATH, "o.create_layer('n', None, None)", tt.VectorLayer),
    ("o = F.geopackage.GeoPackageDataset(%s, None)" % PATH, "o.edit_layer_at(0, None, None)", tt.VectorLayer),
    ("o = F.geopackage.GeoPackageTileOptions(F.geopackage.GeoPackageTileMatrixSet())", "o.tile_matrix_set",
     F.geopackage.GeoPackageTileMatrixSet),
    # A GeoPackageOptions is a DriverOptions: the (AbstractPath, DriverOptions) attempt, declared Dataset, runs.
    ("o = F.geopackage.GeoPackageDriver()", "o.open_dataset(%s, F.geopackage.GeoPackageOptions())" % PATH,
     tt.Dataset),
    ("o = F.geopackage.GeoPackageDriver()", "o.create_dataset(%s, F.geopackage.GeoPackageOptions())" % PATH,
     tt.Dataset),
    ("", "F.geopackage.GeoPackageDataset.open(%s, F.geopackage.GeoPackageOptions())" % PATH,
     F.geopackage.GeoPackageDataset),
    ("", "F.geopackage.GeoPackageDataset.create_geo_package('/nonexistent/a.gpkg', None)",
     F.geopackage.GeoPackageDataset),
    ("o = F.geopackage.GeoPackageDataset(%s, None)" % PATH, "o.open_tile_layer('t', None)", F.xyztile.XyzTiles),
    ("o = F.geopackage.GeoPackageDataset(%s, None)" % PATH, "o.open_tile_layer_at(0, None)", F.xyztile.XyzTiles),
    ("o = F.geopackage.GeoPackageDataset(%s, None)" % PATH, "o.edit_layer('n', None, None)", tt.VectorLayer),
    ("o = F.xyztile.XyzTilesDriver()", "o.open_layer(F.xyztile.XyzConnection('http://t/{z}/{x}/{y}'))",
     F.xyztile.XyzTiles),
    ("o = F.xyztile.XyzTiles(None)", "o.get_tile(1, 2, 3)", tt.raster.web.WebTile),
    ("", "F.filegdb.FileGdbCoordinatePrecisionGrid.create_from_rectangle(tt.geometries.Point(1, 2), "
         "tt.geometries.Point(3, 4))", F.filegdb.FileGdbCoordinatePrecisionGrid),
    ("o = F.filegdb.FileGdbOptions(); o.coordinate_precision_grid = F.filegdb.FileGdbCoordinatePrecisionGrid()",
     "o.coordinate_precision_grid", F.filegdb.FileGdbCoordinatePrecisionGrid),
    ("o = D.post_gis", "o.from_query('select 1')", F.database.DatabaseQueryDataSourceBuilder),
    ("o = D.post_gis", "o.from_definition('t')", F.database.fromdefinition.FromDefinitionDataSourceBuilder),
    ("o = D.post_gis.from_query('q')", "o.geometry_field('g')", F.database.DatabaseQueryDataSourceBuilder),
    ("o = D.post_gis.from_query('q')", "o.srid_field('s')", F.database.DatabaseQueryDataSourceBuilder),
    ("o = D.post_gis.from_query('q')", "o.add_attribute('a', tt.AttributeDataType.STRING)",
     F.database.DatabaseQueryDataSourceBuilder),
    ("o = D.post_gis.from_query('q')", "o.use_external_srs_from_query('s')",
     F.database.DatabaseExternalSrsSettingsBuilder),
    ("o = D.post_gis.from_query('q')", "o.as_trackable_for_changes('t', 'i', True, 'f')",
     F.database.dataediting.DatabaseEditableDataSourceBuilder),
    ("o = D.post_gis.from_query('q').use_external_srs_from_query('s')", "o.external_srs_fields('a', 'b')",
     F.database.DatabaseExternalSrsSettingsBuilder),
    ("o = D.post_gis.from_query('q').use_external_srs_from_query('s')", "o.end_external_srs()",
     F.database.DatabaseQueryDataSourceBuilder),
    ("o = D.post_gis.from_definition('t')", "o.add_attribute('a', tt.AttributeDataType.STRING)",
     F.database.fromdefinition.FromDefinitionDataSourceBuilder),
    ("o = D.post_gis.from_definition('t')", "o.geometry_field('g')",
     F.database.fromdefinition.FromDefinitionDataSourceBuilder),
    ("o = D.post_gis.from_definition('t')", "o.identity_attribute('i', True)",
     F.database.fromdefinition.FromDefinitionDataSourceBuilder),
    ("o = D.post_gis.from_query('q')", "o.build()", F.database.IDatabaseDataSource),
    ("o = D.post_gis.from_query('q').as_trackable_for_changes('t', 'i', True, 'f')", "o.build()",
     F.database.dataediting.IDatabaseEditableDataSource),
    ("o = D.post_gis.from_definition('t')", "o.build()", F.database.fromdefinition.IFromDefinitionDataSource),
    ("o = D.post_gis.from_definition('t').build()", "o.get_empty_layer()", tt.VectorLayer),
    ("o = F.topojson.TopoJsonOptions(); o.transform = F.topojson.TopoJsonTransform(1, 2, 3, 4)", "o.transform",
     F.topojson.TopoJsonTransform),
    ("o = KS.KmlFeatureStyle(); o.line = KS.KmlLineStyle()", "o.line", KML_STYLES.KmlLineStyle),
    ("o = KS.KmlFeatureStyle(); o.polygon = KS.KmlPolygonStyle()", "o.polygon", KML_STYLES.KmlPolygonStyle),
    ("o = KS.KmlFeatureStyle(); o.icon = KS.KmlIconStyle()", "o.icon", KML_STYLES.KmlIconStyle),
    ("o = KS.KmlFeatureStyle(); o.label = KS.KmlLabelStyle()", "o.label", KML_STYLES.KmlLabelStyle),
    ("o = KS.KmlFeatureStyle(); o.balloon = KS.KmlBalloonStyle()", "o.balloon", KML_STYLES.KmlBalloonStyle),
    ("o = KS.KmlFeatureStyle(); o.list = KS.KmlListStyle()", "o.list", KML_STYLES.KmlListStyle),
    ("o = KS.KmlIconStyle(); o.resource = KS.KmlIconResource()", "o.resource", KML_STYLES.KmlIconResource),
    ("o = KS.KmlIconStyle(); o.hot_spot = KS.KmlCoordinate()", "o.hot_spot", KML_STYLES.KmlCoordinate),
    (field("KmlGroundOverlayInfo") + "; o.icon = KF.IconInfo(None)", "o.icon", KML_FIELDS.IconInfo),
    (field("KmlGroundOverlayInfo") + "; o.lat_lon_box = " + FIELD % ("KmlLatLonBox", "KmlLatLonBox"),
     "o.lat_lon_box", KML_FIELDS.KmlLatLonBox),
    (field("KmlNetworkLinkInfo") + "; o.link = " + FIELD % ("LinkInfo", "LinkInfo"), "o.link", KML_FIELDS.LinkInfo),
    (field("KmlNetworkLinkInfo") + "; o.region = " + FIELD % ("KmlRegionInfo", "KmlRegionInfo"), "o.region",
     KML_FIELDS.KmlRegionInfo),
    (field("KmlRegionInfo") + "; o.lat_lon_alt_box = " + FIELD % ("KmlLatLonAltBox", "KmlLatLonAltBox"),
     "o.lat_lon_alt_box", KML_FIELDS.KmlLatLonAltBox),
    (field("KmlRegionInfo") + "; o.lod = " + FIELD % ("KmlLodSettings", "KmlLodSettings"), "o.lod",
     KML_FIELDS.KmlLodSettings),
]


# Generic collections: (setup, expression, the name of the generic wrapper type of `tarnex.terrava._wrpgen._generic`).
COLLECTIONS = [
    ("o = D.kml.open_as_kml_layer(%s, None)" % KML, "o.features", "_ArrayWrapper_77F1A941"),
    ("o = D.kml.open_as_kml_layer(%s, None)" % KML, "o.region_list", "_ListWrapper_B2A0BAD5"),
    ("o = D.kml.open_as_kml_layer(%s, None)" % KML, "o.ground_overlay_list", "_ListWrapper_3DC83356"),
    ("o = D.kml.open_as_kml_layer(%s, None)" % KML, "o.network_link_list", "_ListWrapper_44B4EBA9"),
    ("o = KS.KmlListStyle(); o.item_icons = [KS.KmlItemIcon()]", "o.item_icons", "_IReadOnlyListWrapper_EF4B6B6A"),
]


# Constructors with several parameters of one type, called with distinct values (only doubles hold them) by position
# and by keyword: (the callee, the arguments by keyword, the members that read each value back, the values).
READ_BACK = [
    ("F.topojson.TopoJsonTransform", [("x_translate", "1.1"), ("y_translate", "2.2"), ("x_scale", "3.3"),
                                      ("y_scale", "4.4")],
     ["x_translate", "y_translate", "x_scale", "y_scale"], [1.1, 2.2, 3.3, 4.4]),
    ("F.geopackage.GeoPackageTileMatrixSet", [("x_min", "1.1"), ("y_min", "2.2"), ("x_max", "3.3"), ("y_max", "4.4")],
     ["x_min", "y_min", "x_max", "y_max"], [1.1, 2.2, 3.3, 4.4]),    ("F.geopackage.GeoPackageTileMatrixSet", [(n, repr(ONLY_DOUBLE)) for n in ("x_min", "y_min", "x_max", "y_max")],
     ["x_min", "y_min", "x_max", "y_max"], [ONLY_DOUBLE] * 4),
]


# The builders keep their texts out of the log: (setup, the callee, the arguments by keyword, the texts the result
# keeps, by name).
KEPT_TEXTS = [
    ("o = D.post_gis.from_query('q')", "o.as_trackable_for_changes",
     [("table_name", "'table'"), ("identity_attribute", "'ident'"), ("overwrite_same_key", "True"),
      ("db_func", "'func'")], [("TableName", "table"), ("IdentityAttribute", "ident"), ("DbFunc", "func")]),
    ("o = D.post_gis.from_query('q').use_external_srs_from_query('s')", "o.external_srs_fields",
     [("auth_srid_field", "'auth'"), ("sr_text_field", "'text'")],
     [("AuthSridField", "auth"), ("SrTextField", "text")]),
]


# Members with several parameters of one type, called with distinct values by position and by keyword: (setup, the
# callee, the arguments by keyword, the entry, the arguments that reach it).
REACHED = [
    ("o = F.geopackage.GeoPackageDataset(%s, None)" % PATH, "o.create_tile_layer",
     [("name", "'name'"), ("path_to_raster_image", "'/nonexistent/r.png'"), ("options", "None"),
      ("spatial_reference_system", "None")], "call_000_CreateTileLayer", [ANY, "name", "/nonexistent/r.png", ANY, ANY]),
    ("o = F.xyztile.XyzTiles(None)", "o.get_tile", [("zoom", "1"), ("x", "2"), ("y", "3")], "call_000_GetTile",
     [ANY, 1, 2, 3]),
    ("o = F.xyztile.XyzTiles(None)", "o.get_tile", [("zoom", "1"), ("x", "2"), ("y", "3"), ("tile_size", "4")],
     "call_001_GetTile", [ANY, 1, 2, 3, 4]),
]


# Floating-point properties, all 64-bit: (the owner, the property). None of these members is 32-bit.
DOUBLE_PROPERTIES = (
    [("F.topojson.TopoJsonTransform(1, 2, 3, 4)", n) for n in ("x_translate", "y_translate", "x_scale", "y_scale")]
    + [(FIELD % (box, box), n) for box in ("KmlLatLonAltBox", "KmlLatLonBox")
       for n in ("north", "south", "east", "west", "min_altitude", "max_altitude", "rotation")]
    + [(FIELD % ("KmlGroundOverlayInfo", "KmlGroundOverlayInfo"), "draw_order"),
       ("KS.KmlCoordinate()", "x"), ("KS.KmlCoordinate()", "y"), ("KS.KmlIconStyle()", "scale"),
       ("KS.KmlIconStyle()", "heading"), ("KS.KmlLabelStyle()", "scale"), ("KS.KmlLineStyle()", "width")]
    + [("F.filegdb.FileGdbCoordinatePrecisionGrid()", n) for n in ("x_origin", "y_origin", "z_origin", "m_origin",
                                                                   "xy_scale", "z_scale", "m_scale")]
    + [("F.filegdb.FileGdbOptions()", n) for n in ("xy_tolerance", "z_tolerance", "m_tolerance")]
    + [("F.geopackage.GeoPackageTileMatrixSet()", n) for n in ("x_min", "y_min", "x_max", "y_max")])


# Read-write properties of an enumeration: (the owner, the property, a member it keeps).
ENUM_PROPERTIES = [
    ("F.geojson.GeoJsonOptions()", "auto_id", tt.AutoIds.GUID),
    ("F.geojsonseq.GeoJsonSeqOptions()", "auto_id", tt.AutoIds.GUID),
    ("F.infile.InFileOptions()", "auto_id", tt.AutoIds.NUMBER),
    ("F.kml.KmlOptions()", "auto_id", tt.AutoIds.GUID),
    ("F.kml.KmlOptions()", "altitude_mode", F.kml.AltitudeModes.ABSOLUTE),
    ("F.filegdb.FileGdbOptions()", "expected_geometry_type", tt.geometries.GeometryType.LINE_STRING),
    ("KS.KmlLineStyle()", "color_mode", KML_STYLES.KmlColorModes.RANDOM),
    ("KS.KmlBalloonStyle()", "display_mode", KML_STYLES.KmlDisplayModes.HIDE),
    ("KS.KmlCoordinate()", "x_units", KML_STYLES.KmlUnits.INSET_PIXELS),
    ("KS.KmlCoordinate()", "y_units", KML_STYLES.KmlUnits.FRACTION),
    ("KS.KmlItemIcon()", "state", KML_STYLES.KmlItemIconStates.FETCHING1),
    ("KS.KmlItemIcon()", "sub_state", KML_STYLES.KmlItemIconStates.CLOSED),
    ("KS.KmlListStyle()", "item_type", KML_STYLES.KmlItemTypes.CHECK_OFF_ONLY),
]


ENUMERATIONS = [
    (F.kml.AltitudeModes, [("NONE", 0), ("RELATIVE_TO_GROUND", 1), ("CLAMP_TO_GROUND", 2), ("ABSOLUTE", 3)]),
    (KML_STYLES.KmlColorModes, [("NORMAL", 0), ("RANDOM", 1)]),
    (KML_STYLES.KmlDisplayModes, [("SHOW", 0), ("HIDE", 1)]),
    (KML_STYLES.KmlItemIconStates, [("NONE", 0), ("OPEN", 1), ("CLOSED", 2), ("ERROR", 3), ("FETCHING0", 4),
                                    ("FETCHING1", 5), ("FETCHING2", 6)]),
    (KML_STYLES.KmlItemTypes, [("RADIO_FOLDER", 0), ("CHECK", 1), ("CHECK_HIDE_CHILDREN", 2), ("CHECK_OFF_ONLY", 3)]),
    (KML_STYLES.KmlUnits, [("PIXELS", 0), ("FRACTION", 1), ("INSET_PIXELS", 2)]),
]

# Every overload of the GeoPackage dataset and tile types by keyword.
GPKG = "F.geopackage."
DATASET = "d = %sGeoPackageDataset(path=%s, options=%sGeoPackageOptions())\n" % (GPKG, PATH, GPKG)
GEOPACKAGE = (
    [("", "%sGeoPackageDataset(path=%s, options=%sGeoPackageOptions())" % (GPKG, PATH, GPKG),
      F.geopackage.GeoPackageDataset),
     ("", "%sGeoPackageDataset.open(path=%s, options=%sGeoPackageOptions())" % (GPKG, PATH, GPKG),
      F.geopackage.GeoPackageDataset),
     ("", "%sGeoPackageDataset.create_geo_package(path='/nonexistent/a.gpkg', options=None)" % GPKG,
      F.geopackage.GeoPackageDataset)]
    + [(DATASET, "d." + call, tt.VectorLayer) for call in (
        "open_layer_at(index=0, options=None)", "open_layer_at(index=0, options=%sGeoPackageOptions())" % GPKG,
        "create_layer(name='n', options=None, spatial_reference_system=None)", "create_layer()",
        "create_layer(spatial_reference_system=None)", "edit_layer(name='n', options=None, spatial_reference_system=None)",
        "edit_layer_at(index=0, options=None, spatial_reference_system=None)", "open_layer(name='n', options=None)")]
    + [(DATASET, "d.open_tile_layer(name='t', options=None)", F.xyztile.XyzTiles),
       (DATASET, "d.open_tile_layer_at(index=0, options=None)", F.xyztile.XyzTiles),
       (DATASET, "d.can_create_layers", bool), (DATASET, "d.can_remove_layers", bool),
       ("", GPKG + "GeoPackageTileMatrixSet()", F.geopackage.GeoPackageTileMatrixSet),
       ("", GPKG + "GeoPackageTileMatrixSet(x_min=1.0, y_min=2.0, x_max=3.0, y_max=4.0)",
        F.geopackage.GeoPackageTileMatrixSet),
       ("", GPKG + "GeoPackageTileOptions()", F.geopackage.GeoPackageTileOptions),
       ("", GPKG + "GeoPackageTileOptions(tile_matrix_set=%sGeoPackageTileMatrixSet())" % GPKG,
        F.geopackage.GeoPackageTileOptions)])

RESULTS = ([(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED + GEOPACKAGE
           + [(setup, expression, getattr(tt._wrpgen._generic, name)) for setup, expression, name in COLLECTIONS])
FLAGS = [(owner, name) for owner, names in FLAG_PROPERTIES for name in names]
DOUBLES = [("", owner, name) for owner, name in DOUBLE_PROPERTIES]
STORED = [("", owner, name, member, None) for owner, name, member in ENUM_PROPERTIES]
# The members of the drivers, in table order (the standard type and cast helpers left out).
LAYER_GROUPS = "open_layer create_layer supports_spatial_reference_system"
CAPABILITIES = "can_create_layers can_open_layers can_create_datasets"
MEMBER_LISTS = [
    (tt.FileDriver, "open_layer create_layer edit_layer open_dataset create_dataset supports_spatial_reference_system",
     "can_create_layers can_open_layers can_open_datasets can_create_datasets"),
    (tt.RasterDriver, "open_layer", "can_open_layers"),
    (F.topojson.TopoJsonDriver, LAYER_GROUPS, CAPABILITIES),
    (F.shapefile.ShapefileDriver, LAYER_GROUPS, CAPABILITIES),
    (F.kml.KmlDriver, LAYER_GROUPS + " open_as_kml_layer", CAPABILITIES),
    (F.geopackage.GeoPackageDriver, "create_layer open_layer open_dataset create_dataset"
                                    " supports_spatial_reference_system",
     "can_create_layers can_open_layers can_create_datasets can_open_datasets"),
    (F.geopackage.GeoPackageOptions, "", ""),
    (F.geopackage.GeoPackageDataset, "open_layer_at open create_layer edit_layer edit_layer_at get_layer_name"
                                     " get_tile_layer_name open_layer open_tile_layer open_tile_layer_at"
                                     " create_geo_package create_tile_layer",
     "driver layers_count tile_layers_count can_create_layers can_remove_layers"),
    (F.geopackage.GeoPackageTileMatrixSet, "", "srs_id"),
    (F.geopackage.GeoPackageTileOptions, "", "tile_matrix_set"),
]
