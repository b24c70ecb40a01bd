"""Byte order marks against Python's own codecs: a BomStream skips exactly the mark `codecs` names (UTF-8,
UTF-16 and UTF-32 in either byte order), what follows decodes as Python decodes the whole; fed by a Python file
that gives a byte a read (or any split) it answers as one fed the whole file, and so does a TextIndex reading
lines, CRLF at every split. (The GeoJSON and KML readers fed so: tests/formats/test_layer_sources.py.)"""
import io

import pytest

import support
import tarnex.terrava as tt
from text_sources import MARKS, Chunked

cio = tt.common.io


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


# Characters of a line: no line ends of their own (Python's splitlines knows more of them), no surrogates.
LINE_CHARACTERS = dict(min_codepoint=1, blacklist_categories=("Cs", "Zl", "Zp", "Cc"))


def test_a_bom_stream_fed_in_pieces_answers_as_one_fed_the_whole(no_leak):
    hypothesis = support.oracle("hypothesis")
    st = hypothesis.strategies

    @hypothesis.settings(max_examples=40)
    @hypothesis.given(st.sampled_from([None] + list(MARKS)),
                      st.lists(st.text(st.characters(**LINE_CHARACTERS), max_size=12), max_size=4),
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


def test_text_index_lines_read_in_pieces_are_pythons_lines(no_leak):
    hypothesis = support.oracle("hypothesis")
    st = hypothesis.strategies

    @hypothesis.settings(max_examples=40)
    @hypothesis.given(st.lists(st.text(st.characters(**LINE_CHARACTERS), max_size=12), max_size=5),
                      st.lists(st.sampled_from(["\n", "\r\n"]), min_size=5, max_size=5),
                      st.lists(st.integers(1, 5), max_size=16), st.integers(1, 8))
    def check(lines, ends, sizes, buffer_size):
        data = "".join(line + end for line, end in zip(lines, ends)).encode()
        for file in (io.BytesIO(data), Chunked(data, sizes)):
            index = cio.TextIndex(file, buffer_size)
            assert list(iter(index.read_line, None)) == data.decode().splitlines()

    check()
