"""KML read as XML says, against Python's own `xml.etree.ElementTree`: comments, CDATA sections, entities,
namespaces and prefixes, attribute values holding '>' and '/>', pretty-printed and CRLF texts give the
placemarks ElementTree finds, each with the geometry its elements describe and its own text as its string
form; a placemark still open where the text ends fails the open naming the line it starts on; a text that is no well-formed XML (an end tag closing another element inside a placemark among them) fails
naming the line and column where Python's expat stops, whatever a mutation made of it; a document in the encoding
its mark or declaration names reads as ElementTree reads it, and the document's own entities hold inside a
placemark; a tuple with white space after its commas reads as one, and tuples that do not read name their
coordinates element; the elements a KML 2.0 or 2.1 Schema names as substitutes for Placemark are placemarks.
(Encodings by their names, byte for byte, and a mark against its declaration:
tests/formats/test_kml_encodings.py; memory refused at any charge of a read: tests/standin/test_refused_makers.py.)"""
import codecs
import io
import re
import xml.etree.ElementTree as ET
import xml.parsers.expat as expat

import pytest

import tarnex.terrava as tt
from mutations import mutants

G = tt.geometries
KML_NS = "http://www.opengis.net/kml/2.2"
GEOMETRIES = {"Point", "LineString", "LinearRing", "Polygon", "MultiGeometry"}
UNREAD = {"Model", "Track", "MultiTrack"}  # geometries the reader refuses by name
FORMAT_ERROR = re.compile(r"^Proxy error\(FormatException\): Invalid KML geometry on line (\d+)(?:, column (\d+))?: ")
REFUSED = "Proxy error(FormatException): Invalid KML geometry "


def open_kml(data):
    if isinstance(data, str):
        data = data.encode()
    return tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(data)), tt.formats.kml.KmlOptions())


def point(p):
    if p.is_empty:
        return ()
    return (p.x, p.y, p.z) if p.has_z else (p.x, p.y)


def shape(g):
    """A geometry the layer gives as (kind, coordinates), members and rings nested."""
    kind = type(g).__name__
    if kind == "Point":
        return kind, point(g)
    if kind in ("LineString", "LinearRing"):
        return kind, [point(p) for p in g]
    if kind == "Polygon":
        rings = [g.exterior_ring] + [g.get_interior_ring(i) for i in range(g.interior_rings_count)]
        return kind, [[point(p) for p in ring] for ring in rings]
    assert kind == "GeometryCollection", kind
    return kind, [shape(m) for m in g]


def read(data):
    """Each feature of the layer as (its text, its geometry's shape or None)."""
    with open_kml(data) as layer:
        return [(str(f), None if f.geometry is None else shape(f.geometry)) for f in layer]


# ---- the oracle: ElementTree's reading of the same text ----

def local(element):
    return element.tag.rpartition("}")[2] if isinstance(element.tag, str) else None


def child(element, name):
    return next((c for c in element if local(c) == name), None)


NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def number(text):
    if not NUMBER.fullmatch(text):
        raise ValueError(text)
    return float(text)


class TupleFault(ValueError):
    """A coordinates element whose tuples do not read: the refusal names it."""

    def __init__(self, element):
        super().__init__(element.text)
        self.element = element


def tuples(element):
    """The lon,lat[,alt] tuples of the element's coordinates, as floats; tuples apart by XML's white space but
    for white space after a comma, which stands inside a tuple."""
    c = child(element, "coordinates") if element is not None else None
    out = []
    for t in re.split(r"(?<![, \t\r\n])[ \t\r\n]+", c.text or "") if c is not None else []:
        if not t:
            continue
        try:
            numbers = tuple(number(v.lstrip(" \t\r\n")) for v in t.split(","))
        except ValueError:
            raise TupleFault(c) from None
        if len(numbers) not in (2, 3):
            raise TupleFault(c)
        out.append(numbers)
    return out


def etree_shape(e):
    kind = local(e)
    if kind == "Point":
        found = tuples(e)
        if not found:
            return kind, ()  # the empty point
        if len(found) > 1:
            raise TupleFault(child(e, "coordinates"))
        return kind, found[0]
    if kind in ("LineString", "LinearRing"):
        return kind, tuples(e)
    if kind == "Polygon":
        outer = [b for b in e if local(b) == "outerBoundaryIs"]
        holes = [r for b in e if local(b) == "innerBoundaryIs" for r in b if local(r) == "LinearRing"]
        if len(outer) > 1 or any(len([r for r in b if local(r) == "LinearRing"]) > 1 for b in outer):
            raise ValueError("a second outer ring")
        if holes and not outer:
            raise ValueError("holes without an outer ring")
        return kind, [tuples(child(b, "LinearRing")) for b in outer] + [tuples(r) for r in holes]
    return "GeometryCollection", [etree_shape(m) for m in e if local(m) in GEOMETRIES]


