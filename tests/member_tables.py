"""What the member-type tables of each area share: a row's setup and expression run in a namespace of their own,
and the values that tell a 32-bit from a 64-bit floating-point member."""
import struct

import standin
import _standin_probe as probe

ONLY_DOUBLE = 0.1  # no 32-bit float holds it: a Single member reads it back rounded
OTHER_DOUBLE = 0.7


def float32(value):
    """The value rounded to a 32-bit float, as a Single member keeps it."""
    return struct.unpack("f", struct.pack("f", value))[0]


def made(cls, managed):
    """A new wrapper of `cls` over a new managed object of the type named `managed`."""
    return probe.wrap_collection(cls, standin.new_object(managed))


def evaluate(names, setup, expression):
    """The value of `expression` once `setup` ran, both in a copy of `names` (which also gets `made`)."""
    namespace = dict(names, made=made)
    exec(setup, namespace)
    return eval(expression, namespace)


def stored(names, setup, owner, attribute, value):
    """What `attribute` of the object `owner` (an expression) reads once set to `value`."""
    namespace = dict(names, made=made)
    exec(setup, namespace)
    target = eval(owner, namespace)
    setattr(target, attribute, value)
    return getattr(target, attribute)


def members(enumeration):
    """(name, value) of every member name of an enumeration class, aliases included, in their order."""
    return [(name, int(member)) for name, member in enumeration.__members__.items()]


def reached(names, setup, call, cls, entry, count):
    """The last `count` arguments of each call of `entry` of the wrapper class `cls` that `call` made once `setup`
    ran, as the stand-in log writes them, with the handle of each wrapper the setup named written {name} and any
    other address as *."""
    import support

    namespace = dict(names, made=made)
    exec(setup, namespace)
    named = {support.logged_handle(v): "{%s}" % k for k, v in namespace.items() if hasattr(type(v), "_tarnex_clr_host")}
    mark = support.log_mark()
    eval(call, namespace)
    namespace.clear()

    def text(argument):
        kind, _, handle = argument.rpartition(":")
        if handle.startswith("0x") and handle != "0x0":
            handle = named.get(handle, "*")
        return (kind + ":" if kind else "") + handle
    return [[text(a) for a in c[-count:]] for c in support.log_since(mark).calls(cls, entry)]
