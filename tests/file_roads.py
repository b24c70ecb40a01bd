"""The roads by which a file is read or written by its name: each reader with the content it reads and what it
reads of it, and each writer that creates a file, so that a rule on file names is tried by every road."""
import os
import struct
import zlib

import standin
import tarnex.taskel as taskel
import tarnex.terrava as tt

C = tt.common
ix = tt.indexing


def shown(name):
    """A name as a message shows it: whole; a surrogate escape, which no message can carry to Python as
    itself, written as Python's backslashreplace writes it."""
    return name.encode("utf-8", "backslashreplace").decode("utf-8")


def name_refusal(path):
    """How a road refuses a file name the interpreter's file-system encoding cannot encode, as os.fsencode
    refuses it, naming the file; None for a name it encodes."""
    try:
        os.fsencode(path)
    except UnicodeEncodeError as e:
        return "Proxy error(ArgumentException): %s: '%s'" % (e, shown(path))
    return None



def answer(road, *args):
    """What a road gives for its arguments, as a child reports it: its result's repr, or its refusal's words."""
    try:
        return repr(road(*args))
    except RuntimeError as e:
        return "refused: %s" % e


def held_location(path):
    """The location a path object holds on the managed side, whole: a name holding a lone surrogate (the escape
    of a byte) crosses back to Python as no str."""
    return standin.control().standin_get_text(standin.handle_of(path), b"Location").decode("utf-8", "surrogatepass")


GEOJSON = b'{"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {"a": 1}, ' \
          b'"geometry": {"type": "Point", "coordinates": [3.5, -2]}}]}'
KML = b"<kml><Document><Placemark><Point><coordinates>3.5,-2</coordinates></Point></Placemark></Document></kml>"
MIF = b"Version 300\nCharset WindowsLatin1\nDelimiter \",\"\nColumn Name Char 10 0\nData\nPoint 3.5 -2\n"
GRID = b"ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n3.5 -2\n"
INDEX = b"0 0 1 1 7\n"


def png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"tEXt", b"Artist\0Ann") + chunk(b"IDAT", zlib.compress(b"\0\0\0\0")) + chunk(b"IEND", b""))


def geometry_text(layer):
    return [f.geometry.as_text() for f in layer]


def features(open_layer):
    def read(path):
        with open_layer(path) as layer:
            return geometry_text(layer)
    return read


def rtree_entries(tree):
    with tree:
        return list(tree.where_intersects(C.BoundingRectangle(-1, -1, 2, 2)))


def qix_entries(tree):
    with tree:
        return list(tree.where_intersects_candidates(C.BoundingRectangle(-1, -1, 2, 2)))


def mif_length(reader):
    with reader:
        return reader.length


def artist(reader):
    with reader:
        out = []
        assert reader.try_get_artist(out) is True
        return out


# The readers that take a path object (a listed one among them), by the kind of file they read.
BY_PATH = {
    "MapInfo": lambda path: mif_length(C.formats.mapinfo.interchangeformat.MifReader(path)),
    "R-tree": lambda path: rtree_entries(ix.rtree.RTree.open(path, 8)),
    "QIX": lambda path: qix_entries(ix.qixtree.QixTree.open(path)),
}

POINT = ["POINT (3.5 -2)"]
# What each reader reads of its file: by the file's text and, where it takes one, by a path object.
READERS = {
    "GeoJSON": (".json", GEOJSON, POINT, [
        features(lambda p: tt.Drivers.geo_json.open_as_geo_json_layer(p, tt.formats.geojson.GeoJsonOptions())),
        features(lambda p: tt.Drivers.geo_json.open_as_geo_json_layer(tt.AbstractPath.from_local_path(p),
                                                                       tt.formats.geojson.GeoJsonOptions()))]),
    "KML": (".kml", KML, POINT, [
        features(lambda p: tt.Drivers.kml.open_layer(p)),
        features(lambda p: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(p),
                                                             tt.formats.kml.KmlOptions()))]),
    "MapInfo": (".mif", MIF, None, [
        lambda p: mif_length(C.formats.mapinfo.interchangeformat.MifReader(p)),
        lambda p: BY_PATH["MapInfo"](C.LocalFilePath(p))]),
    "R-tree": (".rtree", INDEX, [7], [
        lambda p: rtree_entries(ix.rtree.RTree.open(p, ix.rtree.RTreeOptions())),
        lambda p: BY_PATH["R-tree"](C.LocalFilePath(p))]),
    "QIX": (".qix", INDEX, [7], [lambda p: BY_PATH["QIX"](C.LocalFilePath(p))]),
    "ASCII grid": (".asc", GRID, [[3.5], [-2.0]], [
        lambda p: [list(v) for v in tt.Drivers.esri_ascii.open_layer(p).get_values_dump(None)]]),
    "image metadata": (".png", png(), ["Ann"], [lambda p: artist(tt.imagemetadata.ImageMetadataReader.get_reader(p))]),
}


def written_index(tree):
    with tree:
        tree.insert(C.BoundingRectangle(0, 0, 1, 2.5), 7)


def saved_image(path, folder):
    source = os.path.join(folder, "source.png")
    with open(source, "wb") as f:
        f.write(png())
    with tt.imagemetadata.ImageMetadataReader.get_reader(source) as r:
        r.save(path)


def written_stream(stream):
    with stream:
        stream.write(b"abc")


def tiles(path):
    layer = standin.new_wrapped(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")
    tt.geotools.GeneratorTiles.generate_tiles(layer, path, 3, tt.geotools.GeneratorTilesRenderOptions())


# Every road that creates a file (or a folder) by the name it is given: (path, a folder for what it needs).
WRITERS = {
    "R-tree by its text": lambda p, _: written_index(ix.rtree.RTree.open(p, ix.rtree.RTreeOptions())),
    "R-tree by a path": lambda p, _: written_index(ix.rtree.RTree.open(C.LocalFilePath(p), 8)),
    "image save": saved_image,
    "tile output": lambda p, _: tiles(p),
    "map render by its text": lambda p, _: tt.rendering.Map().render(p, tt.rendering.Renderers.svg),
    "map render by a path": lambda p, _: tt.rendering.Map().render(tt.AbstractPath.from_local_path(p),
                                                                   tt.rendering.Renderers.svg),
    "path opened for writing": lambda p, _: written_stream(C.LocalFilePath(p).open(taskel.FileAccess.Write)),
    "path created or opened": lambda p, _: written_stream(
        C.AbstractPathInternalExtensions.create_or_open(C.LocalFilePath(p), [])),
}

# Every reader of a file by its name, each way it takes one: (kind, its position in READERS, the reader).
READS = [(kind, i, read) for kind, (_, _, _, readers) in READERS.items() for i, read in enumerate(readers)]
