"""Growth of every maker and operation of the stand-in: time and peak memory per item at N, 8N and 64N items.

    tools/run-python X.Y bench/bench_growth.py [N] [--only NAME]...      (or bench/all bench/bench_growth.py)

A cost per item that stays flat as the items grow is linear; the ratios N->8N and N->64N of each row show what
grows (a ratio above 1.5, or above a row's own limit where its search takes more per item by a known law, is
marked "!", and so is one below 1 / 1.5 of a row whose time per item must stay flat; the run fails then). Each row's size runs in a fresh interpreter of its
own, so that no figure starts from what an earlier row left behind: a first small call there binds the entries
and makes the types, then the call is made on its input made before. Time is the best of at least five runs of
the call alone, in the processor time the child spent (so that a machine busy with other work does not
lengthen it by the time the child waited; a row that builds a tree and probes it for each item, less the same
call with the point that ends it first, so that the probes are timed apart from the build), and the best of three
such children, the sizes taking turns (and of
up to three rounds more, for a row that looks steep after them). Peak memory is how far the child's own
resident memory rose during its first run (its high-water mark, reset just before the call, with the C heap's
free memory given back first), per item: never the peak a child inherits from its parent, which `ru_maxrss`
would give. The inputs hold numbers of one width, so that an item's bytes do not grow with the items. The
largest row (64N, 32,000 items by default, a row's own scale aside) stays within the 256 MiB one request is
given. The steps each maker takes per item, counted without a clock, are held flat by
tests/standin/test_step_growth.py over these same rows: a time that rises while they stay flat is the memory's
(what was made outgrew the processor's caches), not more work."""
import ctypes
import gc
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import tarnex.terrava as tt

G, P = tt.geometries, tt.common.LocalFilePath
C, T = tt.common.Coordinate, tt.topology
mapinfo = tt.common.formats.mapinfo
GEOJSON = tt.formats.geojson.GeoJsonOptions
STEEP = 1.5
ROUNDS = 3
CONFIRM = 3
# Peaks below this at N are within the noise of the resident figures (pages the heap kept): no ratio of them.
PEAK_FLOOR = 256 * 1024


class Inputs:
    """The folder the file inputs are written to, made at the first one and removed at exit."""
    folder = None

    @classmethod
    def written(cls, text):
        if cls.folder is None:
            import atexit
            cls.folder = tempfile.mkdtemp()
            atexit.register(shutil.rmtree, cls.folder, True)
        path = os.path.join(cls.folder, "input")
        with open(path, "w") as f:
            f.write(text)
        return path


written = Inputs.written


def wide(i):
    """A number of four digits for item i: an item's text keeps one width however many there are."""
    return 1000 + i % 9000


def points_line(n):
    return "LINESTRING (" + ", ".join("%d %d" % (wide(i), wide(i + 7)) for i in range(n)) + ")"


def line_at(n, y):
    return G.Geometry.from_text("LINESTRING (" + ", ".join("%d %d" % (i, y) for i in range(n)) + ")")


