"""The cast helpers and the host mark, over wrappers of other types, throwing entries and marked impostors."""
import pytest

import standin
import tarnex.terrava as tt

W = "WrpNs_Tarnex.WrpNs_Terrava."


@pytest.fixture
def armed():
    """Arms stand-in entries to throw for one test: armed(wrapper class, entry)."""
    def arm(cls, entry):
        standin.throw_on(W + cls, entry, "InvalidCastException", "armed")
    yield arm
    standin.throw_clear()


def test_reinterpret_obj_calls_its_own_entry_with_the_object(here):
    r = here("import tarnex.terrava as tt\n"
            "d = tt.FileDriver._reinterpret_obj(tt.Drivers.kml)\n"
            "print(type(d).__name__, d == tt.Drivers.kml)\n"
            "print(tt.Extent._reinterpret_obj(tt.Drivers.kml))\n"
            "e = tt.Extent._reinterpret_obj(tt.Extent())\n"
            "print(type(e).__name__)\n")
    assert r.returncode == 0, r.stderr
    assert r.stdout.split("\n")[:3] == ["FileDriver True", "None", "Extent"]
    asked = [c[2] for c in r.log.calls() if c[1].endswith(("FileDriv_5BD10E08", "Extent_FD1D736E"))
             and c[2].startswith("btp_")]
    assert asked == ["btp_ReInterpretObj"] * 3


@pytest.mark.parametrize("owner, cls", [
    (tt.AutoIds, "WrpCs_AutoIds_92EB98DC"),
    (tt.Driver, "WrpCs_Driver_4DD0A1D9"),
    (tt.Extent, "WrpCs_Extent_FD1D736E"),
    (tt.IFeatureStyle, "WrpCs_IFeature_E9552F1D"),
])
@pytest.mark.parametrize("helper, entry", [("_cast_to", "btp_CastTo"), ("_cast_as", "btp_CastAs")])
def test_a_throwing_cast_raises_its_managed_error(armed, owner, cls, helper, entry):
    armed(cls, entry)
    with pytest.raises(RuntimeError, match="armed"):
        getattr(owner, helper)(tt.Drivers.kml)


@pytest.mark.parametrize("owner, cls", [(tt.AutoIds, "WrpCs_AutoIds_92EB98DC"), (tt.Extent, "WrpCs_Extent_FD1D736E")])
@pytest.mark.parametrize("entry, call", [
    ("btp_TypeOf", lambda o: o._type_of()),
    ("btp_ReInterpretObj", lambda o: o._reinterpret_obj(tt.Extent())),
])
def test_other_throwing_helpers_raise_their_managed_error(armed, owner, cls, entry, call):
    armed(cls, entry)
    with pytest.raises(RuntimeError, match="armed"):
        call(owner)


def test_a_throwing_char_getter_raises_its_managed_error(armed):
    path = tt.AbstractPath.from_local_path("a/b")
    armed("WrpCs_Abstract_EED2800E", "get_Separator")
    with pytest.raises(RuntimeError, match="armed"):
        path.separator


class Impostor:
    """Writes the host mark by hand: not a wrapper, whatever its dictionary says."""
    _tarnex_clr_host = None


class ValueImpostor:
    _tarnex_clr_host = ...


@pytest.mark.parametrize("impostor", [Impostor, ValueImpostor])
def test_a_hand_written_host_mark_is_not_taken_for_a_wrapper(here, impostor):
    r = here("import tarnex.terrava as tt\n"
            "class I: _tarnex_clr_host = %r\n"
            "for owner in (tt.Driver, tt.IFeatureStyle, tt.AutoIds):\n"
            "    print(owner._cast_to(I()).code, owner._cast_as(I()).code, owner._is_assignable(I()))\n"
            "print(tt.Extent() == I())\n"
            "try:\n"
            "    tt.Extent._reinterpret_obj(I())\n"
            "except TypeError as e:\n"
            "    print('TypeError')\n"
            "try:\n"
            "    tt.Drivers.kml.open_layer(I())\n"
            "except TypeError as e:\n"
            "    print('TypeError')\n" % impostor._tarnex_clr_host)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["0", "0", "False"] * 3 + ["False", "TypeError", "TypeError"]
    assert [c[2] for c in r.log.calls() if c[2].startswith(("btp_", "call_"))] == []
    assert not [c for c in r.log.calls() if c[2] in ("EqualsOfObj", "EqualsOfStc")]
