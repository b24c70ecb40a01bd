"""A record's text is handed to its feature once, charged where it is copied: a GeoJSON feature whose string
property holds 64 MiB (or a KML placemark whose name holds 88 MiB: a KML text is parsed as its bytes, with no
UTF-8 copy of it beside them) is refused with OutOfMemoryException, the resident memory of that one call risen
no further than the 256 MiB one call may make and a small margin, and one of 32 MiB is read, its feature's
string form the whole record. (At 72 MiB, or 96 for KML, the call is refused only once it has copied the
record for its feature: a copy it made outside the account would show there.) Measured in a fresh interpreter, from the resident memory before the
call to its high-water mark in it (the child's own), the file written before the measure starts."""
import json

import pytest

import standin
from support import SANITIZED

BOUND = 2 ** 28
MARGIN = 2 ** 24  # the interpreter's and the runtime's own, beside what the call makes
OUT_OF_MEMORY = ("Proxy error(OutOfMemoryException): Insufficient memory to continue the execution of the program: "
                 "one call may make at most 256 MiB.")

CHILD = r'''
import gc, io, json, os, tarnex.terrava as tt
path = os.path.join(%(folder)r, "record")
mib = %(mib)d


def status(field):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(field + ":"))


def geojson():
    with open(path, "w") as f:
        f.write('{"type": "FeatureCollection", "features": [\n{"type": "Feature", "properties": {"name": "')
        f.write("a" * (mib << 20))
        f.write('"}, "geometry": {"type": "Point", "coordinates": [1, 2]}}]}\n')
    return lambda: tt.Drivers.geo_json.open_as_geo_json_layer(path, None)


def kml():
    with open(path, "w") as f:
        f.write("<kml>\n<Placemark><name>")
        f.write("a" * (mib << 20))
        f.write("</name><Point><coordinates>1,2</coordinates></Point></Placemark>\n</kml>\n")
    return lambda: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(path), None)


call = %(format)s()
gc.collect()
with open("/proc/self/clear_refs", "w") as f:
    f.write("5")  # the high-water mark of the resident memory starts again from what is resident now
start = status("VmRSS")
try:
    with call() as layer:
        risen = status("VmHWM") - start
        answer = [len(str(feature)) for feature in layer]
except RuntimeError as e:
    risen = status("VmHWM") - start
    answer = str(e)
print(json.dumps([risen, answer]))
'''


def within_the_bound(risen):
    """The resident memory the call added is the bound's and a margin (not measured under the address sanitizer,
    whose quarantine keeps freed blocks resident)."""
    if SANITIZED:
        pytest.skip("the address sanitizer's quarantine keeps what a call frees resident")
    assert risen <= BOUND + MARGIN, "%.1f MB" % (risen / 1e6)


def measured(tmp_path, fmt, mib):
    r = standin.run(CHILD % {"folder": str(tmp_path), "mib": mib, "format": fmt}, log=False, timeout=600)
    assert r.returncode == 0, r.stderr[-2000:]
    return json.loads(r.stdout)


@pytest.mark.timeout(600)
@pytest.mark.parametrize("fmt, mib", [("geojson", 64), ("geojson", 72), ("kml", 88), ("kml", 96)])
def test_a_record_of_64_mib_or_more_is_refused_within_the_bound(tmp_path, fmt, mib):
    risen, answer = measured(tmp_path, fmt, mib)
    assert answer == OUT_OF_MEMORY
    within_the_bound(risen)


@pytest.mark.timeout(600)
@pytest.mark.parametrize("fmt", ["geojson", "kml"])
def test_a_record_of_32_mib_is_read_whole(tmp_path, fmt):
    risen, answer = measured(tmp_path, fmt, 32)
    assert type(answer) is list and len(answer) == 1 and answer[0] > 32 << 20, answer
    within_the_bound(risen)
