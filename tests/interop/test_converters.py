"""The argument converters of the predefined wrapper types and of Stream parameters: what crosses to the
managed side for each shape of Python object. They run in the test module's copy of the runtime, whose
converters know only that copy's wrapper types (`capi.interop`, `capi.subtypes`)."""
import io
import os

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi
import standin
import tarnex.dravel as dravel

from interop_helpers import TYPES
from support import missing_message

I = capi.interop
CURSOR = "Tarnex.Tests.Cursor"
standin.control().standin_define_type(CURSOR.encode(), 0, None, b"System.Collections.IEnumerator", 0)

# converter: (its own wrapper type, the managed object it stands for, its refusal)
CONVERTERS = {
    "idisposable": (I._IDisposableWrapper, "disposable", "can't build IDisposable value from '%s'"),
    "iter": (I._IterWrapper, "cursor", "can't build IEnumerator value from '%s'"),
    "iterable": (I._IterableWrapper, "enumerable", "can't build IEnumerable value from '%s'"),
    "icollection": (I._IColWrapper, "collection", "can't build List value from '%s'"),
    "ilist": (I._IListWrapper, "list", "can't build List value from '%s'"),
    "array": (I._ArrayWrapper, "array", "can't build Array value from '%s'"),
    "arrlist": (I._ArrListWrapper, "arrlist", "can't build ArrayList value from '%s'"),
    "colbase": (I._ColBaseWrapper, "colbase", "can't build CollectionBase value from '%s'"),
    "rocolbase": (I._RoColBaseWrapper, "rocolbase", "can't build ReadOnlyCollectionBase value from '%s'"),
    "stream": (I._StreamWrapper, "stream", "can't build Stream from '%s'"),
}


def managed(what, refuse=False):
    """A new managed object; with `refuse` its adapters' btp_IsAssignable answers no."""
    if what == "stream":
        handle = probe.new_stream(0, b"")
    else:
        handle = probe.collection_new(CURSOR if what == "cursor" else TYPES[what][0], [])
    if refuse:
        standin.set_behaviour(handle, "assignable=0")
    return handle


def wrapped(cls, what, refuse=False):
    return capi.new_wrapper(cls, managed(what, refuse))


def own(name, refuse=True):
    cls, what, _ = CONVERTERS[name]
    return cls, what, refuse


def not_assignable(name):
    # The stream adapter asks the managed type alone: a plain object stands for "not a stream".
    return (capi.RefObject, "plain", False) if name == "stream" else (capi.RefObject, CONVERTERS[name][1], True)


class ListSubclass(list):
    pass


class Sequence:
    """The sequence protocol without __iter__."""

    def __len__(self):
        return 1

    def __getitem__(self, i):
        if i:
            raise IndexError(i)
        return 1


class GetItemOnly:
    def __getitem__(self, i):
        raise IndexError(i)


# Python objects for each converter. Objects marked "refuse" would be refused had the managed side been asked.
ARGS = {
    "None": lambda name: None,
    "own type": lambda name: wrapped(*own(name)),
    "subtype": lambda name: wrapped(capi.subtypes[CONVERTERS[name][0]], *own(name)[1:]),
    "_ColBaseWrapper": lambda name: wrapped(I._ColBaseWrapper, "colbase", refuse=True),  # lists IList, ICol, IEnumerable
    "_StreamWrapper": lambda name: wrapped(I._StreamWrapper, "stream", refuse=True),  # lists IDisposable
    "assignable": lambda name: wrapped(capi.RefObject, CONVERTERS[name][1]),
    "not assignable": lambda name: wrapped(*not_assignable(name)),
    "value wrapper": lambda name: wrapped(capi.ValObject, CONVERTERS[name][1]),
    "list": lambda name: [1],
    "list subclass": lambda name: ListSubclass([1]),
    "tuple": lambda name: (1,),
    "sequence": lambda name: Sequence(),
    "getitem only": lambda name: GetItemOnly(),
    "dict": lambda name: {1: 2},
    "set": lambda name: {1},
    "generator": lambda name: (i for i in ()),
    "str": lambda name: "text",
    "int": lambda name: 5,
}

