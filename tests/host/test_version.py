"""The module's version attributes and the version type."""
import struct

import pytest

import tarnex.terrava as terrava


def fnv1a(parts):
    h = 0x811C9DC5
    for byte in struct.pack("<4i", *parts):
        h = ((h ^ byte) * 0x01000193) & 0xFFFFFFFF
    h = h - (1 << 32) if h >= 1 << 31 else h
    return -2 if h == -1 else h


def test_version_attributes():
    v, t = terrava.VERSION, terrava._BACKWARD_COMPATIBILITY_THRESHOLD
    assert (v.view, t.view) == ("26.4.0.0", "22.6.0.0")
    assert (v.major, v.minor, v.patch, v.sub) == (26, 4, 0, 0)
    assert (t.major, t.minor, t.patch, t.sub) == (22, 6, 0, 0)
    assert str(v) == "26.4.0.0" and str(v) is v.view
    assert repr(v) == "<tarnex.terrava._ModuleVersionType: 26.4.0.0>"
    assert type(v) is terrava._ModuleVersionType


def test_ordering_and_foreign_operands():
    v, t = terrava.VERSION, terrava._BACKWARD_COMPATIBILITY_THRESHOLD
    assert v > t and v >= t and t < v and t <= v and v != t and not v == t
    assert v == v and v <= v and v >= v
    assert (v == (26, 4, 0, 0)) is False
    assert v != "26.4.0.0"
    with pytest.raises(TypeError,
            match=r"^'<' not supported between instances of 'tarnex\.terrava\._ModuleVersionType' and 'tuple'$"):
        v < (26, 4, 0, 0)


def test_hash_is_fnv1a_of_the_four_numbers():
    assert hash(terrava.VERSION) == fnv1a((26, 4, 0, 0))
    assert hash(terrava._BACKWARD_COMPATIBILITY_THRESHOLD) == fnv1a((22, 6, 0, 0))


def test_version_type_is_closed():
    T = terrava._ModuleVersionType
    with pytest.raises(TypeError, match=r"^cannot create 'tarnex\.terrava\._ModuleVersionType' instances$"):
        T()
    with pytest.raises(AttributeError,
            match=r"^attribute 'major' of 'tarnex\.terrava\._ModuleVersionType' objects is not writable$"):
        terrava.VERSION.major = 1
