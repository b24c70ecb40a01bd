"""The common module and its io child as their initialisations build them: attributes, marks, order,
the entry lists each type binds on first use, and a failing enumeration step."""
import enum

import pytest

import tarnex.terrava as tt

common = tt.common
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common."
HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]

COMMON_TYPES = ["AbstractPathInternal", "AbstractPathInternalExtensions", "BezierCurve", "BinaryConverter",
                "BoundingBox", "BoundingRectangle", "CharsetResolver", "CircularArc", "Coordinate", "Ellipse",
                "EllipticArc", "Ensure", "GlobOptions", "IdSequence", "LocalFilePath", "MatrixTransformation",
                "NumberOperations", "Rectangle", "SingleStreamPath", "Size", "StringOperations"]
VALUE_TYPES = {"CircularArc", "Coordinate", "EllipticArc", "Rectangle", "Size"}


def calls(*groups):
    return ["call_%03d_%s" % (i, n) for n, c in groups for i in range(c)]


def props(*names, settable=()):
    """get_ entries, each followed by its set_ when settable ("any": every one)."""
    return [x for n in names for x in (["get_" + n] + (["set_" + n] if settable == "any" or n in settable else []))]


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
    with pytest.raises(ValueError):
        q(7)


def test_static_fields_are_field_descriptors_of_their_owner():
    for owner, name in (("Coordinate", "min_value"), ("Coordinate", "max_value"),
                        ("BinaryConverter", "little_endian"), ("BinaryConverter", "big_endian"),
                        ("NumberOperations", "EPSILON")):
        assert type(vars(getattr(common, owner))[name]) is tt._FieldDescrType


# The entries each type binds on first use, in binding order.
ENTRIES = {
    "Coordinate": ["ctor_000_Coordinate", "ctor_001_Coordinate"]
                  + calls(("Equals", 1), ("CompareTo", 1), ("DistanceTo", 1), ("NearlyEqual", 1))
                  + props("X", "Y") + ["getsa_MinValue", "getsa_MaxValue"] + HELPERS,
    "Size": ["ctor_000_Size", "ctor_001_Size"] + calls(("ToCoordinate", 1), ("Equals", 1))
            + props("Width", "Height") + HELPERS,
    "Rectangle": ["ctor_000_Rectangle", "ctor_001_Rectangle", "ctor_002_Rectangle", "call_000_Equals"]
                 + props("X", "Y", "Width", "Height", "Area", "Size", "TopLeft", "BottomLeft", "BottomRight",
                         "TopRight", "Center") + HELPERS,
    "Ensure": calls(("InRange", 2), ("NotSpecialDouble", 1), ("MultiplesTo", 1)) + ["btp_TypeOf"],
    "IdSequence": ["ctor_000_IdSequence", "call_000_GetNext"] + HELPERS,
    "CharsetResolver": ["call_000_GetEncoding", "btp_TypeOf"],
    "BoundingRectangle": ["ctor_000_BoundingRectangle", "ctor_001_BoundingRectangle"]
                         + calls(("Contains", 3), ("Grow", 3), ("Distance", 3), ("SquaredDistance", 3),
                                 ("Intersects", 1), ("ContainsX", 1), ("ContainsY", 1), ("Intersection", 1),
                                 ("GrowX", 1), ("GrowY", 1), ("Clone", 1), ("Equals", 1))
                         + props("HasValues", "XMin", "YMin", "XMax", "YMax", "Width", "Height", "Center", "Area",
                                 "MinCoordinate", "MaxCoordinate", settable={"XMin", "YMin", "XMax", "YMax"})
                         + HELPERS,
    "BoundingBox": ["ctor_000_BoundingBox"]
                   + calls(("Clone", 1), ("Grow", 1), ("GrowX", 1), ("GrowY", 1), ("GrowZ", 1), ("GrowM", 1),
                           ("HasValues", 1), ("Clear", 1))
                   + props(*[o + e for o in "XYZM" for e in ("Min", "Max")], settable="any")
                   + props("BoundingRectangle", "XCenter", "YCenter", "ZCenter", "MCenter", "XYCenter", "HasZ",
                           "HasM", "XLength", "YLength", "ZLength", "MLength") + HELPERS,
    "MatrixTransformation": ["ctor_000_MatrixTransformation"]
                            + calls(("Translate", 2), ("Rotate", 2), ("Transform", 2), ("Scale", 1), ("Clone", 1),
                                    ("LockFromEditing", 1), ("Equals", 1))
                            + props("IsEditable") + props("M11", "M12", "M21", "M22", "Dx", "Dy", settable="any")
                            + props("Rotation", "IsNull") + HELPERS,
    "GlobOptions": ["ctor_000_GlobOptions"]
                   + props("WildCard", "SingleChar", "EscapeChar", "MatchCase", settable="any") + HELPERS,
    "NumberOperations": calls(("DegreesToRadians", 2), ("NearlyEqual", 1), ("NearlyEqualOrLess", 1),
                              ("NearlyEqualOrMore", 1), ("StrictlyMore", 1), ("StrictlyLess", 1), ("Clamp", 1),
                              ("WrapLongitude", 1), ("RadiansToDegrees", 1)) + ["getsa_Epsilon", "btp_TypeOf"],
    "StringOperations": calls(("IsAscii", 1), ("Matches", 1)) + ["btp_TypeOf"],
    "BinaryConverter": calls(("GetBytes", 10), ("ToSByte", 1), ("ToBoolean", 1), ("ToInt16", 1), ("ToInt32", 1),
                             ("ToInt64", 1), ("ToChar", 1), ("ToDouble", 1), ("ToSingle", 1), ("ToUInt16", 1),
                             ("ToUInt32", 1), ("ToUInt64", 1)) + ["getsa_LittleEndian", "getsa_BigEndian"] + HELPERS,
}


