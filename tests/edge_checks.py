"""Rows at the edges of a range: the last valid value answers and is read back, the first invalid one raises
exactly the exception named for it. A row is (id, call, expected): `call` takes no argument and makes one call;
`expected` is the answer (compared by exact type and value) or a `Raises`.
A test reads its table with `tables.reads(TABLE, "name, call, expected")`, the name its row's id.
"""
from support import balanced

LIST_INDEX = "list index out of range"
INT32_INDEX = "the index (%d) is out of the INT32 range"
INT32 = 2 ** 31 - 1


class Raises:
    """The exception a row expects: its exact type, and its text when given (`prefix`: the text begins so)."""

    def __init__(self, type, message=None, prefix=False):
        self.type, self.message, self.prefix = type, message, prefix

    def __repr__(self):
        return "Raises(%s, %r)" % (self.type.__name__, self.message)


def index_error(message=LIST_INDEX):
    return Raises(IndexError, message)


def overflow(index):
    return Raises(OverflowError, INT32_INDEX % index)


def managed(name):
    """A managed exception of that name, as the module reports every managed failure."""
    return Raises(RuntimeError, "Proxy error(%s): " % name, prefix=True)


OUT_OF_RANGE = managed("ArgumentOutOfRangeException")


def check(call, expected):
    """Makes the row's call, balanced (no handle left alive, no reference kept), and checks its outcome."""
    with balanced():
        _outcome(call, expected)


def _outcome(call, expected):
    if isinstance(expected, Raises):
        try:
            call()
        except Exception as e:  # noqa: B902  the row names the exact type
            error = "%s: %s" % (type(e).__name__, e)
            assert type(e) is expected.type, error
            if expected.message is not None:
                text = str(e)
                assert text.startswith(expected.message) if expected.prefix else text == expected.message, error
            return
        raise AssertionError("answered where %r was expected" % expected)
    got = call()
    assert typed(got) == typed(expected), (got, expected)


def typed(value):
    """A value as (exact type, value), its elements so too, for a comparison that sees `[2, 3]` is no `[2.0, 3.0]`
    (a row's answers are a few levels deep at most)."""
    if isinstance(value, dict):
        return type(value), sorted((repr(typed(k)), typed(v)) for k, v in value.items())
    if isinstance(value, (list, tuple)):
        return type(value), [typed(e) for e in value]
    if isinstance(value, (set, frozenset)):
        return type(value), sorted(repr(typed(e)) for e in value)
    return type(value), value
