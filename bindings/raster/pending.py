"""Raster types the root uses, with their identity only so far."""
from describe import cls

TYPES = [
    cls("Tarnex.Terrava.Raster.RasterLayer", "4EFC176D", "AE3CC76A", converters={"res"}),
]
