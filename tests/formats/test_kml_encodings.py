"""A KML text's encoding, against Python's codecs, `xml.etree.ElementTree` and `xml.parsers.expat`: every byte
0x80-0xFF of each single-byte encoding Python knows reads as `bytes.decode` gives it (a byte that encodes nothing
refused where expat refuses it), by a name glibc's iconv knows it by; the names the IANA registry gives an
encoding read alike; a byte order mark (or a first character) and a declaration that name two encodings refuse
the open naming both, where they agree the text reads."""
import codecs
import encodings
import importlib
import io
import pkgutil
import xml.etree.ElementTree as ET
import xml.parsers.expat as expat

import pytest

import tarnex.terrava as tt

REFUSED = "Proxy error(FormatException): Invalid KML geometry "
AT_1_2 = "<Point><coordinates>1,2</coordinates></Point>"


def open_kml(data):
    return tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(data)), tt.formats.kml.KmlOptions())


def names(data):
    """The text of each placemark's name, as the layer's features give their records."""
    with open_kml(data) as layer:
        texts = [str(f) for f in layer]
    assert all(t.startswith("<Placemark><name>") and t.endswith("</name>%s</Placemark>" % AT_1_2) for t in texts)
    return [t[len("<Placemark><name>"):t.index("</name>")] for t in texts]


def etree_names(data):
    return [p.find("name").text for p in ET.fromstring(data).iter("Placemark")]


def document(declared, chars, codec):
    """A document declared `declared` with one placemark naming each character of `chars`, in `codec`."""
    head = '<?xml version="1.0" encoding="%s"?>\n<kml><Document>\n' % declared
    marks = "".join("<Placemark><name>%s</name>%s</Placemark>\n" % (c, AT_1_2) for c in chars)
    return (head + marks + "</Document></kml>\n").encode(codec)


def single_byte_codecs():
    """The single-byte codecs of Python's encodings package: those made of a decoding table, and the two built
    in."""
    found = []
    for m in pkgutil.iter_modules(encodings.__path__):
        try:
            module = importlib.import_module("encodings." + m.name)
        except ImportError:
            continue
        if hasattr(module, "decoding_table") or m.name in ("latin_1", "ascii"):
            found.append(m.name)
    return found


# Each codec by a name both Python and iconv know it by (the IANA registry's where it has one).
DECLARED = {
    "ascii": "US-ASCII", "latin_1": "ISO-8859-1", "iso8859_1": "ISO_8859-1", "cp1125": "CP1125", "cp737": "CP737", "cp856": "CP856",
    "cp874": "CP874", "cp858": "CP858", "cp864": "IBM864", "cp775": "IBM775", "hp_roman8": "hp-roman8", "kz1048": "RK1048",
    "mac_roman": "macintosh", "mac_cyrillic": "MacCyrillic", "ptcp154": "PT154", "tis_620": "TIS-620",
    "koi8_r": "KOI8-R", "koi8_t": "KOI8-T", "koi8_u": "KOI8-U",
    **{"cp125%d" % n: "windows-125%d" % n for n in range(9)},
    **{"iso8859_%d" % n: "ISO-8859-%d" % n for n in (2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16)},
    **{"cp%d" % n: "IBM%d" % n for n in (437, 850, 852, 855, 857, 860, 861, 862, 863, 865, 866, 869)},
}
# Codecs whose map expat refuses, as Python's expat does ("unknown encoding"): IBM864 has no '%' at ASCII's
# byte, which the reader reads as iconv decodes it all the same, its declaration holding none.
EXPAT_REFUSES = {"cp864"}
# EBCDIC and two more: characters of the markup are not at ASCII's bytes, where the declaration itself stands
# for other characters (EBCDIC's '<' is 0x4C) or iconv does not know the name (the Mac's Arabic and Farsi).
MARKUP_MOVED = {"cp037": "IBM037", "cp273": "IBM273", "cp424": "IBM424", "cp500": "IBM500", "cp875": "CP875",
                "cp1026": "IBM1026", "cp1140": "cp1140", "mac_arabic": "mac-arabic", "mac_farsi": "mac-farsi"}
# Codecs of Python's that glibc's iconv has no table for: a declaration naming one fails the open as not known,
# where ElementTree reads it.
NOT_IN_ICONV = {"cp1006": "cp1006", "cp720": "cp720", "mac_croatian": "mac-croatian", "mac_greek": "mac-greek", "mac_iceland": "mac-iceland",
                "mac_latin2": "mac-latin2", "mac_romanian": "mac-romanian", "mac_turkish": "mac-turkish",
                "palmos": "palmos", "mac_centeuro": "mac-centeuro"}
