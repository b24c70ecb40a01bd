"""The managed types of the package root's members, as the managed library declares them: Boolean results
are bools, class results are of the declared class exactly (never a derived or a base class), parameters of one
type arrive in their order, Double members keep every bit, enumerations have their names and values."""
import io

import tarnex.terrava as tt
from member_checks import (ANY, ONLY_DOUBLE, Handle, made_in, test_results_are_of_their_declared_type,
    test_boolean_properties_keep_the_value, test_double_properties_keep_every_bit,
    test_stored_properties_read_back_as_their_declared_type, test_enumeration_names_and_values,
    test_arguments_of_one_type_read_back_in_order, test_arguments_of_one_type_reach_their_parameters,
    test_types_have_their_members_and_no_others)

g = tt.geometries
F = tt.formats
G = tt._wrpgen._generic
SRS = tt.spatialreferencing.SpatialReferenceSystem


def bare(cls):
    """A new wrapper of a root class over a new managed object of it."""
    return made_in(cls, "Tarnex.Terrava")


NAMES = {"tt": tt, "g": g, "F": F, "io": io, "SRS": SRS, "bare": bare}
LAYER = "layer = tt.VectorLayer.open('a.json', tt.Drivers.geo_json)\n"
DATASET = "dataset = tt.Dataset.create('a.gpkg', tt.Drivers.geo_package)\n"
LAYERED = DATASET + "dataset.create_layer('old', None)\n"  # a dataset holding one layer named "old"
EXTENT = "e = tt.Extent(0.0, 0.0, 5.0, 5.0, None)\n"
FEATURE = (LAYER + "layer.attributes.add(tt.FeatureAttribute('name', tt.AttributeDataType.STRING))\n"
           "f = layer.construct_feature()\n")
# A layer holding one feature, at a point: the nearest to any point.
POINTED = LAYER + "one = layer.construct_feature()\none.geometry = g.Point(1.0, 2.0)\nlayer.add(one)\n"
# A node of the class N with the value "true" and one child named "a".
NODE = ("node, child = bare(N), bare(N)\nnode.node_value = 'true'\nchild.node_name = 'a'\n"
        "node.add_child(child)\n")
ATTRIBUTE = "a = tt.FeatureAttribute('a', tt.AttributeDataType.LONG)\n"
OPTIONS = "o = bare(tt.DriverOptions)\n"
OPTION_FLAGS = ["validate_geometries_on_write", "write_polygons_as_lines", "create_midpoints", "close_linear_ring",
                "delete_near_points", "simplify_segments"]

# ---- Boolean results: (setup, expression) ----------------------------------------------------------------------

BOOLEAN = [
    (DATASET, "dataset.has_layer_with_name(name='a')"),
    (DATASET, "dataset.can_create_layers"),
    (DATASET, "dataset.can_remove_layers"),
    ("", "tt.AbstractPath.from_local_path('a.json').is_file()"),
    ("", "tt.MultiStreamPath('a.json', ['a.json'], [io.BytesIO(b'{}')]).is_file()"),
    ("", "tt.Drivers.geo_json.supports_spatial_reference_system(spatial_reference_system=SRS.wgs84)"),
    ("", "tt.Drivers.geo_json.can_create_layers"),
    ("", "tt.Drivers.geo_json.can_open_layers"),
    ("", "tt.Drivers.geo_json.can_open_datasets"),
    ("", "tt.Drivers.geo_json.can_create_datasets"),
    ("", "tt.Drivers.geo_tiff.can_open_layers"),
    (FEATURE, "f.is_value_null('name')"),
    (FEATURE, "f.is_value_set('name')"),
    ("", "bare(tt.DynamicFeature).is_value_null('name')"),
    ("", "bare(tt.DynamicFeature).is_value_set('name')"),
    (ATTRIBUTE, "a.can_be_null"),
    (ATTRIBUTE, "a.can_be_unset"),
    (ATTRIBUTE, "a.has_custom_default_value"),
    (ATTRIBUTE, "a.is_locked"),
    (LAYER, "layer.attributes.contains('name')"),
    (LAYER, "layer.attributes.is_locked"),
    ("", "bare(tt.FeatureAttributeCollection).contains('name')"),
    ("", "bare(tt.FeatureAttributeCollection).is_locked"),
    ("", "tt.AttributesConverterActions().exclude"),
    (EXTENT, "e.contains(1.0, 2.0)"),
    (EXTENT, "e.contains(y=2.0, x=1.0)"),
    (EXTENT, "e.contains(e)"),
    (EXTENT, "e.contains(g.Point(1.0, 2.0))"),
    (EXTENT, "e.intersects(e)"),
    (EXTENT, "e.intersects(g.Point(1.0, 2.0))"),
    (EXTENT, "e.equals(e)"),
    (EXTENT, "e.is_valid"),
    ("N = tt.NodeLink\n" + NODE, "node.as_bool()"),
    ("", "tt.PrecisionModel.exact.equals(tt.PrecisionModel.exact)"),
    ("", "tt.PrecisionModel.exact.is_exact"),
    ("", "tt.PrecisionModel.exact.is_rounding"),
    ("", "tt.GeoConvert.try_parse_point_text('1 2', [None])"),
] + [(OPTIONS, "o." + name) for name in OPTION_FLAGS]

