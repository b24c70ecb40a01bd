"""Python file objects used by managed code through the raw I/O callbacks, with managed memory lent to them."""
import io
import sys

import pytest

import _standin_probe as probe
import standin

import tarnex.dravel as dravel
from support import unraisable_seen

WRITE, WRITE_BYTE, READ, READ_BYTE, SEEK, TRUNCATE, FLUSH, CLOSE, READABLE, WRITABLE, SEEKABLE, TELL, LENGTH = range(13)
DATA = bytes(range(256)) * 40 + b"end"


def managed_copy(handle):
    """The content of a managed stream made by a managed copy; releases it."""
    try:
        return probe.stream_content(handle)
    finally:
        standin.free_handle(handle)


# ---- managed copies over real file objects ------------------------------------------------------------------


@pytest.fixture(params=["BytesIO", "BytesAsStream", "file"])
def read_write_file(request, tmp_path):
    if request.param == "BytesIO":
        f = io.BytesIO(DATA)
    elif request.param == "BytesAsStream":
        f = dravel.BytesAsStream(DATA)
    else:
        path = tmp_path / "data.bin"
        path.write_bytes(DATA)
        f = open(path, "r+b")
    yield f
    f.close()


def test_round_trip_through_a_managed_memory_stream(read_write_file):
    f = read_write_file
    f.seek(5)
    handle, error = probe.round_trip(f)
    assert error is None
    assert managed_copy(handle) == DATA
    assert f.tell() == 5
    f.seek(0)
    assert f.read() == DATA


def test_round_trip_can_close_the_file(read_write_file):
    handle, error = probe.round_trip(read_write_file, True)
    assert error is None
    assert managed_copy(handle) == DATA
    assert read_write_file.closed


def test_managed_code_reads_and_writes_real_files(tmp_path):
    source = tmp_path / "in.bin"
    source.write_bytes(DATA)
    with open(source, "rb") as f:
        handle, error = probe.read_all(f)
    assert error is None
    try:
        with open(tmp_path / "out.bin", "wb") as f:
            assert probe.write_all(f, handle) == (len(DATA), None)
    finally:
        standin.free_handle(handle)
    assert (tmp_path / "out.bin").read_bytes() == DATA


def test_a_read_only_file_refuses_writing(tmp_path):
    path = tmp_path / "in.bin"
    path.write_bytes(b"abc")
    with open(path, "rb") as f:
        handle, error = probe.round_trip(f)
    assert handle is None
    assert str(error) == "Proxy error(NotSupportedException): Stream does not support writing."


def test_a_failing_file_reaches_the_managed_side_as_its_traceback_text():
    class Failing(io.RawIOBase):
        def readable(self):
            return True

        def readinto(self, b):
            raise ValueError("bad")

    handle, error = probe.read_all(Failing())
    assert handle is None
    assert str(error).startswith("Proxy error(PythonException): Traceback (most recent call last):")
    assert str(error).endswith("ValueError: bad\n")


def test_a_file_that_takes_nothing_fails_the_write_instead_of_spinning():
    class Stuck(io.RawIOBase):
        def writable(self):
            return True

        def write(self, b):
            return None  # a non-blocking file with no room

    source, _ = probe.read_all(io.BytesIO(b"abc"))
    try:
        count, error = probe.write_all(Stuck(), source)
    finally:
        standin.free_handle(source)
    assert count == -1
    assert str(error) == "Proxy error(IOException): The Python file object accepted no bytes."


# ---- the raw entries and their codes --------------------------------------------------------------------------


class NoData(io.RawIOBase):
    def readinto(self, b):
        return None

    def write(self, b):
        return None


class ClosedIsInt(io.RawIOBase):
    closed = 0


class NotSeekable(io.RawIOBase):
    def seekable(self):
        return False


class SeekableIsInt(io.RawIOBase):
    def seekable(self):
        return 1


def closed_file():
    f = io.BytesIO(b"abc")
    f.close()
    return f