def placemark_shape(p):
    """The shape of a placemark's geometry elements, as the KML converters read them: none, its one, or a
    collection of them all in document order; an unread one wherever it stands raises."""
    elements = [c for c in p if local(c) in GEOMETRIES | UNREAD]
    unread = [local(g) for g in elements if local(g) in UNREAD]
    if unread:
        raise ValueError(unread[0])
    shapes = [etree_shape(g) for g in elements]
    if len(shapes) > 1:
        return "GeometryCollection", shapes
    return shapes[0] if shapes else None


def etree_features(data, refused=None):
    """Each placemark ElementTree finds (outermost first, in document order) with the shape of its geometry
    elements (placemark_shape); one whose geometry does not read raises, or with a list `refused`, is put in it
    by its index and ends the list (followed, for tuples that do not read, by the index of their coordinates
    element among all the elements, in document order: element_places)."""
    root = ET.fromstring(data)
    found = []
    for p in root.iter():
        if local(p) == "Placemark":
            try:
                found.append(placemark_shape(p))
            except (AssertionError, ValueError) as e:
                if refused is None:
                    raise
                refused.append(len(found))
                if isinstance(e, TupleFault):
                    refused.append(list(root.iter()).index(e.element))
                break
    return found


# the faults expat finds only where the text ends
UNCLOSED = {expat.errors.codes[getattr(expat.errors, name)] for name in (
    "XML_ERROR_NO_ELEMENTS", "XML_ERROR_UNCLOSED_TOKEN", "XML_ERROR_UNCLOSED_CDATA_SECTION",
    "XML_ERROR_PARTIAL_CHAR")}


class Deep(Exception):
    pass


DECLARED = re.compile(rb"""\A(?:\xef\xbb\xbf)?<\?xml[ \t\r\n][^>]*?encoding[ \t\r\n]*=[ \t\r\n]*["']([^"']*)["']""")


def expat_refusal(data):
    """How the layer must refuse `data` by where Python's expat stops reading it, None for a text it reads
    whole: an element open where the text ends is the outermost placemark then open left unclosed, on the line
    its start tag is on; elements nested 65 below the root stop at the deepest; an encoding that Python's expat
    takes from no codec, or from a multi-byte one, is not known."""
    parser = expat.ParserCreate()
    elements = []  # the open elements, as (local name, line)

    def start(name, _):
        elements.append((name.rpartition(":")[2], parser.CurrentLineNumber))
        if len(elements) > 65:
            raise Deep(parser.CurrentLineNumber, parser.CurrentColumnNumber)

    parser.StartElementHandler = start
    parser.EndElementHandler = lambda _: elements.pop()
    declared = DECLARED.match(data)
    try:
        try:
            parser.Parse(data, True)
        except (LookupError, ValueError):  # a codec Python does not know, or a multi-byte one
            assert declared and b"\n" not in data[:declared.end()], data
            return 'on line 1, column %d: the encoding "%s" is not known' % (declared.start(1), declared.group(1).decode())
    except Deep as d:
        return "on line %d, column %d: the elements nest deeper than 64 levels" % d.args
    except expat.ExpatError as e:
        marks = [line for name, line in elements if name == "Placemark"]
        if marks and e.code in UNCLOSED:
            return "on line %d: the Placemark element is not closed" % marks[0]
        return "on line %d, column %d: the text is no well-formed XML: %s" % (e.lineno, e.offset, expat.ErrorString(e.code))
    return None


def placemark_lines(data):
    """The line each outermost placemark starts on, by Python's expat."""
    parser = expat.ParserCreate()
    depth, inside, lines = [0], [0], []

    def start(name, _):
        depth[0] += 1
        if not inside[0] and name.rpartition(":")[2] == "Placemark":
            inside[0] = depth[0]
            lines.append(parser.CurrentLineNumber)

    def end(_):
        if depth[0] == inside[0]:
            inside[0] = 0
        depth[0] -= 1

    parser.StartElementHandler, parser.EndElementHandler = start, end
    parser.Parse(data, True)
    return lines


def element_places(data):
    """The line and column of each element's start tag, in document order, by Python's expat."""
    parser = expat.ParserCreate()
    places = []
    parser.StartElementHandler = lambda *_: places.append((parser.CurrentLineNumber, parser.CurrentColumnNumber))
    parser.Parse(data, True)
    return places


# ---- what a text search got wrong ----

AT_1_2 = "<Point><coordinates>1,2</coordinates></Point>"
# name: (a document around {}, the placemark in it); each reads as one point at 1,2
HIDDEN = {
    "a commented-out placemark": (
        "<kml><Document><!-- <Placemark><Point><coordinates>9,9</coordinates></Point></Placemark> -->{}"
        "</Document></kml>", "<Placemark>%s</Placemark>" % AT_1_2),
    "CDATA naming a placemark": (
        "<kml>{}</kml>", "<Placemark><description><![CDATA[<p>see <Placemark>x</Placemark></p>]]></description>%s"
        "</Placemark>" % AT_1_2),
    "an end tag in a comment": ("<kml>{}</kml>", "<Placemark><!-- </Placemark> -->%s</Placemark>" % AT_1_2),
    "an attribute value holding '/>'": ("<kml>{}</kml>", '<Placemark id="a/>b">%s</Placemark>' % AT_1_2),
}


