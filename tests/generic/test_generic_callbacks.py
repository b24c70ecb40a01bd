"""The typed callbacks through which managed code reads the Python collections passed to generic
collection parameters: called directly (result code, error left pending), and used by managed code
during a call (what it read, or the Python error it reports back)."""
import pytest

import _standin_probe as probe
import tarnex.terrava as terrava
import standin

ROWS = probe.gn_rows()
AXIS = "Tarnex.Terrava.SpatialReferencing.Axis"


def index(table, element):
    return ROWS.index((table, element, next(r[2] for r in ROWS if r[:2] == (table, element))))


def test_the_table_has_every_shape_of_every_element():
    assert len(ROWS) == 56
    kinds = [r[0] for r in ROWS]
    assert (kinds.count("pylist"), kinds.count("pyseq"), kinds.count("pyiter")) == (19, 22, 15)
    # lists first, then sequences, in the fixed order the managed side relies on
    assert ROWS[0][:2] == ("pylist", "62BB5C86") and ROWS[34][:2] == ("pyseq", "62BB5C86")


# (element, Python items, what managed code reads)
READS = [
    ("1BA766B5", [1.5, 2, -0.0], [1.5, 2.0, -0.0]),
    ("A4A29720", [2147483647, -2147483648], [2147483647, -2147483648]),
    ("FCB07591", [0.5, 3], [0.5, 3.0]),
    ("CBE911FC", ["a", "é", "\u20ac", "\U0001d11e", None], ["a", "é", "\u20ac", "\U0001d11e", None]),
    ("F372CE9B", [None, 1, "s", 2.5], [None, 1, "s", 2.5]),
    ("A7B36481", [None], [None]),
    ("9DFEBCC6", [[], ()], [[], []]),
]


@pytest.mark.parametrize("table", ["pylist", "pyseq"])
@pytest.mark.parametrize("element, items, expected", READS)
def test_managed_code_reads_lists_and_sequences(table, element, items, expected):
    source = items if table == "pylist" else tuple(items)
    assert probe.gn_read(index(table, element), source) == expected


@pytest.mark.parametrize("element, items, expected", [
    ("1BA766B5", (x / 2 for x in range(3)), [0.0, 0.5, 1.0]),
    ("9DFEBCC6", iter([[], None]), [[], None]),
    ("A2577A3F", iter([None]), [None]),
])
def test_managed_code_iterates(element, items, expected):
    assert probe.gn_read(index("pyiter", element), items) == expected


def test_wrapped_elements_cross_as_their_managed_objects():
    # the element's own converter takes its own type, and asks the managed side about other wrappers
    srs = terrava.spatialreferencing
    axis = standin.new_wrapped(srs.Axis, AXIS)
    other = standin.new_wrapped(srs.SpatialReferenceSystem, AXIS)
    assert probe.gn_read(index("pyiter", "5AAC0041"), [axis, other, None]) == [AXIS, AXIS, None]
    plain = standin.new_wrapped(srs.SpatialReferenceSystem, "Tarnex.Tests.Plain")
    with pytest.raises(RuntimeError, match="can't build Axis value from 'tarnex.terrava.spatialreferencing."
                                           "SpatialReferenceSystem'"):
        probe.gn_read(index("pyiter", "5AAC0041"), [plain])


@pytest.mark.parametrize("element, bad, message", [
    ("A4A29720", "x", "integer argument expected, got 'str'"),
    ("A4A29720", True, "integer argument expected, got 'bool'"),
    ("A4A29720", 2147483648, "value '2147483648' is out of the INT32 range"),
    ("1BA766B5", None, "numeric argument expected, got 'NoneType'"),
    ("CBE911FC", 1, "can't build String from 'int'"),
    ("62BB5C86", "c", "can't build Coordinate value from 'str'"),
    ("9DFEBCC6", [1], "can't build Coordinate value from 'int'"),
])
def test_an_element_that_does_not_convert_fails_the_managed_call(element, bad, message):
    with pytest.raises(RuntimeError) as e:
        probe.gn_read(index("pylist", element), [bad] if element != "9DFEBCC6" else [bad])
    assert message in str(e.value) and str(e.value).startswith("Proxy error(PythonException): ")


def test_python_code_that_raises_during_the_read_reaches_the_caller():
    class Angry:
        def __len__(self):
            return 2

        def __getitem__(self, i):
            raise KeyError("item %d refused" % i)

    def failing():
        yield 1.0
        raise ArithmeticError("no more")

    with pytest.raises(RuntimeError, match="KeyError: 'item 0 refused'"):
        probe.gn_read(index("pyseq", "1BA766B5"), Angry())
    with pytest.raises(RuntimeError, match="ArithmeticError: no more"):
        probe.gn_read(index("pyiter", "1BA766B5"), failing())


@pytest.mark.parametrize("source, i, status, error", [
    ([1.0], 0, 0, None), ([1.0], -1, -2, IndexError), ([1.0], 1, -2, IndexError),
    ((1.0, 2.0), -1, 0, None), ((1.0,), 3, -2, IndexError), (["x"], 0, -1, TypeError),
])
def test_item_reads_report_by_result_code(source, i, status, error):
    table = index("pylist" if isinstance(source, list) else "pyseq", "1BA766B5")
    got, pending = probe.gn_status(table, source, i)
    assert got == status and (pending is None if error is None else type(pending) is error)


def test_iterator_steps_report_by_result_code():
    it = iter([1.0])
    table = index("pyiter", "1BA766B5")
    assert probe.gn_status(table, it) == (0, None)
    assert probe.gn_status(table, it) == (1, None)
    status, error = probe.gn_status(table, iter(["x"]))
    assert status == 2 and type(error) is TypeError


ADD, INSERT, REMOVE, CONTAINS, ITERCONTAINS = range(5)


def test_managed_axes_change_a_python_list():
    items = []
    handle = standin.new_object(AXIS)
    try:
        assert probe.gn_axes(ADD, items, 0, None) == 0
        assert probe.gn_axes(ADD, items, 0, handle) == 0
        assert probe.gn_axes(INSERT, items, -1, handle) == 0
        assert items[0] is None and len(items) == 3
        axis = items[1]
        assert type(axis).__name__ == "Axis" and items[2] == axis
        assert probe.gn_axes(CONTAINS, items, 0, handle) == 1
        assert probe.gn_axes(REMOVE, items, 0, handle) == 1
        assert probe.gn_axes(REMOVE, items, 0, handle) == 1
        assert probe.gn_axes(REMOVE, items, 0, handle) == 0
        assert probe.gn_axes(CONTAINS, items, 0, handle) == 0
        assert items == [None]
    finally:
        standin.free_handle(handle)


def test_axis_membership_in_any_iterable_stops_at_the_first_equal_item():
    handle = standin.new_object(AXIS)
    taken = []

    def items():
        for x in (1, None, 2):
            taken.append(x)
            yield x

    try:
        assert probe.gn_axes(ITERCONTAINS, (1, 2), 0, handle) == 0
        assert probe.gn_axes(ITERCONTAINS, items(), 0, None) == 1 and taken == [1, None]
        with pytest.raises(RuntimeError, match="TypeError: .int. object is not iterable"):
            probe.gn_axes(ITERCONTAINS, 5, 0, handle)
    finally:
        standin.free_handle(handle)
