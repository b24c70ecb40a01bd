"""GeoJSON texts as people and RFC 7946 write them read feature for feature as Python's own `json` reads them:
a text's features are the members of its FeatureCollection's "features" (the last, as JSON reads a repeated
name), or its one bare Feature, or its bare geometry, one feature with that geometry (a JSON array lists its
features as "features" does); an object typed "Feature" anywhere else (a foreign member, a property) is none.
Each feature's string form is its record's text, its geometry the type and coordinates its "geometry" gives.
A text is UTF-8, a UTF-8 byte order mark dropped as `json` drops it from a file's bytes; one in UTF-16 or UTF-32
is no UTF-8. A text that is no UTF-8 or no JSON fails the open with FormatException naming the line and column
where `json` finds it so; a member of "features" that is no Feature object fails naming the line it starts on; never a
crash, with nothing left alive."""
import json
import random

import pytest

from geojson_places import layer_of, named_where_json_stops, refusal, utf8_refusal
from tarnex.terrava import geometries
from text_sources import MARKS

REFUSED = "Proxy error(FormatException): Invalid GeoJSON geometry on line %d: %s"
NO_FEATURE = "the record is no JSON Feature object"


def opened(text, what):
    """`what(feature)` for each feature of the layer over `text`."""
    with layer_of(text) as layer:
        return [what(f) for f in layer]


def features_of(document):
    """A parsed GeoJSON text's features as RFC 7946 gives them: (the record, its geometry) each."""
    def geometry(f):
        return f.get("geometry") if isinstance(f, dict) else None
    if isinstance(document, list):
        return [(f, geometry(f)) for f in document]
    if document.get("type") == "FeatureCollection":
        return [(f, geometry(f)) for f in document["features"]]
    if document.get("type") == "Feature":
        return [(document, document.get("geometry"))]
    return [(document, document)]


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


FEATURE = {"type": "Feature", "geometry": {"type": "Point", "coordinates": [99, 99]}}
RING = [[100.0, 0.0], [101.0, 0.0], [101.0, 1.0], [100.0, 1.0], [100.0, 0.0]]

# The examples of RFC 7946 (its section 1.5 and appendix A), as it prints them.
RFC_7946 = {
    "a FeatureCollection": """{
       "type": "FeatureCollection",
       "features": [{
           "type": "Feature",
           "geometry": {
               "type": "Point",
               "coordinates": [102.0, 0.5]
           },
           "properties": {
               "prop0": "value0"
           }
       }, {
           "type": "Feature",
           "geometry": {
               "type": "LineString",
               "coordinates": [
                   [102.0, 0.0],
                   [103.0, 1.0],
                   [104.0, 0.0],
                   [105.0, 1.0]
               ]
           },
           "properties": {
               "prop0": "value0",
               "prop1": 0.0
           }
       }, {
           "type": "Feature",
           "geometry": {
               "type": "Polygon",
               "coordinates": [
                   [
                       [100.0, 0.0],
                       [101.0, 0.0],
                       [101.0, 1.0],
                       [100.0, 1.0],
                       [100.0, 0.0]
                   ]
               ]
           },
           "properties": {
               "prop0": "value0",
               "prop1": {
                   "this": "that"
               }
           }
       }]
   }""",
    "a bare Feature": """{
       "type": "Feature",
       "bbox": [-10.0, -10.0, 10.0, 10.0],
       "geometry": {
           "type": "Polygon",
           "coordinates": [
               [
                   [-10.0, -10.0],
                   [10.0, -10.0],
                   [10.0, 10.0],
                   [-10.0, -10.0]
               ]
           ]
       }
       //...
   }""".replace("\n       //...", ""),
    "a bare Point": '{"type": "Point", "coordinates": [100.0, 0.0]}',
    "a bare LineString": '{"type": "LineString", "coordinates": [[100.0, 0.0], [101.0, 1.0]]}',
    "a bare Polygon with a hole": json.dumps({"type": "Polygon", "coordinates": [RING, [
        [100.8, 0.8], [100.8, 0.2], [100.2, 0.2], [100.2, 0.8], [100.8, 0.8]]]}, indent=4),
    "a bare MultiPoint": '{"type": "MultiPoint", "coordinates": [[100.0, 0.0], [101.0, 1.0]]}',
    "a bare MultiLineString": ('{"type": "MultiLineString", "coordinates": [[[100.0, 0.0], [101.0, 1.0]], '
                               '[[102.0, 2.0], [103.0, 3.0]]]}'),
    "a bare MultiPolygon": json.dumps({"type": "MultiPolygon", "coordinates": [
        [[[102.0, 2.0], [103.0, 2.0], [103.0, 3.0], [102.0, 3.0], [102.0, 2.0]]], [RING]]}, indent=2),
    "a bare GeometryCollection": """{
       "type": "GeometryCollection",
       "geometries": [{
           "type": "Point",
           "coordinates": [100.0, 0.0]
       }, {
           "type": "LineString",
           "coordinates": [
               [101.0, 0.0],
               [102.0, 1.0]
           ]
       }]
   }""",
}

