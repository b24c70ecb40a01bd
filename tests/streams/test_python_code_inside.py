"""Python code that runs inside a managed call: a `__del__` of an item a collection drops, a file whose methods
close the stream calling them, a file without end, and objects keeping Python files dropped while another
thread makes managed calls. Each case runs in a fresh interpreter, with a time limit, so that a crash or a hang
fails its case alone; each ends with no managed object left alive."""

import pytest

from support import BOUND_REACHED, FRESH, run_clean

PRELUDE = FRESH + """
import sys, threading, time
go, C = tt.common.formats.mapinfo.graphicalobjects, tt.common.Coordinate

def region_view():
    region = go.Region()
    region.polygons = [go.Polygon(), go.Polygon()]
    return region.polygons

class Rings(list):
    # What the polygon keeps of Python: its last reference goes when the polygon dies, inside the managed call.
    def __del__(self):
        print("del", act())

def rings():
    return Rings([[C(0, 0), C(1, 0), C(1, 1)]])
"""

# An item whose last reference goes while the collection drops or replaces it, and whose `__del__` uses that
# collection: reads it, clears it, inserts into it.
ITEMS = {
    "erase, __del__ reads": ("view = region_view()\nact = lambda: type(view[0]).__name__\n"
                             "p = view[0]; p.interior_rings = rings(); del p\ndel view[0]\nprint(len(view))\ndel view",
                             "del Polygon\n1"),
    "erase, __del__ clears": ("view = region_view()\nact = lambda: view.clear()\n"
                              "p = view[0]; p.interior_rings = rings(); del p\ndel view[0]\nprint(len(view))\ndel view",
                              "del None\n0"),
    "erase, __del__ inserts": ("view = region_view()\nact = lambda: view.insert(0, go.Polygon())\n"
                               "p = view[0]; p.interior_rings = rings(); del p\ndel view[0]\nprint(len(view))\ndel view",
                               "del None\n2"),
    "pop, __del__ reads": ("view = region_view()\nact = lambda: len(view)\n"
                           "p = view[1]; p.interior_rings = rings(); del p\nview.pop()\nprint(len(view))\ndel view",
                           "del 1\n1"),
    "clear, __del__ reads": ("view = region_view()\nact = lambda: len(view)\n"
                             "p = view[0]; p.interior_rings = rings(); del p\nview.clear()\nprint(len(view))\ndel view",
                             "del 0\n0"),
    "replace, __del__ reads": ("view = region_view()\nact = lambda: list(view[0].interior_rings)\n"
                               "p = view[0]; p.interior_rings = rings(); del p\nview[0] = go.Polygon()\n"
                               "print(len(view))\ndel view",
                               "del []\n2"),
    "property replaced, __del__ reads it": ("p = go.Polygon()\nact = lambda: len(p.interior_rings)\n"
                                            "p.interior_rings = rings()\np.interior_rings = []\n"
                                            "print(len(p.interior_rings))\ndel p",
                                            "del 0\n0"),
    "nested sequence clears the list lending it": ("""
import _standin_probe as probe
row = next(i for i, r in enumerate(probe.gn_rows()) if r[:2] == ("pylist", "9DFEBCC6"))
class Rows:
    def __len__(self): return 2
    def __getitem__(self, i):
        outer.clear()  # the last reference to this sequence goes while it is read
        return C(1, 2)
outer = [Rows(), Rows()]
print(attempt(lambda: probe.gn_read(row, outer)).strip())
""", "Proxy error(PythonException): IndexError: list index out of range"),
}

# A file whose method closes the stream calling it, or lets go of the stream's last reference: the call
# answers as a closed stream does.
CLOSED = "Proxy error(ObjectDisposedException): Cannot access a closed Stream."
CLOSERS = {
    "write closes BufferingReadStream": ("""
class F(io.RawIOBase):
    def writable(self): return True
    def write(self, b):
        s.close()
        with memoryview(b) as m: return m.nbytes
s = cio.BufferingReadStream(F())
print(attempt(lambda: s.write(bytes(10000))))
print(s.closed)
""", CLOSED + "\nTrue"),
    "tell closes BomStream": ("""
class F(io.BytesIO):
    def tell(self):
        s.close()
        return 3
s = cio.BomStream(F(b"\\xef\\xbb\\xbfabcdef"))
print(attempt(lambda: s.tell()))
print(s.closed)
""", CLOSED + "\nTrue"),
    "readinto closes BufferingReadStream": ("""
class F(io.BytesIO):
    def readinto(self, b):
        s.close()
        return 2
s = cio.BufferingReadStream(F(b"abcdef"))
print(attempt(lambda: s.read(4)))
""", CLOSED),
    "readinto closes BomStream after the mark": ("""
class F(io.BytesIO):
    calls = 0
    def readinto(self, b):
        self.calls += 1
        if self.calls < 3:  # the mark, the first read, then this one
            return super().readinto(b)
        s.close()
        return 2
s = cio.BomStream(F(b"\\xef\\xbb\\xbfabcdef"))
print(s.read(1))
print(attempt(lambda: s.read(5)))
""", "b'a'\n" + CLOSED),
    "seek closes BufferingReadStream": ("""
class F(io.BytesIO):
    def seek(self, *a):
        s.close()
        return 0
s = cio.BufferingReadStream(F(b"abcdef"))
print(attempt(lambda: s.seek(2)))
""", CLOSED),
    "flush closes BufferingReadStream": ("""
class F(io.BytesIO):
    def flush(self):
        s.close()
s = cio.BufferingReadStream(F(b"abcdef"))
print(attempt(lambda: s.flush()))
print(s.closed)
""", CLOSED + "\nTrue"),
    "write disposes BinaryDataWriter": ("""
class F(io.RawIOBase):
    def writable(self): return True
    def write(self, b):
        w.__exit__(None, None, None)
        with memoryview(b) as m: return m.nbytes
w = cio.BinaryDataWriter.little_endian(F(), True)
print(attempt(lambda: w.write(5)))
del w
""", "Proxy error(ObjectDisposedException): Cannot access a disposed object."),
    "readinto closes the outer of two streams": ("""
class F(io.BytesIO):
    def readinto(self, b):
        s.close()
        return super().readinto(b)
s = cio.BufferingReadStream(cio.BufferingReadStream(F(b"abcdef")))
print(attempt(lambda: s.read(4)))
print(s.closed)
""", CLOSED + "\nTrue"),
    "readinto disposes a reader over a stream": ("""
class F(io.BytesIO):
    def readinto(self, b):
        if self.tell() == 0:
            r.__exit__(None, None, None)
        return super().readinto(b)
inner = cio.BufferingReadStream(F(b"abcdef"))
r = cio.BinaryDataReader.little_endian(inner, True)
print(attempt(lambda: r.read_int32()))
print(inner.closed, inner.read(2))
del r, inner
""", "Proxy error(ObjectDisposedException): Cannot access a disposed object.\nFalse b'ef'"),
    "readinto closes its stream, then reads another": ("""
class F(io.BytesIO):
    def readinto(self, b):
        s.close()
        print(other.read(3))  # a call of its own, which the closed stream does not fail
        return super().readinto(b)
other = cio.BomStream(io.BytesIO(b"xyz"))
s = cio.BufferingReadStream(F(b"abcdef"))
print(attempt(lambda: s.read(4)))
del other
""", "b'xyz'\n" + CLOSED),
}

