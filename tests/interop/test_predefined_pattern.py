"""What every predefined wrapper type shares: marks, object creation, converters, cast methods and the
validity chains of their host stubs."""
import pytest

import standin

from interop_helpers import interop, make
from support import missing_message

I = interop
SETS = {
    "_IDisposableWrapper": None, "_IterWrapper": None, "_IterableWrapper": None,
    "_IColWrapper": {"_IterableWrapper"},
    "_IListWrapper": {"_IterableWrapper", "_IColWrapper"},
    "_RoColBaseWrapper": {"_IterableWrapper", "_IColWrapper"},
    "_ColBaseWrapper": {"_IterableWrapper", "_IColWrapper", "_IListWrapper"},
    "_ArrayWrapper": {"_IterableWrapper", "_IColWrapper", "_IListWrapper"},
    "_ArrListWrapper": {"_IterableWrapper", "_IColWrapper", "_IListWrapper"},
}


def test_interop_types_in_order_with_their_marks():
    names = [n for n, v in vars(I).items() if isinstance(v, type)]
    assert names == list(SETS) + ["_ShlBufferView", "_StreamWrapper"]
    for name, expected in SETS.items():
        d = vars(getattr(I, name))
        assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
        if expected is None:
            assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
        else:
            assert {t.__name__ for t in d["_additional_interfaces"]} == expected
            assert d["_implicit_interfaces"] == d["_additional_interfaces"]
        shared = ["get_type", "_type_of", "_cast_to", "_cast_from", "_is_assignable", "_reinterpret_obj", "_cast_as"]
        start = list(d).index("get_type")
        assert list(d)[start:start + 7] == shared


def test_buffer_view_has_no_marks_and_the_stream_lists_only_the_disposable_wrapper():
    view = vars(I._ShlBufferView)
    for mark in ("_tarnex_clr_host", "_tarnex_clr_castable_obj", "_additional_interfaces", "_implicit_interfaces"):
        assert mark not in view
    stream = vars(I._StreamWrapper)
    assert stream["_tarnex_clr_host"] is None and stream["_tarnex_clr_castable_obj"] is None
    assert stream["_additional_interfaces"] == {I._IDisposableWrapper}
    assert stream["_implicit_interfaces"] == {I._IDisposableWrapper}
    with pytest.raises(TypeError,
                       match=r"^cannot create 'tarnex\.terrava\._wrpgen\._interop\._ShlBufferView' instances$"):
        I._ShlBufferView()


TABLE_SIZES = [11, 14, 4, 1, 1, 11, 11, 3, 13]  # read, write, buffer, tpo, iter, ucol, olist, oseq, raw I/O


def test_every_static_callback_table_entry_is_its_own_function():
    import ctypes
    tables = (ctypes.c_void_p * len(TABLE_SIZES)).from_address(standin.handed_over("static_tables"))
    entries = []
    for table, size in zip(tables, TABLE_SIZES):
        assert table
        entries += list((ctypes.c_void_p * size).from_address(table))
    assert None not in entries
    assert len(set(entries)) == len(entries)  # no shared stand-by


def test_cast_methods():
    lst = make("list", [1, 2])
    plain = make("plain", wrapper="_IListWrapper")
    r = I._IListWrapper._cast_to(lst)
    assert r.code == 1 and isinstance(r.value, I._IListWrapper) and list(r.value) == [1, 2]
    assert I._IListWrapper._cast_as(plain).code == 0
    assert I._IListWrapper._cast_to(5).code == 0 and I._IListWrapper._cast_to(5).value is None
    assert lst._cast_from(lst).code == 0
    assert I._IListWrapper._is_assignable(lst) is True
    assert I._IListWrapper._is_assignable(plain) is False and I._IListWrapper._is_assignable(None) is False
    with pytest.raises(TypeError, match=r"^cannot convert from  'int' to 'tarnex.terrava._wrpgen._interop._IListWrapper'$"):
        I._IListWrapper._reinterpret_obj(5)
    arr = make("array", [1])
    again = I._ArrayWrapper._reinterpret_obj(arr)
    assert isinstance(again, I._ArrayWrapper) and list(again) == [1]
    with pytest.raises(TypeError, match="_reinterpret_obj\\(\\) expects a .Net Object argument, got a int object"):
        I._ArrayWrapper._reinterpret_obj(1)


@pytest.mark.parametrize("behaviour, code, value", [
    ("cast=7", 7, "wrapper"), ("cast_null", 1, None), ("assignable=0", 1, "wrapper")])
def test_cast_outcomes_chosen_by_the_object(behaviour, code, value):
    source = make("list", [3], behaviour=[behaviour])
    r = I._IListWrapper._cast_to(source)
    assert r.code == code
    assert (r.value is None) if value is None else list(r.value) == [3]


def test_cast_failure_raises_the_managed_error():
    with pytest.raises(RuntimeError, match="cast refused"):
        I._IListWrapper._cast_as(make("list", behaviour=["cast_fail"]))
    with pytest.raises(RuntimeError, match="reinterpretation refused"):
        I._ArrayWrapper._reinterpret_obj(make("array", behaviour=["reinterpret_fail"]))
    assert I._ArrayWrapper._reinterpret_obj(make("array", behaviour=["reinterpret_null"])) is None


# Each missing entry, and what the first use of each listed type then reports (own: the stub's message;
# chained: "refereced" over it).
CHAINS = [
    ("SiApiCntCollection", "CountOf", {"_IColWrapper": "own", "_IListWrapper": "chained",
                                       "_RoColBaseWrapper": "chained", "_ColBaseWrapper": "chained",
                                       "_IterableWrapper": None}),
    ("SiApiEnumerable", "CreateInstanceFromPyIterable", {"_IterableWrapper": "own", "_IColWrapper": "chained",
                                                         "_ArrayWrapper": "chained", "_ArrListWrapper": "chained"}),
    ("SiApiCntList", "SqSetItem", {"_IListWrapper": "own", "_ColBaseWrapper": "chained", "_IColWrapper": None}),
    ("SiApiDisposable", "btp_CastTo", {"_IDisposableWrapper": "own"}),
    ("SiApiArray", "SqGetItem", {"_ArrayWrapper": "own", "_ArrListWrapper": None}),
]

CHAIN_CODE = """
import tarnex.terrava as t
I = t._wrpgen._interop
for name in {names!r}:
    try:
        getattr(I, name)._type_of()
        print(name, "ok")
    except TypeError as e:
        cause = e.__cause__
        print(name, str(e), "|", cause if cause is None else str(cause))
"""


@pytest.mark.parametrize("adapter, entry, expect", CHAINS)
def test_missing_entry_makes_the_listed_types_fail(run, adapter, entry, expect):
    cls = "Tarnex.WrpGen.Interop." + adapter
    r = run(CHAIN_CODE.format(names=list(expect)), {"TARNEX_STANDIN_MISSING": f"{cls}:{entry}"})
    assert r.returncode == 0, r.stderr
    missing = missing_message(cls, entry)
    lines = dict(line.split(" ", 1) for line in r.stdout.splitlines())
    for name, how in expect.items():
        if how is None:
            assert lines[name] == "ok"
        elif how == "own":
            assert lines[name] == f"{missing} | None"
        else:
            assert lines[name] == f"one or more refereced type is not initialized | {missing}"
    # The stub stops at the missing entry: later entries are never asked for.
    binds = [b[2] for b in r.log.binds(cls)]
    assert binds[-1] == entry