# name: the text of a valid file
CORPUS = dict(("RFC 7946, " + name, text) for name, text in RFC_7946.items())
CORPUS.update({
    "pretty-printed, CRLF": json.dumps(collection(30, 1), indent=2).replace("\n", "\r\n"),
    "indented by tabs, non-ASCII kept": json.dumps(collection(30, 2), indent="\t", ensure_ascii=False),
    "compact, ASCII escapes": json.dumps(collection(30, 3), separators=(",", ":")),
    "one line, sorted keys": json.dumps(collection(30, 4), sort_keys=True),
    "\"type\" after the geometry": json.dumps({"type": "FeatureCollection", "features": [
        reordered(f) for f in collection(20, 5)["features"]]}, indent=1),
    "\"type\" after the features": json.dumps({"features": collection(5, 11)["features"],
                                               "type": "FeatureCollection"}, indent=1),
    "a single feature": json.dumps(collection(1, 6)["features"][0], indent=4),
    "an array of features": json.dumps(collection(12, 7)["features"], indent=2),
    "no features": json.dumps({"type": "FeatureCollection", "features": []}, indent=2),
    "an empty array": "[\n]",
    "escaped \"type\" and \"Feature\"": ('{"type": "FeatureCollection", "features": [\n'
                                         '{"typ\\u0065": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}},\n'
                                         '{"type": "\\u0046eature", "geometry": {"type": "Point", "coordinates": [3, 4]}},\n'
                                         '{"\\u0074ype": "Featur\\u0065", "geometry": {"\\u0074ype": "P\\u006fint", '
                                         '"coordinates": [5, 6]}}\n]}'),
    "escaped \"features\" and \"FeatureCollection\"": ('{"t\\u0079pe": "\\u0046eatureCollection", "feature\\u0073": '
                                                       '[\n' + json.dumps(FEATURE) + '\n]}'),
    "names holding a NUL": ('[{"type": "Feature", "geometry": null, '
                            '"geometry\\u0000": {"type": "Point", "coordinates": [1, 2]}}]'),
    "repeated names, the last read": ('[{"type": "x", "type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}},'
                                      ' {"type": "Feature", "geometry": {"type": "Point", "coordinates": [9, 9]},'
                                      ' "geometry": {"type": "Point", "coordinates": [5, 6]}}]'),
    "\"features\" repeated, the last read": ('{"type": "FeatureCollection", "features": [%s, %s],\n "features": [\n%s]}'
                                            % (json.dumps(FEATURE), json.dumps(FEATURE), json.dumps(collection(2, 12)[
                                                "features"][1]))),
    "\"features\" repeated, the first no array": ('{"type": "FeatureCollection", "features": {"type": "Feature"},'
                                                 ' "features": [%s]}' % json.dumps(FEATURE)),
    # Objects typed "Feature" outside "features" are no features (RFC 7946: foreign members).
    "foreign members holding Features": json.dumps({
        "type": "FeatureCollection", "name": FEATURE, "features": [collection(1, 13)["features"][0]],
        "history": {"type": "FeatureCollection", "features": [FEATURE, FEATURE]}, "more": [FEATURE]}, indent=2),
    "properties holding two sibling Features": json.dumps({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"a": FEATURE, "b": FEATURE}, "geometry": None},
        {"type": "Feature", "properties": {"both": [FEATURE, FEATURE]},
         "geometry": {"type": "Point", "coordinates": [1, 2]}}]}, indent=2),
    "a bare Feature holding Features": json.dumps({"type": "Feature", "features": [FEATURE],
                                                   "properties": {"a": FEATURE, "b": FEATURE}, "geometry": None}),
    "a bare geometry holding a Feature": json.dumps({"type": "Point", "coordinates": [1, 2], "feature": FEATURE}),
    "a collection's name a lone low surrogate": ('{"type": "FeatureCollection", "name": "\\udc00", "features": [\n'
                                                '{"type": "Feature", "properties": {"a": "\\ude00 \\ud83d\\ude00"}, '
                                                '"geometry": null}]}'),
})