@pytest.mark.parametrize("document, placemark", HIDDEN.values(), ids=list(HIDDEN))
def test_what_comments_cdata_and_attributes_hold_is_no_placemark(no_leak, document, placemark):
    text = document.format(placemark)
    assert etree_features(text) == [("Point", (1.0, 2.0))]
    assert read(text) == [(placemark, ("Point", (1.0, 2.0)))]


# ---- a placemark left open ----

def folder_of_300(fault):
    """300 placemarks in a folder, the 150th over three lines with its end tag lost, or with `</Folder>` in its
    place, or the text ending inside it; and the line the 150th starts on."""
    marks = ["<Placemark><name>%d</name><Point><coordinates>%d,%d</coordinates></Point></Placemark>" % (i, i, -i)
             for i in range(1, 301)]
    marks[149] = marks[149].replace("<name>", "\n<name>").replace("<Point>", "\n<Point>")
    marks[149] = marks[149].replace("</Placemark>", {"lost": "", "closed by </Folder>": "</Folder>"}.get(fault, "</Placemark>"))
    text = '<?xml version="1.0" encoding="UTF-8"?>\n<kml xmlns="%s">\n<Document>\n<Folder>\n%s\n</Folder>\n' \
           '</Document>\n</kml>\n' % (KML_NS, "\n".join(marks))
    if fault == "the text ends inside it":
        text = text[:text.index("</Point></Placemark>", text.index("<name>150<"))]
    return text, text[:text.index("<name>150<")].count("\n")


def test_a_placemark_still_open_where_the_text_ends_fails_the_open_naming_its_line(no_leak):
    text, line = folder_of_300("the text ends inside it")
    with pytest.raises(ET.ParseError) as parsed:
        ET.fromstring(text)
    assert line == 154 and parsed.value.position[0] != line  # expat stops elsewhere: the line is the placemark's
    with pytest.raises(RuntimeError) as e:
        open_kml(text)
    assert str(e.value) == REFUSED + "on line %d: the Placemark element is not closed" % line
    assert str(e.value) == REFUSED + expat_refusal(text.encode())


def expat_fault(data):
    """Python's expat's words, line and column for a text it refuses."""
    parser = expat.ParserCreate()
    with pytest.raises(expat.ExpatError) as e:
        parser.Parse(data, True)
    return expat.ErrorString(e.value.code), e.value.lineno, e.value.offset


# A placemark starting on line 11 whose end tags go wrong further down: expat's fault where it is, never "not
# closed" for a placemark that an end tag meets.
MISMATCHED = "\n".join(["<kml><Document>"] + ["<!-- %d -->" % i for i in range(2, 11)] + [
    "<Placemark>", "<name>Quay</name>", "<ExtendedData>", '<Data name="built">', "<value>1890</value>",
    "</Data>", "</ExtendedData>", "<Point>",
    "<coordinates>4.4792,51.9055</coordinates>" + " " * 19 + "</Point>", "</Placemark>",
    "</Document></kml>", ""])
INSIDE = {
    "</Pointt>": MISMATCHED.replace(" </Point>", " </Pointt>"),
    "a missing </coordinates>": MISMATCHED.replace("</coordinates>", ""),
    "</Dataa> inside ExtendedData": MISMATCHED.replace("</Data>", "</Dataa>"),
    "</Placemark> lost": folder_of_300("lost")[0],
    "</Folder> for </Placemark>": folder_of_300("closed by </Folder>")[0],
}


@pytest.mark.parametrize("name", INSIDE)
def test_an_end_tag_closing_another_element_inside_a_placemark_fails_as_expat_says(no_leak, name):
    data = INSIDE[name].encode()
    words, line, column = expat_fault(data)
    assert words == "mismatched tag"
    if name in ("</Pointt>", "a missing </coordinates>"):
        assert line == 19 and column > 40  # at the Point's end tag, 8 lines below the placemark's start
    with pytest.raises(RuntimeError) as e:
        open_kml(data)
    assert str(e.value) == REFUSED + "on line %d, column %d: the text is no well-formed XML: %s" % (line, column, words)
    assert str(e.value) == REFUSED + expat_refusal(data)


# text, the line and column ElementTree stops at
NOT_WELL_FORMED = [
    ("", (1, 0)),
    ("<kml>\n<Placemark>%s</Placemark>\n</kml>\n<kml/>\n" % AT_1_2, (4, 0)),  # two documents
    ("<kml>\n<Document>\n<Placemark>%s</Placemark>\n</kml>\n" % AT_1_2, (4, 2)),  # a Document closed by </kml>
    ("<kml>\n<Placemark>%s</Placemark>\n<name>a &amp b</name></kml>" % AT_1_2, (3, 12)),
    ("<kml>\r\n<Placemark>%s</Placemark>\r\n<name a='1' a='2'/></kml>" % AT_1_2, (3, 12)),
    # inside a placemark that is closed: the fault where it is, not an element left open
    ("<kml>\n<Placemark>\n<name>a & b</name>%s</Placemark>\n</kml>" % AT_1_2, (3, 9)),
    ("<kml><Placemark>\n<name>a</name>\n<Point><coordinates>1,2</coordinates></Point\n x></Placemark></kml>", (4, 1)),
    ("<kml><Placemark><name>caf\xe9</name>%s</Placemark></kml>" % AT_1_2, (1, 25)),  # Latin-1 undeclared
    ('<?xml version="1.0" encoding="US-ASCII"?>\n<kml><Placemark><name>caf\xe9</name></Placemark></kml>', (2, 25)),
]


