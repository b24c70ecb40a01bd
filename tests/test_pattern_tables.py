"""What every wrapped type and module shares, one table per behaviour: types without a constructor refuse a
call, wrapper types refuse to be subclassed, an enumeration that cannot be built ends the import with its step
code, a failing step of a module initialisation ends it with its own, classes are registered under their managed
names and enumerations not, static classes answer their cast helpers themselves, and disposables are disposed
once on leaving their block, letting its exception through."""
import pytest

from support import COPY, FAILING_ENUM, MODULE_ERROR, TYPE_ERROR, drawn, poisoned, resolve
from test_first_use import FIRST_USE


PREDEFINED = ["_wrpgen._interop." + n for n in (
    "_IDisposableWrapper", "_IterWrapper", "_IterableWrapper", "_IColWrapper", "_IListWrapper", "_RoColBaseWrapper",
    "_ColBaseWrapper", "_ArrayWrapper", "_ArrListWrapper")]
GEOMETRY_CLASSES = ["geometries." + n for n in (
    "CircularString", "CompoundCurve", "Curve", "CurvePolygon", "Geometry", "GeometryCollection", "LineString",
    "LinearRing", "MultiCurve", "MultiLineString", "MultiPoint", "MultiPolygon", "MultiSurface", "Point", "Polygon",
    "Surface")]
GEOMETRY_INTERFACES = ["geometries." + n for n in (
    "ICircularString", "ICompoundCurve", "ICurve", "ICurvePolygon", "IGeometry", "IGeometryCollection",
    "ILineString", "ILinearRing", "IMultiCurve", "IMultiLineString", "IMultiPoint", "IMultiPolygon", "IMultiSurface",
    "IPoint", "IPolygon", "ISurface")]

# Types a call of which has no constructor to reach.
NOT_CONSTRUCTIBLE = PREDEFINED + [
    "_wrpgen._interop._StreamWrapper", "_wrpgen._generic._IReadOnlyListWrapper_62BB5C86",
    "_terrava_testcapi.RefObject", "_terrava_testcapi.ValObject",
    "Dataset", "Drivers", "Driver", "FileDriver", "DatabaseDriver", "RasterDriver", "DriverOptions",
    "DatabaseDriverOptions", "RasterDriverOptions", "NodeLink", "JsonNodeLink", "XmlNodeLink", "DynamicFeature",
    "NumericFormat", "PrecisionModel", "IAttributesConverter", "GeoConvert",
    "geometries.Geometry", "geometries.Curve", "geometries.Surface", "geometries.IGeometry", "geometries.IPoint",
    "common.AbstractPathInternal", "common.AbstractPathInternalExtensions", "common.BinaryConverter",
    "common.Ensure", "common.io.BinaryDataWriter", "common.io.EventableStream",
    "spatialreferencing.IdentifiableObject", "spatialreferencing.Projection",
    "spatialreferencing.SpatialReferenceSystem", "spatialreferencing.GeographicSpatialReferenceSystem",
    "projections.Projection", "epsg.EpsgDatabase",
] + ["common.formats." + n for n in (
    "DelayedReadWriteStream", "dbase.DBase", "gdbtable.GdbBinaryReaderExtensions", "gdbtable.GdbBinaryWriterExtensions",
    "gdbtable.GdbCurveSegment", "gdbtable.GdbShape", "gdbtable.GdbTableFile", "gdbtable.GdbTableIndexFile",
    "gdbtable.GdbTableRowReader", "gdbtable.GdbTableRowWriter", "wkt.WktCompositeValue", "wkt.WktValue",
    "wkt.WktWriter", "xml.PurifyingXmlReader", "xml.XmlIndex", "xml.XmlNamespacesBuilder",
    "xml.XmlReaderExtensions")] + ["formats." + n for n in (
    "bmpw.BmpWDriver", "esriascii.EsriAsciiDriver", "esrijson.EsriJsonDriver", "filegdb.FileGdbDriver",
    "gdal.GdalDriver", "geojson.GeoJsonDriver", "geojson.GeoJsonLayer", "geojsonseq.GeoJsonSeqDriver",
    "geotiff.GeoTiffDriver", "gml.GmlDriver", "gpx.GpxDriver", "infile.InFileDriver", "inmemory.InMemoryDriver",
    "jpegw.JpegWDriver", "kml.KmlDriver", "kml.KmlLayer", "mapinfointerchange.MapInfoInterchangeDriver",
    "mapinfotab.MapInfoTabDriver", "osmxml.OsmXmlDriver", "pngw.PngWDriver", "postgis.PostGisDriver",
    "shapefile.ShapefileDriver", "sqlserver.SqlServerDriver", "tiffw.TiffWDriver", "topojson.TopoJsonDriver",
    "worldfile.WorldRasterDriver", "kml.specificfields.KmlLatLonBox", "kml.specificfields.LinkInfo",
    "database.DatabaseQueryDataSourceBuilder", "database.IDatabaseDataSource",
    "database.dataediting.DatabaseEditableDataSourceBuilder", "database.fromdefinition.QueryableLayerExtension",
    "database.fromdefinition.IFromDefinitionDataSource")] + ["common.formats.mapinfo." + n for n in (
    "IDataRow", "IDataRowsFile", "IGraphcialObjectsFile", "graphicalobjects.GraphicalObject", "graphicalobjects.None",
    "tabformat.DatReader", "tabformat.TabFileData", "tabformat.map.MapBlockTypes", "tabformat.map.MapHeaderConst")] + [
    "geotools." + n for n in ("GeneratorTiles", "GeoGenerator", "GeometryOperations", "extensions.VectorLayerExtention")] + [
    "rendering." + n for n in (
        "MapLayer", "Renderer", "Renderers", "formats.svg.SvgRenderer", "symbolizers.VectorSymbolizer",
        "symbolizers.NullVectorSymbolizer", "symbolizers.Rule", "labelings.Labeling", "labelings.NullLabeling",
        "labelings.LabelPlacement", "labelings.LabelingRule", "colorizers.RasterColorizer",
        "colorizers.NullColorizer")] + [
    "painting.PaintEngine", "painting.PaintEngines", "painting.PaintLayerOptions", "painting.PainterBrush",
    "painting.PaintingExtensions", "painting.SystemDrawingAdapter", "painting.SystemDrawingPaintEngine",
    "labeling.ILabelStyle", "labeling.LabelPosition", "labeling.LabelPositionIntersector",
    "labeling.line.IAlongLinePlacer", "labeling.line.LineGeometryUtils"] + [
    "topology." + n for n in (
        "Intersection", "ContainmentTreeNode", "CoordinateExtensions", "buffer.BufferLineSimplifier",
        "buffer.OffsetCurveBuilder", "graph.Edge", "graph.EdgeEnd", "graph.EdgeEndStar", "graph.Label", "graph.Node",
        "graph.NodeMap", "graph.PlanarGraph")] + ["indexing.rtree.RTree", "indexing.qixtree.QixTree"] + [
    "raster." + n for n in (
        "IRasterBand", "IRasterValues", "RasterLayer", "RasterStatistics", "web.WebTile", "web.WebTiles")] + [
    "imagemetadata." + n for n in ("ImageMetadataReader", "ImageData", "ImageSize", "GeoLocation")]


