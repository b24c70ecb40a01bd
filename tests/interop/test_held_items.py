"""Python lists whose items change them while they convert (the converters ask for an item's type, or its
type's type, before anything else: an `__class__` property runs then): every road that reads such a list
gives the result a Python list gives, or a clean error, and leaks nothing."""
import io
import sys

import pytest

import _standin_probe as probe
import standin
import tarnex.taskel as taskel
import tarnex.terrava as tt
from interop_helpers import make
from support import balanced

g = tt._wrpgen._generic
ROWS = probe.gn_rows()
PROXY = "^Proxy error\\(PythonException\\): "
INDEX_FAILURE = PROXY + "IndexError: list index out of range"
LISTS = []  # the list the meddling items change


def watched(items):
    LISTS[:] = [items]
    return items


class MeddlingType(type):
    """Types whose instances meddle when a converter asks for their type's type (the int converters ask,
    to tell enumerations)."""
    __class__ = property(lambda cls: (cls.meddle(), type)[1])


def meddler(value, grow, base=None):
    """An item of `base` (the value's type) made of `value` that, when a converter asks for its type, empties
    the watched list, or grows it by one item (once)."""
    base = base or type(value)
    attrs = {"grown": False}

    def meddle(owner):
        target = LISTS[-1]
        if not grow:
            target.clear()
        elif not owner.grown:
            owner.grown = True
            target.append(target[-1])

    if base is int:
        return MeddlingType("MeddlingInt", (int,), dict(attrs, meddle=classmethod(meddle)))(value)
    attrs["__class__"] = property(lambda self: (meddle(self), base)[1])
    return type("Meddling" + base.__name__, (base,), attrs)(value)


class Refused:
    """Empties the watched list when its type is asked for; no value of any kind."""
    __class__ = property(lambda self: (LISTS[-1].clear(), Refused)[1])


def released_later():
    """Reads an unrelated list through the callbacks: what earlier reads still keep is released."""
    probe.olist_get_item([0], 0)


def new_feature(tmp_path):
    """A feature of two text attributes (made in the test: a fixture's value outlives the last test's
    handle count)."""
    (tmp_path / "a.json").write_text('{"type": "FeatureCollection", "features": []}')  # the driver reads it
    layer = tt.FileDriver.open_layer(tt.Drivers.geo_json, str(tmp_path / "a.json"))
    layer.attributes.add(tt.FeatureAttribute("b", tt.AttributeDataType.STRING))
    layer.attributes.add(tt.FeatureAttribute("c", tt.AttributeDataType.STRING))
    return layer.construct_feature()


# ---- the crashes as first reported ------------------------------------------------------------------


def test_a_slice_assigned_from_a_list_its_item_empties(tmp_path):
    values = new_feature(tmp_path).get_values(2, 0)
    with balanced():
        with pytest.raises(TypeError, match="^unknown variant type$"):
            values[0:1] = watched([Refused()])
        items = watched([meddler("x", False), "y"])
        values[0:2] = items
        assert (list(values), items) == (["x", "y"], [])
        released_later()


def test_managed_code_reading_a_list_its_item_empties(tmp_path):
    feature = new_feature(tmp_path)
    with balanced():
        with pytest.raises(RuntimeError, match=PROXY + "TypeError: unknown variant type"):
            feature.set_values(watched([Refused()]))
        with pytest.raises(RuntimeError, match=INDEX_FAILURE):  # the list is empty when the second is read
            feature.set_values(watched([meddler("x", False), "y"]))
        released_later()


def test_a_stream_list_its_item_empties():
    with balanced():
        with pytest.raises(RuntimeError, match=PROXY + "TypeError: can't build Stream from 'Refused'"):
            tt.MultiStreamPath("a", ["a", "b"], watched([Refused(), io.BytesIO()]))
        with pytest.raises(RuntimeError, match=INDEX_FAILURE):
            tt.MultiStreamPath("a", ["a", "b"], watched([meddler(b"1", False, io.BytesIO), io.BytesIO(b"2")]))
        path = tt.MultiStreamPath("a", ["a"], watched([meddler(b"1", False, io.BytesIO)]))
        assert path.open(taskel.FileAccess.Read).getvalue() == b"1"
        del path
        released_later()


