"""Python code that a managed call runs (a file's method, an item source, a finalizer of what the call drops)
runs as if no call were under way: what its own calls into the package drop is freed as they return, and the
loops they leave are looked for as they gather, however deep drops run inside drops. Each case counts the
objects alive at a moment inside that code without letting anything be freed first (`standin_objects_now`),
runs in a fresh interpreter with a time limit and ends with nothing left alive and no `error` line. Every
road by which managed code calls Python code (an item, a length, a search, an iterator, the element
converters of the generic tables, a file's method) has a row of its own."""

import pytest

import support

PRELUDE = """
import gc, io, standin, tarnex.terrava as tt
import _standin_probe as probe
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

def make_and_drop():
    # The first time: makes and drops 20,000 points, noting how many more objects are alive at its end.
    if not seen:
        start = now()
        for k in range(20000):
            tt.geometries.Point(k, 1)
        seen.append(now() - start)

def freed_as_it_went():
    # Whether what make_and_drop dropped was freed as it went (all of it kept would be 60,000 objects).
    made = seen.pop()
    seen.clear()
    return made < 1000

ROWS = probe.gn_rows()

def generic(table, element):
    return next(k for k, row in enumerate(ROWS) if row[:2] == (table, element))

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


# Each road by which a managed call runs Python code: the item, length, search and iterator callbacks of a
# Python collection, the element converters of the generic tables, a Python file's other methods. Each row's
# Python code makes and drops 20,000 points once (`make_and_drop`), which would keep about 60,000 objects alive
# to the end of the call were they not freed as they go.
ROADS = {
    "a sequence's __getitem__, read by managed code": ("""
class S:
    def __len__(self): return 2
    def __getitem__(self, i):
        make_and_drop()
        return [0, 1][i]
print(probe.managed("SequenceToList", S()), freed_as_it_went())
""", "[0, 1] True"),
    "a sequence's __len__, read by managed code": ("""
class S:
    def __len__(self):
        make_and_drop()
        return 2
    def __getitem__(self, i): return [0, 1][i]
print(probe.managed("SequenceToList", S()), freed_as_it_went())
""", "[0, 1] True"),
    "a sequence's items compared by __eq__ in a search": ("""
class Sought:
    def __eq__(self, other):
        make_and_drop()
        return other == 2
print(probe.managed("IndexInSequence", (1, 2, 3), Sought()), freed_as_it_went())
""", "1 True"),
    "a generator iterated by managed code": ("""
def items():
    yield 1
    make_and_drop()
    yield 2
print(probe.managed("CopyIterable", items()), freed_as_it_went())
""", "[1, 2] True"),
    "an iterable's __iter__, called by managed code": ("""
class Iterable:
    def __iter__(self):
        make_and_drop()
        return iter([1, 2])
print(probe.managed("CopyIterable", Iterable()), freed_as_it_went())
""", "[1, 2] True"),
    "a list's own pop, called by a managed removal": ("""
class L(list):
    def pop(self, *at):
        make_and_drop()
        return list.pop(self, *at)
items = L([1, 2])
probe.managed("RotateList", items, 3)
print(items, freed_as_it_went())
""", "[2, 3] True"),
    "a sequence's __getitem__, read by a generic table's element converter": ("""
class S:
    def __len__(self): return 2
    def __getitem__(self, i):
        make_and_drop()
        return [0.5, 1.5][i]
print(probe.gn_read(generic("pyseq", "1BA766B5"), S()), freed_as_it_went())
""", "[0.5, 1.5] True"),
    "a generator iterated by a generic table's element converter": ("""
def items():
    yield 0.5
    make_and_drop()
    yield 1.5
print(probe.gn_read(generic("pyiter", "1BA766B5"), items()), freed_as_it_went())
""", "[0.5, 1.5] True"),
    "a file's write, called by a managed writer": ("""
class W(io.BytesIO):
    def write(self, b):
        make_and_drop()
        return super().write(b)
with cio.BinaryDataWriter.little_endian(W(), True) as w:
    w.write(0x7a79)
del w
print(freed_as_it_went())
""", "True"),
    "a file's seek, called by a managed stream": ("""
class F(io.BytesIO):
    def seek(self, *to):
        make_and_drop()
        return super().seek(*to)
s = cio.BufferingReadStream(F(b"abcdefgh"))
print(s.seek(2), s.read(2), freed_as_it_went())
del s
""", "2 b'cd' True"),
    "a file's close, called as a managed stream is closed": ("""
class F(io.BytesIO):
    def close(self):
        make_and_drop()
        super().close()
s = cio.BufferingReadStream(F(b"ab"))
s.close()
del s
print(freed_as_it_went())
""", "True"),
}


@pytest.mark.parametrize("code, expected", ROADS.values(), ids=list(ROADS))
def test_python_code_a_call_runs_by_each_road_frees_what_it_drops(code, expected):
    assert support.run_clean(PRELUDE + code + DONE, 300) == expected.splitlines() + ["left 0 0"]


@pytest.mark.parametrize("code, expected", CASES.values(), ids=list(CASES))
def test_python_code_a_call_runs_frees_what_it_drops_as_it_goes(code, expected):
    assert support.run_clean(PRELUDE + code + DONE, 300) == expected.splitlines() + ["left 0 0"]
