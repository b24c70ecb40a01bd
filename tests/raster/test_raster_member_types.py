"""The declared types of the raster, geotools and image metadata members, as tables: the exact type of every
Boolean and wrapped result, arguments of one type reaching their own parameters, 32- and 64-bit floating-point
members, and the enumerations."""
import datetime
import struct
import zlib

import tarnex.kestrine as kestrine
import tarnex.terrava as tt
from member_checks import (ONLY_DOUBLE, Via, test_results_are_of_their_declared_type,
    test_double_properties_keep_every_bit, test_stored_properties_read_back_as_their_declared_type,
    test_enumeration_names_and_values, test_floating_point_results_keep_their_width,
    test_arguments_of_one_type_reach_their_own_parameters, test_method_arguments_of_one_type_reach_their_own_parameters,
    test_types_have_their_members_and_no_others)

R, GT, IM, S = tt.raster, tt.geotools, tt.imagemetadata, tt.rendering.symbolizers
LM, WA = GT.layersmap, GT.wayanalyzer
G = tt._wrpgen._generic
NAMES = {"tt": tt, "R": R, "GT": GT, "IM": IM, "LM": LM, "WA": WA, "K": kestrine, "C": tt.common,
         "S": S}
SRS = "made(tt.spatialreferencing.SpatialReferenceSystem, 'Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem')"
VECTOR = "made(tt.VectorLayer, 'Tarnex.Terrava.VectorLayer')"
POINT = "tt.geometries.Point(%d, %d)"
AREA = "area = tt.Extent(0, 0, 10, 10, None)"
# A grid of one band of doubles, its first cell holding a value that only a double holds.
GRID = ("p = T + '/g.asc'\n"
        "open(p, 'w').write('ncols 2\\nnrows 1\\nxllcorner 10\\nyllcorner 20\\ncellsize 2\\nNODATA_value -9999\\n"
        "%r 2\\n')\n"
        "layer = tt.Drivers.esri_ascii.open_layer(p)\n"
        "values = layer.get_values(0, 0)\n" % ONLY_DOUBLE)
TILE = ("source = tt.formats.xyztile.XyzTiles(tt.formats.xyztile.XyzConnection('http://t/{z}/{x}/{y}.png'))\n"
        "tile = source.get_tile(3, 1, 2, 16)\n")


def png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"\0" * (width * 3 + 1) * height)) + chunk(b"IEND", b""))


NAMES["png"] = png


# A reader of a small image in the test's folder.
READER = ("IMAGE = T + '/a.png'; open(IMAGE, 'wb').write(png(4, 3))\n"
          "reader = IM.ImageMetadataReader.get_reader(IMAGE)\n")

# Results typed Boolean: (setup, expression).
BOOLEAN = [
    (GRID, "values.is_null(0)"),
    (GRID, "values.equals_no_data(0)"),
    (GRID, "values.as_boolean(0)"),
    ("o = R.RasterExpressionContext(1, 2)", "o.equals(R.RasterExpressionContext(1, 2))"),
    ("o = WA.WayOptions(5); o.is_move_only_road = True", "o.is_move_only_road"),
    ("o = WA.WayOptions(5)", "o.is_scale_fixed"),
    (READER, "reader.try_get_artist([])"),
    (READER, "reader.try_get_description([])"),
    (READER, "reader.try_get_modify_date([])"),
    (READER, "reader.try_get_image_size([])"),
    (READER, "reader.try_get_geo_location([])"),
]


