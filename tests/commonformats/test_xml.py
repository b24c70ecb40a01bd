"""The XML helper module: its types and marks, the entries each binds, the tracking reader and the element
index reading Python streams (held while they use them), and names and namespaces. The index finds the
elements XML says are there, as Python's own expat binding finds them: none in a comment, a CDATA section, an
attribute value or a processing instruction, a prefixed one by its local name; a text that is no well-formed
XML is refused naming its line."""
import io
import sys
import xml.etree.ElementTree as ET
from xml.parsers import expat

import pytest

import standin
import tarnex.dravel as dravel
import tarnex.terrava as tt
from support import COPY, MODULE_ERROR, TYPE_ERROR, balanced

xml = tt.common.formats.xml
TYPES = ["PurifyingXmlReader", "TrackingXmlReader", "XmlIndex", "XmlIndex2", "XmlName", "XmlNamespacesBuilder",
         "XmlQualifiedNamespace", "XmlReaderExtensions"]
DISPOSABLES = {"PurifyingXmlReader", "TrackingXmlReader", "XmlIndex", "XmlIndex2"}
XM = "tarnex.terrava.common.formats.xml"
TEXT = b"<root>\n  <item a='1'/>\n  <item>x</item><other/>\n</root>"


def test_module_types_and_marks():
    assert [k for k in vars(xml) if not k.startswith("__")] == TYPES
    assert xml.__package__ == "tarnex.terrava.common.formats" and "__path__" not in vars(xml)
    disposable = {tt._wrpgen._interop._IDisposableWrapper}
    for name in TYPES:
        d = vars(getattr(xml, name))
        assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
        sets = disposable if name in DISPOSABLES else None
        assert d.get("_additional_interfaces") == sets and d.get("_implicit_interfaces") == sets
        assert ("__enter__" in d) == (name in DISPOSABLES)


@pytest.mark.parametrize("make", [io.BytesIO, dravel.BytesAsStream], ids=["BytesIO", "BytesAsStream"])
def test_a_tracking_reader_reads_its_python_stream_and_reports_where_it_ended(make):
    f = make(TEXT)
    with balanced(f):
        with xml.TrackingXmlReader(f, dispose_stream=False) as r:
            assert r.has_line_info() is True and sys.getrefcount(f) > 2  # the reader holds the stream
            assert (r.file_offset, r.line_number, r.line_position) == (len(TEXT), 4, 8)
        del r
    assert not f.closed


def test_a_tracking_reader_closes_its_stream_when_asked_and_refuses_a_non_bool():
    f = io.BytesIO(TEXT)
    with xml.TrackingXmlReader(stream=f, dispose_stream=True):
        pass
    assert f.closed
    with pytest.raises(TypeError, match=r"^can't build bool from 'int'$"):
        xml.TrackingXmlReader(io.BytesIO(), 1)


@pytest.mark.parametrize("count", [-5, 2 ** 31 - 1])
def test_the_entry_index_gives_its_managed_count_as_a_signed_32_bit_int(here, count):
    r = here("""
import standin, _standin_probe as probe, tarnex.terrava as tt
index = standin.new_wrapped(tt.common.formats.xml.XmlIndex, "Tarnex.Terrava.Common.Formats.Xml.XmlIndex")
standin.control().standin_set_int(standin.handle_of(index), b"Count", %d)
print(standin.hex_handle(standin.handle_of(index)), index.count)
""" % count)
    assert r.returncode == 0, r.stderr
    handle, got = r.stdout.split()
    assert got == str(count)
    cls = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_Xml.WrpCs_XmlIndex_86CD0E27"
    assert r.log.calls(cls, "get_Count") == [("call", cls, "get_Count", handle)]


def test_an_index_built_over_one_name_or_several():
    f = io.BytesIO(TEXT)
    root, item, other = xml.XmlName("root"), xml.XmlName("item"), xml.XmlName("other")
    with balanced(f):
        with xml.XmlIndex2(f) as index:
            assert index.count == 0 and list(index.offsets_pos) == []
            index.build(root, item, "_")
            assert index.count == 2 and list(index.offsets_pos) == [TEXT.index(b"<item"), TEXT.rindex(b"<item")]
            index.build(root_name=root, split_names=[other, item], symbol_to_replace_illegal="_")
            assert list(index.offsets_pos) == [TEXT.index(b"<item"), TEXT.rindex(b"<item"), TEXT.index(b"<other")]
            index.build(root, (other,), "_")  # any sized sequence
            assert index.count == 1
        del index
    assert f.closed


