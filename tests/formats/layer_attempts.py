"""The attempts of every driver's `open_layer` and `create_layer` groups, in their order, as the managed library
declares them: the own attempts of each driver, then the shared attempts of its base that its groups call."""
import tarnex.terrava as tt

F = tt.formats

# The managed wrapper classes whose entries the shared attempts call.
DRIVER_BASES = {
    "FileDriver": "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_FileDriv_5BD10E08",
    "RasterDriver": "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_RasterDr_76857D51",
    "WorldRasterDriver": "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_WorldFile.WrpCs_WorldRas_987818E3",
}

SHARED_OPEN = [
    "path:str -> FileDriver call_000_OpenLayer",
    "path:path -> FileDriver call_001_OpenLayer",
    "path:str options:options -> FileDriver call_002_OpenLayer",
]
SHARED_CREATE = [
    "path:str -> FileDriver call_000_CreateLayer",
    "path:path -> FileDriver call_001_CreateLayer",
    "path:str options:options -> FileDriver call_002_CreateLayer",
    "path:path options:options -> FileDriver call_003_CreateLayer",
    "path:str spatial_reference_system:srs -> FileDriver call_004_CreateLayer",
    "path:path spatial_reference_system:srs -> FileDriver call_005_CreateLayer",
    "path:str options:options spatial_reference_system:srs -> FileDriver call_006_CreateLayer",
]
# FileDriver's own groups: the shared attempts, then the last one, which no derived driver shares.
FILE_OPEN = SHARED_OPEN + ["path:path options:options -> FileDriver call_003_OpenLayer"]
FILE_CREATE = SHARED_CREATE + [
    "path:path options:options spatial_reference_system:srs -> FileDriver call_007_CreateLayer"]

# The own attempts most file drivers declare before the shared ones.
OPEN = [
    "path:str options:own -> own call_000_OpenLayer",
    "path:path options:options -> own call_001_OpenLayer",
    "path:path options:own -> own call_002_OpenLayer",
] + SHARED_OPEN
CREATE = [
    "path:str options:own -> own call_000_CreateLayer",
    "path:path options:own -> own call_001_CreateLayer",
    "path:path options:options spatial_reference_system:srs -> own call_002_CreateLayer",
    "path:path options:own spatial_reference_system:srs -> own call_003_CreateLayer",
] + SHARED_CREATE

SHARED_RASTER = [
    "path:str -> RasterDriver call_001_OpenLayer",
    "path:path -> RasterDriver call_002_OpenLayer",
    "path:str options:raster_options -> RasterDriver call_003_OpenLayer",
]
RASTER_OPEN = ["path:path options:raster_options -> RasterDriver call_000_OpenLayer"] + SHARED_RASTER
OWN_RASTER_OPEN = [
    "path:path options:raster_options -> own call_000_OpenLayer",
    "path:str options:own -> own call_001_OpenLayer",
    "path:path options:own -> own call_002_OpenLayer",
] + SHARED_RASTER
WORLD_OPEN = [
    "path:path options:raster_options -> own call_000_OpenLayer",
    "path:path -> WorldRasterDriver call_001_OpenLayer",
    SHARED_RASTER[0],
    SHARED_RASTER[2],
]

VECTOR, RASTER = tt.VectorLayer, tt.raster.RasterLayer


def standard(driver, options):
    return (driver, None, options, VECTOR, {"open_layer": OPEN, "create_layer": CREATE})


