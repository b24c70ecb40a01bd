"""Generic lists, arrays and read-only views of three items at the edges of their count: reads and writes at the
last index and at the count, minus the count and one below, the 32-bit limits; `pop`, `insert`, deletion and
`index` at the count, with the list read back after each change."""
import _standin_probe as probe

import tarnex.terrava as tt
from edge_checks import INT32, Raises, check, index_error, overflow
import tables

g = tt._wrpgen._generic
KINDS = [("list", "_ListWrapper_A4A29720", [10, 20, 30]), ("list interface", "_IListWrapper_CBE911FC", ["a", "b", "c"]),
         ("array", "_ArrayWrapper_A4A29720", [10, 20, 30]),
         ("read-only list", "_IReadOnlyListWrapper_E7C32114", [10, 20, 30])]
WRITABLE = KINDS[:3]
RESIZABLE = KINDS[:2]


def made(wrapper, items):
    return lambda: probe.wrap_collection(getattr(g, wrapper), probe.collection_new("Tarnex.Tests.GenericItems", items))


def after(make, change):
    """What `change` answers, and the items once it is done."""
    def call():
        x = make()
        return change(x), list(x)
    return call


def reads(name, make, items):
    return [
        (name + ", last index", lambda: make()[2], items[2]),
        (name + ", index at the count", lambda: make()[3], index_error()),
        (name + ", minus the count", lambda: make()[-3], items[0]),
        (name + ", one below minus the count", lambda: make()[-4], index_error()),
        (name + ", index of the 32-bit maximum", lambda: make()[INT32], index_error()),
        (name + ", index 2**31", lambda: make()[2 ** 31], overflow(2 ** 31)),
        (name + ", below the 32-bit range after the count", lambda: make()[-2 ** 31 - 4], overflow(-2 ** 31 - 1)),
        (name + ", beyond the index range", lambda: make()[2 ** 63],
         Raises(IndexError, "cannot fit 'int' into an index-sized integer")),
        (name + ", slice ending at the count", lambda: make()[1:3], items[1:]),
        (name + ", reversed slice from the count", lambda: make()[3:0:-1], items[:0:-1]),
        (name + ", index found before a stop at the count", lambda: make().index(items[2], 0, 3), 2),
        (name + ", index not found before a stop one short", lambda: make().index(items[2], 0, 2),
         Raises(ValueError, "value is not in list")),
        (name + ", index with a start of 2**31", lambda: make().index(items[2], 2 ** 31), overflow(2 ** 31)),
        (name + ", index with a stop of 2**31", lambda: make().index(items[2], 0, 2 ** 31), overflow(2 ** 31)),
    ]


def writes(name, make, items):
    v = items[0]
    return [
        (name + ", set the last index", after(make, lambda x: x.__setitem__(2, v)), (None, items[:2] + [v])),
        (name + ", set minus the count", after(make, lambda x: x.__setitem__(-3, items[2])),
         (None, [items[2]] + items[1:])),
        (name + ", set at the count", after(make, lambda x: x.__setitem__(3, v)), index_error()),
        (name + ", set one below minus the count", after(make, lambda x: x.__setitem__(-4, v)), index_error()),
        (name + ", set index 2**31", after(make, lambda x: x.__setitem__(2 ** 31, v)), overflow(2 ** 31)),
    ]


def resizes(name, make, items):
    v = items[0]
    return [
        (name + ", pop the last index", after(make, lambda x: x.pop(2)), (items[2], items[:2])),
        (name + ", pop at the count", after(make, lambda x: x.pop(3)), index_error("pop index out of range")),
        (name + ", pop minus the count", after(make, lambda x: x.pop(-3)), (items[0], items[1:])),
        (name + ", pop one below minus the count", after(make, lambda x: x.pop(-4)),
         index_error("pop index out of range")),
        (name + ", pop index 2**31", after(make, lambda x: x.pop(2 ** 31)), overflow(2 ** 31)),
        (name + ", pop the only item", after(made(KIND_OF[name], items[2:]), lambda x: x.pop()), (items[2], [])),
        (name + ", insert at the count", after(make, lambda x: x.insert(3, v)), (None, items + [v])),
        (name + ", insert index 2**31", after(make, lambda x: x.insert(2 ** 31, v)), overflow(2 ** 31)),
        (name + ", delete the last index", after(make, lambda x: x.__delitem__(2)), (None, items[:2])),
        (name + ", delete at the count", after(make, lambda x: x.__delitem__(3)), index_error()),
        (name + ", delete one below minus the count", after(make, lambda x: x.__delitem__(-4)), index_error()),
        (name + ", repeat in place by 2**31", after(make, lambda x: x.__imul__(2 ** 31)),
         Raises(OverflowError, "the value of 'count' (2147483648) is out of the INT32 range")),
    ]


KIND_OF = {name: wrapper for name, wrapper, _ in KINDS}
EMPTY = [
    ("empty list, pop", lambda: made("_ListWrapper_A4A29720", [])().pop(), index_error("pop from empty list")),
    ("empty list, pop index 0", lambda: made("_ListWrapper_A4A29720", [])().pop(0), index_error("pop from empty list")),
    ("empty list, index 0", lambda: made("_ListWrapper_A4A29720", [])()[0], index_error()),
    ("empty list, index -1", lambda: made("_ListWrapper_A4A29720", [])()[-1], index_error()),
    ("empty view, index -1", lambda: made("_IReadOnlyListWrapper_E7C32114", [])()[-1], index_error()),
]
TABLE = ([r for name, w, items in KINDS for r in reads(name, made(w, items), items)] +
         [r for name, w, items in WRITABLE for r in writes(name, made(w, items), items)] +
         [r for name, w, items in RESIZABLE for r in resizes(name, made(w, items), items)] + EMPTY)


@tables.reads("TABLE", "name, call, expected")
def test_generic_collections_at_the_edges_of_their_counts(name, call, expected):
    check(call, expected)