# name: a document the index splits at its <item> and <other> elements
GRAMMAR = {
    "comments": b"<root><!-- <item/> --><item>a</item><!--<other>--></root>",
    "CDATA": b"<root><item><![CDATA[<item/><other>]]></item><other/></root>",
    "attribute values": b"<root><item a='&lt;x' b=\"/>\"/><other c='>'>x</other><item d='&lt;item&gt;'/></root>",
    "processing instructions": b"<?xml version='1.0'?><?item x?><root><?other?><item/></root>",
    "prefixes and lookalikes": b"<root xmlns:p='urn:p'><p:item/><items/><itemx/><other/><p:other></p:other></root>",
    "entities": b"<!DOCTYPE root [<!ENTITY e '&lt;item/&gt;'>]>\r\n<root>&e;<item>&e;</item>\r\n<other/></root>",
    "nested and pretty-printed": b"<root>\n  <item>\n    <other>\n      <item/>\n    </other>\n  </item>\n</root>\n",
    # in the encoding the document's mark or declaration names: the offsets count its bytes
    "ISO-8859-1": '<?xml version="1.0" encoding="ISO-8859-1"?>\n<root><item>caf\xe9</item><other>\xe9</other></root>'
                  .encode("latin-1"),
    "windows-1252": '<?xml version="1.0" encoding="windows-1252"?><root>\u20ac<item>\u2019</item><other/></root>'
                    .encode("cp1252"),
    "ISO-8859-15": '<?xml version="1.0" encoding="ISO-8859-15"?><root><item>\u0152\u20ac</item><other/></root>'
                   .encode("iso8859-15"),
    "US-ASCII": b'<?xml version="1.0" encoding="US-ASCII"?><root><item>&#xe9;</item><other/></root>',
    "UTF-8 with a mark": b'\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8"?><root><item>\xc3\xa9</item><other/></root>',
    "UTF-16 LE with a mark": '\ufeff<?xml version="1.0" encoding="UTF-16"?><root>\u4e2d<item/><other>\xe9</other></root>'
                             .encode("utf-16-le"),
    "UTF-16 BE with a mark": '\ufeff<?xml version="1.0" encoding="UTF-16"?><root><item>\U0001F600</item><other/></root>'
                             .encode("utf-16-be"),
}


def expat_offsets(data, names):
    """Where Python's expat binding starts each element of a local name in `names`, in document order."""
    parser = expat.ParserCreate()
    found = []
    parser.StartElementHandler = lambda name, _: found.append(parser.CurrentByteIndex) \
        if name.rpartition(":")[2] in names else None
    parser.Parse(data, True)
    return found


@pytest.mark.parametrize("data", GRAMMAR.values(), ids=list(GRAMMAR))
def test_an_index_finds_the_elements_xml_says_are_there(data):
    f = io.BytesIO(data)
    with balanced(f):
        with xml.XmlIndex2(f) as index:
            index.build(xml.XmlName("root"), [xml.XmlName("item"), xml.XmlName("other")], "_")
            offsets = list(index.offsets_pos)
            assert index.count == len(offsets)
        del index
    assert offsets == expat_offsets(data, {"item", "other"}) and offsets


# text, the line ElementTree stops at
NOT_WELL_FORMED = [
    (b"", 1),
    (b"<root>\n<item>\n</root>", 3),
    (b"<root>\n<item a='1' a='2'/></root>", 2),
    (b"<root/>\n<item/>", 2),
    (b"<root>\n\n<item>&nbsp;</item></root>", 3),
]


@pytest.mark.parametrize("data, line", NOT_WELL_FORMED)
def test_an_index_over_a_text_that_is_no_well_formed_xml_is_refused_naming_the_line(data, line):
    with pytest.raises(ET.ParseError) as parsed:
        ET.fromstring(data)
    assert parsed.value.position[0] == line
    f = io.BytesIO(data)
    with balanced(f):
        with xml.XmlIndex2(f) as index:
            with pytest.raises(RuntimeError, match=r"^Proxy error\(XmlException\): The text is no well-formed XML on "
                                                   r"line %d: " % line):
                index.build(xml.XmlName("root"), xml.XmlName("item"), "_")
            assert index.count == 0 and list(index.offsets_pos) == []
        del index