# ---- how long the list callbacks keep what they lend ------------------------------------------------


def read_item(items, i):
    """One read of the list callbacks, as managed code makes it: its status."""
    (status, _, _), _ = probe.olist_get_item(items, i)
    return status


def test_an_item_taken_out_while_it_converts_lives_until_the_list_is_read_again():
    items = watched([meddler("x", False), "y"])
    first = items[0]
    count = sys.getrefcount(first)
    assert read_item(items, 0) == 0
    assert (items, sys.getrefcount(first)) == ([], count)  # the list's reference gone, the callbacks' taken
    assert read_item(items, 0) == -2
    assert sys.getrefcount(first) == count - 1


def test_a_nested_list_lives_while_its_items_are_read():
    def reads_another_list(self):
        released_later()  # Python code reading another list while the item converts
        LISTS[-1].clear()
        return str

    inner = ["a", type("Reading", (str,), {"__class__": property(reads_another_list)})("b")]
    outer = watched([inner])
    count = sys.getrefcount(inner)
    assert read_item(outer, 0) == 0
    outer.clear()
    assert sys.getrefcount(inner) == count  # held for the reads of its items
    assert [read_item(inner, i) for i in (0, 1)] == [0, 0]
    assert sys.getrefcount(inner) == count
    released_later()
    assert sys.getrefcount(inner) == count - 1


# ---- the module writing a list's items into a managed collection ------------------------------------


def generic(wrapper, items):
    return probe.wrap_collection(getattr(g, wrapper), probe.collection_new("Tarnex.Tests.GenericItems", items))


# (name, make(items), the items it starts with, two values, writes, the meddling item's refusal or None). The
# number converters refuse int subclasses (enumerations apart) once they have asked for their type's type; the
# object converter takes a str subclass as its text.
TARGETS = [
    ("object list", lambda items: make("list", items), ["a", "b", "c"], ["x", "y"],
     ["slice", "step slice", "extend", "+="], None),
    ("generic array of object", lambda items: generic("_ArrayWrapper_F372CE9B", items), ["a", "b", "c"], ["x", "y"],
     ["slice", "step slice"], None),
    ("generic list of int32", lambda items: generic("_ListWrapper_A4A29720", items), [1, 2, 3], [7, 8],
     ["slice", "step slice", "extend", "+="], "integer argument expected, got 'MeddlingInt'"),
    ("generic array of double", lambda items: generic("_ArrayWrapper_1BA766B5", items), [1.0, 2.0, 3.0], [7, 8],
     ["slice", "step slice"], "numeric argument expected, got 'MeddlingInt'"),
]
WRITES = {
    "slice": lambda t, items: t.__setitem__(slice(0, 2), items),
    "step slice": lambda t, items: t.__setitem__(slice(None, None, 2), items),
    "extend": lambda t, items: t.extend(items),
    "+=": lambda t, items: t.__iadd__(items),
}


@pytest.mark.parametrize("grow", [False, True], ids=["empties", "grows"])
@pytest.mark.parametrize("make_target, start, values, write, refusal", [
    pytest.param(t, s, v, w, r, id="%s, %s" % (n, w)) for n, t, s, v, writes, r in TARGETS for w in writes])
def test_the_module_writes_the_items_the_list_had(make_target, start, values, write, refusal, grow):
    # as a Python list does: the items are those the list has when the write starts
    expected = list(start)
    WRITES[write](expected, list(values))
    with balanced():
        t = make_target(list(start))
        items = watched([meddler(values[0], grow), values[1]])
        if refusal:
            with pytest.raises(TypeError, match="^%s$" % refusal):
                WRITES[write](t, items)
        else:
            WRITES[write](t, items)
            assert list(t) == expected
        assert len(items) == (3 if grow else 0)
        del t


# ---- managed code reading a Python list through the callback tables ---------------------------------


def row(table, element):
    return next(i for i, r in enumerate(ROWS) if r[:2] == (table, element))