@pytest.mark.parametrize("text, position", NOT_WELL_FORMED)
def test_a_text_that_is_no_well_formed_xml_fails_naming_the_line_and_column(no_leak, text, position):
    data = text.encode("latin-1")
    with pytest.raises(ET.ParseError) as parsed:
        ET.fromstring(data)
    assert parsed.value.position == position
    with pytest.raises(RuntimeError) as e:
        open_kml(data)
    assert FORMAT_ERROR.match(str(e.value)).groups() == tuple(str(n) for n in position)
    assert str(e.value) == REFUSED + expat_refusal(data)
    assert ": the text is no well-formed XML: " + str(parsed.value).rpartition(":")[0] in str(e.value)


# Hand-written tuples with white space after their commas: no tuple ends in a comma, so the white space stands
# inside a tuple. name: (the coordinates' text, the shape of the LineString they give, as floats read the
# numbers written, or the tuple the open is refused naming)
SPACED = {
    "a space after each comma": ("-123.115786, 49.283323", [(float("-123.115786"), float("49.283323"))]),
    "with an altitude": ("1.5, -2.25, 30  4,5", [(1.5, -2.25, 30.0), (4.0, 5.0)]),
    "a line break and a tab after commas": ("\n  0,0,\n 1\n  2,\t3\n", [(0.0, 0.0, 1.0), (2.0, 3.0)]),
    "a comma that starts a tuple": ("1 ,2", "1"),
    "four ordinates once joined": ("0,0 1,2, 3,4", "1,2, 3,4"),
    "a comma that ends the text": ("0,0 1,2, ", "1,2,"),
    "two tuples, a space after each comma": ("0, 0 1,\r\n2", [(0.0, 0.0), (1.0, 2.0)]),
    # white space after both commas of a tuple: each piece after a comma joined to it
    "spaces after both commas of each tuple": ("0, 0, 7  1, 1, 8", [(0.0, 0.0, 7.0), (1.0, 1.0, 8.0)]),
    "line breaks after both commas": ("7,\n8,\n9 10,11", [(7.0, 8.0, 9.0), (10.0, 11.0)]),
    "a tab after the second comma only": ("3,4,\t5", [(3.0, 4.0, 5.0)]),
    "four ordinates joined by spaces": ("1, 2, 3, 4", "1, 2, 3, 4"),
}


@pytest.mark.parametrize("name", SPACED)
def test_a_tuple_with_white_space_after_its_commas_reads_as_one(no_leak, name):
    coordinates, expected = SPACED[name]
    text = ("<kml><Document>\n<Placemark>\n  <name>hand-written</name>\n  <LineString>\n"
            "    <coordinates>%s</coordinates>\n  </LineString>\n</Placemark>\n</Document></kml>\n" % coordinates)
    if isinstance(expected, list):
        assert etree_features(text) == [("LineString", expected)]
        assert [s for _, s in read(text)] == [("LineString", expected)]
        return
    refused = []
    etree_features(text, refused)
    line, column = element_places(text.encode())[refused[1]]
    assert (line, column) == (5, 4)
    with pytest.raises(RuntimeError) as e:
        open_kml(text)
    assert str(e.value) == REFUSED + "on line %d, column %d: the coordinate tuple '%s' is not lon,lat[,alt]" % (
        line, column, expected)


def test_a_placemark_over_several_lines_is_refused_where_its_fault_stands(no_leak):
    """Tuples that do not read name their coordinates element's line and column, an unread geometry its own
    line."""
    text = ("<kml><Document>\n<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>\n"
            "<Placemark>\n  <name>two</name>\n  <Point>\n    <coordinates>1,2 3,4</coordinates>\n  </Point>\n"
            "</Placemark>\n</Document></kml>\n")
    start = placemark_lines(text.encode())[1]
    refused = []
    etree_features(text, refused)
    line, column = element_places(text.encode())[refused[1]]
    assert start == 3 and (line, column) == (6, 4) == (text[:text.index("1,2 3,4")].count("\n") + 1, 4)
    with pytest.raises(RuntimeError) as e:
        open_kml(text)
    assert str(e.value) == REFUSED + "on line %d, column %d: a Point has one coordinate tuple" % (line, column)
    for unread in sorted(UNREAD):
        model = text.replace("<Point>\n    <coordinates>1,2 3,4</coordinates>\n  </Point>",
                             "<Point><coordinates>5,6</coordinates></Point>\n  <gx:%s xmlns:gx='urn:gx'>\n"
                             "  </gx:%s>" % (unread, unread), 1)
        # The unread one is refused after a Point as where it is first, named by its own line.
        first = model.replace("<Point><coordinates>5,6</coordinates></Point>", "", 1)
        line = model[:model.index("<gx:")].count("\n") + 1
        assert line == first[:first.index("<gx:")].count("\n") + 1 and line != start
        for data in (model, first):
            with pytest.raises(ValueError):
                etree_features(data)
            with pytest.raises(RuntimeError) as e:
                open_kml(data)
            assert str(e.value) == REFUSED + "on line %d: the %s element is a geometry this reader does not read" % (
                line, unread)


