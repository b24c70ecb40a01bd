"""Helpers of the member-type tables (tests/*/test_*_member_types.py): receivers made on the managed side, a row's
setup and expression run in a namespace of their own, calls by position or by keyword, what reached the managed
side, and the values that tell a 32-bit from a 64-bit floating-point member."""
import ast
import enum
import struct

import _standin_probe as probe
import standin
import support

ONLY_DOUBLE = 0.1  # no 32-bit float holds it: a Single member reads it back rounded
OTHER_DOUBLE = 0.7
ANY = object()  # an argument a row leaves unchecked (the receiver's handle, say)


def float32(value):
    """The value rounded to a 32-bit float, as a Single member keeps it."""
    return struct.unpack("f", struct.pack("f", value))[0]


assert float32(ONLY_DOUBLE) != ONLY_DOUBLE


def made(cls, managed):
    """A new wrapper of `cls` over a new managed object (a value for a value type) of the type named `managed`."""
    control = standin.control()
    value = vars(cls).get("_tarnex_clr_host", None) is Ellipsis
    make = control.standin_new_value if value else control.standin_new_object
    return probe.wrap_collection(cls, make(managed.encode()))


def scope(names, setup):
    """A copy of `names`, which also gets `made`, once `setup` ran in it: the namespace of a row."""
    namespace = dict(names, made=made)
    exec(setup, namespace)
    return namespace


def evaluate(names, setup, expression):
    """The value of `expression` in the namespace of `setup`."""
    return eval(expression, scope(names, setup))


def stored(names, setup, owner, attribute, value):
    """What `attribute` of the object `owner` (an expression) reads once set to `value`."""
    target = eval(owner, scope(names, setup))
    setattr(target, attribute, value)
    return getattr(target, attribute)


def members(enumeration):
    """(name, value) of every member name of an enumeration class, aliases included, in their order."""
    return [(name, int(member)) for name, member in enumeration.__members__.items()]


def call(callee, args, by_keyword):
    """`callee` called with `args`, (keyword, value) pairs, by position or by keyword in reverse order; a callee
    given as text gives the call's text. Positional values cross a description that swaps the names of two
    parameters of one type unchanged, so where the log shows them by position only the keywords show the swap."""
    if isinstance(callee, str):
        given = ("%s=%s" % (k, v) for k, v in reversed(args)) if by_keyword else (v for _, v in args)
        return "%s(%s)" % (callee, ", ".join(given))
    return callee(**dict(reversed(args))) if by_keyword else callee(*[v for _, v in args])


def logged_calls(run, entry, cls=None):
    """The arguments of each call of `entry` (of the wrapper class `cls`, when given) that `run()` made, as the
    stand-in log writes them: an instance entry's receiver handle first."""
    mark = support.log_mark()
    run()
    return [list(line[3:]) for line in support.log_since(mark).calls(cls, entry)]


def logged_arguments(run, entry):
    """The logged arguments of the last call of `entry` that `run()` made."""
    calls = logged_calls(run, entry)
    assert calls, "no call of " + entry
    return calls[-1]


def _value(field):
    if field.startswith("0x"):
        return field
    try:
        return ast.literal_eval(field)
    except (ValueError, SyntaxError):
        return field


def arguments(names, setup, expression, entry):
    """The logged arguments of the last call of `entry` while `expression` ran in the namespace of `setup`, as
    Python values, and that namespace."""
    namespace = scope(names, setup)
    return [_value(f) for f in logged_arguments(lambda: eval(expression, namespace), entry)], namespace


class Handle:
    """The handle of the wrapper a row's setup bound to `name`, as it crosses: alone, or inside a variant."""

    def __init__(self, name):
        self.name = name


def expected(values, namespace, logged):
    """The row's expected arguments, `ANY` taking the logged value and `Handle` the wrapper's logged handle."""
    out = []
    for want, got in zip(values, logged):
        if want is ANY:
            out.append(got)
        elif isinstance(want, Handle):
            h = support.logged_handle(namespace[want.name])
            out.append(got if isinstance(got, str) and got.endswith(":" + h) else h)
        else:
            out.append(want)
    return out + list(values[len(logged):])


def reached(names, setup, expression, cls, entry, count):
    """The last `count` logged arguments of each call of `entry` of the wrapper class `cls` while `expression` ran
    in the namespace of `setup`, with the handle of each wrapper the setup named written {name} and any other
    address as *."""
    namespace = scope(names, setup)
    named = {support.logged_handle(v): "{%s}" % k for k, v in namespace.items() if hasattr(type(v), "_tarnex_clr_host")}
    calls = logged_calls(lambda: eval(expression, namespace), entry, cls)
    namespace.clear()

    def text(argument):
        kind, _, handle = argument.rpartition(":")
        if handle.startswith("0x") and handle != "0x0":
            handle = named.get(handle, "*")
        return (kind + ":" if kind else "") + handle
    return [[text(a) for a in c[-count:]] for c in calls]


def collection(items):
    """A handle of a new managed collection holding `items`: managed objects made of the type names given
    as `("new", type_name)`, other Python values boxed."""
    control = standin.control()
    if items and all(isinstance(x, tuple) for x in items):
        h = standin.new_object("Tarnex.Tests.GenericItems")
        for _, type_name in items:
            item = standin.new_object(type_name)
            control.standin_add_item(h, item)
            standin.free_handle(item)
        return h
    return probe.collection_new("Tarnex.Tests.GenericItems", list(items))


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
    cls, namespace = kind if isinstance(kind, tuple) else (kind, namespace)
    return made(cls, "%s.%s" % (namespace, cls.__name__))


def result(owner, how, name, args, namespace):
    """What a member gives: `how` is "prop" (read on a receiver), "field" (read on the class), "static"
    (called on the class) or "method" (called on a receiver), with the arguments of `args`: kinds by position, or
    a dict of them by keyword."""
    if how == "field":
        return getattr(owner, name)
    if how == "prop":
        return getattr(argument(owner, namespace), name)
    target = getattr(owner if how == "static" else argument(owner, namespace), name)
    if isinstance(args, dict):
        return target(**{k: argument(a, namespace) for k, a in args.items()})
    return target(*[argument(a, namespace) for a in args])
