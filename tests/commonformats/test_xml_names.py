"""Names beyond ASCII and beyond the basic plane: an XML name compares as its code points (as Python's `==`),
an index splits a document at the elements XML says carry the name (as `xml.etree` and expat count them),
and the texts other areas keep (reference systems' names and texts, a range refusal's parameter) keep every
character."""
import io
import xml.etree.ElementTree as ET

import pytest
from hypothesis import given, strategies as st

import tarnex.terrava as tt
from support import balanced
from test_xml import expat_offsets

xml = tt.common.formats.xml

# Pairs whose UTF-16 units agree in their low bytes, or whose units differ but not their low bytes: a name cut
# unit by unit to a byte takes each pair for one name.
NAMES = ["Stra\u00dfe", "Strasse", "\u8857", "W", "\U0001d518", "5\x18", "\u0141", "A", "\u4e2d", "-", "Ort",
         "\u00e9t\u00e9", "\u00e9te\u0301"]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("other", NAMES)
def test_a_name_equals_a_text_as_python_compares_them(name, other):
    assert xml.XmlName(name).equals_name(other) is (name == other)


# Every code point but the lone surrogates, which a str handed over cannot carry as UTF-8.
CHARACTERS = st.characters(blacklist_categories=("Cs",))


@given(st.text(CHARACTERS, max_size=6), st.text(CHARACTERS, max_size=6))
def test_any_names_compare_as_python_compares_them(name, other):
    assert xml.XmlName(name).equals_name(other) is (name == other)
    assert xml.XmlName(name).equals_name(name) is True


def index_offsets(data, root, names):
    f = io.BytesIO(data)
    with balanced(f):
        with xml.XmlIndex2(f) as index:
            index.build(xml.XmlName(root), [xml.XmlName(n) for n in names], "_")
            offsets, count = list(index.offsets_pos), index.count
        del index
    assert count == len(offsets)
    return offsets


DOCUMENT = "<root><{0}/><other/><{0}>x</{0}><p:{0} xmlns:p='urn:p'/><{1}/></root>"
# name, the name of lookalikes in the same document (the same low bytes, or the same characters composed
# otherwise)
SPLITS = [("Stra\u00dfe", "Stra\u00dfen"), ("\u8857", "W"), ("\u0141", "A"),
          ("\u4e2d", "\u4e2c"), ("Ort", "Orte"), ("\u00e9t\u00e9", "\u00e9te\u0301")]


@pytest.mark.parametrize("name, lookalike", SPLITS)
def test_an_index_splits_at_the_elements_of_the_name_xml_finds(name, lookalike):
    data = DOCUMENT.format(name, lookalike).encode()
    offsets = index_offsets(data, "root", [name])
    assert offsets == expat_offsets(data, {name})
    plain = ET.fromstring(data)
    assert len(offsets) == len(plain.findall(name)) + len(plain.findall("{urn:p}" + name)) == 3
    assert index_offsets(data, "root", [lookalike]) == expat_offsets(data, {lookalike}) and \
        len(expat_offsets(data, {lookalike})) == 1


def test_names_beyond_the_basic_plane_are_where_xml_has_them():
    # In texts and attribute values, never an element's name: expat, as xml.etree, takes no such name.
    data = "<root><Stra\u00dfe a='\U0001d518'>\U0001d518</Stra\u00dfe><o\u00df/></root>".encode()
    assert index_offsets(data, "root", ["Stra\u00dfe", "\U0001d518"]) == expat_offsets(data, {"Stra\u00dfe"}) == [6]
    with pytest.raises(ET.ParseError):
        ET.fromstring("<root><\U0001d518/></root>")
    with pytest.raises(RuntimeError, match=r"^Proxy error\(XmlException\): The text is no well-formed XML on line 1"):
        index_offsets("<root><\U0001d518/></root>".encode(), "root", ["\U0001d518"])


def test_the_example_of_two_elements_of_a_name_beyond_ascii():
    data = "<root><Stra\u00dfe/><other/><Stra\u00dfe>x</Stra\u00dfe></root>".encode()
    assert len(index_offsets(data, "root", ["Stra\u00dfe"])) == len(ET.fromstring(data).findall("Stra\u00dfe")) == 2


SR = tt.spatialreferencing


@pytest.mark.parametrize("name", ["Stra\u00dfe", "\u8857 \U0001d518", "\u0141\u00f3d\u017a"])
def test_a_reference_system_keeps_its_name_beyond_ascii(name):
    v = SR.SpatialReferenceSystem.create_vertical(name, SR.VerticalDatum("Meeresspiegel \u00fc", 2005, None),
                                                  SR.Unit.meter, SR.Axis("Up", SR.AxisDirection.UP), None)
    assert v.name == name
    assert v.export_to_wkt().startswith('VERT_CS["%s"' % name)


@pytest.mark.parametrize("name", ["Stra\u00dfe", "\u8857", "\U0001d518"])
def test_a_range_refusal_names_its_parameter_in_full(name):
    with pytest.raises(RuntimeError) as e:
        tt.common.Ensure.in_range(5, 0, 1, name)
    assert str(e.value).endswith("(Parameter '%s')" % name)
