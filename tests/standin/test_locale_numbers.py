"""Numbers in texts under a locale whose decimal separator is a comma: a program that sets one at start (as
GUI toolkits do) reads and writes WKT, KML, GeoJSON, MapInfo text and rows, image metadata, node values,
point texts, ASCII grids, R-tree files, painted records and the stand-in's own log exactly as under "C",
and as Python's float reads and writes them."""
import math
import os
import random
import shutil
import struct
import subprocess

import pytest

import standin

GERMAN = "de_DE.UTF-8"


def finite_doubles(count, seed):
    """Doubles drawn from every finite bit pattern: any sign, any exponent, subnormals among them."""
    rng = random.Random(seed)
    out = []
    while len(out) < count:
        x = struct.unpack("<d", rng.getrandbits(64).to_bytes(8, "little"))[0]
        if x == x and abs(x) != float("inf"):
            out.append(x)
    return out


# Hand-picked: trailing zeros, whole numbers at the edge of the full layout, a tie of the shortest digits
# (2^-24), the extremes of the range, and projected coordinates far from the origin.
VALUES = [4.48, 51.9, -0.1, 0.30000000000000004, 2.0 ** -24, 123456.789, 1234567.5, 3.0, -250.0, 1e15,
          999999999999999.0, 2.5e17, 1e-300, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
          456789.123456789, 5678901.987654321] + finite_doubles(30, 75)
# What a plain decimal writes (MapInfo's rows and tokens, image metadata, painted records): no exponent.
PLAIN = [x for x in VALUES if "e" not in repr(x)]

