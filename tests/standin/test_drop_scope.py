"""What a managed call drops runs once the call is done: Python code that runs then may call in again, make and
drop many objects, or drop more, and what it drops is freed as it comes. Each case runs in a fresh interpreter
with a time limit and ends with nothing left alive and no `error` line."""

import pytest

import support

PRELUDE = """
import gc, io, os, standin, tarnex.terrava as tt
go, C, cio = tt.common.formats.mapinfo.graphicalobjects, tt.common.Coordinate, tt.common.io
control = standin.control()
before = standin.live_handles(), standin.live_objects()

def polygon_keeping(rings_type):
    # What the polygon keeps of Python, dropped inside the managed call that replaces it.
    p = go.Polygon()
    p.interior_rings = rings_type([[C(0, 0), C(1, 0), C(1, 1)]])
    return p
"""
DONE = """
gc.collect()
print("left", standin.live_handles() - before[0], standin.live_objects() - before[1])
"""

# Objects made and dropped, 300,000 of them, by Python code that runs as a managed call ends: the objects
# alive meanwhile stay few.
MANY = """
peak = [0]
class Rings(list):
    def __del__(self):
        for i in range(300000):
            %s
            if i %% 10000 == 0:
                peak[0] = max(peak[0], control.standin_live_objects() - before[1])
        print("del", peak[0] < 1000)
p = polygon_keeping(Rings)
p.interior_rings = []
print(len(p.interior_rings))
del p
"""

CASES = {
    "a collection cleared runs its items' Python code once it is empty": ("""
class Rings(list):
    def __del__(self):
        print("del", len(view))
r = go.Region(); r.polygons = [go.Polygon() for _ in range(3)]
view = r.polygons
for i in (0, 2):
    p = view[i]; p.interior_rings = Rings([[C(0, 0), C(1, 0), C(1, 1)]]); del p
view.clear()
print(len(view))
del r, view
""", "del 0\ndel 0\n0"),
    "many objects made and dropped in a __del__ that runs inside a managed call": (MANY % "tt.geometries.Point(i, 1)",
                                                                                  "del True\n0"),
    "many streams over Python files made and dropped in a __del__ inside a managed call": (
        MANY % "cio.BufferingReadStream(io.BytesIO(b'ab'))", "del True\n0"),
    "a drop made while drops run is freed as it comes": ("""
class Inner(list):
    def __del__(self):
        print("inner", len(q.interior_rings))
class Outer(list):
    def __del__(self):
        q.interior_rings = []
        print("outer")
q = polygon_keeping(Inner)
p = polygon_keeping(Outer)
p.interior_rings = []
del p, q
""", "inner 0\nouter"),
    "a chain of drops deeper than they nest": ("""
dropped = []
class Link(list):
    def __del__(self):
        dropped.append(len(chain))
        if chain:
            chain.pop().interior_rings = []
chain = [polygon_keeping(Link) for _ in range(200)]
chain.pop().interior_rings = []
print(len(dropped), chain)
""", "200 []"),
    "a file whose close calls in again, dropped with the stream over it": ("""
class File(io.BytesIO):
    def close(self):
        if not self.closed:
            print("close", tt.geometries.Point(1, 2).as_text(), control.standin_live_handles() > 0)
        super().close()
s = cio.BufferingReadStream(File(b"abcdefgh"))
print(cio.BinaryDataReader.little_endian(s, True).read_int16())
del s
""", "25185\nclose POINT (1 2) True"),
    "a __del__ that calls in while the objects it served are freed": ("""
class Rings(list):
    def __del__(self):
        g = go.GraphicalCollection(); g.elements = [g]
        print("del", len(g.elements), str(g.elements[0]).rsplit(".", 1)[-1])
r = go.Region(); r.polygons = [go.Polygon()]
r.polygons[0].interior_rings = Rings([[C(0, 0), C(1, 0), C(1, 1)]])
del r
""", "del 1 GraphicalCollection"),
}


def run_case(code, timeout=120, done=DONE):
    return support.run_clean(PRELUDE + code + done, timeout)


@pytest.mark.parametrize("code, expected", CASES.values(), ids=list(CASES))
def test_what_a_call_drops_runs_once_the_call_is_done(code, expected):
    assert run_case(code) == expected.splitlines() + ["left 0 0"]


# Objects that hold one another and a Python object, left for the end of the process: the loop is freed when
# the runtime counts what is left, as the interpreter ends, and the Python object is then left alone.
AT_EXIT = """
class Rings(list):
    def __del__(self):
        os.write(1, b"del\\n")
g = go.GraphicalCollection(); r = go.Region(); r.polygons = [go.Polygon()]
r.polygons[0].interior_rings = Rings([[C(0, 0), C(1, 0), C(1, 1)]])
g.elements = [g, r]
del g, r
print("end")
"""


def test_a_loop_left_at_exit_drops_no_python_object_once_the_interpreter_ends():
    assert run_case(AT_EXIT, done="") == ["end"]


# A chain of drops, each a finalizer that drops the next link inside a managed call: the Python frames under
# each finalizer stay as few as drop runs nest (eight), however long the chain. The links are lists, whose
# own deallocations CPython bounds at 50 deep, or objects of no collected type, which CPython never bounds:
# either way only the stand-in's bound keeps the stack shallow.
CHAIN = """
import sys
sys.setrecursionlimit(20000)
depths = []
def depth():
    f, n = sys._getframe(1), 0
    while f:
        f, n = f.f_back, n + 1
    return n
class Link(%s):
    %s
    def __del__(self):
        depths.append(depth())
        if len(depths) < 3000:
            p = go.Polygon(); p.interior_rings = Link(); p.interior_rings = []
p = go.Polygon(); p.interior_rings = Link(); p.interior_rings = []
del p
print(len(depths), max(depths) - min(depths) <= 12)
"""
LINKS = {
    "lists": ("list", "pass"),
    "objects of no collected type": ("bytes", "__slots__ = ()"),
}


@pytest.mark.parametrize("base, body", LINKS.values(), ids=list(LINKS))
def test_a_chain_of_drops_never_deepens_the_stack(base, body):
    assert run_case(CHAIN % (base, body)) == ["3000 True", "left 0 0"]
