"""The raster package and its web module: attributes in the order they are added, marks and interface sets,
the band types, the entry list each type's first use binds, and what a failing step of the initialisation
reports (in the test module's copy of the bindings, in a fresh interpreter each)."""
import pytest

import tarnex.terrava as tt
from support import COPY, MODULE_ERROR, TYPE_ERROR

r = tt.raster
interop = tt._wrpgen._interop
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Raster."
CLASS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]
INTERFACE = ["btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"]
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


def rw(*names):
    return [x + n for n in names for x in ("get_", "set_")]


READINGS = ["IsNull", "EqualsNoData", "AsBoolean", "AsByte", "AsShort", "AsInteger", "AsLong", "AsFloat", "AsDouble",
            "GetDataType"]
# Python type -> (managed wrapper class, its entries in binding order).
BINDINGS = {
    "IRasterBand": (W + "WrpCs_IRasterB_FD09AF34", ["get_DataType"] + INTERFACE),
    "IRasterCellSize": (W + "WrpCs_IRasterC_D7BC82B5", ["get_Height", "get_Width", "get_ScaleX", "get_ScaleY",
                                                       "get_SkewX", "get_SkewY"] + INTERFACE),
    "IRasterValues": (W + "WrpCs_IRasterV_5C19B3B2", ["call_000_" + n for n in READINGS]
                      + ["btp_SqGetItem", "btp_SqGetItemNoCheck"] + INTERFACE),
    "RasterBand": (W + "WrpCs_RasterBa_ACE95F8C", ["ctor_000_RasterBand", "get_DataType"] + CLASS),
    "RasterCellSize": (W + "WrpCs_RasterCe_26B24782", ["ctor_000_RasterCellSize", "get_Height", "get_Width"]
                       + rw("ScaleX", "ScaleY", "SkewX", "SkewY") + CLASS),
    "RasterRect": (W + "WrpCs_RasterRe_B5C5C4DE", ["ctor_000_RasterRect", "get_X", "get_Y", "get_Width", "get_Height"]
                   + CLASS),
    "RasterStatistics": (W + "WrpCs_RasterSt_6052FD65", ["get_Min", "get_Max", "get_Mean", "get_Sum", "get_Count"]
                         + CLASS),
    "RasterLayer": (W + "WrpCs_RasterLa_AE3CC76A", [
        "call_000_Crop", "call_001_Crop", "call_000_GetBand", "call_000_GetExtent", "call_000_GetSpatialPoint",
        "call_000_GetStatistics", "call_000_GetValuesDump", "call_000_GetValues", "call_000_Warp", "get_BandCount",
        "get_NoDataValues", "get_Width", "get_Height", "get_UpperLeftX", "get_UpperLeftY", "get_CellSize",
        "get_SpatialReferenceSystem", "get_Driver", "get_Bounds"] + CLASS),
    "RasterExpressionContext": (W + "WrpCs_RasterEx_18951A8B", [
        "ctor_000_RasterExpressionContext", "ctor_001_RasterExpressionContext", "call_000_Equals", "get_CellX",
        "get_CellY"] + CLASS),
    "WarpOptions": (W + "WrpCs_WarpOpti_4237EC2E", ["ctor_000_WarpOptions"] + rw(
        "Width", "Height", "CellWidth", "CellHeight", "TargetExtent", "TargetSpatialReferenceSystem",
        "DefaultSpatialReferenceSystem") + CLASS),
    "web.WebTile": (W + "WrpNs_Web.WrpCs_WebTile_BC7FD20C", ["call_000_GetExtent", "call_000_AsBinary",
                                                             "call_000_AsRaster", "call_000_AsPath", "get_CellX",
                                                             "get_CellY"] + CLASS),
    "web.WebTiles": (W + "WrpNs_Web.WrpCs_WebTiles_E711DD4C", CLASS),
    "BandTypes": (W + "WrpCs_BandType_4C312121", ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum",
                                                  "btp_CastAs", "btp_IsAssignable", "btp_GetType"]),
}


def test_first_use_binds_each_stub_in_its_order(run):
    assert len(BINDINGS["RasterLayer"][1]) == 24
    code = "import tarnex.terrava as tt\n" + "".join("tt.raster.%s._type_of()\n" % n for n in sorted(BINDINGS))
    p = run(code)
    assert p.returncode == 0, p.stderr
    for name, (cls, entries) in BINDINGS.items():
        assert [(b[2], b[3]) for b in p.log.binds(cls)] == [(e, "0") for e in entries], name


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
