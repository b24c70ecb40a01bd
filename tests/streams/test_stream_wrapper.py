"""`_StreamWrapper`: managed streams used through the Python file protocol, by real clients of it."""
import io
import shutil
import textwrap
import zipfile

import pytest

import _standin_probe as probe
import standin

import tarnex.terrava as terrava

MEMORY, FORWARD_ONLY, FAULTY_SEEK = 0, 1, 2  # managed streams: seekable, not seekable, CanSeek throws
SI_API_STREAM = "Tarnex.WrpGen.Interop.SiApiStream"


@pytest.fixture
def stream_wrapper():
    return terrava._wrpgen._interop._StreamWrapper


@pytest.fixture
def managed(stream_wrapper):
    """managed(data=b"", kind=MEMORY): a `_StreamWrapper` owning a new managed stream."""

    def make(data=b"", kind=MEMORY):
        return probe.wrap_collection(stream_wrapper, probe.new_stream(kind, data))

    return make


@pytest.fixture
def content():
    """content(wrapper): what the managed stream behind a wrapper holds."""
    return lambda wrapper: probe.stream_content(probe.handle(wrapper))


# ---- real clients ---------------------------------------------------------------------------------------


def test_text_io_wrapper_reads_and_writes_lines(managed, content):
    s = managed("héllo\nwörld\n".encode())
    with io.TextIOWrapper(s, encoding="utf-8", newline="") as text:
        assert text.readline() == "héllo\n"
        assert list(text) == ["wörld\n"]
        text.write("more\n")
        text.flush()
        assert content(s) == "héllo\nwörld\nmore\n".encode()
    assert s.closed


def test_buffered_reader_reads_lines_and_seeks(managed):
    data = b"".join(b"line %d\n" % i for i in range(2000))
    reader = io.BufferedReader(managed(data), buffer_size=64)
    assert reader.readline() == b"line 0\n"
    assert reader.read(7) == b"line 1\n"
    assert reader.seek(-7, io.SEEK_END) == len(data) - 7
    assert reader.read() == b"line 1999\n"[-7:]
    reader.seek(0)
    assert reader.read() == data


def test_copyfileobj_from_and_to_a_managed_stream(managed, content):
    data = bytes(range(256)) * 700  # beyond the read-ahead growth steps
    source = managed(data)
    target = io.BytesIO()
    shutil.copyfileobj(source, target, 1000)
    assert target.getvalue() == data
    sink = managed()
    shutil.copyfileobj(io.BytesIO(data), sink)
    assert content(sink) == data


def test_zipfile_reads_an_archive_held_in_a_managed_stream(managed, content):
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("a.txt", "alpha\n" * 100)
        z.writestr("dir/b.bin", bytes(300))
    with zipfile.ZipFile(managed(archive.getvalue())) as z:
        assert z.namelist() == ["a.txt", "dir/b.bin"]
        assert z.read("a.txt") == b"alpha\n" * 100
        assert z.testzip() is None
    # and written into one
    target = managed()
    with zipfile.ZipFile(target, "w") as z:
        z.writestr("c.txt", "gamma")
    assert zipfile.ZipFile(io.BytesIO(content(target))).read("c.txt") == b"gamma"


# ---- reading ---------------------------------------------------------------------------------------------


def test_readline_seeks_back_the_surplus_and_iteration_ends(managed):
    s = managed(b"a\nb")
    assert s.readline() == b"a\n"
    assert s.tell() == 2
    s.seek(0)
    assert list(s) == [b"a\n", b"b"]
    assert s.readline() == b""


@pytest.mark.parametrize("call, expected", [
    (lambda s: s.read(0), b""),
    (lambda s: s.readline(0), b""),
    (lambda s: s.read(3), b"abc"),
    (lambda s: s.read(None), b"abc\ndef\n"),
    (lambda s: s.readline(2), b"ab"),
    (lambda s: s.readall(), b"abc\ndef\n"),
    (lambda s: s.readlines(), [b"abc\n", b"def\n"]),
    (lambda s: s.readlines(2), [b"abc\n"]),
    (lambda s: s.readlines(5), [b"abc\n", b"def\n"]),
])
def test_read_forms(managed, call, expected):
    assert call(managed(b"abc\ndef\n")) == expected


