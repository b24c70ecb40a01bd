"""What reached the managed side when a member-table row ran: the arguments of an entry's last call, as the
stand-in log writes them, compared with what a row expects."""
import ast

import support
from member_tables import made

ANY = object()  # an argument a row leaves unchecked (the receiver's handle, say)


class Handle:
    """The handle of the wrapper a row's setup bound to `name`, as it crosses: alone, or inside a variant."""

    def __init__(self, name):
        self.name = name


def _value(field):
    if field.startswith("0x"):
        return field
    try:
        return ast.literal_eval(field)
    except (ValueError, SyntaxError):
        return field


def arguments(names, setup, expression, entry):
    """The logged arguments of the last call of `entry` while `expression` ran, with the expected values that a
    row writes as `Handle(name)` made concrete."""
    namespace = dict(names, made=made)
    exec(setup, namespace)
    start = support.log_mark()
    eval(expression, namespace)
    calls = [line[3:] for line in support.log_since(start).kind("call") if line[2] == entry]
    assert calls, "no call of %s" % entry
    return [_value(field) for field in calls[-1]], namespace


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


def call(callee, args, by_keyword):
    """The call expression of `callee` with `args` ((keyword, expression) pairs), by position or by keyword: a
    description that swaps two parameters of one type passes positional values on unchanged, so its keywords show it."""
    return "%s(%s)" % (callee, ", ".join(("%s=%s" % (k, v)) if by_keyword else v for k, v in args))
