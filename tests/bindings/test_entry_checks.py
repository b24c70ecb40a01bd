"""The stand-in's entries as the build and the registration check them: every hand-written entry agrees with
the descriptions (a differing one is left out with an error line), and a C++ exception inside any entry reaches
Python as the managed exception a managed runtime raises in its place, never as an abort."""
import pytest

import standin
import tarnex.terrava as tt

SRS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_SpatialReferencing.WrpCs_SpatialR_DD21683A"
WARP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Raster.WrpCs_WarpOpti_4237EC2E"
OUT_OF_MEMORY = r"^Proxy error\(OutOfMemoryException\): Insufficient memory to continue the execution of the program\.$"
EXTERNAL = r"^Proxy error\(SEHException\): External component has thrown an exception\.$"


@pytest.mark.parametrize("env", [{}, {"TARNEX_STANDIN_BENCH": "1"}], ids=["entries", "bench entries"])
def test_every_hand_written_entry_agrees_with_its_description(run, env):
    result = run("import tarnex.terrava", env)
    assert result.returncode == 0, result.stderr
    assert result.log.errors() == []


# A hand-written entry (the reference system's GetAxis) and a generated one (a getter of WarpOptions).
ENTRIES = {
    "hand-written": (SRS, "call_000_GetAxis", lambda: tt.spatialreferencing.SpatialReferenceSystem.wgs84.get_axis(0)),
    "generated": (WARP, "get_Width", lambda: tt.raster.WarpOptions().width),
}


@pytest.mark.parametrize("kind", sorted(ENTRIES))
@pytest.mark.parametrize("what, message", [
    ("bad_alloc", OUT_OF_MEMORY),
    ("length_error", OUT_OF_MEMORY),
    ("no such format", EXTERNAL),
    ("int", EXTERNAL),
])
def test_a_cxx_exception_leaves_no_entry(no_leak, kind, what, message):
    cls, entry, call = ENTRIES[kind]
    expected = call()
    standin.throw_native_on(cls, entry, what)
    try:
        with pytest.raises(RuntimeError, match=message):
            call()
    finally:
        standin.throw_clear()
    assert str(call()) == str(expected)