@pytest.mark.parametrize("path", NOT_CONSTRUCTIBLE)
def test_a_type_without_a_constructor_refuses_a_call(path):
    with pytest.raises(TypeError, match="^type has no available constructor$"):
        resolve(path)()


# Wrapper types: none is an acceptable base.
NOT_SUBCLASSABLE = PREDEFINED + GEOMETRY_CLASSES + GEOMETRY_INTERFACES + [
    "_ModuleVersionType", "_wrpgen._generic._IterableWrapper_62BB5C86", "FileDriver", "IAttributesConverter",
    "common.LocalFilePath"] + ["common.formats.mapinfo." + n for n in (
    "Column", "IDataRowsFile", "styling.Pen", "graphicalobjects.GraphicalObject", "graphicalobjects.Point",
    "interchangeformat.MifReader", "tabformat.map.MapCoordinatesSection")] + ["geotools." + n for n in (
    "GeneratorTilesRenderOptions", "NearPointsCleanerOptions", "StarGeneratorOptions", "extensions.VectorLayerExtention",
    "layersmap.MapOptions", "mapbuilder.MapLayersGenerator", "wayanalyzer.WayOptions", "GeneratorTiles",
    "GeoGenerator", "GeometryOperations", "LineGeneratorOptions", "PointGeneratorOptions", "PolygonGeneratorOptions",
    "SimplifySegmentsOptions", "layersmap.LayersMapBuilder", "layersmap.MapLayerOptions", "layersmap.MapRasterOptions",
    "layersmap.MapTilesOptions", "mapbuilder.MapGeneratorOptions", "wayanalyzer.WayLayerGenerator")] + [
    "rendering." + n for n in (
        "Map", "MapLayer", "Measurement", "RasterMapLayer", "RasterMapResampling", "Renderer", "Renderers",
        "VectorMapLayer", "colorizers.BandColor", "colorizers.MultiBandColor", "colorizers.NullColorizer",
        "colorizers.RasterColorizer", "colorizers.SingleBandColor", "formats.bmp.BmpRenderer",
        "formats.jpeg.JpegRenderer", "formats.png.PngRenderer", "formats.svg.SvgRenderer", "labelings.LabelPlacement",
        "labelings.Labeling", "labelings.LabelingRule", "labelings.LineLabelPlacement", "labelings.NullLabeling",
        "labelings.PointLabelPlacement", "labelings.RuleBasedLabeling", "labelings.SimpleLabeling",
        "sld.SldImportOptions", "symbolizers.GeometryGenerator", "symbolizers.LayeredSymbolizer",
        "symbolizers.MarkerCluster", "symbolizers.MarkerLine", "symbolizers.MarkerPatternFill",
        "symbolizers.MixedGeometrySymbolizer", "symbolizers.NullVectorSymbolizer", "symbolizers.RasterImageMarker",
        "symbolizers.Rule", "symbolizers.RuleBasedSymbolizer", "symbolizers.SimpleFill", "symbolizers.SimpleLine",
        "symbolizers.SimpleMarker", "symbolizers.VectorSymbolizer")] + [
    "topology." + n for n in (
        "Chain", "ChainSegment", "ContainmentTree", "ContainmentTreeNode", "CoordinateExtensions", "Intersection",
        "IntersectionMatrix", "TopologyException", "TopologyGeometry", "algorithms.Clipper",
        "buffer.BufferLineSimplifier", "buffer.BufferOptions", "buffer.CurveBuilder", "buffer.OffsetCurveBuilder",
        "graph.Edge", "graph.EdgeEnd", "graph.EdgeEndStar", "graph.Label", "graph.Node", "graph.NodeMap",
        "graph.PlanarGraph")] + [
    "indexing." + n for n in (
        "IndexingException", "bplustree.BPlusTreeOptions", "qixtree.QixTree", "qixtree.QixTreeOptions", "rtree.RTree",
        "rtree.RTreeOptions")] + ["relationship.joins.JoinByGeometryOptions", "relationship.joins.JoinOptions"]


@pytest.mark.parametrize("path", NOT_SUBCLASSABLE)
def test_a_wrapper_type_is_no_acceptable_base(path):
    with pytest.raises(TypeError) as e:
        type("Derived", (resolve(path),), {})
    assert e.value.args == ("type 'tarnex.terrava.%s' is not an acceptable base type" % path,)


