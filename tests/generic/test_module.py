"""The module `_generic`: its 108 types in their order, their markers and validity."""
import pytest

import tarnex.terrava as tt
from support import missing_message
from test_first_use import ENUMERABLE, ENUMERATOR, ROCOL, ROLIST

g = tt._wrpgen._generic
interop = tt._wrpgen._interop

PREFIXES = {"_IterWrapper_": 53, "_IterableWrapper_": 13, "_IReadOnlyColWrapper_": 3, "_IReadOnlyListWrapper_": 13,
            "_IColWrapper_": 1, "_IListWrapper_": 2, "_ListWrapper_": 12, "_ArrayWrapper_": 11}
PREDEFINED = {"_IterWrapper_": {"_IterWrapper", "_IDisposableWrapper"}, "_ListWrapper_": {
    "_IterableWrapper", "_IListWrapper", "_IColWrapper"}, "_ArrayWrapper_": {"_IterableWrapper", "_IListWrapper",
                                                                              "_IColWrapper"}}
EXTRA = {
    "_IReadOnlyListWrapper_62BB5C86": {"_IReadOnlyColWrapper_62BB5C86", "_IterableWrapper_62BB5C86"},
    "_IReadOnlyColWrapper_62BB5C86": {"_IterableWrapper_62BB5C86"},
    "_ListWrapper_62BB5C86": {"_IReadOnlyListWrapper_62BB5C86", "_IReadOnlyColWrapper_62BB5C86",
                              "_IterableWrapper_62BB5C86"},
    "_ArrayWrapper_62BB5C86": {"_IReadOnlyListWrapper_62BB5C86", "_IterableWrapper_62BB5C86"},
    "_IReadOnlyColWrapper_604FE355": {"_IterableWrapper_604FE355"},
    "_IReadOnlyListWrapper_320151C8": {"_IterableWrapper_320151C8"},
    "_IReadOnlyListWrapper_1BA766B5": {"_IterableWrapper_1BA766B5"},
    "_ArrayWrapper_1BA766B5": {"_IReadOnlyListWrapper_1BA766B5", "_IterableWrapper_1BA766B5"},
    "_IReadOnlyListWrapper_B9CAA82D": {"_IReadOnlyColWrapper_B9CAA82D"},
    "_ListWrapper_CBE911FC": {"_IListWrapper_CBE911FC"},
    "_ListWrapper_9DFEBCC6": {"_IReadOnlyListWrapper_9DFEBCC6"},
}
NAMES = [n for n in vars(g) if any(n.startswith(p) for p in PREFIXES)]
CHAINED = "one or more refereced type is not initialized"


def test_the_module_holds_the_108_types_in_their_order():
    assert len(NAMES) == 108
    assert NAMES[:6] == ["_IterableWrapper_A2577A3F", "_IReadOnlyListWrapper_62BB5C86", "_IReadOnlyColWrapper_62BB5C86",
                         "_IterableWrapper_62BB5C86", "_ListWrapper_C5531421", "_IterableWrapper_320151C8"]
    assert NAMES[-3:] == ["_IterWrapper_B2A0BAD5", "_IterWrapper_3DC83356", "_IterWrapper_44B4EBA9"]
    for prefix, count in PREFIXES.items():
        assert len([n for n in NAMES if n.startswith(prefix)]) == count
    for name in NAMES:
        t = getattr(g, name)
        assert t.__name__ == name and t.__module__ == "tarnex.terrava._wrpgen._generic"
    assert getattr(g, "_ArrayWrapper_62BB5C86").__base__ is interop._ArrayWrapper
    assert getattr(g, "_IterWrapper_62BB5C86").__base__ is object


@pytest.mark.parametrize("name", NAMES)
def test_markers_stand_in_each_types_own_dictionary(name):
    t = getattr(g, name)
    prefix = name[:-8]
    want = {getattr(interop, x) for x in PREDEFINED.get(prefix, {"_IterableWrapper"})}
    want |= {getattr(g, x) for x in EXTRA.get(name, ())}
    own = vars(t)
    assert own["_additional_interfaces"] == want and own["_implicit_interfaces"] == want
    assert own["_additional_interfaces"] is not own["_implicit_interfaces"]
    assert own["_tarnex_clr_host"] is None and own["_tarnex_clr_castable_obj"] is None


# A missing entry: the type first used, its message, and whether the failure lies in a dependency.
POISONED = [
    ("_IterableWrapper_62BB5C86", ENUMERABLE + "62BB5C86", "GetEnumerator", False),
    ("_IReadOnlyColWrapper_62BB5C86", ENUMERABLE + "62BB5C86", "GetEnumerator", True),
    ("_IReadOnlyListWrapper_62BB5C86", ENUMERABLE + "62BB5C86", "btp_CastAs", True),
    ("_IReadOnlyListWrapper_62BB5C86", ROCOL + "62BB5C86", "SqLength", True),
    ("_IReadOnlyListWrapper_62BB5C86", ROLIST + "62BB5C86", "IndexBy", False),
    ("_IReadOnlyListWrapper_1272D393", ROCOL + "1272D393", "CountOf", True),
    ("_IterWrapper_770E650B", ENUMERATOR + "770E650B", "btp_CastAs", False),
    ("_IterWrapper_770E650B", "Tarnex.WrpGen.Interop.SiApiDisposable", "btp_TypeOf", True),
    ("_IReadOnlyColWrapper_B9CAA82D", ENUMERABLE + "B9CAA82D", "btp_IsAssignable", True),
]


@pytest.mark.parametrize("name, adapter, entry, chained", POISONED)
def test_a_missing_entry_poisons_its_type_and_those_relying_on_it(run, name, adapter, entry, chained):
    code = """
import tarnex.terrava as tt
t = getattr(tt._wrpgen._generic, %r)
for use in (t, t._type_of, lambda: t._cast_to(None), lambda: t._is_assignable(None)):
    try:
        use()
    except TypeError as e:
        print(e, "|", e.__cause__, "|", e.__context__ is e.__cause__)
print(t._reinterpret_obj.__name__)
""" % name
    r = run(code, {"TARNEX_STANDIN_MISSING": adapter + ":" + entry})
    assert r.returncode == 0, r.stderr
    message = missing_message(adapter, entry)
    line = "%s | %s | True" % (CHAINED, message) if chained else "%s | None | True" % message
    assert r.stdout.splitlines() == [line] * 4 + ["_reinterpret_obj"]
