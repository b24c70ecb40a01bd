"""Sizes, rectangles, counts and texts that the stand-in receives in objects set up first: each beyond what the
managed side holds is refused with its managed exception before anything is allocated, its neighbours within
the bounds still work, a path holding a NUL is refused and a text keeps its NUL. The cases run in one fresh
interpreter with its memory bounded, so that an unbounded allocation fails instead of filling the machine; the
handles they make are all released.

A refusal and a failed allocation give the same managed exception: each case shows that it was refused by
what it left, no line of an entry's guard (which logs what it catches) and a peak of resident memory: a refusal
raises it by a few MiB at most, far below the smallest request refused, and a value by no more than its own
objects take."""
import json

import pytest

from support import BOUND_REACHED, CHILD_LIMIT, MEMORY_BOUND, BoundReached, memory_bound


class Refused(str):
    """The outcome of a case refused by the managed side: its exception's name and message."""

    def __new__(cls, exception, message):
        return super().__new__(cls, "Proxy error(%s): %s" % (exception, message))


OVERFLOW = Refused("OverflowException", "Arithmetic operation resulted in an overflow.")
TOO_MANY = Refused("OutOfMemoryException", "Array dimensions exceeded supported range.")
NO_MEMORY = BOUND_REACHED
OUTSIDE = Refused("ArgumentOutOfRangeException", "Specified argument was out of the range of valid values.")
OFFSET = Refused("ArgumentOutOfRangeException",
                 "Specified argument was out of the range of valid values. (Parameter 'offset')")
NO_CELLS = Refused("InvalidOperationException", "The raster holds no cells to warp.")


def nul_path(parameter):
    return Refused("ArgumentException", "Null character in path. (Parameter '%s')" % parameter)


BIG = 2 ** 31 - 1
FFFD = "\ufffd"