GONE = {"mac_centeuro"}  # codecs that only some of the Pythons tested know (3.8)
# Bytes where glibc's table and Python's differ, each read as glibc's: a vendor's later revision (Apple's U+2206
# and logo, the euro sign in MacCyrillic's 0xFF), or C1 controls that TIS-620 leaves undefined and Python reads.
# Python's expat reads Python's; the layer reads the table of the library the system reads encodings with.
ICONV_READS = {
    "mac_roman": {0xC6: "\u0394", 0xF0: "\ue01e"},
    "mac_cyrillic": {0xFF: "\u00a4"},
    "cp856": {0xEE: "\u203e", 0xFA: "\u2022"},
    "tis_620": {b: None for b in range(0x80, 0xA0)},
}


def test_the_tables_cover_every_single_byte_codec_python_knows():
    known, tables = set(single_byte_codecs()), {**DECLARED, **MARKUP_MOVED, **NOT_IN_ICONV}
    assert known <= set(tables) and set(tables) - known <= GONE
    assert len(DECLARED) >= 50


def decoded(codec, byte):
    try:
        return bytes([byte]).decode(codec)
    except UnicodeDecodeError:
        return None


@pytest.mark.parametrize("codec", sorted(DECLARED))
def test_every_byte_of_a_single_byte_encoding_reads_as_its_codec_decodes_it(no_leak, codec):
    """One file of every byte that encodes a character, each a placemark's name; one file per byte that encodes
    none, refused where expat stops at it."""
    declared = DECLARED[codec]
    expected = {b: ICONV_READS.get(codec, {}).get(b, decoded(codec, b)) for b in range(0x80, 0x100)}
    chars = [b for b, c in expected.items() if c is not None]
    head = '<?xml version="1.0" encoding="%s"?>\n<kml><Document>\n' % declared
    data = head.encode() + b"".join(b"<Placemark><name>%c</name>%s</Placemark>\n" % (b, AT_1_2.encode())
                                    for b in chars) + b"</Document></kml>\n"
    assert names(data) == [expected[b] for b in chars]
    if codec in EXPAT_REFUSES:
        with pytest.raises(ET.ParseError, match="unknown encoding"):
            etree_names(data)
    elif codec not in ICONV_READS:
        assert etree_names(data) == [expected[b] for b in chars]
    for b in sorted(set(range(0x80, 0x100)) - set(chars)):
        undefined = head.encode() + b"<Placemark><name>a%c</name></Placemark></Document></kml>" % b
        with pytest.raises(RuntimeError) as e:
            open_kml(undefined)
        assert str(e.value) == REFUSED + "on line 3, column 18: the text is no well-formed XML: not well-formed (invalid token)", hex(b)
        if decoded(codec, b) is None and codec not in EXPAT_REFUSES:  # Python's expat refuses it alike
            with pytest.raises(expat.ExpatError) as x:
                expat.ParserCreate().Parse(undefined, True)
            assert (x.value.lineno, x.value.offset, expat.ErrorString(x.value.code)) == (3, 18, "not well-formed (invalid token)")
    assert len(chars) >= 64 or codec == "ascii"


@pytest.mark.parametrize("codec", sorted({**MARKUP_MOVED, **NOT_IN_ICONV}))
def test_a_single_byte_encoding_the_reader_cannot_read_fails_the_open_naming_it(no_leak, codec):
    if codec not in single_byte_codecs():
        pytest.skip("this Python has no codec %s" % codec)
    declared = {**MARKUP_MOVED, **NOT_IN_ICONV}[codec]
    head = '<?xml version="1.0" encoding="%s"?>' % declared
    data = (head + "\n<kml><Placemark><name>a</name></Placemark></kml>").encode()
    if codec in MARKUP_MOVED:
        with pytest.raises(ET.ParseError, match="unknown encoding"):
            ET.fromstring(data)
    else:
        assert etree_names(data) == ["a"]
    with pytest.raises(RuntimeError) as e:
        open_kml(data)
    assert str(e.value) == REFUSED + 'on line 1, column 30: the encoding "%s" is not known' % declared


