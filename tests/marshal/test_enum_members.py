"""An enumeration member's own value on its way to the member entries (btp_AsUniEnum, btp_GetType): an
unsigned kind refuses a value beyond its width as the argument converter does, the signed 32-bit kind
keeps the low 32 bits."""
import pytest

W = "WrpNs_Tarnex.WrpNs_Terrava."
FLAGS = W + "WrpNs_Common.WrpNs_Formats.WrpNs_Wkb.WrpCs_EWkbFlag_22CA5B78"
ORDER = W + "WrpNs_Common.WrpNs_Formats.WrpNs_Wkb.WrpCs_WkbByteO_7C966C43"
FONT = W + "WrpNs_Rendering.WrpNs_Labelings.WrpCs_FontStyl_E8C76082"
REFUSED = "OverflowError: the value (%d) is out of the range of %s"

# The byte order is an IntEnum, which holds no value past its members: built as an IntFlag here, its
# members may carry any value, as the flags' members do.
WIDE_BYTE_ORDER = """
import enum
real = enum.IntEnum
class Widening(type):
    def __call__(cls, name, members, **rest):
        return (enum.IntFlag if name == "WkbByteOrder" else real)(name, members, **rest)
enum.IntEnum = Widening("IntEnum", (), {})
import tarnex.terrava as tt
w, lab = tt.common.formats.wkb, tt.rendering.labelings
e, value = %r
member = {"EWkbFlags": w.EWkbFlags, "WkbByteOrder": w.WkbByteOrder, "FontStyle": lab.FontStyle}[e](value)
for helper in (member._as_uni_enum, member.get_type):
    try:
        helper()
        print("passed")
    except OverflowError as error:
        print("OverflowError: %%s" %% error)
"""


@pytest.mark.parametrize("enum, value, cls, reached", [
    ("EWkbFlags", 2 ** 32 - 1, FLAGS, "4294967295"),
    ("EWkbFlags", 2 ** 32, FLAGS, None),
    ("EWkbFlags", 2 ** 32 + 2 ** 31, FLAGS, None),
    ("WkbByteOrder", 255, ORDER, "255"),
    ("WkbByteOrder", 256, ORDER, None),
    ("FontStyle", 2 ** 32 + 5, FONT, "5"),
    ("FontStyle", 2 ** 31 + 1, FONT, "-2147483647"),
])
def test_a_member_value_reaches_the_member_entries_at_its_width(run, enum, value, cls, reached):
    r = run(WIDE_BYTE_ORDER % ((enum, value),))
    assert r.returncode == 0, r.stderr
    outcome = "passed" if reached else REFUSED % (value, enum)
    assert r.stdout.splitlines() == [outcome, outcome]
    calls = [(c[2], c[3]) for c in r.log.calls(cls) if c[2] in ("btp_AsUniEnum", "btp_GetType")]
    assert calls == ([("btp_AsUniEnum", reached), ("btp_GetType", reached)] if reached else [])
