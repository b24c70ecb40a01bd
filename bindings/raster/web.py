"""The web tile module: one tile of a web tile source, and the disposable base of tile sources."""
from describe import cls, implements, method, ov, prop

W = "Tarnex.Terrava.Raster.Web."

TYPES = [
    cls(W + "WebTile", "7C10EEB7", "BC7FD20C", converters={"res"},
        methods=[method("GetExtent", ov(), result="Tarnex.Terrava.Extent"), method("AsBinary", ov(), result="Byte[]"),
                 method("AsRaster", ov(), result="Tarnex.Terrava.Raster.RasterLayer"),
                 method("AsPath", ov(), result="String")],
        props=[prop("CellX", "Int32"), prop("CellY", "Int32")]),
    cls(W + "WebTiles", "27BC693E", "E711DD4C", disposable=True, **implements("_IDisposableWrapper")),
]
