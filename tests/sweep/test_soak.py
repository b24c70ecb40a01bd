"""Long loops over representative members: the memory in use and the live handles do not grow.

The memory in use is the allocator's own count, exact to the byte: what malloc has handed out and not taken
back (glibc's mallinfo2, or the address sanitizer's count where it replaces malloc) and the interpreter's own
blocks (sys.getallocatedblocks). After a warm-up a loop leaves both where they were, give or take the few
bytes that a cache or a free list keeps; a leak of one small allocation a call shows in the thousands."""
import json

import pytest

from heap import IN_USE as HEAP_IN_USE
from support import CHILD_LIMIT

# The allocator's counts of what is in use, for the programs below (heap.IN_USE knows every build).
IN_USE = HEAP_IN_USE + r'''
import ctypes, sys


def in_use():
    """(bytes that malloc has handed out and not taken back, blocks the interpreter's allocator holds)."""
    return heap_in_use(), sys.getallocatedblocks()
'''


def check_flat(out, rounds):
    """What a loop of `rounds` rounds may leave in use: less than a byte a round, and a few blocks."""
    grown, blocks = (out["after"][0] - out["before"][0]), (out["after"][1] - out["before"][1])
    assert grown < rounds and blocks < 100, "%d rounds left %d bytes and %d blocks in use" % (rounds, grown, blocks)


SOAK = IN_USE + """
import gc, json, os, standin, tarnex.terrava as tt

layer = standin.add_new_items(tt.VectorLayer.open("a.json", tt.Drivers.geo_json), "Tarnex.Terrava.Feature", 3)
extent = tt.Extent(0.0, 0.0, 2.0, 1.0, None)
extent.x_max = 2.5
driver = tt.Drivers.geo_json

def failing():
    try:
        driver.open_layer(5)
    except TypeError:
        return True

members = [
    ("getter", lambda: extent.x_max),
    ("group", lambda: tt.FileDriver.open_layer(driver, %r, None)),  # FileDriver's own group, a file of no feature
    ("indexer slice", lambda: layer[0:2]),
    ("iteration", lambda: list(layer)),
    ("failing call", failing),
]
results = {}
def rounds(n):
    for _ in range(n):
        for name, call in members:
            results[name] = call()

rounds(2000)  # warm-up: caches and free lists settle
gc.collect()
handles = standin.live_handles()
before = in_use()
rounds(%d)
gc.collect()
after = in_use()
print(json.dumps({"before": before, "after": after, "handles": [handles, standin.live_handles()],
                  "x_max": results["getter"], "slice": len(results["indexer slice"]),
                  "items": len(results["iteration"]), "failed": results["failing call"],
                  "layer": type(results["group"]).__name__}))
"""

CALLS = 100_000


