"""Web tiles and tile sources: a tile's cell, extent, bytes, path and raster; what the first use reports when
an entry of a raster type or of the disposable adapter is missing."""
import pytest

import tarnex.terrava as tt
from support import missing_message

web = tt.raster.web
X = tt.formats.xyztile


@pytest.fixture
def tile():
    return X.XyzTiles(X.XyzConnection("http://t/{z}/{x}/{y}.png")).get_tile(2, 1, 3)


def test_a_tile_gives_its_cell_extent_bytes_path_and_raster(tile):
    assert type(tile) is web.WebTile and (tile.cell_x, tile.cell_y) == (1, 3)
    extent = tile.get_extent()
    assert type(extent) is tt.Extent and extent.x_min == pytest.approx(-10018754.171394622)
    assert extent.y_max == pytest.approx(-10018754.171394622)
    data = tile.as_binary()
    assert type(data) is bytearray and data == b"http://t/2/1/3.png" and tile.as_binary() is not data
    assert tile.as_path() == "http://t/2/1/3.png"
    layer = tile.as_raster()
    assert type(layer) is tt.raster.RasterLayer and layer is not tile.as_raster()
    assert (layer.band_count, layer.width, layer.get_band(2).data_type) == (3, 256, tt.raster.BandTypes.BYTE)
    with pytest.raises(AttributeError, match=r"^attribute 'cell_x' of 'tarnex\.terrava\.raster\.web\.WebTile' "
                                             r"objects is not writable$"):
        tile.cell_x = 0
    assert not hasattr(tile, "__enter__")


MISSING = """
import tarnex.terrava as tt
r = tt.raster
for use in (r.RasterLayer._type_of, r.web.WebTiles._type_of, r.RasterRect._type_of, lambda: r.RasterRect(1, 2, 3, 4)):
    try:
        use()
        print("ok")
    except TypeError as e:
        print(e, "|", e.__cause__)
"""


@pytest.mark.parametrize("cls, entry, lines", [
    ("WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Raster.WrpCs_RasterLa_AE3CC76A", "get_Bounds", ["own", "ok", "ok", "ok"]),
    ("Tarnex.WrpGen.Interop.SiApiDisposable", "btp_CastTo", ["chained", "chained", "ok", "ok"]),
    ("WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Raster.WrpCs_RasterRe_B5C5C4DE", "get_X", ["ok", "ok", "own", "own"]),
])
def test_a_missing_entry_fails_its_type_and_those_that_depend_on_it(run, cls, entry, lines):
    p = run(MISSING, {"TARNEX_STANDIN_MISSING": "%s:%s" % (cls, entry)}, log=False)
    assert p.returncode == 0, p.stderr
    missing = missing_message(cls, entry)
    forms = {"ok": "ok", "own": missing + " | None", "chained": "one or more refereced type is not initialized | " + missing}
    assert p.stdout.splitlines() == [forms[k] for k in lines]
