"""A record's text is held where the file's bytes lie while its feature is made, and copied once, charged, into
the feature's string form (or a KML Region's item's): a GeoJSON feature whose string property holds 56 or 64 MiB,
or 64 or 120 MiB of white space between its members, a KML placemark whose name holds 64 or 96 MiB, a Region
holding 120 MiB, is read, its string form the whole record, and one of 96 MiB (128 for KML and for GeoJSON's
white space) is refused with OutOfMemoryException, the resident memory of that one call risen no further than
the 256 MiB one call may make and a small margin. Each record read raises it no further than the file's bytes
and one copy of the record (and for a GeoJSON string, that string twice while the geometry is read: on the
parser's stack and in the document), so that a second copy of the record beside the charged one, charged or
not, shows in a row of each road: a feature's string form on both (its bulk in white space, which no parse
holds, or in the strings of eight records, whose copies are held together while one record at a time is
parsed), a Region's item on KML's. Measured in a fresh interpreter, from the resident memory before the call to
its high-water mark in it (the child's own), the file written before the measure starts; under the address
sanitizer too, its quarantine off and its shadow allowed for."""
import json
import os

import pytest

import standin
from support import BOUND_REACHED, SANITIZED

BOUND = 2 ** 28
MARGIN = 2 ** 24  # the interpreter's and the runtime's own, beside what the call makes

CHILD = r'''
import gc, io, json, os, tarnex.terrava as tt
path = os.path.join(%(folder)r, "record")
mib = %(mib)d


def status(field):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(field + ":"))


def written(head, record, tail, fill="a"):
    """The file of one record holding `mib` MiB of `fill` at its "%%s"; the record's length."""
    before, after = record.split("%%s")
    with open(path, "w") as f:
        f.write(head + before)
        f.write(fill * (mib << 20))
        f.write(after + tail)
    return len(before) + (mib << 20) + len(after)


def features(layer):
    return list(layer)


def geojson():
    length = written('{"type": "FeatureCollection", "features": [\n',
                     '{"type": "Feature", "properties": {"name": "%%s"}, '
                     '"geometry": {"type": "Point", "coordinates": [1, 2]}}', ']}\n')
    return lambda: tt.Drivers.geo_json.open_as_geo_json_layer(path, None), length, features


def geojson_spaces():
    length = written('{"type": "FeatureCollection", "features": [\n',
                     '{"type": "Feature", "properties": null,%%s"geometry": {"type": "Point", "coordinates": [1, 2]}}',
                     ']}\n', " ")
    return lambda: tt.Drivers.geo_json.open_as_geo_json_layer(path, None), length, features


def geojson_records():
    """Eight records, each an eighth of `mib` MiB in its string: their copies are held together, the parse of one
    record at a time."""
    before, after = ('{"type": "Feature", "properties": {"name": "%%s"}, '
                     '"geometry": {"type": "Point", "coordinates": [1, 2]}}').split("%%s")
    part = (mib << 20) // 8
    with open(path, "w") as f:
        f.write('{"type": "FeatureCollection", "features": [\n')
        for i in range(8):
            f.write((",\n" if i else "") + before + "a" * part + after)
        f.write("]}\n")
    return lambda: tt.Drivers.geo_json.open_as_geo_json_layer(path, None), len(before) + part + len(after), features


def kml():
    length = written("<kml>\n", "<Placemark><name>%%s</name><Point><coordinates>1,2</coordinates></Point></Placemark>",
                     "\n</kml>\n")
    return lambda: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(path), None), length, features


def kml_region():
    length = written("<kml>\n<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>\n",
                     "<Region><name>%%s</name></Region>", "\n</kml>\n")
    return (lambda: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(path), None), length,
            lambda layer: list(layer.region_list))


call, length, items = %(format)s()
gc.collect()
with open("/proc/self/clear_refs", "w") as f:
    f.write("5")  # the high-water mark of the resident memory starts again from what is resident now
start = status("VmRSS")
try:
    with call() as layer:
        risen = status("VmHWM") - start
        answer = [len(str(item)) == length for item in items(layer)]
except RuntimeError as e:
    risen = status("VmHWM") - start
    answer = str(e)
print(json.dumps([risen, answer]))
'''


# Under the address sanitizer the child keeps no quarantine, so that what a call frees leaves the resident memory
# as it does without it; every byte the call keeps is shadowed by an eighth more.
SHADOWED = 9 / 8 if SANITIZED else 1
UNQUARANTINED = {"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0"
                 ":thread_local_quarantine_size_kb=0"} if SANITIZED else {}


def measured(tmp_path, fmt, mib):
    r = standin.run(CHILD % {"folder": str(tmp_path), "mib": mib, "format": fmt}, UNQUARANTINED, log=False,
                    timeout=600)
    assert r.returncode == 0, r.stderr[-2000:]
    return json.loads(r.stdout)


READ, REFUSED = [True], BOUND_REACHED
# name: (the file, MiB in its record, the answer, how many times the record's length the call may hold at once:
# the file's bytes and the one copy, a GeoJSON string twice more while the geometry is read)
ROWS = {"GeoJSON, 56 MiB": ("geojson", 56, READ, 3), "GeoJSON, 64 MiB": ("geojson", 64, READ, 3),
        "GeoJSON, 96 MiB": ("geojson", 96, REFUSED, None),
        "GeoJSON, eight records of 8 MiB": ("geojson_records", 64, READ * 8, 2.25),
        "GeoJSON, 64 MiB of white space": ("geojson_spaces", 64, READ, 2),
        "GeoJSON, 120 MiB of white space": ("geojson_spaces", 120, READ, 2),
        "GeoJSON, 128 MiB of white space": ("geojson_spaces", 128, REFUSED, None),
        "KML, 64 MiB": ("kml", 64, READ, 2), "KML, 96 MiB": ("kml", 96, READ, 2),
        "KML, 128 MiB": ("kml", 128, REFUSED, None), "KML, a Region of 120 MiB": ("kml_region", 120, READ, 2)}


@pytest.mark.timeout(600)
@pytest.mark.parametrize("row", ROWS)
def test_a_record_is_copied_once_for_its_feature_within_the_bound(tmp_path, row):
    fmt, mib, answer, copies = ROWS[row]
    risen, got = measured(tmp_path, fmt, mib)
    assert got == answer  # each item's string form its whole record
    assert risen <= BOUND * SHADOWED + MARGIN, "%.1f MB" % (risen / 1e6)
    if copies:  # a second copy of the record, charged or not, would rise by one record more
        assert risen <= copies * (mib << 20) * SHADOWED + MARGIN, "%.2f records" % (risen / (mib << 20))
