"""By-reference and nullable argument records, the object-variant converter and the holders."""
import datetime
import decimal
import enum
import gc
import sys
import uuid

import pytest

import _terrava_testcapi as capi


@pytest.mark.parametrize("given, expected_input, after", [
    ([], None, ["out"]),
    ([None], None, ["out"]),
    ([5, 6], 5, ["out", 6]),
])
def test_by_reference_lists(given, expected_input, after):
    assert capi.by_ref_int32(given, "out") == expected_input
    assert given == after


@pytest.mark.parametrize("given", [(5,), list.__new__(type("L", (list,), {})), None, "5"])
def test_by_reference_needs_exactly_a_list(given):
    with pytest.raises(TypeError, match="^argument should be empty list or list contains default value, not '"):
        capi.by_ref_int32(given, "out")


def test_by_reference_element_conversion_failure():
    with pytest.raises(TypeError, match="^integer argument expected, got 'str'$"):
        capi.by_ref_int32(["five"], "out")


def test_by_reference_output_reference_is_handed_to_the_list():
    output = object()
    before = sys.getrefcount(output)
    target = [1]
    capi.by_ref_int32(target, output)
    count = sys.getrefcount(output)
    assert count == before + 1
    assert target[0] is output
    del target
    assert sys.getrefcount(output) == before


@pytest.mark.parametrize("given, expected", [(None, (0, 0.0)), (1.5, (1, 1.5)), (2, (1, 2.0))])
def test_nullable(given, expected):
    assert capi.nullable_double(given) == expected


def test_nullable_conversion_failure():
    with pytest.raises(TypeError, match="^numeric argument expected, got 'str'$"):
        capi.nullable_double("x")


class Colour(enum.IntEnum):
    RED = 1


class Plain(int):
    pass


class ListSubclass(list):
    pass


class StrSubclass(str):
    pass


@pytest.mark.parametrize("value, kind", [
    (None, 0), ("text", 3), (StrSubclass("s"), 3), (b"b", 4), (bytearray(b"b"), 4), (memoryview(b"m"), 4),
    (True, 5), (False, 5), (7, 6), (Colour.RED, 6), (1.5, 7), (decimal.Decimal("1.5"), 8),
    (decimal.Decimal("1.5").as_tuple(), 9), (datetime.datetime(2020, 1, 2), 10), (datetime.date(2020, 1, 2), 11),
    (datetime.time(1, 2), 12), (datetime.timedelta(seconds=1), 13), (uuid.UUID(int=1), 14), ([1], 15),
    ((1,), 16),
], ids=repr)
def test_object_variant_kinds(value, kind):
    assert capi.variant(value) == (kind, True)


@pytest.mark.parametrize("value", [object(), ListSubclass(), Plain(3), {}, 1j], ids=repr)
def test_object_variant_refuses_other_objects(value):
    with pytest.raises(TypeError, match="^unknown variant type$"):
        capi.variant(value)


@pytest.mark.parametrize("family, kind", [(capi.RefObject, 1), (capi.ValObject, 2)])
def test_object_variant_of_wrappers_carries_the_handle(new_handle, family, kind):
    h = new_handle(value=kind == 2)
    assert capi.variant(capi.new_wrapper(family, h)) == (kind, h)
    with pytest.raises(TypeError, match="^unknown variant type$"):
        capi.variant(family.__new__(family))


@pytest.mark.parametrize("handed", [0, 1, 2, 3])
def test_object_stack_releases_what_was_not_handed_out(handed):
    objects = (object(), object(), object())
    before = [sys.getrefcount(o) for o in objects]
    out = capi.obj_stack(objects, handed)
    assert out == list(objects[:handed])
    del out
    assert [sys.getrefcount(o) for o in objects] == before


@pytest.mark.parametrize("wrap", [False, True])
def test_pin_stack_releases_the_handle_once(control, new_handle, wrap):
    h = new_handle()
    w = capi.pin_stack(h, wrap)
    assert control.standin_is_live(h) == wrap
    if wrap:
        assert capi.handle_of(w) == h
    del w
    gc.collect()
    assert not control.standin_is_live(h)


def test_path_text_lives_for_the_call_only():
    class Path:
        def __init__(self, text):
            self.text = text

        def __fspath__(self):
            return self.text

    text = "".join(["/tmp/", "a\u20ac"])  # a str of its own
    before = sys.getrefcount(text)
    assert capi.path_arg(Path(text)) == text
    assert capi.path_arg(None) is None
    count = sys.getrefcount(text)
    assert count == before


def test_unknown_handle_converter_checks_the_object(new_handle):
    h = new_handle()
    assert capi.unknown_handle(capi.new_wrapper(capi.RefObject, h)) == h
    with pytest.raises(TypeError, match="^expected a wrapped managed object, not 'int'$"):
        capi.unknown_handle(5)