@pytest.mark.parametrize("entry, file, args, result", [
    (READ, NoData(), (4,), 0),
    (WRITE, NoData(), (b"xy",), 0),
    (LENGTH, NotSeekable(), (), -2),
    (LENGTH, closed_file(), (), -3),
    (READABLE, closed_file(), (), 0),
    (WRITABLE, closed_file(), (), 0),
    (SEEKABLE, NotSeekable(), (), 0),
    (READ_BYTE, io.BytesIO(b""), (), -1),
    (READ_BYTE, io.BytesIO(b"\xff"), (), 255),
    (WRITE_BYTE, io.BytesIO(), (0x1234,), 1),
    (FLUSH, io.BytesIO(), (), 0),
    (TELL, io.BytesIO(b"abc"), (), 0),
    (SEEK, io.BytesIO(b"abc"), (-1, 2), 2),
    (READABLE, io.BytesIO(), (), 1),
])
def test_raw_entry_results(entry, file, args, result):
    assert probe.rawio(entry, file, *args)[:2] == (result, None)


@pytest.mark.parametrize("entry, file, error_type, message, cause", [
    (READ_BYTE, NoData(), OSError, "no bytes are available for reading", None),
    (READABLE, ClosedIsInt(), TypeError, "An error occurred while checking if the stream is closed",
     "can't build bool from 'int'"),
    (LENGTH, ClosedIsInt(), TypeError, "An error occurred while checking if the stream is closed",
     "can't build bool from 'int'"),
    (SEEKABLE, SeekableIsInt(), TypeError, "can't build bool from 'int'", None),
    (LENGTH, SeekableIsInt(), TypeError, "can't build bool from 'int'", None),
    (TELL, closed_file(), ValueError, "I/O operation on closed file.", None),
])
def test_raw_entry_errors(entry, file, error_type, message, cause):
    result, error, _ = probe.rawio(entry, file)
    assert result in (-1, -2)
    assert type(error) is error_type and str(error) == message
    assert (str(error.__cause__) if cause else None) == cause


def test_length_leaves_the_position_where_it_was():
    f = io.BytesIO(b"abcdef")
    f.seek(2)
    assert probe.rawio(LENGTH, f)[:2] == (6, None)
    assert f.tell() == 2


def test_length_failures_are_chained():
    class BadSeek(io.RawIOBase):
        def seekable(self):
            return True

        def seek(self, offset, whence=0):
            raise OSError("no seek today")

    result, error, _ = probe.rawio(LENGTH, BadSeek())
    assert result == -1
    assert str(error) == "While calculating the length of the stream, an error occurred."
    assert str(error.__cause__) == "no seek today"


def test_read_and_write_lend_managed_memory():
    f = io.BytesIO(b"hello")
    assert probe.rawio(READ, f, 8) == (5, None, b"hello\0\0\0")
    assert probe.rawio(WRITE, f, b" world") == (6, None, b" world")
    assert f.getvalue() == b"hello world"


def test_truncate_moves_a_position_beyond_the_new_end():
    f = io.BytesIO(b"abcdef")
    f.seek(5)
    assert probe.rawio(TRUNCATE, f, 2)[:2] == (0, None)
    assert (f.getvalue(), f.tell()) == (b"ab", 2)
    f.seek(1)
    probe.rawio(TRUNCATE, f, 2)
    assert f.tell() == 1


def test_close_reports_its_failure_as_unraisable_and_keeps_a_pending_error():
    class BadClose(io.RawIOBase):
        failing = True

        def close(self):
            if self.failing:
                raise OSError("close failed")
            super().close()

    f = BadClose()
    with unraisable_seen() as seen:
        assert probe.rawio(CLOSE, f)[:2] == (None, None)
    assert seen == [(OSError, "close failed", f)]
    f.failing = False  # so that finalising the file does not report it again


# ---- the lent memory ends with the callback ----------------------------------------------------------------


class Keeper(io.RawIOBase):
    """Keeps what it is given: the lent view object itself, or a memoryview of it."""

    def __init__(self, keep_memoryview):
        self.keep_memoryview = keep_memoryview
        self.kept = None

    def readinto(self, b):
        self.kept = memoryview(b) if self.keep_memoryview else b
        with memoryview(b) as view:
            view[:3] = b"abc"
        return 3

    def write(self, b):
        self.kept = b
        return len(memoryview(b))


