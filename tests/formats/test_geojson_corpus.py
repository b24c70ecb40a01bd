"""GeoJSON files laid out as people write them read feature for feature as Python's own `json` reads them: the
outermost objects whose "type" is "Feature" (names and values after their escapes), in order, each with the
geometry type and coordinates its "geometry" member gives. Copies of a valid file cut short, with a brace lost,
a bracket of the wrong kind or more text after the document fail the open with FormatException naming the line
of the feature left open there (or where the text stops being JSON), never a crash, with nothing left alive."""
import io
import json
import random

import pytest

import tarnex.terrava as tt
from tarnex.terrava import geometries

NO_FEATURE = "Proxy error(FormatException): Invalid GeoJSON geometry on line %d: the record is no JSON Feature object"


def layer_of(text):
    source = tt.AbstractPath.from_stream(io.BytesIO(text.encode()))
    return tt.Drivers.geo_json.open_as_geo_json_layer(source, tt.formats.geojson.GeoJsonOptions())


def opened(text, what):
    """`what(feature)` for each feature of the layer over `text`."""
    with layer_of(text) as layer:
        return [what(f) for f in layer]


def features_of(value):
    """The outermost objects of a parsed document whose "type" is "Feature", in the order the text gives them."""
    if isinstance(value, dict):
        if value.get("type") == "Feature":
            return [value]
        value = list(value.values())
    return [f for item in value for f in features_of(item)] if isinstance(value, list) else []


def position(point):
    if point.as_text() == "POINT EMPTY":
        return []
    return [point.x, point.y, point.z] if point.has_z else [point.x, point.y]


def coordinates(g):
    """A geometry's coordinates, nested as a GeoJSON geometry nests them."""
    kind = type(g)
    if kind is geometries.Point:
        return position(g)
    if kind in (geometries.LineString, geometries.LinearRing):
        return [position(p) for p in g]
    if kind is geometries.Polygon:
        return [coordinates(g.exterior_ring)] + [coordinates(g.get_interior_ring(i))
                                                 for i in range(g.interior_rings_count)]
    return [coordinates(m) for m in g]


def read(geometry):
    """A geometry as (type, coordinates), a collection's as (type, its members)."""
    if geometry is None:
        return None
    if type(geometry) is geometries.GeometryCollection:
        return "GeometryCollection", [read(m) for m in geometry]
    return type(geometry).__name__, coordinates(geometry)


def expected(geometry):
    """What a GeoJSON geometry object reads as, floats for its numbers."""
    if geometry is None:
        return None
    if geometry["type"] == "GeometryCollection":
        return "GeometryCollection", [expected(m) for m in geometry["geometries"]]

    def floats(c):
        return [floats(x) for x in c] if isinstance(c, list) else float(c)
    return geometry["type"], floats(geometry["coordinates"])


def six(x):
    return round(x, 6)


def ring(x, y, r):
    return [[six(x), six(y)], [six(x + r), six(y)], [six(x + r), six(y + r)], [six(x), six(y + r)], [six(x), six(y)]]


GEOMETRIES = [
    {"type": "Point", "coordinates": [4.479573, 51.922910]},
    {"type": "Point", "coordinates": [-73.985664, 40.748441, 381.0]},
    {"type": "LineString", "coordinates": [[5.121420, 52.090737], [5.119830, 52.092876], [-0.000001, 1e-7]]},
    {"type": "Polygon", "coordinates": [ring(0.1, 0.2, 4.5), ring(1.25, 1.5, 0.5)]},
    {"type": "MultiPoint", "coordinates": [[1.000001, 2.999999], [-3.5, 4.25]]},
    {"type": "MultiLineString", "coordinates": [[[0, 0], [1, 1]], [[2.123456, 3.654321], [4, 5], [6, 7]]]},
    {"type": "MultiPolygon", "coordinates": [[ring(10, 10, 1)], [ring(-20.5, 7.75, 2), ring(-20, 8, 0.5)]]},
    {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [7, 8]},
                                                  {"type": "LineString", "coordinates": [[1, 2], [3, 4]]}]},
    None,
]

# Properties people put in files: names in every script, quotes, backslashes and brackets inside strings, and
# values that look like records.
PROPERTIES = [
    {"name": "Zürich Hauptbahnhof", "kind": "station"},
    {"name": "東京 \U0001F5FC", "note": "say \"hi\" } ] { [ , :", "path": "C:\\data\\", "type": "Feature"},
    {"quote": "\"}", "brace": "}", "bracket": "]", "open": "{[", "escaped": "\\\"", "tab": "a\tb\r\nc"},
    {"inner": {"type": "Feature", "geometry": {"type": "Point", "coordinates": [99, 99]}}},
    {"history": {"type": "FeatureCollection", "features": [
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [98, 98]}}]}},
    {"text": '{"type": "Feature", "geometry": {"type": "Point", "coordinates": [97, 97]}}'},
    {},
    None,
]


