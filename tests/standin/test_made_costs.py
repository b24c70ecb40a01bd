"""What every maker of the stand-in makes (readers of text, binary, GeoJSON, KML, MapInfo, grid and index files,
the WKT values, copies, unions, geometries made from Python objects, generators, warps, planar graphs) is
charged against the 256 MiB one call may make. Each maker's row measures with the allocator's own count
(heap.IN_USE) what it holds per item, which stays the same from N to 8N items; a request of 80% of the items
that fill the bound is made (prices round up, and a list is held at the capacity it doubles to) and one of
101% of the items whose hold fills it is refused with OutOfMemoryException (a call never holds more than it is
charged), never by the entry's guard, the resident memory risen by less than 115% of the bound meanwhile, and
nothing is left alive. Each maker runs in a fresh interpreter whose address space is limited to twice the
bound beyond what it holds, so that a maker that charges nothing (or less than it holds) makes what it should
refuse, or runs out of memory there. The README's figures of what one call takes are made half a percent below
and refused half a percent above. Those of points in a list and of a grid's cells fall where the list doubles
(131,072 and 2^20 items), whose capacity's charge refuses the next item whatever the price; the figures of a
union's points, index entries, MID rows and a planar graph's lines fall where the items' own prices fill the
bound, so that a price a few percent too low fails there as one too high does. Children write their inputs
under the test's own temporary folder. Run as a program, the module measures every figure again: the most
items each call takes."""
import pytest

import figures
from heap import HELD, IN_USE
from support import BOUND_REACHED, SANITIZED
from support import BoundReached as R

BOUND = 2 ** 28

# What every child runs first: its inputs are written into `folder` (the test's own temporary folder), and
# `attempt(n)` makes `make(prepare(n))` in an address space limited to twice the bound beyond what it holds,
# printing how far the resident memory rose meanwhile, and answers "made" or the refusal.
PRELUDE = """
import gc, io, os, resource, struct
import standin, tarnex.terrava as tt
G, P = tt.geometries, tt.common.LocalFilePath
mapinfo = tt.common.formats.mapinfo
BOUND = %(bound)d
folder = %(folder)r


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
    global risen
    risen = status("VmHWM") - start
    print(risen)
    made = source = None
    gc.collect()
    return answer


handles, objects = standin.live_handles(), standin.live_objects()
"""

# A maker's row: what it holds per item at n and 8n; what a call holds per item at its peak (as much, or what
# the resident memory rises by while a quarter of the bound is made: a tree parsed, a text read); then 80% of
# the items that fill the bound at that peak, and 101% of those whose hold fills it.
CHILD = (IN_USE + HELD).replace("%", "%%") + PRELUDE + """
small, large = held_per_item(%(n)d), held_per_item(8 * %(n)d)
print(small, large)
quarter = int(BOUND / 4 / large)
print(attempt(quarter))
each = max(large, risen / quarter)
print(attempt(int(BOUND * 0.8 / each)))
print(attempt(int(BOUND * 1.01 / large)))
print(standin.live_handles() - handles, standin.live_objects() - objects)
"""

GEOJSON = "tt.Drivers.geo_json.open_as_geo_json_layer(path, tt.formats.geojson.GeoJsonOptions())"
KML = "tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(source), None)"
POINT_FEATURE = '{"type": "Feature", "geometry": {"type": "Point", "coordinates": [%d, -%d]}}'
KML_POINT = "<Placemark><Point><coordinates>%d,-%d</coordinates></Point></Placemark>"
INDEX_ENTRIES = 'written("".join("%d 0 %d 1 %d\\n" % (i, i + 1, i) for i in range(n)))'
MID_ROWS, MID_READER = 'written("a,bb,ccc\\n" * n)', "mapinfo.interchangeformat.MidReader(source, ',', 'utf-8')"
RTREE, QIX = "tt.indexing.rtree.RTree.open(P(source), 8)", "tt.indexing.qixtree.QixTree.open(P(source))"
UNION = "source[0].union([source[1], source[0], source[1]])"  # of two lines of n // 4 points, each given twice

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
        2000, 'written("[" + ",\\n".join(%r %% (i, i) for i in range(n)) + "]")' % POINT_FEATURE, GEOJSON.replace("path", "source")),
    "KML, coordinates of a line": (
        2000, 'written("<Placemark><LineString><coordinates>" + " ".join("%d,1" % i for i in range(n)) + '
              '"</coordinates></LineString></Placemark>")', KML),
    "KML, features of a layer": (
        2000, 'written("<kml>\\n" + "\\n".join(%r %% (i, i) for i in range(n)) + "\\n</kml>")' % KML_POINT, KML),
    "MapInfo graphical objects": (2000, 'written("Point\\n" * n)', "mapinfo.interchangeformat.MifReader(source)"),
    "MapInfo data rows": (2000, MID_ROWS, MID_READER),
    "MapInfo tokenizer text": (
        100000, 'written("ab " * n)', "mapinfo.interchangeformat.MifTokenizer(source)"),
    "WKT values": (
        2000, '"A[" + ",".join(str(i) for i in range(n)) + "]"', "tt.common.formats.wkt.WktValue.create(source)"),
    "R-tree index file": (2000, INDEX_ENTRIES, RTREE),
    "QIX index file": (2000, INDEX_ENTRIES, QIX),
    "a copy of shared members": (
        20, "shared(n)", "source.clone()"),
    "a linear answer of shared members": (
        20, "shared(n)", "source.to_linear_geometry()"),
    "generated points": (
        2000, "counted(n)", "tt.geotools.GeoGenerator.produce_points(tt.Extent(0.0, 0.0, 1.0, 1.0, None), source)"),
    "a line string of Python points": (2000, "[G.Point(1.5, -2.5)] * n", "G.LineString(source)"),
    "a union of two lines, each twice": (2000, "lines(n // 4)", UNION),
    "a union of two lines, each twice, the other first": (
        2000, "lines(n // 4)", "source[1].union([source[0], source[1], source[0]])"),
    "a linear answer of arcs": (2000, "arcs(n)", "source.to_linear_geometry()"),
    # Cells measured where the layer's list of them has just doubled, as much as a cell holds.
    "Esri ASCII grid cells": (
        16385, 'written("ncols %d\\nnrows 1\\nxllcorner 0\\nyllcorner 0\\ncellsize 1\\n" % n + " 7" * n)',
        "tt.Drivers.esri_ascii.open_layer(source)"),
    "a warp's cells": (16385, "warping(n)", "source[0].warp(source[1])"),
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


def arcs(n):
    """A circular string of n arcs, made a point a call (one call could not read them all)."""
    c = G.CircularString()
    for i in range(2 * n + 1):
        c.add_point(float(i), float(i % 2))
    return c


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


def program(template, n, source, make, folder, limited=True, **more):
    maker = HELPERS + "\ndef prepare(n):\n    return %s\n\n\ndef make(source):\n    return %s\n" % (source, make)
    return template % dict(more, bound=BOUND, maker=maker, n=n, folder=str(folder), limited=limited)


# What the resident memory may rise by while a call makes what it may: the bound, and what the allocator and
# the Python objects around the call add.
WITHIN = 1.15 * BOUND


@pytest.mark.skipif(SANITIZED, reason="the address sanitizer's shadow rules an address-space limit out")
@pytest.mark.parametrize("n, source, make", MAKERS.values(), ids=list(MAKERS))
def test_what_a_maker_makes_is_charged_against_the_request_bound(run, tmp_path, n, source, make):
    r = run(program(CHILD, n, source, make, tmp_path), log=False, guard_lines=True, timeout=600)
    assert r.returncode == 0, r.stderr[-3000:]
    lines = r.stdout.splitlines()
    small, large = map(float, lines[0].split())
    assert small > 0 and 0.9 < large / small < 1.1, "held per item grew from %r to %r" % (small, large)
    assert [lines[2], lines[4], lines[6], lines[7]] == ["made", "made", BOUND_REACHED, "0 0"]
    assert int(lines[3]) < WITHIN and int(lines[5]) < WITHIN
    assert r.log.errors() == []


# What the README says one call takes at most, per kind of input, in the words that name how it is written (its
# figure, how it is made, and the refusal: the managed member it names, the one whose entry the Python member
# calls, and what the call held by then where that is known, 256 MiB where the items' own prices fill the
# bound, each far below half a MiB, and none where the call refuses by its count before it makes anything):
# the figure made, 2% more refused. The one table of figures: after a change of prices,
# `PYTHONPATH=tests tools/run-python 3.11 tests/standin/test_made_costs.py` measures each again.
FIGURES = {
    "131,000 points of a geometry read from well-known text (`LINESTRING (0 0, 1 -1, 2 -2, ...)`)": (
        131_000, '"LINESTRING (" + ", ".join("%d %d" % (i, -i) for i in range(n)) + ")"',
        "G.Geometry.from_text(source)", R("Geometry.FromText")),
    "131,000 made from a list of Python points": (
        131_000, "[G.Point(1.5, -2.5)] * n", "G.LineString(source)", R("LineString.LineString")),
    "131,000 from a generator of Python points into a line string": (
        131_000, "n", "G.LineString(G.Point(i, 1) for i in range(source))", R("LineString.LineString")),
    "131,000 from a generator of Python points into a line string, a circular string": (
        131_000, "n", "G.CircularString(G.Point(i, 1) for i in range(source))", R("CircularString.CircularString")),
    "131,000 from a generator of Python points into a line string, a circular string or a ring": (
        131_000, "n", "G.LinearRing(G.Point(i, 1) for i in range(source))", R("LinearRing.LinearRing")),
    "130,700 that a generator gives to a multi-point's add_range": (
        130_700, "n", "G.MultiPoint().add_range(G.Point(i, 1) for i in range(source))",
        R("GeometryCollection.AddRange")),
    "130,700 that a generator gives to a multi-point's add_range or a collection's": (
        130_700, "n", "G.GeometryCollection().add_range(G.Point(i, 1) for i in range(source))",
        R("GeometryCollection.AddRange")),
    "1,048,000 cells of an Esri ASCII grid (of one row, each cell ` 7`)": (
        1_048_000, 'written("ncols %d\\nnrows 1\\nxllcorner 0\\nyllcorner 0\\ncellsize 1\\n" % n + " 7" * n)',
        "tt.Drivers.esri_ascii.open_layer(source)", R("RasterDriver.OpenLayer")),
    "1,048,000 cells of an Esri ASCII grid (of one row, each cell ` 7`) or of a warp (to one row)": (
        1_048_000, "warping(n)", "source[0].warp(source[1])", R("RasterLayer.Warp")),
    "133,100 points of the line strings a union joins (two lines of 33,275 points, each given twice)": (
        133_100, "lines(n // 4)", UNION, R("Geometry.Union", 0)),
    "168,500 entries of an R-tree index file": (168_500, INDEX_ENTRIES, RTREE, R("RTree.Open", 256)),
    'of a QIX one (of lines as "i 0 i+1 1 i" are)': (168_500, INDEX_ENTRIES, QIX, R("QixTree.Open", 256)),
    '214,700 rows of three fields of a MapInfo MID file (of rows as "a,bb,ccc" are)': (
        214_700, MID_ROWS, MID_READER, R("MidReader.MidReader", 256)),
    "13,800 lines of three points into a planar graph (lines apart, `(3i 0, 3i+1 1, 3i+2 0)`)": (
        13_800, "chains(n)", "tt.topology.graph.PlanarGraph.build(source)", R("PlanarGraph.Build", 256)),
    "53.6 million characters of a text the MapInfo tokenizer reads (`ab ab ab ...`)": (
        53_600_000, 'written("ab " * (n // 3))', "mapinfo.interchangeformat.MifTokenizer(source)",
        R("MifTokenizer.MifTokenizer")),
    "67 million characters of a line a TextIndex reads (one byte repeated)": (
        67_000_000, 'tt.common.io.TextIndex(io.BytesIO(b"x" * n + b"\\n"), 1 << 16)', "source.read_line()",
        R("TextIndex.ReadLine")),
}

FIGURE_CHILD = PRELUDE + """
for n in %(sizes)r:
    print(attempt(n))
print(standin.live_handles() - handles, standin.live_objects() - objects)
"""


@pytest.mark.parametrize("said", FIGURES)
def test_one_call_takes_what_the_readme_says_and_no_more(run, readme, tmp_path, said):
    n, source, make, refused = FIGURES[said]
    assert said in readme
    r = run(program(FIGURE_CHILD, n, source, make, tmp_path, limited=not SANITIZED, sizes=figures.sizes(n)),
            log=False, timeout=600)
    lines = r.stdout.splitlines()
    assert [lines[1], lines[3], lines[4]] == ["made", refused, "0 0"], r.stderr[-3000:]
    if not SANITIZED:  # the sanitizer's shadow is resident memory too
        assert int(lines[0]) < WITHIN and int(lines[2]) < WITHIN
    assert r.log.errors() == []


# Inputs that once made far more than the bound, or were refused below it: what each call answers now, the
# resident memory risen by less than the bound allows.
CASES = {
    "a line of 100 MiB a TextIndex reads": (
        100 << 20, 'tt.common.io.TextIndex(io.BytesIO(b"x" * n + b"\\n"), 1 << 16)', "source.read_line()", False),
    "a line string of 600,000 points a generator gives": (
        600_000, "n", "G.LineString(G.Point(i, 1) for i in range(source))", False),
    "a multi-point's add_range of 600,000 points a generator gives": (
        600_000, "n", "G.MultiPoint().add_range(G.Point(i, 1) for i in range(source))", False),
    "a collection's add_range of 600,000 points a generator gives": (
        600_000, "n", "G.GeometryCollection().add_range(G.Point(i, 1) for i in range(source))", False),
    "an Esri ASCII grid of 1,122,100 cells": (
        1_122_100, 'written("ncols %d\\nnrows 1\\nxllcorner 0\\nyllcorner 0\\ncellsize 1\\n" % n + " 7" * n)',
        "tt.Drivers.esri_ascii.open_layer(source)", False),
    "a warp to 1,130,920 cells": (1_130_920, "warping(n)", "source[0].warp(source[1])", False),
    "to_linear_geometry of 45,000 arcs": (45_000, "arcs(n)", "source.to_linear_geometry()", True),
}

CASE_CHILD = PRELUDE + """
print(attempt(%(n)d))
print(standin.live_handles() - handles, standin.live_objects() - objects)
"""


@pytest.mark.parametrize("case", CASES)
def test_what_a_call_holds_is_what_it_is_charged(run, tmp_path, case):
    n, source, make, made = CASES[case]
    r = run(program(CASE_CHILD, n, source, make, tmp_path, limited=not SANITIZED), log=False, timeout=600)
    lines = r.stdout.splitlines()
    assert lines[1:] == ["made" if made else BOUND_REACHED, "0 0"], r.stderr[-3000:]
    if not SANITIZED:
        assert int(lines[0]) < WITHIN
    assert r.log.errors() == []


@pytest.fixture(scope="module")
def readme():
    return figures.readme_words()


if __name__ == "__main__":
    import tempfile

    import standin

    def measured(said):
        n, source, make, _ = FIGURES[said]
        with tempfile.TemporaryDirectory() as folder:
            r = standin.run(program(PRELUDE + figures.BISECT, n, source, make, folder), log=False, timeout=1800)
        return r.stdout.splitlines()[-1] if r.returncode == 0 else "failed: " + r.stderr[-300:]

    figures.print_measures(FIGURES, measured, 4)