# (case, expression, outcome): the managed exception refusing it, or the value it gives.
CASES = [
    ("star ring of 2**31-1 vertices", "shapes('stars', count=1, minimum_star_vertex=%d)" % BIG, OVERFLOW),
    ("star ring of 2**30 vertices", "shapes('stars', count=1, minimum_star_vertex=2 ** 30)", OVERFLOW),
    ("star ring of 2**30-1 vertices", "shapes('stars', count=1, minimum_star_vertex=2 ** 30 - 1)", NO_MEMORY),
    ("polygon of 2**31-1 points", "shapes('polygons', count=1, minimum_polygon_points=%d)" % BIG, TOO_MANY),
    ("polygon of 2**31-2 points", "shapes('polygons', count=1, minimum_polygon_points=%d)" % (BIG - 1), NO_MEMORY),
    ("2**31-1 points", "shapes('points', count=%d)" % BIG, NO_MEMORY),
    ("2**31-1 lines", "shapes('lines', count=%d)" % BIG, NO_MEMORY),
    ("2**31-1 polygons", "shapes('polygons', count=%d)" % BIG, NO_MEMORY),
    ("2**31-1 stars", "shapes('stars', count=%d)" % BIG, NO_MEMORY),
    ("-1 points", "shapes('points', count=-1)", Refused("ArgumentOutOfRangeException", "Count must not be negative.")),
    ("no points", "shapes('points', count=0)", []),
    ("two stars of -1 vertices", "shapes('stars', count=2, minimum_star_vertex=-1)", [7, 7]),
    ("two polygons of 5 points", "shapes('polygons', count=2, minimum_polygon_points=5)", [6, 6]),
    ("two lines", "shapes('lines', count=2)", ["LineString", "LineString"]),
    ("warp of no cells to one", "warp(tile(0), 1, 1)", NO_CELLS),
    ("warp of no cells keeping its size", "warp(tile(0), 0, -1)", [0, 0, 3]),
    ("warp 2**31-1 wide", "warp(tile(2), %d, 1)" % BIG, TOO_MANY),
    ("warp 2**31-1 high", "warp(tile(2), 1, %d)" % BIG, TOO_MANY),
    ("warp 2**31-1 a side", "warp(tile(2), %d, %d)" % (BIG, BIG), TOO_MANY),
    ("warp 2**14 a side", "warp(tile(2), 2 ** 14, 2 ** 14)", NO_MEMORY),
    ("warp to 3 by 1", "warp(tile(2), 3, 1)", [3, 1, 3]),
    ("dump 2**31-1 wide from x 1", "dump(1, 0, %d, 1)" % BIG, OUTSIDE),
    ("dump 2**31-1 high from y 1", "dump(0, 1, 1, %d)" % BIG, OUTSIDE),
    ("dump 2**31-1 a side", "dump(0, 0, %d, %d)" % (BIG, BIG), OUTSIDE),
    ("dump at x 2**31-1", "dump(%d, 0, 1, 1)" % BIG, OUTSIDE),
    ("dump at x -1", "dump(-1, 0, 1, 1)", OUTSIDE),
    ("dump -1 wide", "dump(0, 0, -1, 1)", OUTSIDE),
    ("dump of every cell", "dump(0, 0, 4, 4)", 16),
    ("dump of the last cell", "dump(3, 3, 1, 1)", 1),
    ("dump 0 wide", "dump(1, 1, 0, 3)", 0),
    ("tile raster 2**31-1 a side", "tile(%d)" % BIG, TOO_MANY),
    ("tile raster 2**14 a side", "tile(2 ** 14)", NO_MEMORY),
    ("tile raster 256 a side", "(lambda t: [t.width, t.height, t.band_count])(tile(256))", [256, 256, 3]),
    ("tile URL holding a NUL", "(lambda t: [t.as_path(), t.as_binary().decode()])(web('a\\0b/{z}').get_tile(1, 0, 0))",
     ["a\0b/1", "a\0b/1"]),
    ("buffer double at 2**31-1", "buffer(0, (%d, 1.0, False))" % BIG, OFFSET),
    ("buffer bytes at 2**31-1", "buffer(0, (%d, b'x'))" % BIG, OFFSET),
    ("buffer double ending at 2**31", "buffer(0, (2 ** 31 - 8, 1.0, True))", OFFSET),
    ("buffer double ending at 2**31-1", "buffer(0, (2 ** 31 - 9, 1.0, False))", NO_MEMORY),
    ("buffer bytes at 2**30", "buffer(0, (2 ** 30, b'x'))", NO_MEMORY),
    ("buffer bytes at -1", "buffer(0, (-1, b'x'))", OFFSET),
    ("buffer of 2**31-1 initial bytes", "buffer(%d, (0, 1.0, False))" % BIG, 8),
    ("buffer bytes at 2**20", "buffer(0, (2 ** 20, b'xy'), (0, b'a'))", 2 ** 20 + 2),
    ("line of 0xff", r"line(b'\xff\n')", FFFD),
    ("line of a 5-byte form", r"line(b'\xf8\x88\x80\x80\x80')", FFFD * 5),
    ("line of an overlong form", r"line(b'\xc0\xaf\xe0\x80\xaf')", FFFD * 5),
    ("line beyond U+10FFFF", r"line(b'\xf4\x90\x80\x80')", FFFD * 4),
    ("line cut in a character", r"line(b'a\xe2\x82')", "a" + FFFD),
    ("line of a stray continuation", r"line(b'\x80a\xbf')", FFFD + "a" + FFFD),
    ("line of 2, 3 and 4 bytes", r"line(b'\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80')", "\u00e9\u20ac\U0001f600"),
    ("line holding a NUL", r"line(b'a\x00b\r\n')", "a\0b"),
    ("list adapter times 2**30", "repeat(predefined('list', [1, 2]), 2 ** 30)", TOO_MANY),
    ("list adapter of one times 2**31-1", "repeat(predefined('list', [1]), %d)" % BIG, NO_MEMORY),
    ("list adapter times 3", "repeat(predefined('list', [1, 2]), 3)", 6),
    ("array list adapter times 2**30", "repeat(predefined('arrlist', [1, 2]), 2 ** 30)", TOO_MANY),
    ("array list adapter times 3", "repeat(predefined('arrlist', [1, 2]), 3)", 6),
    ("empty array list adapter times 2**31-1", "repeat(predefined('arrlist', []), %d)" % BIG, 0),
    ("generic list times 2**30", "repeat(generic([1, 2]), 2 ** 30)", TOO_MANY),
    ("generic list of one times 2**31-1", "repeat(generic([1]), %d)" % BIG, NO_MEMORY),
    ("generic list times 3", "repeat(generic([1, 2]), 3)", 6),
    ("empty generic list times 2**31-1", "repeat(generic([]), %d)" % BIG, 0),
    ("grid path holding a NUL", "tt.Drivers.esri_ascii.open_layer('g.asc\\0junk')", nul_path("path")),
    ("grid path", "tt.Drivers.esri_ascii.open_layer('g.asc').width", 2),
    ("grid of 1e20 columns", "tt.Drivers.esri_ascii.open_layer('wide.asc')",
     Refused("FormatException", "The file 'wide.asc' is not an ASCII grid.")),
    ("R-tree path holding a NUL", "ix.rtree.RTree.open('i.rtree\\0x', ix.rtree.RTreeOptions())", nul_path("path")),
    ("MIF path holding a NUL", "tt.common.formats.mapinfo.interchangeformat.MifTokenizer('t.mif\\0x')",
     nul_path("path")),
    ("image path holding a NUL", "tt.imagemetadata.ImageMetadataReader.get_reader('i.png\\0x')", nul_path("fileName")),
    ("tile folder holding a NUL", "tt.geotools.GeneratorTiles.generate_tiles(layer(), 'tiles\\0x', 1, "
                                  "tt.geotools.GeneratorTilesRenderOptions())", nul_path("outDirectory")),
]

