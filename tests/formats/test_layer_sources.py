"""What the GeoJSON and KML drivers read, against Python's own parsing of the file the test wrote: every kind of
path (a path string, a local AbstractPath, one over a Python file, over a managed stream, over a BomStream) with
options, with None and without any (FileDriver's overloads read as the drivers' own); a text with any byte order
mark (but a KML text in UTF-32, which expat refuses), fed whole or a byte a read, CRLF at every split; a missing file raises alike in every call. The GeoPackage
dataset keeps its own layers and Dataset's in one list, every index valid."""
import io
import xml.etree.ElementTree as ET

import pytest

import support
import tarnex.taskel as taskel
import tarnex.terrava as tt
from text_sources import FORMATS, MARKS, Chunked, layer_features

F = tt.formats
POINTS = [(3.5, -1.0), (-20.0, 44.25)]
ENDS = ["\r\n", "\n", "\r\n"]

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


@pytest.mark.parametrize("call", CALLS)
@pytest.mark.parametrize("source", SOURCES)
@pytest.mark.parametrize("fmt", FORMATS)
def test_a_layer_reads_as_python_parses_its_file(tmp_path, no_leak, fmt, source, call):
    driver, options, _, parse, record = FORMATS[fmt]
    text, target = written(tmp_path, fmt)
    got = layer_features(CALLS[call](driver(), options, SOURCES[source](target)))
    assert [(record(r), point) for r, point in got] == parse(text)


def written(tmp_path, fmt):
    """The text of a layer of the format, and the path of the file it is written to with a mark (which every
    path reads past)."""
    text = FORMATS[fmt][2](POINTS, ENDS)
    target = tmp_path / "layer"
    target.write_bytes(MARKS["UTF-8"][0] + text.encode())
    return text, str(target)


# Each format's own open: GeoJSON's reads a text or any AbstractPath, KML's an AbstractPath only.
OWN_OPENS = {"GeoJSON": "open_as_geo_json_layer", "KML": "open_as_kml_layer"}
TAKES_NO_TEXT = {"KML"}


@pytest.mark.parametrize("given", [False, True], ids=["with None", "with options"])
@pytest.mark.parametrize("source", SOURCES)
@pytest.mark.parametrize("fmt", FORMATS)
def test_a_formats_own_open_reads_as_python_parses_its_file(tmp_path, no_leak, fmt, source, given):
    driver, options, _, parse, record = FORMATS[fmt]
    text, target = written(tmp_path, fmt)
    own = getattr(driver(), OWN_OPENS[fmt])
    if fmt in TAKES_NO_TEXT and source == "path string":
        with pytest.raises(TypeError):
            own(target, options() if given else None)
        return
    got = layer_features(own(SOURCES[source](target), options() if given else None))
    assert [(record(r), point) for r, point in got] == parse(text)


# The marks a format's text may start with: a GeoJSON text is UTF-8 (one in another encoding is refused:
# tests/formats/test_geojson_corpus.py), a KML text in the encoding its mark tells.
MARKS_READ = {"GeoJSON": ["UTF-8"], "KML": list(MARKS)}


@pytest.mark.parametrize("fmt", FORMATS)
def test_a_layer_read_in_pieces_reads_as_python_parses_the_file(no_leak, fmt):
    hypothesis = support.oracle("hypothesis")
    st = hypothesis.strategies
    driver, _, write, parse, record = FORMATS[fmt]

    @hypothesis.settings(max_examples=40)
    @hypothesis.given(st.sampled_from([None] + MARKS_READ[fmt]),
                      st.lists(st.tuples(st.integers(-999, 999), st.integers(-999, 999)), min_size=1, max_size=4),
                      st.lists(st.sampled_from(["\n", "\r\n"]), min_size=5, max_size=5),
                      st.lists(st.integers(1, 7), max_size=16))
    def check(name, points, ends, sizes):
        mark, units, finding = (b"", "utf-8", "utf-8") if name is None else MARKS[name]
        data = mark + write(points, ends).encode(units)
        if fmt == "KML" and name in ("UTF-32 LE", "UTF-32 BE"):  # expat reads no UTF-32, nor does the layer
            with pytest.raises(ET.ParseError):
                ET.fromstring(data)
            with pytest.raises(RuntimeError, match=r"the text is no well-formed XML: not well-formed \(invalid token\)$"):
                driver().open_layer(tt.AbstractPath.from_stream(Chunked(data, sizes)))
            return
        expected = parse(data.decode(finding))
        for file in (io.BytesIO(data), Chunked(data, sizes)):
            got = layer_features(driver().open_layer(tt.AbstractPath.from_stream(file)))
            assert [(record(r), point) for r, point in got] == expected

    check()


@pytest.mark.parametrize("call", CALLS)
@pytest.mark.parametrize("source", ["path string", "AbstractPath.from_local_path"])
@pytest.mark.parametrize("fmt", FORMATS)
def test_a_missing_file_raises_in_every_call(tmp_path, no_leak, fmt, source, call):
    driver, options = FORMATS[fmt][:2]
    missing = str(tmp_path / "missing")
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
