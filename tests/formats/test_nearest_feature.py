"""`nearest_to` answers alike on the layers of every driver: the layer's feature whose geometry has the vertex
nearest the point, by coordinates or by a point, and None when no feature has a vertex."""
import io

import pytest

import tarnex.terrava as tt

F = tt.formats
G = tt.geometries
# The features of each layer, in order: a point, one without a geometry, a line and a polygon.
SHAPES = ["POINT (0 0)", None, "LINESTRING (10 10, 20 20)", "POLYGON ((-30 5, -25 5, -25 9, -30 5))"]
GEOJSON = {"POINT (0 0)": '{"type": "Point", "coordinates": [0, 0]}',
           "LINESTRING (10 10, 20 20)": '{"type": "LineString", "coordinates": [[10, 10], [20, 20]]}',
           "POLYGON ((-30 5, -25 5, -25 9, -30 5))":
               '{"type": "Polygon", "coordinates": [[[-30, 5], [-25, 5], [-25, 9], [-30, 5]]]}'}
KML = {"POINT (0 0)": "<Point><coordinates>0,0</coordinates></Point>",
       "LINESTRING (10 10, 20 20)": "<LineString><coordinates>10,10 20,20</coordinates></LineString>",
       "POLYGON ((-30 5, -25 5, -25 9, -30 5))":
           "<Polygon><outerBoundaryIs><LinearRing><coordinates>-30,5 -25,5 -25,9 -30,5</coordinates>"
           "</LinearRing></outerBoundaryIs></Polygon>"}


def geojson(tmp_path, shapes):
    lines = ['{"type": "Feature", "id": %d%s}' % (i, "" if s is None else ', "geometry": ' + GEOJSON[s])
             for i, s in enumerate(shapes)]
    path = tmp_path / "harbour.json"
    path.write_text('{"type": "FeatureCollection", "features": [\n' + ",\n".join(lines) + "\n]}\n")
    return tt.Drivers.geo_json.open_as_geo_json_layer(str(path), F.geojson.GeoJsonOptions())


def kml(tmp_path, shapes):
    text = "<kml><Document>\n" + "".join(
        "<Placemark>%s</Placemark>\n" % ("" if s is None else KML[s]) for s in shapes) + "</Document></kml>\n"
    return tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(text.encode())),
                                            F.kml.KmlOptions())


def made(driver, options):
    def make(tmp_path, shapes):
        layer = driver().create_layer(str(tmp_path / "harbour.layer"), options())
        for s in shapes:
            feature = layer.construct_feature()
            if s is not None:
                feature.geometry = G.Geometry.from_text(s)
            layer.add(feature)
        return layer
    return make


LAYERS = {
    "geojson": geojson,
    "kml": kml,
    "csv": made(F.csv.CsvDriver, F.csv.CsvOptions),
    "shapefile": made(lambda: tt.Drivers.shapefile, F.shapefile.ShapefileOptions),
    "geopackage": made(F.geopackage.GeoPackageDriver, F.geopackage.GeoPackageOptions),
    "in-memory": made(lambda: tt.Drivers.in_memory, lambda: None),
}


@pytest.mark.parametrize("x, y, nearest", [
    (1, -1, "POINT (0 0)"), (14, 16, "LINESTRING (10 10, 20 20)"), (30, 30, "LINESTRING (10 10, 20 20)"),
    (-24, 10, "POLYGON ((-30 5, -25 5, -25 9, -30 5))")])
@pytest.mark.parametrize("name", list(LAYERS))
def test_the_nearest_feature_is_the_one_with_the_nearest_vertex(tmp_path, name, x, y, nearest):
    layer = LAYERS[name](tmp_path, SHAPES)
    for found in (layer.nearest_to(x, y), layer.nearest_to(G.Point(x, y))):
        assert type(found) is tt.Feature
        assert found.geometry.as_text() == nearest
        assert found == list(layer)[SHAPES.index(nearest)]


@pytest.mark.parametrize("name", list(LAYERS))
@pytest.mark.parametrize("shapes", [[], [None, None]], ids=["no feature", "no geometry"])
def test_a_layer_without_a_vertex_has_no_nearest_feature(tmp_path, name, shapes):
    layer = LAYERS[name](tmp_path, shapes)
    assert layer.nearest_to(1.5, 2.5) is None
    assert layer.nearest_to(G.Point(1.5, 2.5)) is None


def test_the_point_must_be_a_point(tmp_path):
    layer = LAYERS["csv"](tmp_path, SHAPES)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): .*'point'"):
        layer.nearest_to(None)
    assert layer.nearest_to(G.Point()) is None
    with pytest.raises(TypeError) as refused:
        layer.nearest_to(G.LineString())
    assert refused.value.args[0][1] == "can't build IPoint value from 'tarnex.terrava.geometries.LineString'"


def test_every_point_of_a_geometry_is_a_candidate_however_many_it_holds(tmp_path):
    # More than a million points, made over several calls (one call makes a bounded amount): the nearest is
    # the last.
    many = G.MultiPoint()
    far = G.Point(50, 50)
    for _ in range(4):
        many.add_range([far] * (1 << 18))
    many.add(G.Point(1, 1))
    layer = tt.Drivers.in_memory.create_layer(str(tmp_path / "harbour.layer"), None)
    for geometry in (many, G.Point(2, 2)):
        feature = layer.construct_feature()
        feature.geometry = geometry
        layer.add(feature)
    found = layer.nearest_to(1, 1)
    assert type(found) is tt.Feature and found == list(layer)[0]
    assert found.geometry.count == 4 * (1 << 18) + 1


def test_a_member_shared_slot_after_slot_is_walked_once(tmp_path):
    # Each level holds the one below twice: 2^40 parts in all, of which the walk must meet each distinct one
    # once (walked slot by slot it would never end within the time limit).
    nested = G.GeometryCollection()
    nested.add(G.Point(3, 4))
    for _ in range(40):
        level = G.GeometryCollection()
        level.add(nested)
        level.add(nested)
        nested = level
    nested.add(G.Point(1, 1))
    layer = tt.Drivers.in_memory.create_layer(str(tmp_path / "harbour.layer"), None)
    for geometry in (G.Point(2, 2), nested):
        feature = layer.construct_feature()
        feature.geometry = geometry
        layer.add(feature)
    found = layer.nearest_to(1.2, 1.1)
    assert type(found) is tt.Feature and found == list(layer)[1]
    assert layer.nearest_to(2, 2) == list(layer)[0]
