"""Every single-byte encoding glibc's iconv lists, by each of its names, in a KML text and under the XML index,
against iconv itself (its table of each byte, and the text it decodes read by Python's expat as UTF-8): a text
whose declaration reads alike in the encoding it names reads as iconv decodes it, its markup written with the
encoding's own bytes wherever a high byte stands for a character of it (ARMSCII-8's 0xA5 for '(', ISIRI-3342's
0xBC for '<'), the records and the index's offsets at the bytes of the original text, a fault named at its line
and column; a declaration whose own bytes stand for other characters there (EBCDIC's) is refused as an encoding
not known, and a name XML's grammar refuses as expat refuses it."""
import ctypes
import ctypes.util
import errno
import functools
import io
import re
import shutil
import subprocess
import unicodedata
import xml.parsers.expat as expat

import pytest

import tarnex.terrava as tt
from support import balanced

REFUSED = "Proxy error(FormatException): Invalid KML geometry "
AT_1_2 = "<Point><coordinates>1,2</coordinates></Point>"
ENC_NAME = re.compile(r"[A-Za-z][A-Za-z0-9._-]*")  # XML's grammar of an encoding's name


def iconv_names():
    """Every name `iconv -l` lists, in its order."""
    if not shutil.which("iconv"):
        return []
    listed = subprocess.run(["iconv", "-l"], capture_output=True, text=True, check=True).stdout
    return [n for word in listed.split() for n in word.rstrip("/").split(",") if n]


class Iconv:
    """glibc's iconv through ctypes: each byte of an encoding decoded alone."""

    def __init__(self):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.open, self.conv, self.close = libc.iconv_open, libc.iconv, libc.iconv_close
        self.open.restype, self.open.argtypes = ctypes.c_void_p, [ctypes.c_char_p, ctypes.c_char_p]
        self.conv.restype = ctypes.c_size_t
        self.conv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t)] * 2
        self.close.argtypes = [ctypes.c_void_p]

    def table(self, name):
        """Each byte's code point (None for a byte that encodes nothing), or None for an encoding whose bytes
        are not one character each (or none iconv opens)."""
        cd = self.open(b"UTF-32LE", name.encode())
        if cd is None or cd == ctypes.c_void_p(-1).value:
            return None
        failed = ctypes.c_size_t(-1).value
        try:
            found = []
            for b in range(256):
                source, out = ctypes.create_string_buffer(bytes([b]), 1), ctypes.create_string_buffer(16)
                src, dst = ctypes.c_void_p(ctypes.addressof(source)), ctypes.c_void_p(ctypes.addressof(out))
                left, room = ctypes.c_size_t(1), ctypes.c_size_t(16)
                self.conv(cd, None, None, None, None)
                if self.conv(cd, ctypes.byref(src), ctypes.byref(left), ctypes.byref(dst), ctypes.byref(room)) == failed:
                    if ctypes.get_errno() != errno.EILSEQ:
                        return None
                    found.append(None)
                    continue
                if self.conv(cd, None, None, ctypes.byref(dst), ctypes.byref(room)) == failed or room.value != 12:
                    return None
                found.append(int.from_bytes(out.raw[:4], "little"))
            return found
        finally:
            self.close(cd)


@functools.lru_cache(maxsize=None)
def single_byte_tables():
    """name: table, for every name iconv lists of a single-byte encoding."""
    names = iconv_names()
    if not names:
        return {}
    reader = Iconv()
    tables = {n: reader.table(n) for n in names}
    return {n: t for n, t in tables.items() if t is not None}


def iconv_decoded(name, data):
    """`data` decoded by the iconv program, as UTF-8 bytes."""
    return subprocess.run(["iconv", "-f", name, "-t", "UTF-8"], input=data, capture_output=True, check=True).stdout


def encoded(text, table, high):
    """`text` in the encoding of `table`, each character by its highest byte where `high` (so that a high byte
    that stands for a character of the markup writes it), else by its lowest; None where one has no byte."""
    bytes_of = {}
    for b, c in (reversed(list(enumerate(table))) if not high else enumerate(table)):
        if c is not None:
            bytes_of[chr(c)] = b
    try:
        return bytes(bytes_of[c] for c in text)
    except KeyError:
        return None


def head(name):
    return '<?xml version="1.0" encoding="%s"?>\n' % name


def names_by_expat(utf8):
    """The text of each placemark's name, by Python's expat reading `utf8` as UTF-8."""
    parser, found, inside = expat.ParserCreate("UTF-8"), [], []
    parser.StartElementHandler = lambda tag, _: (inside.append(tag), found.append("") if tag == "name" else None)
    parser.EndElementHandler = lambda tag: inside.pop()
    parser.CharacterDataHandler = lambda chars: found.__setitem__(-1, found[-1] + chars) if inside[-1:] == ["name"] else None
    parser.Parse(utf8, True)
    return found


def starts_by_expat(utf8, tag):
    """The character index of each start tag `tag`, by Python's expat reading `utf8` as UTF-8: the byte index of
    the single-byte original."""
    parser, found = expat.ParserCreate("UTF-8"), []
    parser.StartElementHandler = lambda t, _: found.append(len(utf8[:parser.CurrentByteIndex].decode())) if t == tag else None
    parser.Parse(utf8, True)
    return found


def plain(c):
    """A character that stands as a name's text alone, as itself: a character of XML's text that is no markup
    and that expat does not change (a CR it reads as LF)."""
    return c is not None and (c >= 0x20 and c not in (0x3C, 0x26) and c < 0xD800 or 0xE000 <= c < 0xFFFE or c >= 0x10000)