# Wrapped results: (setup, expression, the exact Python type). A member declared as a base class gives the base
# wrapper whatever the managed object is, so those rows store a derived object first. An interface result takes
# the class registered for the object's run-time type, which the declaration does not tell: those of a band and
# a cell size are left out.
WRAPPED = [
    ("o = R.RasterBand(R.BandTypes.BYTE)", "o.data_type", R.BandTypes),
    (GRID, "layer.get_band(0).data_type", R.BandTypes),
    (GRID, "layer.get_statistics(0, True)", R.RasterStatistics),
    (GRID, "values", R.IRasterValues),
    (GRID, "values.get_data_type(0)", R.BandTypes),
    (GRID, "layer.no_data_values", R.IRasterValues),
    (GRID, "layer.bounds", R.RasterRect),
    (GRID, "layer.get_extent()", tt.Extent),
    (GRID, "layer.driver", tt.Driver),
    (GRID, "layer.warp(R.WarpOptions())", R.RasterLayer),
    (GRID, "layer.crop(None, [1.5])", R.RasterLayer),
    (GRID, "layer.get_values_dump(R.RasterRect(0, 0, 1, 1))", G._ArrayWrapper_5C19B3B2),
    ("o = R.WarpOptions(); o.target_extent = tt.Extent()", "o.target_extent", tt.Extent),
    ("o = R.WarpOptions(); o.target_spatial_reference_system = " + SRS, "o.target_spatial_reference_system",
     tt.spatialreferencing.SpatialReferenceSystem),
    ("o = R.WarpOptions(); o.default_spatial_reference_system = " + SRS, "o.default_spatial_reference_system",
     tt.spatialreferencing.SpatialReferenceSystem),
    (TILE, "tile.as_raster()", R.RasterLayer),
    (TILE, "tile.as_binary()", bytearray),
    (TILE, "tile.as_path()", str),
    ("o = GT.GeneratorTilesRenderOptions()", "o.background_color", kestrine.Color),
    ("o = GT.GeneratorTilesRenderOptions(); o.geometry_symbolizer = S.MixedGeometrySymbolizer()",
     "o.geometry_symbolizer", S.MixedGeometrySymbolizer),
    (AREA, "GT.GeoGenerator.produce_points(area, GT.PointGeneratorOptions())", G._IterableWrapper_A2577A3F),
    (AREA, "GT.GeoGenerator.produce_lines(area, GT.LineGeneratorOptions())", G._IterableWrapper_2BFA05AC),
    (AREA, "GT.GeoGenerator.produce_polygons(area, GT.PolygonGeneratorOptions())", G._IterableWrapper_745B6871),
    (AREA, "GT.GeoGenerator.produce_stars(area, GT.StarGeneratorOptions())", G._IterableWrapper_745B6871),
    ("", "GT.NearPointsCleanerOptions().clone()", GT.NearPointsCleanerOptions),
    ("", "GT.SimplifySegmentsOptions().clone()", GT.SimplifySegmentsOptions),
    ("", "GT.LineGeneratorOptions().clone()", GT.LineGeneratorOptions),
    ("", "GT.PointGeneratorOptions().clone()", GT.PointGeneratorOptions),
    ("", "GT.PolygonGeneratorOptions().clone()", GT.PolygonGeneratorOptions),
    ("", "GT.StarGeneratorOptions().clone()", GT.StarGeneratorOptions),
    ("", "GT.StarGeneratorOptions().place", GT.GeneratorPlaces),
    ("", "GT.extensions.VectorLayerExtention.read_geometries(%s)" % VECTOR, G._IterableWrapper_A2577A3F),
    ("", "GT.mapbuilder.MapGeneratorOptions().clone()", GT.mapbuilder.MapGeneratorOptions),
    ("o = GT.mapbuilder.MapGeneratorOptions()", "GT.mapbuilder.MapLayersGenerator.get_list_of_layers(o)",
     G._ListWrapper_19CE0548),
    ("o = GT.mapbuilder.MapGeneratorOptions()", "GT.mapbuilder.MapLayersGenerator.produce_map(o)", tt.rendering.Map),
    ("o = LM.MapLayerOptions(); o.layer = " + VECTOR, "o.layer", tt.VectorLayer),
    ("o = LM.MapLayerOptions(); o.symbolyzer = S.SimpleLine()", "o.symbolyzer", S.VectorSymbolizer),
    ("o = LM.MapLayerOptions(); o.labeling = tt.rendering.labelings.SimpleLabeling()", "o.labeling",
     tt.rendering.labelings.Labeling),
    ("o = LM.MapLayerOptions(); o.layer_spatial_ref_sys = " + SRS, "o.layer_spatial_ref_sys",
     tt.spatialreferencing.SpatialReferenceSystem),
    ("o = LM.MapOptions(); o.layers = [LM.MapLayerOptions()]", "o.layers", G._ArrayWrapper_CE783AEB),
    ("o = LM.MapOptions(); o.rasters = [LM.MapRasterOptions()]", "o.rasters", G._ArrayWrapper_C6417A95),
    ("o = LM.MapOptions(); o.tiles = LM.MapTilesOptions()", "o.tiles", LM.MapTilesOptions),
    ("o = LM.MapOptions()", "o.size_mode", LM.MapSizeModes),
    ("o = LM.MapOptions()", "o.background_color", kestrine.Color),
    ("o = LM.MapOptions(); o.renderer = tt.rendering.Renderers.svg", "o.renderer", tt.rendering.Renderer),
    ("o = LM.MapOptions(); o.spatial_reference = " + SRS, "o.spatial_reference",
     tt.spatialreferencing.SpatialReferenceSystem),
    (GRID + "o = LM.MapRasterOptions(); o.raster = layer", "o.raster", R.RasterLayer),
    ("", "WA.WayOptions(5).clone()", WA.WayOptions),
    ("o = WA.WayOptions(5); o.start_point = " + POINT % (1, 2), "o.start_point", tt.geometries.Point),
    ("o = WA.WayOptions(5); o.goal_point = " + POINT % (1, 2), "o.goal_point", tt.geometries.Point),
    ("o = WA.WayLayerGenerator(WA.WayOptions(5))",
     "o.find_the_way(%s, %s, 1.5)" % (POINT % (1, 2), POINT % (3, 4)), tt.geometries.LineString),
    (READER, "IM.ImageMetadataReader.get_reader(IMAGE)", IM.ImageMetadataReader),
    (READER, "reader.read_data()", IM.ImageData),
    (READER + "data = reader.read_data()", "data.modify_date", datetime.datetime),
]


