"""The raster package and its web module: attributes in the order they are added, marks and interface sets,
the band types, the registry, and what a failing step of the initialisation reports (in the test module's copy of the bindings, in a fresh interpreter each)."""
import pytest

import tarnex.terrava as tt
from support import COPY, MODULE_ERROR, TYPE_ERROR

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


@pytest.mark.parametrize("name, cls", [
    ("Tarnex.Terrava.Raster.RasterLayer", "tarnex.terrava.raster.RasterLayer"),
    ("Tarnex.Terrava.Raster.IRasterValues", "tarnex.terrava.raster.IRasterValues"),
    ("Tarnex.Terrava.Raster.Web.WebTiles", "tarnex.terrava.raster.web.WebTiles"),
    ("Tarnex.Terrava.Raster.BandTypes", "None"),
])
def test_the_copy_registers_its_types_and_no_enumeration(run, name, cls):
    p = run("import _terrava_testcapi as c\nc.init_module('raster')\nprint(c.registered(%r))" % name, log=False)
    assert p.returncode == 0, p.stderr
    assert p.stdout.split() == [cls]


RM = "tarnex.terrava.raster"


def poisoned(type_name, key):
    return "poison(c.init_module('raster').%s, %r)" % (type_name, key)


@pytest.mark.parametrize("setup, lines", [
    ("c.break_module_def(c.init_module('raster'))", [MODULE_ERROR % (-1003, RM), "SystemError"]),
    # The child fails first: its own error, nothing of the package's.
    ("c.break_type('raster.web.WebTiles')", [TYPE_ERROR % (-1015, RM + ".web.WebTiles"), "UnicodeDecodeError"]),
    ("c.break_type('raster.RasterStatistics')", [TYPE_ERROR % (-1015, RM + ".RasterStatistics"), "UnicodeDecodeError"]),
    ("c.refuse_addition('web')", ["ImportError: Module initialization internal error (-1002) <%s,%s.web>" % (RM, RM),
                                  "LookupError: refused web"]),
    ("c.refuse_addition('BandTypes')", ["ImportError: Type initialization internal error (-1014) <%s,%s.BandTypes>"
                                        % (RM, RM), "LookupError: refused BandTypes"]),
    (poisoned("RasterBand", "_additional_interfaces"),
     [TYPE_ERROR % (-1017, RM + ".RasterBand"), "LookupError: refused _additional_interfaces"]),
    (poisoned("RasterLayer", "_implicit_interfaces"),
     [TYPE_ERROR % (-1018, RM + ".RasterLayer"), "LookupError: refused _implicit_interfaces"]),
    (poisoned("RasterExpressionContext", "_tarnex_clr_host"),
     [TYPE_ERROR % (-1016, RM + ".RasterExpressionContext"), "LookupError: refused _tarnex_clr_host"]),
    (poisoned("WarpOptions", "_tarnex_clr_castable_obj"),
     [TYPE_ERROR % (-1021, RM + ".WarpOptions"), "LookupError: refused _tarnex_clr_castable_obj"]),
    ("c.refuse_addition('RasterRect')", ["ImportError: Type initialization internal error (-1014) <%s,%s.RasterRect>"
                                         % (RM, RM), "LookupError: refused RasterRect"]),
    ("c.refuse_addition('WebTile')", ["ImportError: Type initialization internal error (-1014) <%s.web,%s.web.WebTile>"
                                      % (RM, RM), "LookupError: refused WebTile"]),
    ("c.refuse_addition('__path__')", [MODULE_ERROR % (-1022, RM), "LookupError: refused __path__"]),
])
def test_a_failing_step_of_the_copy_ends_the_module_with_the_step_code(run, setup, lines):
    p = run(COPY % (setup, "raster"), log=False)
    assert p.returncode == 0, p.stderr
    assert p.stdout.splitlines() == lines
