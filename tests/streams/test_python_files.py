"""Python file objects used by managed code through the raw I/O callbacks, with managed memory lent to them."""
import io
import re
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
    "slice assignment": lambda b: b.__setitem__(slice(0, 1), b"z"), "item deletion": lambda b: b.__delitem__(0),
    "tobytes": lambda b: b.tobytes(), "hex": lambda b: b.hex(), "tolist": lambda b: b.tolist(),
    "toreadonly": lambda b: b.toreadonly(), "cast": lambda b: b.cast("c"), "release": lambda b: b.release(),
    "with": lambda b: b.__enter__(), "exit": lambda b: b.__exit__(None, None, None), "iteration": iter,
    "reversed": reversed, "in": lambda b: 97 in b, "== bytes": lambda b: b == b"abc", "!= bytes": lambda b: b != b"abc",
    "hash": hash, "obj": lambda b: b.obj, "readonly": lambda b: b.readonly, "format": lambda b: b.format,
    "itemsize": lambda b: b.itemsize, "shape": lambda b: b.shape, "strides": lambda b: b.strides,
    "ndim": lambda b: b.ndim, "suboffsets": lambda b: b.suboffsets, "c_contiguous": lambda b: b.c_contiguous,
    "f_contiguous": lambda b: b.f_contiguous, "contiguous": lambda b: b.contiguous,
}


@pytest.mark.parametrize("use", AFTER_THE_LOAN)
@pytest.mark.parametrize("entry, args", [(READ, (3,)), (WRITE, (b"xyz",))])
def test_a_lent_view_kept_answers_nothing_after_the_callback(entry, args, use):
    f = Keeper(keep_memoryview=False)
    assert probe.rawio(entry, f, *args) == (3, None, b"abc" if entry == READ else b"xyz")
    with pytest.raises(BufferError, match="^the managed buffer is no longer available$"):
        AFTER_THE_LOAN[use](f.kept)


class SliceKeeper(io.RawIOBase):
    """Fills the lent buffer, then keeps a view of its last two bytes that still holds the lent bytes, made by
    `keep` from the lent buffer: a slice, a cast, a memoryview of it."""

    def __init__(self, keep):
        self.keep = keep

    def readinto(self, b):
        b[:3] = b"abc"
        self.kept = self.keep(b)
        return 3

    def write(self, b):
        self.kept = self.keep(b)
        return len(b)


KEPT_VIEWS = {
    "slice": lambda b: b[1:], "cast": lambda b: b.cast("B")[1:], "cast of chars": lambda b: b.cast("c")[1:],
    "read-only copy": lambda b: b.toreadonly()[1:], "memoryview": lambda b: memoryview(b)[1:],
    "view inside with": lambda b: b.__enter__()[1:],
}


@pytest.mark.parametrize("keep", KEPT_VIEWS)
@pytest.mark.parametrize("entry, args", [(READ, (3,)), (WRITE, (b"xyz",))])
def test_a_slice_kept_beyond_the_callback_fails_it_and_reaches_no_managed_memory(entry, args, keep):
    f = SliceKeeper(KEPT_VIEWS[keep])
    result, error, memory = probe.rawio(entry, f, *args)
    assert (result, type(error)) == (-1, BufferError) and "kept a view of the managed buffer" in str(error)
    assert memory == (b"\0\0\0" if entry == READ else b"xyz")  # nothing read into the managed buffer
    assert type(f.kept) is memoryview and f.kept.tobytes() == (b"bc" if entry == READ else b"yz")
    if entry == READ and not f.kept.readonly:
        f.kept.cast("B")[:] = b"zz"  # the view's own bytes: the managed ones are gone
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


def answer(op, v):
    """What `op(v)` gives, or its failure's type and text."""
    try:
        return op(v)
    except Exception as e:
        return type(e), str(e)


class Answering(io.RawIOBase):
    """A raw file that asks the lent buffer one op, after filling a read's with `DATA4`, and asks the same of a
    memoryview of its own over the same bytes (a bytearray to read into, bytes written)."""

    def __init__(self, op):
        self.op = op

    def readinto(self, b):
        b[:] = DATA4
        self.lent, self.own = answer(self.op, b), answer(self.op, memoryview(bytearray(DATA4)))
        return len(DATA4)  # the op may have released `b`

    def write(self, b):
        self.own = answer(self.op, memoryview(bytes(b)))
        self.lent = answer(self.op, b)
        return len(DATA4)