HASHES = {"Coordinate": "62BB5C86", "Size": "C5531421", "Rectangle": "710AB7EA", "Ensure": "0AED4CEA",
          "IdSequence": "1A1C9D86", "CharsetResolver": "94CD47A3", "BoundingRectangle": "3B036BA6",
          "BoundingBox": "1F1DBD56", "MatrixTransformation": "424E992D", "GlobOptions": "DE581EAE",
          "NumberOperations": "ED0B38A7", "StringOperations": "83A67F72", "BinaryConverter": "5FCB0FB6"}


def test_first_use_binds_the_entries_in_order(run):
    names = sorted(ENTRIES)
    r = run("import tarnex.terrava as tt\n" + "\n".join("tt.common.%s._type_of()" % n for n in names))
    assert r.returncode == 0, r.stderr
    for name in names:
        cls = W + "WrpCs_" + name[:8] + "_" + HASHES[name]
        assert [(b[2], b[3]) for b in r.log.binds(cls)] == [(e, "0") for e in ENTRIES[name]], name


def test_a_failing_enumeration_ends_the_import_with_its_code(run):
    code = """
import enum
import tarnex.brunol, tarnex.dravel, tarnex.kestrine, tarnex.morvane, tarnex.taskel  # their enumerations first
real = enum.IntEnum
class picky:  # a type, as the enumeration builder requires, that refuses one enumeration
    def __new__(cls, name, pairs):
        if name == "Quadrant":
            raise LookupError("no quadrants today")
        return real(name, pairs)
enum.IntEnum = picky
try:
    import tarnex.terrava
except ImportError as e:
    while e is not None:
        print(type(e).__name__, e)
        e = e.__cause__
"""
    r = run(code)
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    assert lines[1:] == ["ImportError Type initialization internal error (-1013) <tarnex.terrava.common.Quadrant>",
                         "LookupError no quadrants today"]
    assert lines[0].startswith("ImportError One or more errors occurred while loading the module 'tarnex.terrava'")
