"""What every wrapped type shares, one table per behaviour: types without a constructor refuse a call, wrapper
types refuse to be subclassed, and an enumeration that cannot be built ends the import with its step code."""
import pytest

from support import FAILING_ENUM, resolve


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
        "graph.NodeMap", "graph.PlanarGraph")] + ["indexing.rtree.RTree", "indexing.qixtree.QixTree"]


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
    "layersmap.MapOptions", "mapbuilder.MapLayersGenerator", "wayanalyzer.WayOptions")]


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
