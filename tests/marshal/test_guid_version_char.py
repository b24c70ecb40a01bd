"""GUIDs (uuid.UUID in bytes_le order), versions (tuples of 2 to 4 parts) and characters (one UTF-16
code unit)."""
import uuid

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi


class MyUuid(uuid.UUID):
    pass


class BrokenUuid(uuid.UUID):
    @property
    def bytes_le(self):
        raise ValueError("no bytes")


def test_guid_from_managed_bytes():
    result = probe.write("System.Guid", bytes(range(16)))
    assert type(result) is uuid.UUID
    assert result.bytes_le == bytes(range(16))
    assert str(result).startswith("03020100-0504-0706")


@pytest.mark.parametrize("value", [uuid.UUID(int=0), uuid.uuid4(), MyUuid(int=2 ** 128 - 1)])
def test_guid_to_managed(value):
    assert capi.convert("guid", value) == value.bytes_le
    assert probe.read("guid", value) == ("System.Guid", value.bytes_le, None)
    assert probe.roundtrip("guid", value) == value


def test_guid_only_from_uuids():
    text = str(uuid.uuid4())
    with pytest.raises(TypeError) as info:
        capi.convert("guid", text)
    assert str(info.value) == "can't build Guid from 'str'"
    with pytest.raises(ValueError, match="no bytes"):
        capi.convert("guid", BrokenUuid(int=1))
    # The managed read has no failure result: the error is pending when the call returns.
    with pytest.raises(ValueError, match="no bytes"):
        probe.read("guid", BrokenUuid(int=1))


@pytest.mark.parametrize("value,expected", [
    ((1, 2), (2, (1, 2))), ((1, 2, 3), (3, (1, 2, 3))), ((1, 2, 3, 4), (4, (1, 2, 3, 4))),
    ((True, 2), (2, (1, 2))), ((0, 2 ** 31 - 1), (2, (0, 2 ** 31 - 1))), (None, (-1, ())),
])
def test_version_to_managed(value, expected):
    assert capi.convert("version", value) == expected


@pytest.mark.parametrize("value,error,text", [
    ((1,), ValueError, "a version number tuple must contains at least 2 and at most 4 elements (1 given)"),
    ((1, 2, 3, 4, 5), ValueError, "a version number tuple must contains at least 2 and at most 4 elements (5 given)"),
    ([1, 2], TypeError, "a tuple or None is required, not 'list'"),
    ((1, -1), ValueError, "an element of a version number tuple must be greater or equal zero, not -1"),
    ((1, 2.0), ValueError, "an element of a version number tuple must be integer, not float"),
    ((1, 2 ** 31), OverflowError, "value '2147483648' is out of the INT32 range"),
])
def test_version_refused(value, error, text):
    with pytest.raises(error) as info:
        capi.convert("version", value)
    assert str(info.value) == text


def test_version_to_python():
    assert capi.version_to_tuple(-1) is None
    assert capi.version_to_tuple(2, 1, 2) == (1, 2)
    assert capi.version_to_tuple(4, 1, 2, 3, 2 ** 31 - 1) == (1, 2, 3, 2 ** 31 - 1)


@pytest.mark.parametrize("text,unit", [("A", 0x41), ("\u00e9", 0xE9), ("\uffff", 0xFFFF), ("\x00", 0)])
def test_char_to_managed(text, unit):
    assert capi.convert("char", text) == unit
    assert probe.write("System.Char", unit) == text


@pytest.mark.parametrize("value,error,text", [
    ("ab", TypeError, "string must contain one UTF-16 code unit"),
    ("", TypeError, "string must contain one UTF-16 code unit"),
    ("\U0001f600", TypeError, "string must contain one UTF-16 code unit"),
    (65, TypeError, "can't build Char from 'int'"),
])
def test_char_refused(value, error, text):
    with pytest.raises(error) as info:
        capi.convert("char", value)
    assert str(info.value) == text


def test_char_edges(managed_error):
    with pytest.raises(UnicodeEncodeError,
            match=r"^'utf-16' codec can't encode character '\\ud800' in position 0: surrogates not allowed$"):
        capi.convert("char", "\ud800")
    assert probe.write("System.Char", 0x10041) == "A"  # the low 16 bits count
    with pytest.raises(RuntimeError) as info:
        probe.write("System.Char", 0xD800)
    assert managed_error(info).startswith("UnicodeDecodeError:")
