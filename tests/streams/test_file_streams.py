"""Streams over local files against Python's own `io` over the same files: the stream a local path opens
(`LocalFilePath` or `AbstractPath.from_local_path`) gives the same bytes and positions as Python's file for any
run of reads, writes and seeks; over a file without a position (a FIFO) it cannot seek, as Python's file
cannot: `seekable()` is False and asking for the position or seeking raises."""
import os
import select

import pytest

import support
import tarnex.taskel as taskel
import tarnex.terrava as tt

A = taskel.FileAccess
cio = tt.common.io

PATHS = {
    "LocalFilePath": lambda name: tt.common.LocalFilePath(name),
    "AbstractPath.from_local_path": lambda name: tt.AbstractPath.from_local_path(name),
}
# What Python opens for each access (the stream opens an existing file without truncating it).
PYTHON_MODES = {A.Read: "rb", A.Write: "r+b", A.ReadWrite: "r+b"}


def outcome(call):
    try:
        return call()
    except (RuntimeError, OSError, ValueError):
        return "raised"


def apply(file, op):
    kind, *args = op
    if kind == "read":
        return outcome(lambda: file.read(*args))
    if kind == "write":
        return outcome(lambda: file.write(*args))
    if kind == "seek":
        return outcome(lambda: file.seek(*args))
    return outcome(file.tell)


@pytest.mark.parametrize("access", [A.Read, A.Write, A.ReadWrite], ids=lambda a: a.name)
@pytest.mark.parametrize("make", PATHS)
def test_a_local_stream_answers_as_pythons_file(tmp_path, no_leak, make, access):
    hypothesis = support.oracle("hypothesis")
    st = hypothesis.strategies
    start = b"0123456789"
    reads = [st.tuples(st.just("read"), st.integers(-1, 12))] if access & A.Read else []
    writes = [st.tuples(st.just("write"), st.binary(min_size=1, max_size=6))] if access & A.Write else []
    ops = st.one_of(*reads, *writes, st.tuples(st.just("tell")),
                    st.tuples(st.just("seek"), st.integers(0, 14), st.just(0)),
                    st.tuples(st.just("seek"), st.integers(-3, 3), st.just(1)),
                    st.tuples(st.just("seek"), st.integers(-10, 2), st.just(2)))

    @hypothesis.settings(max_examples=40)
    @hypothesis.given(st.lists(ops, max_size=12))
    def check(run):
        ours, theirs = tmp_path / "ours.bin", tmp_path / "theirs.bin"
        ours.write_bytes(start)
        theirs.write_bytes(start)
        # Python's unbuffered file: its buffered one answers a seek after a refused relative seek from a position
        # it no longer knows (seek(0) gives -8 after read(1), write(b"x"), seek(0), seek(-1, 1) refused).
        with PATHS[make](str(ours)).open(access) as s, open(theirs, PYTHON_MODES[access], buffering=0) as f:
            assert s.seekable() is f.seekable() is True
            assert [apply(s, op) for op in run] == [apply(f, op) for op in run]
        assert ours.read_bytes() == theirs.read_bytes()

    check()


@pytest.fixture
def fifo(tmp_path):
    """A FIFO with its writing end open (so that opening it to read does not wait) and a few bytes in it."""
    name = str(tmp_path / "fifo")
    os.mkfifo(name)
    end = os.open(name, os.O_RDWR | os.O_NONBLOCK)
    os.write(end, b"abcdef")
    yield name
    while select.select([end], [], [], 0)[0]:
        os.read(end, 4096)
    os.close(end)


# Each stream, and what its refusal says: the managed stream's own, or the Python file's error passed on.
UNSEEKABLE = {
    "LocalFilePath": (lambda name: tt.common.LocalFilePath(name).open(A.Read),
                      r"^Proxy error\(NotSupportedException\): Stream does not support seeking\.$"),
    "AbstractPath.from_local_path": (lambda name: tt.AbstractPath.from_local_path(name).open(A.Read),
                                     r"^Proxy error\(NotSupportedException\): Stream does not support seeking\.$"),
    "BomStream over Python's file": (lambda name: cio.BomStream(open(name, "rb", buffering=0)),
                                     r"^Proxy error\(PythonException\): OSError: \[Errno 29\] Illegal seek"),
}


@pytest.mark.parametrize("stream", UNSEEKABLE)
def test_a_stream_over_a_fifo_cannot_seek_as_pythons_file_cannot(fifo, no_leak, stream):
    make, refusal = UNSEEKABLE[stream]
    with open(fifo, "rb", buffering=0) as python_file:
        assert python_file.seekable() is False
        for call in (python_file.tell, lambda: python_file.seek(0), lambda: python_file.seek(1, 1)):
            with pytest.raises(OSError):
                call()
    with make(fifo) as s:
        assert s.seekable() is False and s.read(2) == b"ab"
        for call in (s.tell, lambda: s.seek(0), lambda: s.seek(1, 1), lambda: s.seek(0, 2)):
            with pytest.raises(RuntimeError, match=refusal):
                call()
        assert s.read(1) == b"c"  # a failed seek moved nothing, nor lost what was read ahead
