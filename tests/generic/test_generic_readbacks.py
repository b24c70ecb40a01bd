"""What the generic lists and arrays keep of each value stored into them (item assignment, append, insert), at
the edges of their element types, read back item by item; and a refused value stores nothing."""
import _standin_probe as probe
import tarnex.terrava as tt
from readback_checks import Same, refused, row, test_reads_back

g = tt._wrpgen._generic


def view(wrapper, items):
    """A new managed collection of `items`, seen through the generic wrapper named `wrapper`."""
    return probe.wrap_collection(getattr(g, wrapper), probe.collection_new("Tarnex.Tests.GenericItems", list(items)))


INTS = "x = view('_ListWrapper_A4A29720', [1, 2, 3])\n"
TEXTS = "x = view('_ListWrapper_CBE911FC', ['a', 'b'])\n"
DOUBLES = "x = view('_ArrayWrapper_1BA766B5', [1.0, 2.0, 3.0])\n"
OBJECTS = "x = view('_ArrayWrapper_F372CE9B', ['a', 'b'])\n"
WIDE = "Zo\u00eb \U0001d11e \u6e2f"  # one, two and four bytes a character where the text is kept narrow


READBACKS = [
    # Lists of Int32: the extremes in their places, appended and inserted where asked.
    row("int32 item: the largest", INTS + "x[0] = 2 ** 31 - 1", "list(x)", [2 ** 31 - 1, 2, 3]),
    row("int32 item: the smallest", INTS + "x[2] = -2 ** 31", "list(x)", [1, 2, -2 ** 31]),
    row("int32 append", INTS + "x.append(-7)", "list(x)", [1, 2, 3, -7]),
    row("int32 insert", INTS + "x.insert(1, 9)", "list(x)", [1, 9, 2, 3]),
    row("int32 insert at the end", INTS + "x.insert(3, 9)", "list(x)", [1, 2, 3, 9]),
    row("int32 one past the largest stores nothing",
        INTS + refused("x[0] = 2 ** 31", "OverflowError") + refused("x.append(-2 ** 31 - 1)", "OverflowError"),
        "list(x)", [1, 2, 3]),
    # Lists of String: every width of text, and None.
    row("string item of every width", TEXTS + "x[1] = WIDE", "list(x)", ["a", WIDE]),
    row("string append None", TEXTS + "x.append(None)", "list(x)", ["a", "b", None]),
    row("string insert", TEXTS + "x.insert(0, 'z')", "list(x)", ["z", "a", "b"]),
    # Arrays of Double keep every bit.
    row("double item", DOUBLES + "x[0] = 0.1; x[2] = -1e308", "list(x)", [0.1, 2.0, -1e308]),
    row("double item: an int", DOUBLES + "x[1] = 2 ** 53", "list(x)", [1.0, float(2 ** 53), 3.0]),
    # Arrays of Object keep what they are given, a managed object as itself.
    row("object item: a managed object", OBJECTS + "p = tt.geometries.Point(1.5, 2.5); x[1] = p", "x[1]",
        Same("p", tt.geometries.Point)),
    row("object item: a number", OBJECTS + "x[0] = 2 ** 40", "x[0]", 2 ** 40),
]

NAMES = {"tt": tt, "view": view, "WIDE": WIDE}
