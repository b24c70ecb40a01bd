"""Python code that a managed call runs (a file's method, an item source, a finalizer of what the call drops)
runs as if no call were under way: what its own calls into the package drop is freed as they return, and the
loops they leave are looked for as they gather, however deep drops run inside drops. Each case counts the
objects alive at a moment inside that code without letting anything be freed first (`standin_objects_now`),
runs in a fresh interpreter with a time limit and ends with nothing left alive and no `error` line."""

import pytest

import support

PRELUDE = """
import gc, io, standin, tarnex.terrava as tt
go, cio, Gen = tt.common.formats.mapinfo.graphicalobjects, tt.common.io, tt.rendering.symbolizers.GeometryGenerator
control = standin.control()
before = standin.live_handles(), standin.live_objects()

def now():
    return control.standin_objects_now()

def make_loop():
    a, b = Gen(), Gen(); a.symbolizer = b; b.symbolizer = a

class File(io.BytesIO):
    # Its readinto does the work of `work` once, inside the managed read that calls it.
    def readinto(self, b):
        if not seen:
            start = now()
            work()
            seen.append(now() - start)
        return super().readinto(b)

def read_through_file():
    seen.clear()
    s = cio.BufferingReadStream(File(b"abcdefgh"))
    print(cio.BinaryDataReader.little_endian(s, True).read_int16())
    del s
    return seen[0]
seen = []
"""
DONE = """
gc.collect()
print("left", standin.live_handles() - before[0], standin.live_objects() - before[1])
"""

CASES = {
    # 200,000 points would keep about 330 MB if all stayed alive to the end of the read.
    "points made and dropped inside a file's readinto": ("""
def work():
    for i in range(200000):
        tt.geometries.Point(i, 1)
print("alive", read_through_file() < 1000)
""", "25185\nalive True"),
    "points made and dropped inside an item source's __getitem__": ("""
import collections.abc
class Items(collections.abc.Sequence):
    # Read item by item inside the managed setter that takes it.
    def __len__(self):
        return 2
    def __getitem__(self, i):
        if i >= 2:
            raise IndexError(i)
        if not seen:
            start = now()
            for k in range(20000):
                tt.geometries.Point(k, 1)
            seen.append(now() - start)
        return go.Region()
g = go.GraphicalCollection(); g.elements = Items()
print(len(g.elements), "alive", seen[0] < 1000)
del g
""", "2 alive True"),
    "loops made and let go inside a file's readinto": ("""
def work():
    for _ in range(20000):
        make_loop()
    standin.live_objects()  # looks for loops and runs the drops, as the end of an outermost call does
print("alive", read_through_file())
""", "25185\nalive 0"),
    # Each link's finalizer makes a loop, then makes and drops the next link inside a managed call: the drops
    # run one inside another, deeper than they nest, and a loop pass still runs whenever one is due.
    "a chain of 200,000 drops each making a loop": ("""
import sys
sys.setrecursionlimit(100000)
count, halfway = [0], []
class Link(list):
    def __del__(self):
        count[0] += 1
        make_loop()
        if count[0] == 100000:
            halfway.append(now() - before[1])
        if count[0] < 200000:
            p = go.Polygon(); p.interior_rings = Link(); p.interior_rings = []
p = go.Polygon(); p.interior_rings = Link(); p.interior_rings = []
del p
print(count[0], halfway[0] < 10000)
""", "200000 True"),
}


@pytest.mark.parametrize("code, expected", CASES.values(), ids=list(CASES))
def test_python_code_a_call_runs_frees_what_it_drops_as_it_goes(code, expected):
    assert support.run_clean(PRELUDE + code + DONE, 300) == expected.splitlines() + ["left 0 0"]
