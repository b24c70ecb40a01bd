"""Overload groups skip an attempt whose arguments its converters would refuse, without parsing it: the
acceptance tests must agree with their converters, and the choice and the messages stay what parsing every
attempt gives."""
import datetime
import decimal
import enum
import io
import pathlib
import sys
import uuid

import pytest

import standin
import tarnex.terrava as tt
import _terrava_testcapi as capi
from support import ListSubclass, Sized

# The acceptance test families, in their numbering, as the generator's table gives them.
FAMILIES = capi.arg_families()
PLAIN, NULLABLE, BYREF = 0, 1, 2


class Colour(enum.IntEnum):
    RED = 1
    HUGE = 2**40


class MyInt(int):
    pass


class MyFloat(float):
    pass


class MyStr(str):
    pass


class BadIndex:
    def __index__(self):
        raise ValueError("no index")


class BadFloat:
    def __float__(self):
        raise ValueError("no float")


class BadPath:
    def __fspath__(self):
        raise ValueError("no path")


class LiarUuid:
    __class__ = uuid.UUID


class Indexed:
    """A sequence by its item slot alone (iterable, no length)."""

    def __getitem__(self, i):
        raise IndexError(i)


def released_view():
    view = memoryview(b"abc")
    view.release()
    return view


def closed_file():
    f = io.BytesIO()
    f.close()
    return f


def values():
    return [
        None, True, False, 0, -1, 1, 127, 128, -129, 255, 256, 2**15, 2**16, 2**31 - 1, 2**31, -2**31 - 1,
        2**32, 2**63 - 1, 2**63, 2**64 - 1, 2**64, -2**64, Colour.RED, Colour.HUGE, MyInt(5),
        0.5, -0.0, float("nan"), float("inf"), MyFloat(1.5), BadIndex(), BadFloat(),
        "", "a", "ab", "\0", "\ud800", "\u20ac", "\U0001F600", MyStr("x"), "x" * (1 << 20),
        b"", b"x", bytearray(b"ab"), memoryview(b"ab"), released_view(),
        [], [1], [None], ["x"], (), (1, 2, 3, 4), (1, "a"), {}, {"a": 1}, object(), (i for i in range(2)),
        pathlib.PurePosixPath("/tmp/x"), BadPath(), io.BytesIO(b"x"), closed_file(),
        datetime.datetime(2020, 1, 2, 3, 4, 5), datetime.date(2020, 1, 2), datetime.time(1, 2),
        datetime.timedelta(seconds=3), datetime.timedelta.max, uuid.UUID(int=7), LiarUuid(), decimal.Decimal(1),
        tt.Extent(), tt.Drivers.kml, tt.AutoIds.NONE, capi.RefObject.__new__(capi.RefObject),
        capi.ValObject.__new__(capi.ValObject), capi.IfcObject.__new__(capi.IfcObject), int, tt.Extent,
        ListSubclass([1]), Sized(), Indexed(), {1}, frozenset(), range(2), iter([1]), {"a": 1}.keys(),
        generic_list(), tt.geometries.LineString(),
    ]


def generic_list():
    """A wrapper of a generic list of coordinates of the package (to the test module's copy, another
    module's wrapper)."""
    import _standin_probe as probe
    return probe.wrap_collection(tt._wrpgen._generic._ListWrapper_62BB5C86,
                                 probe.collection_new("Tarnex.Tests.Coordinates", []))


def type_for(family):
    return {"Class": tt.Extent, "Struct": capi.ValObject, "Interface": capi.IfcObject, "Enum": tt.AutoIds}.get(family)


# The generic collection converters of the test module (one of each kind, and a list of an interface).
COLLECTIONS = ["iterable", "irolist", "icol", "list", "array", "list_of_interface"]
CASES = [(f, PLAIN) for f in FAMILIES if f not in ("Any", "Collection")] + [("Collection", form, name) for name in COLLECTIONS
                                                 for form in (PLAIN, NULLABLE, BYREF)] + [("Int32", NULLABLE), ("Float", NULLABLE), ("Class", NULLABLE),
                                              ("Any", BYREF)] + [("Class", PLAIN, capi.RefObject),
                                                                 ("Enum", PLAIN, Colour)]


