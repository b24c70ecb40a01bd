"""The common formats package: its children in order, the delayed read-write stream made from a path (a
stream wrapper reading and writing the file), and the entries it binds."""
import pytest

import standin
import tarnex.taskel as taskel
import tarnex.terrava as tt
from support import balanced

f = tt.common.formats
Stream = f.DelayedReadWriteStream
CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpCs_DelayedR_41397169"
CHILDREN = ["dbase", "gdbtable", "mapinfo", "wkb", "wkt", "xml"]
FM = "tarnex.terrava.common.formats"


def test_children_first_then_the_stream_type_then_the_package_marks():
    own = [k for k in vars(f) if k not in ("__name__", "__doc__", "__loader__", "__spec__", "__package__")]
    assert own == CHILDREN + ["DelayedReadWriteStream", "__path__"]
    assert f.__package__ == FM and f.__path__ == []
    for name in CHILDREN:
        assert getattr(f, name).__name__ == FM + "." + name


def test_the_stream_type_marks_and_base():
    d = vars(Stream)
    assert Stream.__mro__[1:] == (tt._wrpgen._interop._StreamWrapper, object)
    assert d["_additional_interfaces"] == {tt._wrpgen._interop._IDisposableWrapper}
    assert "_implicit_interfaces" not in d
    assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
    assert [k for k in d if not k.startswith("__") and k[0] != "_"] == ["create", "get_type"]


def test_create_opens_the_file_as_a_stream_of_lines(tmp_path):
    p = tmp_path / "lines.txt"
    p.write_bytes(b"one\ntwo\n")
    with balanced():
        s = Stream.create(initial_access=taskel.FileAccess.ReadWrite, path=tt.common.LocalFilePath(str(p)))
        assert type(s) is Stream and not s.closed and repr(s) == "Tarnex.Terrava.Common.Formats.DelayedReadWriteStream"
        with s as same:
            assert same is s and list(s) == [b"one\n", b"two\n"]
            s.write(b"three\n")
        assert s.closed
        del s, same
    assert p.read_bytes() == b"one\ntwo\nthree\n"


def test_create_refusals_and_a_null_path():
    with pytest.raises(TypeError, match=r"^can't build AbstractPathInternal value from 'str'$"):
        Stream.create("a.txt", taskel.FileAccess.Read)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(NullReferenceException\): Object reference not set to an "
                                           r"instance of an object\.$"):
        Stream.create(None, taskel.FileAccess.Read)
    with pytest.raises(TypeError, match=r"^function missing required argument 'initial_access' \(pos 2\)$"):
        Stream.create(None)


def test_a_stream_from_create_is_taken_where_a_stream_is_expected(tmp_path):
    p = tmp_path / "bom.txt"
    p.write_bytes(b"\xef\xbb\xbfabc")
    s = Stream.create(tt.common.LocalFilePath(str(p)), taskel.FileAccess.Read)
    bom = tt.common.io.BomStream(s)
    assert bom.bom_offset == 3 and bom.read() == b"abc"
    bom.close()


def test_create_passes_the_path_handle_and_the_access_value(run):
    r = run("import tarnex.terrava as tt, tarnex.taskel as tk\n"
            "try:\n    tt.common.formats.DelayedReadWriteStream.create(None, tk.FileAccess.Write)\n"
            "except RuntimeError:\n    pass\n")
    assert r.returncode == 0, r.stderr
    assert [c[3:] for c in r.log.calls(CLS, "call_000_Create")] == [("0x0", "2")]


@pytest.mark.parametrize("missing, chained", [(CLS + ":btp_CastAs", False),
                                               ("Tarnex.WrpGen.Interop.SiApiStream:Write", True)])
def test_an_entry_that_cannot_be_bound_fails_every_use(run, missing, chained):
    r = run("""
import tarnex.terrava as tt, tarnex.taskel as tk
S = tt.common.formats.DelayedReadWriteStream
for use in (lambda: S.create(None, tk.FileAccess.Read), lambda: S._type_of(), lambda: S.__new__(S)):
    try:
        use()
    except TypeError as e:
        print((e.__cause__ or e).args[0].split(" - ")[1], "|", e.args[0] == "one or more refereced type is not initialized")
""", {"TARNEX_STANDIN_MISSING": missing})
    assert r.returncode == 0, r.stderr
    entry = missing.split(":")[1]
    line = "Method '%s' not found (error=%d) | %s" % (entry, standin.MISSING_METHOD, chained)
    assert r.stdout.splitlines() == [line] * 3