DRIVER_LAYERS = [
    ("D.csv", "tt.FileDriver", "F.csv.CsvOptions()", VECTOR, {"open_layer": FILE_OPEN, "create_layer": FILE_CREATE}),
    ("D.geo_tiff", "tt.RasterDriver", "F.geotiff.GeoTiffOptions()", RASTER, {"open_layer": RASTER_OPEN}),
    standard("D.csv", "F.csv.CsvOptions()"),
    standard("D.esri_json", "F.esrijson.EsriJsonOptions()"),
    # an empty text is no JSON
    standard("D.geo_json", "F.geojson.GeoJsonOptions()") + (b'{"type": "FeatureCollection", "features": []}',),
    standard("D.geo_json_seq", "F.geojsonseq.GeoJsonSeqOptions()"),
    standard("D.gpx", "F.gpx.GpxOptions()"),
    standard("D.in_file", "F.infile.InFileOptions()"),
    standard("D.kml", "F.kml.KmlOptions()") + (b"<kml/>",),  # an empty text is no XML document
    standard("D.map_info_tab", "F.mapinfotab.MapInfoTabOptions()"),
    standard("D.shapefile", "F.shapefile.ShapefileOptions()"),
    standard("D.topo_json", "F.topojson.TopoJsonOptions()"),
    ("D.gml", None, "F.gml.GmlOptions()", VECTOR, {"open_layer": OPEN, "create_layer": [
        "path:str options:own -> own call_000_CreateLayer",
        "path:path options:own -> own call_001_CreateLayer",
        "path:path options:options spatial_reference_system:srs -> own call_002_CreateLayer",
        "path:str options:own spatial_reference_system:srs -> own call_003_CreateLayer",
        "path:path options:own spatial_reference_system:srs -> own call_004_CreateLayer",
    ] + SHARED_CREATE}),
    ("D.osm_xml", None, "F.osmxml.OsmXmlOptions()", VECTOR, {"open_layer": OPEN, "create_layer": [
        "path:str options:own -> own call_000_CreateLayer",
        "path:path options:options spatial_reference_system:srs -> own call_001_CreateLayer",
        "path:str options:own spatial_reference_system:srs -> own call_002_CreateLayer",
        "path:path options:own spatial_reference_system:srs -> own call_003_CreateLayer",
    ] + SHARED_CREATE}),
    ("D.map_info_interchange", None, "F.mapinfointerchange.MapInfoInterchangeOptions()", VECTOR, {
        "open_layer": OPEN, "create_layer": [
            "path:str options:own -> own call_000_CreateLayer",
            "path:path options:options spatial_reference_system:srs -> own call_001_CreateLayer",
            "path:path options:own spatial_reference_system:srs -> own call_002_CreateLayer",
            "path:str options:own spatial_reference_system:srs -> own call_003_CreateLayer",
        ] + SHARED_CREATE}),
    ("D.file_gdb", None, "F.filegdb.FileGdbOptions()", VECTOR, {"open_layer": OPEN, "create_layer": [
        "path:str options:own -> own call_000_CreateLayer",
        "path:str options:own spatial_reference_system:srs -> own call_001_CreateLayer",
        "path:path options:options spatial_reference_system:srs -> own call_002_CreateLayer",
        "path:path options:own spatial_reference_system:srs -> own call_003_CreateLayer",
    ] + SHARED_CREATE}),
    ("D.in_memory", None, "None", VECTOR, {
        "open_layer": ["path:path options:options -> own call_000_OpenLayer"] + SHARED_OPEN,
        "create_layer": [
            "path:path options:options spatial_reference_system:srs -> own call_000_CreateLayer",
            "features_sequence:features -> own call_001_CreateLayer",
            "spatial_reference_system:srs -> own call_002_CreateLayer",
            " -> own call_003_CreateLayer",
        ] + SHARED_CREATE}),
    ("D.geo_package", None, "F.geopackage.GeoPackageOptions()", VECTOR, {
        "open_layer": ["path:path options:options -> own call_000_OpenLayer"] + SHARED_OPEN,
        "create_layer": ["path:path options:options spatial_reference_system:srs -> own call_000_CreateLayer"]
        + SHARED_CREATE}),
    ("D.gdal", None, "F.gdal.GdalOptions('/nonexistent')", VECTOR, {
        "open_layer": ["path:str options:own -> own call_000_OpenLayer",
                       "path:path options:options -> own call_001_OpenLayer"] + SHARED_OPEN,
        "create_layer": ["path:path options:options spatial_reference_system:srs -> own call_000_CreateLayer"]
        + SHARED_CREATE}),
    ("D.geo_tiff", None, "F.geotiff.GeoTiffOptions()", RASTER, {"open_layer": OWN_RASTER_OPEN}),
    ("D.esri_ascii", None, "F.esriascii.EsriAsciiOptions()", RASTER, {"open_layer": OWN_RASTER_OPEN},
     b"ncols 2\nnrows 1\nxllcorner 10\nyllcorner 20\ncellsize 2\nNODATA_value -9999\n1 2\n"),
    ("D.world_raster", None, "None", RASTER, {"open_layer": [
        "path:path options:raster_options -> WorldRasterDriver call_000_OpenLayer"] + WORLD_OPEN[1:]}),
    ("D.tiff_w", None, "None", RASTER, {"open_layer": WORLD_OPEN}),
    ("D.bmp_w", None, "None", RASTER, {"open_layer": WORLD_OPEN}),
    ("D.jpeg_w", None, "None", RASTER, {"open_layer": WORLD_OPEN}),
    ("D.png_w", None, "None", RASTER, {"open_layer": WORLD_OPEN}),
]
