"""The managed types of the package root's members, as the managed library declares them: Boolean results
are bools, class results are of the declared class exactly (never a derived or a base class), parameters of one
type arrive in their order, Double members keep every bit, enumerations have their names and values."""
import enum
import io

import pytest

import tarnex.terrava as tt
from member_checks import ONLY_DOUBLE, call, logged_arguments, made
from support import logged_handle

g = tt.geometries
SRS = tt.spatialreferencing.SpatialReferenceSystem
NS = "Tarnex.Terrava"


def bare(cls):
    return made(cls, "%s.%s" % (NS, cls.__name__))


def layer():
    return tt.VectorLayer.open("a.json", tt.Drivers.geo_json)


def dataset():
    return tt.Dataset.create("a.gpkg", tt.Drivers.geo_package)


def layered():
    """A dataset holding one layer named "old"."""
    made = dataset()
    made.create_layer("old", None)
    return made


def extent():
    return tt.Extent(0.0, 0.0, 5.0, 5.0, None)


def feature():
    made = layer()
    made.attributes.add(tt.FeatureAttribute("name", tt.AttributeDataType.STRING))
    return made.construct_feature()


def pointed():
    """A layer holding one feature, at a point: the nearest to any point."""
    made = layer()
    one = made.construct_feature()
    one.geometry = g.Point(1.0, 2.0)
    made.add(one)
    return made


def node(cls=tt.NodeLink, value="true"):
    """A node with the value `value` and one child named "a"."""
    made, child = bare(cls), bare(cls)
    made.node_value = value
    child.node_name = "a"
    made.add_child(child)
    return made


def value(v):
    return lambda: v


# ---- Boolean results ---------------------------------------------------------------------------------
# (what to call it on, member, arguments): None for a property, a dict for keywords.

BOOLEAN = [
    (dataset, "has_layer_with_name", (value("a"),)),
    (dataset, "can_create_layers", None),
    (dataset, "can_remove_layers", None),
    (lambda: tt.AbstractPath.from_local_path("a.json"), "is_file", ()),
    (lambda: tt.MultiStreamPath("a.json", ["a.json"], [io.BytesIO(b"{}")]), "is_file", ()),
    (lambda: tt.Drivers.geo_json, "supports_spatial_reference_system", (lambda: SRS.wgs84,)),
    (lambda: tt.Drivers.geo_json, "can_create_layers", None),
    (lambda: tt.Drivers.geo_json, "can_open_layers", None),
    (lambda: tt.Drivers.geo_json, "can_open_datasets", None),
    (lambda: tt.Drivers.geo_json, "can_create_datasets", None),
    (lambda: tt.Drivers.geo_tiff, "can_open_layers", None),
    (feature, "is_value_null", (value("name"),)),
    (feature, "is_value_set", (value("name"),)),
    (lambda: bare(tt.DynamicFeature), "is_value_null", (value("name"),)),
    (lambda: bare(tt.DynamicFeature), "is_value_set", (value("name"),)),
    (lambda: tt.FeatureAttribute("a", tt.AttributeDataType.LONG), "can_be_null", None),
    (lambda: tt.FeatureAttribute("a", tt.AttributeDataType.LONG), "can_be_unset", None),
    (lambda: tt.FeatureAttribute("a", tt.AttributeDataType.LONG), "has_custom_default_value", None),
    (lambda: tt.FeatureAttribute("a", tt.AttributeDataType.LONG), "is_locked", None),
    (lambda: layer().attributes, "contains", (value("name"),)),
    (lambda: layer().attributes, "is_locked", None),
    (lambda: bare(tt.FeatureAttributeCollection), "contains", (value("name"),)),
    (lambda: bare(tt.FeatureAttributeCollection), "is_locked", None),
    (tt.AttributesConverterActions, "exclude", None),
    (extent, "contains", (value(1.0), value(2.0))),
    (extent, "contains", {"y": value(2.0), "x": value(1.0)}),
    (extent, "contains", (extent,)),
    (extent, "contains", (lambda: g.Point(1.0, 2.0),)),
    (extent, "intersects", (extent,)),
    (extent, "intersects", (lambda: g.Point(1.0, 2.0),)),
    (extent, "equals", (extent,)),
    (extent, "is_valid", None),
    (node, "as_bool", ()),
    (lambda: tt.PrecisionModel.exact, "equals", (lambda: tt.PrecisionModel.exact,)),
    (lambda: tt.PrecisionModel.exact, "is_exact", None),
    (lambda: tt.PrecisionModel.exact, "is_rounding", None),
    (lambda: tt.GeoConvert, "try_parse_point_text", (value("1 2"), lambda: [None])),
] + [(lambda: bare(tt.DriverOptions), name, None) for name in [
    "validate_geometries_on_write", "write_polygons_as_lines", "create_midpoints", "close_linear_ring",
    "delete_near_points", "simplify_segments"]]