# An encoding by the names the IANA registry gives it (its preferred one first), and names people write
# besides; each reads as its codec decodes the characters, as ElementTree reads it where Python knows the name.
IANA = {
    "latin_1": ["ISO-8859-1", "iso-ir-100", "ISO_8859-1", "latin1", "l1", "IBM819", "CP819", "csISOLatin1",
                "iso8859-1", "ISO8859-1", "LATIN1"],
    "ascii": ["US-ASCII", "ANSI_X3.4-1968", "iso-ir-6", "ANSI_X3.4-1986", "ISO646-US", "us", "IBM367", "cp367",
              "csASCII", "ASCII", "us-ascii"],
    "cp1252": ["windows-1252", "cp1252", "CP1252", "WINDOWS-1252"],
    "iso8859_15": ["ISO-8859-15", "ISO_8859-15", "Latin-9", "latin9", "iso8859-15"],
    "iso8859_2": ["ISO-8859-2", "iso-ir-101", "ISO_8859-2", "latin2", "l2", "csISOLatin2"],
    "iso8859_5": ["ISO-8859-5", "iso-ir-144", "ISO_8859-5", "cyrillic", "csISOLatinCyrillic"],
    "iso8859_7": ["ISO-8859-7", "iso-ir-126", "ISO_8859-7", "ELOT_928", "ECMA-118", "greek", "greek8",
                  "csISOLatinGreek"],
    "iso8859_9": ["ISO-8859-9", "iso-ir-148", "ISO_8859-9", "latin5", "l5", "csISOLatin5"],
    "koi8_r": ["KOI8-R", "csKOI8R", "koi8-r"],
    "cp1250": ["windows-1250", "cp1250"],
    "cp1251": ["windows-1251", "cp1251"],
    "cp437": ["IBM437", "cp437", "csPC8CodePage437"],
    "cp850": ["IBM850", "cp850", "csPC850Multilingual"],
    "cp866": ["IBM866", "cp866", "csIBM866"],
}
# A name among them that Python's codecs do not know (ElementTree refuses it)
PYTHON_LACKS = {"Latin-9"}


@pytest.mark.parametrize("codec, declared", [(c, n) for c, ns in IANA.items() for n in ns])
def test_an_encoding_reads_by_each_of_its_names(no_leak, codec, declared):
    chars = [c for c in (decoded(codec, b) for b in range(0x20, 0x100)) if c and c.isalnum()][-12:]
    data = document(declared, chars, codec)
    assert names(data) == chars and len(chars) == 12
    if declared in PYTHON_LACKS:
        with pytest.raises(LookupError):
            etree_names(data)
    else:
        assert etree_names(data) == chars


# ---- a byte order mark (or the first character) against the declaration ----

BODY = '<kml><Placemark><name>caf\u00e9 \u20ac</name>%s</Placemark></kml>' % AT_1_2
MARKS = {"UTF-8": codecs.BOM_UTF8, "UTF-16LE": codecs.BOM_UTF16_LE, "UTF-16BE": codecs.BOM_UTF16_BE, "": b""}


def text(mark, codec, declared, body=BODY):
    head = '<?xml version="1.0" encoding="%s"?>\n' % declared if declared else ""
    return MARKS[mark] + (head + body).encode(codec)


# name: (the text, what its start says, the declared name): each refused where expat's check stops, at the name
DISAGREE = {
    "a UTF-16 mark, ISO-8859-1 declared": (text("UTF-16LE", "utf-16-le", "ISO-8859-1"), "UTF-16LE by its byte order mark", "ISO-8859-1"),
    "a UTF-16 mark, windows-1252 declared": (text("UTF-16LE", "utf-16-le", "windows-1252"), "UTF-16LE by its byte order mark", "windows-1252"),
    "a UTF-16BE mark, windows-1252 declared": (text("UTF-16BE", "utf-16-be", "windows-1252"), "UTF-16BE by its byte order mark", "windows-1252"),
    "a UTF-16 mark, UTF-8 declared": (text("UTF-16LE", "utf-16-le", "UTF-8"), "UTF-16LE by its byte order mark", "UTF-8"),
    "a UTF-16LE mark, UTF-16BE declared": (text("UTF-16LE", "utf-16-le", "UTF-16BE"), "UTF-16LE by its byte order mark", "UTF-16BE"),
    "UTF-16 without a mark, UTF-8 declared": (text("", "utf-16-le", "UTF-8"), "UTF-16LE by its first character", "UTF-8"),
    "UTF-16BE without a mark, latin1 declared": (text("", "utf-16-be", "latin1"), "UTF-16BE by its first character", "latin1"),
    "a UTF-8 mark, UTF-16 declared": (text("UTF-8", "utf-8", "UTF-16"), "UTF-8 by its byte order mark", "UTF-16"),
    "UTF-8 without a mark, UTF-16 declared": (text("", "utf-8", "UTF-16"), "8-bit by its first character", "UTF-16"),
    "a UTF-8 mark, ISO-8859-1 declared": (text("UTF-8", "utf-8", "ISO-8859-1"), "UTF-8 by its byte order mark", "ISO-8859-1"),
    "a UTF-8 mark, windows-1252 declared": (text("UTF-8", "utf-8", "windows-1252"), "UTF-8 by its byte order mark", "windows-1252"),
}
EXPATS_OWN = {"UTF-8", "UTF-16", "UTF-16BE", "UTF-16LE", "ISO-8859-1", "US-ASCII"}  # the names expat knows
# Where Python's expat reads on: after a UTF-8 mark in the declared single-byte encoding, "café" as "cafÃ©".
ETREE_MISREADS = {"a UTF-8 mark, ISO-8859-1 declared", "a UTF-8 mark, windows-1252 declared"}


@pytest.mark.parametrize("name", DISAGREE)
def test_a_mark_against_the_declaration_fails_the_open_naming_both(no_leak, name):
    data, said, declared = DISAGREE[name]
    marked = data.startswith((codecs.BOM_UTF8, codecs.BOM_UTF16_LE, codecs.BOM_UTF16_BE))
    column = len('<?xml version="1.0" encoding="') + marked  # expat counts the mark a character
    if name in ETREE_MISREADS:
        assert etree_names(data) == ["caf\u00e9 \u20ac".encode().decode(codecs.lookup(declared).name)]
    else:
        with pytest.raises(ET.ParseError):
            ET.fromstring(data)
    with pytest.raises(RuntimeError) as e:
        open_kml(data)
    assert str(e.value) == REFUSED + (
        'on line 1, column %d: the text is no well-formed XML: encoding specified in XML declaration is incorrect: '
        '%s, "%s" by its declaration' % (column, said, declared))
    if declared in EXPATS_OWN and name not in ETREE_MISREADS:  # expat's own check, and its place
        with pytest.raises(expat.ExpatError) as x:
            expat.ParserCreate().Parse(data, True)
        assert (x.value.lineno, x.value.offset) == (1, column)
        assert expat.ErrorString(x.value.code) == "encoding specified in XML declaration is incorrect"


def test_a_declaration_over_two_lines_is_named_where_its_encoding_is(no_leak):
    data = codecs.BOM_UTF8 + ('<?xml version="1.0"\n   encoding="ISO-8859-1"?>\n' + BODY).encode()
    with pytest.raises(RuntimeError) as e:
        open_kml(data)
    assert str(e.value).startswith(REFUSED + "on line 2, column 13: ")


# name: the text; each reads as ElementTree reads it
AGREE = {
    "a UTF-16LE mark, UTF-16 declared": text("UTF-16LE", "utf-16-le", "UTF-16"),
    "a UTF-16LE mark, UTF-16LE declared": text("UTF-16LE", "utf-16-le", "UTF-16LE"),
    "a UTF-16BE mark, UTF-16BE declared": text("UTF-16BE", "utf-16-be", "UTF-16BE"),
    "UTF-16LE without a mark, UTF-16 declared": text("", "utf-16-le", "UTF-16"),
    "UTF-16LE without a mark, undeclared": text("", "utf-16-le", None),
    "UTF-16BE without a mark, undeclared": text("", "utf-16-be", None),
    "a UTF-8 mark, UTF-8 declared": text("UTF-8", "utf-8", "utf-8"),
    "a UTF-8 mark, undeclared": text("UTF-8", "utf-8", None),
}


@pytest.mark.parametrize("name", AGREE)
def test_a_mark_and_a_declaration_that_agree_read_the_text(no_leak, name):
    assert etree_names(AGREE[name]) == ["caf\u00e9 \u20ac"]
    assert names(AGREE[name]) == ["caf\u00e9 \u20ac"]


# A UTF-32 text: expat reads no UTF-32 (FF FE 00 00 is UTF-16's mark and a U+0000 to it), nor does the layer.
UTF32 = {
    "UTF-32LE with a mark": codecs.BOM_UTF32_LE + BODY.encode("utf-32-le"),
    "UTF-32BE with a mark": codecs.BOM_UTF32_BE + BODY.encode("utf-32-be"),
    "UTF-32LE without a mark": BODY.encode("utf-32-le"),
    "UTF-32BE without a mark, declared": ('<?xml version="1.0" encoding="UTF-32"?>' + BODY).encode("utf-32-be"),
}


@pytest.mark.parametrize("name", UTF32)
def test_a_utf32_text_fails_the_open_where_expat_stops(no_leak, name):
    data = UTF32[name]
    with pytest.raises(expat.ExpatError) as x:
        expat.ParserCreate().Parse(data, True)
    with pytest.raises(ET.ParseError):
        ET.fromstring(data)
    with pytest.raises(RuntimeError) as e:
        open_kml(data)
    assert str(e.value) == REFUSED + "on line %d, column %d: the text is no well-formed XML: %s" % (
        x.value.lineno, x.value.offset, expat.ErrorString(x.value.code))
