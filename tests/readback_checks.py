"""The one test of the read-back tables (READBACKS of tests/*/test_*_readbacks.py, whose NAMES is the namespace every
row starts from): a row runs its setup, stores through the public API and reads back where the value is kept; what
it reads must be the expected value of exactly the expected type, or the very managed object a name of the row
stands for. The values of a row are distinct, so that two stores swapped, a value dropped or narrowed, or a default
changed each show in a row of its own."""
import standin
import support
from support import made
from tables import reads


class Same:
    """Expected: the managed object that `expression` (in the row's namespace) holds, wrapped as `cls`."""

    def __init__(self, expression, cls):
        self.expression = expression
        self.cls = cls

    def __repr__(self):
        return "Same(%s, %s)" % (self.expression, self.cls.__name__)


class Kind:
    """Expected: an object of exactly the class `cls` (a new object the entry made, whose contents no row
    names), or None when `cls` is type(None)."""

    def __init__(self, cls):
        self.cls = cls

    def __repr__(self):
        return "Kind(%s)" % self.cls.__name__


def row(name, store, read, expected, setup=""):
    """A row of READBACKS: `setup` and `store` run as statements, `read` is the expression read back. An empty
    `store` reads a default: what the object made by `setup` holds before anything is set."""
    return name, setup, store, read, expected


def refused(statement, error="RuntimeError"):
    """A store that must be refused (a managed exception, or the `error` named), as a statement that lets the
    refusal pass and fails the row when the store goes through: the row then reads back that the refusal left
    the object as it was."""
    return ("try:\n    %s\nexcept %s:\n    pass\nelse:\n    raise AssertionError('not refused: %s')\n"
            % (statement, error, statement.replace("'", "")))


def matches(got, expected, names):
    """Whether `got` is `expected` in the sense of the tables: same type and value, element by element for a
    tuple or list, and the same managed object for `Same`."""
    if isinstance(expected, Same):
        want = eval(expected.expression, names)
        return (type(got) is expected.cls and
                bool(standin.control().standin_same_object(standin.handle_of(got), standin.handle_of(want))))
    if isinstance(expected, Kind):
        return type(got) is expected.cls
    if isinstance(expected, (tuple, list)):
        return (type(got) is type(expected) and len(got) == len(expected) and
                all(matches(g, e, names) for g, e in zip(got, expected)))
    return type(got) is type(expected) and got == expected


def _run(names, setup, store, read, expected):
    scope = dict(names, made=made, standin=standin)
    exec(setup, scope)
    exec(store, scope)
    got = eval(read, scope)
    assert matches(got, expected, scope), "%s read back %r, expected %r" % (read, got, expected)


@reads("READBACKS", "name, setup, store, read, expected")
def test_reads_back(request, name, setup, store, read, expected):
    names = request.module.NAMES  # the namespace every row starts from (the area's modules, say)
    _run(names, setup, store, read, expected)
    # Once more, now that what a first use makes for good is made: what the row made goes with its objects.
    with support.balanced():
        _run(names, setup, store, read, expected)