def test_a_hundred_thousand_calls_leave_nothing_behind(run, tmp_path):
    (tmp_path / "a.json").write_text('{"type": "FeatureCollection", "features": []}')
    r = run(SOAK % (str(tmp_path / "a.json"), CALLS // 5), log=False, timeout=CHILD_LIMIT)
    assert r.returncode == 0, r.stderr
    out = json.loads(r.stdout)
    assert out["handles"][0] == out["handles"][1]
    assert (out["x_max"], out["slice"], out["items"], out["failed"], out["layer"]) == (2.5, 2, 3, True, "VectorLayer")
    check_flat(out, CALLS // 5)


# Everyday operations of every area, each repeated in a fresh interpreter after a warm-up: the memory in use,
# live handles and live managed objects stay where they were. Values and graphs whose parts hold each
# other, and streams whose content their object keeps, must be freed as a whole.
EVERYDAY_SETUP = IN_USE + r'''
import gc, io, json, os, struct, zlib, standin, tarnex.terrava as tt
folder = %(folder)r
C, G, S, t = tt.common.Coordinate, tt.geometries, tt.spatialreferencing.SpatialReferenceSystem, tt.topology


def path(name, data):
    p = os.path.join(folder, name)
    with open(p, "wb") as f:
        f.write(data)
    return p


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


geojson = path("a.json", b'{"type": "FeatureCollection", "features": [\n{"type": "Feature", "id": 1, "geometry": '
                         b'{"type": "Point", "coordinates": [1, 2]}}\n]}\n')
kml = b"<kml><Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>\n</kml>"
grid = path("g.asc", b"ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n")
qix = path("a.qix", b"0 0 1 1 1\n5 5 6 6 2\n")
mif = path("a.mif", b"Version 300\nPoint\nRegion\n")
image = path("i.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 3, 8, 2, 0, 0, 0)) +
             chunk(b"tEXt", b"Artist\0Ann") + chunk(b"IDAT", zlib.compress(b"\0" * 13 * 3)) + chunk(b"IEND", b""))
lines = t.TopologyGeometry()
lines.add_line_string(t.Chain([C(0, 0), C(2, 0)]))
lines.add_line_string(t.Chain([C(0, 0), C(0, 2)]))
GEOGCS = ('GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],PRIMEM["Greenwich",0],'
          'UNIT["degree",0.0174532925199433]]')


def op():
    return %(op)s


for _ in range(%(warm)d):
    op()
gc.collect()
counts = standin.live_handles(), standin.live_objects()
before = in_use()  # after the counts: their first call sets up the controls
for _ in range(%(rounds)d):
    op()
gc.collect()
# Counted first, as before the rounds: counting frees the loops the runtime's collector has not looked at yet.
ended = standin.live_handles(), standin.live_objects()
after = in_use()
print(json.dumps({"before": before, "after": after, "handles": [counts[0], ended[0]],
                  "objects": [counts[1], ended[1]]}))
'''

EVERYDAY = {
    "WKT value": (20_000, "tt.common.formats.wkt.WktValue.create(GEOGCS)"),
    "planar graph": (20_000, "t.graph.PlanarGraph.build(lines).nodes.get_node_at(0, 0).edge_end_star.count"),
    "geometry text": (5_000, "G.Geometry.from_text(G.Point(1, 2).as_text()).as_binary()"),
    "geometry binary": (5_000, "G.Geometry.from_binary(G.LineString([G.Point(0, 0), G.Point(1, 1)]).as_binary())"),
    "reference system": (5_000, "S.create_from_wkt(S.web_mercator.export_to_wkt()).name"),
    "transformation": (5_000, "S.wgs84.create_transformation_to(S.web_mercator).transform(G.Point(1, 2))"),
    "GeoJSON layer": (5_000, "[f.geometry for f in tt.Drivers.geo_json.open_as_geo_json_layer(geojson, None)]"),
    "KML layer": (5_000, "list(tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(kml)), "
                         "tt.formats.kml.KmlOptions()))"),
    "stream over a file": (20_000, "tt.common.io.BufferingReadStream(io.BytesIO(b'abc')).close()"),
    "output buffer": (20_000, "tt.common.io.OutputBuffer(16).set_value_at(3, 1.0, False)"),
    "text index": (20_000, "tt.common.io.TextIndex(io.BytesIO(b'one\\ntwo'), 16).read_line()"),
    "XML reader": (20_000, "tt.common.formats.xml.TrackingXmlReader(io.BytesIO(b'<a><b/></a>'), True).line_number"),
    "ASCII grid": (5_000, "tt.Drivers.esri_ascii.open_layer(grid).get_values(0, 0)"),
    "spatial index": (5_000, "list(tt.indexing.qixtree.QixTree.open(tt.common.LocalFilePath(qix))"
                             ".where_intersects_candidates(tt.common.BoundingRectangle(0, 0, 9, 9)))"),
    "MapInfo reader": (5_000, "list(tt.common.formats.mapinfo.interchangeformat.MifReader(mif))"),
    "image metadata": (5_000, "tt.imagemetadata.ImageMetadataReader.get_reader(image).try_get_artist([])"),
    "map render": (5_000, "tt.rendering.Renderers.svg.render(tt.rendering.Map(), os.path.join(folder, 'm.svg'))"),
    "painter": (5_000, "tt.painting.Painter(tt.painting.PaintEngines.png(tt.common.LocalFilePath("
                       "os.path.join(folder, 'p.png')), tt.painting.PaintEngineOptions())).draw_line(C(0, 0), C(1, 1))"),
    "generator": (5_000, "list(tt.geotools.GeoGenerator.produce_points(tt.Extent(0.0, 0.0, 10.0, 10.0, None), "
                         "tt.geotools.PointGeneratorOptions()))"),
    "chain": (5_000, "t.Chain([C(0, 0), C(1, 1), C(2, 0)])[0:2]"),
}


@pytest.mark.parametrize("name", EVERYDAY)
def test_everyday_operations_stay_flat(run, name, tmp_path):
    rounds, op = EVERYDAY[name]
    r = run(EVERYDAY_SETUP % {"op": op, "warm": rounds // 10, "rounds": rounds, "folder": str(tmp_path)},
            log=False, timeout=CHILD_LIMIT)
    assert r.returncode == 0, r.stderr
    out = json.loads(r.stdout)
    assert out["handles"][0] == out["handles"][1] and out["objects"][0] == out["objects"][1]
    check_flat(out, rounds)


# The measure's control: a loop that keeps a few bytes of malloc, or one interpreter block, a round must be seen
# as growth by the same check, through the allocator's count the run uses (the sanitizer's, under a sanitizer).
LEAKS = {
    "sixteen bytes of malloc a round": "_libc.malloc(16)",
    "one interpreter block a round": "kept.append(object())",
}


@pytest.mark.parametrize("name", LEAKS)
def test_the_measure_sees_a_leak_of_a_few_bytes_a_round(run, name, tmp_path):
    rounds = 5_000
    code = EVERYDAY_SETUP.replace("def op():", "kept = []\n_libc.malloc.restype = ctypes.c_void_p\n\n\ndef op():")
    r = run(code % {"op": LEAKS[name], "warm": rounds // 10, "rounds": rounds, "folder": str(tmp_path)},
            log=False, timeout=CHILD_LIMIT)
    assert r.returncode == 0, r.stderr
    with pytest.raises(AssertionError, match="%d rounds left" % rounds):
        check_flat(json.loads(r.stdout), rounds)