@pytest.mark.parametrize("case", CASES, ids=lambda c: "-".join(str(x) for x in c[:2]))
@pytest.mark.filterwarnings("ignore:path should be string:DeprecationWarning")  # buffers as paths
def test_a_test_never_promises_what_its_converter_does_not_do(case):
    family, form = case[0], case[1]
    kind = case[2] if len(case) > 2 else type_for(family)
    seen = set()
    for value in values():
        outcome, conversion = capi.accept_test(FAMILIES.index(family), form, value, kind)
        seen.add(outcome)
        if outcome == "refused":
            assert conversion == "failed", (family, value)
        elif outcome == "accepted":
            assert conversion == "converted", (family, value)
    # Every family lets something through, and all but streams refuse something: a file is whatever the io
    # classes say, whose registrations only converting can ask.
    assert seen - {"refused"}, family
    assert ("refused" in seen) == (family != "Stream"), family


def test_a_refused_attempt_makes_no_managed_call():
    r = standin.run("""
import tarnex.terrava as tt
path = tt.AbstractPath.__new__(tt.AbstractPath)
try:
    tt.FileDriver.open_layer(tt.Drivers.geo_json, path, None)  # FileDriver's own group
except RuntimeError:
    pass
""")
    assert r.returncode == 0, r.stderr
    # The str-path attempt of the same count is refused before parsing; the entry called is the fourth
    # attempt's, and nothing else reached the managed side for the call.
    entries = [line[2] for line in r.log.calls() if "WrpCs_FileDriv_" in line[1]]
    assert entries == ["call_003_OpenLayer"]


@pytest.mark.parametrize("args, kwargs", [((1, 2), {}), (("a",), {"driver": 5}), ((), {"nothing": 1})])
def test_the_message_list_is_what_parsing_every_attempt_gives(args, kwargs):
    with pytest.raises(TypeError) as info:
        tt.FileDriver.open_layer(tt.Drivers.geo_json, *args, **kwargs)
    messages = info.value.args[0]
    assert isinstance(messages, list) and len(messages) == 4
    assert all(isinstance(m, str) and m for m in messages)


# The ranges of capi.int_group's attempts, in their order: (Int16, Int16), (Int64, Int16), (Int16, Int64),
# (Int64, Int64).
INT16, INT64 = (-2**15, 2**15 - 1), (-2**63, 2**63 - 1)
INT_GROUP = [(INT16, INT16), (INT64, INT16), (INT16, INT64), (INT64, INT64)]
PAIR_VALUES = [0, 2**15 - 1, 2**15, -2**15 - 1, 2**40, -2**63, 2**63 - 1, 2**63, True, 1.5]


def int_group_choice(a, b):
    """The number of the first attempt whose ranges hold both values, or None."""
    def holds(value, bounds):
        return type(value) is int and bounds[0] <= value <= bounds[1]
    return next((n for n, (ra, rb) in enumerate(INT_GROUP, 1) if holds(a, ra) and holds(b, rb)), None)


@pytest.mark.parametrize("a", PAIR_VALUES, ids=repr)
@pytest.mark.parametrize("b", PAIR_VALUES, ids=repr)
def test_each_argument_of_a_group_is_judged_by_its_own_value(a, b):
    # The tests of a group read each integer argument once for all its attempts, by position and by keyword.
    expected = int_group_choice(a, b)
    for args, kwargs in [((a, b), {}), ((a,), {"b": b}), ((), {"a": a, "b": b})]:
        if expected is None:
            with pytest.raises(TypeError) as info:
                capi.int_group(*args, **kwargs)
            assert type(info.value.args[0]) is list and len(info.value.args[0]) == 4
        else:
            answer = capi.int_group(*args, **kwargs)
            assert type(answer) is int and answer == expected, (args, kwargs)


def test_a_group_keeps_no_read_beyond_its_call():
    # Each int is made anew and dropped after its call, so that the next one may take its place in memory.
    for _ in range(50):
        wide = int(str(2**40))
        held = sys.getrefcount(wide)
        assert capi.int_group(wide, wide) == 4
        assert sys.getrefcount(wide) == held  # no reference kept past the call
        del wide
        narrow = int("300")
        assert capi.int_group(narrow, narrow) == 1
        del narrow
