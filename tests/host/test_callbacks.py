"""The callbacks handed to the managed side that report errors and build strings, driven the way
managed code drives them."""
import sys

import pytest

import _standin_probe as probe
import standin

import tarnex.terrava  # noqa: F401  hands the callbacks over
from support import unraisable_seen


def raised(exc):
    try:
        raise exc
    except BaseException as e:
        return e


def test_managed_exception_becomes_runtime_error():
    with pytest.raises(RuntimeError) as info:
        standin.control().standin_raise(b"InvalidOperationException", b"it broke")
    assert str(info.value) == "Proxy error(InvalidOperationException): it broke"


def test_managed_exception_without_texts():
    with pytest.raises(RuntimeError) as info:
        standin.control().standin_raise(None, None)
    assert str(info.value) == "Proxy error(<unknown>): <unknown>"


def test_python_error_reaches_the_managed_side_as_traceback_text():
    with unraisable_seen() as unraisable:
        status, text, pending = probe.catch_and_clear(raised(ValueError("bad")))
    assert (status, pending) == (0, False)
    assert text.startswith("Traceback (most recent call last):\n")
    assert text.endswith("ValueError: bad\n")
    assert unraisable == []


def test_error_without_traceback_is_formatted_alone():
    status, text, pending = probe.catch_and_clear(KeyError("k"))
    assert (status, text, pending) == (0, "KeyError: 'k'\n", False)


def test_fallback_text_without_the_traceback_module(monkeypatch):
    monkeypatch.setitem(sys.modules, "traceback", None)
    with unraisable_seen() as unraisable:
        status, text, pending = probe.catch_and_clear(raised(ValueError("bad")))
    assert (status, text, pending) == (0, "ValueError: bad", False)
    assert [(issubclass(t, ImportError), o) for t, _, o in unraisable] == [(True, "FormatCallbackException")]


class Unprintable(Exception):
    def __str__(self):
        raise TypeError("no text")


def test_no_text_at_all(monkeypatch):
    monkeypatch.setitem(sys.modules, "traceback", None)
    with unraisable_seen() as unraisable:
        status, text, pending = probe.catch_and_clear(raised(Unprintable()))
    assert (status, text, pending) == (-1, None, False)
    assert [(t, o) for t, _, o in unraisable] == [(TypeError, "FormatCallbackException")]


@pytest.mark.parametrize("text", ["plain", "", "caf\u00e9", "\u20ac\u4e2d", "\U0001f600 wide", "\ufeffbom"])
def test_str_builder_decodes_utf16_le(text):
    assert probe.str_builder(text.encode("utf-16-le")) == (text, False)
    assert probe.unraisable_str_builder(text.encode("utf-16-le")) == (text, False)


def test_unpaired_surrogate():
    data = b"a\x00\x00\xd8b\x00"  # "a", a lone high surrogate, "b"
    with unraisable_seen() as unraisable:
        assert probe.str_builder(data) == (None, True)
        assert unraisable == []
        assert probe.unraisable_str_builder(data) == (None, False)
    assert [o for _, _, o in unraisable] == ["FormatCallbackException"]


def test_bytes_builder_gives_a_bytearray():
    result, pending = probe.bytes_builder(b"\x00\x01xyz")
    assert (type(result), result, pending) == (bytearray, bytearray(b"\x00\x01xyz"), False)
