"""Polygons made in numbers near the memory one request is given (256 MiB): the rings of a polygon read from
well-known binary and the polygons a generator makes are charged as they are made, so that a count holding a
quarter of the bound is made, and one holding a little more than the bound is refused with
OutOfMemoryException while the resident memory has risen by less than the bound, leaving nothing alive. What
one ring or polygon holds is measured first in the same fresh interpreter by the allocator's own count
(heap.IN_USE); the interpreter's memory is bounded to twice the bound beyond what it holds, so that a maker
that charges nothing for them makes what it should refuse, or runs out of memory there, its peak far above
the bound."""
import pytest

import standin
from heap import HELD, IN_USE, PEAK
from support import BOUND_REACHED, FRESH, MEMORY_BOUND, SANITIZED, memory_bound, tracebacks

BOUND = 2 ** 28
# What the largest attempt may raise the resident memory by: less than the bound, which memory that ran out
# passes; under AddressSanitizer also its quarantine and shadow (there memory that runs out ends the process).
MOST_HELD = BOUND * 5 // 2 if SANITIZED else BOUND

CHILD = """
import struct
G = tt.geometries


%(maker)s


per = held_per_item(2000)
for share in (0.25, 1.1):
    n = int(%(bound)d * share / per)
    source = prepare(n)
    start = peak_from_here()
    print(attempt(lambda: count(make(source)) == n), peak_growth(start) < %(most)d)
    del source
done()
"""

# name: (prepare(n): the input of n items, make(source), count(made): the items made)
MAKERS = {
    "rings of a polygon read from well-known binary": (
        'struct.pack("<BII", 1, 3, n) + struct.pack("<I", 0) * n',  # n empty rings: 4 bytes each
        "G.Geometry.from_binary(source)",
        "made.interior_rings_count + 1"),
    "polygons of a generator": (
        "options(n)",
        "list(tt.geotools.GeoGenerator.produce_polygons(tt.Extent(0.0, 0.0, 1.0, 1.0, None), source))",
        "len(made)"),
}
OPTIONS = """
def options(n):
    o = tt.geotools.PolygonGeneratorOptions()
    o.count = n
    return o
"""


@pytest.mark.parametrize("prepare, make, count", MAKERS.values(), ids=list(MAKERS))
def test_polygons_near_the_bound_are_charged_as_they_are_made(prepare, make, count):
    maker = OPTIONS + "\n\ndef prepare(n):\n    return %s\n\n\ndef make(source):\n    return %s\n\n\n" \
                      "def count(made):\n    return %s\n" % (prepare, make, count)
    settings, env = memory_bound(2 * BOUND >> 20)
    code = IN_USE + HELD + PEAK + MEMORY_BOUND % settings + FRESH + CHILD % dict(maker=maker, bound=BOUND, most=MOST_HELD)
    r = standin.run(code, env, log=False, timeout=600)
    assert r.returncode == 0, r.stderr[-3000:]
    assert tracebacks(r.stderr) == [], r.stderr[-3000:]
    # Refused by its charge, within what one request is given: not by memory that ran out.
    made, refused, left = r.stdout.splitlines()
    assert [made, *refused.rsplit(" ", 1), left] == ["True True", BOUND_REACHED, "True", "left 0 0"]
