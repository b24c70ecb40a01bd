"""The common module and its io child as their initialisations build them: attributes, marks and order."""
import enum

import pytest

import tarnex.terrava as tt

common = tt.common

COMMON_TYPES = ["AbstractPathInternal", "AbstractPathInternalExtensions", "BezierCurve", "BinaryConverter",
                "BoundingBox", "BoundingRectangle", "CharsetResolver", "CircularArc", "Coordinate", "Ellipse",
                "EllipticArc", "Ensure", "GlobOptions", "IdSequence", "LocalFilePath", "MatrixTransformation",
                "NumberOperations", "Rectangle", "SingleStreamPath", "Size", "StringOperations"]
VALUE_TYPES = {"CircularArc", "Coordinate", "EllipticArc", "Rectangle", "Size"}


def own_classes(m):
    return [k for k, v in vars(m).items() if isinstance(v, type) and not issubclass(v, enum.Enum)]


def test_module_attributes_and_package():
    assert common.__package__ == "tarnex.terrava.common" and common.__path__ == []
    assert [k for k in vars(common) if not k.startswith("__")] == ["formats", "io", "Quadrant"] + [
        t for t in COMMON_TYPES if hasattr(common, t)]
    assert not [v for v in vars(common).values() if callable(v) and not isinstance(v, type)]
    assert common.formats.__name__ == "tarnex.terrava.common.formats"


@pytest.mark.parametrize("name", [t for t in COMMON_TYPES if hasattr(common, t)])
def test_marks_of_each_type(name):
    t = getattr(common, name)
    d = vars(t)
    assert t.__module__ + "." + t.__qualname__ == "tarnex.terrava.common." + name
    assert d["_tarnex_clr_host"] is (Ellipsis if name in VALUE_TYPES else None)
    assert d["_tarnex_clr_castable_obj"] is None
    assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d


def test_quadrant():
    q = common.Quadrant
    assert issubclass(q, enum.IntEnum) and not issubclass(q, enum.IntFlag)
    assert [(m.name, m.value) for m in q] == [("NORTH_EAST", 0), ("NORTH_WEST", 1), ("SOUTH_WEST", 2),
                                               ("SOUTH_EAST", 3)]
    assert q(2) is q.SOUTH_WEST and q.SOUTH_EAST == 3
    assert vars(q)["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in vars(q)
    with pytest.raises(ValueError, match="^7 is not a valid Quadrant$"):
        q(7)


def test_static_fields_are_field_descriptors_of_their_owner():
    for owner, name in (("Coordinate", "min_value"), ("Coordinate", "max_value"),
                        ("BinaryConverter", "little_endian"), ("BinaryConverter", "big_endian"),
                        ("NumberOperations", "EPSILON")):
        assert type(vars(getattr(common, owner))[name]) is tt._FieldDescrType