def collection(n, seed):
    rng = random.Random(seed)
    return {"type": "FeatureCollection", "name": "corpus {%d}" % seed, "crs": {"type": "name", "properties": {
        "name": "urn:ogc:def:crs:OGC:1.3:CRS84"}}, "features": [
        {"type": "Feature", "id": i, "properties": rng.choice(PROPERTIES), "geometry": rng.choice(GEOMETRIES)}
        for i in range(n)]}


def reordered(feature):
    """The same feature with its "type" last, after members that nest objects."""
    rest = {k: v for k, v in feature.items() if k != "type"}
    return dict(rest, type="Feature")


# name: the text of a valid file
CORPUS = {
    "pretty-printed, CRLF": json.dumps(collection(30, 1), indent=2).replace("\n", "\r\n"),
    "indented by tabs, non-ASCII kept": json.dumps(collection(30, 2), indent="\t", ensure_ascii=False),
    "compact, ASCII escapes": json.dumps(collection(30, 3), separators=(",", ":")),
    "one line, sorted keys": json.dumps(collection(30, 4), sort_keys=True),
    "\"type\" after the geometry": json.dumps({"type": "FeatureCollection", "features": [
        reordered(f) for f in collection(20, 5)["features"]]}, indent=1),
    "a single feature": json.dumps(collection(1, 6)["features"][0], indent=4),
    "an array of features": json.dumps(collection(12, 7)["features"], indent=2),
    "nested collections": json.dumps({"type": "FeatureCollection", "features": [
        collection(3, 8), collection(2, 9)["features"][0], {"type": "FeatureCollection", "features": [
            collection(4, 10)]}]}, indent=2).replace("\n", "\r\n"),
    "no features": json.dumps({"type": "FeatureCollection", "features": []}, indent=2),
    "escaped \"type\" and \"Feature\"": ('{"type": "FeatureCollection", "features": [\n'
                                         '{"typ\\u0065": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}},\n'
                                         '{"type": "\\u0046eature", "geometry": {"type": "Point", "coordinates": [3, 4]}},\n'
                                         '{"\\u0074ype": "Featur\\u0065", "geometry": {"\\u0074ype": "P\\u006fint", '
                                         '"coordinates": [5, 6]}},\n'
                                         '{"type": "Feature\\u0000", "geometry": {"type": "Point", "coordinates": [7, 8]}},\n'
                                         '{"type": "feature", "geometry": {"type": "Point", "coordinates": [9, 9]}}\n]}'),
    "names holding a NUL": ('[{"type": "Feature", "geometry": null, '
                            '"geometry\\u0000": {"type": "Point", "coordinates": [1, 2]}},\n'
                            ' {"type": "Feature\\u0000", "geometry": {"type": "Point", "coordinates": [3, 4]}},\n'
                            ' {"type\\u0000": "Feature", "geometry": {"type": "Point", "coordinates": [5, 6]}}]'),
    "repeated names, the last read": ('[{"type": "x", "type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}},'
                                      ' {"type": "Feature", "geometry": {"type": "Point", "coordinates": [3, 4]}, "type": "y"},'
                                      ' {"type": "Feature", "geometry": {"type": "Point", "coordinates": [9, 9]},'
                                      ' "geometry": {"type": "Point", "coordinates": [5, 6]}}]'),
    "a \"type\" that is no string": ('[{"type": {"type": "Feature", "geometry": null}}, '
                                     '{"type": ["Feature"], "geometry": {"type": "Point", "coordinates": [1, 2]}}]'),
}


@pytest.mark.parametrize("name", CORPUS)
def test_a_valid_file_reads_feature_for_feature_as_json_reads_it(no_leak, name):
    text = CORPUS[name]
    want = features_of(json.loads(text))
    got = opened(text, lambda f: (json.loads(str(f)), read(f.geometry)))
    assert len(got) == len(want)
    assert [record for record, _ in got] == want  # each feature's string form is its record's text
    assert [geometry for _, geometry in got] == [expected(f.get("geometry")) for f in want]


