"""Helpers of the member tables (tests/*/test_*_member_types.py): receivers made on the managed side, arguments
by their managed type, and the values a Single or a Double member gives back."""
import enum
import struct

import _terrava_testcapi as capi
import standin
import support

# A value that only a double holds exactly: a Single member gives back its float32 rounding.
WIDE = 0.1
SINGLE = struct.unpack("f", struct.pack("f", WIDE))[0]
DOUBLE = WIDE
assert SINGLE != DOUBLE


def receiver(cls, namespace):
    """A wrapper of the type over a new managed object of the managed type `namespace.<name>` (a class or a
    value type, constructible or not)."""
    control = standin.control()
    value = vars(cls).get("_tarnex_clr_host", None) is Ellipsis
    make = control.standin_new_value if value else control.standin_new_object
    return capi.new_wrapper(cls, make(("%s.%s" % (namespace, cls.__name__)).encode()))


class Ref:
    """A by-reference parameter: an empty holder list."""


ARGUMENTS = {"Boolean": True, "Int32": 3, "Double": 2.5, "Single": 2.5, "String": "s", Ref: None}


def argument(kind, namespace):
    """An argument of a managed type: a built-in name, `Ref`, an enumeration (its last member), a
    (class, namespace) pair or a class of `namespace`, or a ready value in a one-element tuple."""
    if isinstance(kind, tuple) and len(kind) == 1:
        return kind[0]
    if kind is Ref:
        return [None]
    if isinstance(kind, str):
        return ARGUMENTS[kind]
    if isinstance(kind, type) and issubclass(kind, enum.Enum):
        return list(kind)[-1]
    if isinstance(kind, tuple):
        return receiver(*kind)
    return receiver(kind, namespace)


def result(owner, how, name, args, namespace):
    """What a member gives: `how` is "prop" (read on a receiver), "field" (read on the class), "static"
    (called on the class) or "method" (called on a receiver), with the arguments of `args`."""
    if how == "field":
        return getattr(owner, name)
    if how == "prop":
        return getattr(receiver(owner, namespace), name)
    values = [argument(a, namespace) for a in args]
    target = owner if how == "static" else receiver(owner, namespace)
    return getattr(target, name)(*values)


def logged_arguments(call, entry):
    """The arguments the stand-in logged for the last call of `entry` that `call()` made, as logged (an
    instance entry's receiver handle first)."""
    mark = support.log_mark()
    call()
    lines = support.log_since(mark).calls(entry=entry)
    assert lines, "no call of " + entry
    return list(lines[-1][3:])


def collection(items):
    """A handle of a new managed collection holding `items`: managed objects made of the type names given
    as `("new", type_name)`, other Python values boxed."""
    import _standin_probe as probe

    control = standin.control()
    if items and all(isinstance(x, tuple) for x in items):
        h = standin.new_object("Tarnex.Tests.GenericItems")
        for _, type_name in items:
            item = standin.new_object(type_name)
            control.standin_add_item(h, item)
            standin.free_handle(item)
        return h
    return probe.collection_new("Tarnex.Tests.GenericItems", list(items))
