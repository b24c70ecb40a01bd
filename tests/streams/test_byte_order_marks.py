"""Byte order marks against Python's own codecs: a BomStream skips exactly the mark `codecs` names (UTF-8,
UTF-16 and UTF-32 in either byte order), what follows decodes as Python decodes the whole; fed by a Python file
that gives a byte a read (or any split) it answers as one fed the whole file. The text readers that read Python
files answer alike: a GeoJSON or KML layer read through `AbstractPath.from_stream`, whatever its mark, and a
TextIndex's lines, CRLF at every split."""
import codecs
import io
import json
import xml.etree.ElementTree as ET

import pytest

import support
import tarnex.terrava as tt

cio = tt.common.io

# (mark, the codec of the units after it, the codec that finds the mark itself)
MARKS = {
    "UTF-8": (codecs.BOM_UTF8, "utf-8", "utf-8-sig"),
    "UTF-16 LE": (codecs.BOM_UTF16_LE, "utf-16-le", "utf-16"),
    "UTF-16 BE": (codecs.BOM_UTF16_BE, "utf-16-be", "utf-16"),
    "UTF-32 LE": (codecs.BOM_UTF32_LE, "utf-32-le", "utf-32"),
    "UTF-32 BE": (codecs.BOM_UTF32_BE, "utf-32-be", "utf-32"),
}


class Chunked(io.BytesIO):
    """A Python file whose reads give at most the next of `sizes` bytes each (a pipe, a slow socket); one byte
    a read once they are used up."""

    def __init__(self, data, sizes=()):
        super().__init__(data)
        self.sizes = list(sizes)

    def _next(self, size):
        step = self.sizes.pop(0) if self.sizes else 1
        return step if size is None or size < 0 else min(size, step)

    def readinto(self, b):
        with memoryview(b) as m:
            return super().readinto(m[:self._next(m.nbytes)])

    def read(self, size=-1):
        return super().read(self._next(size))


def bom_answers(file):
    s = cio.BomStream(file)
    return s.bom_offset, s.tell(), s.read()


@pytest.mark.parametrize("feed", [io.BytesIO, Chunked], ids=["whole", "a byte a read"])
@pytest.mark.parametrize("name", MARKS)
def test_a_bom_stream_skips_the_mark_python_names(no_leak, name, feed):
    mark, units, finding = MARKS[name]
    text = "Grüße, 𝄞 ✓\r\nline two\n"
    data = mark + text.encode(units)
    offset, position, rest = bom_answers(feed(data))
    assert (offset, position) == (len(mark), len(mark))
    assert rest.decode(units) == data.decode(finding) == text


# Starts that are no mark, or a shorter one than they seem to begin: Python's codecs read them so too.
@pytest.mark.parametrize("feed", [io.BytesIO, Chunked], ids=["whole", "a byte a read"])
@pytest.mark.parametrize("data, offset", [
    (b"", 0), (b"ab", 0), (b"\xef\xbb", 0), (b"\xfe", 0), (b"\x00\x00\xfe", 0), (b"\x00\x00\xff\xfe", 0),
    (b"\xff\xfe\x00a", 2), (b"\xff\xfe\x00", 2), (b"\xfe\xff\x00\x00", 2),
], ids=repr)
def test_what_is_no_longer_mark_stays_text(no_leak, data, offset, feed):
    assert bom_answers(feed(data)) == (offset, offset, data[offset:])
    if offset:  # a UTF-16 mark: Python's codec finds it and reads the same units after it
        units = "utf-16-le" if data[0] == 0xFF else "utf-16-be"
        assert data[offset:].decode(units, "replace") == data.decode("utf-16", "replace")


def property_settings(hypothesis):
    return hypothesis.settings(max_examples=40)


# Characters of a line: no line ends of their own (Python's splitlines knows more of them), no surrogates.
LINE_CHARACTERS = dict(min_codepoint=1, blacklist_categories=("Cs", "Zl", "Zp", "Cc"))


