"""Generic collection parameters: what each converter kind lets cross for each shape of Python object,
and the refusals. The converters run in the test module's copy of the runtime (`capi`)."""
import pytest

import tarnex.terrava  # noqa: F401  loads the stand-in
import _terrava_testcapi as capi
import standin
import tarnex.terrava as tt
from support import ListSubclass, Sized, balanced, missing_message

ELEMENT = "Tarnex.Terrava.Common.Coordinate"
LIST_OF_COORDINATES = "System.Collections.Generic.List`1[%s]" % ELEMENT
standin.control().standin_define_type(LIST_OF_COORDINATES.encode(), 0, None, None, 0)

REFUSALS = {
    "iterable": "can't build IEnumerable value from '%s'", "irolist": "can't build IReadOnlyList value from '%s'",
    "icol": "can't build ICollection value from '%s'", "list": "can't build List value from '%s'",
    "array": "can't build Array value from '%s'", "list_of_interface": "can't build List value from '%s'",
}


def generator():
    yield 1


# shape: the kind that crosses for each converter (E: refused), in the order of CONVERTERS.
CONVERTERS = ["iterable", "irolist", "icol", "list", "array", "list_of_interface"]
SHAPES = {
    "list":      (lambda: [1, 2], "2 2 2 2 2 2"),
    "subclass":  (lambda: ListSubclass([1]), "2 2 2 2 2 2"),
    "tuple":     (lambda: (1, 2), "2 2 4 3 3 3"),
    "range":     (lambda: range(3), "2 2 4 3 3 3"),
    "str":       (lambda: "ab", "2 2 4 3 3 3"),
    "bytes":     (lambda: b"ab", "2 2 4 3 3 3"),
    "generator": (generator, "2 E E E E E"),
    "dict":      (lambda: {"a": 1}, "2 E 4 E E E"),
    "set":       (lambda: {1}, "2 E 4 E E E"),
    "sized":     (Sized, "2 E 4 E E E"),
    "int":       (lambda: 7, "E E E E E E"),
}


@pytest.mark.parametrize("shape", SHAPES)
@pytest.mark.parametrize("index, name", enumerate(CONVERTERS))
def test_python_objects_cross_by_shape(shape, index, name):
    make, outcomes = SHAPES[shape]
    value = make()
    outcome = outcomes.split()[index]
    if outcome == "E":
        with pytest.raises(TypeError) as e:
            capi.interop_arg("gn_" + name, value)
        assert str(e.value) == REFUSALS[name] % type(value).__name__
    else:
        assert capi.interop_arg("gn_" + name, value) == (int(outcome), "object")


@pytest.mark.parametrize("name", CONVERTERS)
def test_none_crosses_as_a_null_reference(name):
    assert capi.interop_arg("gn_" + name, None) == (0, "null")


def wrapper(type_name):
    return capi.new_wrapper(capi.RefObject, standin.new_object(type_name))


def test_a_wrapper_of_the_right_collection_crosses_as_its_handle():
    w = wrapper(LIST_OF_COORDINATES)
    assert capi.interop_arg("gn_list", w) == (0, capi.handle_of(w))


@pytest.mark.parametrize("name", CONVERTERS)
def test_a_wrapper_of_another_managed_type_is_refused(name):
    w = wrapper("Tarnex.Tests.Plain")
    with pytest.raises(TypeError) as e:
        capi.interop_arg("gn_" + name, w)
    assert str(e.value) == REFUSALS[name] % "_terrava_testcapi.RefObject"


def test_a_value_wrapper_is_no_collection_for_the_class_kinds():
    v = capi.new_wrapper(capi.ValObject, standin.control().standin_new_value(b"Tarnex.Tests.Point"))
    with pytest.raises(TypeError, match=r"^can't build List value from '_terrava_testcapi\.ValObject'$"):
        capi.interop_arg("gn_list", v)


ASK = """
import standin, tarnex.terrava, _terrava_testcapi as capi
standin.control().standin_define_type({managed!r}.encode(), 0, None, None, 0)
w = capi.new_wrapper(capi.RefObject, standin.new_object({managed!r}))
print(capi.interop_arg("gn_list", None))
try:
    print(capi.interop_arg("gn_list", w)[0])
except TypeError as e:
    print(e)
"""


def test_the_managed_side_is_asked_once_the_adapter_binds(run):
    r = run(ASK.format(managed=LIST_OF_COORDINATES))
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["(0, 'null')", "0"]
    cls = "Tarnex.WrpGen.Generic.SiApiList_62BB5C86"
    binds = [b[2:] for b in r.log.binds(cls)]
    assert binds[0] == ("SqLength", "0") and binds[-1] == ("btp_IsAssignable", "0") and len(binds) == 26
    assert len(r.log.calls(cls, "btp_IsAssignable")) == 1


def test_a_missing_adapter_entry_refuses_wrappers_only(run):
    cls = "Tarnex.WrpGen.Generic.SiApiList_62BB5C86"
    r = run(ASK.format(managed=LIST_OF_COORDINATES), {"TARNEX_STANDIN_MISSING": cls + ":btp_IsAssignable=-7"})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "(0, 'null')",
        missing_message(cls, "btp_IsAssignable", -7)]


def midway():
    yield 1
    raise KeyError("midway")


NOT_ITERATORS = "irolist icol list array list_of_interface"
# value, the converter kinds that refuse it (the others let it cross, for the managed side to read).
REFUSED = {
    "a wrapper of a package type": (lambda: tt.Extent(), CONVERTERS),
    "a wrapper without a handle": (lambda: tt.Extent.__new__(tt.Extent), CONVERTERS),
    "a driver": (lambda: tt.Drivers.kml, CONVERTERS),
    "an exception object": (lambda: tt.TerravaException(), CONVERTERS),
    "an object": (object, CONVERTERS),
    "a float": (lambda: 1.5, CONVERTERS),
    "a class": (lambda: tt.Extent, CONVERTERS),
    "an enumeration class": (lambda: tt.AutoIds, []),  # sized, iterable and indexable by name
    "an iterator": (lambda: iter([1]), NOT_ITERATORS.split()),
    "an iterator raising midway": (midway, NOT_ITERATORS.split()),
}


def type_name(value):
    t = type(value)
    return t.__name__ if t.__module__ == "builtins" else "%s.%s" % (t.__module__, t.__name__)


@pytest.mark.parametrize("case", REFUSED)
@pytest.mark.parametrize("name", CONVERTERS)
def test_what_each_converter_kind_refuses(name, case):
    make, refusing = REFUSED[case]
    value = make()
    with balanced(value):
        if name in refusing:
            with pytest.raises(TypeError) as e:
                capi.interop_arg("gn_" + name, value)
            assert str(e.value) == REFUSALS[name] % type_name(value)
            del e
        else:
            assert capi.interop_arg("gn_" + name, value)[1] == "object"
