"""Growth of every reader and builder of the stand-in: time and peak memory per item at N, 8N and 64N items.

    tools/run-python X.Y bench/bench_growth.py [N]        (or bench/all bench/bench_growth.py)

A cost per item that stays flat as the items grow is linear; the ratios N->8N and N->64N of each row show
what grows (a ratio above 2 is marked "!", and the run fails). Time is the best of a few runs of the call
alone (its input made before); peak memory is how far the resident memory rose during the call (the kernel's
high-water mark, reset before each call, with the C heap's free memory given back first), per item. The
largest row (64N, 48,000 items by default) stays within the 256 MiB one request is given (about 2 KB an
object, 3 KB a feature with its point): beyond it a maker refuses. What each maker holds per item, counted without a
clock, is held flat by tests/costs/test_made_costs.py."""
import ctypes
import gc
import math
import os
import struct
import sys
import tempfile
import time

import tarnex.terrava as tt

G, P = tt.geometries, tt.common.LocalFilePath
mapinfo = tt.common.formats.mapinfo
FOLDER = tempfile.mkdtemp()


def written(text):
    path = os.path.join(FOLDER, "input")
    with open(path, "w") as f:
        f.write(text)
    return path


def points_line(n):
    return "LINESTRING (" + ", ".join("%d %d" % (i, -i) for i in range(n)) + ")"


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


def counted(n):
    o = tt.geotools.PointGeneratorOptions()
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


GEOJSON = tt.formats.geojson.GeoJsonOptions

# name: (what `prepare(n)` gives for n items, how `make(source)` makes or reads them)
ROWS = {
    "WKT values, members": (lambda n: "A[" + ",".join(str(i) for i in range(n)) + "]",
                            tt.common.formats.wkt.WktValue.create),
    "WKT read, line points": (points_line, G.Geometry.from_text),
    "WKT write, line points": (lambda n: G.Geometry.from_text(points_line(n)), lambda g: g.as_text()),
    "WKT read, collection members": (
        lambda n: "GEOMETRYCOLLECTION (" + ", ".join("POINT (%d 1)" % i for i in range(n)) + ")",
        G.Geometry.from_text),
    "WKB read, line points": (lambda n: struct.pack("<BII", 1, 2, n) + struct.pack("<%dd" % (2 * n), *range(2 * n)),
                              G.Geometry.from_binary),
    "WKB write, line points": (lambda n: G.Geometry.from_text(points_line(n)), lambda g: g.as_binary()),
    "GeoJSON read, line positions": (
        lambda n: written('{"type": "Feature", "geometry": {"type": "LineString", "coordinates": [' +
                          ",".join("[%d, 1]" % i for i in range(n)) + "]}}"),
        lambda p: tt.Drivers.geo_json.open_as_geo_json_layer(p, GEOJSON())),
    "GeoJSON layer, features": (
        lambda n: written("\n".join('{"type": "Feature", "geometry": {"type": "Point", "coordinates": [%d, 1]}},' % i
                                    for i in range(n))),
        lambda p: tt.Drivers.geo_json.open_as_geo_json_layer(p, GEOJSON())),
    "KML read, line coordinates": (
        lambda n: written("<Placemark><LineString><coordinates>" + " ".join("%d,1" % i for i in range(n)) +
                          "</coordinates></LineString></Placemark>"),
        lambda p: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(p), None)),
    "KML layer, features": (
        lambda n: written("\n".join("<Placemark><Point><coordinates>%d,1</coordinates></Point></Placemark>" % i
                                    for i in range(n))),
        lambda p: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(p), None)),
    "MapInfo MIF, objects": (lambda n: written("Point\n" * n), mapinfo.interchangeformat.MifReader),
    "MapInfo MID, rows": (lambda n: written("a,bb,ccc\n" * n),
                          lambda p: mapinfo.interchangeformat.MidReader(p, ",", "utf-8")),
    "MapInfo MIF tokens, read": (lambda n: (mapinfo.interchangeformat.MifTokenizer(written("ab " * n)), n),
                                 lambda s: [s[0].read_token() for _ in range(s[1])]),
    "collection, add": (lambda n: n, collection_of),
    "clone, collection members": (collection_of, lambda c: c.clone()),
    "clone, shared members": (shared, lambda c: c.clone()),
    "R-tree file, entries": (lambda n: written("".join("%d 0 %d 1 %d\n" % (i, i + 1, i) for i in range(n))),
                             lambda p: tt.indexing.rtree.RTree.open(P(p), 8)),
    "QIX file, entries": (lambda n: written("".join("%d 0 %d 1 %d\n" % (i, i + 1, i) for i in range(n))),
                          lambda p: tt.indexing.qixtree.QixTree.open(P(p))),
    "generated points": (counted, lambda o: tt.geotools.GeoGenerator.produce_points(
        tt.Extent(0.0, 0.0, 1.0, 1.0, None), o)),
    "distance, two lines' points": (lambda n: (G.Geometry.from_text(points_line(n)), G.Geometry.from_text(
        "LINESTRING (" + ", ".join("%d %d" % (i, 5 - i) for i in range(n)) + ")")), lambda p: p[0].get_distance_to(p[1])),
    "distance, circle arcs": (lambda n: G.Geometry.from_text("CIRCULARSTRING (" + ", ".join(
        "%r %r" % (1e3 * math.cos(k * math.pi / n), 1e3 * math.sin(k * math.pi / n)) for k in range(2 * n + 1)) + ")"),
        lambda g: g.get_distance_to(G.Point(1, 2))),
    "generic list, append": (lambda n: n, appended),
    "generic list, from a list": (lambda n: list(range(n)), generic_list),
}


