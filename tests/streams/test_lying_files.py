"""Python files whose readinto or write return a count other than the bytes they handled: managed memory lent
to them is never addressed beyond the loan. A count outside the loan fails the callback with the OSError of
CPython's buffered I/O; None keeps its meaning (nothing now: the end of a read, a write that took nothing);
every road that lends memory to a file ends, leaking nothing. A raw file written against the memoryview CPython's
buffered classes lend it (`len(b)`, `b[:n] = data`, `memoryview(b).cast("B")`, `b.nbytes`, items) reads and writes
by every such road as a bytes file does."""
import io
import os
import struct
import zlib

import pytest

import _standin_probe as probe
import tarnex.terrava as tt
from file_roads import GEOJSON, KML
from lying_files import LIES, LyingFile, Loans
from support import balanced

WRITE, WRITE_BYTE, READ, READ_BYTE, SEEK, TRUNCATE, FLUSH, CLOSE, READABLE, WRITABLE, SEEKABLE, TELL, LENGTH = range(13)
cio, xml, Reader = tt.common.io, tt.common.formats.xml, tt.imagemetadata.ImageMetadataReader
INVALID = "raw %s() returned invalid length %d (should have been between 0 and %d)"
CALLS = 64  # more calls than any road here needs: a loop that does not move forward ends with LoopError


class LoopError(Exception):
    pass


def lying_file(lie):
    """A lying file of the lie named `lie`, its loans bounded by CALLS."""
    return LyingFile(LIES[lie], Loans(CALLS, LoopError))


def converter_error(lie, method, n):
    """The text of the failure a lie gives for a loan of n bytes, or None for a count the file may give."""
    value = LIES[lie](n, 1)
    if type(value) is float:
        return "TypeError: integer argument expected, got 'float'"
    if value is True:
        return "TypeError: integer argument expected, got 'bool'"
    if value is None or 0 <= value <= n:
        return None
    if value >= 2 ** 31:
        return "OverflowError: value '%d' is out of the INT32 range" % value
    return "OSError: " + INVALID % (method, value, n)


# ---- the callbacks themselves ---------------------------------------------------------------------------------

@pytest.mark.parametrize("lie", LIES)
@pytest.mark.parametrize("entry, args, method, n, failure", [
    (READ, (4,), "readinto", 4, -1),
    (WRITE, (b"xy",), "write", 2, -1),
    (WRITE_BYTE, (0x41,), "write", 1, -1),
    (READ_BYTE, (), "readinto", 1, -2),
])
def test_a_count_outside_the_loan_fails_the_callback(entry, args, method, n, failure, lie):
    f = lying_file(lie)
    result, error, _ = probe.rawio(entry, f, *args)
    text = converter_error(lie, method, n)
    if text:
        assert (result, "%s: %s" % (type(error).__name__, error)) == (failure, text)
    elif lie == "None":  # nothing now; a single byte cannot be nothing
        assert result == (-2 if entry == READ_BYTE else 0)
        assert (type(error), str(error)) == ((OSError, "no bytes are available for reading") if entry == READ_BYTE
                                             else (type(None), "None"))
    else:
        assert (result, error) == (0 if entry == READ_BYTE else n, None)  # the untouched byte is 0
    assert f.lent == [n]


class Positioned(io.RawIOBase):
    def __init__(self, position):
        self.position = position

    def seekable(self):
        return True

    def seek(self, offset, whence=0):
        return self.position

    def tell(self):
        return self.position


@pytest.mark.parametrize("position", [-1, -5, -2 ** 63])
@pytest.mark.parametrize("entry, args", [(SEEK, (0, 0)), (TELL, ()), (LENGTH, ())])
def test_a_negative_position_fails_the_callback(entry, args, position):
    result, error, _ = probe.rawio(entry, Positioned(position), *args)
    invalid = "Raw stream returned invalid position %d" % position
    assert result == -1
    if entry == LENGTH:
        assert (type(error), str(error)) == (TypeError, "While calculating the length of the stream, an error occurred.")
        error = error.__cause__
    assert (type(error), str(error)) == (OSError, invalid)


# ---- every road that lends managed memory to a file -----------------------------------------------------------

def png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"\0\0\0\0")) + chunk(b"IEND", b""))


def tracking_reader(f):
    with xml.TrackingXmlReader(f, False) as r:
        return r.file_offset, r.line_number, r.line_position


def xml_index(f):
    with xml.XmlIndex2(f) as index:
        index.build(xml.XmlName("root"), xml.XmlName("item"), "_")
        return index.count