# Read-write Boolean properties: (the object, the property).
FLAGS = ([("tt.AttributesConverterActions()", "exclude"),
          ("tt.FeatureAttribute('a', tt.AttributeDataType.LONG)", "can_be_null"),
          ("tt.FeatureAttribute('a', tt.AttributeDataType.LONG)", "can_be_unset")]
         + [("bare(tt.DriverOptions)", name) for name in OPTION_FLAGS])

# ---- class results: (setup, expression, the exact class) --------------------------------------------------------
# Not listed, None by design in the stand-in: the spatial reference system of a feature sequence and the node
# behind a dynamic feature (nothing stores them).

CLASS_RESULTS = [
    ("", "tt.Dataset.open('a.gpkg', tt.Drivers.geo_package)", tt.Dataset),
    ("", "tt.Dataset.create('a.gpkg', tt.Drivers.geo_package)", tt.Dataset),
    (DATASET, "dataset.create_layer()", tt.VectorLayer),
    (DATASET, "dataset.driver", tt.Driver),
    ("", "tt.VectorLayer.open('a.json', tt.Drivers.geo_json)", tt.VectorLayer),
    ("", "tt.VectorLayer.create('b.json', tt.Drivers.geo_json)", tt.VectorLayer),
    (LAYER, "layer.construct_feature()", tt.Feature),
    (LAYER, "layer.as_in_memory()", tt.VectorLayer),
    (LAYER, "layer.driver", tt.Driver),
    (LAYER, "layer.attributes", tt.BaseFeatureAttributeCollection),
    (LAYER + EXTENT, "layer.where_intersects(e)", tt.FeaturesSequence),
    (LAYER, "layer.get_extent()", tt.Extent),
    (LAYER, "layer.where_greater('name', 1)", tt.FeaturesSequence),
    (LAYER, "layer.where_null('name')", tt.FeaturesSequence),
    ("", "tt.AbstractPath.from_local_path('a.json')", tt.AbstractPath),
    ("", "tt.AbstractPath.from_local_path('a').combine('b.json')", tt.AbstractPath),
    ("", "tt.AbstractPath.from_local_path('a.json').with_extension('.gml')", tt.AbstractPath),
    ("", "tt.Drivers.geo_json.open_layer(tt.AbstractPath.from_stream(io.BytesIO(b'{\"type\": \"FeatureCollection\", "
         "\"features\": []}')))", tt.VectorLayer),  # the driver reads the file
    ("", "tt.Drivers.geo_package.open_dataset('a.gpkg')", tt.Dataset),
    ("", "tt.Drivers.geo_package.create_dataset('a.gpkg')", tt.Dataset),
    ("", "tt.NumericFormat.general(3)", tt.NumericFormat),
    ("", "tt.NumericFormat.flat(3)", tt.NumericFormat),
    ("", "tt.NumericFormat.round_trip", tt.NumericFormat),
    ("", "tt.PrecisionModel.rounding(3)", tt.PrecisionModel),
    ("", "tt.PrecisionModel.exact", tt.PrecisionModel),
    (EXTENT, "e.get_transformed(SRS.wgs84)", tt.Extent),
    (EXTENT, "e.clone()", tt.Extent),
    (EXTENT, "e.to_polygon()", g.Polygon),
    ("", "F.geopackage.GeoPackageTileMatrixSet(0.0, 0.0, 1.0, 1.0).clone()", tt.Extent),
    ("N = tt.NodeLink\n" + NODE, "node.get_node_by_name('a')", tt.NodeLink),
    ("N = tt.JsonNodeLink\n" + NODE, "node.find_node_by_name('a')", tt.JsonNodeLink),
    (LAYERED, "dataset.open_layer('old', None)", tt.VectorLayer),
    (LAYERED, "dataset.open_layer_at(0, None)", tt.VectorLayer),
    (LAYERED, "dataset.edit_layer('old', None, None)", tt.VectorLayer),
    (LAYERED, "dataset.edit_layer_at(0, None, None)", tt.VectorLayer),
    (POINTED, "layer.nearest_to(g.Point(3.0, 4.0))", tt.Feature),
    (LAYER, "layer.split_to()", G._ArrayWrapper_19CE0548),
    (FEATURE, "f.get_values(2, None)", G._ArrayWrapper_F372CE9B),
    (FEATURE, "f.get_values_dump(None)", G._ArrayWrapper_F372CE9B),
    ("N = tt.NodeLink\n" + NODE, "node.children", G._ArrayWrapper_C3CCC160),
    ("N = tt.NodeLink\n" + NODE, "node.get_nodes_by_name(['a'])", G._ArrayWrapper_C3CCC160),
    ("N = tt.NodeLink\n" + NODE, "node.find_nodes_by_name('a')", G._ArrayWrapper_C3CCC160),
    (LAYER, "layer.geometry_type", g.GeometryType),
    ("", "tt.FeatureAttribute('a', tt.AttributeDataType.GUID).data_type", tt.AttributeDataType.GUID),
    ("", "bare(tt.DatabaseDriverOptions).spatial_reference_system_mode", tt.SpatialReferenceSystemMode),
]