GX = "xmlns:gx='http://www.google.com/kml/ext/2.2'"
# name: (a placemark, the shape of its geometry, or the line of the element its open is refused naming)
SEVERAL = {
    "two geometries": ("<Placemark><Point><coordinates>1,2</coordinates></Point>\n<Polygon><outerBoundaryIs>"
                       "<LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates></LinearRing></outerBoundaryIs>"
                       "</Polygon></Placemark>",
                       ("GeometryCollection", [("Point", (1.0, 2.0)),
                                               ("Polygon", [[(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 0.0)]])])),
    "a second Point": ("<Placemark><Point><coordinates>1,2</coordinates></Point><name>x</name>"
                       "<Point><coordinates>3,4,5</coordinates></Point></Placemark>",
                       ("GeometryCollection", [("Point", (1.0, 2.0)), ("Point", (3.0, 4.0, 5.0))])),
    "a LineString after a Point": ("<Placemark><Point><coordinates></coordinates></Point>"
                                   "<LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark>",
                                   ("GeometryCollection", [("Point", ()), ("LineString", [(1.0, 2.0), (3.0, 4.0)])])),
    "a MultiGeometry, then a Point": ("<Placemark><MultiGeometry><Point><coordinates>1,2</coordinates></Point>"
                                      "</MultiGeometry><Point><coordinates>3,4</coordinates></Point></Placemark>",
                                      ("GeometryCollection", [("GeometryCollection", [("Point", (1.0, 2.0))]),
                                                              ("Point", (3.0, 4.0))])),
    "a point then a track": ("<Placemark %s><Point><coordinates></coordinates></Point>\n<gx:Track>"
                             "<gx:coord>100.55 13.79 0</gx:coord></gx:Track></Placemark>" % GX, 3),
    "a point, a line string, a model": ("<Placemark><Point><coordinates>1,2</coordinates></Point><LineString>"
                                        "<coordinates>1,2 3,4</coordinates></LineString>\n\n<Model/></Placemark>", 4),
}


@pytest.mark.parametrize("name", SEVERAL)
def test_a_placemark_of_several_geometries_gives_them_all_or_names_the_one_it_refuses(no_leak, name):
    placemark, expected = SEVERAL[name]
    text = "<kml><Document>\n%s\n<Placemark>%s</Placemark>\n</Document></kml>" % (placemark, AT_1_2)
    if isinstance(expected, int):
        with pytest.raises(ValueError):
            etree_features(text)
        unread = re.search(r"<(?:gx:)?(Track|MultiTrack|Model)\b", placemark).group(1)
        with pytest.raises(RuntimeError) as e:
            open_kml(text)
        assert str(e.value) == REFUSED + "on line %d: the %s element is a geometry this reader does not read" % (
            expected, unread)
        return
    assert etree_features(text) == [expected, ("Point", (1.0, 2.0))]
    assert [s for _, s in read(text)] == [expected, ("Point", (1.0, 2.0))]
    with open_kml(text) as layer:
        g = next(iter(layer)).geometry
    assert type(g) is G.GeometryCollection and g.count == len(expected[1])


# ---- a corpus of valid KML, as people write it ----

GOOGLE = """<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2" xmlns:gx="http://www.google.com/kml/ext/2.2">
  <Document>
    <name>Harbour &amp; quays</name>
    <Style id="quay"><LineStyle><color>ff0000ff</color><width>4</width></LineStyle></Style>
    <!-- the ferry landing is gone:
    <Placemark><Point><coordinates>9,9</coordinates></Point></Placemark>
    -->
    <Folder>
      <name>Landings</name>
      <Placemark id="p1">
        <name>North pier</name>
        <description><![CDATA[<b>Open</b> 06:00-22:00 <Placemark>not one</Placemark> ]]></description>
        <styleUrl>#quay</styleUrl>
        <Point>
          <extrude>1</extrude>
          <altitudeMode>relativeToGround</altitudeMode>
          <coordinates>4.4792,51.9055,12.5</coordinates>
        </Point>
      </Placemark>
      <Placemark>
        <name>Quay wall</name>
        <ExtendedData><Data name="built"><value>1890</value></Data></ExtendedData>
        <LineString>
          <tessellate>1</tessellate>
          <coordinates>
            4.47,51.9,0
            4.48,51.91,0
            4.5,51.91,0
          </coordinates>
        </LineString>
      </Placemark>
      <Placemark>
        <name>Basin</name>
        <Polygon>
          <outerBoundaryIs>
            <LinearRing>
              <coordinates>4.46,51.89 4.47,51.89 4.47,51.9 4.46,51.89</coordinates>
            </LinearRing>
          </outerBoundaryIs>
          <innerBoundaryIs>
            <LinearRing><coordinates>4.462,51.892 4.465,51.892 4.465,51.895 4.462,51.892</coordinates></LinearRing>
          </innerBoundaryIs>
        </Polygon>
      </Placemark>
    </Folder>
    <Placemark>
      <name>Buoys</name>
      <MultiGeometry>
        <Point><coordinates>4.51,51.92</coordinates></Point>
        <Point><coordinates>4.52,51.93</coordinates></Point>
        <LineString><coordinates>4.51,51.92 4.52,51.93</coordinates></LineString>
      </MultiGeometry>
    </Placemark>
    <Placemark><name>No place yet</name></Placemark>
    <Placemark/>
  </Document>
</kml>
"""