DATA4 = b"abcz"


def released(op):
    def use(v):
        v.release()
        return op(v)
    return use


def ordered(v):
    """A memoryview is not ordered: the refusal, naming the operand's type as "memoryview"."""
    try:
        return v < DATA4
    except TypeError as e:
        return re.sub("^'<' not supported between instances of '[^']*'", "'<' not supported between instances of "
                      "'memoryview'", str(e))


def released_under(derive):
    """Releases the view while a view derived from it lives, then reads that one."""
    def use(v):
        derived = derive(v)
        v.release()
        try:
            return derived.tobytes()
        finally:
            derived.release()
    return use


def entered(op):
    def use(v):
        with v as w:
            assert w is v
        return op(v)
    return use


# A sequence pattern, which a memoryview matches from CPython 3.10 on.
MATCH = sys.version_info >= (3, 10) and compile(
    "match v:\n    case [first, *rest]:\n        found = first, len(rest)\n    case _:\n        found = None\n",
    "<sequence pattern>", "exec")


def sequence_pattern(v):
    names = {"v": v}
    exec(MATCH, names)
    return names["found"]


# Each op a memoryview has, its result made comparable (a view given as its items and flags).
AS_A_MEMORYVIEW = {
    "tobytes": lambda v: v.tobytes(), "tobytes A": lambda v: v.tobytes("A"), "hex": lambda v: v.hex(),
    "hex with a separator": lambda v: v.hex(":", 2), "tolist": lambda v: v.tolist(),
    "toreadonly": lambda v: (v.toreadonly().readonly, v.toreadonly().tolist()),
    "cast to chars": lambda v: v.cast("c").tolist(), "cast to a shape": lambda v: v.cast("B", [2, 2]).tolist(),
    "cast to words": lambda v: v.cast("H").tolist(), "cast refused": lambda v: v.cast("x"),
    "cast without a format": lambda v: v.cast(), "readonly": lambda v: v.readonly, "format": lambda v: v.format,
    "itemsize": lambda v: v.itemsize, "shape": lambda v: v.shape, "strides": lambda v: v.strides,
    "ndim": lambda v: v.ndim, "nbytes": lambda v: v.nbytes, "suboffsets": lambda v: v.suboffsets,
    "c_contiguous": lambda v: v.c_contiguous, "f_contiguous": lambda v: v.f_contiguous,
    "contiguous": lambda v: v.contiguous, "len": len, "item": lambda v: v[1], "last item": lambda v: v[-1],
    "item beyond": lambda v: v[4], "item by a float": lambda v: v[1.0], "slice": lambda v: v[1:3].tolist(),
    "stepped slice": lambda v: v[::-2].tolist(), "iteration": list, "reversed": lambda v: list(reversed(v)),
    "in": lambda v: (98 in v, 7 in v, b"b" in v), "== bytes": lambda v: (v == DATA4, v == b"abc", DATA4 == v),
    "!= bytes": lambda v: (v != DATA4, v != b"abc"), "== itself": lambda v: v == v,
    "== a list": lambda v: v == list(DATA4), "< bytes": ordered, "hash": hash,
    "bytes": bytes, "bytearray": bytearray, "memoryview": lambda v: memoryview(v).tolist(),
    "join": lambda v: b"-".join([v, v]), "item set": lambda v: (v.__setitem__(0, 65), v.tobytes()),
    "item set beyond a byte": lambda v: v.__setitem__(0, 256), "slice set": lambda v: (v.__setitem__(
        slice(1, 3), b"XY"), v.tobytes()), "slice set of another length": lambda v: v.__setitem__(slice(1, 3), b"X"),
    "item deletion": lambda v: v.__delitem__(0), "with": lambda v: v.__enter__() is v,
    "len after release": released(len), "tobytes after release": released(lambda v: v.tobytes()),
    "memoryview after release": released(memoryview), "iteration after release": released(list),
    "release twice": released(lambda v: v.release()), "nbytes after release": released(lambda v: v.nbytes),
    "len after with": entered(len), "cast after with": entered(lambda v: v.cast("c")),
    "release with a memoryview of it alive": released_under(memoryview),
    "release with a cast of it alive": released_under(lambda v: v.cast("c")), "sequence pattern": sequence_pattern,
}


