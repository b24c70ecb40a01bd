"""A call refused at the bound of one call keeps OutOfMemoryException and its first words, and names the managed
member whose call it was (its type's short name and the member's name as its entry gives it, the entry the Python
member calls) and what the call held by then, in MiB: a call refused at its first charge held nothing. The call
named is the outermost one, also where the refusal falls after Python code the call ran made calls of its own."""
import pytest

import standin
import tarnex.terrava as tt
from support import BoundReached

G = tt.geometries
GRID = "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n"
LAYER = ('{"type": "FeatureCollection", "features": [{"type": "Feature", "properties": null, '
         '"geometry": {"type": "Point", "coordinates": [1, 2]}}]}')


def written(folder, name, text):
    path = folder / name
    path.write_text(text)
    return str(path)


def options():
    return tt.formats.geojson.GeoJsonOptions()


# name: (what the call takes, made in the test's folder beforehand; the call; the member its refusal names)
CALLS = {
    "a geometry from well-known text": (
        lambda folder: "LINESTRING (0 0, 1 -1, 2 -2)", G.Geometry.from_text, "Geometry.FromText"),
    "a GeoJSON open": (
        lambda folder: (written(folder, "layer.json", LAYER), options()),
        lambda made: tt.Drivers.geo_json.open_as_geo_json_layer(*made), "GeoJsonDriver.OpenAsGeoJsonLayer"),
    "a grid read": (
        lambda folder: written(folder, "grid.asc", GRID), tt.Drivers.esri_ascii.open_layer, "RasterDriver.OpenLayer"),
    "an index open": (
        lambda folder: tt.common.LocalFilePath(written(folder, "index.rtree", "0 0 1 1 7\n")),
        lambda path: tt.indexing.rtree.RTree.open(path, 8), "RTree.Open"),
    "a constructor": (lambda folder: [G.Point(1.5, -2.5), G.Point(3.5, 4.5)], G.LineString, "LineString.LineString"),
    "a property set": (lambda folder: options(), lambda made: setattr(made, "name", "a layer"), "GeoJsonOptions.Name"),
}


@pytest.mark.parametrize("prepare, call, member", CALLS.values(), ids=list(CALLS))
def test_a_refusal_names_the_member_whose_call_reached_the_bound(no_leak, tmp_path, prepare, call, member):
    made = prepare(tmp_path)
    with standin.refusing(1):
        with pytest.raises(RuntimeError) as refused:
            call(made)
    assert str(refused.value) == BoundReached(member, held=0)


def test_a_refusal_after_the_calls_of_python_code_names_the_call_that_ran_it(no_leak):
    def made(n):  # each point a call of its own, made by Python code the line string's constructor runs
        return G.LineString(G.Point(i, 1) for i in range(n))

    with standin.refusing(1 << 40) as counted:
        made(3)
    with standin.refusing(counted[0]):  # the line string's last charge, once the points are made
        with pytest.raises(RuntimeError) as refused:
            made(3)
    assert str(refused.value) == BoundReached("LineString.LineString")