BATCH = MEMORY_BOUND + r"""
import gc, io, json, sys
os.chdir(%(folder)r)
import _standin_probe as probe, standin, tarnex.terrava as tt

T, X, R, ix, cio = tt.geotools, tt.formats.xyztile, tt.raster, tt.indexing, tt.common.io
OPTIONS = {"points": "Point", "lines": "Line", "polygons": "Polygon", "stars": "Star"}
PREDEFINED = {"list": ("Tarnex.Tests.ObjectList", None, b"System.Collections.IList", "_IListWrapper"),
              "arrlist": ("System.Collections.ArrayList", None, None, "_ArrListWrapper")}

def shapes(kind, **values):
    o = getattr(T, OPTIONS[kind] + "GeneratorOptions")()
    for name, value in values.items():
        setattr(o, name, value)
    made = getattr(T.GeoGenerator, "produce_" + kind)(tt.Extent(0.0, 0.0, 10.0, 10.0, None), o)
    return [len(s.exterior_ring) if hasattr(s, "exterior_ring") else type(s).__name__ for s in made]

def web(url):
    return X.XyzTiles(X.XyzConnection(url))

def tile(size):
    return web("u").get_tile(0, 0, 0, size).as_raster()

def warp(layer, width, height):
    o = R.WarpOptions()
    o.width, o.height = width, height
    w = layer.warp(o)
    return [w.width, w.height, w.band_count]

def dump(x, y, width, height):
    return len(tile(4).get_values_dump(R.RasterRect(x, y, width, height)))

def buffer(initial, *writes):
    b = cio.OutputBuffer(initial)
    for w in writes:
        b.set_value_at(*w)
    return b.size

def line(data):
    return cio.TextIndex(io.BytesIO(data), 16).read_line()

def predefined(kind, items):
    name, base, interfaces, wrapper = PREDEFINED[kind]
    standin.control().standin_define_type(name.encode(), 0, base, interfaces, 0)
    return probe.wrap_collection(getattr(tt._wrpgen._interop, wrapper), probe.collection_new(name, items))

def generic(items):
    h = probe.collection_new("Tarnex.Tests.GenericItems", items)
    return probe.wrap_collection(tt._wrpgen._generic._ListWrapper_A4A29720, h)

def repeat(x, count):
    x *= count
    return len(x)

def layer():
    return standin.new_wrapped(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")

def status(field):  # of this program (the rusage figures keep the peak before exec)
    with open("/proc/self/status") as f:
        return next(int(l.split()[1]) * 1024 for l in f if l.startswith(field + ":"))

LOG = os.environ["TARNEX_STANDIN_LOG"]  # its error lines

def guard_lines(since):
    with open(LOG, "rb") as f:
        f.seek(since)
        return [l.decode().rstrip("\n") for l in f if l.startswith(b"error\tguard\t")]

def outcome(code):  # what the case gave, the guard lines it logged, how far its resident memory rose
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")  # the peak starts again from what is resident now
    start, since = status("VmRSS"), os.path.getsize(LOG)
    try:
        result = ["value", eval(code)]
    except RuntimeError as e:
        result = ["refused", str(e)]
    return result, guard_lines(since), status("VmHWM") - start

gc.collect()
handles = standin.live_handles()
results, left = {}, {}
for name, code in %(cases)r:
    print("case", name, file=sys.stderr, flush=True)  # a crash names the case it met
    results[name], *left[name] = outcome(code)
gc.collect()
print(json.dumps({"results": results, "left": left, "handles": [handles, standin.live_handles()],
                  "files": sorted(os.listdir("."))}))
"""

