"""Managed test collections of the stand-in, seen through the predefined wrapper types of `_interop`
(helpers shared by the tests of this folder)."""
import _standin_probe as probe
import standin
from standin import handle_of

import tarnex.terrava as terrava

interop = terrava._wrpgen._interop

# Managed test types: (full name, base, interfaces).
TYPES = {
    "list": ("Tarnex.Tests.ObjectList", None, "System.Collections.IList"),
    "colbase": ("Tarnex.Tests.ItemCollection", "System.Collections.CollectionBase", None),
    "rocolbase": ("Tarnex.Tests.ReadOnlyItems", "System.Collections.ReadOnlyCollectionBase", None),
    "collection": ("Tarnex.Tests.Bag", None, "System.Collections.ICollection"),
    "enumerable": ("Tarnex.Tests.Sequence", None, "System.Collections.IEnumerable"),
    "arrlist": ("System.Collections.ArrayList", None, None),
    "array": ("System.Int32[]", "System.Array", None),
    "disposable": ("Tarnex.Tests.Resource", None, "System.IDisposable"),
    "plain": ("Tarnex.Tests.Plain", None, None),
}

WRAPPERS = {
    "list": "_IListWrapper", "colbase": "_ColBaseWrapper", "rocolbase": "_RoColBaseWrapper",
    "collection": "_IColWrapper", "enumerable": "_IterableWrapper", "arrlist": "_ArrListWrapper",
    "array": "_ArrayWrapper", "disposable": "_IDisposableWrapper",
}


def define_types():
    c = standin.control()
    for name, base, interfaces in TYPES.values():
        c.standin_define_type(name.encode(), 0, base and base.encode(), interfaces and interfaces.encode(), 0)


define_types()


def make(kind, items=(), behaviour=(), wrapper=None):
    """A wrapper (of the kind's predefined type, or `wrapper`) owning a new managed `kind` object."""
    handle = probe.collection_new(TYPES[kind][0], list(items))
    for what in behaviour:
        standin.set_behaviour(handle, what)
    return probe.wrap_collection(getattr(interop, wrapper or WRAPPERS[kind]), handle)


def items_of(wrapper):
    return probe.collection_items(handle_of(wrapper))
