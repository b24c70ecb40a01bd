"""What the GeoJSON and KML drivers read, against Python's own parsing of the file the test wrote: every kind of
path (a path string, a local AbstractPath, one over a Python file, over a managed stream, over a BomStream) with
options, with None and without any (FileDriver's overloads read as the drivers' own); a missing file raises alike
in every call. The GeoPackage dataset keeps its own layers and Dataset's in one list, every index valid."""
import io
import json
import xml.etree.ElementTree as ET

import pytest

import tarnex.taskel as taskel
import tarnex.terrava as tt

F = tt.formats

GEOJSON = ('{"type": "FeatureCollection", "features": [\r\n'
           '{"type": "Feature", "id": 7, "geometry": {"type": "Point", "coordinates": [3.5, -1]}},\n'
           '{"type": "Feature", "id": 8, "geometry": {"type": "Point", "coordinates": [-20, 44.25]}}\r\n'
           ']}\n')
KML = ('<kml><Document>\n'
       '<Placemark><name>quay</name><Point><coordinates>4.5,51.25</coordinates></Point></Placemark>\r\n'
       '<Placemark><name>lock</name><Point><coordinates>-3,0.5</coordinates></Point></Placemark>\n'
       '</Document></kml>\n')


def geojson_expected(text):
    return [(f, tuple(float(c) for c in f["geometry"]["coordinates"])) for f in json.loads(text)["features"]]


def kml_expected(text):
    placemarks = list(ET.fromstring(text).iter("Placemark"))
    for p in placemarks:
        p.tail = None
    return [(ET.tostring(p, encoding="unicode"), tuple(float(c) for c in p.find("Point/coordinates").text.split(",")))
            for p in placemarks]


def canonical_xml(record):
    return ET.tostring(ET.fromstring(record), encoding="unicode")


FORMATS = {
    "GeoJSON": (lambda: tt.Drivers.geo_json, F.geojson.GeoJsonOptions, GEOJSON, "a.json", geojson_expected,
                json.loads),
    "KML": (lambda: tt.Drivers.kml, F.kml.KmlOptions, KML, "a.kml", kml_expected, canonical_xml),
}

# Each kind of path, made afresh for each call (a stream is read to its end).
SOURCES = {
    "path string": str,
    "AbstractPath.from_local_path": tt.AbstractPath.from_local_path,
    "over a Python file": lambda name: tt.AbstractPath.from_stream(open(name, "rb")),
    "over a managed stream": lambda name: tt.AbstractPath.from_stream(
        tt.AbstractPath.from_local_path(name).open(taskel.FileAccess.Read)),
    "over a BomStream": lambda name: tt.AbstractPath.from_stream(tt.common.io.BomStream(io.FileIO(name))),
}

CALLS = {
    "without options": lambda driver, options, path: driver.open_layer(path),
    "with None": lambda driver, options, path: driver.open_layer(path, None),
    "with options": lambda driver, options, path: driver.open_layer(path, options()),
}


def read(layer):
    with layer:
        return [(str(f), (f.geometry.x, f.geometry.y)) for f in layer]


@pytest.mark.parametrize("call", CALLS)
@pytest.mark.parametrize("source", SOURCES)
@pytest.mark.parametrize("fmt", FORMATS)
def test_a_layer_reads_as_python_parses_its_file(tmp_path, no_leak, fmt, source, call):
    driver, options, text, name, expected, record = FORMATS[fmt]
    target = tmp_path / name
    target.write_bytes(b"\xef\xbb\xbf" + text.encode())  # with a mark, which every path reads past
    got = read(CALLS[call](driver(), options, SOURCES[source](str(target))))
    assert [(record(r), point) for r, point in got] == expected(text)


@pytest.mark.parametrize("call", CALLS)
@pytest.mark.parametrize("source", ["path string", "AbstractPath.from_local_path"])
@pytest.mark.parametrize("fmt", FORMATS)
def test_a_missing_file_raises_in_every_call(tmp_path, no_leak, fmt, source, call):
    driver, options, _, name, _, _ = FORMATS[fmt]
    missing = str(tmp_path / name)
    with pytest.raises(FileNotFoundError):
        open(missing, "rb")
    with pytest.raises(RuntimeError) as e:
        CALLS[call](driver(), options, SOURCES[source](missing))
    assert str(e.value) == "Proxy error(FileNotFoundException): Could not find file '%s'." % missing


def test_a_geopackage_datasets_layers_are_one_list(no_leak):
    G = F.geopackage
    # Its own create_layer (name, options, system) and Dataset's (none, or name and system) alike.
    makers = [("roads", lambda ds: ds.create_layer("roads", None, None)), (None, lambda ds: ds.create_layer()),
              ("rivers", lambda ds: ds.create_layer("rivers", G.GeoPackageOptions(), None)),
              ("lakes", lambda ds: ds.create_layer("lakes", None)), (None, lambda ds: ds.create_layer())]
    with G.GeoPackageDataset(tt.AbstractPath.from_local_path("one-list.gpkg"), None) as ds:
        names = []
        for name, make in makers:
            make(ds)
            names.append(name or "layer%d" % (len(names) + 1))
        assert names == ["roads", "layer2", "rivers", "lakes", "layer5"]
        for drop in (1, 2, 0, 1, 0):
            assert ds.layers_count == len(names)
            assert [ds.get_layer_name(i) for i in range(len(names))] == names
            for past in (len(names), -1):
                with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
                    ds.get_layer_name(past)
            ds.remove_layer_at(drop)
            del names[drop]
        assert ds.layers_count == 0
        with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
            ds.remove_layer_at(0)