# An enumeration whose build fails: (the enum base it is built on, its name, its Python full name, how it
# fails, the cause chained to the step's error).
FAILING_ENUMS = [
    ("IntEnum", "Quadrant", "tarnex.terrava.common.Quadrant", "raise", "LookupError('no enumeration')"),
    ("IntEnum", "ByteOrder", "tarnex.terrava.common.io.ByteOrder", "raise", "LookupError('no enumeration')"),
    ("IntEnum", "GeographicAxisesOrder", "tarnex.terrava.spatialreferencing.GeographicAxisesOrder", "raise",
     "LookupError('no enumeration')"),
    ("IntEnum", "ProjectionMethodIdentifier", "tarnex.terrava.projections.ProjectionMethodIdentifier", "raise",
     "LookupError('no enumeration')"),
    ("IntEnum", "WkbVariant", "tarnex.terrava.geometries.WkbVariant", "raise", "LookupError('no enumeration')"),
    ("IntFlag", "EWkbFlags", "tarnex.terrava.common.formats.wkb.EWkbFlags", "raise", "LookupError('no enumeration')"),
    ("IntEnum", "WkbType", "tarnex.terrava.common.formats.wkb.WkbType", "raise", "LookupError('no enumeration')"),
    ("IntEnum", "WktTokenType", "tarnex.terrava.common.formats.wkt.WktTokenType", "raise",
     "LookupError('no enumeration')"),
    ("IntEnum", "GdbTableVersion", "tarnex.terrava.common.formats.gdbtable.GdbTableVersion", "raise",
     "LookupError('no enumeration')"),
    ("IntEnum", "WkbVariant", "tarnex.terrava.geometries.WkbVariant", "answer",
     "TypeError(\"the enumeration WkbVariant was built as a 'int', not a class\")"),
    ("IntEnum", "Unit", "tarnex.terrava.rendering.Unit", "raise", "LookupError('no enumeration')"),
    ("IntFlag", "FontStyle", "tarnex.terrava.rendering.labelings.FontStyle", "raise", "LookupError('no enumeration')"),
    ("IntEnum", "VerticalAnchor", "tarnex.terrava.rendering.symbolizers.VerticalAnchor", "raise",
     "LookupError('no enumeration')"),
    ("IntEnum", "ColumnType", "tarnex.terrava.common.formats.mapinfo.ColumnType", "raise",
     "LookupError('no enumeration')"),
    ("IntEnum", "MapObjectTypeCodes", "tarnex.terrava.common.formats.mapinfo.tabformat.map.MapObjectTypeCodes",
     "answer", "TypeError(\"the enumeration MapObjectTypeCodes was built as a 'int', not a class\")"),
    ("IntEnum", "GeneratorPlaces", "tarnex.terrava.geotools.GeneratorPlaces", "raise", "LookupError('no enumeration')"),
    ("IntEnum", "MapSizeModes", "tarnex.terrava.geotools.layersmap.MapSizeModes", "answer",
     "TypeError(\"the enumeration MapSizeModes was built as a 'int', not a class\")"),
]


@pytest.mark.parametrize("base, name, full, how, cause", FAILING_ENUMS,
                         ids=["%s-%s" % (e[1], e[3]) for e in FAILING_ENUMS])
def test_a_failing_enumeration_build_ends_the_import_with_its_step(run, base, name, full, how, cause):
    r = run(FAILING_ENUM % {"base": base, "name": name, "how": how})
    assert r.returncode == 0, r.stderr
    top, *chain = r.stdout.splitlines()
    assert top.startswith("One or more errors occurred while loading the module 'tarnex.terrava' (")
    # every parent passes its child's error on unchanged, chained as the cause and the context alike
    assert chain == ["ImportError('Type initialization internal error (-1013) <%s>') True" % full, cause + " True"]


# ---- failing steps of a module initialisation --------------------------------------------------------------
# Each row runs in a fresh interpreter, through the test module's copy of the bindings: (the copy's module
# initialised, the setup that makes one of its steps fail, the error and its cause). A type made unreadiable,
# a module definition made unusable, an addition to a module refused, or a type's own dictionary holding a key
# that refuses comparison in place of a name. A child's error passes through its parents unchanged.
HOST, CASTABLE = "_tarnex_clr_host", "_tarnex_clr_castable_obj"
ADDITIONAL, IMPLICIT = "_additional_interfaces", "_implicit_interfaces"


def steps(module, rows):
    return [(module,) + row for row in rows]


def unready(full):
    return [TYPE_ERROR % (-1015, full), "UnicodeDecodeError"]


def unusable(full):
    return [MODULE_ERROR % (-1003, full), "SystemError"]


def refused_mark(code, full, key):
    return [TYPE_ERROR % (code, full), "LookupError: refused " + key]


def refused_member(owner, name):
    return ["ImportError: Type initialization internal error (-1020) <%s,%s>" % (owner, name),
            "LookupError: refused " + name]


def refused_addition(form, code, owner, added, key):
    return ["ImportError: %s initialization internal error (%d) <%s,%s>" % (form, code, owner, added),
            "LookupError: refused " + key]


def refused_own(full, key):
    """The module's own __package__ or __path__ refused."""
    return [MODULE_ERROR % (-1022, full), "LookupError: refused " + key]


TT = "tarnex.terrava."
GEO, PAI, LAB, REN, MAP = TT + "geometries", TT + "painting", TT + "labeling", TT + "rendering", \
    TT + "common.formats.mapinfo"
LLM = LAB + ".line"
RAS, IMG, GTL, CFM, GDB = TT + "raster", TT + "imagemetadata", TT + "geotools", TT + "common.formats", \
    TT + "common.formats.gdbtable"
DBF = CFM + ".dbase"
TOP, IDX, REL = TT + "topology", TT + "indexing", TT + "relationship"