GRID = "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n"
# The address space the batch may take beyond what it holds at the start: half the smallest request refused
# as too large for one allocation (256 MiB), and far below what most refused requests would take.
HEADROOM_MB = 1024
# How far a case may raise the resident memory: a refusal allocates nothing of the size asked, so only what a
# call takes on its way (a few objects, the first use of a type); a value what its own objects take, half of
# 256 MiB (a tile raster of 256 by 256 cells takes about 30 MiB).
REFUSAL_PEAK = 4 << 20
VALUE_PEAK = 128 << 20


@pytest.fixture(scope="module")
def batch(tmp_path_factory):
    import standin

    folder = tmp_path_factory.mktemp("limits")
    (folder / "g.asc").write_text(GRID)
    (folder / "wide.asc").write_text(GRID.replace("ncols 2", "ncols 1e20"))
    settings, env = memory_bound(HEADROOM_MB)
    code = BATCH % dict(settings, folder=str(folder), cases=[(name, code) for name, code, _ in CASES])
    r = standin.run(code, env, log=False, timeout=CHILD_LIMIT, guard_lines=True)
    assert r.returncode == 0, r.stderr[-3000:]
    return json.loads(r.stdout)


@pytest.mark.parametrize("name, expected", [(name, expected) for name, _, expected in CASES],
                         ids=[name for name, _, _ in CASES])
def test_a_size_beyond_the_managed_bounds_is_refused_and_its_neighbours_work(batch, name, expected):
    refused = isinstance(expected, (Refused, BoundReached))
    assert batch["results"][name] == ["refused" if refused else "value", expected]
    guard, peak = batch["left"][name]
    assert guard == [], "caught by the guard, not refused"
    assert peak < (REFUSAL_PEAK if refused else VALUE_PEAK), \
        "resident memory rose by %d bytes" % peak


def test_the_cases_leave_no_handle_and_no_file_behind(batch):
    assert batch["handles"][0] == batch["handles"][1]
    assert batch["files"] == ["g.asc", "wide.asc"]  # no file was made at a path cut at its NUL