PREFIXED = """<?xml version='1.0' encoding='utf-8'?>
<?xml-stylesheet type="text/xsl" href="show.xsl"?>
<k:kml xmlns:k="http://www.opengis.net/kml/2.2" xmlns:atom="http://www.w3.org/2005/Atom">
<k:Document><atom:author><atom:name>Ann</atom:name></atom:author>
<k:Placemark><k:name>one</k:name><k:Point><k:coordinates>-73.98,40.75</k:coordinates></k:Point></k:Placemark>
<k:Placemark><k:LineString><k:coordinates>0,0 1e1,-2.5E-1 3,4,5</k:coordinates></k:LineString></k:Placemark>
</k:Document></k:kml>
"""

# Entities and character references stand for their characters (also in coordinates), and attribute values
# may hold '>' and '/>' and quote either way.
ESCAPED = """<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
<Placemark id='a>b' targetId="c/>d"><name>Fish &amp; chips &lt;/Placemark&gt; &#169; caf&#xE9;</name>
<Point><coordinates>&#49;.5,&#x32; </coordinates></Point></Placemark>
<Placemark id="&quot;/>&quot;"><Snippet maxLines="2">&lt;Placemark&gt;</Snippet>
<Point><coordinates><![CDATA[ 7,8 ]]></coordinates></Point></Placemark>
<Placemark><Point><coordinates>3,<!-- the Y -->4</coordinates></Point></Placemark>
</Document></kml>
"""

NON_ASCII = "\ufeff" + """<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
\t<Placemark><name>Zürich Hauptbahnhof 中央駅</name><Point><coordinates>8.5402,47.3782</coordinates></Point></Placemark>
\t<Placemark><name>ø</name><Point><coordinates>\t10.75,59.91\n</coordinates></Point></Placemark>
</Document></kml>
"""

# The document's own entities stand for their text inside a placemark as outside it.
OWN_ENTITIES = """<?xml version="1.0"?>
<!DOCTYPE kml [
  <!ENTITY here "4.4792,51.9055">
  <!ENTITY quay "<Point><coordinates>4.5,51.91</coordinates></Point>">
  <!ENTITY city "Rotterdam">
]>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><name>&city;</name>
<Placemark><name>&city; pier</name><Point><coordinates>&here;</coordinates></Point></Placemark>
<Placemark><name>Quay</name>&quay;</Placemark>
<Placemark><LineString><coordinates>&here; 5,52</coordinates></LineString></Placemark>
</Document></kml>
"""

RINGS = """<kml><Document>
<Placemark><name>ring</name><LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates></LinearRing></Placemark>
<Placemark><MultiGeometry><LinearRing><coordinates>0,0,1 2,0,1 2,2,1 0,0,1</coordinates></LinearRing>
<Point><coordinates>5,5</coordinates></Point></MultiGeometry></Placemark>
</Document></kml>
"""

# A location-history export: a placemark without a place has an empty point; the others keep theirs.
HISTORY = """<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
<Placemark><name>home</name><Point><coordinates>4.48,51.92</coordinates></Point></Placemark>
<Placemark><name>signal lost</name><Point><coordinates></coordinates></Point></Placemark>
<Placemark><name>signal lost again</name><Point><coordinates/></Point></Placemark>
<Placemark><name>work</name><Point><coordinates>4.5,51.9</coordinates></Point></Placemark>
</Document></kml>
"""

# Holes as some writers put them: every one in one innerBoundaryIs, or the outer boundary last.
HOLES = """<kml><Document>
<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 9,0 9,9 0,0</coordinates></LinearRing>
</outerBoundaryIs><innerBoundaryIs>
<LinearRing><coordinates>1,1 2,1 2,2 1,1</coordinates></LinearRing>
<LinearRing><coordinates>5,5 6,5 6,6 5,5</coordinates></LinearRing>
</innerBoundaryIs></Polygon></Placemark>
<Placemark><Polygon><innerBoundaryIs><LinearRing><coordinates>1,1 2,1 2,2 1,1</coordinates></LinearRing>
</innerBoundaryIs><outerBoundaryIs><LinearRing><coordinates>0,0 4,0 4,4 0,0</coordinates></LinearRing>
</outerBoundaryIs></Polygon></Placemark>
</Document></kml>
"""

