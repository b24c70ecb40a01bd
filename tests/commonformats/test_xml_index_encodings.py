"""The XML index over a document in each form of Unicode expat reads, with a byte order mark or without (UTF-16
little-endian and big-endian told apart by the first character), and in a single-byte encoding by its name:
the offsets of the split elements are the byte offsets Python's expat gives their start tags, and a mark against
the declaration is refused naming both, where ElementTree refuses the document."""
import codecs
import io
import xml.etree.ElementTree as ET
from xml.parsers import expat

import pytest

import tarnex.terrava as tt
from support import balanced

xml = tt.common.formats.xml
BODY = "<root>\n<item>caf\u00e9</item><other/>\n<item a='\u20ac'/><x:item xmlns:x='urn:x'/></root>\n"


def expat_offsets(data):
    """The byte offset of each element named item (by its local name), by Python's expat."""
    parser = expat.ParserCreate()
    found = []
    parser.StartElementHandler = lambda name, _: found.append(parser.CurrentByteIndex) if name.rpartition(":")[2] == "item" else None
    parser.Parse(data, True)
    return found


def built(data):
    f = io.BytesIO(data)
    with balanced(f):
        with xml.XmlIndex2(f) as index:
            index.build(xml.XmlName("root"), xml.XmlName("item"), "_")
            offsets = list(index.offsets_pos)
            assert index.count == len(offsets)
        del index
    return offsets


# name: the document's bytes
FORMS = {
    "UTF-8": BODY.encode("utf-8"),
    "UTF-8 with a mark": codecs.BOM_UTF8 + BODY.encode("utf-8"),
    "UTF-16 LE with a mark": codecs.BOM_UTF16_LE + BODY.encode("utf-16-le"),
    "UTF-16 BE with a mark": codecs.BOM_UTF16_BE + BODY.encode("utf-16-be"),
    "UTF-16 LE without a mark": BODY.encode("utf-16-le"),
    "UTF-16 BE without a mark": BODY.encode("utf-16-be"),
    "UTF-16 LE without a mark, declared": ('<?xml version="1.0" encoding="UTF-16"?>' + BODY).encode("utf-16-le"),
    "windows-1252": ('<?xml version="1.0" encoding="windows-1252"?>' + BODY).encode("cp1252"),
    "latin1": ('<?xml version="1.0" encoding="latin1"?>' + BODY.replace("\u20ac", "\u00a4")).encode("latin-1"),
}


@pytest.mark.parametrize("name", FORMS)
def test_an_index_finds_the_byte_offset_of_each_split_element_in_each_encoding(name):
    data = FORMS[name]
    assert [e.tag for e in ET.fromstring(data)][0] == "item"
    expected = expat_offsets(data)
    assert len(expected) == 3 and len(set(expected)) == 3
    assert built(data) == expected


def test_an_index_refuses_a_mark_against_the_declaration_naming_both():
    data = codecs.BOM_UTF16_LE + ('<?xml version="1.0" encoding="ISO-8859-1"?>' + BODY).encode("utf-16-le")
    with pytest.raises(ET.ParseError):
        ET.fromstring(data)
    f = io.BytesIO(data)
    with balanced(f):
        with xml.XmlIndex2(f) as index:
            with pytest.raises(RuntimeError) as e:
                index.build(xml.XmlName("root"), xml.XmlName("item"), "_")
            assert index.count == 0
        del index
    assert str(e.value) == ('Proxy error(XmlException): The text is no well-formed XML on line 1: encoding specified '
                            'in XML declaration is incorrect: UTF-16LE by its byte order mark, "ISO-8859-1" by its '
                            'declaration')
