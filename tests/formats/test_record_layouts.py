"""GeoJSON and KML records however the file lays them out: every feature of a file written on one line (as
`json.dump` writes it), pretty-printed over many lines (`json.dumps(indent=...)`, ElementTree's indented XML),
or one a line, reads whole with its geometry, against Python's own parsers; a record left open fails the open
(a GeoJSON one where `json` stops reading the text, a KML one naming the line it starts on), rather than losing
it or the features after it."""
import io
import json
import xml.etree.ElementTree as ET

import pytest

import tarnex.terrava as tt
from geojson_places import named_where_json_stops, refusal

ISO = tt.geometries.WktVariant.ISO

FEATURES = [
    {"type": "Feature", "id": 0, "properties": {"name": "Feature", "type": "x"},
     "geometry": {"type": "Point", "coordinates": [4.48, 51.9]}},
    {"type": "Feature", "id": 1, "geometry": {"type": "LineString", "coordinates": [[0, 0], [1.5, -2], [3, 4]]}},
    {"type": "Feature", "id": 2, "geometry": None},
    {"type": "Feature", "id": 3, "geometry": {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 0]]]}},
    # Escaped quotes and backslashes before brackets, inside values and names: a scan that took an escaped
    # quote for the end of its string would close this record early, or open another.
    {"type": "Feature", "id": 4, "properties": {"say": "x\"}], {\"type\": \"Feature\"", "dir": "C:\\", "}]": "[{",
                                                 "a\"b": {"type": "Feature"}},
     "geometry": {"type": "Point", "coordinates": [-1, 7]}},
]
WKT = ["POINT (4.48 51.9)", "LINESTRING (0 0, 1.5 -2, 3 4)", None, "POLYGON ((0 0, 4 0, 4 4, 0 0))", "POINT (-1 7)"]

# layout: the text of FEATURES as a feature collection
GEOJSON_LAYOUTS = {
    "one line": lambda c: json.dumps(c),
    "indented": lambda c: json.dumps(c, indent=2),
    "indented by tabs, CRLF": lambda c: json.dumps(c, indent="\t").replace("\n", "\r\n"),
    "one feature a line": lambda c: '{"type": "FeatureCollection", "features": [\n' + ",\n".join(
        json.dumps(f) for f in c["features"]) + "\n]}\n",
    "every token a line": lambda c: json.dumps(c, separators=("\n,\n", "\n:\n")),
}


def geojson_layer(text):
    source = tt.AbstractPath.from_stream(io.BytesIO(text.encode()))
    return tt.Drivers.geo_json.open_as_geo_json_layer(source, tt.formats.geojson.GeoJsonOptions())


def read(layer):
    with layer:
        return [(str(f), None if f.geometry is None else f.geometry.as_text(ISO)) for f in layer]


@pytest.mark.parametrize("layout", GEOJSON_LAYOUTS)
def test_every_geojson_feature_reads_whole_however_laid_out(no_leak, layout):
    text = GEOJSON_LAYOUTS[layout]({"type": "FeatureCollection", "features": FEATURES})
    got = read(geojson_layer(text))
    assert [json.loads(record) for record, _ in got] == FEATURES
    assert [wkt for _, wkt in got] == WKT


def laid_out(element, space, level=0):
    """Lays `element` out over lines, a child a line, as ElementTree.indent does from 3.9 on."""
    pad = "\n" + space * level
    if len(element):
        if not (element.text and element.text.strip()):
            element.text = pad + space
        for child in element:
            laid_out(child, space, level + 1)
        if not (child.tail and child.tail.strip()):
            child.tail = pad
    if level and not (element.tail and element.tail.strip()):
        element.tail = pad


def placemark_text(indent):
    kml = ET.Element("kml")
    document = ET.SubElement(kml, "Document")
    for name, coordinates in (("a", "1,2"), ("b", "3,4,5")):
        mark = ET.SubElement(document, "Placemark")
        ET.SubElement(mark, "name").text = name
        ET.SubElement(ET.SubElement(mark, "Point"), "coordinates").text = coordinates
    line = ET.SubElement(ET.SubElement(document, "Placemark"), "LineString")
    ET.SubElement(line, "coordinates").text = "\n  0,0\n  1,1\n  2,0\n"
    if indent:
        laid_out(kml, " " * indent)
    return ET.tostring(kml, encoding="unicode")


@pytest.mark.parametrize("indent", [0, 2])
def test_every_kml_placemark_reads_whole_however_laid_out(no_leak, indent):
    text = placemark_text(indent)
    source = tt.AbstractPath.from_stream(io.BytesIO(text.encode()))
    got = read(tt.Drivers.kml.open_as_kml_layer(source, tt.formats.kml.KmlOptions()))
    expected = [ET.tostring(p, encoding="unicode").strip() for p in ET.fromstring(text).iter("Placemark")]
    assert [ET.tostring(ET.fromstring(record), encoding="unicode").strip() for record, _ in got] == \
        [ET.tostring(ET.fromstring(e), encoding="unicode").strip() for e in expected]
    assert [wkt for _, wkt in got] == ["POINT (1 2)", "POINT Z (3 4 5)", "LINESTRING (0 0, 1 1, 2 0)"]


# texts whose last record is left open or closed by the wrong bracket
OPEN_RECORDS = [
    '{"type": "FeatureCollection", "features": [\n{"type": "Feature", "geometry": null},\n'
    '{"type": "Feature",\n "geometry": {"type": "Point", "coordinates": [1, 2]}\n',
    '{"type": "FeatureCollection", "features": [{"type": "Feature", "geometry": null}, '
    '{"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]]}]}',
    '[\n\n  {"geometry": {"type": "Point", "coordinates": [1, 2]},\n   "type": "Feature"\n',
    # brackets and escaped quotes inside strings close nothing
    '[{"type": "Feature", "geometry": null},\n{"type": "Feature", "properties": {"a": "\\"}]}"},\n'
    ' "geometry": null\n',
    '[{"type": "Feature", "geometry": null},\n{"type": "Feature", "properties": {"a\\"": "}}]]\\\\"}\n]',
]


@pytest.mark.parametrize("text", OPEN_RECORDS)
def test_a_geojson_feature_left_open_fails_the_open_where_json_stops(no_leak, text):
    with pytest.raises(json.JSONDecodeError):
        json.loads(text)
    assert named_where_json_stops(text, refusal(text))


def test_a_kml_placemark_left_open_fails_the_open_naming_its_line(no_leak):
    text = "<kml><Document>\n<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>\n\n<Placemark>\n"
    source = tt.AbstractPath.from_stream(io.BytesIO(text.encode()))
    with pytest.raises(RuntimeError) as e:
        tt.Drivers.kml.open_as_kml_layer(source, tt.formats.kml.KmlOptions())
    assert str(e.value) == ("Proxy error(FormatException): Invalid KML geometry on line 4: "
                            "the Placemark element is not closed")