def kml_layer(path):
    return tt.Drivers.kml.open_as_kml_layer(path, None).count


def multi_stream_kml_layer(f):
    with tt.MultiStreamPath("a.kml", ["a.kml"], [f]) as path:
        return kml_layer(path)


def image_reader(f):
    with Reader.get_reader(f) as r:
        return r.read_data().artist


def image_save(f):
    with Reader.get_reader(io.BytesIO(png())) as r:
        r.save(f)


def stream_read(f):
    with cio.BufferingReadStream(f) as s:
        return len(s.read())  # read lends a new bytes object: what a file leaves unwritten is not zeroed


def stream_readinto(f):
    with cio.BufferingReadStream(f) as s:
        b = bytearray(8)
        return s.readinto(b), bytes(b)


def bom_stream(f):
    with cio.BomStream(f) as s:
        return s.bom_offset, s.read()


def binary_read(f):
    with cio.BinaryDataReader.little_endian(f, True) as r:
        return r.read_int32()


def binary_write(f):
    with cio.BinaryDataWriter.little_endian(f, True) as w:
        w.write(5)


def output_buffer(f):
    b = cio.OutputBuffer(initial_size=4)
    b.set_value_at(0, b"xyz")
    b.write_to_stream(f)


READS = {
    "TrackingXmlReader": tracking_reader, "XmlIndex2.build": xml_index,
    "kml layer from_stream": lambda f: kml_layer(tt.AbstractPath.from_stream(f)),
    "geojson layer from_stream": lambda f: len(list(tt.Drivers.geo_json.open_as_geo_json_layer(
        tt.AbstractPath.from_stream(f), None))),
    "kml layer from MultiStreamPath": multi_stream_kml_layer, "image metadata get_reader": image_reader,
    "stream read": stream_read, "stream readinto": stream_readinto, "BomStream": bom_stream,
    "BinaryDataReader": binary_read, "TextIndex.read_line": lambda f: cio.TextIndex(f, 16).read_line(),
}
WRITES = {"image metadata save": image_save, "BinaryDataWriter": binary_write, "OutputBuffer.write_to_stream": output_buffer}
ROADS = [(name, "readinto", road) for name, road in READS.items()] + [(name, "write", road) for name, road in WRITES.items()]


def outcome(road, f):
    try:
        return road(f)
    except RuntimeError as e:
        return "error", str(e)


@pytest.mark.parametrize("lie", LIES)
@pytest.mark.parametrize("name, method, road", ROADS, ids=[r[0] for r in ROADS])
def test_a_lying_file_fails_cleanly_or_reads_as_the_file_its_counts_describe(name, method, road, lie):
    f = lying_file(lie)
    with balanced(f):
        got = outcome(road, f)
    assert f.lent, "nothing was lent to the file"
    text = converter_error(lie, method, f.lent[0])
    if text:
        assert got == ("error", "Proxy error(PythonException): %s\n" % text)
        assert len(f.lent) == 1  # the first lie ends the road
    elif lie == "None" and method == "write":
        assert got == ("error", "Proxy error(IOException): The Python file object accepted no bytes.")
    else:  # no bytes (None), or as many zero bytes as the first loan (untouched)
        honest = io.BytesIO(bytes(f.lent[0]) if lie != "None" else b"")
        assert got == outcome(road, honest)


# ---- raw files written against the memoryview CPython's buffered classes lend --------------------------------

IDIOMS = ["slices", "cast", "items", "tobytes", "hex", "lent cast", "iteration", "with"]
DATA = b"\xef\xbb\xbfline one\nline two\n" + bytes(range(256)) * 3
CONTENT = {"TrackingXmlReader": b"<root>\n<item/><item/></root>", "XmlIndex2.build": b"<root><item/><item/></root>",
           "kml layer from_stream": KML, "kml layer from MultiStreamPath": KML, "geojson layer from_stream": GEOJSON,
           "image metadata get_reader": png()}


class Recording(io.BytesIO):
    """A bytes file that keeps what it holds when a road closes it (`held`)."""

    def held(self):
        return self.kept if self.closed else self.getvalue()

    def close(self):
        if not self.closed:
            self.kept = self.getvalue()
        super().close()


class Idiomatic(Recording):
    """A raw file whose readinto fills and whose write takes the lent buffer in an idiom of real raw files: by
    slices (an HTTP response's or a chunk reader's `n = min(len(b), ...); b[:n] = data`, a counting writer's
    `return len(b)`), by a cast memoryview, item by item with `b.nbytes`, or by the buffer's own memoryview members
    (`tobytes`, `hex`, `cast`, iteration, `with b:`). `calls` counts them."""

    def __init__(self, data, idiom):
        super().__init__(data)
        self.idiom, self.calls = idiom, 0

    def readinto(self, b):
        self.calls += 1
        if self.idiom in OWN_MEMBERS:
            return OWN_MEMBERS[self.idiom][0](self, b)
        if self.idiom == "slices":
            data = self.read(min(len(b), 16))
            n = len(data)
            b[:n] = data
            return n
        if self.idiom == "cast":
            with memoryview(b).cast("B") as m:
                data = self.read(m.nbytes)
                m[:len(data)] = data
                return len(data)
        data = self.read(b.nbytes)
        for i, byte in enumerate(data):
            b[i] = byte
        return len(data)

    def write(self, b):
        self.calls += 1
        if self.idiom in OWN_MEMBERS:
            return OWN_MEMBERS[self.idiom][1](self, b)
        if self.idiom == "slices":
            super().write(bytes(b[:len(b) // 2]) + bytes(b[len(b) // 2:]))
            return len(b)
        if self.idiom == "cast":
            with memoryview(b).cast("B") as m:
                return super().write(m)
        super().write(bytes(b[i] for i in range(len(b))))
        return b.nbytes


def read_by_hex(f, b):
    data = f.read(min(len(b), 16))
    b[:len(data)] = bytes.fromhex(data.hex())
    return len(b.hex()[:2 * len(data)]) // 2


def read_into_cast(f, b):
    m = b.cast("c")
    data = f.read(m.nbytes)
    for i in range(len(data)):
        m[i] = data[i:i + 1]
    m.release()
    return len(data)


def read_by_iteration(f, b):
    data = f.read(sum(1 for _ in b))
    for i, _ in zip(range(len(data)), b):
        b[i] = data[i]
    return len(data)


def read_by_tobytes(f, b):
    data = f.read(min(len(b), 16))
    b[:len(data)] = data
    assert b.tobytes()[:len(data)] == data
    return len(data)


def read_with(f, b):
    with b:
        data = f.read(len(b))
        b[:len(data)] = data
        return len(data)


def write_with(f, b):
    with b:
        return io.BytesIO.write(f, b)


# The idioms of the lent buffer's own memoryview members: (readinto, write), each given the file and the buffer.
OWN_MEMBERS = {
    "tobytes": (read_by_tobytes, lambda f, b: io.BytesIO.write(f, b.tobytes())),
    "hex": (read_by_hex, lambda f, b: io.BytesIO.write(f, bytes.fromhex(b.hex()))),
    "lent cast": (read_into_cast, lambda f, b: io.BytesIO.write(f, b"".join(b.cast("c")))),
    "iteration": (read_by_iteration, lambda f, b: io.BytesIO.write(f, bytes(x for x in b))),
    "with": (read_with, write_with),
}


@pytest.mark.parametrize("idiom", IDIOMS)
@pytest.mark.parametrize("name, method, road", ROADS, ids=[r[0] for r in ROADS])
def test_a_raw_file_written_against_a_memoryview_reads_and_writes_as_a_bytes_file(name, method, road, idiom):
    data = CONTENT.get(name, DATA) if method == "readinto" else b""
    f = Idiomatic(data, idiom)
    with balanced(f):
        got = outcome(road, f)
    assert f.calls, "nothing was lent to the file"
    honest = Recording(data)
    assert (got, f.held()) == (outcome(road, honest), honest.held())
    assert not (type(got) is tuple and got[:1] == ("error",)), got


@pytest.mark.parametrize("idiom", IDIOMS)
def test_each_callback_lends_a_buffer_the_idioms_fill_and_take(idiom):
    assert probe.rawio(READ, Idiomatic(b"hello", idiom), 8) == (5, None, b"hello\0\0\0")
    assert probe.rawio(READ_BYTE, Idiomatic(b"h", idiom)) == (ord("h"), None, b"")
    assert probe.rawio(READ_BYTE, Idiomatic(b"", idiom)) == (-1, None, b"")
    f = Idiomatic(b"", idiom)
    assert probe.rawio(WRITE, f, b"world") == (5, None, b"world")
    assert probe.rawio(WRITE_BYTE, f, 0x121) == (1, None, b"")
    assert f.getvalue() == b"world!"


def text_of(buffered):
    """The text read in chunks (a whole read would ask the raw file's own read)."""
    with io.TextIOWrapper(buffered, encoding="latin-1", newline="") as text:
        return "".join(iter(lambda: text.read(10), ""))


def text_written(buffered):
    text = io.TextIOWrapper(buffered, encoding="latin-1", newline="")
    text.write(DATA.decode("latin-1"))
    text.flush()
    text.detach().detach()  # the raw file stays open, to be read


def buffered(road, f):
    """`road` writing into a BufferedWriter of CPython's over `f`."""
    w = io.BufferedWriter(f, 3)
    road(w)
    w.flush()
    w.detach()


def written_by(road, f):
    """What `road` writes into the raw file `f`."""
    road(f)
    return f.held()


# Reads of a raw file: by CPython's io classes alone (which lend it memoryviews) and through managed streams (which
# lend it their buffer), with CPython's text and buffered classes over those, or a managed stream over theirs.
IO_READS = {
    "TextIOWrapper over BufferedReader": lambda f: text_of(io.BufferedReader(f, 7)),
    "TextIOWrapper over a managed stream": lambda f: text_of(cio.BufferingReadStream(f)),
    "TextIOWrapper over BufferedReader over a managed stream":
        lambda f: text_of(io.BufferedReader(cio.BufferingReadStream(f), 7)),
    "TextIOWrapper over a managed stream over BufferedReader":
        lambda f: text_of(cio.BufferingReadStream(io.BufferedReader(f, 5))),
}
IO_WRITES = {
    "TextIOWrapper over BufferedWriter": lambda f: text_written(io.BufferedWriter(f, 3)),
    "BinaryDataWriter": binary_write, "BinaryDataWriter over BufferedWriter": lambda f: buffered(binary_write, f),
    "OutputBuffer.write_to_stream": output_buffer,
    "OutputBuffer.write_to_stream over BufferedWriter": lambda f: buffered(output_buffer, f),
    "image metadata save": image_save, "image metadata save over BufferedWriter": lambda f: buffered(image_save, f),
}


@pytest.mark.parametrize("idiom", IDIOMS)
@pytest.mark.parametrize("road", IO_READS)
def test_cpython_io_classes_read_a_raw_file_of_each_idiom_as_over_a_memoryview(road, idiom):
    f = Idiomatic(DATA, idiom)
    with balanced(f):
        assert IO_READS[road](f) == DATA.decode("latin-1")
    assert f.calls


@pytest.mark.parametrize("idiom", IDIOMS)
@pytest.mark.parametrize("road", IO_WRITES)
def test_cpython_io_classes_write_a_raw_file_of_each_idiom_as_over_a_memoryview(road, idiom):
    f = Idiomatic(b"", idiom)
    with balanced(f):
        got = written_by(IO_WRITES[road], f)
    assert f.calls and got
    assert got == (DATA if road.startswith("TextIOWrapper") else written_by(IO_WRITES[road], Recording()))


ONCE_FATAL = """
import io, sys, tarnex.terrava as tt
sys.path.insert(0, %r)
from lying_files import LyingFile
def attempt(make, count):
    f = LyingFile(lambda n, k: count(n))
    try:
        make(f)
    except RuntimeError as e:
        print(f.lent, str(e).replace("Proxy error(PythonException): ", "").strip())
for count in (lambda n: 10 ** 6, lambda n: n + 100):
    attempt(lambda f: tt.common.formats.xml.TrackingXmlReader(f, False), count)
    attempt(lambda f: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(f), None), count)
    attempt(lambda f: tt.imagemetadata.ImageMetadataReader.get_reader(f), count)
r = tt.imagemetadata.ImageMetadataReader.get_reader(io.BytesIO(%r))
for count in (lambda n: n + 1, lambda n: 10 ** 6):  # a write loop whose remaining size would wrap
    attempt(lambda f: r.save(f), count)
"""


def test_the_crashes_and_hangs_once_seen_end_with_the_error(run):
    r = run(ONCE_FATAL % (os.path.dirname(os.path.dirname(os.path.abspath(__file__))), png()), timeout=60)
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    saved = int(lines[-1][1:lines[-1].index("]")])  # the size of the image written
    assert lines == ["[4096] OSError: " + INVALID % ("readinto", n, 4096) for n in [10 ** 6] * 3 + [4196] * 3] + [
        "[%d] OSError: %s" % (saved, INVALID % ("write", n, saved)) for n in (saved + 1, 10 ** 6)]
