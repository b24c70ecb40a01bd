"""Nested input: the geometry and WKT value readers take nesting 64 deep and refuse one level more with the
error of any other malformed input; 100,000 levels (too deep for any stack) give that error too, and the
GeoJSON and XML readers (KML, the XML index), which stop at the same depth, hold as well (GeoJSON at 10,000 levels:
a text nested deeper takes long to build here; XML elements at 1,000,000). Run in a fresh interpreter, so that a
reader that overflows the stack fails the test instead of ending the run."""
import json
import re

import pytest

import standin

CHILD = r'''
import io, json, os, struct, tarnex.terrava as tt
G, wkt = tt.geometries.Geometry, tt.common.formats.wkt
folder = %(folder)r


def wkb(depth):  # collections of one member, around a point
    return b"".join(b"\x01" + struct.pack("<II", 7, 1) for _ in range(depth)) + b"\x01" + struct.pack("<Idd", 1, 1, 2)


def geojson(depth):
    member = '{"type": "Point", "coordinates": [1, 2]}'
    for _ in range(depth):
        member = '{"type": "GeometryCollection", "geometries": [%%s]}' %% member
    path = os.path.join(folder, "deep.json")
    with open(path, "w") as f:
        f.write('{"type": "FeatureCollection", "features": [\n{"type": "Feature", "geometry": %%s}\n]}\n' %% member)
    with tt.Drivers.geo_json.open_as_geo_json_layer(path, None) as layer:
        return type(layer[0].geometry).__name__


def kml(depth):
    text = ("<kml><Placemark>" + "<MultiGeometry>" * depth + "<Point><coordinates>1,2</coordinates></Point>" +
            "</MultiGeometry>" * depth + "</Placemark></kml>\n")
    source = tt.AbstractPath.from_stream(io.BytesIO(text.encode()))
    with tt.Drivers.kml.open_as_kml_layer(source, tt.formats.kml.KmlOptions()) as layer:
        return type(layer[0].geometry).__name__


def xml_index(depth):
    data = b"<item>" * (depth + 1) + b"</item>" * (depth + 1)
    x = tt.common.formats.xml
    with x.XmlIndex2(io.BytesIO(data)) as index:
        index.build(x.XmlName("item"), x.XmlName("item"), "_")
        return index.count


def text(depth):
    return "GEOMETRYCOLLECTION (" * depth + "POINT (1 2)" + ")" * depth


def value(depth):
    return "A[" * depth + "1" + "]" * depth


READERS = {
    # each gives back what it read, so that the whole depth shows
    "WKB": lambda depth: G.from_binary(wkb(depth)).as_binary() == wkb(depth),
    "WKT": lambda depth: G.from_text(text(depth)).as_text() == text(depth),
    "WKT value": lambda depth: wkt.WktValue.create(value(depth)).to_string() == value(depth),
    "GeoJSON": geojson,
    "KML": kml,
    "XML index": xml_index,
}
out = []
for name, depth in %(cases)r:
    try:
        out.append(READERS[name](depth))
    except RuntimeError as e:
        out.append(str(e)[:120])
print(json.dumps(out))
'''

WKB_ERROR = "Proxy error(FormatException): the bytes are no well-known binary geometry"


def wkt_error(depth):
    """The refusal of a text nested `depth` deep: at the keyword of the member 65 below the outermost."""
    t, at = "GEOMETRYCOLLECTION (" * depth + "POINT (1 2)" + ")" * depth, len("GEOMETRYCOLLECTION (") * 65
    return ('Proxy error(FormatException): the text is no well-known text geometry: at offset %d of %d, between '
            '"...%s" and "%s..."' % (at, len(t), t[at - 24:at], t[at:at + 24]))[:120]


VALUE_ERROR = "Proxy error(FormatException): Unexpected token at position 130."  # the 66th value


def deeper_than_64(text, kind):
    """The error of an XML reader for a text of one line: the element 65 below the outermost is refused where
    its start tag stands."""
    column = [m.start() for m in re.finditer("<[^/]", text)][65]
    if kind == "KML":
        return ("Proxy error(FormatException): Invalid KML geometry on line 1, column %d: the elements nest deeper "
                "than 64 levels" % column)[:120]
    return "Proxy error(XmlException): The text is no well-formed XML on line 1: the elements nest deeper than 64 levels"


def kml_text(depth):
    return ("<kml><Placemark>" + "<MultiGeometry>" * depth + "<Point><coordinates>1,2</coordinates></Point>" +
            "</MultiGeometry>" * depth + "</Placemark></kml>\n")


GEOJSON_ERROR = ("Proxy error(FormatException): Invalid GeoJSON geometry on line 2, column 1459: the text nests "
                 "deeper than 64 levels")  # the brace of the 32nd collection, its 66th level


CASES = [
    ("WKB", 64, True), ("WKB", 65, WKB_ERROR), ("WKB", 100_000, WKB_ERROR),
    ("WKT", 64, True), ("WKT", 65, wkt_error(65)), ("WKT", 100_000, wkt_error(100_000)),
    ("WKT value", 64, True), ("WKT value", 65, VALUE_ERROR), ("WKT value", 100_000, VALUE_ERROR),
    # JSON nests two levels a collection; a KML point is three below the placemark's MultiGeometry
    ("GeoJSON", 20, "GeometryCollection"), ("GeoJSON", 64, GEOJSON_ERROR), ("GeoJSON", 10_000, GEOJSON_ERROR),
    ("KML", 61, "GeometryCollection"), ("KML", 62, deeper_than_64(kml_text(62), "KML")),
    ("KML", 1_000_000, deeper_than_64(kml_text(100), "KML")),
    ("XML index", 64, 65), ("XML index", 65, deeper_than_64("<item>" * 66, "XML")),
    ("XML index", 1_000_000, deeper_than_64("<item>" * 66, "XML")),
]


@pytest.fixture(scope="module")
def outcomes(tmp_path_factory):
    folder = str(tmp_path_factory.mktemp("nesting"))
    r = standin.run(CHILD % {"cases": [case[:2] for case in CASES], "folder": folder}, log=False, timeout=600)
    assert r.returncode == 0, r.stderr[-2000:]
    return dict(zip(CASES, json.loads(r.stdout)))


@pytest.mark.parametrize("case", CASES, ids=["%s-%d" % case[:2] for case in CASES])
def test_nesting_beyond_the_depth_is_refused_as_malformed_input(outcomes, case):
    assert outcomes[case] == case[2]