@pytest.mark.parametrize("make, name, args", BOOLEAN, ids=["%s-%d" % (n, i) for i, (_, n, _) in enumerate(BOOLEAN)])
def test_boolean_results_are_bools(make, name, args):
    got = getattr(make(), name)
    if args is not None:
        got = got(**{k: a() for k, a in args.items()}) if isinstance(args, dict) else got(*[a() for a in args])
    assert type(got) is bool


BOOLEAN_PROPERTIES = [
    (tt.AttributesConverterActions, "exclude"),
    (lambda: tt.FeatureAttribute("a", tt.AttributeDataType.LONG), "can_be_null"),
    (lambda: tt.FeatureAttribute("a", tt.AttributeDataType.LONG), "can_be_unset"),
] + [(lambda: bare(tt.DriverOptions), name) for name in [
    "validate_geometries_on_write", "write_polygons_as_lines", "create_midpoints", "close_linear_ring",
    "delete_near_points", "simplify_segments"]]


@pytest.mark.parametrize("make, name", BOOLEAN_PROPERTIES, ids=[n for _, n in BOOLEAN_PROPERTIES])
@pytest.mark.parametrize("flag", [True, False])
def test_boolean_properties_read_back_what_they_were_given(make, name, flag):
    target = make()
    setattr(target, name, flag)
    assert getattr(target, name) is flag


# ---- class results -----------------------------------------------------------------------------------

F = tt.formats
CLASS_RESULTS = [
    (lambda: tt.Dataset.open("a.gpkg", tt.Drivers.geo_package), tt.Dataset),
    (dataset, tt.Dataset),
    (lambda: dataset().create_layer(), tt.VectorLayer),
    (lambda: dataset().driver, tt.Driver),
    (layer, tt.VectorLayer),
    (lambda: tt.VectorLayer.create("b.json", tt.Drivers.geo_json), tt.VectorLayer),
    (lambda: layer().construct_feature(), tt.Feature),
    (lambda: layer().as_in_memory(), tt.VectorLayer),
    (lambda: layer().driver, tt.Driver),
    (lambda: layer().attributes, tt.BaseFeatureAttributeCollection),
    (lambda: layer().where_intersects(extent()), tt.FeaturesSequence),
    (lambda: layer().get_extent(), tt.Extent),
    (lambda: layer().where_greater("name", 1), tt.FeaturesSequence),
    (lambda: layer().where_null("name"), tt.FeaturesSequence),
    (lambda: tt.AbstractPath.from_local_path("a.json"), tt.AbstractPath),
    (lambda: tt.AbstractPath.from_local_path("a").combine("b.json"), tt.AbstractPath),
    (lambda: tt.AbstractPath.from_local_path("a.json").with_extension(".gml"), tt.AbstractPath),
    (lambda: tt.Drivers.geo_json.open_layer("a.json"), tt.VectorLayer),
    (lambda: tt.Drivers.geo_package.open_dataset("a.gpkg"), tt.Dataset),
    (lambda: tt.Drivers.geo_package.create_dataset("a.gpkg"), tt.Dataset),
    (lambda: tt.NumericFormat.general(3), tt.NumericFormat),
    (lambda: tt.NumericFormat.flat(3), tt.NumericFormat),
    (lambda: tt.NumericFormat.round_trip, tt.NumericFormat),
    (lambda: tt.PrecisionModel.rounding(3), tt.PrecisionModel),
    (lambda: tt.PrecisionModel.exact, tt.PrecisionModel),
    (lambda: extent().get_transformed(SRS.wgs84), tt.Extent),
    (lambda: extent().clone(), tt.Extent),
    (lambda: extent().to_polygon(), g.Polygon),
    (lambda: F.geopackage.GeoPackageTileMatrixSet(0.0, 0.0, 1.0, 1.0).clone(), tt.Extent),
    (lambda: node().get_node_by_name("a"), tt.NodeLink),
    (lambda: node(tt.JsonNodeLink).find_node_by_name("a"), tt.JsonNodeLink),
    (lambda: layered().open_layer("old", None), tt.VectorLayer),
    (lambda: layered().open_layer_at(0, None), tt.VectorLayer),
    (lambda: layered().edit_layer("old", None, None), tt.VectorLayer),
    (lambda: layered().edit_layer_at(0, None, None), tt.VectorLayer),
    (lambda: pointed().nearest_to(g.Point(3.0, 4.0)), tt.Feature),
    (lambda: layer().split_to(), tt._wrpgen._generic._ArrayWrapper_19CE0548),
    (lambda: feature().get_values(2, None), tt._wrpgen._generic._ArrayWrapper_F372CE9B),
    (lambda: feature().get_values_dump(None), tt._wrpgen._generic._ArrayWrapper_F372CE9B),
    (lambda: node().children, tt._wrpgen._generic._ArrayWrapper_C3CCC160),
    (lambda: node().get_nodes_by_name(["a"]), tt._wrpgen._generic._ArrayWrapper_C3CCC160),
    (lambda: node().find_nodes_by_name("a"), tt._wrpgen._generic._ArrayWrapper_C3CCC160),
]
# Not listed, None by design in the stand-in: the spatial reference system of a feature sequence and the node
# behind a dynamic feature (nothing stores them).