@pytest.mark.parametrize("name", CORPUS)
def test_a_valid_file_reads_feature_for_feature_as_json_reads_it(no_leak, name):
    text = CORPUS[name]
    want = features_of(json.loads(text))
    got = opened(text, lambda f: (json.loads(str(f)), read(f.geometry)))
    assert len(got) == len(want)
    assert [record for record, _ in got] == [record for record, _ in want]  # each string form its record's text
    assert [geometry for _, geometry in got] == [expected(g) for _, g in want]


def test_the_escaped_names_of_the_issue_read_as_json_reads_them(no_leak):
    # Python's json: a key "typ\u0065" and a value "\u0046eature" are "type" and "Feature".
    text = CORPUS["escaped \"type\" and \"Feature\""]
    assert [f["geometry"]["coordinates"] for f, _ in features_of(json.loads(text))] == [[1, 2], [3, 4], [5, 6]]
    assert opened(text, lambda f: f.geometry.as_text()) == ["POINT (1 2)", "POINT (3 4)", "POINT (5 6)"]


def test_a_bare_geometry_is_one_feature_of_that_geometry(no_leak):
    for name in ("RFC 7946, a bare Point", "RFC 7946, a bare LineString", "RFC 7946, a bare GeometryCollection"):
        with layer_of(CORPUS[name]) as layer:
            (feature,) = list(layer)
            assert type(feature.geometry) is getattr(geometries, json.loads(CORPUS[name])["type"])
    assert opened(RFC_7946["a bare Point"], lambda f: f.geometry.as_text()) == ["POINT (100 0)"]


# text, the line the record that is no feature starts on, what the open says of it; each row a member of
# "features" (or of the array) that `json` reads as no Feature object, or a collection with no "features" array
NO_FEATURES = [
    ('{"type": "FeatureCollection", "features": [\n{"type": "Feature", "geometry": null},\n{"type":\n "feature",\n'
     ' "geometry": null}\n]}', 3, NO_FEATURE),
    ('{"type": "FeatureCollection", "features": [\n' + json.dumps(collection(2, 8), indent=1) + "]}", 2, NO_FEATURE),
    ('{"type": "FeatureCollection", "features": [\n%s,\n\n  3]}' % json.dumps(FEATURE), 4, NO_FEATURE),
    ('[%s,\n {"type": "Feature\\u0000", "geometry": null}]' % json.dumps(FEATURE), 2, NO_FEATURE),
    ('[{"type\\u0000": "Feature",\n "geometry": null}]', 1, NO_FEATURE),
    ('[{"type": "Feature", "geometry": null},\n{"type": "Feature",\n "geometry": null, "type": "y"}]', 2, NO_FEATURE),
    ('[{"type": {"type": "Feature", "geometry": null}}]', 1, NO_FEATURE),
    ('\n[\n["Feature"]]', 3, NO_FEATURE),
    ('\n\n{"type": "FeatureCollection",\n "features": {"type": "Feature"}}', 3,
     'a FeatureCollection lists its "features" in an array'),
    ('{"type": "FeatureCollection"}', 1, 'a FeatureCollection lists its "features" in an array'),
    # a record over several lines whose geometry does not read, named by the line it starts on
    ('{"type": "FeatureCollection", "features": [\n%s,\n{"type": "Feature",\n "geometry": {"type": "Circle",\n'
     '  "radius": 1}\n}]}' % json.dumps(FEATURE), 3, "unknown geometry type 'Circle'"),
    ('[\n\n{"geometry": {"type": "LineString", "coordinates": [\n[0, 0],\n[1]]},\n"type": "Feature"}]', 3,
     "a position is an array of two or more numbers"),
    ('\n{"type": "Circle",\n "coordinates": [1, 2]}', 2, "unknown geometry type 'Circle'"),
    ('\n\n {}', 3, 'the geometry has no "type"'),
]


