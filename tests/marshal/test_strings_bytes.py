"""Strings, path strings and byte buffers lent to the managed side without copying."""
import ctypes
import json
import mmap
import os
import pathlib
import re
import types

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi
from support import MEMORY_BOUND, SLOWER, memory_bound, tracebacks


class Text(str):
    pass


@pytest.mark.parametrize("text,kind", [
    ("", 1), ("abc", 1), ("caf\u00e9", 1), ("\u20ac uro", 2), ("\ud800 lone", 2), ("a\U0001f600", 4),
    (Text("sub"), 1),
])
def test_string_is_lent_in_its_storage_width(text, kind):
    assert capi.convert("string", text) == (len(text), kind, text, True)
    assert probe.read("string", text) == ("System.String", text, kind)


def test_string_none_and_wrong_types():
    # Only the length is written for a null string; the kind keeps what the caller put there (-2).
    assert capi.convert("string", None) == (-1, -2, None, False)
    for value, type_name in [(5, "int"), (b"x", "bytes"), (pathlib.PurePath("p"), type(pathlib.PurePath("p")).__name__)]:
        with pytest.raises(TypeError) as info:
            capi.convert("string", value)
        assert str(info.value) == "can't build String from '%s'" % type_name


class BadPath:
    def __fspath__(self):
        raise ValueError("no path")


@pytest.mark.parametrize("value,text,temporary", [
    (None, None, False), ("a/b", "a/b", False), (pathlib.PurePosixPath("/tmp/x"), "/tmp/x", True),
    (b"/tmp/y", "/tmp/y", True), (os.fsencode("/tmp/\udcff"), "/tmp/\udcff", True),
])
def test_string_or_path(value, text, temporary):
    length, _, lent, has_temporary = capi.convert("strorpath", value)
    assert (length, lent, has_temporary) == (-1 if text is None else len(text), text, temporary)


def test_string_or_path_failures():
    with pytest.raises(TypeError, match=r"^expected str, bytes or os\.PathLike object, not int$"):
        capi.convert("strorpath", 5)
    with pytest.raises(ValueError, match="no path"):
        capi.convert("strorpath", BadPath())


# A str of more code points than a 32-bit length holds (2 GiB), made in a fresh interpreter so that the test
# process never holds it, and made by the C API without writing its characters: its pages are reserved, never
# resident, so that suites running side by side do not each hold 2 GiB. That interpreter's memory is bounded to
# the text and a little more: a converter that copied the text before refusing it (its UTF-16 form takes 4 GiB)
# runs out of memory there.
HEADROOM_MB = 2048 + 256
HUGE_TEXT = """
import json
import tarnex.terrava  # hands the value tables over to the stand-in
import _standin_probe as probe
import _terrava_testcapi as capi
""" + MEMORY_BOUND + """
import ctypes
new_text = ctypes.pythonapi.PyUnicode_New
new_text.restype, new_text.argtypes = ctypes.py_object, [ctypes.c_ssize_t, ctypes.c_uint32]
text = new_text(2 ** 31, 127)  # ASCII, its characters the zeros of untouched pages
assert type(text) is str and len(text) == 2 ** 31
def refusal(call):
    try:
        call()
    except BaseException as e:
        return [type(e).__name__, str(e)]
    return None
print(json.dumps([refusal(lambda: capi.convert("string", text)), refusal(lambda: probe.read("utf16", text))]))
"""


def test_string_beyond_int32_is_refused(run, managed_error):
    # Its length would cross truncated to a negative count.
    settings, env = memory_bound(HEADROOM_MB)
    r = run(HUGE_TEXT % settings, env_overrides=env, log=False, timeout=60 * SLOWER)
    assert r.returncode == 0, r.stderr[-3000:]
    assert tracebacks(r.stderr) == [], r.stderr[-3000:]
    lent, viewed = json.loads(r.stdout.splitlines()[-1])
    assert lent is not None, "lending the text raised nothing"
    assert lent[0] == "OverflowError" and re.search("string is too long", lent[1]), lent
    assert viewed is not None, "the UTF-16 view of the text raised nothing"
    assert viewed[0] == "RuntimeError", viewed
    assert managed_error(types.SimpleNamespace(value=viewed[1])) == "OverflowError: string is too long"


@pytest.mark.parametrize("text,units", [("", 0), ("abc", 3), ("\u20ac", 1), ("a\U0001f600", 3), (Text("s"), 1)])
def test_utf16_view(text, units):
    assert probe.read("utf16", text) == ("System.String", text, units)


def test_utf16_view_failures(managed_error):
    with pytest.raises(RuntimeError) as info:
        probe.read("utf16", 5)
    assert managed_error(info) == "TypeError: can't build Char from 'int'"
    with pytest.raises(RuntimeError) as info:
        probe.read("utf16", "\ud800")
    assert managed_error(info).startswith("UnicodeEncodeError:")


def address_of(buffer):
    return ctypes.addressof(ctypes.c_char.from_buffer(buffer))


def test_bytes_are_lent_in_place_and_released_after_the_call():
    data = bytearray(b"\x00\x01xyz")
    acquired, length, copy, address = capi.convert("bytes", data)
    assert (acquired, length, copy, address) == (1, 5, b"\x00\x01xyz", address_of(data))
    data.extend(b"!")  # the view is released: a bytearray with an export cannot resize


@pytest.mark.parametrize("value,content", [
    (b"abc", b"abc"), (bytearray(), b""), (memoryview(b"abcdef")[1:4], b"bcd"),
    (memoryview(b"abcdef").cast("B", shape=[2, 3]), b"abcdef"), (memoryview(bytearray(b"\x00" * 8)).cast("i"), b"\x00" * 8),
])
def test_bytes_converter(value, content):
    acquired, length, copy, _ = capi.convert("bytes", value)
    assert (acquired, length, copy) == (1, len(content), content)
    assert probe.read("bytes", value) == ("System.Byte[]", content, 1)


def test_bytes_none_and_wrong_types():
    assert capi.convert("bytes", None) == (0, -1, None, 0)
    for value, type_name in [(5, "int"), ("text", "str"), ([1], "list")]:
        with pytest.raises(TypeError) as info:
            capi.convert("bytes", value)
        assert str(info.value) == "can't build byte[] from '%s'" % type_name


def test_strided_view_is_refused(managed_error):
    strided = memoryview(b"abcdef")[::2]
    with pytest.raises(BufferError, match="^can't get internal buffer$"):
        capi.convert("bytes", strided)
    with pytest.raises(RuntimeError) as info:
        probe.read("bytes", strided)
    assert managed_error(info) == "BufferError: can't get internal buffer"


def test_buffer_beyond_int32_is_refused_and_released(managed_error):
    with mmap.mmap(-1, 2 ** 31) as huge:  # reserved, never touched
        with pytest.raises(BufferError, match="^buffer is too long$"):
            capi.convert("bytes", huge)
        with pytest.raises(RuntimeError) as info:
            probe.read("bytes", huge)
        assert managed_error(info) == "BufferError: buffer is too long"
    # Leaving the block closes the map, which fails while a view is still exported.


def test_managed_side_releases_views_it_keeps():
    data = bytearray(b"kept")
    assert probe.read("bytes", data) == ("System.Byte[]", b"kept", 1)
    data.extend(b"!")