FAILING_STEPS = steps("geometries", [
    ("c.break_module_def(c.init_module('geometries'))", unusable(GEO)),
    ("c.break_type('geometries.Polygon')", unready(GEO + ".Polygon")),
    (poisoned("geometries", "Point", HOST), refused_mark(-1016, GEO + ".Point", HOST)),
    (poisoned("geometries", "IMultiCurve", HOST), refused_mark(-1016, GEO + ".IMultiCurve", HOST)),
    (poisoned("geometries", "Geometry", ADDITIONAL), refused_mark(-1017, GEO + ".Geometry", ADDITIONAL)),
    (poisoned("geometries", "Geometry", IMPLICIT), refused_mark(-1018, GEO + ".Geometry", IMPLICIT)),
    (poisoned("geometries", "LineString", CASTABLE), refused_mark(-1021, GEO + ".LineString", CASTABLE)),
    (poisoned("geometries", "Geometry", "null"), refused_member(GEO + ".Geometry", "null")),
] + [("c.refuse_addition(%r)" % name, refused_addition("Type", -1014, GEO, GEO + "." + name, name))
     for name in ("WkbVariant", "Polygon", "IPoint")] + [
    ("c.refuse_addition('__package__')", refused_own(GEO, "__package__")),
]) + steps("painting", [
    ("c.break_module_def(c.init_module('painting'))", unusable(PAI)),
    ("c.break_type('painting.PaintEngine')", unready(PAI + ".PaintEngine")),
    (poisoned("painting", "Painter", ADDITIONAL), refused_mark(-1017, PAI + ".Painter", ADDITIONAL)),
    (poisoned("painting", "SystemDrawingPaintEngine", IMPLICIT),
     refused_mark(-1018, PAI + ".SystemDrawingPaintEngine", IMPLICIT)),
    (poisoned("painting", "SvgOptions", HOST), refused_mark(-1016, PAI + ".SvgOptions", HOST)),
    (poisoned("painting", "PainterPenOptions", CASTABLE), refused_mark(-1021, PAI + ".PainterPenOptions", CASTABLE)),
    (poisoned("painting", "StrokeTemplates", "DASH_DOT_MULTIPLIERS"),
     refused_member(PAI + ".StrokeTemplates", "DASH_DOT_MULTIPLIERS")),
    ("c.refuse_addition('PenLineJoin')", refused_addition("Type", -1014, PAI, PAI + ".PenLineJoin", "PenLineJoin")),
    ("c.refuse_addition('SystemDrawingAdapter')",
     refused_addition("Type", -1014, PAI, PAI + ".SystemDrawingAdapter", "SystemDrawingAdapter")),
    ("c.refuse_addition('__package__')", refused_own(PAI, "__package__")),
]) + steps("labeling", [
    ("c.break_module_def(c.init_module('labeling'))", unusable(LAB)),
    ("c.break_module_def(c.init_module('labeling').line)", unusable(LLM)),
    ("c.refuse_addition('line')", refused_addition("Module", -1002, LAB, LLM, "line")),
    ("c.break_type('labeling.Tetragon')", unready(LAB + ".Tetragon")),
    # The line module readies the positions' base with the compound position, before the labeling module's own.
    ("c.break_type('labeling.LabelPosition')", unready(LLM + ".CompoundLabelPosition")),
    ("c.break_type('labeling.line.CompoundLabelPosition')", unready(LLM + ".CompoundLabelPosition")),
    (poisoned("labeling", "Tetragon", HOST), refused_mark(-1016, LAB + ".Tetragon", HOST)),
    (poisoned("labeling", "line.ParallelLinePlacer", IMPLICIT),
     refused_mark(-1018, LLM + ".ParallelLinePlacer", IMPLICIT)),
    (poisoned("labeling", "line.SymbolTetragon", CASTABLE), refused_mark(-1021, LLM + ".SymbolTetragon", CASTABLE)),
    ("c.refuse_addition('MeasuredLine')", refused_addition("Type", -1014, LLM, LLM + ".MeasuredLine", "MeasuredLine")),
    ("c.refuse_addition('__path__')", refused_own(LAB, "__path__")),
]) + steps("rendering", [
    ("c.break_module_def(c.init_module('rendering'))", unusable(REN)),
    ("c.break_type('rendering.Map')", unready(REN + ".Map")),
    ("c.break_type('rendering.SvgRenderer')", unready(REN + ".formats.svg.SvgRenderer")),
    ("c.break_type('rendering.SimpleLine')", unready(REN + ".symbolizers.SimpleLine")),
    (poisoned("rendering", "Measurement", HOST), refused_mark(-1016, REN + ".Measurement", HOST)),
    (poisoned("rendering", "Map", ADDITIONAL), refused_mark(-1017, REN + ".Map", ADDITIONAL)),
    (poisoned("rendering", "VectorMapLayer", IMPLICIT), refused_mark(-1018, REN + ".VectorMapLayer", IMPLICIT)),
    (poisoned("rendering", "Renderer", CASTABLE), refused_mark(-1021, REN + ".Renderer", CASTABLE)),
    (poisoned("rendering", "Measurement", "zero"), refused_member(REN + ".Measurement", "zero")),
    (poisoned("rendering", "Renderers", "jpeg"), refused_member(REN + ".Renderers", "jpeg")),
    (poisoned("symbolizers", "VectorSymbolizer", "null"),
     refused_member(REN + ".symbolizers.VectorSymbolizer", "null")),
    (poisoned("labelings", "NullLabeling", "instance"), refused_member(REN + ".labelings.NullLabeling", "instance")),
    (poisoned("colorizers", "RasterColorizer", "null"), refused_member(REN + ".colorizers.RasterColorizer", "null")),
    (poisoned("labelings", "RuleBasedLabeling", ADDITIONAL),
     refused_mark(-1017, REN + ".labelings.RuleBasedLabeling", ADDITIONAL)),
    ("c.refuse_addition('Unit')", refused_addition("Type", -1014, REN, REN + ".Unit", "Unit")),
    ("c.refuse_addition('Renderers')", refused_addition("Type", -1014, REN, REN + ".Renderers", "Renderers")),
    ("c.refuse_addition('FontStyle')",
     refused_addition("Type", -1014, REN + ".labelings", REN + ".labelings.FontStyle", "FontStyle")),
    ("c.break_module_def(c.init_module('symbolizers'))", unusable(REN + ".symbolizers")),
    ("c.refuse_addition('SldImportOptions')",
     refused_addition("Type", -1014, REN + ".sld", REN + ".sld.SldImportOptions", "SldImportOptions")),
    ("c.refuse_addition('symbolizers')", refused_addition("Module", -1002, REN, REN + ".symbolizers", "symbolizers")),
    ("c.refuse_addition('svg')", refused_addition("Module", -1002, REN + ".formats", REN + ".formats.svg", "svg")),
    ("c.refuse_addition('SvgRenderer')",
     refused_addition("Type", -1014, REN + ".formats.svg", REN + ".formats.svg.SvgRenderer", "SvgRenderer")),
    # The formats package adds the first __path__ of the tree.
    ("c.refuse_addition('__path__')", refused_own(REN + ".formats", "__path__")),
]) + steps("common.formats", [
    ("c.break_module_def(c.init_module('common.formats'))", unusable(CFM)),
    ("c.break_type('common.formats.DelayedReadWriteStream')", unready(CFM + ".DelayedReadWriteStream")),
    (poisoned("common.formats", "DelayedReadWriteStream", ADDITIONAL),
     refused_mark(-1017, CFM + ".DelayedReadWriteStream", ADDITIONAL)),
    (poisoned("common.formats", "DelayedReadWriteStream", HOST),
     refused_mark(-1016, CFM + ".DelayedReadWriteStream", HOST)),
    (poisoned("common.formats", "DelayedReadWriteStream", CASTABLE),
     refused_mark(-1021, CFM + ".DelayedReadWriteStream", CASTABLE)),
    ("c.refuse_addition('DelayedReadWriteStream')",
     refused_addition("Type", -1014, CFM, CFM + ".DelayedReadWriteStream", "DelayedReadWriteStream")),
    ("c.refuse_addition('wkb')", refused_addition("Module", -1002, CFM, CFM + ".wkb", "wkb")),
    # dbase, the first child, adds its __package__ first: its own code comes through unchanged.
    ("c.refuse_addition('__package__')", refused_own(CFM + ".dbase", "__package__")),
    ("c.break_type('mapinfo.Pen')", unready(MAP + ".styling.Pen")),
]) + steps("dbase", [
    (poisoned("dbase", "DBaseField", HOST), refused_mark(-1016, DBF + ".DBaseField", HOST)),
    (poisoned("dbase", "DBase", IMPLICIT), refused_mark(-1018, DBF + ".DBase", IMPLICIT)),
    ("c.refuse_addition('DBaseOptions')",
     refused_addition("Type", -1014, DBF, DBF + ".DBaseOptions", "DBaseOptions")),
]) + steps("gdbtable", [
    (poisoned("gdbtable", "GdbShapeFieldDescription", "unknown_srs_string"),
     refused_member(GDB + ".GdbShapeFieldDescription", "unknown_srs_string")),
    (poisoned("gdbtable", "GdbTableFile", ADDITIONAL), refused_mark(-1017, GDB + ".GdbTableFile", ADDITIONAL)),
    ("c.refuse_addition('GdbTableVersion')",
     refused_addition("Type", -1014, GDB, GDB + ".GdbTableVersion", "GdbTableVersion")),
]) + steps("mapinfo", [
    ("c.break_module_def(c.init_module('styling'))", unusable(MAP + ".styling")),
    ("c.break_type('mapinfo.Column')", unready(MAP + ".Column")),
    ("c.break_type('mapinfo.Pen')", unready(MAP + ".styling.Pen")),
    ("c.break_type('mapinfo.MapTransform')", unready(MAP + ".tabformat.map.MapTransform")),
    (poisoned("mapinfo", "Datum", HOST), refused_mark(-1016, MAP + ".Datum", HOST)),
    (poisoned("interchangeformat", "MifReader", ADDITIONAL),
     refused_mark(-1017, MAP + ".interchangeformat.MifReader", ADDITIONAL)),
    (poisoned("map", "MapReader", IMPLICIT), refused_mark(-1018, MAP + ".tabformat.map.MapReader", IMPLICIT)),
    (poisoned("tabformat", "TabFileData", CASTABLE), refused_mark(-1021, MAP + ".tabformat.TabFileData", CASTABLE)),
    (poisoned("graphicalobjects", "None", "instance"), refused_member(MAP + ".graphicalobjects.None", "instance")),
    (poisoned("mapinfo", "MapInfoSizes", "SEGMENT_HEADER450"),
     refused_member(MAP + ".MapInfoSizes", "SEGMENT_HEADER450")),
    ("c.refuse_addition('UnitId')", refused_addition("Type", -1014, MAP, MAP + ".UnitId", "UnitId")),
    ("c.refuse_addition('MifTokenizer')", refused_addition(
        "Type", -1014, MAP + ".interchangeformat", MAP + ".interchangeformat.MifTokenizer", "MifTokenizer")),
    ("c.refuse_addition('map')", refused_addition("Module", -1002, MAP + ".tabformat", MAP + ".tabformat.map", "map")),
    # The child package sets its own first: its error is the one that stands.
    ("c.refuse_addition('__path__')", refused_own(MAP + ".tabformat", "__path__")),
]) + steps("topology", [
    # graph readies Edge and with it its base Chain; the failure ends graph and then topology.
    ("c.break_type('graph.Edge')", unready(TOP + ".graph.Edge")),
    ("c.break_type('topology.Chain')", unready(TOP + ".graph.Edge")),
    ("c.break_type('buffer.BufferOptions')", unready(TOP + ".buffer.BufferOptions")),
    ("c.refuse_addition('graph')", refused_addition("Module", -1002, TOP, TOP + ".graph", "graph")),
    ("c.refuse_addition('Location')", refused_addition("Type", -1014, TOP, TOP + ".Location", "Location")),
    ("c.refuse_addition('BufferJoinStyle')",
     refused_addition("Type", -1014, TOP + ".buffer", TOP + ".buffer.BufferJoinStyle", "BufferJoinStyle")),
    (poisoned("topology", "Chain", IMPLICIT), refused_mark(-1018, TOP + ".Chain", IMPLICIT)),
    (poisoned("topology", "graph.NodeMap", ADDITIONAL), refused_mark(-1017, TOP + ".graph.NodeMap", ADDITIONAL)),
    ("c.refuse_addition('__path__')", refused_own(TOP, "__path__")),
]) + steps("indexing", [
    ("c.break_type('qixtree.QixTree')", unready(IDX + ".qixtree.QixTree")),
    ("c.refuse_addition('ValuesFilterType')",
     refused_addition("Type", -1014, IDX, IDX + ".ValuesFilterType", "ValuesFilterType")),
    (poisoned("indexing", "rtree.RTree", HOST), refused_mark(-1016, IDX + ".rtree.RTree", HOST)),
    ("c.refuse_addition('rtree')", refused_addition("Module", -1002, IDX, IDX + ".rtree", "rtree")),
]) + steps("relationship", [
    ("c.break_type('joins.JoinOptions')", unready(REL + ".joins.JoinOptions")),
    ("c.refuse_addition('joins')", refused_addition("Module", -1002, REL, REL + ".joins", "joins")),
    ("c.refuse_addition('__path__')", refused_own(REL, "__path__")),
]) + steps("geotools", [
    # The children come first: a failing child ends the package with the child's own error.
    ("c.break_type('extensions.VectorLayerExtention')", unready(GTL + ".extensions.VectorLayerExtention")),
    ("c.break_type('layersmap.MapOptions')", unready(GTL + ".layersmap.MapOptions")),
    ("c.break_type('wayanalyzer.WayOptions')", unready(GTL + ".wayanalyzer.WayOptions")),
    ("c.break_type('geotools.GeoGenerator')", unready(GTL + ".GeoGenerator")),
    ("c.refuse_addition('mapbuilder')", refused_addition("Module", -1002, GTL, GTL + ".mapbuilder", "mapbuilder")),
    ("c.refuse_addition('GeneratorPlaces')",
     refused_addition("Type", -1014, GTL, GTL + ".GeneratorPlaces", "GeneratorPlaces")),
    ("c.refuse_addition('MapSizeModes')",
     refused_addition("Type", -1014, GTL + ".layersmap", GTL + ".layersmap.MapSizeModes", "MapSizeModes")),
    ("c.refuse_addition('WayLayerGenerator')", refused_addition(
        "Type", -1014, GTL + ".wayanalyzer", GTL + ".wayanalyzer.WayLayerGenerator", "WayLayerGenerator")),
    (poisoned("geotools", "GeoGenerator", HOST), refused_mark(-1016, GTL + ".GeoGenerator", HOST)),
    (poisoned("geotools", "layersmap.MapOptions", CASTABLE),
     refused_mark(-1021, GTL + ".layersmap.MapOptions", CASTABLE)),
    ("c.refuse_addition('__path__')", refused_own(GTL, "__path__")),
]) + steps("raster", [
    ("c.break_module_def(c.init_module('raster'))", unusable(RAS)),
    # The child fails first: its own error, nothing of the package's.
    ("c.break_type('raster.web.WebTiles')", unready(RAS + ".web.WebTiles")),
    ("c.break_type('raster.RasterStatistics')", unready(RAS + ".RasterStatistics")),
    ("c.refuse_addition('web')", refused_addition("Module", -1002, RAS, RAS + ".web", "web")),
    ("c.refuse_addition('BandTypes')", refused_addition("Type", -1014, RAS, RAS + ".BandTypes", "BandTypes")),
    (poisoned("raster", "RasterBand", ADDITIONAL), refused_mark(-1017, RAS + ".RasterBand", ADDITIONAL)),
    (poisoned("raster", "RasterLayer", IMPLICIT), refused_mark(-1018, RAS + ".RasterLayer", IMPLICIT)),
    (poisoned("raster", "RasterExpressionContext", HOST), refused_mark(-1016, RAS + ".RasterExpressionContext", HOST)),
    (poisoned("raster", "WarpOptions", CASTABLE), refused_mark(-1021, RAS + ".WarpOptions", CASTABLE)),
    ("c.refuse_addition('RasterRect')", refused_addition("Type", -1014, RAS, RAS + ".RasterRect", "RasterRect")),
    ("c.refuse_addition('WebTile')", refused_addition("Type", -1014, RAS + ".web", RAS + ".web.WebTile", "WebTile")),
    ("c.refuse_addition('__path__')", refused_own(RAS, "__path__")),
]) + steps("imagemetadata", [
    ("c.break_type('imagemetadata.ImageData')", unready(IMG + ".ImageData")),
    ("c.refuse_addition('ImageFormat')", refused_addition("Type", -1014, IMG, IMG + ".ImageFormat", "ImageFormat")),
    ("c.refuse_addition('__package__')", refused_own(IMG, "__package__")),
])