# Constructors with two or more parameters of one type, called with distinct values by position and by their
# keywords in reverse order: (the two calls, properties read back, their values).
CONSTRUCTED = [
    (("R.RasterRect(1, 2, 3, 4)", "R.RasterRect(height=4, width=3, y=2, x=1)"), ("x", "y", "width", "height"),
     (1, 2, 3, 4)),
    (("R.RasterExpressionContext(5, 6)", "R.RasterExpressionContext(cell_y=6, cell_x=5)"), ("cell_x", "cell_y"),
     (5, 6)),
]


W = "WrpNs_Tarnex.WrpNs_Terrava."
LAYER_CLS = W + "WrpNs_Raster.WrpCs_RasterLa_AE3CC76A"
WAY_CLS = W + "WrpNs_GeoTools.WrpNs_WayAnalyzer.WrpCs_WayLayer_63EC2373"
READER_CLS = W + "WrpNs_ImageMetadata.WrpCs_ImageMet_982635A1"
WAY = "o = WA.WayLayerGenerator(WA.WayOptions(5)); a, b = %s, %s\n" % (POINT % (1, 2), POINT % (3, 4))
# Methods with two or more parameters of one type, called by position and by their keywords in reverse order:
# (setup, the two calls, wrapper class, entry, the trailing logged arguments, with the setup's wrappers written
# {name}).
CALLED = [
    (GRID, ("layer.get_values(1, 0)", "layer.get_values(cell_y=0, cell_x=1)"), LAYER_CLS, "call_000_GetValues",
     ["1", "0", "*"]),
    (GRID, ("layer.get_spatial_point(1, 0)", "layer.get_spatial_point(cell_y=0, cell_x=1)"), LAYER_CLS,
     "call_000_GetSpatialPoint", ["1", "0", "*"]),
    (WAY, ("o.add_road(a, b, 1.5)", "o.add_road(velocity=1.5, end_point=b, start_point=a)"), WAY_CLS,
     "call_000_AddRoad", ["{a}", "{b}", "1.5"]),
    (WAY, ("o.add_block(1, 2, 3, 4, 1.5)", "o.add_block(velocity=1.5, size_y=4, size_x=3, y=2, x=1)"), WAY_CLS,
     "call_000_AddBlock", ["1", "2", "3", "4", "1.5"]),
    (WAY, ("o.find_the_way(a, b, 2.5)", "o.find_the_way(radius=2.5, goal_point=b, start_point=a)"), WAY_CLS,
     "call_000_FindTheWay", ["{a}", "{b}", "2.5"]),
    (READER, ("reader.set_image_size(7, 8)", "reader.set_image_size(height=8, width=7)"), READER_CLS,
     "call_000_SetImageSize", ["7", "8"]),
    (READER, ("reader.set_geo_location(1.5, 2.5)", "reader.set_geo_location(longitude=2.5, latitude=1.5)"),
     READER_CLS, "call_000_SetGeoLocation", ["1.5", "2.5"]),
]


# Double members: (setup, object, attribute); each reads back the value exactly.
DOUBLE = [
    ("o = R.RasterCellSize()", "o", "scale_x"),
    ("o = R.RasterCellSize()", "o", "scale_y"),
    ("o = R.RasterCellSize()", "o", "skew_x"),
    ("o = R.RasterCellSize()", "o", "skew_y"),
    ("o = R.WarpOptions()", "o", "cell_width"),
    ("o = R.WarpOptions()", "o", "cell_height"),
    ("o = GT.GeneratorTilesRenderOptions()", "o", "tile_size"),
    ("o = GT.NearPointsCleanerOptions()", "o", "distance"),
    ("o = GT.SimplifySegmentsOptions()", "o", "distance"),
    ("o = WA.WayOptions(5)", "o", "radius"),
]


ENUMERATIONS = [
    (R.BandTypes, [("RAW_BITS", 0), ("BIT", 1), ("S_BYTE", 2), ("BYTE", 3), ("SHORT", 4), ("U_SHORT", 5),
                   ("INTEGER", 6), ("U_INTEGER", 7), ("LONG", 8), ("U_LONG", 9), ("FLOAT", 10), ("DOUBLE", 11)]),
    (GT.GeneratorPlaces, [("RANDOM", 0), ("REGULAR", 1)]),
    (LM.MapSizeModes, [("NONE", 0), ("AUTO", 1), ("CUSTOM", 2)]),
    (IM.ImageFormat, [("MEMORY_BMP", 0), ("BMP", 1), ("EMF", 2), ("WMF", 3), ("GIF", 4), ("JPEG", 5), ("PNG", 6),
                      ("TIFF", 7), ("EXIF", 8), ("ICON", 9)]),
]

SIZE_AND_LOCATION = (READER + "reader.set_image_size(7, 8); reader.set_geo_location(1.5, 2.5)\n"
                     "size, location = [], []\nreader.try_get_image_size(size); reader.try_get_geo_location(location)\n")

# Every member of a raster layer, its statistics and the raster value types with a class, value, interface or
# floating-point result, by keyword.
LAYERS = [
    (GRID, "layer.get_band(index=0)", Via(R.IRasterBand)),
    (GRID, "layer.get_extent()", tt.Extent),
    (GRID, "layer.get_spatial_point(cell_x=1, cell_y=0)", Via(tt.geometries.IPoint, tt.geometries.Point)),
    (GRID, "layer.get_statistics(band_index=0, exclude_nodata_value=True)", R.RasterStatistics),
    (GRID, "layer.get_values(cell_x=1, cell_y=0)", Via(R.IRasterValues)),
    (GRID, "layer.warp(options=R.WarpOptions())", R.RasterLayer),
    (GRID, "layer.no_data_values", Via(R.IRasterValues)),
    (GRID, "layer.upper_left_x", float),
    (GRID, "layer.upper_left_y", float),
    (GRID, "layer.cell_size", Via(R.IRasterCellSize)),
    (GRID, "layer.driver", tt.Driver),
    (GRID, "layer.bounds", R.RasterRect),
    ("", "R.RasterExpressionContext(cell_x=1, cell_y=2)", R.RasterExpressionContext),
    ("", "R.RasterExpressionContext()", R.RasterExpressionContext),
    ("", "R.RasterExpressionContext(cell_x=1, cell_y=2).equals(other=R.RasterExpressionContext(cell_x=1, cell_y=2))",
     bool),
    ("", "R.RasterRect(x=1, y=2, width=3, height=4)", R.RasterRect),
    ("o = R.WarpOptions(); o.cell_width = 1.5", "o.cell_width", float),
    ("o = R.WarpOptions(); o.cell_height = 1.5", "o.cell_height", float),
] + [(GRID + "statistics = layer.get_statistics(band_index=0, exclude_nodata_value=True)\n", "statistics." + name,
      float) for name in ("min", "max", "mean", "sum", "count")]

