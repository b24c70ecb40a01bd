"""Raster types the root and the drivers use, with their identity only so far."""
from describe import cls

TYPES = [
    cls("Tarnex.Terrava.Raster.RasterLayer", "4EFC176D", "AE3CC76A", converters={"arg", "res"}),
    cls("Tarnex.Terrava.Raster.Web.WebTiles", "27BC693E", "E711DD4C", disposable=True),
    cls("Tarnex.Terrava.Raster.Web.WebTile", "7C10EEB7", "BC7FD20C", converters={"res"}),
]