CORPUS = {
    "pretty-printed, as Google Earth writes": GOOGLE,
    "pretty-printed, CRLF": GOOGLE.replace("\n", "\r\n"),
    "prefixed namespaces, a processing instruction": PREFIXED,
    "entities, character references, CDATA, quoted '>'": ESCAPED,
    "a byte order mark, tabs, non-ASCII names": NON_ASCII,
    "one line": " ".join(line.strip() for line in GOOGLE.splitlines()),
    "the document's own entities": OWN_ENTITIES,
    "linear rings": RINGS,
    "empty points among others": HISTORY,
    "holes in one innerBoundaryIs, the outer boundary last": HOLES,
}

@pytest.mark.parametrize("name", CORPUS)
def test_a_corpus_of_valid_kml_reads_feature_for_feature_as_elementtree_reads_it(no_leak, name):
    text = CORPUS[name]
    data = text.encode("utf-8")
    expected = etree_features(data)
    got = read(data)
    assert [s for _, s in got] == expected
    assert len(got) >= 2
    # Each feature's text is its element's span of the file, in order.
    at = 0
    for record, _ in got:
        at = text.index(record, at)
        name_of = re.match(r"<([\w:]+)", record).group(1)
        assert name_of.rpartition(":")[2] == "Placemark"
        assert record.endswith("</%s>" % name_of) or (record.endswith("/>") and "</" not in record)
        at += len(record)


def test_the_records_text_is_the_span_of_its_element(no_leak):
    got = read(GOOGLE)
    assert got[0][0].startswith('<Placemark id="p1">\n        <name>North pier</name>')
    assert got[0][0].endswith("</Point>\n      </Placemark>")
    assert [r for r, _ in got[-2:]] == ["<Placemark><name>No place yet</name></Placemark>", "<Placemark/>"]
    assert [s for _, s in got[-2:]] == [None, None]


# ---- a document in its own encoding ----

NAMES = "caf\u00e9 Z\u00fcrich \u20ac5 \u0152uvre \u2018q\u2019 \u00f8 \u0160 \u4e2d"
# name: (the encoding the declaration names, or None for none; Python's codec; the byte order mark)
ENCODINGS = {
    "UTF-8": ("UTF-8", "utf-8", b""),
    "UTF-8 undeclared": (None, "utf-8", b""),
    "UTF-8 with a mark": ("UTF-8", "utf-8", codecs.BOM_UTF8),
    "UTF-16 LE with a mark": ("UTF-16", "utf-16-le", codecs.BOM_UTF16_LE),
    "UTF-16 BE with a mark": ("UTF-16", "utf-16-be", codecs.BOM_UTF16_BE),
    "UTF-16 LE with a mark, undeclared": (None, "utf-16-le", codecs.BOM_UTF16_LE),
    "UTF-16 BE without a mark": ("UTF-16", "utf-16-be", b""),
    "UTF-16 LE without a mark": ("UTF-16", "utf-16-le", b""),
    "UTF-16 LE without a mark, undeclared": (None, "utf-16-le", b""),
    "latin1": ("latin1", "latin-1", b""),
    "KOI8-R": ("KOI8-R", "koi8-r", b""),
    "windows-1250": ("windows-1250", "cp1250", b""),
    "ISO-8859-1": ("ISO-8859-1", "latin-1", b""),
    "US-ASCII": ("US-ASCII", "ascii", b""),
    "windows-1252": ("windows-1252", "cp1252", b""),
    "windows-1252, in capitals": ("WINDOWS-1252", "cp1252", b""),
    "ISO-8859-15": ("ISO-8859-15", "iso8859-15", b""),
}


def encoded(text, name):
    """The text with its declaration and its names in the encoding `name` (the characters it cannot hold left
    out), and the document as characters."""
    declared, codec, mark = ENCODINGS[name]
    names = "".join(c for c in NAMES if c.encode(codec, "ignore"))
    text = text.replace("North pier", "North pier " + names).replace("Buoys", names + " buoys")
    text = text.replace('<?xml version="1.0" encoding="UTF-8"?>',
                        '<?xml version="1.0"%s?>' % (' encoding="%s"' % declared if declared else ""))
    return mark + text.encode(codec), text


@pytest.mark.parametrize("name", ENCODINGS)
def test_a_document_in_its_declared_encoding_reads_placemark_for_placemark_as_elementtree_reads_it(no_leak, name):
    data, text = encoded(GOOGLE, name)
    expected = etree_features(data)
    got = read(data)
    assert [s for _, s in got] == expected and len(got) == 6
    at = 0
    for record, _ in got:  # each feature's text is its element's span of the document, as characters
        at = text.index(record, at) + len(record)
    names = "".join(c for c in NAMES if c.encode(ENCODINGS[name][1], "ignore"))
    assert "<name>North pier %s</name>" % names in got[0][0] and len(names) >= 6


# multi-byte encodings, an EBCDIC one (its markup's characters are not ASCII's, which expat's map must keep),
# and a name no codec has
@pytest.mark.parametrize("declared", ["UTF-7", "Shift_JIS", "EUC-JP", "GB18030", "Big5", "UTF-32", "IBM037",
                                      "x-unheard-of"])