# Every overload of the layer groups by keyword: VectorLayer's static open and create, FeaturesSequence's filters
# and VectorLayer's joins.
HERE = "here = tt.AbstractPath.from_local_path('a.json')\n"
LAYER_ATTEMPTS = [
    "path='a.json', driver=json", "path=here, driver=json", "path='a.json', driver=json, options=None",
    "path=here, driver=json, options=None"]
CREATE_ATTEMPTS = LAYER_ATTEMPTS[:1] + LAYER_ATTEMPTS[2:3] + LAYER_ATTEMPTS[1:2] + LAYER_ATTEMPTS[3:] + [
    "path='a.json', driver=json, spatial_reference_system=SRS.wgs84",
    "path=here, driver=json, spatial_reference_system=SRS.wgs84",
    "path='a.json', driver=json, options=None, spatial_reference_system=SRS.wgs84",
    "path=here, driver=json, options=None, spatial_reference_system=SRS.wgs84"]
LAYERS = (
    [(HERE + "json = tt.Drivers.geo_json\n", "tt.VectorLayer.open(%s)" % a, tt.VectorLayer) for a in LAYER_ATTEMPTS]
    + [(HERE + "json = tt.Drivers.geo_json\n", "tt.VectorLayer.create(%s)" % a, tt.VectorLayer)
       for a in CREATE_ATTEMPTS]
    + [(LAYER, "layer.where_%s(attribute_name='name', value=1)" % n, tt.FeaturesSequence)
       for n in ("greater", "greater_or_equal", "smaller", "smaller_or_equal", "equal", "not_equal")]
    + [(LAYER, "layer.where_%s(attribute_name='name')" % n, tt.FeaturesSequence)
       for n in ("null", "not_null", "set", "unset")]
    + [(LAYER, "layer.where_intersects(sequence=layer)", tt.FeaturesSequence),
       (LAYER, "layer.where_intersects(geometry=g.Point(1.0, 2.0))", tt.FeaturesSequence),
       (LAYER + EXTENT, "layer.where_intersects(extent=e)", tt.FeaturesSequence),
       (LAYER, "layer.join(layer=layer, options=bare(tt.relationship.joins.JoinOptions))", tt.VectorLayer),
       (LAYER, "layer.join_by_geometry(layer=layer, options=bare(tt.relationship.joins.JoinByGeometryOptions))",
        tt.VectorLayer),
       (LAYER, "layer.intersection_by_geometry(layer=layer)", tt.VectorLayer),
       (POINTED, "layer.nearest_to(x=3.0, y=4.0)", tt.Feature),
       (POINTED, "layer.nearest_to(point=g.Point(3.0, 4.0))", tt.Feature)])

# The static fields of Drivers: (the field, its class).
DRIVERS = [
    ("esri_json", F.esrijson.EsriJsonDriver), ("gdal", F.gdal.GdalDriver), ("geo_json", F.geojson.GeoJsonDriver),
    ("geo_json_seq", F.geojsonseq.GeoJsonSeqDriver), ("in_memory", F.inmemory.InMemoryDriver),
    ("in_file", F.infile.InFileDriver), ("kml", F.kml.KmlDriver), ("shapefile", F.shapefile.ShapefileDriver),
    ("osm_xml", F.osmxml.OsmXmlDriver), ("gpx", F.gpx.GpxDriver), ("gml", F.gml.GmlDriver),
    ("file_gdb", F.filegdb.FileGdbDriver), ("topo_json", F.topojson.TopoJsonDriver),
    ("map_info_interchange", F.mapinfointerchange.MapInfoInterchangeDriver),
    ("map_info_tab", F.mapinfotab.MapInfoTabDriver), ("post_gis", F.postgis.PostGisDriver),
    ("sql_server", F.sqlserver.SqlServerDriver), ("esri_ascii", F.esriascii.EsriAsciiDriver),
    ("geo_tiff", F.geotiff.GeoTiffDriver), ("world_raster", F.worldfile.WorldRasterDriver),
    ("jpeg_w", F.jpegw.JpegWDriver), ("png_w", F.pngw.PngWDriver), ("bmp_w", F.bmpw.BmpWDriver),
    ("tiff_w", F.tiffw.TiffWDriver), ("xyz_tiles", F.xyztile.XyzTilesDriver), ("csv", F.csv.CsvDriver),
    ("geo_package", F.geopackage.GeoPackageDriver),
]

# Properties of a class type that read back what was set: (setup, the object, the property, the value, the class
# the getter declares).
STORED = [
    ("", "tt.SavingOptions()", "driver_options", "bare(tt.DatabaseDriverOptions)", tt.DriverOptions),
    ("", "tt.SavingOptions()", "spatial_reference_system", "SRS.wgs84", SRS),
    ("", "tt.ConversionOptions()", "source_driver_options", "bare(tt.RasterDriverOptions)", tt.DriverOptions),
    ("", "tt.ConversionOptions()", "destination_driver_options", "bare(tt.DatabaseDriverOptions)", tt.DriverOptions),
    ("", "tt.ConversionOptions()", "destination_spatial_reference_system", "SRS.wgs84", SRS),
    ("", "bare(tt.DriverOptions)", "xy_precision_model", "tt.PrecisionModel.exact", tt.PrecisionModel),
    ("", "bare(tt.DriverOptions)", "z_precision_model", "tt.PrecisionModel.exact", tt.PrecisionModel),
    ("", "bare(tt.DriverOptions)", "m_precision_model", "tt.PrecisionModel.exact", tt.PrecisionModel),
    (EXTENT, "e", "spatial_reference_system", "SRS.wgs84", SRS),
    # enumeration properties read back as the member stored
    ("", "tt.FeatureAttribute('a', tt.AttributeDataType.GUID)", "data_type", "tt.AttributeDataType.DATE_TIME", None),
    ("", "bare(tt.DatabaseDriverOptions)", "spatial_reference_system_mode",
     "tt.SpatialReferenceSystemMode.SETUP_TO_ZERO", None),
]

# ---- parameters of one type, in order; Double members ---------------------------------------------------

READ_BACK = [
    ("tt.Extent", [("x_min", "1.5"), ("y_min", "2.5"), ("x_max", "3.5"), ("y_max", "4.5"), ("srs", "None")],
     ["x_min", "y_min", "x_max", "y_max"], [1.5, 2.5, 3.5, 4.5]),
]

# (setup, the member, its arguments by keyword, the entry, what reaches it): the members' parameters of one type.
CONVERT = ("json, gml = tt.Drivers.geo_json, tt.Drivers.gml\n"
           "here, there = tt.AbstractPath.from_local_path('a.json'), tt.AbstractPath.from_local_path('b.gml')\n")
D = repr(ONLY_DOUBLE)
REACHED = [
    (EXTENT, "e.contains", [("x", "1.5"), ("y", "2.5")], "call_000_Contains", [ANY, 1.5, 2.5]),
    (EXTENT, "e.grow", [("x", "1.5"), ("y", "2.5")], "call_001_Grow", [ANY, 1.5, 2.5]),
    (LAYERED, "dataset.rename_layer", [("current_name", "'old'"), ("new_name", "'new'")], "call_000_RenameLayer",
     [ANY, "old", "new"]),
    (FEATURE + "f.set_value('name', 'x;y')\n", "f.get_values_list",
     [("attribute_name", "'name'"), ("separator", "';'"), ("count", "3")], "call_000_GetValuesList",
     [ANY, "name", ";", 3, ANY]),
    ("", "tt.GeoConvert.as_point_text", [("latitude", "1.5"), ("longitude", "2.5"), ("format", "tt.PointFormats.UTM")],
     "call_000_AsPointText", [1.5, 2.5, 9]),
    (LAYER, "layer.nearest_to", [("x", "1.5"), ("y", "2.5")], "call_000_NearestTo", [ANY, 1.5, 2.5]),
    (LAYER, "layer.use_attributes_index",
     [("index_path", "'i.idx'"), ("attribute_name", "'name'"), ("force_rebuild", "True")],
     "call_000_UseAttributesIndex", [ANY, "i.idx", "name", True]),
    (CONVERT, "tt.VectorLayer.convert", [("source_path", "'a.json'"), ("source_driver", "json"),
                                         ("destination_path", "'b.gml'"), ("destination_driver", "gml")],
     "call_000_Convert", ["a.json", Handle("json"), "b.gml", Handle("gml")]),
    (CONVERT, "tt.VectorLayer.convert", [("source_path", "here"), ("source_driver", "json"),
                                         ("destination_path", "there"), ("destination_driver", "gml")],
     "call_001_Convert", [Handle("here"), Handle("json"), Handle("there"), Handle("gml")]),
    # Double parameters reach the managed side whole.
    ("", "tt.Extent", [("x_min", D), ("y_min", D), ("x_max", D), ("y_max", D), ("srs", "None")], "ctor_002_Extent",
     [ONLY_DOUBLE] * 4 + [ANY]),
    (EXTENT, "e.grow_x", [("value", D)], "call_000_GrowX", [ANY, ONLY_DOUBLE]),
    (EXTENT, "e.grow_y", [("value", D)], "call_000_GrowY", [ANY, ONLY_DOUBLE]),
    (EXTENT, "e.contains", [("x", D), ("y", D)], "call_000_Contains", [ANY, ONLY_DOUBLE, ONLY_DOUBLE]),
    ("", "tt.GeoConvert.as_point_text", [("latitude", D), ("longitude", D), ("format", "tt.PointFormats.UTM")],
     "call_000_AsPointText", [ONLY_DOUBLE, ONLY_DOUBLE, 9]),
]

DOUBLES = ([(EXTENT, "e", name) for name in ("x_min", "x_max", "y_min", "y_max")]
           + [(OPTIONS, "o", name)
              for name in ("delete_near_points_distance", "simplify_segments_distance", "linearization_tolerance")])

# ---- enumerations ----------------------------------------------------------------------------------------

ENUMERATIONS = [
    (tt.AttributeDataType, [("INTEGER", 0), ("LONG", 1), ("GUID", 2), ("BOOLEAN", 3), ("DOUBLE", 4), ("DATE", 5),
                            ("TIME", 6), ("DATE_TIME", 7), ("STRING", 8)]),
    (tt.AutoIds, [("NONE", 0), ("NUMBER", 1), ("GUID", 2)]),
    (tt.PointFormats, [("DECIMAL_DEGREES", 0), ("DEGREE_MINUTES_SECONDS", 1), ("DEGREE_DECIMAL_MINUTES", 2),
                       ("GEO_REF", 3), ("MGRS", 4), ("USNG", 5), ("GARS", 6), ("PLUS_CODE", 7), ("MAIDENHEAD", 8),
                       ("UTM", 9), ("UPS", 10)]),
    (tt.SpatialReferenceSystemMode, [("THROW_EXCEPTION", 0), ("WRITE_IN_SYSTEM_TABLE", 1), ("SETUP_TO_ZERO", 2)]),
]

# The members of the layer types, in table order (the standard type and cast helpers left out).
FILTERS = " ".join("where_" + n for n in ("greater", "greater_or_equal", "smaller", "smaller_or_equal", "equal",
                                           "not_equal", "null", "not_null", "set", "unset"))
MEMBER_LISTS = [
    (tt.VectorLayer, "open create convert copy_attributes add nearest_to use_attributes_index use_spatial_index"
                     " construct_feature remove_at replace_at join join_by_geometry intersection_by_geometry"
                     " as_in_memory", "count geometry_type driver attributes"),
    (tt.FeaturesSequence, "where_intersects save_to get_extent " + FILTERS + " split_to",
     "spatial_reference_system attributes"),
    (tt.Drivers, "", "", " ".join(name for name, _ in DRIVERS)),
]

RESULTS = ([(setup, expression, bool) for setup, expression in BOOLEAN] + CLASS_RESULTS + LAYERS
           + [("", "tt.Drivers." + name, cls) for name, cls in DRIVERS])