@pytest.mark.parametrize("size", [1023, 1024, 1025, 8192 + 5120, 65536 * 3 + 7])
def test_reading_to_the_end_across_buffer_growth(managed, size):
    data = bytes(i % 251 for i in range(size))
    assert managed(data).read() == data
    s = managed(data.replace(b"\n", b"x") + b"\nrest")
    assert s.readline() == data.replace(b"\n", b"x") + b"\n"
    assert s.read() == b"rest"


def test_readinto_fills_a_writable_buffer(managed):
    s = managed(b"0123456789")
    target = bytearray(4)
    assert s.readinto(target) == 4 and target == b"0123"
    view = memoryview(bytearray(10))
    assert s.readinto(view) == 6 and bytes(view[:6]) == b"456789"


def test_a_large_size_reads_what_there_is(managed):
    assert managed(b"abc").read(2**31 + 5) == b"abc"


@pytest.mark.parametrize("kind, message", [
    (FORWARD_ONLY, "the operation supported only for seekable inner streams. the inner stream is not seekable"),
    (FAULTY_SEEK, "the operation supported only for seekable inner streams. an exception was thrown during "
                  "'CanSeek' check"),
])
def test_line_reading_needs_a_seekable_stream(managed, kind, message):
    s = managed(b"a\nb", kind)
    for call in (s.readline, s.readlines, lambda: iter(s)):
        with pytest.raises(TypeError) as info:
            call()
        assert str(info.value) == message
    if kind == FAULTY_SEEK:
        assert str(info.value.__cause__) == "Proxy error(IOException): The device cannot tell whether it can seek."
    assert s.read() == b"a\nb"


# ---- writing, seeking, truncating --------------------------------------------------------------------------


def test_write_and_writelines(managed, content):
    s = managed()
    assert s.write(b"ab") == 2
    assert s.write(memoryview(b"xcdx")[1:3]) == 2
    assert s.write(b"") == 0
    assert s.writelines([b"e", bytearray(b"f")]) is None
    assert content(s) == b"abcdef"


@pytest.mark.parametrize("call, message", [
    (lambda s: s.write("text"), "write argument must be bytes-like object, not 'str'"),
    (lambda s: s.write(None), "write argument must be bytes-like object, not 'None'"),
    (lambda s: s.writelines([b"a", 5]), "write argument must be bytes-like object, not 'int'"),
    (lambda s: s.readinto(b"read-only"), "readinto argument must be read-write bytes-like object, not 'bytes'"),
    (lambda s: s.read(1.5), "argument should be integer or None, not 'float'"),
    (lambda s: s.read(1, 2), "read() takes at most 1 argument (2 given)"),
    (lambda s: s.truncate(1, 2), "truncate() takes at most 1 argument (2 given)"),
    (lambda s: s.readlines(1, 2), "readlines() takes at most 1 argument (2 given)"),
])
def test_argument_errors(managed, call, message):
    with pytest.raises(TypeError) as info:
        call(managed(b"abc"))
    assert str(info.value) == message


@pytest.mark.parametrize("args, message", [
    ((0, 3), "invalid whence (3, should be 0, 1 or 2)"),
    ((-1,), "negative seek value -1"),
])
def test_seek_argument_checks(managed, args, message):
    with pytest.raises(ValueError) as info:
        managed(b"abc").seek(*args)
    assert str(info.value) == message


def test_seek_tell_and_truncate(managed, content):
    s = managed(b"abcdef")
    assert s.seek(4) == 4
    assert s.seek(-1, 1) == 3
    assert s.seek(-2, 2) == 4
    s.seek(3)
    assert s.truncate() == 3
    assert content(s) == b"abc"
    assert s.truncate(1) == 1
    assert (content(s), s.tell()) == (b"a", 1)
    with pytest.raises(OverflowError, match="^int too big to convert$"):
        s.seek(2**63)


def test_managed_failures_become_runtime_errors(managed):
    s = managed(b"abc", FORWARD_ONLY)
    with pytest.raises(RuntimeError) as info:
        s.seek(1)
    assert str(info.value) == "Proxy error(NotSupportedException): Stream does not support seeking."
    with pytest.raises(RuntimeError,
                       match=r"^Proxy error\(NotSupportedException\): Stream does not support seeking\.$"):
        s.tell()
    assert s.read() == b"abc"