@pytest.mark.parametrize("make, cls", CLASS_RESULTS, ids=["%s-%d" % (c.__name__, i)
                                                          for i, (_, c) in enumerate(CLASS_RESULTS)])
def test_class_results_are_of_the_declared_class(make, cls):
    assert type(make()) is cls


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


@pytest.mark.parametrize("name, cls", DRIVERS, ids=[n for n, _ in DRIVERS])
def test_driver_fields_are_of_their_declared_class(name, cls):
    assert type(getattr(tt.Drivers, name)) is cls


# Properties of a class type that read back what was set: the getter's declared class decides.
SETTABLE = [
    (tt.SavingOptions, "driver_options", lambda: bare(tt.DatabaseDriverOptions), tt.DriverOptions),
    (tt.SavingOptions, "spatial_reference_system", lambda: SRS.wgs84, SRS),
    (tt.ConversionOptions, "source_driver_options", lambda: bare(tt.RasterDriverOptions), tt.DriverOptions),
    (tt.ConversionOptions, "destination_driver_options", lambda: bare(tt.DatabaseDriverOptions), tt.DriverOptions),
    (tt.ConversionOptions, "destination_spatial_reference_system", lambda: SRS.wgs84, SRS),
    (lambda: bare(tt.DriverOptions), "xy_precision_model", lambda: tt.PrecisionModel.exact, tt.PrecisionModel),
    (lambda: bare(tt.DriverOptions), "z_precision_model", lambda: tt.PrecisionModel.exact, tt.PrecisionModel),
    (lambda: bare(tt.DriverOptions), "m_precision_model", lambda: tt.PrecisionModel.exact, tt.PrecisionModel),
    (extent, "spatial_reference_system", lambda: SRS.wgs84, SRS),
]


@pytest.mark.parametrize("make, name, given, cls", SETTABLE, ids=[n for _, n, _, _ in SETTABLE])
def test_settable_class_properties_read_back_as_the_declared_class(make, name, given, cls):
    target = make()
    setattr(target, name, given())
    assert type(getattr(target, name)) is cls


ENUMERATION_RESULTS = [
    (lambda: layer().geometry_type, g.GeometryType),
    (lambda: tt.FeatureAttribute("a", tt.AttributeDataType.GUID).data_type, tt.AttributeDataType),
    (lambda: bare(tt.DatabaseDriverOptions).spatial_reference_system_mode, tt.SpatialReferenceSystemMode),
]


@pytest.mark.parametrize("make, cls", ENUMERATION_RESULTS, ids=[c.__name__ for _, c in ENUMERATION_RESULTS])
def test_enumeration_results_are_members_of_the_declared_enumeration(make, cls):
    assert type(make()) is cls


def test_enumeration_properties_read_back_as_their_member():
    attribute = tt.FeatureAttribute("a", tt.AttributeDataType.GUID)
    assert attribute.data_type is tt.AttributeDataType.GUID
    attribute.data_type = tt.AttributeDataType.DATE_TIME
    assert attribute.data_type is tt.AttributeDataType.DATE_TIME
    options = bare(tt.DatabaseDriverOptions)
    options.spatial_reference_system_mode = tt.SpatialReferenceSystemMode.SETUP_TO_ZERO
    assert options.spatial_reference_system_mode is tt.SpatialReferenceSystemMode.SETUP_TO_ZERO


# ---- parameters of one type, in order; Double members ---------------------------------------------------

@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_extent_constructor_keeps_its_bounds_in_order(by_keyword):
    e = call(tt.Extent, [("x_min", 1.5), ("y_min", 2.5), ("x_max", 3.5), ("y_max", 4.5), ("srs", None)], by_keyword)
    assert (e.x_min, e.y_min, e.x_max, e.y_max) == (1.5, 2.5, 3.5, 4.5)


