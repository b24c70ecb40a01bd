"""The raster file drivers: the world-file driver and its four image formats, Esri ASCII grid and
GeoTIFF. Their open_layer groups end in RasterDriver's shared attempts; the image formats first try the
world-file driver's shared one, and their validity folds both bases."""
from describe import cls, method, ov, prop
from _driver_shape import F, PATH, R

RASTER_DRIVER = R + "RasterDriver"
RASTER_OPTIONS = R + "RasterDriverOptions"
RASTER_LAYER = "Tarnex.Terrava.Raster.RasterLayer"
WORLD = F + "WorldFile.WorldRasterDriver"
FROM_RASTER = [(RASTER_DRIVER, "OpenLayer", 0), (RASTER_DRIVER, "OpenLayer", 2)]


def raster_driver(full_name, id, hash, base, open_layer, validity=None):
    return cls(full_name, id, hash, base=base, converters={"res"}, methods=[open_layer],
               props=[prop("CanOpenLayers", "Boolean")], validity=validity)


def image_driver(module, name, id, hash):
    """A world-file image format: its own (path, options), then the world-file driver's (path), then
    RasterDriver's (str) and (str, options)."""
    return raster_driver(F + module + "." + name, id, hash, WORLD, method(
        "OpenLayer", ov(path=PATH, options=RASTER_OPTIONS), result=RASTER_LAYER,
        inherited=[(WORLD, "OpenLayer", 0)] + FROM_RASTER),
        validity=["wrpPy_bltp_78DA30AA_WorldRasterDriver_is_not_valid", "wrpPy_bltp_760B0C4B_RasterDriver_is_not_valid"])


def grid_driver(module, name, id, hash, options):
    """(path, RasterDriverOptions), (str, own options), (path, own options), then RasterDriver's three."""
    return raster_driver(F + module + "." + name, id, hash, RASTER_DRIVER, method(
        "OpenLayer", ov(path=PATH, options=RASTER_OPTIONS), ov(path="String", options=options),
        ov(path=PATH, options=options), result=RASTER_LAYER,
        inherited=[(RASTER_DRIVER, "OpenLayer", k) for k in range(3)]))


def grid_options(module, name, id, hash):
    return cls(F + module + "." + name, id, hash, base=RASTER_OPTIONS, ctors=[ov()], converters={"arg"})


TYPES = [
    raster_driver(WORLD, "78DA30AA", "987818E3", RASTER_DRIVER, method(
        "OpenLayer", ov(path=PATH, options=RASTER_OPTIONS), ov(path=PATH), result=RASTER_LAYER, export=[1],
        inherited=FROM_RASTER)),
    image_driver("TiffW", "TiffWDriver", "75900EC2", "9565DBDD"),
    image_driver("BmpW", "BmpWDriver", "454C02DC", "65DB7ECF"),
    image_driver("JpegW", "JpegWDriver", "25539F98", "C556A25B"),
    image_driver("PngW", "PngWDriver", "45A03A68", "A507E187"),
    grid_driver("EsriAscii", "EsriAsciiDriver", "05351E6F", "2573CBA6", "EsriAsciiOptions"),
    grid_options("EsriAscii", "EsriAsciiOptions", "CBB720EB", "ABA7E85A"),
    grid_driver("GeoTiff", "GeoTiffDriver", "2541E4D9", "C532D6B5", "GeoTiffOptions"),
    grid_options("GeoTiff", "GeoTiffOptions", "AB2541BE", "0B07A4C5"),
]
