"""GeoJSON and KML layers opened against the stand-in, which reads one feature per record line of the file
or stream: indexing, slices (without a length), iteration and `with`."""
import io

import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of

W = "WrpNs_Tarnex.WrpNs_Terrava."
GEOJSON = '{"type": "FeatureCollection", "features": [\n{"type": "Feature", "id": 1},\n{"type": "Feature", "id": 2},\n' \
          '{"type": "Feature", "id": 3}\n]}\n'
KML = "<kml><Document>\n<Placemark>a</Placemark>\n<Placemark>b</Placemark>\n</Document></kml>\n"
RECORDS = ['{"type": "Feature", "id": %d}' % i for i in (1, 2, 3)]


@pytest.fixture
def geojson_file(tmp_path):
    path = tmp_path / "points.json"
    path.write_text(GEOJSON)
    return str(path)


@pytest.mark.parametrize("how", ["str", "local path", "stream"])
def test_a_geojson_layer_holds_the_features_of_its_source(geojson_file, how):
    source = {"str": lambda: geojson_file,
              "local path": lambda: tt.AbstractPath.from_local_path(geojson_file),
              "stream": lambda: tt.AbstractPath.from_stream(io.BytesIO(GEOJSON.encode()))}[how]()
    layer = tt.Drivers.geo_json.open_as_geo_json_layer(source, tt.formats.geojson.GeoJsonOptions())
    assert type(layer) is tt.formats.geojson.GeoJsonLayer and isinstance(layer, tt.VectorLayer)
    assert [type(f) for f in layer] == [tt.Feature] * 3
    assert [str(f) for f in layer] == RECORDS
    assert str(layer[2]) == RECORDS[2] and layer[0] == layer[0] and layer[0] is not layer[0]
    assert [str(f) for f in layer[0:3:2]] == [RECORDS[0], RECORDS[2]]
    assert layer[2:1] == [] and layer[1:1] == []
    with pytest.raises(IndexError, match="^list index out of range$"):
        layer[3]
    with pytest.raises(TypeError,
            match=r"^object of type 'tarnex\.terrava\.formats\.geojson\.GeoJsonLayer' has no len\(\)$"):
        len(layer)


def test_open_slices_and_negative_indexes_reach_past_the_end(geojson_file):
    layer = tt.Drivers.geo_json.open_as_geo_json_layer(geojson_file, None)
    # No length: -1 is 2147483646, an open slice reads until the managed side refuses (and allocates only
    # what arrived).
    with pytest.raises(IndexError, match="^list index out of range$"):
        layer[-1]
    with pytest.raises(RuntimeError, match="Index was out of range"):
        layer[1:]
    with pytest.raises(RuntimeError, match="Index was out of range"):
        layer[::-1]


def test_the_geojson_layer_reads_through_the_vector_layer_entries(here, geojson_file):
    r = here("""
import tarnex.terrava as tt
layer = tt.Drivers.geo_json.open_as_geo_json_layer(%r, None)
print(layer[1], len(layer[0:2]))
""" % geojson_file)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split("\n")[0] == RECORDS[1] + " 2"
    reads = [(c[1], c[2], c[4]) for c in r.log.kind("call") if c[2].startswith("btp_Sq")]
    vector = W + "WrpCs_VectorLa_19CE0548"
    assert reads == [(vector, "btp_SqGetItem", "1"), (vector, "btp_SqGetItemNoCheck", "0"),
                     (vector, "btp_SqGetItemNoCheck", "1")]


def test_a_kml_layer_from_a_stream_has_its_own_indexer_and_count(here):
    r = here("""
import io, tarnex.terrava as tt
path = tt.AbstractPath.from_stream(io.BytesIO(%r))
layer = tt.Drivers.kml.open_as_kml_layer(path, tt.formats.kml.KmlOptions())
print(type(layer).__name__, layer.count, [str(f) for f in layer], layer[1], [str(f) for f in layer[0:2]])
for key in (2, -1, slice(0, 3)):
    try:
        layer[key]
    except (IndexError, RuntimeError) as e:
        print(type(e).__name__)
""" % KML.encode())
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "KmlLayer 2 ['<Placemark>a</Placemark>', '<Placemark>b</Placemark>'] <Placemark>b</Placemark> "
        "['<Placemark>a</Placemark>', '<Placemark>b</Placemark>']", "IndexError", "IndexError", "RuntimeError"]
    own = W + "WrpNs_Formats.WrpNs_Kml.WrpCs_KmlLayer_F8A7066B"
    reads = [(c[2], c[4]) for c in r.log.calls(own) if c[2].startswith("btp_Sq")]
    assert reads == [("btp_SqGetItem", "1"), ("btp_SqGetItemNoCheck", "0"), ("btp_SqGetItemNoCheck", "1"),
                     ("btp_SqGetItem", "2"), ("btp_SqGetItem", "2147483646"), ("btp_SqGetItemNoCheck", "0"),
                     ("btp_SqGetItemNoCheck", "1"), ("btp_SqGetItemNoCheck", "2")]
    assert not r.log.calls(W + "WrpCs_VectorLa_19CE0548", "btp_SqGetItem")


def test_with_disposes_the_layer_once(tmp_path):
    path = tmp_path / "a.kml"
    path.write_text(KML)
    layer = tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(str(path)), None)
    with layer as bound:
        assert bound is layer
        assert layer.count == 2
    assert standin.control().standin_dispose_count(handle_of(layer)) == 1


def test_layer_members_and_their_declared_classes(geojson_file):
    layer = tt.Drivers.geo_json.open_as_geo_json_layer(geojson_file, None)
    assert layer.root is None and layer.driver is None and layer.spatial_reference_system is None
    assert layer.geometry_type is tt.geometries.GeometryType.NULL
    kml = tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(b"<kml/>")), None)
    assert kml.count == 0 and list(kml) == [] and kml.root is None


def test_a_missing_file_is_the_managed_error(geojson_file):
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FileNotFoundException\): Could not find file 'no.json'.$"):
        tt.Drivers.geo_json.open_as_geo_json_layer("no.json", None)
    # The text crosses whole: a null character is not where the path ends.
    for open_layer in (lambda: tt.Drivers.geo_json.open_as_geo_json_layer(geojson_file + "\0.txt", None),
                       lambda: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(geojson_file + "\0"), None)):
        with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentException\): Null character in path.$"):
            open_layer()