def test_a_bom_stream_fed_in_pieces_answers_as_one_fed_the_whole(no_leak):
    hypothesis = support.oracle("hypothesis")
    st = hypothesis.strategies

    @property_settings(hypothesis)
    @hypothesis.given(st.sampled_from([None] + list(MARKS)), st.lists(st.text(st.characters(**LINE_CHARACTERS), max_size=12), max_size=4),
                      st.lists(st.sampled_from(["\n", "\r\n"]), min_size=4, max_size=4),
                      st.lists(st.integers(1, 5), max_size=12))
    def check(name, lines, ends, sizes):
        mark, units = (b"", "utf-8") if name is None else MARKS[name][:2]
        text = "".join(line + end for line, end in zip(lines, ends))
        if name is None and text.startswith("\ufeff"):
            text = "x" + text
        data = mark + text.encode(units)
        whole = bom_answers(io.BytesIO(data))
        assert bom_answers(Chunked(data, sizes)) == whole == (len(mark), len(mark), text.encode(units))

    check()


def geojson_text(points, ends):
    lines = ['{"type": "Feature", "id": %d, "geometry": {"type": "Point", "coordinates": [%d, %d]}}' % (i, x, y)
             for i, (x, y) in enumerate(points)]
    body = "".join(line + ("," if i + 1 < len(lines) else "") + end for i, (line, end) in enumerate(zip(lines, ends)))
    return '{"type": "FeatureCollection", "features": [' + ends[-1] + body + "]}" + ends[-1]


def kml_text(points, ends):
    marks = "".join("<Placemark><name>p%d</name><Point><coordinates>%d,%d</coordinates></Point></Placemark>%s"
                    % (i, x, y, end) for i, ((x, y), end) in enumerate(zip(points, ends)))
    return "<kml><Document>" + ends[-1] + marks + "</Document></kml>" + ends[-1]


def read_layer(driver, data, sizes):
    """The features of a layer read through a path over a Python file: each as its record and its point."""
    path = tt.AbstractPath.from_stream(Chunked(data, sizes) if sizes is not None else io.BytesIO(data))
    with driver.open_layer(path) as layer:
        return [(str(f), (f.geometry.x, f.geometry.y)) for f in layer]


def geojson_oracle(text):
    features = json.loads(text)["features"]
    return [(f, tuple(float(c) for c in f["geometry"]["coordinates"])) for f in features]


def kml_oracle(text):
    placemarks = list(ET.fromstring(text).iter("Placemark"))
    for p in placemarks:
        p.tail = None
    return [(ET.tostring(p, encoding="unicode"), tuple(float(c) for c in p.find("Point/coordinates").text.split(",")))
            for p in placemarks]


FORMATS = {
    "GeoJSON": (lambda: tt.Drivers.geo_json, geojson_text, geojson_oracle, json.loads),
    "KML": (lambda: tt.Drivers.kml, kml_text, kml_oracle, lambda record: ET.tostring(ET.fromstring(record),
                                                                                     encoding="unicode")),
}


@pytest.mark.parametrize("fmt", FORMATS)
def test_a_layer_read_in_pieces_reads_as_python_parses_the_file(no_leak, fmt):
    hypothesis = support.oracle("hypothesis")
    st = hypothesis.strategies
    driver, write, parse, record = FORMATS[fmt]

    @property_settings(hypothesis)
    @hypothesis.given(st.sampled_from([None] + list(MARKS)),
                      st.lists(st.tuples(st.integers(-999, 999), st.integers(-999, 999)), min_size=1, max_size=4),
                      st.lists(st.sampled_from(["\n", "\r\n"]), min_size=5, max_size=5),
                      st.lists(st.integers(1, 7), max_size=16))
    def check(name, points, ends, sizes):
        mark, units, finding = (b"", "utf-8", "utf-8") if name is None else MARKS[name]
        data = mark + write(points, ends).encode(units)
        expected = parse(data.decode(finding))
        for feed in (None, sizes):
            got = read_layer(driver(), data, feed)
            assert [(record(r), point) for r, point in got] == expected

    check()


def test_text_index_lines_read_in_pieces_are_pythons_lines(no_leak):
    hypothesis = support.oracle("hypothesis")
    st = hypothesis.strategies

    @property_settings(hypothesis)
    @hypothesis.given(st.lists(st.text(st.characters(**LINE_CHARACTERS), max_size=12), max_size=5), st.lists(st.sampled_from(["\n", "\r\n"]),
                      min_size=5, max_size=5), st.lists(st.integers(1, 5), max_size=16), st.integers(1, 8))
    def check(lines, ends, sizes, buffer_size):
        data = "".join(line + end for line, end in zip(lines, ends)).encode()
        for file in (io.BytesIO(data), Chunked(data, sizes)):
            index = cio.TextIndex(file, buffer_size)
            got = list(iter(index.read_line, None))
            assert got == data.decode().splitlines()

    check()