def in_order():
    """(the member, its arguments by keyword, the entry, where the log shows them, what it shows): the members'
    parameters of one type, on receivers of their own."""
    e, d, f, lay = extent(), layered(), feature(), layer()
    json, gml = tt.Drivers.geo_json, tt.Drivers.gml
    here, there = tt.AbstractPath.from_local_path("a.json"), tt.AbstractPath.from_local_path("b.gml")
    f.set_value("name", "x;y")
    utm = tt.PointFormats.UTM
    return [
        (e.contains, [("x", 1.5), ("y", 2.5)], "call_000_Contains", slice(1, 3), ["1.5", "2.5"]),
        (e.grow, [("x", 1.5), ("y", 2.5)], "call_001_Grow", slice(1, 3), ["1.5", "2.5"]),
        (d.rename_layer, [("current_name", "old"), ("new_name", "new")], "call_000_RenameLayer", slice(1, 3),
         ["'old'", "'new'"]),
        (f.get_values_list, [("attribute_name", "name"), ("separator", ";"), ("count", 3)], "call_000_GetValuesList",
         slice(1, 4), ["'name'", "';'", "3"]),
        (tt.GeoConvert.as_point_text, [("latitude", 1.5), ("longitude", 2.5), ("format", utm)],
         "call_000_AsPointText", slice(0, 3), ["1.5", "2.5", "9"]),
        (lay.nearest_to, [("x", 1.5), ("y", 2.5)], "call_000_NearestTo", slice(1, 3), ["1.5", "2.5"]),
        (lay.use_attributes_index, [("index_path", "i.idx"), ("attribute_name", "name"), ("force_rebuild", True)],
         "call_000_UseAttributesIndex", slice(1, 4), ["'i.idx'", "'name'", "True"]),
        (tt.VectorLayer.convert, [("source_path", "a.json"), ("source_driver", json), ("destination_path", "b.gml"),
                                  ("destination_driver", gml)], "call_000_Convert", slice(0, 4),
         ["'a.json'", logged_handle(json), "'b.gml'", logged_handle(gml)]),
        (tt.VectorLayer.convert, [("source_path", here), ("source_driver", json), ("destination_path", there),
                                  ("destination_driver", gml)], "call_001_Convert", slice(0, 4),
         [logged_handle(here), logged_handle(json), logged_handle(there), logged_handle(gml)]),
    ]


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_parameters_of_one_type_reach_the_managed_side_in_order(by_keyword):
    for callee, args, entry, where, expected in in_order():
        assert logged_arguments(lambda: call(callee, args, by_keyword), entry)[where] == expected, entry


DOUBLE_PROPERTIES = [(extent, n) for n in ("x_min", "x_max", "y_min", "y_max")] + [
    (lambda: bare(tt.DriverOptions), n)
    for n in ("delete_near_points_distance", "simplify_segments_distance", "linearization_tolerance")]


@pytest.mark.parametrize("make, name", DOUBLE_PROPERTIES, ids=[n for _, n in DOUBLE_PROPERTIES])
def test_double_properties_keep_every_bit(make, name):
    target = make()
    setattr(target, name, ONLY_DOUBLE)
    assert getattr(target, name) == ONLY_DOUBLE


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_double_parameters_reach_the_managed_side_whole(by_keyword):
    e, v = extent(), ONLY_DOUBLE
    for callee, args, entry, where in [
        (tt.Extent, [("x_min", v), ("y_min", v), ("x_max", v), ("y_max", v), ("srs", None)], "ctor_002_Extent",
         slice(0, 4)),
        (e.grow_x, [("value", v)], "call_000_GrowX", slice(1, 2)),
        (e.grow_y, [("value", v)], "call_000_GrowY", slice(1, 2)),
        (e.contains, [("x", v), ("y", v)], "call_000_Contains", slice(1, 3)),
        (tt.GeoConvert.as_point_text, [("latitude", v), ("longitude", v), ("format", tt.PointFormats.UTM)],
         "call_000_AsPointText", slice(0, 2)),
    ]:
        logged = logged_arguments(lambda: call(callee, args, by_keyword), entry)[where]
        assert logged and [float(x) for x in logged] == [v] * len(logged), entry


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


@pytest.mark.parametrize("cls, members", ENUMERATIONS, ids=[c.__name__ for c, _ in ENUMERATIONS])
def test_enumeration_names_and_values(cls, members):
    assert issubclass(cls, enum.IntEnum) and not issubclass(cls, enum.IntFlag)
    assert [(m.name, m.value) for m in cls] == members