def status(field):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(field + ":"))


LIBC = ctypes.CDLL(None)


def measure(prepare, make, n, runs):
    """(seconds, bytes of peak memory) per item of `make(prepare(n))`, the best of `runs`."""
    best_time = best_peak = None
    for _ in range(runs):
        source = prepare(n)
        gc.collect()
        LIBC.malloc_trim(0)  # what earlier rows freed goes back to the system: the call's own pages are new
        with open("/proc/self/clear_refs", "w") as f:
            f.write("5")  # the high-water mark starts again from what is resident now
        start_rss = status("VmRSS")
        start = time.perf_counter()
        made = make(source)
        spent = time.perf_counter() - start
        peak = status("VmHWM") - start_rss
        del made, source
        best_time = spent if best_time is None else min(best_time, spent)
        best_peak = peak if best_peak is None else min(best_peak, peak)
    return best_time / n, max(best_peak, 0) / n


def main(n):
    print("%-30s %10s %10s %10s  %6s %6s   %8s %8s %8s  %6s %6s" % (
        "maker (per item)", "us @N", "us @8N", "us @64N", "8N", "64N", "B @N", "B @8N", "B @64N", "8N", "64N"))
    steep = []
    for name, (prepare, make) in ROWS.items():
        rows = [measure(prepare, make, k * n, 3 if k < 64 else 2) for k in (1, 8, 64)]
        times = [r[0] * 1e6 for r in rows]
        peaks = [r[1] for r in rows]
        time_ratios = [times[1] / times[0], times[2] / times[0]]
        # Peaks below a page an item at N are the noise of the resident figures: their ratios say nothing.
        peak_ratios = [p / peaks[0] if peaks[0] >= 64 else float("nan") for p in peaks[1:]]
        marks = "".join("!" if r > 2 else "" for r in time_ratios + peak_ratios)
        if marks:
            steep.append(name)
        print("%-30s %10.2f %10.2f %10.2f  %6.2f %6.2f   %8.0f %8.0f %8.0f  %6.2f %6.2f %s" % (
            name, *times, *time_ratios, *peaks, *peak_ratios, marks))
    if steep:
        print("grows faster than its items (ratio above 2):", ", ".join(steep))
    return 1 if steep else 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]) if len(sys.argv) > 1 else 750))
