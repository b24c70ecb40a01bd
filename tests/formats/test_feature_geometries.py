"""The geometries of the features a GeoJSON or KML layer reads, as `feature.geometry` gives them: the typed
wrapper of each kind with its coordinates, None for a feature without one, the open failing on a geometry
that does not read, and no managed handle left behind."""
import io
import os

import pytest

import standin
import support
import tarnex.terrava as tt

geometries = tt.geometries
ISO = geometries.WktVariant.ISO
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def geojson_layer(tmp_path, *geometry_members):
    """A layer over a feature collection with one feature per member text (None: no member)."""
    lines = ['{"type": "Feature", "id": %d%s}' % (i, "" if g is None else ', "geometry": ' + g)
             for i, g in enumerate(geometry_members)]
    path = tmp_path / "features.json"
    path.write_text('{"type": "FeatureCollection", "features": [\n' + ",\n".join(lines) + "\n]}\n")
    return tt.Drivers.geo_json.open_as_geo_json_layer(str(path), tt.formats.geojson.GeoJsonOptions())


def kml_layer(*placemarks):
    text = "<kml><Document>\n" + "".join("<Placemark>%s</Placemark>\n" % p for p in placemarks) + "</Document></kml>\n"
    source = tt.AbstractPath.from_stream(io.BytesIO(text.encode()))
    return tt.Drivers.kml.open_as_kml_layer(source, tt.formats.kml.KmlOptions())


GEOJSON_KINDS = [
    ('{"type": "Point", "coordinates": [1.5, -2]}', "Point", "POINT (1.5 -2)"),
    ('{"type": "Point", "coordinates": [1, 2, 3]}', "Point", "POINT Z (1 2 3)"),
    ('{"type": "Point", "coordinates": []}', "Point", "POINT EMPTY"),
    ('{"type": "LineString", "coordinates": [[0, 0], [1, 1, 5], [2, 0]]}', "LineString",
     "LINESTRING Z (0 0 0, 1 1 5, 2 0 0)"),
    ('{"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 0]], [[1, 1], [2, 1], [2, 2], [1, 1]]]}',
     "Polygon", "POLYGON ((0 0, 4 0, 4 4, 0 0), (1 1, 2 1, 2 2, 1 1))"),
    ('{"type": "MultiPoint", "coordinates": [[1, 2], [3, 4]]}', "MultiPoint", "MULTIPOINT ((1 2), (3 4))"),
    ('{"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], [[5, 6], [7, 8]]]}', "MultiLineString",
     "MULTILINESTRING ((1 2, 3 4), (5 6, 7 8))"),
    ('{"type": "MultiPolygon", "coordinates": [[[[0, 0], [1, 0], [1, 1], [0, 0]]], [[[5, 5], [6, 5], [6, 6], [5, 5]]]]}',
     "MultiPolygon", "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), ((5 5, 6 5, 6 6, 5 5)))"),
    ('{"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}, '
     '{"type": "GeometryCollection", "geometries": [{"type": "LineString", "coordinates": [[1, 2], [3, 4]]}]}]}',
     "GeometryCollection", "GEOMETRYCOLLECTION (POINT (1 2), GEOMETRYCOLLECTION (LINESTRING (1 2, 3 4)))"),
    # a position's numbers after the third (a measure some writers add) are no part of it
    ('{"type": "Point", "coordinates": [2, 4, 6, 8]}', "Point", "POINT Z (2 4 6)"),
    ('{"type": "LineString", "coordinates": [[0, 0, 1, 9, 9], [1, 1, 2, 9]]}', "LineString", "LINESTRING Z (0 0 1, 1 1 2)"),
]


@pytest.mark.parametrize("member, kind, wkt", GEOJSON_KINDS, ids=[k[2].split(" (")[0] for k in GEOJSON_KINDS])
def test_each_geojson_geometry_reads_back_as_its_typed_wrapper(tmp_path, no_leak, member, kind, wkt):
    with geojson_layer(tmp_path, member) as layer:
        geometry = layer[0].geometry
        assert type(geometry) is getattr(geometries, kind)
        assert geometry.as_text(ISO) == wkt


def test_geojson_coordinates_read_through_the_geometry_members(tmp_path, no_leak):
    with geojson_layer(tmp_path, GEOJSON_KINDS[1][0], GEOJSON_KINDS[3][0], GEOJSON_KINDS[4][0],
                       GEOJSON_KINDS[8][0]) as layer:
        point, line, polygon, collection = (f.geometry for f in layer)
    assert (point.x, point.y, point.z, point.has_z) == (1.0, 2.0, 3.0, True)
    assert [(p.x, p.y, p.z) for p in line] == [(0, 0, 0), (1, 1, 5), (2, 0, 0)] and line.has_z
    assert len(line) == 3 and line[1].z == 5 and [p.x for p in line[::2]] == [0, 2]
    assert all(type(p) is geometries.Point for p in line)
    assert type(polygon.exterior_ring) is geometries.LinearRing and polygon.interior_rings_count == 1
    assert polygon.get_interior_ring(0).as_text() == "LINEARRING (1 1, 2 1, 2 2, 1 1)"
    assert [type(g) for g in collection] == [geometries.Point, geometries.GeometryCollection]
    # Each read is a new wrapper of the one managed geometry the feature holds.
    with geojson_layer(tmp_path, GEOJSON_KINDS[0][0]) as layer:
        feature = layer[0]
        assert standin.control().standin_same_object(standin.handle_of(feature.geometry),
                                                     standin.handle_of(feature.geometry))


def test_features_without_a_geometry_give_none(tmp_path, no_leak):
    # Absent, null, and a "geometry" that is only a property's name.
    with geojson_layer(tmp_path, None, "null", '{"type": "Point", "coordinates": [1, 2]}') as layer:
        assert [f.geometry is None for f in layer] == [True, True, False]
    path = tmp_path / "named.json"
    path.write_text('{"type": "Feature", "properties": {"geometry": "none"}}\n')
    with tt.Drivers.geo_json.open_as_geo_json_layer(str(path), None) as layer:
        assert layer[0].geometry is None
    with kml_layer("north", "<name>south</name>") as layer:
        assert [f.geometry for f in layer] == [None, None]


KML_KINDS = [
    ("<name>a</name><Point><coordinates>1,2</coordinates></Point>", "Point", "POINT (1 2)"),
    ("<Point><coordinates> 1.5,2,30 </coordinates></Point>", "Point", "POINT Z (1.5 2 30)"),
    ("<LineString><tessellate>1</tessellate><coordinates>1,2 3,4\t5,6</coordinates></LineString>", "LineString",
     "LINESTRING (1 2, 3 4, 5 6)"),
    ("<Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 4,0 4,4 0,0</coordinates></LinearRing>"
     "</outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>1,1 2,1 2,2 1,1</coordinates></LinearRing>"
     "</innerBoundaryIs></Polygon>", "Polygon", "POLYGON ((0 0, 4 0, 4 4, 0 0), (1 1, 2 1, 2 2, 1 1))"),
    ("<MultiGeometry><Point><coordinates>1,2</coordinates></Point><LineString><coordinates>1,2 3,4</coordinates>"
     "</LineString></MultiGeometry>", "GeometryCollection", "GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (1 2, 3 4))"),
    ("<LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates></LinearRing>", "LinearRing",
     "LINEARRING (0 0, 1 0, 1 1, 0 0)"),
    ("<MultiGeometry><LinearRing><coordinates>0,0,5 1,0,5 1,1,5 0,0,5</coordinates></LinearRing></MultiGeometry>",
     "GeometryCollection", "GEOMETRYCOLLECTION Z (LINEARRING Z (0 0 5, 1 0 5, 1 1 5, 0 0 5))"),
    # a Point without a tuple is the empty point, as a LineString without one is the empty line string
    ("<Point><coordinates></coordinates></Point>", "Point", "POINT EMPTY"),
    ("<Point><coordinates>\n </coordinates></Point>", "Point", "POINT EMPTY"),
    ("<Point/>", "Point", "POINT EMPTY"),
    ("<LineString><coordinates/></LineString>", "LineString", "LINESTRING EMPTY"),
    ("<MultiGeometry><Point></Point><Point><coordinates>1,2</coordinates></Point></MultiGeometry>",
     "GeometryCollection", "GEOMETRYCOLLECTION (POINT EMPTY, POINT (1 2))"),
    # every ring of every innerBoundaryIs a hole, in order, wherever the outer boundary stands
    ("<Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 9,0 9,9 0,0</coordinates></LinearRing>"
     "</outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>1,1 2,1 2,2 1,1</coordinates></LinearRing>"
     "<LinearRing><coordinates>5,5 6,5 6,6 5,5</coordinates></LinearRing></innerBoundaryIs><innerBoundaryIs>"
     "<LinearRing><coordinates>7,7 8,7 8,8 7,7</coordinates></LinearRing></innerBoundaryIs></Polygon>", "Polygon",
     "POLYGON ((0 0, 9 0, 9 9, 0 0), (1 1, 2 1, 2 2, 1 1), (5 5, 6 5, 6 6, 5 5), (7 7, 8 7, 8 8, 7 7))"),
    ("<Polygon><innerBoundaryIs><LinearRing><coordinates>1,1 2,1 2,2 1,1</coordinates></LinearRing>"
     "</innerBoundaryIs><outerBoundaryIs><LinearRing><coordinates>0,0 4,0 4,4 0,0</coordinates></LinearRing>"
     "</outerBoundaryIs></Polygon>", "Polygon", "POLYGON ((0 0, 4 0, 4 4, 0 0), (1 1, 2 1, 2 2, 1 1))"),
    ("<Polygon><innerBoundaryIs/></Polygon>", "Polygon", "POLYGON EMPTY"),
]