def test_the_escaped_names_of_the_issue_read_as_json_reads_them(no_leak):
    # Python's json: a key "typ\u0065" and a value "\u0046eature" are "type" and "Feature".
    text = CORPUS["escaped \"type\" and \"Feature\""]
    assert [f["geometry"]["coordinates"] for f in features_of(json.loads(text))] == [[1, 2], [3, 4], [5, 6]]
    assert opened(text, lambda f: f.geometry.as_text()) == ["POINT (1 2)", "POINT (3 4)", "POINT (5 6)"]


def spans(features, indent):
    """A pretty-printed, CRLF feature collection of `features`, and per feature: where its text starts, where its
    "type": "Feature" ends and where it ends."""
    head, sep, tail = '{\r\n  "type": "FeatureCollection",\r\n  "features": [\r\n', ",\r\n", "\r\n  ]\r\n}\r\n"
    text, out = head, []
    for i, f in enumerate(features):
        record = json.dumps(f, indent=indent).replace("\n", "\r\n")
        start = len(text)
        out.append((start, start + record.index('"Feature"') + len('"Feature"'), start + len(record)))
        text += record + (sep if i + 1 < len(features) else "")
    return text + tail, out


def expected_line(text, cut, records):
    """The line the open names for a text that ends at `cut`: that of a feature left open there, whose
    "type" was read, else that of the end."""
    for start, typed, end in records:
        if typed <= cut < end:
            return text.count("\n", 0, start) + 1
    return text.count("\n", 0, cut) + 1


FEATURES = [{"type": "Feature", "id": i, "properties": PROPERTIES[i % 3],
             "geometry": GEOMETRIES[i % len(GEOMETRIES)]} for i in range(9)]
TEXT, RECORDS = spans(FEATURES, 2)


def test_a_file_cut_short_anywhere_fails_naming_the_line_of_what_is_left_open(no_leak):
    assert features_of(json.loads(TEXT)) == FEATURES
    cuts = sorted(set(random.Random(5).sample(range(len(TEXT.rstrip())), 300)) |
                  {r[1] for r in RECORDS} | {r[2] - 1 for r in RECORDS} | {r[1] - 1 for r in RECORDS})
    got, want = [], []
    for cut in cuts:
        with pytest.raises(json.JSONDecodeError):
            json.loads(TEXT[:cut])
        with pytest.raises(RuntimeError) as e:
            layer_of(TEXT[:cut])
        got.append(str(e.value))
        want.append(NO_FEATURE % expected_line(TEXT, cut, RECORDS))
    assert got == want


def damaged(at, replacement):
    return TEXT[:at] + replacement + TEXT[at + 1:]


# name: (the damaged text, the line it names)
DAMAGED = {
    "a feature's closing brace lost": (damaged(RECORDS[4][2] - 1, ""), TEXT.count("\n", 0, RECORDS[4][0]) + 1),
    "a feature closed by a bracket": (damaged(RECORDS[6][2] - 1, "]"), TEXT.count("\n", 0, RECORDS[6][0]) + 1),
    "a geometry's brace lost": (damaged(TEXT.rindex("}", 0, RECORDS[2][2] - 1), ""), TEXT.count("\n", 0, RECORDS[2][0]) + 1),
    "coordinates closed by a brace": (damaged(TEXT.index("]", TEXT.index('"coordinates"', RECORDS[3][0])), "}"),
                                      TEXT.count("\n", 0, RECORDS[3][0]) + 1),
    "the collection's brace lost": (TEXT.rstrip()[:-1], TEXT.rstrip().count("\n") + 1),
    "the features' bracket lost": (TEXT.replace("\r\n  ]\r\n", "\r\n"), TEXT.count("\n") - 1),
    "a second document after it": (TEXT + "\n" + json.dumps(FEATURES[0]), TEXT.count("\n") + 2),
    "a NUL byte after it": (TEXT + "\0", TEXT.count("\n") + 1),
    "a trailing comma": (TEXT.replace("\r\n  ]\r\n", ",\r\n  ]\r\n"), TEXT.count("\n") - 1),
    "one feature a line, comma-ended": ("\n".join(json.dumps(f) + "," for f in FEATURES), 1),
}


@pytest.mark.parametrize("name", DAMAGED)
def test_a_damaged_file_fails_the_open_naming_its_line(no_leak, name):
    text, line = DAMAGED[name]
    with pytest.raises(ValueError):
        json.loads(text)
    with pytest.raises(RuntimeError) as e:
        layer_of(text)
    assert str(e.value) == NO_FEATURE % line


@pytest.mark.parametrize("text", ["", " \r\n\t\n"], ids=["empty", "white space"])
def test_a_file_of_nothing_but_white_space_holds_no_feature(no_leak, text):
    assert opened(text, str) == []
