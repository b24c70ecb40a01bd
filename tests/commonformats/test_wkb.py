"""The WKB helper module: its three enumerations, members and marks, and the values crossing at each
enumeration's width (unsigned for the flags and the byte order) at the extremes."""
import enum

import pytest

import standin
import tarnex.terrava as tt
from support import COPY, MODULE_ERROR, check_enumeration_marks

wkb = tt.common.formats.wkb
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_Wkb."
FLAGS_CLS = W + "WrpCs_EWkbFlag_22CA5B78"
ORDER_CLS = W + "WrpCs_WkbByteO_7C966C43"
WM = "tarnex.terrava.common.formats.wkb"


def test_module_holds_the_three_enumerations_and_its_package():
    assert [k for k in vars(wkb) if not k.startswith("__")] == ["EWkbFlags", "WkbByteOrder", "WkbType"]
    assert wkb.__package__ == "tarnex.terrava.common.formats" and "__path__" not in vars(wkb)


def test_members_in_order():
    assert issubclass(wkb.EWkbFlags, enum.IntFlag)
    assert [(m.name, m.value) for m in wkb.EWkbFlags] == [("Z", 2147483648), ("M", 1073741824),
                                                          ("SRID", 536870912)]
    assert issubclass(wkb.WkbByteOrder, enum.IntEnum) and not issubclass(wkb.WkbByteOrder, enum.IntFlag)
    assert [(m.name, m.value) for m in wkb.WkbByteOrder] == [("BIG_ENDIAN", 0), ("LITTLE_ENDIAN", 1)]
    assert [(m.name, m.value) for m in wkb.WkbType] == [
        ("POINT", 1), ("LINE_STRING", 2), ("POLYGON", 3), ("MULTI_POINT", 4), ("MULTI_LINE_STRING", 5),
        ("MULTI_POLYGON", 6), ("GEOMETRY_COLLECTION", 7), ("CIRCULAR_STRING", 8), ("COMPOUND_CURVE", 9),
        ("CURVE_POLYGON", 10), ("MULTI_CURVE", 11), ("MULTI_SURFACE", 12), ("POLYHEDRAL_SURFACE", 15), ("TIN", 16),
        ("TRIANGLE", 17)]


def test_flags_combine_as_unsigned_values():
    both = wkb.EWkbFlags.Z | wkb.EWkbFlags.SRID
    assert type(both) is wkb.EWkbFlags and int(both) == 2147483648 + 536870912
    assert wkb.WkbType(15) is wkb.WkbType.POLYHEDRAL_SURFACE
    for bad in (0, 13, 14):
        with pytest.raises(ValueError, match="^%d is not a valid WkbType$" % bad):
            wkb.WkbType(bad)


@pytest.mark.parametrize("name", ["EWkbFlags", "WkbByteOrder", "WkbType"])
def test_marks_and_helpers(name):
    check_enumeration_marks(getattr(wkb, name))


def test_members_cross_at_their_width(run):
    r = run("""
import tarnex.terrava as tt
w = tt.common.formats.wkb
w.EWkbFlags.Z._as_uni_enum(); (w.EWkbFlags.Z | w.EWkbFlags.M | w.EWkbFlags.SRID).get_type()
w.WkbByteOrder.LITTLE_ENDIAN._as_uni_enum(); w.WkbByteOrder.BIG_ENDIAN.get_type()
""")
    assert r.returncode == 0, r.stderr
    assert [(c[2], c[3]) for c in r.log.calls(FLAGS_CLS)] == [("btp_AsUniEnum", "2147483648"),
                                                              ("btp_GetType", "3758096384")]
    assert [(c[2], c[3]) for c in r.log.calls(ORDER_CLS)] == [("btp_AsUniEnum", "1"), ("btp_GetType", "0")]


@pytest.mark.parametrize("name, value, expected", [
    ("EWkbFlags", 2147483648, 2147483648),
    ("EWkbFlags", 4294967295, 4294967295),  # every bit: a value the flags hold, not a negative number
    ("WkbByteOrder", 1, 1),
    ("WkbByteOrder", 255, ValueError),
    ("WkbType", -1, ValueError),
    ("WkbType", 17, 17),
])
def test_cast_results_are_members_made_from_the_value_at_its_width(name, value, expected):
    e = getattr(wkb, name)
    full = "Tarnex.Terrava.Common.Formats.Wkb." + name
    control = standin.control()
    control.standin_set_type_behaviour(full.encode(), b"cast_value=%d" % value)
    try:
        source = tt.common.io.OutputBuffer(1)
        if expected is ValueError:
            with pytest.raises(ValueError, match="^%d is not a valid %s$" % (value, name)):
                e._cast_as(source)
        else:
            result = e._cast_as(source)
            assert result.code == 1 and type(result.value) is e and int(result.value) == expected
    finally:
        control.standin_set_type_behaviour(full.encode(), b"clear")


def test_an_unbound_helper_entry_fails_the_helpers_but_not_the_members(run):
    r = run("""
import tarnex.terrava as tt
f = tt.common.formats.wkb.EWkbFlags
print(int(f.Z | f.M))
for use in (f._type_of, f.Z.get_type, lambda: f._is_assignable(None)):
    try:
        use()
    except TypeError as e:
        print(e.args[0].split(" - ")[1])
print(f.Z._cast_from(1).code)
""", {"TARNEX_STANDIN_MISSING": FLAGS_CLS + ":btp_GetType"})
    assert r.returncode == 0, r.stderr
    line = "Method 'btp_GetType' not found (error=%d)" % standin.MISSING_METHOD
    assert r.stdout.splitlines() == ["3221225472", line, line, line, "0"]


@pytest.mark.parametrize("setup, lines", [
    ("c.break_module_def(c.init_module('wkb'))", [MODULE_ERROR % (-1003, WM), "SystemError"]),
    ("c.refuse_addition('WkbByteOrder')",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.WkbByteOrder>" % (WM, WM),
      "LookupError: refused WkbByteOrder"]),
])
def test_a_failing_step_of_the_copy_ends_the_module_with_the_step_code(run, setup, lines):
    r = run(COPY % (setup, "wkb"), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines
