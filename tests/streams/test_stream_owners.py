"""A stream answers for itself whoever used it last: a reader, a writer or a stream made over it reaches it
through a handle of its own, which is gone once the call returns, and the stream still closes what it was made
over (or, made over a stream, that stream) when it is closed. A file method that uses the stream again, through
a stream or reader made over it, in the middle of a call leaves the outer call answering as it would have.
Each case runs in a fresh interpreter, ends with nothing left alive and logs no `error` line."""
import pytest

from support import fresh

DATA = "b'ab\\ncdefgh'"

# The streams, each over a Python file `f` the test reads back: `s` is the one the reader or writer uses.
STREAMS = {
    "BufferingReadStream over a file": "f = io.BytesIO(%s); s = cio.BufferingReadStream(f)" % DATA,
    "BufferingReadStream over a BufferingReadStream": "f = io.BytesIO(%s); s = cio.BufferingReadStream("
                                                      "cio.BufferingReadStream(f))" % DATA,
    "BomStream over a BufferingReadStream": "f = io.BytesIO(%s); s = cio.BomStream(cio.BufferingReadStream(f))"
                                            % DATA,
    "BomStream over a file": "f = io.BytesIO(%s); s = cio.BomStream(f)" % DATA,
}
WRITABLE = [name for name in STREAMS if not name.startswith("BomStream")]

# What a reader or writer does with `s`; `out` is what it answers, `f` is read back before `s` closes.
READERS = {
    "BinaryDataReader": ("out = cio.BinaryDataReader.little_endian(s, True).read_int16()", "25185"),
    "BinaryDataReader read twice": ("r = cio.BinaryDataReader.big_endian(s, True)\n"
                                    "out = (r.read_byte(), r.read_byte())\ndel r", "(97, 98)"),
    "TextIndex": ("out = cio.TextIndex(s, 4).read_line()", "ab"),
    "BufferingReadStream over it": ("out = cio.BufferingReadStream(s).read(3)", "b'ab\\n'"),
    "BomStream over it": ("out = cio.BomStream(s).read(3)", "b'ab\\n'"),
    "TrackingXmlReader": ("out = tt.common.formats.xml.TrackingXmlReader(s, False).line_number", "2"),
}
WRITERS = {
    "BinaryDataWriter": ("w = cio.BinaryDataWriter.little_endian(s, True)\nw.write(0x7a79)\ndel w\nout = None",
                         "b'yz'"),
    "BinaryDataWriter disposed": ("with cio.BinaryDataWriter.big_endian(s, True) as w:\n    w.write(0x7a79)\n"
                                  "del w\nout = None", "b'zy'"),
    "OutputBuffer.write_to_stream": ("b = cio.OutputBuffer(4)\nb.set_value_at(0, b'xyz')\nb.write_to_stream(s)\n"
                                     "del b\nout = None", "b'xyz'"),
}

# Afterwards the stream answers as if nobody had used it: it closes, and closing it closes the file.
AFTER = """
written = f.getvalue()[:%d]
print(out)
print(written)
print(attempt(lambda: s.close()))
print(s.closed, f.closed)
del s
"""

ROWS = [(stream, user) for stream in STREAMS for user in READERS] + \
       [(stream, user) for stream in WRITABLE for user in WRITERS]


def run_case(code):
    return fresh(code + "\ndone()\n")


@pytest.mark.parametrize("stream, user", ROWS, ids=["%s, %s" % row for row in ROWS])
def test_a_stream_used_by_a_reader_or_writer_still_answers_for_itself(stream, user):
    if user in READERS:
        (code, out), written = READERS[user], "b''"
    else:
        (code, written), out = WRITERS[user], "None"
    lines = run_case(STREAMS[stream] + "\n" + code + AFTER % (len(written) - 3))
    assert lines == [out, written, "None", "True True", "left 0 0"]


# A file whose method, in the middle of a call of `s` into it, uses `s` again through a reader or a stream made
# over it: the outer call still answers, `s` is still open, and closing it closes the file.
MID_CALL = {
    "truncate reads through a reader": ("""
class F(io.BytesIO):
    def truncate(self, size=None):
        inner.append(cio.BinaryDataReader.little_endian(s, True).read_byte())
        return super().truncate(size)
""", "s.truncate(2)", "2"),
    "truncate reads through a stream over it": ("""
class F(io.BytesIO):
    def truncate(self, size=None):
        inner.append(cio.BufferingReadStream(s).read(1))
        return super().truncate(size)
""", "s.truncate(3)", "3"),
    "seek writes through a writer": ("""
class F(io.BytesIO):
    def seek(self, *a):
        if not inner:
            inner.append(cio.BinaryDataWriter.little_endian(s, True).write(0x71))
        return super().seek(*a)
""", "s.seek(0)", "0"),
    "flush reads a line through a TextIndex": ("""
class F(io.BytesIO):
    def flush(self):
        inner.append(cio.TextIndex(s, 8).read_line())
""", "s.flush()", "None"),
    "readinto reads through a reader": ("""
class F(io.BytesIO):
    def readinto(self, b):
        if not inner:
            inner.append(None)
            inner.append(cio.BinaryDataReader.little_endian(s, True).read_byte())
        return super().readinto(b)
""", "s.read(2)", None),
}


@pytest.mark.parametrize("code, call, answer", MID_CALL.values(), ids=list(MID_CALL))
def test_a_file_method_using_its_stream_again_mid_call_leaves_the_call_answering(code, call, answer):
    lines = run_case("inner = []\n" + code + "f = F(b'abcdefgh')\ns = cio.BufferingReadStream(f)\n"
                     "print(repr(attempt(lambda: %s)))\nprint(s.closed, f.closed, len(inner) > 0)\n"
                     "s.close()\nprint(s.closed, f.closed)\ndel s\n" % call)
    assert lines[1:] == ["False False True", "True True", "left 0 0"]
    if answer is not None:
        assert lines[0] == answer
    assert "Proxy error" not in lines[0]
