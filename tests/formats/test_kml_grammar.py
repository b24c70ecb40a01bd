"""KML read as XML says, against Python's own `xml.etree.ElementTree`: comments, CDATA sections, entities,
namespaces and prefixes, attribute values holding '>' and '/>', pretty-printed and CRLF texts give the
placemarks ElementTree finds, each with the geometry its elements describe and its own text as its string
form; a placemark left open, or closed by another element's end tag, fails the open naming the line it starts
on; a text that is no well-formed XML fails naming a line, whatever a mutation made of it. (Memory refused at
any charge of a read: tests/standin/test_refused_makers.py.)"""
import io
import re
import xml.etree.ElementTree as ET

import pytest

import tarnex.terrava as tt
from mutations import mutants

G = tt.geometries
KML_NS = "http://www.opengis.net/kml/2.2"
GEOMETRIES = {"Point", "LineString", "Polygon", "MultiGeometry"}
FORMAT_ERROR = re.compile(r"^Proxy error\(FormatException\): Invalid KML geometry on line (\d+): ")


def open_kml(data):
    if isinstance(data, str):
        data = data.encode()
    return tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(data)), tt.formats.kml.KmlOptions())


def point(p):
    return (p.x, p.y, p.z) if p.has_z else (p.x, p.y)


def shape(g):
    """A geometry the layer gives as (kind, coordinates), members and rings nested."""
    kind = type(g).__name__
    if kind == "Point":
        return kind, point(g)
    if kind == "LineString":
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


def tuples(element):
    """The lon,lat[,alt] tuples of the element's coordinates, as floats."""
    c = child(element, "coordinates") if element is not None else None
    out = []
    for t in (c.text or "").split() if c is not None else []:
        numbers = tuple(float(v) for v in t.split(","))
        assert len(numbers) in (2, 3), t
        out.append(numbers)
    return out


def etree_shape(e):
    kind = local(e)
    if kind == "Point":
        (only,) = tuples(e)
        return kind, only
    if kind == "LineString":
        return kind, tuples(e)
    if kind == "Polygon":
        boundaries = [b for b in e if local(b) in ("outerBoundaryIs", "innerBoundaryIs")]
        return kind, [tuples(child(b, "LinearRing")) for b in boundaries]
    return "GeometryCollection", [etree_shape(m) for m in e if local(m) in GEOMETRIES]


def etree_features(data):
    """Each placemark ElementTree finds (outermost first, in document order) with the shape of its first
    geometry element."""
    root = ET.fromstring(data)
    found = []
    for p in root.iter():
        if local(p) == "Placemark":
            g = next((c for c in p if local(c) in GEOMETRIES), None)
            found.append(None if g is None else etree_shape(g))
    return found


# ---- the rows: what a text search got wrong ----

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
    """300 placemarks a line in a folder, the 150th with its end tag lost, or with `</Folder>` in its place;
    and the line the 150th starts on."""
    marks = ["<Placemark><name>%d</name><Point><coordinates>%d,%d</coordinates></Point></Placemark>" % (i, i, -i)
             for i in range(1, 301)]
    marks[149] = marks[149].replace("</Placemark>", "" if fault == "lost" else "</Folder>")
    text = '<?xml version="1.0" encoding="UTF-8"?>\n<kml xmlns="%s">\n<Document>\n<Folder>\n%s\n</Folder>\n' \
           '</Document>\n</kml>\n' % (KML_NS, "\n".join(marks))
    return text, text[:text.index("<name>150<")].count("\n") + 1


@pytest.mark.parametrize("fault", ["lost", "closed by </Folder>"])
def test_a_placemark_left_open_fails_the_open_naming_its_line(no_leak, fault):
    text, line = folder_of_300(fault)
    with pytest.raises(ET.ParseError):
        ET.fromstring(text)
    with pytest.raises(RuntimeError) as e:
        open_kml(text)
    assert line == 154 and str(e.value) == (
        "Proxy error(FormatException): Invalid KML geometry on line %d: the Placemark element is not closed" % line)


# text, the line ElementTree stops at
NOT_WELL_FORMED = [
    ("", 1),
    ("<kml>\n<Placemark>%s</Placemark>\n</kml>\n<kml/>\n" % AT_1_2, 4),  # two documents
    ("<kml>\n<Document>\n<Placemark>%s</Placemark>\n</kml>\n" % AT_1_2, 4),  # a Document closed by </kml>
    ("<kml>\n<Placemark>%s</Placemark>\n<name>a &amp b</name></kml>" % AT_1_2, 3),
    ("<kml>\r\n<Placemark>%s</Placemark>\r\n<name a='1' a='2'/></kml>" % AT_1_2, 3),
]


@pytest.mark.parametrize("text, line", NOT_WELL_FORMED)
def test_a_text_that_is_no_well_formed_xml_fails_naming_the_line(no_leak, text, line):
    with pytest.raises(ET.ParseError) as parsed:
        ET.fromstring(text)
    assert parsed.value.position[0] == line
    with pytest.raises(RuntimeError) as e:
        open_kml(text)
    assert FORMAT_ERROR.match(str(e.value)).group(1) == str(line)
    assert ": the text is no well-formed XML: " in str(e.value)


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

CORPUS = {
    "pretty-printed, as Google Earth writes": GOOGLE,
    "pretty-printed, CRLF": GOOGLE.replace("\n", "\r\n"),
    "prefixed namespaces, a processing instruction": PREFIXED,
    "entities, character references, CDATA, quoted '>'": ESCAPED,
    "a byte order mark, tabs, non-ASCII names": NON_ASCII,
    "one line": " ".join(line.strip() for line in GOOGLE.splitlines()),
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


# ---- a mutated corpus ----

@pytest.mark.parametrize("name", ["pretty-printed, as Google Earth writes", "entities, character references, "
                                  "CDATA, quoted '>'"])
def test_a_mutated_corpus_reads_as_elementtree_counts_it_or_fails_naming_a_line(no_leak, name):
    sample = CORPUS[name].encode()
    outcomes = set()
    for data in mutants(sample, 150, len(name)):
        try:
            placemarks = len(etree_features(data))
        except (ET.ParseError, AssertionError, ValueError):
            placemarks = None  # no well-formed XML, or a geometry ElementTree's reading refuses
        try:
            got = read(data)
        except RuntimeError as e:
            assert FORMAT_ERROR.match(str(e)), (data, str(e))
            assert placemarks is None, data  # refused only what ElementTree cannot read either
            outcomes.add("refused")
            continue
        assert len(got) == placemarks, data
        outcomes.add("read")
    assert outcomes == {"read", "refused"}