def test_a_lent_view_cannot_be_used_after_the_callback():
    f = Keeper(keep_memoryview=False)
    assert probe.rawio(READ, f, 3) == (3, None, b"abc")
    with pytest.raises(BufferError, match="^the managed buffer is no longer available$"):
        memoryview(f.kept)
    assert type(f.kept).__name__ == "_ShlBufferView"
    probe.rawio(WRITE, f, b"xyz")
    with pytest.raises(BufferError, match="^the managed buffer is no longer available$"):
        bytes(f.kept)


# What a kept view is asked as a memoryview once its callback returned: each fails as a new buffer request does.
AFTER_THE_LOAN = {
    "len": len, "item": lambda b: b[0], "slice": lambda b: b[:1], "nbytes": lambda b: b.nbytes, "bytes": bytes,
    "memoryview": memoryview, "item assignment": lambda b: b.__setitem__(0, 1),
    "slice assignment": lambda b: b.__setitem__(slice(0, 1), b"z"),
}


@pytest.mark.parametrize("use", AFTER_THE_LOAN)
@pytest.mark.parametrize("entry, args", [(READ, (3,)), (WRITE, (b"xyz",))])
def test_a_lent_view_kept_answers_nothing_after_the_callback(entry, args, use):
    f = Keeper(keep_memoryview=False)
    assert probe.rawio(entry, f, *args) == (3, None, b"abc" if entry == READ else b"xyz")
    with pytest.raises(BufferError, match="^the managed buffer is no longer available$"):
        AFTER_THE_LOAN[use](f.kept)


class SliceKeeper(io.RawIOBase):
    """Fills the lent buffer, then keeps a slice of it: a memoryview that still holds the lent bytes."""

    def readinto(self, b):
        b[:3] = b"abc"
        self.kept = b[1:]
        return 3

    def write(self, b):
        self.kept = b[1:]
        return len(b)


@pytest.mark.parametrize("entry, args", [(READ, (3,)), (WRITE, (b"xyz",))])
def test_a_slice_kept_beyond_the_callback_fails_it_and_reaches_no_managed_memory(entry, args):
    f = SliceKeeper()
    result, error, memory = probe.rawio(entry, f, *args)
    assert (result, type(error)) == (-1, BufferError) and "kept a view of the managed buffer" in str(error)
    assert memory == (b"\0\0\0" if entry == READ else b"xyz")  # nothing read into the managed buffer
    assert type(f.kept) is memoryview and len(f.kept) == 2
    if entry == READ:
        f.kept[:] = b"zz"  # the view's own bytes, not the managed buffer, which is gone
        assert bytes(f.kept) == b"zz"
    f.kept.release()


def test_the_lent_view_answers_as_a_memoryview_during_the_callback():
    seen = {}

    class Asking(io.RawIOBase):
        def readinto(self, b):
            b[:2] = b"ab"
            b[2] = ord("c")
            b[-1] = ord("z")
            with memoryview(b) as m:
                seen["read"] = (len(b), b.nbytes, b[0], bytes(b[1:3]), bytes(b[::2]), bytes(b), m.readonly, m.format)
            with pytest.raises(ValueError):
                b[0] = 256
            with pytest.raises(TypeError):
                del b[0]
            return 4

        def write(self, b):
            with pytest.raises(TypeError, match="^cannot modify read-only memory$"):
                b[:1] = b"q"
            with memoryview(b) as m:
                seen["write"] = (len(b), b.nbytes, b[-1], bytes(b[:2]), bytes(b), m.readonly)
            return len(b)

    assert probe.rawio(READ, Asking(), 4) == (4, None, b"abcz")
    assert seen["read"] == (4, 4, ord("a"), b"bc", b"ac", b"abcz", False, "B")
    assert probe.rawio(WRITE, Asking(), b"xyz") == (3, None, b"xyz")
    assert seen["write"] == (3, 3, ord("z"), b"xy", b"xyz", True)


def test_a_view_kept_beyond_the_callback_fails_it():
    f = Keeper(keep_memoryview=True)
    result, error, _ = probe.rawio(READ, f, 3)
    assert result == -1
    assert type(error) is BufferError and "kept a view of the managed buffer" in str(error)
    f.kept.release()