# The other members with a class, value, Boolean, float or enumeration result, by keyword, constructors included.
BY_KEYWORD = (
    [(GRID, "values.%s(band_index=0)" % name, bool) for name in ("is_null", "equals_no_data", "as_boolean")]
    + [(GRID, "values.as_float(band_index=0)", float), (GRID, "values.as_double(band_index=0)", float),
       (GRID, "values.get_data_type(band_index=0)", R.BandTypes),
       (GRID, "layer.crop(masks=[1.5], geometry=None)", R.RasterLayer),
       (GRID, "layer.crop(masks=[1.5])", R.RasterLayer),
       (GRID, "layer.get_values_dump(rect=R.RasterRect(0, 0, 1, 1))", G._ArrayWrapper_5C19B3B2),
       ("", "R.RasterBand(data_type=R.BandTypes.BYTE)", R.RasterBand),
       ("", "R.RasterCellSize()", R.RasterCellSize),
       ("o = R.RasterCellSize()", "o.scale_x", float),
       ("", "R.WarpOptions()", R.WarpOptions),
       (TILE, "tile.get_extent()", tt.Extent),
       ("", "GT.GeneratorTilesRenderOptions()", GT.GeneratorTilesRenderOptions),
       ("o = GT.GeneratorTilesRenderOptions()", "o.tile_size", float)]
    + [(AREA, "GT.GeoGenerator.produce_%s(options=GT.%sGeneratorOptions(), rect=area)" % (name, kind), cls)
       for name, kind, cls in (("points", "Point", G._IterableWrapper_A2577A3F),
                               ("lines", "Line", G._IterableWrapper_2BFA05AC),
                               ("polygons", "Polygon", G._IterableWrapper_745B6871),
                               ("stars", "Star", G._IterableWrapper_745B6871))]
    + [("", "GT.%s()" % name, getattr(GT, name)) for name in (
        "NearPointsCleanerOptions", "SimplifySegmentsOptions", "LineGeneratorOptions", "PointGeneratorOptions",
        "PolygonGeneratorOptions", "StarGeneratorOptions")]
    + [("", "GT.%s(source=GT.%s())" % (name, name), getattr(GT, name))
       for name in ("NearPointsCleanerOptions", "SimplifySegmentsOptions")]
    + [("o = GT.NearPointsCleanerOptions()", "o.distance", float),
       ("o = GT.SimplifySegmentsOptions()", "o.distance", float),
       ("", "GT.mapbuilder.MapGeneratorOptions()", GT.mapbuilder.MapGeneratorOptions),
       ("", "GT.mapbuilder.MapLayersGenerator()", GT.mapbuilder.MapLayersGenerator),
       ("", "GT.mapbuilder.MapLayersGenerator.get_list_of_layers(options=GT.mapbuilder.MapGeneratorOptions())",
        G._ListWrapper_19CE0548),
       ("", "GT.mapbuilder.MapLayersGenerator.produce_map(options=GT.mapbuilder.MapGeneratorOptions())",
        tt.rendering.Map),
       ("", "LM.MapLayerOptions()", LM.MapLayerOptions), ("", "LM.MapOptions()", LM.MapOptions),
       ("", "LM.MapRasterOptions()", LM.MapRasterOptions), ("", "LM.MapTilesOptions()", LM.MapTilesOptions),
       ("", "WA.WayOptions(scale=5)", WA.WayOptions),
       ("o = WA.WayOptions(5)", "o.radius", float),
       ("", "WA.WayLayerGenerator(options=WA.WayOptions(5))", WA.WayLayerGenerator),
       ("o = WA.WayLayerGenerator(WA.WayOptions(5))",
        "o.find_the_way(radius=1.5, goal_point=%s, start_point=%s)" % (POINT % (3, 4), POINT % (1, 2)),
        tt.geometries.LineString),
       (READER, "IM.ImageMetadataReader.get_reader(file_name=IMAGE)", IM.ImageMetadataReader),
       (READER, "reader.try_get_artist(artist=[])", bool),
       (READER, "reader.try_get_description(description=[])", bool),
       (READER, "reader.try_get_modify_date(modify_date=[])", bool),
       (READER, "reader.try_get_image_size(image_size=[])", bool),
       (READER, "reader.try_get_geo_location(geo_location=[])", bool)])