@pytest.mark.parametrize("text, line, what", NO_FEATURES)
def test_a_record_that_is_no_feature_fails_the_open_naming_its_first_line(no_leak, text, line, what):
    document = json.loads(text)
    if what == NO_FEATURE:
        assert any(not isinstance(f, dict) or f.get("type") != "Feature" for f, _ in features_of(document))
    assert refusal(text) == REFUSED % (line, what)


def test_a_text_that_is_no_geojson_object_fails_the_open_naming_where_it_starts(no_leak):
    for text, line, column in [('\n  "Feature"', 2, 3), ("3", 1, 1), ("null", 1, 1), (" true ", 1, 2)]:
        json.loads(text)
        assert refusal(text) == ("Proxy error(FormatException): Invalid GeoJSON geometry on line %d, column %d: the "
                                 "text is no GeoJSON object" % (line, column))


def spans(features, indent):
    """A pretty-printed, CRLF feature collection of `features`, and where each feature's text starts and ends."""
    head, sep, tail = '{\r\n  "type": "FeatureCollection",\r\n  "features": [\r\n', ",\r\n", "\r\n  ]\r\n}\r\n"
    text, out = head, []
    for i, f in enumerate(features):
        record = json.dumps(f, indent=indent).replace("\n", "\r\n")
        out.append((len(text), len(text) + len(record)))
        text += record + (sep if i + 1 < len(features) else "")
    return text + tail, out


FEATURES = [{"type": "Feature", "id": i, "properties": PROPERTIES[i % 3],
             "geometry": GEOMETRIES[i % len(GEOMETRIES)]} for i in range(9)]
TEXT, RECORDS = spans(FEATURES, 2)


def test_a_file_cut_short_anywhere_fails_where_json_stops(no_leak):
    assert [f for f, _ in features_of(json.loads(TEXT))] == FEATURES
    cuts = sorted(set(random.Random(5).sample(range(len(TEXT.rstrip())), 300)) |
                  {end - 1 for _, end in RECORDS} | {start + 1 for start, _ in RECORDS})
    wrong = [cut for cut in cuts if not named_where_json_stops(TEXT[:cut], refusal(TEXT[:cut]))]
    assert wrong == []


def damaged(at, replacement):
    return TEXT[:at] + replacement + TEXT[at + 1:]


# name: the damaged text
DAMAGED = {
    "a feature's closing brace lost": damaged(RECORDS[4][1] - 1, ""),
    "a feature closed by a bracket": damaged(RECORDS[6][1] - 1, "]"),
    "a geometry's brace lost": damaged(TEXT.rindex("}", 0, RECORDS[2][1] - 1), ""),
    "coordinates closed by a brace": damaged(TEXT.index("]", TEXT.index('"coordinates"', RECORDS[3][0])), "}"),
    "the collection's brace lost": TEXT.rstrip()[:-1],
    "the features' bracket lost": TEXT.replace("\r\n  ]\r\n", "\r\n"),
    "a second document after it": TEXT + "\n" + json.dumps(FEATURES[0]),
    "a NUL byte after it": TEXT + "\0",
    "a trailing comma": TEXT.replace("\r\n  ]\r\n", ",\r\n  ]\r\n"),
    "a stray comma": damaged(TEXT.index(",", RECORDS[5][0]), ",,"),
    "a comma lost": damaged(TEXT.index(",", RECORDS[5][0]), ""),
    "a colon lost": damaged(TEXT.index(":", RECORDS[1][0]), " "),
    "one feature a line, comma-ended": "\n".join(json.dumps(f) + "," for f in FEATURES),
    "a geometry left open": ('{"type": "FeatureCollection", "features": [\n{"type": "Feature", "id": 1},\n'
                             '{"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}\n]}\n'),
    "a raw tab in a string": damaged(TEXT.index("Z"), "\t"),
    "a bad escape": damaged(TEXT.index("Z"), "\\x"),
    "a cut \\u escape": damaged(TEXT.index("Z"), "\\u12"),
    "a number cut after its point": damaged(TEXT.index("5.12142"), "5."),
    "empty": "",
    "white space only": " \r\n\t\n ",
}