@pytest.mark.parametrize("placemark, kind, wkt", KML_KINDS, ids=[k[2].split(" (")[0] for k in KML_KINDS])
def test_each_kml_geometry_reads_back_as_its_typed_wrapper(no_leak, placemark, kind, wkt):
    with kml_layer(placemark) as layer:
        geometry = layer[0].geometry
        assert type(geometry) is getattr(geometries, kind)
        assert geometry.as_text(ISO) == wkt


# A geometry that does not read fails the open: the layer would otherwise hand out the feature as if the
# file gave it no geometry.
GEOJSON_FAULTS = [
    ('{"type": "Pointy", "coordinates": [1, 2]}', "unknown geometry type 'Pointy'"),
    ('{"coordinates": [1, 2]}', 'the geometry has no "type"'),
    ('{"type": {}, "coordinates": [1, 2]}', 'the geometry\'s "type" is no string'),
    ('{"type": null, "coordinates": [1, 2]}', 'the geometry\'s "type" is no string'),
    ('{"type": ["Point"], "coordinates": [1, 2]}', 'the geometry\'s "type" is no string'),
    ('{"type": "Point", "coordinates": [1]}', "a position is an array of two or more numbers"),
    ('{"type": "LineString", "coordinates": [[0, 0], [1, "a"]]}', "a position is an array of two or more numbers"),
    ('{"type": "Point"}', 'a Point has no "coordinates"'),
    ('{"type": "Polygon", "coordinates": 3}', "the coordinates of a Polygon are no array"),
    ('{"type": "MultiPolygon", "coordinates": [[[[0, 0], [1, 0], [1]]]]}', "a position is an array of two or more numbers"),
    ('{"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}, 7]}',
     "a geometry is an object or null"),
    ('{"type": "GeometryCollection"}', 'a GeometryCollection lists its "geometries" in an array'),
]  # a geometry left open, or nested deeper than what is read: test_geojson_corpus.py


@pytest.mark.parametrize("member, what", GEOJSON_FAULTS)
def test_a_geojson_geometry_that_does_not_read_fails_the_open(tmp_path, no_leak, member, what):
    path = tmp_path / "bad.json"
    path.write_text('{"type": "FeatureCollection", "features": [\n{"type": "Feature", "id": 1},\n'
                    '{"type": "Feature", "geometry": %s}\n]}\n' % member)
    with pytest.raises(RuntimeError) as e:
        tt.Drivers.geo_json.open_as_geo_json_layer(str(path), None)
    assert str(e.value) == "Proxy error(FormatException): Invalid GeoJSON geometry on line 3: " + what