def open_kml(data):
    return tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(data)), tt.formats.kml.KmlOptions())


def layer_names(data):
    with open_kml(data) as layer:
        texts = [str(f) for f in layer]
    return [t[t.index("<name>") + 6:t.index("</name>")] for t in texts]


def refusal(data):
    with pytest.raises(RuntimeError) as e:
        open_kml(data)
    return str(e.value)


def indexed(data):
    """The offsets the XML index keeps of each placemark of `data`, or the text of its refusal."""
    f = io.BytesIO(data)
    xml = tt.common.formats.xml
    with balanced(f):
        with xml.XmlIndex2(f) as index:
            try:
                index.build(xml.XmlName("kml"), xml.XmlName("Placemark"), "_")
                found = list(index.offsets_pos)
            except RuntimeError as e:
                found = str(e)
            assert index.count == (len(found) if isinstance(found, list) else 0)
        del index
    return found


def body(chars):
    return "<kml>\n" + "".join("<Placemark><name>%s</name>%s</Placemark>\n" % (c, AT_1_2) for c in chars) + "</kml>\n"


NAMES = sorted(single_byte_tables()) or ["(iconv lists none)"]


def test_iconv_lists_the_encodings_the_issue_names_as_single_byte_ones():
    if not shutil.which("iconv"):
        pytest.skip("this system has no iconv program")
    tables = single_byte_tables()
    assert {"ARMSCII-8", "ARMSCII8", "IBM1133", "CP1133", "ISIRI-3342", "ISIRI3342", "ISO-8859-1", "IBM037"} <= set(tables)
    assert chr(tables["ARMSCII-8"][0xA5]) == "(" and chr(tables["ISIRI-3342"][0xBC]) == "<"


@pytest.mark.parametrize("name", NAMES)
def test_every_single_byte_encoding_iconv_lists_reads_as_iconv_decodes_it(no_leak, name):
    table = single_byte_tables().get(name)
    if table is None:
        pytest.skip("this system has no iconv program")
    declaration = head(name).encode()
    if not ENC_NAME.fullmatch(name):  # XML's grammar refuses the name, as Python's expat does
        data = declaration + body("a").encode()
        with pytest.raises(expat.ExpatError) as x:
            expat.ParserCreate().Parse(data, True)
        expected = "on line %d, column %d: the text is no well-formed XML: %s" % (
            x.value.lineno, x.value.offset, expat.ErrorString(x.value.code))
        assert refusal(data) == REFUSED + expected
        return
    if any(table[b] != b for b in declaration):  # the declaration says another thing in its own encoding
        data = declaration + body("a").encode()
        assert refusal(data) == REFUSED + 'on line 1, column 30: the encoding "%s" is not known' % name
        assert indexed(data).endswith('on line 1: the encoding "%s" is not known' % name)
        return
    chars = [chr(c) for c in table if plain(c)]
    # The markup in the encoding's own bytes, the highest for each character: where a high byte stands for '<'
    # or '(', it is the one written.
    data = declaration + encoded(body(chars), table, high=True)
    utf8 = iconv_decoded(name, data)
    expected = names_by_expat(utf8)
    assert expected == chars
    assert layer_names(data) == expected
    assert indexed(data) == starts_by_expat(utf8, "Placemark")
    # A fault after every character: named at its line and column, counted in characters as expat counts them
    # (the combining marks left out, which iconv joins to the letter before them in a whole text).
    spaced = "".join(c for c in chars if not unicodedata.combining(c))
    broken = declaration + encoded(body(chars)[:-len("</kml>\n")] + spaced + "</kmx>\n", table, high=True)
    with pytest.raises(expat.ExpatError) as x:
        expat.ParserCreate("UTF-8").Parse(iconv_decoded(name, broken), True)
    assert refusal(broken) == REFUSED + "on line %d, column %d: the text is no well-formed XML: %s" % (
        x.value.lineno, x.value.offset, expat.ErrorString(x.value.code))
    assert x.value.lineno == len(chars) + 3


# name: (the byte, the character of the markup it stands for)
MARKUP_BYTES = {"ARMSCII-8": (0xA5, "("), "ISIRI-3342": (0xBC, "<"), "IBM1133": (0xDF, "k"), "CP1133": (0xDF, "k")}


@pytest.mark.parametrize("name", sorted(MARKUP_BYTES))
def test_a_high_byte_that_stands_for_a_character_of_the_markup_is_that_character(no_leak, name):
    table = single_byte_tables().get(name)
    if table is None:
        pytest.skip("this system has no iconv program")
    byte, char = MARKUP_BYTES[name]
    assert table[byte] == ord(char)
    text = head(name) + body(["a(b)k"])
    data = head(name).encode() + body(["a(b)k"]).encode().replace(char.encode(), bytes([byte]))
    assert bytes([byte]) in data and iconv_decoded(name, data).decode() == text
    assert layer_names(data) == ["a(b)k"]
    # A byte that encodes nothing (or no character of XML's text) after it: named where it stands.
    undefined = table.index(None) if None in table else table.index(0, 0x80)
    at = data.index(b"b)")
    bad = data[:at] + bytes([undefined]) + data[at:]
    line = bad[:at].count(b"\n") + 1
    column = at - bad.rindex(b"\n", 0, at) - 1
    assert refusal(bad) == REFUSED + "on line %d, column %d: the text is no well-formed XML: not well-formed (invalid token)" % (
        line, column)