OPS = [pytest.param(op, marks=pytest.mark.skipif(not MATCH, reason="no match statement before CPython 3.10"))
       if op == "sequence pattern" else op for op in AS_A_MEMORYVIEW]


@pytest.mark.parametrize("op", OPS)
@pytest.mark.parametrize("entry, args", [(READ, (4,)), (WRITE, (DATA4,))], ids=["readinto", "write"])
def test_the_lent_view_answers_every_op_as_a_memoryview_of_its_bytes(entry, args, op):
    f = Answering(AS_A_MEMORYVIEW[op])
    result, error, memory = probe.rawio(entry, f, *args)
    assert (result, error) == (4, None)
    assert f.lent == f.own
    assert memory == (bytes(f.own[1]) if op in ("item set", "slice set") and entry == READ else DATA4)


def test_the_lent_view_has_every_member_a_memoryview_has_and_is_its_own_obj():
    seen = {}

    class Members(io.RawIOBase):
        def write(self, b):
            seen["missing"] = [n for n in dir(memoryview) if n.startswith("__") or not n.startswith("_")
                               if not hasattr(b, n)]
            seen["obj"] = b.obj is b and memoryview(b).obj is b
            return len(b)

    assert probe.rawio(WRITE, Members(), b"xyz")[:2] == (3, None)
    assert seen == {"missing": [], "obj": True}


class Raising(io.RawIOBase):
    """Keeps the lent buffer, an iterator over it and a cast of it, then raises."""

    def readinto(self, b):
        b[:1] = b"a"
        return self.keep(b)

    def write(self, b):
        return self.keep(b)

    def keep(self, b):
        self.kept, self.iterator, self.cast = b, iter(b), b.cast("c")
        raise OSError("no room")


@pytest.mark.parametrize("use", AFTER_THE_LOAN)
@pytest.mark.parametrize("entry, args", [(READ, (3,)), (WRITE, (b"xyz",)), (READ_BYTE, ()), (WRITE_BYTE, (0x41,))],
                         ids=["readinto", "write", "readinto a byte", "write a byte"])
def test_a_lent_view_kept_by_a_callback_that_raised_is_ended(entry, args, use):
    f = Raising()
    result, error, memory = probe.rawio(entry, f, *args)
    assert (result, type(error), str(error)) == (-2 if entry == READ_BYTE else -1, OSError, "no room")
    assert memory == (b"\0\0\0" if entry == READ else args[0] if entry == WRITE else b"")
    with pytest.raises(BufferError, match="^the managed buffer is no longer available$"):
        AFTER_THE_LOAN[use](f.kept)
    with pytest.raises(BufferError, match="^the managed buffer is no longer available$"):
        next(f.iterator)
    assert f.cast.tobytes()[:1] == (b"a" if entry in (READ, READ_BYTE) else b"x" if entry == WRITE else b"A")
    f.cast.release()


def test_a_comparison_hands_the_other_operand_the_lent_view_never_a_memoryview_of_it():
    class Grabbing:
        def __eq__(self, other):
            self.other = other
            return NotImplemented

    grabbing = Grabbing()

    class Comparing(io.RawIOBase):
        def write(self, b):
            self.answer = (b == grabbing, grabbing.other is b)
            return len(b)

    f = Comparing()
    assert probe.rawio(WRITE, f, b"xyz") == (3, None, b"xyz")
    assert f.answer == (False, True)
    with pytest.raises(BufferError, match="^the managed buffer is no longer available$"):
        grabbing.other.tobytes()


def test_an_iterator_kept_beyond_the_callback_is_ended_with_the_view():
    class Iterating(io.RawIOBase):
        def write(self, b):
            self.iterator = iter(b)
            self.first = next(self.iterator)
            return len(b)

    f = Iterating()
    assert probe.rawio(WRITE, f, b"xyz") == (3, None, b"xyz")
    assert f.first == ord("x")
    with pytest.raises(BufferError, match="^the managed buffer is no longer available$"):
        next(f.iterator)


def test_a_view_kept_beyond_the_callback_fails_it():
    f = Keeper(keep_memoryview=True)
    result, error, _ = probe.rawio(READ, f, 3)
    assert result == -1
    assert type(error) is BufferError and "kept a view of the managed buffer" in str(error)
    f.kept.release()
