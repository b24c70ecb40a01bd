"""The driver classes of the package root and the static class `Drivers`."""
from describe import cls, method, ov, prop, field, static_class

PATH = "AbstractPath"
OPTIONS = "DriverOptions"
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"

TYPES = [
    cls("Tarnex.Terrava.Driver", "4D366D48", "4DD0A1D9", converters={"res"}),
    cls("Tarnex.Terrava.DatabaseDriver", "B8D2A9CF", "B8EC3822", base="Driver"),
    cls("Tarnex.Terrava.FileDriver", "5BF72071", "5BD10E08", base="Driver", converters={"arg"},
        methods=[
            # The path-object-and-options overload of each group is not shared: it runs inline, last.
            method("OpenLayer",
                   ov(path="String"), ov(path=PATH), ov(path="String", options=OPTIONS),
                   ov(path=PATH, options=OPTIONS),
                   result="VectorLayer", export=[0, 1, 2]),
            method("CreateLayer",
                   ov(path="String"), ov(path=PATH), ov(path="String", options=OPTIONS),
                   ov(path=PATH, options=OPTIONS), ov(path="String", spatialReferenceSystem=SRS),
                   ov(path=PATH, spatialReferenceSystem=SRS),
                   ov(path="String", options=OPTIONS, spatialReferenceSystem=SRS),
                   ov(path=PATH, options=OPTIONS, spatialReferenceSystem=SRS),
                   result="VectorLayer", export=[0, 1, 2, 3, 4, 5, 6]),
            method("EditLayer", ov(path="String", options=OPTIONS), ov(path=PATH, options=OPTIONS),
                   result="VectorLayer", export=[0]),
            method("OpenDataset",
                   ov(path="String"), ov(path=PATH), ov(path="String", options=OPTIONS),
                   ov(path=PATH, options=OPTIONS),
                   result="Dataset", export=[0, 1, 2]),
            method("CreateDataset",
                   ov(path="String"), ov(path=PATH), ov(path="String", options=OPTIONS),
                   ov(path=PATH, options=OPTIONS),
                   result="Dataset", export=[0, 1, 2]),
            method("SupportsSpatialReferenceSystem", ov(spatialReferenceSystem=SRS), result="Boolean"),
        ],
        props=[prop("CanCreateLayers", "Boolean"), prop("CanOpenLayers", "Boolean"),
               prop("CanOpenDatasets", "Boolean"), prop("CanCreateDatasets", "Boolean")]),
    cls("Tarnex.Terrava.RasterDriver", "760B0C4B", "76857D51", base="Driver",
        methods=[
            # Here the non-shared overload comes first.
            method("OpenLayer",
                   ov(path=PATH, options="RasterDriverOptions"), ov(path="String"), ov(path=PATH),
                   ov(path="String", options="RasterDriverOptions"),
                   result="Tarnex.Terrava.Raster.RasterLayer", export=[1, 2, 3]),
        ],
        props=[prop("CanOpenLayers", "Boolean")]),
]

F = "Tarnex.Terrava.Formats."
TYPES.append(static_class("Tarnex.Terrava.Drivers", "6ECB2061", "6EF51735", statics=[
    field("EsriJson", F + "EsriJson.EsriJsonDriver"),
    field("GDAL", F + "GDAL.GdalDriver"),
    field("GeoJson", F + "GeoJson.GeoJsonDriver"),
    field("GeoJsonSeq", F + "GeoJsonSeq.GeoJsonSeqDriver"),
    field("InMemory", F + "InMemory.InMemoryDriver"),
    field("InFile", F + "InFile.InFileDriver"),
    field("Kml", F + "Kml.KmlDriver"),
    field("Shapefile", F + "Shapefile.ShapefileDriver"),
    field("OsmXml", F + "OsmXml.OsmXmlDriver"),
    field("Gpx", F + "Gpx.GpxDriver"),
    field("Gml", F + "Gml.GmlDriver"),
    field("FileGdb", F + "FileGdb.FileGdbDriver"),
    field("TopoJson", F + "TopoJson.TopoJsonDriver"),
    field("MapInfoInterchange", F + "MapInfoInterchange.MapInfoInterchangeDriver"),
    field("MapInfoTab", F + "MapInfoTab.MapInfoTabDriver"),
    field("PostGis", F + "PostGis.PostGisDriver"),
    field("SqlServer", F + "SqlServer.SqlServerDriver"),
    field("EsriAscii", F + "EsriAscii.EsriAsciiDriver"),
    field("GeoTiff", F + "GeoTiff.GeoTiffDriver"),
    field("WorldRaster", F + "WorldFile.WorldRasterDriver"),
    field("JpegW", F + "JpegW.JpegWDriver"),
    field("PngW", F + "PngW.PngWDriver"),
    field("BmpW", F + "BmpW.BmpWDriver"),
    field("TiffW", F + "TiffW.TiffWDriver"),
    field("XyzTiles", F + "XyzTile.XyzTilesDriver"),
    field("Csv", F + "Csv.CsvDriver"),
    field("GeoPackage", F + "GeoPackage.GeoPackageDriver"),
]))