@pytest.mark.parametrize("placemark, what", [
    ("<Point><coordinates>1,a</coordinates></Point>", "the coordinate tuple '1,a' is not lon,lat[,alt]"),
    ("<LineString><coordinates>1,2 3,4,5,6</coordinates></LineString>",
     "the coordinate tuple '3,4,5,6' is not lon,lat[,alt]"),
    ("<Point><coordinates>1,2 3,4</coordinates></Point>", "a Point has one coordinate tuple"),
    ("<MultiGeometry><Point><coordinates>1,2 3,4</coordinates></Point></MultiGeometry>", "a Point has one coordinate tuple"),
    # a ring the polygon would drop
    ("<Polygon><innerBoundaryIs><LinearRing><coordinates>1,1 2,1 2,2 1,1</coordinates></LinearRing>"
     "</innerBoundaryIs></Polygon>", "the innerBoundaryIs element is in a Polygon without an outerBoundaryIs"),
    ("<Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 4,0 4,4 0,0</coordinates></LinearRing>"
     "<LinearRing><coordinates>1,1 2,1 2,2 1,1</coordinates></LinearRing></outerBoundaryIs></Polygon>",
     "the LinearRing element is a second ring of its outerBoundaryIs"),
    ("<Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 4,0 4,4 0,0</coordinates></LinearRing>"
     "</outerBoundaryIs><outerBoundaryIs/></Polygon>", "the outerBoundaryIs element is a second outer boundary of its Polygon"),
    ("<Model><Link><href>house.dae</href></Link></Model>", "the Model element is a geometry this reader does not read"),
    ("<MultiGeometry><Point><coordinates>1,2</coordinates></Point><gx:Track xmlns:gx='urn:gx'/></MultiGeometry>",
     "the Track element is a geometry this reader does not read"),
])
def test_a_kml_geometry_that_does_not_read_fails_the_open(no_leak, placemark, what):
    with pytest.raises(RuntimeError) as e:
        kml_layer("north", placemark)
    # Tuples that do not read are named by their coordinates element, at its start tag's column (from 0).
    where = "line 3"
    if "coordinate tuple" in what:
        where += ", column %d" % (len("<Placemark>") + placemark.index("<coordinates>"))
    assert str(e.value) == "Proxy error(FormatException): Invalid KML geometry on %s: %s" % (where, what)


@pytest.mark.parametrize("make", ["construct_feature", "layer feature"])
def test_a_feature_keeps_the_geometry_it_is_given(tmp_path, no_leak, make):
    if make == "construct_feature":
        feature = tt.VectorLayer.open("a", tt.Drivers.geo_json).construct_feature()
    else:
        feature = geojson_layer(tmp_path, GEOJSON_KINDS[0][0])[0]
    line = geometries.Geometry.from_text("LINESTRING (1 2, 3 4)")
    feature.geometry = line
    assert type(feature.geometry) is geometries.LineString
    assert standin.control().standin_same_object(standin.handle_of(feature.geometry), standin.handle_of(line))
    feature.geometry = None
    assert feature.geometry is None


def test_the_example_prints_the_geometries(run):
    r = run("import runpy; runpy.run_path(%r)" % os.path.join(ROOT, "examples", "hello.py"), log=False)
    assert r.returncode == 0, r.stderr
    out = r.stdout.splitlines()
    for expected in ["  feature 0 Point POINT (4.48 51.9)",
                     "  feature 1 LineString LINESTRING (4.47 51.9, 4.48 51.91, 4.5 51.91)",
                     "  feature 2 Polygon POLYGON ((4.46 51.89, 4.47 51.89, 4.47 51.9, 4.46 51.89))",
                     "  the line's 3 points: (4.47, 51.9), (4.48, 51.91), (4.5, 51.91)",
                     "  its last point: POINT (4.5 51.91)",
                     "  drawn on a map: harbour.png is a PNG image: True",
                     "  POINT (4.48 51.95)", "  LINESTRING (4.48 51.85, 4.5 51.84)"]:
        assert expected in out
