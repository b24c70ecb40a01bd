"""The raster package and its web module: attributes in the order they are added, marks and interface sets,
and the band types."""
import pytest

import tarnex.terrava as tt

r = tt.raster
interop = tt._wrpgen._interop
TYPES = ["IRasterBand", "IRasterCellSize", "IRasterValues", "RasterBand", "RasterCellSize", "RasterExpressionContext",
         "RasterLayer", "RasterRect", "RasterStatistics", "WarpOptions"]
BAND_TYPES = ["RAW_BITS", "BIT", "S_BYTE", "BYTE", "SHORT", "U_SHORT", "INTEGER", "U_INTEGER", "LONG", "U_LONG",
              "FLOAT", "DOUBLE"]


def test_the_package_holds_web_the_band_types_and_ten_types():
    assert [k for k in vars(r) if not k.startswith("__")] == ["web", "BandTypes"] + TYPES
    assert r.__package__ == "tarnex.terrava.raster" and r.__path__ == []
    assert [k for k in vars(r.web) if not k.startswith("__")] == ["WebTile", "WebTiles"]
    assert r.web.__name__ == "tarnex.terrava.raster.web"
    assert r.web.__package__ == "tarnex.terrava.raster" and "__path__" not in vars(r.web)


@pytest.mark.parametrize("module, name, host, sets", [
    (r, "IRasterBand", None, None), (r, "IRasterValues", None, None), (r, "RasterBand", None, [r.IRasterBand]),
    (r, "RasterCellSize", None, [r.IRasterCellSize]), (r, "RasterLayer", None, [interop._IDisposableWrapper]),
    (r, "RasterExpressionContext", Ellipsis, None), (r, "RasterStatistics", None, None),
    (r.web, "WebTile", None, None), (r.web, "WebTiles", None, [interop._IDisposableWrapper]),
])
def test_marks_and_interface_sets_in_the_own_dictionary(module, name, host, sets):
    d = vars(getattr(module, name))
    assert d["_tarnex_clr_host"] is host and d["_tarnex_clr_castable_obj"] is None
    if sets is None:
        assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
    else:
        assert d["_additional_interfaces"] == set(sets) == d["_implicit_interfaces"]


def test_band_types():
    assert [(m.name, m.value) for m in r.BandTypes] == [(n, i) for i, n in enumerate(BAND_TYPES)]
    assert r.BandTypes.DOUBLE == 11 and r.BandTypes(3) is r.BandTypes.BYTE
    d = vars(r.BandTypes)
    assert d["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in d
    with pytest.raises(TypeError, match="^can't build BandTypes value from 'int'$"):
        r.RasterBand(3)
    assert r.RasterBand(r.BandTypes.DOUBLE).data_type is r.BandTypes.DOUBLE