def arcs(n):
    return G.Geometry.from_text("CIRCULARSTRING (" + ", ".join(
        "%d %d" % (j, 0 if j % 2 == 0 else 1 - 2 * (j // 2 % 2)) for j in range(2 * n + 1)) + ")")


def collection_of(n):
    c = G.GeometryCollection()
    for i in range(n):
        c.add(G.Point(i, 1))
    return c


def shared(n):
    member = G.Geometry.from_text("MULTIPOINT ((0 1))")
    c = G.GeometryCollection()
    for _ in range(n):
        c.add(member)
    return c


def circle(n, r=10000):
    """A polygon whose ring is a circle of n vertices about the origin."""
    ring = ["%r %r" % (r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return G.Geometry.from_text("POLYGON ((" + ", ".join(ring + ring[:1]) + "))")


def facing(n, side, r=10000):
    """A curve of n vertices bowed towards the circle of `circle`, 990 away from it on the side (1 east, -1 west)."""
    return G.Geometry.from_text("LINESTRING (" + ", ".join(
        "%r %r" % (side * (r + 990 + 0.3 * r * t * t), r * t) for t in (-1 + 2 * i / (n - 1) for i in range(n))) + ")")


def left_of_circle(n, r=10000):
    """(n points just left of the circle, each outside it where a ray to the east crosses it twice, the circle)."""
    points = ", ".join("(%r %r)" % (-1.01 * r, r * (-0.99 + 1.98 * i / (n - 1))) for i in range(n))
    return G.Geometry.from_text("MULTIPOINT (" + points + ")"), circle(n, r)


# Probes too few to pay for a tree, with the point that ends them: each crosses every edge once.
FEW_PROBES = 14


def few_left_of_circle(n, r=10000):
    """(`FEW_PROBES` points just left of the circle, each outside it where a ray to the east crosses it twice, the
    circle of n vertices)."""
    points = ", ".join("(%r %r)" % (-1.01 * r, r * (-0.9 + 1.8 * i / (FEW_PROBES - 1))) for i in range(FEW_PROBES))
    return G.Geometry.from_text("MULTIPOINT (" + points + ")"), circle(n, r)


def circle_line(n, r):
    """A closed line of n vertices on the circle of radius r about the origin."""
    ring = ["%r %r" % (r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return G.Geometry.from_text("LINESTRING (" + ", ".join(ring + ring[:1]) + ")")


def concentric(n):
    """Circle lines of n vertices each, of radius 1,000 and 500 about one centre: every vertex of either is about
    as near the other as the nearest pair."""
    return circle_line(n, 1000), circle_line(n, 500)


def comb(n):
    """(a point between each two teeth of a comb of n teeth, the comb): a ray to the east from each point crosses
    every tooth east of it."""
    ring = ["0 -1", "%d -1" % (2 * n - 1)]
    for i in reversed(range(n)):
        ring += ["%d 10" % (2 * i + 1), "%d 10" % (2 * i)] + (["%d 0" % (2 * i - 1)] if i else [])
        if i:
            ring.insert(len(ring) - 1, "%d 0" % (2 * i))
    points = ", ".join("(%d.5 5)" % (2 * i + 1) for i in range(n - 1))
    return (G.Geometry.from_text("MULTIPOINT (" + points + ")"),
            G.Geometry.from_text("POLYGON ((" + ", ".join(ring + ring[:1]) + "))"))


def holes(n):
    """(a point in each of n square holes of a square polygon, the polygon): a ray to the east from each point
    crosses the holes east of it."""
    side = max(1, math.isqrt(n - 1) + 1)
    squares = [(3 * (i % side) + 1, 3 * (i // side) + 1) for i in range(n)]
    rows = (n + side - 1) // side
    rings = ["0 0, %d 0, %d %d, 0 %d, 0 0" % (3 * side, 3 * side, 3 * rows, 3 * rows)]
    rings += ["%d %d, %d %d, %d %d, %d %d, %d %d" % (x, y, x, y + 1, x + 1, y + 1, x + 1, y, x, y) for x, y in squares]
    points = ", ".join("(%d.5 %d.5)" % p for p in squares)
    return (G.Geometry.from_text("MULTIPOINT (" + points + ")"),
            G.Geometry.from_text("POLYGON (" + ", ".join("(%s)" % r for r in rings) + ")"))


def spiral(n):
    """(n points between the turns of a spiral band, the band, its vertices about 2 apart along it): a ray to the
    east from each point crosses every turn outside it, about the square root of n of them."""
    def at(r, t):
        return (r + 10 * t / (2 * math.pi)) * math.cos(t), (r + 10 * t / (2 * math.pi)) * math.sin(t)

    turns = [0.0]
    while len(turns) <= n or turns[-1] < turns[n] + 2 * math.pi:
        turns.append(turns[-1] + 2 / (24 + 10 * turns[-1] / (2 * math.pi)))
    ring = [at(24, t) for t in turns] + [at(20, t) for t in reversed(turns)]
    points = ", ".join("(%r %r)" % at(27, (t + u) / 2) for t, u in zip(turns[:n], turns[1:]))
    return (G.Geometry.from_text("MULTIPOINT (" + points + ")"),
            G.Geometry.from_text("POLYGON ((" + ", ".join("%r %r" % p for p in ring + ring[:1]) + "))"))


def square(half, clockwise=False):
    corners = [(-half, -half), (half, -half), (half, half), (-half, half)]
    corners = corners[::-1] if clockwise else corners
    return "(" + ", ".join("%d %d" % c for c in corners + corners[:1]) + ")"


def nested_rings(n):
    """(a point in the hole of each of the square polygons of n rings, each polygon in the hole of the next, the
    multi-polygon): a point lies within the bounds of every polygon about it, and a ray to the east from it
    crosses them all."""
    polygons = ["(%s, %s)" % (square(2 * j + 2), square(2 * j + 1, clockwise=True)) for j in range(max(1, n // 2))]
    points = ", ".join("(%d.5 0.5)" % (2 * j) for j in range(max(1, n // 2)))
    return (G.Geometry.from_text("MULTIPOINT (" + points + ")"),
            G.Geometry.from_text("MULTIPOLYGON (" + ", ".join(polygons) + ")"))


# A point inside the star of `star_fanned`, below its notches.
STAR_INSIDE = (25.0, 25.0)


def star_fanned(n, low=70, high=7000, towards=math.pi / 4, spread=math.radians(4)):
    """(a point between each two of the n + 1 spikes of a star, and last a point inside it; the star): spikes from
    one centre fanned within 4 degrees of one direction, their tips on a line at height 7,000 and the notches
    between them at 70, so that from 70 spikes on the bounds of every few spikes hold most of the star's and a
    point lies within those of nearly all of them (spikes all round a centre overlap so only past about 900 of
    them, more than one call's memory holds 64 times of). The point inside ends the probes before any distance
    is searched."""
    def at(y, turn):
        return y / math.tan(turn), y

    turns = [towards - spread / 2 + spread * i / n for i in range(n + 1)]
    ring = [(0.0, 0.0)]
    for t, u in zip(turns, turns[1:]):
        ring += [at(high, t), at(low, (t + u) / 2)]
    ring.append(at(high, turns[-1]))
    points = [at((low + high) / 2, (t + u) / 2) for t, u in zip(turns, turns[1:])] + [STAR_INSIDE]
    return (G.Geometry.from_text("MULTIPOINT (" + ", ".join("(%r %r)" % p for p in points) + ")"),
            G.Geometry.from_text("POLYGON ((" + ", ".join("%r %r" % p for p in ring + ring[:1]) + "))"))


def line_in_slots(n):
    """A collection that holds one line of 100 points in n slots."""
    c = G.GeometryCollection()
    c.add_range([line_at(100, 3)] * n)
    return c


def counted(options, n):
    o = options()
    o.count = n
    return o


def generic_list(items):
    import _standin_probe as probe
    h = probe.collection_new("Tarnex.Bench.Items", list(items))
    return probe.wrap_collection(tt._wrpgen._generic._ListWrapper_A4A29720, h)


def appended(n):
    g = generic_list(())
    for i in range(n):
        g.append(i)
    return g


def chains(ends):
    """A topology geometry of one two-point line from each (start, end)."""
    geometry = T.TopologyGeometry()
    for (x0, y0), (x1, y1) in ends:
        geometry.add_line_string(T.Chain([C(x0, y0), C(x1, y1)]))
    return geometry


def lines_apart(n):
    return chains(((3 * i, 0), (3 * i + 1, 1)) for i in range(n))


def lines_at_one_node(n):
    turn = 2 * math.pi / n
    return chains(((0, 0), (1000 * math.cos(i * turn), 1000 * math.sin(i * turn))) for i in range(n))


def grid(n):
    return written("ncols %d\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999\n" % n +
                   " ".join(str(i % 10) for i in range(n)) + "\n")


def grid_layer(n):
    return tt.Drivers.esri_ascii.open_layer(grid(n))


def warp_of(n):
    layer = grid_layer(n)
    options = tt.raster.WarpOptions()
    options.width, options.height = n, 1
    return layer, options


def extent():
    return tt.Extent(0.0, 0.0, 1.0, 1.0, None)


# name: (items at N per N, what `prepare(n)` gives for n items, how `make(source)` makes or reads them)
ROWS = {
    "WKT values, members": (1, lambda n: "A[" + ",".join(str(wide(i)) for i in range(n)) + "]",
                            tt.common.formats.wkt.WktValue.create),
    "WKT read, line points": (1, points_line, G.Geometry.from_text),
    "WKT write, line points": (1, lambda n: G.Geometry.from_text(points_line(n)), lambda g: g.as_text()),
    "WKT read, collection members": (
        1, lambda n: "GEOMETRYCOLLECTION (" + ", ".join("POINT (%d 1)" % wide(i) for i in range(n)) + ")",
        G.Geometry.from_text),
    "WKB read, line points": (
        1, lambda n: struct.pack("<BII", 1, 2, n) + struct.pack("<%dd" % (2 * n), *range(2 * n)),
        G.Geometry.from_binary),
    "WKB write, line points": (1, lambda n: G.Geometry.from_text(points_line(n)), lambda g: g.as_binary()),
    "GeoJSON read, line positions": (
        1, lambda n: written('{"type": "Feature", "geometry": {"type": "LineString", "coordinates": [' +
                             ",".join("[%d, 1]" % wide(i) for i in range(n)) + "]}}"),
        lambda p: tt.Drivers.geo_json.open_as_geo_json_layer(p, GEOJSON())),
    "GeoJSON layer, features": (
        1, lambda n: written("[" + ",\n".join('{"type": "Feature", "geometry": {"type": "Point", "coordinates": [%d, 1]}}'
                                             % wide(i) for i in range(n)) + "]"),
        lambda p: tt.Drivers.geo_json.open_as_geo_json_layer(p, GEOJSON())),
    "KML read, line coordinates": (
        1, lambda n: written("<Placemark><LineString><coordinates>" + " ".join("%d,1" % wide(i) for i in range(n)) +
                             "</coordinates></LineString></Placemark>"),
        lambda p: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(p), None)),
    "KML layer, features": (
        1, lambda n: written("<kml><Document>\n" + "\n".join(
            "<Placemark><Point><coordinates>%d,1</coordinates></Point></Placemark>" % wide(i) for i in range(n)) +
            "\n</Document></kml>\n"),
        lambda p: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(p), None)),
    "MapInfo MIF, objects": (1, lambda n: written("Point\n" * n), mapinfo.interchangeformat.MifReader),
    "MapInfo MID, rows": (1, lambda n: written("a,bb,ccc\n" * n),
                          lambda p: mapinfo.interchangeformat.MidReader(p, ",", "utf-8")),
    "MapInfo MIF tokens, read": (4, lambda n: (mapinfo.interchangeformat.MifTokenizer(written("ab " * n)), n),
                                 lambda s: [s[0].read_token() for _ in range(s[1])]),
    "Esri grid read, cells": (8, grid, lambda p: tt.Drivers.esri_ascii.open_layer(p)),
    "raster crop, cells": (8, grid_layer, lambda layer: layer.crop([1.0])),
    "raster warp, cells": (8, warp_of, lambda s: s[0].warp(s[1])),
    "collection, add": (1, lambda n: n, collection_of),
    "line from Python points": (1, lambda n: [G.Point(i, 1) for i in range(n)], G.LineString),
    "clone, collection members": (1, collection_of, lambda c: c.clone()),
    "clone, shared members": (1, shared, lambda c: c.clone()),
    "union, line points": (1, lambda n: (line_at(n, 0), line_at(n, 5)), lambda s: s[0].union(s[1])),
    "distance, line points": (1, lambda n: (line_at(n, 0), line_at(n, 5)), lambda s: s[0].get_distance_to(s[1])),
    "distance, arcs": (1, lambda n: (arcs(n), line_at(n, 5)), lambda s: s[0].get_distance_to(s[1])),
    "distance, circle to a curve east": (1, lambda n: (circle(n), facing(n, 1)), lambda s: s[0].get_distance_to(s[1])),
    "distance, circle to a curve west": (1, lambda n: (circle(n), facing(n, -1)), lambda s: s[0].get_distance_to(s[1])),
    "distance, curve east to a circle": (1, lambda n: (circle(n), facing(n, 1)), lambda s: s[1].get_distance_to(s[0])),
    "distance, curve west to a circle": (1, lambda n: (circle(n), facing(n, -1)), lambda s: s[1].get_distance_to(s[0])),
    "distance, one line in many slots": (1, line_in_slots, lambda c: c.get_distance_to(G.Point(-5, 7))),
    "distance, points to a polygon": (1, left_of_circle, lambda s: s[0].get_distance_to(s[1])),
    "distance, a few points to a polygon": (1, few_left_of_circle, lambda s: s[0].get_distance_to(s[1])),
    "distance, concentric circles": (1, concentric, lambda s: s[0].get_distance_to(s[1])),
    "distance, comb's points to the comb": (0.5, comb, lambda s: s[0].get_distance_to(s[1])),
    "distance, the comb to its points": (0.5, comb, lambda s: s[1].get_distance_to(s[0])),
    "distance, points in many holes": (0.5, holes, lambda s: s[0].get_distance_to(s[1])),
    "distance, points between a spiral's turns": (0.5, spiral, lambda s: s[0].get_distance_to(s[1])),
    "distance, points in nested rings": (0.5, nested_rings, lambda s: s[0].get_distance_to(s[1])),
    "distance, points between a star's spikes": (1, star_fanned, lambda s: s[0].get_distance_to(s[1])),
    "linear geometry, arcs": (1, arcs, lambda g: g.to_linear_geometry()),
    "buffer, line points": (1, lambda n: line_at(n, 0), lambda g: g.get_buffer(1.5, 8)),
    "planar graph, lines apart": (0.25, lines_apart, T.graph.PlanarGraph.build),
    "planar graph, lines at one node": (0.25, lines_at_one_node, T.graph.PlanarGraph.build),
    "R-tree file, entries": (
        1, lambda n: written("".join("%d 0 %d 1 %d\n" % (wide(i), wide(i) + 1, wide(i)) for i in range(n))),
        lambda p: tt.indexing.rtree.RTree.open(P(p), 8)),
    "QIX file, entries": (
        1, lambda n: written("".join("%d 0 %d 1 %d\n" % (wide(i), wide(i) + 1, wide(i)) for i in range(n))),
        lambda p: tt.indexing.qixtree.QixTree.open(P(p))),
    "generated points": (1, lambda n: counted(tt.geotools.PointGeneratorOptions, n),
                         lambda o: tt.geotools.GeoGenerator.produce_points(extent(), o)),
    "generated polygons": (0.25, lambda n: counted(tt.geotools.PolygonGeneratorOptions, n),
                           lambda o: tt.geotools.GeoGenerator.produce_polygons(extent(), o)),
    "generic list, append": (1, lambda n: n, appended),
    "generic list, from a list": (1, lambda n: list(range(n)), generic_list),
    "generic list, front half deleted": (1, lambda n: generic_list(range(n)),
                                         lambda g: g.__delitem__(slice(0, len(g) // 2))),
    "generic list, every other deleted": (1, lambda n: generic_list(range(n)),
                                          lambda g: g.__delitem__(slice(None, None, 2))),
}

# Rows that search a tree once for each item (a point against a polygon's edges): their steps per item grow
# with the tree's depth, the logarithm of the items, and no faster.
SEARCHES = {"distance, points to a polygon", "distance, comb's points to the comb", "distance, the comb to its points",
            "distance, points in many holes", "distance, points between a spiral's turns",
            "distance, points in nested rings", "distance, points between a star's spikes"}
# Rows whose figures lie everywhere about as near each other as their nearest pair (concentric circles): the
# nodes' boxes tell apart only the pairs a box's width farther than the nearest, and the vertices within that
# width of each vertex grow as the square root of the vertices. Their steps per item grow so, and no faster.
NEAR_EVERYWHERE = {"distance, concentric circles"}
def probes_with_inside(points, inside, first=False):
    """A multi-point of `points` (a multi-point) and `inside`, last or first."""
    texts = ["(%r %r)" % (p.x, p.y) for p in points]
    texts.insert(0 if first else len(texts), "(%r %r)" % inside)
    return G.Geometry.from_text("MULTIPOINT (" + ", ".join(texts) + ")")


# Rows whose call builds the trees of a polygon and then sends each item, a point, through them: a point inside the
# polygon (each row's own) ends their points, so that the call ends when it reaches it, before any distance is
# searched, and their time is that call's less the same call with that point first (both made before the clock
# starts, with as many probes, so that both build the trees): the probes are timed apart from building the trees,
# which would hide a probe's cost that grows.
PROBES = {"distance, comb's points to the comb": (0.5, 5.0), "distance, points in many holes": (0.5, 0.5),
          "distance, points between a spiral's turns": (22.0, 0.0), "distance, points in nested rings": (1.5, 0.5),
          "distance, points between a star's spikes": STAR_INSIDE}
# Rows timed as those of `PROBES` (each with its point that ends the probes) whose time per item must not fall
# either (a ratio below 1 / 1.5, or none, is marked too): the probes of a call with too few of them for a tree,
# which search none, cross each edge once, so that their steps grow as the edges (their time within three times,
# as each reads every edge again from memory the caches hold less of at 64N); a tree built for them would be
# timed with the point that ends the probes, and the probes' own time left would fall to the tree's depth
# (their time is kept as measured, never raised to a tenth of the whole).
FLAT = {"distance, a few points to a polygon": (0.0, 0.0)}
# What a row's time per item may come to at k times the items, against N, before it is marked: a search's own
# depth aside, the probes of the comb, of the holes, of the spiral and between the star's spikes within twice,
# whatever their rays cross and whatever bounds hold them; and its peak per item: a search's work list within
# 1.2 times.
TIME_LIMITS = {"distance, comb's points to the comb": 2.0, "distance, the comb to its points": 2.0,
               "distance, points in many holes": 2.0, "distance, points between a spiral's turns": 2.0,
               "distance, points in nested rings": 2.0, "distance, points between a star's spikes": 2.0,
               "distance, a few points to a polygon": 3.0}
PEAK_LIMITS = {"distance, concentric circles": 1.2}


def work_growth(name, n, k):
    """How much more work per item row `name` takes at k n items than at n, by the law of its search."""
    if name in SEARCHES:
        return math.log(k * n) / math.log(n)
    if name in NEAR_EVERYWHERE:
        return math.sqrt(k)
    return 1.0


def time_limit(name, n, k):
    return TIME_LIMITS.get(name, STEEP * work_growth(name, n, k))


def marked(name, ratio_of_times, limit):
    """Whether a ratio of times per item is marked: above the row's limit, or for a row of `FLAT` below the
    common margin's inverse or none (a time at N that is none)."""
    return ratio_of_times > limit or (name in FLAT and not ratio_of_times >= 1 / STEEP)


def items(name, n):
    """The items row `name` makes at size n (its own scale of n), never fewer than 2."""
    return max(2, int(ROWS[name][0] * n))


def status(field):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(field + ":"))


def measure(name, n, least_runs=5, least_seconds=0.5):
    """In the child: (seconds per item, the best of the runs, less the best of the call with the point that ends
    the probes first for a row of `PROBES` or `FLAT`; bytes of peak memory per item, of the first run)."""
    _, prepare, make = ROWS[name]
    inside = PROBES.get(name) or FLAT.get(name)
    libc = ctypes.CDLL(None)
    made = make(prepare(2))  # binds the entries and makes the types: one-time costs are no item's
    del made
    best = peak = best_one = None
    runs = spent_all = 0
    while runs < least_runs or spent_all < least_seconds:
        source = prepare(n)
        if inside:
            alone = (probes_with_inside(source[0], inside, first=True), source[1])
            source = (probes_with_inside(source[0], inside), source[1])
        gc.collect()
        libc.malloc_trim(0)  # what was freed goes back to the system: the call's own pages are new
        with open("/proc/self/clear_refs", "w") as f:
            f.write("5")  # the high-water mark starts again from what is resident now
        start_rss = status("VmRSS")
        start = time.process_time()
        made = make(source)
        spent = time.process_time() - start
        if peak is None:
            peak = max(status("VmHWM") - start_rss, 0)
        del made, source
        best = spent if best is None else min(best, spent)
        if inside:  # from a heap given back as the whole call's was: the trees' new pages cost both alike
            gc.collect()
            libc.malloc_trim(0)
            start = time.process_time()
            make(alone)
            best_one = min(best_one or math.inf, time.process_time() - start)
            del alone
        runs += 1
        spent_all += spent
        if runs >= 20:
            break
    if inside and name in FLAT:
        best -= best_one
    elif inside:  # never below a tenth of the whole: a noise that outweighs the probes gives no negative time
        best = max(best - best_one, best / 10)
    return best / n, peak / n


def child(name, n):
    """(seconds, bytes) per item of row `name` at n items, measured in a fresh interpreter."""
    r = subprocess.run([sys.executable, __file__, "--child", name, str(n)], capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError("%s at %d items: %s" % (name, n, r.stderr.strip().splitlines()[-1:]))
    return json.loads(r.stdout)


def ratio(later, first):
    return later / first if first > 0 else float("nan")


def growth_of_peaks(peaks, items_at_n):
    """The ratios of the peaks per item at 8N and 64N to the one at N, none (nan) when the peak per item at N is
    below the floor per item at N: a peak is compared with a floor of its own kind."""
    floor = PEAK_FLOOR / items_at_n
    return [ratio(p, peaks[0]) if peaks[0] >= floor else float("nan") for p in peaks[1:]]


def main(n, only=None):
    print("%-32s %7s %9s %9s %9s  %5s %5s   %8s %8s %8s  %5s %5s" % (
        "maker (per item)", "items@N", "us @N", "us @8N", "us @64N", "8N", "64N", "B @N", "B @8N", "B @64N",
        "8N", "64N"))
    steep = []
    for name in ROWS:
        if only and name not in only:
            continue
        sizes = [items(name, k * n) for k in (1, 8, 64)]
        limits = [time_limit(name, sizes[0], k) for k in (8, 64)]
        # The sizes take turns, a round each, and each keeps its best: a spell in which the machine ran slow
        # slows one round of every size, not every run of one. A row that looks steep is measured again, up
        # to CONFIRM more rounds: a cost that grows with the items shows in every round, a spell does not.
        rounds = [[child(name, size) for size in sizes] for _ in range(ROUNDS)]
        while True:
            times = [min(r[i][0] for r in rounds) * 1e6 for i in range(len(sizes))]
            time_ratios = [ratio(t, times[0]) for t in times[1:]]
            if not any(marked(name, r, limit) for r, limit in zip(time_ratios, limits)) or len(rounds) == ROUNDS + CONFIRM:
                break
            rounds.append([child(name, size) for size in sizes])
        peaks = [rounds[0][i][1] for i in range(len(sizes))]
        peak_ratios = growth_of_peaks(peaks, sizes[0])
        peak_limit = PEAK_LIMITS.get(name, STEEP)
        marks = "!" * (sum(marked(name, r, limit) for r, limit in zip(time_ratios, limits)) +
                       sum(r > peak_limit for r in peak_ratios))
        if marks:
            steep.append(name)
        print("%-32s %7d %9.3f %9.3f %9.3f  %5.2f %5.2f   %8.0f %8.0f %8.0f  %5.2f %5.2f %s" % (
            name, sizes[0], *times, *time_ratios, *peaks, *peak_ratios, marks), flush=True)
    if steep:
        print("grows faster than its items (ratio above %.1f, or its row's own limit; below its inverse for a row "
              "that must stay flat): %s" % (STEEP, ", ".join(steep)))
    return 1 if steep else 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] == ["--child"]:
        print(json.dumps(measure(args[1], int(args[2]))))
        sys.exit(0)
    if args[:1] in (["-h"], ["--help"]):
        print(__doc__)
        sys.exit(0)
    only = []
    while "--only" in args:  # one row by name, as often as asked
        at = args.index("--only")
        only += args[at + 1:at + 2]
        del args[at:at + 2]
    sys.exit(main(int(args[0]) if args else 500, only))