CHILD = r'''
import io, locale, os, struct, zlib
locale.setlocale(locale.LC_ALL, %(locale)r)
import standin, tarnex.terrava as tt

d, X, PLAIN = %(folder)r, %(values)r, %(plain)r
G, C = tt.geometries.Geometry, tt.common
mi, im = tt.common.formats.mapinfo.interchangeformat, tt.imagemetadata
SECTIONS = {}


def section(f):
    SECTIONS[f.__name__] = f
    return f


@section
def wkt():
    return [G.from_text("POINT (%%r %%r)" %% (x, -x)).as_text() for x in X]


@section
def wkt_spaced():
    return G.from_text("LINESTRING(+%%r   %%r,%%r\t-%%r)" %% (PLAIN[0], PLAIN[1], PLAIN[2], PLAIN[3])).as_text()


@section
def kml():
    text = "<kml><Document>\n" + "".join(
        "<Placemark><Point><coordinates>%%r,%%r,%%r</coordinates></Point></Placemark>\n" %% (x, -x, x)
        for x in X) + "</Document></kml>\n"
    with tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(text.encode())),
                                          tt.formats.kml.KmlOptions()) as layer:
        return [f.geometry.as_text(tt.geometries.WktVariant.ISO) for f in layer]


@section
def geojson():
    with open(os.path.join(d, "f.json"), "w") as f:
        f.write('{"type": "FeatureCollection", "features": [' + ",".join(
            '{"type": "Feature", "geometry": {"type": "Point", "coordinates": [%%r, %%r]}}' %% (x, -x)
            for x in X) + "]}")
    with tt.Drivers.geo_json.open_as_geo_json_layer(os.path.join(d, "f.json"),
                                                    tt.formats.geojson.GeoJsonOptions()) as layer:
        return [f.geometry.as_text() for f in layer]


@section
def mif():
    with open(os.path.join(d, "t.mif"), "w") as f:
        f.write("Pline " + " ".join(repr(x) for x in X) + "\n")
    with mi.MifTokenizer(C.LocalFilePath(os.path.join(d, "t.mif"))) as tok:
        tok.read_keyword("a shape")
        return [tok.read_double("x") for x in X]


@section
def mid():
    with open(os.path.join(d, "a.mid"), "w") as f:
        f.write("".join("%%r,%%r\n" %% (x, -x) for x in PLAIN))
    return [(row.read_float(0), row.read_decimal(1))
            for row in mi.MidReader(C.LocalFilePath(os.path.join(d, "a.mid")), ",", "utf-8")]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


@section
def image():
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
           + chunk(b"tEXt", b"GeoLocation\0%%r,%%r" %% (PLAIN[0], PLAIN[1]))
           + chunk(b"IDAT", zlib.compress(b"\0\0\0\0")) + chunk(b"IEND", b""))
    with open(os.path.join(d, "a.png"), "wb") as f:
        f.write(png)
    located = []
    with im.ImageMetadataReader.get_reader(os.path.join(d, "a.png")) as r:
        found = [None]
        r.try_get_geo_location(found)
        located.append((found[0].latitude, found[0].longitude))
        for x in X:
            r.set_geo_location(x, -x)
            stream = io.BytesIO()
            r.save(stream)
            with im.ImageMetadataReader.get_reader(io.BufferedReader(io.BytesIO(stream.getvalue()))) as again:
                g = again.read_data().geo_location
                located.append((g.latitude, g.longitude))
    return located


@section
def nodes():
    read = []
    for x in X:
        node = standin.new_wrapped(tt.XmlNodeLink, "Tarnex.Terrava.XmlNodeLink")
        node.node_value = repr(x)
        read.append(node.as_double())
    return read


@section
def point_text():
    return [(p.y, p.x) for p in (tt.GeoConvert.parse_point_text("%%r,%%r" %% (x, -x)) for x in X)]


@section
def grid():
    rows = [X[i:i + 4] for i in range(0, len(X) - 3, 4)]
    with open(os.path.join(d, "g.asc"), "w") as f:
        f.write("ncols 4\nnrows %%d\nxllcorner %%r\nyllcorner %%r\ncellsize %%r\n"
                %% (len(rows), PLAIN[5], PLAIN[6], PLAIN[0]) + "".join(" ".join(repr(v) for v in row) + "\n" for row in rows))
    with tt.Drivers.esri_ascii.open_layer(os.path.join(d, "g.asc")) as layer:
        return [layer.upper_left_x, layer.cell_size.width,
                [[layer.get_values(i, j)[0] for i in range(4)] for j in range(len(rows))]]


@section
def rtree_file():
    with tt.indexing.rtree.RTree.open(C.LocalFilePath(os.path.join(d, "i.rtree")), 8) as tree:
        for n, x in enumerate(PLAIN):
            tree.insert(C.BoundingRectangle(-abs(x), -abs(x) / 2, abs(x), abs(x) * 2), n)
    with open(os.path.join(d, "i.rtree")) as f:
        text = f.read()
    with tt.indexing.rtree.RTree.open(C.LocalFilePath(os.path.join(d, "i.rtree")), 8) as again:
        everywhere = C.BoundingRectangle(-1e300, -1e300, 1e300, 1e300)
        return text, sorted(again.where_intersects(everywhere)), [
            sorted(again.where_intersects(C.BoundingRectangle(abs(x), abs(x) * 2, abs(x) + 1, abs(x) * 2 + 1)))
            for x in PLAIN]


@section
def painted():
    engine = tt.painting.PaintEngines.png(C.LocalFilePath(os.path.join(d, "out.png")), tt.painting.PaintEngineOptions())
    painter = tt.painting.Painter(engine)
    for x in PLAIN:
        painter.draw_ellipse(C.Coordinate(x, -x), abs(x), 0.5)
    return standin.control().standin_get_text(standin.handle_of(engine), b"Drawn").decode().split("\n")


@section
def hashes():
    return [hash(C.Coordinate(x, -x)) for x in X]


out = {"decimal_point": locale.localeconv()["decimal_point"]}
for name, f in SECTIONS.items():
    try:
        out[name] = f()
    except Exception as e:  # the row of this text fails, the others are still read
        out[name] = "refused: %%s" %% e
print(repr(out))
'''


@pytest.fixture(scope="module")
def german(tmp_path_factory):
    """A folder for LOCPATH holding de_DE.UTF-8, compiled from Debian's locale sources (the `locales` package)."""
    localedef = shutil.which("localedef")
    if not localedef or not os.path.exists("/usr/share/i18n/locales/de_DE"):
        pytest.skip("no localedef or no locale sources (Debian's locales package) to make " + GERMAN)
    folder = tmp_path_factory.mktemp("locales")
    made = subprocess.run([localedef, "-i", "de_DE", "-f", "UTF-8", str(folder / GERMAN)], capture_output=True,
                          text=True, timeout=120)
    assert (folder / GERMAN / "LC_NUMERIC").exists(), made.stderr
    return str(folder)


def child(locale_name, locpath, folder):
    r = standin.run(CHILD % {"locale": locale_name, "folder": str(folder), "values": VALUES, "plain": PLAIN},
                    env_overrides={"LOCPATH": locpath}, timeout=240)
    assert r.returncode == 0, r.stderr[-3000:]
    # The child's own repr, where a number read wrong may be inf or nan.
    return eval(r.stdout, {"__builtins__": {}}, {"inf": math.inf, "nan": math.nan}), r.log


def numbers_in(text):
    """The numbers of a text of numbers among words, brackets and commas, as Python's float reads them."""
    for mark in "(),[]":
        text = text.replace(mark, " ")
    return [float(w) for w in text.split() if w[0] in "-0123456789"]


@pytest.fixture(scope="module")
def both(german, tmp_path_factory):
    c = tmp_path_factory.mktemp("c")
    de = tmp_path_factory.mktemp("de")
    return child("C", german, c), child(GERMAN, german, de)


def test_the_child_runs_under_a_comma_locale(both):
    (c, _), (de, _) = both
    assert (c["decimal_point"], de["decimal_point"]) == (".", ",")


@pytest.mark.parametrize("key", ["wkt", "wkt_spaced", "kml", "geojson", "mif", "mid", "image", "nodes", "point_text",
                                 "grid", "rtree_file", "painted", "hashes"])
def test_every_text_reads_and_writes_as_under_c(both, key):
    (c, _), (de, _) = both
    assert de[key] == c[key]


ROWS = [VALUES[i:i + 4] for i in range(0, len(VALUES) - 3, 4)]
# section: what its answer holds, as Python's float reads it; what it must hold
AS_PYTHON = {
    "wkt": (lambda got: [numbers_in(t) for t in got], [[x, -x] for x in VALUES]),
    "wkt_spaced": (numbers_in, PLAIN[:3] + [-PLAIN[3]]),
    "kml": (lambda got: [numbers_in(t) for t in got], [[x, -x, x] for x in VALUES]),
    "geojson": (lambda got: [numbers_in(t) for t in got], [[x, -x] for x in VALUES]),
    "mif": (list, VALUES),
    "mid": (list, [(x, -x) for x in PLAIN]),
    "image": (list, [(PLAIN[0], PLAIN[1])] + [(x, -x) for x in VALUES]),
    "nodes": (list, VALUES),
    "point_text": (list, [(x, -x) for x in VALUES]),
    "grid": (list, [PLAIN[5], PLAIN[0], ROWS]),
    # The file holds each box as Python's float reads it, and the index opened again finds each box at its corner.
    "rtree_file": (lambda got: ([[float(w) for w in line.split()] for line in got[0].splitlines()], got[1]),
                   ([[-abs(x), -abs(x) / 2, abs(x), abs(x) * 2, n] for n, x in enumerate(PLAIN)],
                    list(range(len(PLAIN))))),
    # A painted record writes six significant digits, as printf's %g does in the C locale.
    "painted": (list, ["DrawEllipse (%g, %g) %g 0.5" % (x, -x, abs(x)) for x in PLAIN]),
}


@pytest.mark.parametrize("key", list(AS_PYTHON))
def test_the_texts_hold_what_python_s_float_reads_and_writes(both, key):
    _, (de, _) = both
    read, expected = AS_PYTHON[key]
    assert not isinstance(de[key], str) or not de[key].startswith("refused"), de[key]
    assert read(de[key]) == expected


def test_the_log_writes_the_doubles_it_was_given_as_under_c(both):
    (_, c_log), (_, de_log) = both
    entry = "call_000_SetGeoLocation"
    c_calls, de_calls = ([call[4:] for call in log.calls(entry=entry)] for log in (c_log, de_log))
    assert de_calls == c_calls and [tuple(float(v) for v in call) for call in de_calls] == [(x, -x) for x in VALUES]