def test_managed_calls_and_their_arguments(here):
    code = textwrap.dedent("""
        import _standin_probe as probe, tarnex.terrava as t
        s = probe.wrap_collection(t._wrpgen._interop._StreamWrapper, probe.new_stream(0, b"abcdef"))
        s.read(0); s.seek(5); s.seek(-1, 1); s.truncate(); s.truncate(2); s.write(b"xy"); s.close(); s.close()
    """)
    r = here(code)
    assert r.returncode == 0, r.stderr
    calls = [line[2:] for line in r.log.calls(SI_API_STREAM)]
    handle = calls[0][1]
    assert [c[0] for c in calls] == ["Read", "Seek", "Seek", "SetLength", "SetLength", "Write", "Close"]
    assert calls[0][3] == "0"
    assert calls[1][1:] == (handle, "5", "0") and calls[2][1:] == (handle, "-1", "1")
    assert calls[3][1:] == (handle, "1", "0") and calls[4][1:] == (handle, "0", "2")


# ---- closing and the other members -------------------------------------------------------------------------


def test_closed_stream(managed):
    s = managed(b"abc")
    assert s.closed is False
    assert s.close() is None
    assert s.close() is None
    assert s.closed is True
    for call in (s.read, s.readline, s.tell, s.flush, s.readable, s.isatty, lambda: s.write(b"x"),
                 lambda: s.seek(0), lambda: iter(s)):
        with pytest.raises(ValueError, match="^I/O operation on closed stream$"):
            call()
    with pytest.raises(ValueError, match="^fileno method is not supported$"):
        s.fileno()


@pytest.mark.parametrize("kind, open_answers", [(MEMORY, (True, False, True)), (FORWARD_ONLY, (True, False, False))])
def test_a_stream_made_over_a_closed_managed_stream_can_neither_read_write_nor_seek(managed, kind, open_answers):
    inner = managed(b"abc", kind)
    outer = terrava.common.io.BomStream(inner)
    assert (outer.readable(), outer.writable(), outer.seekable()) == open_answers
    inner.close()
    assert (outer.readable(), outer.writable(), outer.seekable()) == (False, False, False)


def test_with_disposes_and_closes(managed):
    s = managed(b"abc")
    handle = probe.handle(s)
    with s as bound:
        assert bound is s
        assert (s.readable(), s.writable(), s.seekable(), s.isatty()) == (True, True, True, False)
    assert s.closed
    assert standin.control().standin_dispose_count(handle) == 1
    assert probe.stream_state(handle) == (0, False)  # disposed through the object host, not closed


def test_close_marks_closed_even_when_the_managed_close_fails(managed):
    s = managed(b"abc")
    with standin.throwing(SI_API_STREAM, "Close", "IOException", "disk gone"):
        with pytest.raises(RuntimeError, match=r"^Proxy error\(IOException\): disk gone$"):
            s.close()
    assert s.closed and s.close() is None


def test_cast_methods(managed, stream_wrapper):
    s = managed(b"abc")
    cast = stream_wrapper._cast_to(s)
    assert cast.code == 1 and isinstance(cast.value, stream_wrapper) and cast.value.read() == b"abc"
    assert stream_wrapper._cast_to(5).code == 0
    assert stream_wrapper._cast_to(None).value is None
    assert stream_wrapper._cast_as(s).value.tell() == 3  # the same managed stream, read by the first
    assert s._cast_from(s).code == 0
    assert stream_wrapper._is_assignable(s) is True
    assert stream_wrapper._is_assignable(None) is False
    assert stream_wrapper._reinterpret_obj(s).tell() == 3
    with pytest.raises(TypeError, match="expects a .Net Object argument, got a int object"):
        stream_wrapper._reinterpret_obj(1)
    assert "System.IO.Stream" in repr(stream_wrapper._type_of())


def test_a_missing_adapter_entry_makes_the_type_unusable(run):
    code = textwrap.dedent("""
        import _standin_probe as probe, standin, tarnex.terrava as t
        S = t._wrpgen._interop._StreamWrapper
        for attempt in range(2):
            try:
                probe.wrap_collection(S, probe.new_stream(0, b""))
            except TypeError as e:
                print(e)
        print(standin.live_handles())
    """)
    r = run(code, {"TARNEX_STANDIN_MISSING": SI_API_STREAM + ":CanWrite"})
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    assert lines[0] == lines[1] and "CanWrite" in lines[0] and SI_API_STREAM in lines[0]
    assert [b[2:] for b in r.log.binds(SI_API_STREAM)][-1] == ("CanWrite", str(standin.MISSING_METHOD))
