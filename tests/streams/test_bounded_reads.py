"""Every reader reads through one bounded read: given a file without end (the zero device) by its path or as a
Python file, each refuses with OutOfMemoryException once it would hold more than the memory one request is
given (256 MiB), holding no more than about that meanwhile; a regular file larger than that, given by its path,
is refused before it is read (by its size: a sparse file takes no blocks), holding nothing; a line index reads
its stream a buffer at a time and bounds a line likewise. Each case runs in a fresh interpreter whose address
space is limited, so that a read without its bound fails the case (a guard line, or a timeout) instead of
taking the machine's memory."""
import os

import pytest

from heap import PEAK
from support import BOUND_REACHED, SANITIZED, fresh

BOUND = 2 ** 28
# What the largest read may hold at once: the bound and what its last growth copies; under AddressSanitizer
# also the buffers its quarantine keeps after they are freed (256 MiB at most, its default), and an eighth of
# all of it as shadow.
QUARANTINE = 2 ** 28
MOST_HELD = (BOUND * 3 // 2 + QUARANTINE) * 9 // 8 if SANITIZED else BOUND * 3 // 2

# The growth of the resident memory while `read()` runs, in bytes, counted from what the child holds before
# (heap.PEAK: never from a peak it inherits); under AddressSanitizer (which reserves terabytes of shadow) the
# address space is left as it is.
MEASURED = PEAK.replace("%", "%%") + """
import resource
def vm_size():
    with open("/proc/self/status") as status:
        return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))
if "asan" not in os.environ.get("LD_PRELOAD", ""):
    resource.setrlimit(resource.RLIMIT_AS, (vm_size() + 3 * %d, resource.RLIM_INFINITY))
ZERO = %r
formats, io_ = tt.formats, tt.common.io
mif = tt.common.formats.mapinfo.interchangeformat
start = peak_from_here()
print(attempt(lambda: read()))
print(peak_growth(start))
"""
# What a read refused before it reads may hold: what its call takes on its way.
LEAST_HELD = 16 << 20

# Each reader by local path (a text or an AbstractPath) and, where it takes one, by a Python file.
READS = {
    "GeoJSON by path": "tt.Drivers.geo_json.open_as_geo_json_layer(ZERO, formats.geojson.GeoJsonOptions())",
    "GeoJSON by AbstractPath": "tt.Drivers.geo_json.open_as_geo_json_layer(tt.AbstractPath.from_local_path(ZERO), "
                               "None)",
    "GeoJSON by Python file": "tt.Drivers.geo_json.open_as_geo_json_layer(tt.AbstractPath.from_stream("
                              "open(ZERO, 'rb')), None)",
    "KML by AbstractPath": "tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_local_path(ZERO), None)",
    "KML by Python file": "tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(open(ZERO, 'rb')), None)",
    "KML by MultiStreamPath": "tt.Drivers.kml.open_as_kml_layer(tt.MultiStreamPath('a.kml', ['a.kml'], "
                              "[open(ZERO, 'rb')]), None)",
    "MifReader by path": "mif.MifReader(ZERO)",
    "MifReader by LocalFilePath": "mif.MifReader(tt.common.LocalFilePath(ZERO))",
    "MidReader by path": "mif.MidReader(ZERO, ',', 'utf-8')",
    "MifTokenizer by path": "mif.MifTokenizer(ZERO)",
    "TabFileData by path": "tt.common.formats.mapinfo.tabformat.TabFileData.read(ZERO)",
    "DatReader by path": "tt.common.formats.mapinfo.tabformat.DatReader.open_native(ZERO, 'utf-8', [])",
    "R-tree by LocalFilePath": "tt.indexing.rtree.RTree.open(tt.common.LocalFilePath(ZERO), 8)",
    "R-tree by file name": "tt.indexing.rtree.RTree.open(ZERO, tt.indexing.rtree.RTreeOptions())",
    "QIX index by LocalFilePath": "tt.indexing.qixtree.QixTree.open(tt.common.LocalFilePath(ZERO))",
    "Esri ASCII grid by path": "tt.Drivers.esri_ascii.open_layer(ZERO)",
    "TextIndex by Python file": "io_.TextIndex(open(ZERO, 'rb'), 4096).read_line()",
    "TextIndex by unbuffered Python file": "io_.TextIndex(open(ZERO, 'rb', buffering=0), 4096).read_line()",
    "TextIndex by a stream of the path": "io_.TextIndex(tt.common.LocalFilePath(ZERO).open("
                                         "taskel.FileAccess.Read), 4096).read_line()",
    "TrackingXmlReader by Python file": "tt.common.formats.xml.TrackingXmlReader(open(ZERO, 'rb'), True)",
}


def reading(read, path):
    return fresh("import tarnex.taskel as taskel\nread = lambda: " + read + "\n" + MEASURED % (BOUND, path) +
                 "done()\n", timeout=240)


@pytest.mark.parametrize("read", READS.values(), ids=list(READS))
def test_a_file_without_end_is_refused_before_it_fills_the_memory(read):
    lines = reading(read, "/dev/zero")
    assert lines[0] == BOUND_REACHED
    assert int(lines[1]) < MOST_HELD
    assert lines[2:] == ["left 0 0"]


# The readers that take a local path, given a sparse regular file one byte beyond the bound.
BY_PATH = {name: read for name, read in READS.items() if "Python file" not in name and "stream" not in name and
           "MultiStreamPath" not in name}


@pytest.mark.parametrize("read", BY_PATH.values(), ids=list(BY_PATH))
def test_a_regular_file_beyond_the_bound_is_refused_by_its_size_before_it_is_read(tmp_path, read):
    sparse = tmp_path / "sparse"
    with open(sparse, "wb") as f:
        f.truncate(BOUND + 1)
    assert os.stat(sparse).st_blocks * 512 < BOUND  # its blocks would admit it
    lines = reading(read, str(sparse))
    assert lines[0] == BOUND_REACHED
    assert int(lines[1]) < LEAST_HELD
    assert lines[2:] == ["left 0 0"]


# A file whose readinto fills every loan, noting its size: a line index asks for its buffer's size each time,
# and a line without end is refused at the text one request holds (two bytes a character).
LOANS = """
class Endless(io.RawIOBase):
    loans = []
    def readable(self): return True
    def readinto(self, b):
        with memoryview(b) as m:
            m[:] = b"z" * m.nbytes
            Endless.loans.append(m.nbytes)
            return m.nbytes
class Lines(io.BytesIO):
    loans = []
    def readinto(self, b):
        with memoryview(b) as m:
            Lines.loans.append(m.nbytes)
        return super().readinto(b)
t = cio.TextIndex(Lines(b"one\\ntwo\\r\\nthree"), 8)
print([t.read_line() for _ in range(4)], Lines.loans)
del t
print(attempt(lambda: cio.TextIndex(Endless(), 4096).read_line()))
print(set(Endless.loans), len(Endless.loans) <= %d // 2 // 4096 + 1)
done()
""" % BOUND


def test_a_line_index_reads_a_buffer_at_a_time_and_bounds_a_line():
    assert fresh(LOANS, timeout=240) == [
        "['one', 'two', 'three', None] [8, 8, 8, 8]", BOUND_REACHED, "{4096} True", "left 0 0"]


def test_a_line_index_buffer_beyond_the_bound_is_refused_when_it_is_made():
    assert fresh("print(attempt(lambda: cio.TextIndex(io.BytesIO(), %d)))\n"
                 "print(type(cio.TextIndex(io.BytesIO(), %d)).__name__)\ndone()\n" % (BOUND + 1, BOUND)) == [
        BOUND_REACHED, "TextIndex", "left 0 0"]