# Objects keeping Python files, dropped while a second thread makes managed calls: the file's close lets the
# interpreter lock go, and its `__del__` may sleep. The second thread makes a number of calls; the drops go on
# until it is done, so that each of its calls meets them.
CALLS, ROUNDS = 2000, 200
THREADS = """
calls = drops = 0
def work():
    global calls
    for _ in range(%d):
        tt.Extent(0.0, 0.0, 1.0, 2.0, None).x_max
        calls += 1
worker = threading.Thread(target=work, daemon=True)
worker.start()
while worker.is_alive() or drops < %d:
    p = tt.AbstractPath.from_stream(make())
    del p
    drops += 1
worker.join()
print("joined", calls)
""" % (CALLS, ROUNDS)
NAME = "name = os.path.join(%r, 'data.json')\nopen(name, 'wb').close()\n"
DROPS = {
    "path over an open file": "make = lambda: open(name, 'rb')\n" + THREADS,
    "path over a file whose __del__ sleeps": """
class Slow(io.FileIO):
    def __del__(self):
        time.sleep(0.001)
        super().__del__()
make = lambda: Slow(name, 'rb')
""" + THREADS,
}

# A daemon thread still dropping such paths when the interpreter exits, once it has dropped a number of them.
AT_EXIT = """
drops = 0
def work():
    global drops
    while True:
        p = tt.AbstractPath.from_stream(open(name, 'rb'))
        del p
        drops += 1
worker = threading.Thread(target=work, daemon=True)
worker.start()
while drops < %d and worker.is_alive():
    time.sleep(0.0001)
for _ in range(%d):
    tt.Extent(0.0, 0.0, 1.0, 2.0, None).x_max
print("exit", drops >= %d, worker.is_alive())
""" % (ROUNDS, CALLS, ROUNDS)

# A file whose readinto always fills the loan: what is kept of it is bounded by the 256 MiB one request is
# given, so that it is asked for no more than that many bytes (in loans of 4096) and one loan more.
ENDLESS = """
class Endless(io.RawIOBase):
    loans = 0
    def readable(self): return True
    def readinto(self, b):
        Endless.loans += 1
        with memoryview(b) as m:
            m[:] = b"[" * m.nbytes
            return m.nbytes
print(attempt(lambda: tt.Drivers.geo_json.open_as_geo_json_layer(tt.AbstractPath.from_stream(Endless()), None)))
print(Endless.loans <= 2 ** 28 // 4096 + 1)
"""


def run_case(code, timeout=90):
    return run_clean(PRELUDE + code, timeout)


@pytest.mark.parametrize("code, expected", ITEMS.values(), ids=list(ITEMS))
def test_a_collection_drops_an_item_before_its_python_code_runs(code, expected):
    assert run_case(code + "\ndone()\n") == expected.splitlines() + ["left 0 0"]


@pytest.mark.parametrize("code, expected", CLOSERS.values(), ids=list(CLOSERS))
def test_a_file_closing_the_stream_that_calls_it_reads_as_a_closed_stream(code, expected):
    assert run_case(code + "\ndel s\n" * ("s = " in code) + "\ndone()\n") == expected.splitlines() + ["left 0 0"]


@pytest.mark.parametrize("code", DROPS.values(), ids=list(DROPS))
def test_objects_keeping_files_are_dropped_while_another_thread_calls(code, tmp_path):
    assert run_case(NAME % str(tmp_path) + code + "\ndone()\n") == ["joined %d" % CALLS, "left 0 0"]


def test_a_daemon_thread_dropping_paths_does_not_hang_the_exit(tmp_path):
    assert run_case(NAME % str(tmp_path) + AT_EXIT) == ["exit True True"]


def test_a_file_without_end_is_refused_before_it_fills_the_memory():
    assert run_case(ENDLESS + "done()\n", timeout=300) == [BOUND_REACHED, "True", "left 0 0"]
