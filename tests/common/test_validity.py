"""Types whose managed entries could not all be bound: the error of the first use, chained when the failure
lies in a type they depend on (the abstract path, the stream adapter), results released when they cannot
be wrapped."""
import pytest

from support import missing_message

W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common."
CHAIN = "one or more refereced type is not initialized"


REPORT = """
import io, standin, tarnex.terrava as tt
c = tt.common
for use in USES:
    try:
        use()
        print("ok")
    except TypeError as e:
        print(e.args[0] if not isinstance(e.args[0], list) else e.args[0][0], "|", e.__cause__)
"""


@pytest.mark.parametrize("missing_cls, entry, uses, expected", [
    (W + "WrpCs_Abstract_D28DD3C5", "btp_IsAssignable",
     "lambda: c.LocalFilePath('a'), lambda: c.SingleStreamPath(io.BytesIO()), "
     "lambda: c.AbstractPathInternalExtensions._type_of()",
     ["%s | %s", "%s | %s", "ok"]),
    ("Tarnex.WrpGen.Interop.SiApiStream", "Write",
     "lambda: c.io.BomStream(io.BytesIO()), lambda: c.io.EventableStream._type_of(), "
     "lambda: c.io.BinaryDataReader.little_endian(io.BytesIO(), True)",
     ["%s | %s", "%s | %s", "ok"]),
])
def test_a_failing_dependency_is_chained(run, missing_cls, entry, uses, expected):
    r = run(REPORT.replace("USES", "(%s,)" % uses), {"TARNEX_STANDIN_MISSING": missing_cls + ":" + entry})
    assert r.returncode == 0, r.stderr
    text = missing_message(missing_cls, entry)
    assert r.stdout.splitlines() == [e % (CHAIN, text) if "%" in e else e for e in expected]


def test_an_unusable_coordinate_fails_where_it_is_made_or_asked_about(run):
    cls = W + "WrpCs_Coordina_62BB5C86"
    code = """
import standin, tarnex.terrava as tt
c = tt.common
size = c.Size(1, 2)
p = c.Coordinate.__new__  # the allocation itself checks
before = standin.live_handles()
for use in (lambda: c.Coordinate(), lambda: c.Coordinate.min_value, lambda: size.to_coordinate(),
            lambda: c.Rectangle(1, 2, 3, 4).equals(c.Rectangle()), lambda: c.BoundingRectangle().contains(size)):
    try:
        print(use())
    except TypeError as e:
        print(str(e.args[0]) if not isinstance(e.args[0], list) else e.args[0][2])
print(standin.live_handles() - before)
"""
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":get_Y"})
    assert r.returncode == 0, r.stderr
    text = missing_message(cls, "get_Y")
    # Only what crosses a Coordinate asks; a Rectangle never does. The handle of a result that cannot be
    # wrapped is released.
    assert r.stdout.splitlines() == [text, text, text, "False", text, "0"]