@pytest.mark.parametrize("name", DAMAGED)
def test_a_text_that_is_no_json_fails_the_open_where_json_stops(no_leak, name):
    text = DAMAGED[name]
    with pytest.raises(json.JSONDecodeError):
        json.loads(text)
    assert named_where_json_stops(text, refusal(text))


def test_a_nan_fails_the_open_where_strict_json_stops(no_leak):
    # json takes NaN, Infinity and -Infinity beyond the grammar (RFC 8259 has no such numbers), through
    # parse_constant: refused there, the text is no JSON.
    def refuse(name):
        raise ValueError(name)
    for word in ("NaN", "Infinity"):
        text = '{"type": "FeatureCollection", "features": [\n{"type": "Feature", "properties": {"x": %s}}]}' % word
        with pytest.raises(ValueError, match=word):
            json.loads(text, parse_constant=refuse)
        assert named_where_json_stops(text, refusal(text), strict=text.index(word))


def test_the_json_failures_are_named_in_the_parsers_words(no_leak):
    assert refusal("") == ("Proxy error(FormatException): Invalid GeoJSON geometry on line 1, column 1: the text is "
                           "no JSON: The document is empty.")
    text = '{"type": "FeatureCollection", "features": [\n{"type": "Feature"},,\n]}'
    with pytest.raises(json.JSONDecodeError) as e:
        json.loads(text)
    assert (e.value.lineno, e.value.colno) == (2, 21)
    assert refusal(text) == ("Proxy error(FormatException): Invalid GeoJSON geometry on line 2, column 21: the text "
                             "is no JSON: Invalid value.")


def nested(depth):
    """A collection of one feature whose property nests arrays so that `depth` arrays and objects are open at
    its deepest, and the column of the bracket opening the 66th."""
    text = '{"type": "FeatureCollection", "features": [\n{"type": "Feature", "properties": {"a": %s1%s}}]}' % (
        "[" * (depth - 4), "]" * (depth - 4))
    return text, text.index("[", text.index("\n")) + 66 - 5 - text.index("\n")


def test_nesting_deeper_than_the_readers_take_fails_where_it_goes_deeper(no_leak):
    text, _ = nested(65)  # the outermost at level 0, the deepest at 64
    assert len(json.loads(text)["features"]) == 1
    assert opened(text, lambda f: f.geometry) == [None]
    for depth in (66, 500):
        text, column = nested(depth)
        json.loads(text)  # json reads it; the reader refuses nesting deeper than it takes
        assert refusal(text) == ("Proxy error(FormatException): Invalid GeoJSON geometry on line 2, column %d: the "
                                 "text nests deeper than 64 levels" % column)
    geometry = '{"type": "Point", "coordinates": [1, 2]}'
    for _ in range(100):
        geometry = '{"type": "GeometryCollection", "geometries": [%s]}' % geometry
    assert "nests deeper than 64 levels" in refusal(geometry)


# bytes that json refuses for their encoding ("'utf-8' codec can't decode byte ..."), each where a file holds it
ENCODED = {
    "Latin-1 in a property": '{"type": "FeatureCollection", "features": [\n{"type": "Feature", "properties": '
                             '{"name": "caf\u00e9"}, "geometry": null}]}'.encode("latin-1"),
    "windows-1252 in a collection's name": '{"type": "FeatureCollection", "name": "\u20ac 5",\n"features": []}'.encode(
        "cp1252"),
    "an overlong slash": b'{"type": "Feature", "properties": {"p": "a\xc0\xafb"},\n "geometry": null}',
    "a byte FF in a name": b'{"type": "Feature", "\xffname": 1, "geometry": null}',
    "an encoded surrogate": b'{"type": "Feature", "properties": {"s": "\xed\xa0\xbd"}, "geometry": null}',
    "past U+10FFFF": b'{"type": "Feature", "properties": {"s": "\xf4\x90\x80\x80"}, "geometry": null}',
    "a character cut at a quote": b'{"type": "Feature", "properties": {"s": "\xe2\x82"}, "geometry": null}',
    "a character cut at the end": b'{"type": "Feature", "geometry": null}\n\xe2\x82',
    "a lone continuation byte": "\u00e9\u00e9\n[{\"Zürich\": \"\x80\"}]".encode()[4:].replace(b"\xc2\x80", b"\x80"),
    "outside a string, after valid UTF-8": '{"type": "Feature", "é": 1}\n'.encode() + b"\xa9",
}