# What crosses: "null" kind 0 null; 0 or 1 the argument's own handle with that kind; 2 or 3 the argument
# itself with that kind; E the converter's TypeError naming the argument's type.
EXPECTED = {  # idisposable iter iterable icollection ilist array arrlist colbase rocolbase stream
    "None":            "null null null null null null null null null null",
    "own type":        "0    0    0    0    0    0    0    0    0    0",
    "subtype":         "E    E    E    E    E    0    0    0    0    0",
    "_ColBaseWrapper": "E    E    0    0    0    E    E    0    E    E",
    "_StreamWrapper":  "0    E    E    E    E    E    E    E    E    0",
    "assignable":      "0    0    0    0    0    0    0    0    0    0",
    "not assignable":  "E    E    E    E    E    E    E    E    E    E",
    "value wrapper":   "1    1    1    1    1    E    E    E    E    E",
    "list":            "E    E    2    2    2    2    2    2    2    E",
    "list subclass":   "E    E    2    2    2    2    2    2    2    E",
    "tuple":           "E    E    2    2    3    3    3    3    3    E",
    "sequence":        "E    E    2    2    3    3    3    3    3    E",
    "getitem only":    "E    E    2    E    E    E    E    E    E    E",
    "dict":            "E    E    2    2    E    E    E    E    E    E",
    "set":             "E    E    2    2    E    E    E    E    E    E",
    "generator":       "E    E    2    E    E    E    E    E    E    E",
    "str":             "E    E    2    2    3    3    3    3    3    E",
    "int":             "E    E    E    E    E    E    E    E    E    E",
}
CASES = [(arg, name, outcome) for arg, row in EXPECTED.items() for name, outcome in zip(CONVERTERS, row.split())]


def type_name(obj):
    t = type(obj)
    if t.__module__ == "builtins" or t.__flags__ & (1 << 9):  # heap types: the bare name
        return t.__name__
    return "%s.%s" % (t.__module__, t.__name__)


@pytest.mark.parametrize("arg, name, outcome", CASES, ids=["%s-%s" % (a, n) for a, n, _ in CASES])
def test_what_crosses(arg, name, outcome):
    value = ARGS[arg](name)
    if outcome == "E":
        with pytest.raises(TypeError) as e:
            capi.interop_arg(name, value)
        assert str(e.value) == CONVERTERS[name][2] % type_name(value)
    elif outcome == "null":
        assert capi.interop_arg(name, value) == (0, "null")
    elif outcome in "01":
        kind, handle = capi.interop_arg(name, value)
        assert kind == int(outcome) and standin.control().standin_same_object(handle, capi.handle_of(value))
    else:
        assert capi.interop_arg(name, value) == (int(outcome), "object")


class RawSubclass(io.RawIOBase):
    pass


@pytest.mark.parametrize("make", [
    io.BytesIO, lambda: open(os.devnull, "rb", buffering=0), lambda: open(os.devnull, "rb"), RawSubclass,
    dravel.BytesAsStream,
], ids=["BytesIO", "raw file", "buffered file", "RawIOBase subclass", "BytesAsStream"])
def test_file_objects_cross_for_streams_as_themselves(make):
    f = make()
    try:
        assert capi.interop_arg("stream", f) == (2, "object")
    finally:
        f.close()


UNUSABLE = """
import standin, tarnex.terrava, _terrava_testcapi as capi
w = capi.new_wrapper(capi.RefObject, standin.new_object("Tarnex.Tests.Plain"))
print(capi.interop_arg({name!r}, None))
try:
    capi.interop_arg({name!r}, w)
except TypeError as e:
    print(e, "|", e.__cause__)
"""


@pytest.mark.parametrize("name, adapter, entry, chained", [
    ("ilist", "SiApiCntCollection", "CountOf", True), ("stream", "SiApiStream", "Write", False)])
def test_a_wrapper_needs_a_usable_adapter(run, name, adapter, entry, chained):
    cls = "Tarnex.WrpGen.Interop." + adapter
    r = run(UNUSABLE.format(name=name), {"TARNEX_STANDIN_MISSING": f"{cls}:{entry}"})
    assert r.returncode == 0, r.stderr
    missing = missing_message(cls, entry)
    first = "one or more refereced type is not initialized | " + missing if chained else missing + " | None"
    assert r.stdout.splitlines() == ["(0, 'null')", first]
