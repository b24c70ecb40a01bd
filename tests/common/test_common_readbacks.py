"""What the rectangle constructors, the bounding rectangle's growth, the binary writer's overloads, the output
buffer, the line index's position and the local path keep, read back through their properties, the bytes
written and the lines read."""
import io
import struct

import tarnex.terrava as tt
from readback_checks import refused, row, test_reads_back

C = tt.common
cio = C.io


def written(order, value):
    """Reads back the bytes one `write(value)` of a writer of that byte order leaves in its stream."""
    buf = io.BytesIO()
    with getattr(cio.BinaryDataWriter, order)(buf, True) as w:
        w.write(value)
    return buf.getvalue()


def buffered(*stores):
    """Reads back the bytes an output buffer hands to a stream once `set_value_at(*args)` ran for each."""
    b = cio.OutputBuffer(16)
    for args in stores:
        b.set_value_at(*args)
    out = io.BytesIO()
    b.write_to_stream(out)
    return out.getvalue()


READBACKS = [
    # Rectangles: the corner and size each constructor is given.
    row("rectangle from a corner and a size",
        "r = C.Rectangle(C.Coordinate(1.5, 2.5), C.Size(3.25, 4.75))",
        "(r.x, r.y, r.width, r.height)", (1.5, 2.5, 3.25, 4.75)),
    row("rectangle top left", "r = C.Rectangle(C.Coordinate(1.5, 2.5), C.Size(3.25, 4.75))",
        "(r.top_left.x, r.top_left.y)", (1.5, 2.5)),
    row("rectangle size", "r = C.Rectangle(C.Coordinate(1.5, 2.5), C.Size(3.25, 4.75))",
        "(r.size.width, r.size.height)", (3.25, 4.75)),
    row("rectangle made: zero", "r = C.Rectangle()", "(r.x, r.y, r.width, r.height)", (0.0, 0.0, 0.0, 0.0)),
    row("bounding rectangle corners", "b = C.BoundingRectangle(1.5, 2.5, 3.25, 5.0)",
        "(b.x_min, b.y_min, b.x_max, b.y_max, b.has_values)", (1.5, 2.5, 3.25, 5.0, True)),
    row("bounding rectangle corners given in reverse", "b = C.BoundingRectangle(3.25, 5.0, 1.5, 2.5)",
        "(b.x_min, b.y_min, b.x_max, b.y_max)", (1.5, 2.5, 3.25, 5.0)),
    row("bounding rectangle width and height", "b = C.BoundingRectangle(1.5, 2.5, 3.25, 5.0)",
        "(b.width, b.height)", (1.75, 2.5)),
    row("bounding rectangle made: no values", "b = C.BoundingRectangle()", "b.has_values", False),
    row("bounding rectangle grow from none", "b = C.BoundingRectangle(); b.grow(1.5, 2.5)",
        "(b.has_values, b.x_min, b.y_min, b.x_max, b.y_max)", (True, 1.5, 2.5, 1.5, 2.5)),
    row("bounding rectangle grow", "b = C.BoundingRectangle(1.5, 2.5, 3.25, 5.0); b.grow(0.5, 6.5)",
        "(b.x_min, b.y_min, b.x_max, b.y_max)", (0.5, 2.5, 3.25, 6.5)),
] + [
    # The binary writer: each overload writes its own width, in the writer's byte order.
    row("writer %s %r" % (order, value), "", "written(%r, %r)" % (order, value), expected)
    for order, value, expected in [
        ("little_endian", True, b"\x01"),
        ("little_endian", -5, struct.pack("<b", -5)),
        ("little_endian", 200, struct.pack("<h", 200)),
        ("little_endian", -300, struct.pack("<h", -300)),
        ("little_endian", 70000, struct.pack("<i", 70000)),
        ("little_endian", -2 ** 40, struct.pack("<q", -2 ** 40)),
        ("little_endian", 1.5, struct.pack("<f", 1.5)),
        ("big_endian", -300, struct.pack(">h", -300)),
        ("big_endian", 70000, struct.pack(">i", 70000)),
        ("big_endian", -2 ** 40, struct.pack(">q", -2 ** 40)),
        ("big_endian", 1.5, struct.pack(">f", 1.5)),
    ]
] + [
    # The output buffer: each value at its offset, in the byte order asked for.
    row("buffer double little-endian", "", "buffered((2, 1.5, False))", b"\0\0" + struct.pack("<d", 1.5)),
    row("buffer double big-endian", "", "buffered((1, 1.5, True))", b"\0" + struct.pack(">d", 1.5)),
    row("buffer bytes", "", "buffered((3, b'\\x07\\x08\\x09'))", b"\0\0\0\x07\x08\x09"),
    row("buffer values side by side", "", "buffered((0, b'\\x05'), (1, 2.5, True))", b"\x05" + struct.pack(">d", 2.5)),
    row("buffer made: empty", "", "buffered()", b""),
    row("buffer size", "b = cio.OutputBuffer(64); b.set_value_at(3, b'\\x01\\x02')", "b.size", 5),
    row("buffer refused offset stores nothing", "b = cio.OutputBuffer(4); b.set_value_at(0, b'\\x01')\n" +
        refused("b.set_value_at(-1, b'\\x02')"), "b.size", 1),
    row("buffer beyond its fixed size stores nothing", "b = cio.OutputBuffer(4); b.reset_and_fix_size(2)\n" +
        refused("b.set_value_at(1, b'\\x02\\x03')"), "b.size", 0),
    row("buffer grows again after reset_and_grow", "b = cio.OutputBuffer(4); b.reset_and_fix_size(2); "
        "b.reset_and_grow(); b.set_value_at(3, b'\\x01')", "b.size", 4),
    # The line index: the position set is where the next line starts.
    row("text index position", "t = cio.TextIndex(io.BytesIO(b'one\\ntwo\\nthree\\n'), 64); t.position = 8",
        "(t.read_line(), t.position)", ("three", 14)),
    row("text index made: at the start", "t = cio.TextIndex(io.BytesIO(b'one\\ntwo\\n'), 64)",
        "(t.position, t.read_line())", (0, "one")),
] + [
    # What disposing does with the stream each reader and writer was given.
    row("%s disposed, leave open %s" % (name, leave_open), "b = io.BytesIO(b'<a/>')\nwith %s(b, %s):\n    pass\n"
        % (make, leave_open), "b.closed", closed)
    for name, make, leave_open, closed in [
        ("writer", "cio.BinaryDataWriter.little_endian", True, False),
        ("writer", "cio.BinaryDataWriter.big_endian", False, True),
        ("reader", "cio.BinaryDataReader.little_endian", True, False),
        ("reader", "cio.BinaryDataReader.big_endian", False, True),
    ]
] + [
    row("tracking xml reader disposes its stream", "b = io.BytesIO(b'<a/>')\n"
        "with C.formats.xml.TrackingXmlReader(b, True):\n    pass\n", "b.closed", True),
    row("tracking xml reader leaves its stream", "b = io.BytesIO(b'<a/>')\n"
        "with C.formats.xml.TrackingXmlReader(b, False):\n    pass\n", "b.closed", False),
    # Paths.
    row("local path location", "p = C.LocalFilePath('/harbour/quay.json')", "p.location", "/harbour/quay.json"),
]

NAMES = {"C": C, "cio": cio, "io": io, "written": written, "buffered": buffered}