@pytest.mark.parametrize("module, setup, lines", FAILING_STEPS, ids=["%s: %s" % s[:2] for s in FAILING_STEPS])
def test_a_failing_step_of_the_copy_ends_its_module_with_the_step_code(run, module, setup, lines):
    r = run(COPY % (setup, module), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines


# ---- the registry of managed names ----------------------------------------------------------------------
def registered(managed, python, *names):
    """Rows (managed full name, Python full name below tarnex.terrava) of classes in one namespace."""
    return [("Tarnex.Terrava.%s.%s" % (managed, n), "%s.%s" % (python, n)) for n in names]


# The modules of the test module's copy that make the registrations read below.
REGISTERING = ["common.formats", "mapinfo", "painting", "labeling", "rendering", "topology", "indexing",
               "relationship", "geotools", "raster"]
REGISTERED = registered("Common.Formats", "common.formats", "DelayedReadWriteStream") + [
    ("Tarnex.Terrava.Common.Formats." + m, "common.formats." + p) for m, p in (
        ("DBase.DBase", "dbase.DBase"), ("DBase.DBaseField", "dbase.DBaseField"),
        ("GdbTable.GdbTableFile", "gdbtable.GdbTableFile"),
        ("GdbTable.GdbBinaryReaderExtensions", "gdbtable.GdbBinaryReaderExtensions"), ("Wkt.WktToken", "wkt.WktToken"),
        ("Xml.XmlName", "xml.XmlName"), ("MapInfo.Column", "mapinfo.Column"),
        ("MapInfo.IGraphcialObjectsFile", "mapinfo.IGraphcialObjectsFile"),
        ("MapInfo.GraphicalObjects.None", "mapinfo.graphicalobjects.None"),
        ("MapInfo.Styling.Symbol", "mapinfo.styling.Symbol"),
        ("MapInfo.InterchangeFormat.MifToken", "mapinfo.interchangeformat.MifToken"),
        ("MapInfo.TabFormat.DatReader", "mapinfo.tabformat.DatReader"),
        ("MapInfo.TabFormat.Map.MapHeaderConst", "mapinfo.tabformat.map.MapHeaderConst"))
] + registered("Painting", "painting", *(
    "PaintEngine", "PaintEngineOptions", "PaintEngineState", "PaintEngines", "PaintLayerOptions", "Painter",
    "PainterBrush", "PainterPen", "PainterPenOptions", "PaintingExtensions", "PlacedCharacter", "PolylinesShape",
    "SolidPainterBrush", "StrokeTemplates", "SvgGeometryOptions", "SvgOptions", "SvgTextureBrush",
    "SystemDrawingAdapter", "SystemDrawingPaintEngine", "SystemDrawingTextureBrush")
) + registered("Labeling", "labeling", *(
    "ILabelStyle", "Label", "LabelPosition", "LabelPositionIntersector", "LabelsIndex", "LabelsPlacer", "PlacedLabel",
    "SimpleLabelPosition", "Tetragon")
) + registered("Labeling.Line", "labeling.line", *(
    "CompoundLabelPosition", "CurvedLinePlacer", "IAlongLinePlacer", "LineGeometryUtils", "LinePlacerContext",
    "MeasuredLine", "MeasuredLineSegment", "ParallelLinePlacer", "StraightenSegments", "SymbolTetragon")
) + [("Tarnex.Terrava.Rendering." + m, "rendering." + p) for m, p in (
    ("Map", "Map"), ("Measurement", "Measurement"), ("Renderers", "Renderers"),
    ("Formats.Svg.SvgRenderer", "formats.svg.SvgRenderer"), ("Symbolizers.Rule", "symbolizers.Rule"),
    ("Labelings.LabelingRule", "labelings.LabelingRule"), ("Colorizers.BandColor", "colorizers.BandColor"),
    ("Sld.SldImportOptions", "sld.SldImportOptions"))
] + registered("Topology", "topology", *(
    "Chain", "ChainSegment", "ContainmentTree", "ContainmentTreeNode", "CoordinateExtensions", "Intersection",
    "IntersectionMatrix", "TopologyException", "TopologyGeometry")
) + registered("Topology.Algorithms", "topology.algorithms", "Clipper") + registered(
    "Topology.Buffer", "topology.buffer", "BufferLineSimplifier", "BufferOptions", "CurveBuilder", "OffsetCurveBuilder"
) + registered("Topology.Graph", "topology.graph", *(
    "Edge", "EdgeEnd", "EdgeEndStar", "Label", "Node", "NodeMap", "PlanarGraph")
) + registered("Indexing", "indexing", "IndexingException") + registered(
    "Indexing.BPlusTree", "indexing.bplustree", "BPlusTreeOptions") + registered(
    "Indexing.QixTree", "indexing.qixtree", "QixTree", "QixTreeOptions") + registered(
    "Indexing.RTree", "indexing.rtree", "RTree", "RTreeOptions") + registered(
    "Relationship.Joins", "relationship.joins", "JoinByGeometryOptions", "JoinOptions"
) + registered("GeoTools", "geotools", *(
    "GeneratorTiles", "GeneratorTilesRenderOptions", "GeoGenerator", "GeometryOperations", "LineGeneratorOptions",
    "NearPointsCleanerOptions", "PointGeneratorOptions", "PolygonGeneratorOptions", "SimplifySegmentsOptions",
    "StarGeneratorOptions")
) + registered("GeoTools.Extensions", "geotools.extensions", "VectorLayerExtention") + registered(
    "GeoTools.LayersMap", "geotools.layersmap", "LayersMapBuilder", "MapLayerOptions", "MapOptions",
    "MapRasterOptions", "MapTilesOptions") + registered(
    "GeoTools.MapBuilder", "geotools.mapbuilder", "MapGeneratorOptions", "MapLayersGenerator") + registered(
    "GeoTools.WayAnalyzer", "geotools.wayanalyzer", "WayLayerGenerator", "WayOptions"
) + registered("Raster", "raster", "RasterLayer", "IRasterValues") + registered("Raster.Web", "raster.web", "WebTiles")
# Enumerations: never registered.
ENUMERATIONS = ["Tarnex.Terrava." + n for n in (
    "Common.Formats.Wkb.WkbType", "Common.Formats.Wkt.WktTokenType", "Common.Formats.GdbTable.GdbFieldType",
    "Common.Formats.MapInfo.ColumnType", "Common.Formats.MapInfo.GraphicalObjects.GraphicalObjectType",
    "Painting.PenStyle", "Rendering.CapStyle", "Topology.Location", "Indexing.ValuesFilterType",
    "Topology.Graph.OverlayCode", "GeoTools.GeneratorPlaces", "GeoTools.LayersMap.MapSizeModes", "Raster.BandTypes")]


@pytest.fixture(scope="module")
def copy_registry():
    """The lookup of the copy's registry, once the copy's modules have registered their types (in this
    interpreter: the copy's registry is its own, apart from the module's)."""
    import _terrava_testcapi as c
    for m in REGISTERING:
        c.init_module(m)
    return c.registered


@pytest.mark.parametrize("managed, python", REGISTERED, ids=[r[0] for r in REGISTERED])
def test_a_class_is_registered_under_its_managed_name(copy_registry, managed, python):
    assert copy_registry(managed) == "tarnex.terrava." + python


@pytest.mark.parametrize("managed", ENUMERATIONS)
def test_an_enumeration_is_not_registered(copy_registry, managed):
    assert copy_registry(managed) is None


# ---- static classes ----------------------------------------------------------------------------------------
# Static classes: (path, an object of their area to hand their helpers). Their helpers answer without the
# managed side: nothing is assignable to them, every cast gives (0, None), a reinterpretation is refused.
STATIC_CLASSES = [
    ("common.formats.gdbtable.GdbBinaryReaderExtensions", "None"),
    ("common.formats.gdbtable.GdbBinaryWriterExtensions", "None"),
    ("common.formats.xml.XmlNamespacesBuilder", "tt.common.formats.xml.XmlName('a')"),
    ("common.formats.xml.XmlReaderExtensions", "tt.common.formats.xml.XmlName('a')"),
    ("common.formats.mapinfo.tabformat.map.MapBlockTypes", "tt.common.formats.mapinfo.tabformat.map.MapHeader()"),
    ("common.formats.mapinfo.tabformat.map.MapHeaderConst", "tt.common.formats.mapinfo.tabformat.map.MapHeader()"),
    ("rendering.Renderers", "tt.rendering.Renderers.svg"),
    ("painting.PaintEngines", "tt.painting.PainterPen()"),
    ("painting.PaintingExtensions", "tt.painting.PainterPen()"),
    ("painting.SystemDrawingAdapter", "tt.painting.PainterPen()"),
    ("topology.buffer.BufferLineSimplifier", "tt.topology.buffer.BufferOptions()"),
    ("geotools.GeneratorTiles", "VECTOR_LAYER"),
    ("geotools.GeoGenerator", "VECTOR_LAYER"),
    ("geotools.GeometryOperations", "VECTOR_LAYER"),
    ("geotools.extensions.VectorLayerExtention", "VECTOR_LAYER"),
]
STATIC_HELPERS_CODE = """
import _standin_probe as probe, standin, tarnex.terrava as tt
from support import resolve
VECTOR_LAYER = standin.new_wrapped(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")
t, given = resolve(%r), %s
print(t._is_assignable(given), t._is_assignable(None), t._is_assignable(1))
for cast in (t._cast_to, t._cast_as):
    for x in (given, None, 5):
        print(cast(x).code, cast(x).value)
try:
    t._reinterpret_obj(1)
except TypeError as e:
    print(e.args)
print(type(t._type_of()).__name__)
"""


@pytest.mark.parametrize("path, given", STATIC_CLASSES, ids=[s[0] for s in STATIC_CLASSES])
def test_a_static_class_answers_its_cast_helpers_without_the_managed_side(here, path, given):
    r = here(STATIC_HELPERS_CODE % (path, given))
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["False False False"] + ["0 None"] * 6 + [
        str(("cannot convert from  'int' to 'tarnex.terrava.%s'" % path,)), "Type"]
    # of the helpers, only the type's own is asked of the managed side
    assert [c[2] for c in r.log.calls(FIRST_USE[path][0]) if c[2].startswith("btp_")] == ["btp_TypeOf"]


# ---- disposables -------------------------------------------------------------------------------------------
def written(folder, name, text):
    path = folder / name
    path.write_text(text)
    return str(path)


def png_engine(folder):
    import tarnex.terrava as tt
    path = tt.common.LocalFilePath(str(folder / "out.png"))
    return tt.painting.PaintEngines.png(path, tt.painting.PaintEngineOptions())


GRID = "ncols 3\nnrows 2\nxllcorner 10\nyllcorner 20\ncellsize 2\nNODATA_value -9999\n1 2 300.75\n-4 -9999 6\n"

# Disposable wrappers: (name, make(folder), what the wrapper still answers once disposed or None, its answer).
DISPOSABLES = [
    ("MifReader", lambda d: resolve("common.formats.mapinfo.interchangeformat.MifReader")(
        written(d, "a.mif", "Line\nText\n")), None, None),
    ("DatReader", lambda d: resolve("common.formats.mapinfo.tabformat.DatReader").open_dbf(
        written(d, "a.mid", "abc,12\nxyz,7\n"), "utf-8", None), len, 2),
    ("Map", lambda d: resolve("rendering.Map")(), None, None),
    ("Painter", lambda d: resolve("painting.Painter")(png_engine(d)), None, None),
    # a disposed engine still closes
    ("PaintEngine", png_engine, lambda e: (e.close(), drawn(e))[1], ["Close"]),
    ("RTree", lambda d: resolve("indexing.rtree.RTree").open_in_memory(4), lambda t: t.is_new, True),
    ("XyzTiles", lambda d: resolve("formats.xyztile.XyzTiles")(resolve("formats.xyztile.XyzConnection")("u")), None,
     None),
    ("RasterLayer", lambda d: resolve("Drivers").esri_ascii.open_layer(written(d, "grid.asc", GRID)),
     lambda r: r.width, 3),
]


@pytest.mark.parametrize("make, then, answer", [d[1:] for d in DISPOSABLES], ids=[d[0] for d in DISPOSABLES])
def test_a_disposable_is_disposed_once_on_leaving_the_block_and_lets_its_exception_through(tmp_path, make, then,
                                                                                          answer):
    import standin
    resource = make(tmp_path)
    count = lambda: standin.control().standin_dispose_count(standin.handle_of(resource))  # noqa: E731
    with pytest.raises(KeyError, match="^'not suppressed'$"):
        with resource as entered:
            assert entered is resource and count() == 0
            raise KeyError("not suppressed")
    assert count() == 1
    if then is not None:
        assert then(resource) == answer
