"""The XYZ tile driver module: a tile source over a URL template, giving single tiles and the tiles of an
extent as an enumerable."""
from describe import cls, iterable, method, ov, prop
from _driver_shape import F, R

X = F + "XyzTile."
TILE = "Tarnex.Terrava.Raster.Web.WebTile"

TYPES = [
    cls(X + "XyzConnection", "116BD973", "71479D21", converters={"arg"}, ctors=[ov(urlTemplate="String")],
        props=[prop("Url", "String")]),
    cls(X + "XyzTiles", "A881B4AA", "48DD03D0", base="Tarnex.Terrava.Raster.Web.WebTiles", converters={"res"},
        disposable=True, additional=["_IDisposableWrapper"], implicit=["_IDisposableWrapper"],
        ctors=[ov(connection="XyzConnection")],
        methods=[method("GetTiles", ov(zoom="Int32", extent=R + "Extent"),
                        ov(zoom="Int32", extent=R + "Extent", tileSize="Int32"), result=iterable(TILE)),
                 method("GetTile", ov(zoom="Int32", x="Int32", y="Int32"),
                        ov(zoom="Int32", x="Int32", y="Int32", tileSize="Int32"), result=TILE)]),
    cls(X + "XyzTilesDriver", "16FA42A9", "F6BC2C66", base=R + "Driver", converters={"res"}, ctors=[ov()],
        methods=[method("OpenLayer", ov(connection="XyzConnection"), result="XyzTiles")]),
]