def test_an_encoding_the_reader_does_not_know_fails_the_open_naming_it(no_leak, declared):
    text = '<?xml version="1.0" encoding="%s"?>\n<kml><Placemark>%s</Placemark></kml>' % (declared, AT_1_2)
    with pytest.raises((ET.ParseError, LookupError, ValueError)):
        ET.fromstring(text.encode())
    with pytest.raises(RuntimeError) as e:
        open_kml(text)
    assert str(e.value) == REFUSED + 'on line 1, column %d: the encoding "%s" is not known' % (
        text.index(declared), declared)



# KML 2.0 and 2.1 files whose placemarks are elements a Schema names as their substitutes (Google Earth wrote
# them from shapefiles): name: (the document, the local names of its records in order)
SHAPEFILE_SCHEMA = (
    '<Schema parent="Placemark" name="S_roads_SSD">\n  <SimpleField type="wstring" name="NAME"></SimpleField>\n'
    '</Schema>\n')
SUBSTITUTES = {
    "KML 2.1, as Google Earth writes a shapefile": (
        '<kml xmlns="http://earth.google.com/kml/2.1">\n<Document>\n' + SHAPEFILE_SCHEMA +
        '<S_roads_SSD>\n  <name>Main Street</name>\n  <NAME>Main</NAME>\n'
        '  <LineString><coordinates>-123.1,49.2 -123.2,49.3</coordinates></LineString>\n</S_roads_SSD>\n'
        '<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>\n'
        '<S_roads_SSD><Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates>'
        '</LinearRing></outerBoundaryIs></Polygon></S_roads_SSD>\n</Document>\n</kml>\n',
        ["S_roads_SSD", "Placemark", "S_roads_SSD"]),
    "KML 2.0, two schemas": (
        '<kml xmlns="http://earth.google.com/kml/2.0"><Document>\n'
        '<Schema parent="Placemark" name="S_cities"/><Schema name="S_towns" parent="Placemark"></Schema>\n'
        '<Folder><S_cities><Point><coordinates>4.5,52.1,3</coordinates></Point></S_cities></Folder>\n'
        '<S_towns><name>x</name><Point><coordinates>5,6</coordinates></Point></S_towns>\n</Document></kml>\n',
        ["S_cities", "S_towns"]),
    "a schema of another parent, and one of none": (
        '<kml><Document>\n<Schema parent="Folder" name="S_folder"/><Schema name="S_data" id="d"/>\n'
        '<S_folder><Placemark><Point><coordinates>1,2</coordinates></Point></Placemark></S_folder>\n'
        '<S_data><Point><coordinates>3,4</coordinates></Point></S_data>\n</Document></kml>\n',
        ["Placemark"]),
}


def etree_records(data):
    """The outermost placemarks and elements a Schema names as their substitutes, with their shapes
    (placemark_shape), by ElementTree."""
    root = ET.fromstring(data)
    names = {"Placemark"} | {e.get("name") for e in root.iter() if local(e) == "Schema" and e.get("parent") == "Placemark"}
    found = []

    def walk(element):
        for c in element:
            if local(c) in names:
                found.append((local(c), placemark_shape(c)))
            else:
                walk(c)
    walk(root)
    return found


@pytest.mark.parametrize("name", SUBSTITUTES)
def test_the_substitutes_a_schema_names_for_placemarks_are_placemarks(no_leak, name):
    data, names = SUBSTITUTES[name]
    expected = etree_records(data)
    assert [n for n, _ in expected] == names and all(s is not None for _, s in expected)
    got = read(data)
    assert [s for _, s in got] == [s for _, s in expected]
    assert all(text.startswith("<%s>" % n) and text.endswith("</%s>" % n) for (text, _), n in zip(got, names))

# ---- a mutated corpus ----

MUTATED = {
    "pretty-printed, as Google Earth writes": CORPUS["pretty-printed, as Google Earth writes"].encode(),
    "entities, character references, CDATA, quoted '>'": CORPUS["entities, character references, CDATA, quoted '>'"].encode(),
    "the document's own entities": OWN_ENTITIES.encode(),
    "windows-1252": encoded(GOOGLE, "windows-1252")[0],
}


@pytest.mark.parametrize("name", MUTATED)
def test_a_mutated_corpus_reads_feature_for_feature_as_elementtree_or_fails_where_expat_stops(no_leak, name):
    outcomes = set()
    for data in mutants(MUTATED[name], 150, len(name)):
        refusal = expat_refusal(data)
        refused = []
        if refusal is None:
            expected = etree_features(data, refused)
        try:
            got = read(data)
        except RuntimeError as e:
            if refusal is None:
                # the first geometry that does not read: tuples by their coordinates element's line and column,
                # others by the line their placemark starts on
                assert refused, data
                where = FORMAT_ERROR.match(str(e)).groups()
                if len(refused) > 1:
                    assert tuple(map(int, where)) == element_places(data)[refused[1]], (data, str(e))
                else:
                    assert int(where[0]) == placemark_lines(data)[refused[0]] and where[1] is None, (data, str(e))
            else:
                assert str(e) == REFUSED + refusal, data
            outcomes.add("refused")
            continue
        assert refusal is None and not refused and [s for _, s in got] == expected, data
        outcomes.add("read")
    assert outcomes == {"read", "refused"}