def stream_values(streams):
    return [s.getvalue() for s in streams]


# Element families of the generic tables: (element, two values, the meddler's base, what the managed side's
# reading gives of the values, the meddling item's refusal or None).
FAMILIES = [
    ("A4A29720", [7, 8], None, list, "integer argument expected, got 'MeddlingInt'"),  # int32
    ("1BA766B5", [7, 8], None, list, "numeric argument expected, got 'MeddlingInt'"),  # double
    ("FCB07591", [7, 8], None, list, "numeric argument expected, got 'MeddlingInt'"),  # float32
    ("F372CE9B", ["x", "y"], None, list, None),                                        # object
    ("D28651D3", [b"1", b"2"], io.BytesIO, stream_values, None),                       # stream
]


@pytest.mark.parametrize("grow", [False, True], ids=["empties", "grows"])
@pytest.mark.parametrize("table, element, values, base, read, refusal", [
    (t, e, v, b, f, r) for e, v, b, f, r in FAMILIES for t in ("pylist", "pyseq", "pyiter")
    if any(x[:2] == (t, e) for x in ROWS)])
def test_managed_code_reads_a_list_its_item_changes(table, element, values, base, read, refusal, grow):
    with balanced():
        first = meddler(values[0], grow, base)
        items = watched([first, base(values[1]) if base else values[1]])
        source = iter(items) if table == "pyiter" else items
        if refusal:
            with pytest.raises(RuntimeError, match=PROXY + "TypeError: " + refusal):
                probe.gn_read(row(table, element), source)
        elif table == "pyiter":
            # a list iterator sees the list as it is at each step
            got = read(probe.gn_read(row(table, element), source))
            assert got == (values + values[1:] if grow else values[:1])
        elif grow:
            assert read(probe.gn_read(row(table, element), source)) == values  # at the length it had
        else:
            with pytest.raises(RuntimeError, match=INDEX_FAILURE):
                probe.gn_read(row(table, element), source)
        del first, source, items
        released_later()


def nodes(*names):
    parent = standin.new_wrapped(tt.JsonNodeLink, "Tarnex.Terrava.JsonNodeLink")
    for name in names:
        child = standin.new_wrapped(tt.NodeLink, "Tarnex.Terrava.NodeLink")
        child.node_name = name
        parent.add_child(child)
    return parent


def set_values(feature, items):
    feature.set_values(items)
    return list(feature.get_values(2, 0))


def reverse(feature, items):
    probe.managed("ReverseList", items)
    return list(items)


def opened_stream(feature, items):
    path = tt.MultiStreamPath("a", ["a", "b"], items)
    return path.open(taskel.FileAccess.Read).getvalue()


# The stand-in's own readers of Python lists: (name, two values, the meddler's base, read(feature, items),
# what it gives of a list that grew by its last item: it reads the length the list had).
READERS = [
    ("list reversed in place", ["x", "y"], None, reverse, ["y", "x", "y"]),
    ("sequence copied", ["x", "y"], None, lambda f, items: probe.managed("SequenceToList", items), ["x", "y"]),
    ("feature values", ["x", "y"], None, set_values, ["x", "y"]),
    ("node names", ["b", "c"], None,
     lambda f, items: sorted(n.node_name for n in nodes("a", "b", "c").get_nodes_by_name(items)), ["b", "c"]),
    ("streams", [b"1", b"2"], io.BytesIO, opened_stream, b"1"),
]


@pytest.mark.parametrize("grow", [False, True], ids=["empties", "grows"])
@pytest.mark.parametrize("values, base, read, grown", [pytest.param(*r[1:], id=r[0]) for r in READERS])
def test_the_stand_in_reads_a_list_its_item_changes(tmp_path, values, base, read, grown, grow):
    feature = new_feature(tmp_path)
    with balanced():
        items = watched([meddler(values[0], grow, base), base(values[1]) if base else values[1]])
        if grow:
            assert read(feature, items) == grown
        else:
            with pytest.raises(RuntimeError, match=INDEX_FAILURE):
                read(feature, items)
        del items
        released_later()
