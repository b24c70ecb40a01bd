"""The suite's one table mechanism: a test marked `reads(TABLE, "a, b, ...")` runs once per row of the table of
that name in the module that holds the test (a module imports the shared tests of the tables it holds, from
member_checks, overload_checks, readback_checks or edge_checks, or writes its own). A row is a tuple of the
test's arguments in the order the marker names them; its id is made by the marker's `ids` from the row. A
marker's `rows` turns a table into its rows where the table is written otherwise (a row of defaults left out,
an overload table's members). `pytest_generate_tests` of the suite's conftest.py gives the rows to pytest's own
parametrisation; `unread` finds the tables of shared tests a module holds without their test, which fails the
module's collection."""
import pytest

# The tables of each module of shared tests ({module name: table names}), filled as the markers are made: a
# module that reads one of them and holds another without its test has rows that never run (see `unread`).
KNOWN = {}


def reads(table, argnames, ids=None, rows=None):
    """Marks a test to run once per row of its module's `table`: `ids(row)` is a row's id (by default its first
    field's text), `rows(table)` the rows of a table written otherwise."""
    def mark(test):
        KNOWN.setdefault(test.__module__, set()).add(table)
        return pytest.mark.table(table, argnames, ids=ids, rows=rows)(test)
    return mark


def label(value):
    """A value as a short one-line text of an id."""
    text = value if isinstance(value, str) else getattr(value, "__qualname__", None) or repr(value)
    return " ".join(text.split())[:90]


def fields(*positions):
    """The id of a row: its fields at `positions`, joined by dashes."""
    return lambda row: "-".join(label(row[p]) for p in positions)


def padded(width, filler):
    """The `rows` of a table whose last fields may be left out: each row filled to `width` fields by `filler`."""
    return lambda table: [tuple(row) + (filler,) * (width - len(row)) for row in table]


def generate(metafunc):
    """Parametrises a test marked `reads` by its module's table."""
    marker = metafunc.definition.get_closest_marker("table")
    if marker is None:
        return
    name, argnames = marker.args
    if not hasattr(metafunc.module, name):
        raise pytest.UsageError("%s reads the table %s, which %s does not hold" % (
            metafunc.function.__name__, name, metafunc.module.__name__))
    table = getattr(metafunc.module, name)
    rows = [tuple(row) for row in (marker.kwargs["rows"] or list)(table)]
    ids = marker.kwargs["ids"] or fields(0)
    single = "," not in argnames  # pytest takes a one-name row's value as it is
    metafunc.parametrize(argnames, [row[0] if single else row for row in rows], ids=[ids(row) for row in rows])


def unread(module, items):
    """The tables `module` holds of the modules of shared tests it reads from that none of its tests `items`
    reads."""
    marked = [item for item in items if item.get_closest_marker("table")]
    read = {item.get_closest_marker("table").args[0] for item in marked}
    shared = {item.function.__module__ for item in marked} - {module.__name__}
    held = set().union(*[KNOWN.get(name, set()) for name in shared]) & set(vars(module))
    return sorted(held - read)
