"""The walks that make objects or text from a geometry (copies, texts, binaries, unions) refuse what one request
would not hold before they make it, and answer memory that runs out with the managed OutOfMemoryException: on a
tower that holds the same member twice at each of 26 levels (2**26 leaves, a few dozen objects) and on a
collection nested 200,000 deep with little memory left, each refuses with the exact exception, leaves no handle
or object alive and logs no `error` line."""
import os

import pytest

from support import BOUND_REACHED

RAN_OUT = "Proxy error(OutOfMemoryException): Insufficient memory to continue the execution of the program."
NO_MEMORY = BOUND_REACHED  # the call's bound reached

# What each receiver is made of: the member at the bottom, the container of each level and how it takes a member.
RECEIVERS = {
    "collection": ("G.Point(1, 2)", "G.GeometryCollection()", "add"),
    "compound curve": ("G.LineString([G.Point(0, 0), G.Point(3, 4)])", "G.CompoundCurve()", "add_curve"),
}

# name: (receiver, the call that makes objects or text from `g`)
MAKERS = {
    "clone": ("collection", "g.clone()"),
    "to_editable": ("collection", "g.to_editable()"),
    "clone of a compound curve": ("compound curve", "g.clone()"),
    "as_text": ("collection", "g.as_text()"),
    "as_text ISO": ("collection", "g.as_text(G.WktVariant.ISO)"),
    "as_text of a compound curve": ("compound curve", "g.as_text()"),
    "as_binary": ("collection", "g.as_binary()"),
    "as_binary with extended flags": ("collection", "g.as_binary(G.WkbVariant.EXTENDED_POST_GIS)"),
    "as_binary of a compound curve": ("compound curve", "g.as_binary()"),
    "union with a geometry": ("collection", "g.union(G.Point(7, 8))"),
    "union of another with a list holding it": ("collection", "G.Point(7, 8).union([g])"),
    "a compound curve copied from another": ("compound curve", "G.CompoundCurve(other=g)"),
    "a collection ordered by the geometry operations": (
        "collection", "tt.geotools.GeometryOperations.order_geometry_collection(g)"),
}

# `g` is built `levels` deep, each level holding the one below `width` times; `limited` leaves the child only
# `margin` bytes of address space beyond what it holds for the call.
CHILD = """
import resource, tarnex.terrava as tt, standin
G = tt.geometries
handles, objects = standin.live_handles(), standin.live_objects()
g = %(bottom)s
for _ in range(%(levels)d):
    outer = %(container)s
    for _ in range(%(width)d):
        outer.%(add)s(g)
    g = outer
del outer
built = standin.live_handles(), standin.live_objects()
soft, hard = resource.getrlimit(resource.RLIMIT_AS)
if %(limited)s:
    with open("/proc/self/statm") as f:
        used = int(f.read().split()[0]) * resource.getpagesize()
    resource.setrlimit(resource.RLIMIT_AS, (used + %(margin)d, hard))
control = standin.control()
control.standin_log_event(b"mark", b"making")
try:
    made = %(call)s
    answer = "made"
except RuntimeError as e:
    answer = "%%s: %%s" %% (type(e).__name__, e)
finally:
    resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
control.standin_log_event(b"mark", b"made")
made = None
print(answer)
print(standin.live_handles() - built[0], standin.live_objects() - built[1])
del g, made
print(standin.live_handles() - handles, standin.live_objects() - objects)
"""

# The address sanitizer's shadow rules an address-space limit out, and it ends a process whose C++ allocation
# fails with its own report: there the tower is refused by its count alone, and memory that runs out is not tried.
SANITIZED = "ASAN_OPTIONS" in os.environ
# `log` keeps every line, so that what a refusal read before refusing can be counted: the tower's refusal reads
# a few handles per object the tower holds (27), where making its copy or its text would read millions first.
SHAPES = {
    "a tower sharing its members": dict(levels=26, width=2, limited=not SANITIZED, margin=64 << 20, log=True,
                                        runs_out=False),
    "a collection 200,000 deep with little memory left": dict(levels=200000, width=1, limited=True, margin=2 << 20,
                                                              log=False, runs_out=True),
}