def test_an_index_over_a_document_in_an_encoding_it_does_not_know_is_refused_naming_it():
    f = io.BytesIO(b'<?xml version="1.0" encoding="Shift_JIS"?><root><item/></root>')
    with balanced(f):
        with xml.XmlIndex2(f) as index:
            with pytest.raises(RuntimeError, match=r'^Proxy error\(XmlException\): The text is no well-formed XML on line 1: '
                                                   r'the encoding "Shift_JIS" is not known$'):
                index.build(xml.XmlName("root"), xml.XmlName("item"), "_")
            assert index.count == 0
        del index


def test_index_refusals():
    with pytest.raises(TypeError, match=r"^can't build Stream from 'str'$"):
        xml.XmlIndex2("a.xml")
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null\. \(Parameter "
                                           r"'stream'\)$"):
        xml.XmlIndex2(None)
    index = xml.XmlIndex2(io.BytesIO(TEXT))
    root = xml.XmlName("root")
    # The managed side reads the elements through the list callbacks: the converter's error ends the call.
    with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: can't build XmlName value "
                                           "from 'int'$"):
        index.build(root, [root, 5], "_")
    # A str: a sequence of one-character strings.
    with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: can't build XmlName value "
                                           "from 'str'$"):
        index.build(root, "item", "_")
    with pytest.raises(TypeError) as e:
        index.build(root, root, "ab")
    assert e.value.args == (["string must contain one UTF-16 code unit",
                             "can't build Array value from 'tarnex.terrava.common.formats.xml.XmlName'"],)
    assert index.count == 0


def test_names_and_namespaces():
    n = xml.XmlName(local_name="item")
    assert n.local_name == "item" and n.equals_name("item") and not n.equals_name(name_of_local="x")
    assert xml.XmlName(None).local_name is None
    with pytest.raises(TypeError, match=r"^can't build String from 'int'$"):
        xml.XmlName(1)
    q = xml.XmlQualifiedNamespace()
    q.prefix, q.uri = "gml", "http://www.opengis.net/gml"
    assert (q.prefix, q.uri) == ("gml", "http://www.opengis.net/gml")
    q.prefix = None
    assert q.prefix is None
    with pytest.raises(TypeError, match=r"^can't build String from 'int'$"):
        q.uri = 1
    with pytest.raises(TypeError, match="^cannot delete the property 'uri' of "
                                        r"'tarnex\.terrava\.common\.formats\.xml\.XmlQualifiedNamespace' objects$"):
        del q.uri
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        xml.XmlQualifiedNamespace("gml")


def test_the_disposable_adapter_failing_is_chained_for_the_disposable_types(run):
    r = run("""
import io, tarnex.terrava as tt
x = tt.common.formats.xml
for use in (lambda: x.TrackingXmlReader(io.BytesIO(), True), x.XmlIndex._type_of, lambda: x.XmlName("a")):
    try:
        use()
        print("ok")
    except TypeError as e:
        print(e.args[0], "|", e.__cause__.args[0].split(" - ")[1])
""", {"TARNEX_STANDIN_MISSING": "Tarnex.WrpGen.Interop.SiApiDisposable:btp_IsAssignable"})
    assert r.returncode == 0, r.stderr
    line = "one or more refereced type is not initialized | Method 'btp_IsAssignable' not found (error=%d)" % (
        standin.MISSING_METHOD)
    assert r.stdout.splitlines() == [line, line, "ok"]


@pytest.mark.parametrize("setup, lines", [
    ("c.break_module_def(c.init_module('xml'))", [MODULE_ERROR % (-1003, XM), "SystemError"]),
    ("poison(c.init_module('xml').XmlIndex2, '_implicit_interfaces')",
     [TYPE_ERROR % (-1018, XM + ".XmlIndex2"), "LookupError: refused _implicit_interfaces"]),
    ("poison(c.init_module('xml').XmlReaderExtensions, '_tarnex_clr_host')",
     [TYPE_ERROR % (-1016, XM + ".XmlReaderExtensions"), "LookupError: refused _tarnex_clr_host"]),
    ("c.refuse_addition('XmlName')",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.XmlName>" % (XM, XM),
      "LookupError: refused XmlName"]),
    ("c.refuse_addition('__package__')", [MODULE_ERROR % (-1022, XM), "LookupError: refused __package__"]),
])
def test_a_failing_step_of_the_copy_ends_the_module_with_the_step_code(run, setup, lines):
    r = run(COPY % (setup, "xml"), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines
