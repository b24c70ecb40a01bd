"""What every maker of the stand-in makes (readers of text, binary, GeoJSON, KML, MapInfo, grid and index files,
the WKT values, copies, unions, geometries made from Python objects, generators, warps, planar graphs) is
charged against the 256 MiB one call may make: measured with the allocator's own count (heap.IN_USE), what it
holds per item stays the same from N to 8N items; an input that would hold a quarter of the bound is made;
one that would hold a little more than the bound is refused with OutOfMemoryException, never by the entry's
guard, and leaves nothing alive. Each maker runs in a fresh interpreter whose address space is limited to twice
the bound beyond what it holds, so that a maker that charges nothing (or less than it holds) makes what it
should refuse, or runs out of memory there. The README's figures of what one call takes are made, and refused
2% beyond."""
import pathlib

import pytest

from heap import HELD, IN_USE
from support import SANITIZED

BOUND = 2 ** 28
OUT_OF_MEMORY = ("Proxy error(OutOfMemoryException): Insufficient memory to continue the execution of the program: "
                 "one call may make at most 256 MiB.")

CHILD = (IN_USE + HELD).replace("%", "%%") + """
import ctypes, gc, os, resource, struct, tempfile
import standin, tarnex.terrava as tt
G, P = tt.geometries, tt.common.LocalFilePath
mapinfo = tt.common.formats.mapinfo
BOUND = %(bound)d


folder = tempfile.mkdtemp()


def written(text):
    path = os.path.join(folder, "input")
    with open(path, "w") as f:
        f.write(text)
    return path


def status(field):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(field + ":"))


%(maker)s


def attempt(n):
    source = prepare(n)
    soft, hard = resource.getrlimit(resource.RLIMIT_AS)
    if %(limited)s:
        resource.setrlimit(resource.RLIMIT_AS, (status("VmSize") + 2 * BOUND, hard))
    gc.collect()
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")  # the high-water mark of the resident memory starts again from what is resident now
    start = status("VmRSS")
    try:
        made = make(source)
        answer = "made"
    except RuntimeError as e:
        answer = str(e)
    finally:
        resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
    print(status("VmHWM") - start)
    made = source = None
    return answer


handles, objects = standin.live_handles(), standin.live_objects()
small, large = held_per_item(%(n)d), held_per_item(8 * %(n)d)
print(small, large)
print(attempt(int(BOUND / 4 / large)))
print(attempt(int(BOUND * 1.1 / large)))
gc.collect()
print(standin.live_handles() - handles, standin.live_objects() - objects)
"""

GEOJSON = "tt.Drivers.geo_json.open_as_geo_json_layer(path, tt.formats.geojson.GeoJsonOptions())"
KML = "tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(source), None)"
POINT_FEATURE = '{"type": "Feature", "geometry": {"type": "Point", "coordinates": [%d, -%d]}},'
KML_POINT = "<Placemark><Point><coordinates>%d,-%d</coordinates></Point></Placemark>"

# name: (items measured, what `prepare(n)` gives for n items, how `make(source)` makes them)
MAKERS = {
    "well-known text, points of a line": (
        2000, '"LINESTRING (" + ", ".join("%d %d" % (i, -i) for i in range(n)) + ")"', "G.Geometry.from_text(source)"),
    "well-known text, members of a collection": (
        2000, '"GEOMETRYCOLLECTION (" + ", ".join("POINT (%d 1)" % i for i in range(n)) + ")"',
        "G.Geometry.from_text(source)"),
    "well-known text, empty lines of a collection": (
        2000, '"GEOMETRYCOLLECTION (" + ", ".join(["LINESTRING EMPTY"] * n) + ")"', "G.Geometry.from_text(source)"),
    "well-known binary, points of a line": (
        2000, 'struct.pack("<BII", 1, 2, n) + struct.pack("<%dd" % (2 * n), *range(2 * n))',
        "G.Geometry.from_binary(source)"),
    "GeoJSON, positions of a line": (
        2000, 'written(\'{"type": "Feature", "geometry": {"type": "LineString", "coordinates": [\' + '
              '",".join("[%d, 1]" % i for i in range(n)) + "]}}")', GEOJSON.replace("path", "source")),
    "GeoJSON, features of a layer": (
        2000, 'written("\\n".join(%r %% (i, i) for i in range(n)))' % POINT_FEATURE, GEOJSON.replace("path", "source")),
    "KML, coordinates of a line": (
        2000, 'written("<Placemark><LineString><coordinates>" + " ".join("%d,1" % i for i in range(n)) + '
              '"</coordinates></LineString></Placemark>")', KML),
    "KML, features of a layer": (
        2000, 'written("<kml>\\n" + "\\n".join(%r %% (i, i) for i in range(n)) + "\\n</kml>")' % KML_POINT, KML),
    "MapInfo graphical objects": (2000, 'written("Point\\n" * n)', "mapinfo.interchangeformat.MifReader(source)"),
    "MapInfo data rows": (
        2000, 'written("a,bb,ccc\\n" * n)', "mapinfo.interchangeformat.MidReader(source, ',', 'utf-8')"),
    "MapInfo tokenizer text": (
        100000, 'written("ab " * n)', "mapinfo.interchangeformat.MifTokenizer(source)"),
    "WKT values": (
        2000, '"A[" + ",".join(str(i) for i in range(n)) + "]"', "tt.common.formats.wkt.WktValue.create(source)"),
    "R-tree index file": (
        2000, 'written("".join("%d 0 %d 1 %d\\n" % (i, i + 1, i) for i in range(n)))',
        "tt.indexing.rtree.RTree.open(P(source), 8)"),
    "QIX index file": (
        2000, 'written("".join("%d 0 %d 1 %d\\n" % (i, i + 1, i) for i in range(n)))',
        "tt.indexing.qixtree.QixTree.open(P(source))"),
    "a copy of shared members": (
        20, "shared(n)", "source.clone()"),
    "a linear answer of shared members": (
        20, "shared(n)", "source.to_linear_geometry()"),
    "generated points": (
        2000, "counted(n)", "tt.geotools.GeoGenerator.produce_points(tt.Extent(0.0, 0.0, 1.0, 1.0, None), source)"),
    "a line string of Python points": (2000, "[G.Point(1.5, -2.5)] * n", "G.LineString(source)"),
    "a union of two lines, each twice": (2000, "lines(n // 4)", "source[0].union([source[1], source[0], source[1]])"),
    "Esri ASCII grid cells": (
        20000, 'written("ncols %d\\nnrows 1\\nxllcorner 0\\nyllcorner 0\\ncellsize 1\\n" % n + " 7" * n)',
        "tt.Drivers.esri_ascii.open_layer(source)"),
    "a warp's cells": (20000, "warping(n)", "source[0].warp(source[1])"),
    "a planar graph's lines": (200, "chains(n)", "tt.topology.graph.PlanarGraph.build(source)"),
}

# Helpers some makers' inputs use: a collection holding one multi-point of 100 points n times, the options of n
# generated points.
HELPERS = '''
def shared(n):
    member = G.Geometry.from_text("MULTIPOINT (" + ", ".join("(%d 1)" % i for i in range(100)) + ")")
    c = G.GeometryCollection()
    for _ in range(n):
        c.add(member)
    return c


def counted(n):
    o = tt.geotools.PointGeneratorOptions()
    o.count = n
    return o


def lines(n):
    return [G.Geometry.from_text("LINESTRING (" + ", ".join("%d %d" % (i, k) for i in range(n)) + ")")
            for k in (1, 2)]


def warping(n):
    grid = written("ncols 2\\nnrows 2\\nxllcorner 0\\nyllcorner 0\\ncellsize 1\\n1 2\\n3 4\\n")
    o = tt.raster.WarpOptions()
    o.width, o.height = n, 1
    return tt.Drivers.esri_ascii.open_layer(grid), o


def chains(n):
    g, C = tt.topology.TopologyGeometry(), tt.common.Coordinate
    for i in range(n):
        g.add_line_string(tt.topology.Chain([C(3 * i, 0), C(3 * i + 1, 1), C(3 * i + 2, 0)]))
    return g
'''


@pytest.mark.skipif(SANITIZED, reason="the address sanitizer's shadow rules an address-space limit out")
@pytest.mark.parametrize("n, source, make", MAKERS.values(), ids=list(MAKERS))
def test_what_a_maker_makes_is_charged_against_the_request_bound(run, n, source, make):
    maker = HELPERS + "\ndef prepare(n):\n    return %s\n\n\ndef make(source):\n    return %s\n" % (source, make)
    r = run(CHILD % dict(bound=BOUND, maker=maker, n=n, limited=True), log=False, guard_lines=True, timeout=600)
    assert r.returncode == 0, r.stderr[-3000:]
    lines = r.stdout.splitlines()
    small, large = map(float, lines[0].split())
    assert small > 0 and 0.9 < large / small < 1.1, "held per item grew from %r to %r" % (small, large)
    assert [lines[2], lines[4], lines[5]] == ["made", OUT_OF_MEMORY, "0 0"]
    # Refused within what one request is given: the resident memory rose by less than the bound meanwhile.
    assert int(lines[3]) < BOUND
    assert r.log.errors() == []


# What the README says one call takes at most, per kind of input: made at its figure, refused 2% beyond it.
FIGURES = {
    "132,000 points of a geometry read from well-known text": (
        132_000, '"LINESTRING (" + ", ".join("%d %d" % (i, -i) for i in range(n)) + ")"',
        "G.Geometry.from_text(source)"),
    "119,000 made from Python points": (119_000, "[G.Point(1.5, -2.5)] * n", "G.LineString(source)"),
    "98,000 positions of a GeoJSON line": (
        98_000, 'written(\'{"type": "Feature", "geometry": {"type": "LineString", "coordinates": [\' + '
                '",".join("[%d, 1]" % i for i in range(n)) + "]}}")', GEOJSON.replace("path", "source")),
    "1,140,000 cells of an Esri ASCII grid": (
        1_140_000, 'written("ncols %d\\nnrows 1\\nxllcorner 0\\nyllcorner 0\\ncellsize 1\\n" % n + " 7" * n)',
        "tt.Drivers.esri_ascii.open_layer(source)"),
    "1,140,000 cells of an Esri ASCII grid or of a warp": (1_140_000, "warping(n)", "source[0].warp(source[1])"),
    "13,000 lines of three points into a planar graph": (
        13_000, "chains(n)", "tt.topology.graph.PlanarGraph.build(source)"),
    "53 million characters of a text the MapInfo tokenizer reads": (
        53_000_000, 'written("ab " * (n // 3))', "mapinfo.interchangeformat.MifTokenizer(source)"),
}

FIGURE_CHILD = """
import gc, os, tempfile
import standin, tarnex.terrava as tt
G, P = tt.geometries, tt.common.LocalFilePath
mapinfo = tt.common.formats.mapinfo
folder = tempfile.mkdtemp()


def written(text):
    path = os.path.join(folder, "input")
    with open(path, "w") as f:
        f.write(text)
    return path

%(maker)s

handles, objects = standin.live_handles(), standin.live_objects()
for n in (%(n)d, %(n)d * 102 // 100):
    source = prepare(n)
    try:
        made = make(source)
        print("made")
    except RuntimeError as e:
        print(e)
    made = source = None
    gc.collect()
print(standin.live_handles() - handles, standin.live_objects() - objects)
"""


@pytest.mark.parametrize("said", FIGURES)
def test_one_call_takes_what_the_readme_says_and_no_more(run, readme, said):
    n, source, make = FIGURES[said]
    assert said in readme
    maker = HELPERS + "\ndef prepare(n):\n    return %s\n\n\ndef make(source):\n    return %s\n" % (source, make)
    r = run(FIGURE_CHILD % dict(maker=maker, n=n), log=False, timeout=600)
    assert r.stdout.splitlines() == ["made", OUT_OF_MEMORY, "0 0"]
    assert r.log.errors() == []


@pytest.fixture(scope="module")
def readme():
    text = (pathlib.Path(__file__).parents[2] / "README.md").read_text()
    return " ".join(text.split())  # one line, as the words wrap anywhere