CELL_SIZE = "height width scale_x scale_y skew_x skew_y"
# The members of every class of the area, in table order (the standard helpers left out).
MEMBER_LISTS = [
    (R.RasterLayer, "crop get_band get_extent get_spatial_point get_statistics get_values_dump get_values warp",
     "band_count no_data_values width height upper_left_x upper_left_y cell_size spatial_reference_system driver"
     " bounds"),
    (R.RasterExpressionContext, "equals", "cell_x cell_y"),
    (R.WarpOptions, "", "width height cell_width cell_height target_extent target_spatial_reference_system"
                        " default_spatial_reference_system"),
    (R.RasterRect, "", "x y width height"),
    (R.IRasterBand, "", "data_type"),
    (R.IRasterCellSize, "", CELL_SIZE),
    (R.IRasterValues, "is_null equals_no_data as_boolean as_byte as_short as_integer as_long as_float as_double"
                      " get_data_type", ""),
    (R.RasterBand, "", "data_type"),
    (R.RasterCellSize, "", CELL_SIZE),
    (R.RasterStatistics, "", "min max mean sum count"),
    (R.web.WebTile, "get_extent as_binary as_raster as_path", "cell_x cell_y"),
    (R.web.WebTiles, "", ""),
    (GT.GeneratorTiles, "generate_tiles", ""),
    (GT.GeneratorTilesRenderOptions, "", "tile_size tile_name_template background_color geometry_symbolizer"),
    (GT.GeoGenerator, "produce_points produce_lines produce_polygons produce_stars", ""),
    (GT.GeometryOperations, "build_centerline get_centerline_length create_midpoints close_linear_ring"
                            " delete_near_points simplify_segments order_geometry_collection"
                            " extract_geometry_collection make_voronoi_graph", ""),
    (GT.NearPointsCleanerOptions, "clone", "distance"),
    (GT.SimplifySegmentsOptions, "clone", "distance"),
    (GT.LineGeneratorOptions, "clone", "count seed place"),
    (GT.PointGeneratorOptions, "clone", "count seed place"),
    (GT.PolygonGeneratorOptions, "clone", "count minimum_polygon_points maximum_polygon_points seed place"),
    (GT.StarGeneratorOptions, "clone", "count minimum_star_vertex maximum_star_vertex seed place"),
    (GT.extensions.VectorLayerExtention, "add_features read_geometries", ""),
    (GT.mapbuilder.MapGeneratorOptions, "clone", "width height"),
    (GT.mapbuilder.MapLayersGenerator, "get_list_of_layers produce_map", ""),
    (LM.LayersMapBuilder, "", ""),
    (LM.MapLayerOptions, "", "layer symbolyzer labeling layer_spatial_ref_sys"),
    (LM.MapOptions, "", "layers rasters tiles size_mode width height background_color renderer spatial_reference"),
    (LM.MapRasterOptions, "", "raster pixel_per_row pixel_per_column layer_spatial_ref_sys"),
    (LM.MapTilesOptions, "", "url level"),
    (WA.WayLayerGenerator, "add_road add_block find_the_way", ""),
    (WA.WayOptions, "clone", "start_point goal_point scale radius is_move_only_road is_scale_fixed"),
    (IM.GeoLocation, "", "latitude longitude"),
    (IM.ImageData, "", "artist description modify_date image_size geo_location"),
    (IM.ImageMetadataReader, "save get_reader try_get_artist set_artist try_get_description set_description"
                             " try_get_modify_date set_modify_date try_get_image_size set_image_size"
                             " try_get_geo_location set_geo_location read_data", ""),
    (IM.ImageSize, "", "width height"),
]

RESULTS = [(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED + LAYERS + BY_KEYWORD
STORED = [("", "R.WarpOptions()", "target_extent", "tt.Extent(0, 0, 1, 1, None)", tt.Extent)] + [
    ("", "R.WarpOptions()", name, "tt.spatialreferencing.SpatialReferenceSystem.wgs84",
     tt.spatialreferencing.SpatialReferenceSystem)
    for name in ("target_spatial_reference_system", "default_spatial_reference_system")]
CONSTRUCTED = CONSTRUCTED + [
    (("size[0]",), ("__class__", "width", "height"), (IM.ImageSize, 7, 8), SIZE_AND_LOCATION),
    (("location[0]",), ("__class__", "latitude", "longitude"), (IM.GeoLocation, 1.5, 2.5), SIZE_AND_LOCATION),
]
FLOAT_RESULTS = [(GRID, "values.as_float(0)", False), (GRID, "values.as_double(0)", True)]
DOUBLES = DOUBLE