@pytest.mark.parametrize("name", ENCODED)
def test_a_text_that_is_no_utf8_fails_the_open_naming_where_json_cannot_decode_it(no_leak, name):
    data = ENCODED[name]
    assert refusal(data) == utf8_refusal(data)


def test_every_byte_that_starts_no_utf8_character_fails_the_open_where_json_finds_it(no_leak):
    tails = [b"", b"\x80", b"\xbf", b"\x9f\xbf", b"\xa0\x80", b"\x8f\xbf\xbf", b"\x90\x80\x80", b"\xbf\xbf\xbf", b"x"]
    head = '{"type": "FeatureCollection", "features": [\n{"type": "Feature", "properties": {"é": "'.encode()
    wrong = []
    for lead in range(0x80, 0x100):
        for tail in tails:
            data = head + bytes([lead]) + tail + b'"}, "geometry": null}]}'
            try:
                data.decode()
            except UnicodeDecodeError:
                got, want = refusal(data), utf8_refusal(data)
            else:
                got, want = opened(data, str), [json.dumps(json.loads(data)["features"][0], ensure_ascii=False)]
                got = [json.dumps(json.loads(r), ensure_ascii=False) for r in got]
            if got != want:
                wrong.append((data[len(head):], got, want))
    assert wrong == []


def test_a_lone_escaped_high_surrogate_is_refused_naming_its_string(no_leak):
    # json reads "\ud83d" as that code unit; the reader refuses it where it stands, never as a record.
    text = '{"type": "FeatureCollection",\n "name": "a \\ud83d b", "features": [%s]}' % json.dumps(FEATURE)
    assert json.loads(text)["name"] == "a \ud83d b"
    column = text.index("\\ud83d") - text.index("\n")
    assert refusal(text) == ("Proxy error(FormatException): Invalid GeoJSON geometry on line 2, column %d: the text "
                             "is no JSON: The surrogate pair in string is invalid." % column)


MARKED = '{"type": "FeatureCollection", "name": "Zürich",\n"features": [%s]}' % json.dumps(FEATURE)


@pytest.mark.parametrize("name", MARKS)
def test_a_text_with_a_byte_order_mark_reads_only_as_utf8(no_leak, name):
    # RFC 8259: a JSON text is UTF-8, and a reader may drop a UTF-8 mark, as json drops it from bytes; a text in
    # UTF-16 or UTF-32 is no UTF-8 from the mark's first byte that the UTF-8 codec refuses (json's reading of
    # bytes, which guesses those encodings, is beyond that).
    mark, units, _ = MARKS[name]
    data = mark + MARKED.encode(units)
    if name != "UTF-8":
        with pytest.raises(UnicodeDecodeError):
            json.loads(data.decode("utf-8"))
        assert refusal(data) == utf8_refusal(data)
        return
    assert opened(data, lambda f: (json.loads(str(f)), f.geometry.as_text())) == [(FEATURE, "POINT (99 99)")]
    assert json.loads(data)["features"] == [FEATURE]
    for damaged in (MARKED.replace(",\n", ",,\n"), MARKED.replace("ü", "\\x"), "\ufeff" + MARKED):
        # counted after the mark, as json counts the text it decodes; a second mark is a character of the text
        data = mark + damaged.encode()
        with pytest.raises(json.JSONDecodeError):
            json.loads(data)
        assert named_where_json_stops(data.decode("utf-8-sig"), refusal(data)), refusal(data)


@pytest.mark.parametrize("units", ["utf-16-le", "utf-16-be", "utf-32-le", "utf-32-be"])
def test_a_text_in_utf16_or_utf32_without_a_mark_is_no_utf8_or_no_json_where_json_finds_it(no_leak, units):
    for data in (MARKED.encode(units), MARKED.replace("ü", "u").encode(units)):
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            assert refusal(data) == utf8_refusal(data)
            continue
        with pytest.raises(json.JSONDecodeError):  # UTF-8 bytes, NULs among them, where no JSON text holds one
            json.loads(text)
        assert named_where_json_stops(text, refusal(data)), refusal(data)