@pytest.mark.parametrize("shape", list(SHAPES))
@pytest.mark.parametrize("receiver, call", MAKERS.values(), ids=list(MAKERS))
def test_a_walk_that_makes_objects_or_text_refuses_what_the_request_would_not_hold(run, receiver, call, shape):
    bottom, container, add = RECEIVERS[receiver]
    made = SHAPES[shape]
    if made["runs_out"] and SANITIZED:
        pytest.skip("the address sanitizer ends a process whose C++ allocation fails")
    code = CHILD % dict(made, bottom=bottom, container=container, add=add, call=call)
    r = run(code, log=made["log"], guard_lines=True, timeout=300)
    assert r.returncode == 0, r.stderr[-2000:]
    # Nothing beyond `g` while it lives; nothing once it is gone.
    refused = RAN_OUT if made["runs_out"] else NO_MEMORY
    raised, *left = r.stdout.splitlines()
    assert [*raised.split(": ", 1), *left] == ["RuntimeError", refused, "0 0", "0 0"]
    assert r.log.errors() == []
    if made["log"]:
        call_lines = r.log[r.log.index(("mark", "making")):r.log.index(("mark", "made"))]
        assert len([line for line in call_lines if line[0] == "free"]) <= 4 * (made["levels"] + 1)


# A binary is counted to the byte before it is written: a tower of 20 levels sharing a line string of k points
# writes 2**20 * (18 + 16k) - 9 bytes, 253,755,383 for 14 points, within the 268,435,456 one request is given,
# and 270,532,599 for 15, beyond it.
EDGE = """
import tarnex.terrava as tt, standin
G = tt.geometries
start = standin.live_objects()
g = G.LineString([G.Point(i, -i) for i in range(%d)])
for _ in range(20):
    outer = G.GeometryCollection(); outer.add(g); outer.add(g); g = outer
try:
    b = g.as_binary()
    print(len(b), b[:9] == bytes([1, 7, 0, 0, 0, 2, 0, 0, 0]))
except RuntimeError as e:
    print(e)
del g, outer
print(standin.live_objects() - start)
"""
EDGES = {
    "the longest binary one request holds is written": (14, "253755383 True"),
    "one point more is refused before it is written": (15, NO_MEMORY),
}


@pytest.mark.skipif(SANITIZED, reason="the address sanitizer's quarantine makes a 256 MiB binary cost a few times it")
@pytest.mark.parametrize("points, answer", EDGES.values(), ids=list(EDGES))
def test_a_binary_is_refused_beyond_what_one_request_is_given_to_the_byte(run, points, answer):
    r = run(EDGE % points, log=False, guard_lines=True, timeout=600)
    assert r.returncode == 0, r.stderr[-2000:]
    assert r.stdout.splitlines() == [answer, "0"]
    assert r.log.errors() == []


# A text is counted before it is written with the fewest bytes each ordinate can take; one whose ordinates are
# longer than counted is refused once what it has written passes what one request is given: a tower of 20 levels
# sharing a line string of 7 points with 15-digit ordinates, 249 bytes of text, would take 285,212,649.
LONG_TEXT = """
import tarnex.terrava as tt, standin
G = tt.geometries
start = standin.live_objects()
g = G.LineString([G.Point(123456789012345 - i, -123456789012345 + i) for i in range(7)])
print(len(g.as_text()))
for _ in range(20):
    outer = G.GeometryCollection(); outer.add(g); outer.add(g); g = outer
try:
    print(len(g.as_text()))
except RuntimeError as e:
    print(e)
del g, outer
print(standin.live_objects() - start)
"""


@pytest.mark.skipif(SANITIZED, reason="the address sanitizer's quarantine makes a 256 MiB text cost a few times it")
def test_a_text_longer_than_counted_is_refused_once_it_passes_what_one_request_is_given(run):
    r = run(LONG_TEXT, log=False, guard_lines=True, timeout=600)
    assert r.returncode == 0, r.stderr[-2000:]
    assert r.stdout.splitlines() == ["249", NO_MEMORY, "0"]
    assert r.log.errors() == []
