"""Geometries at the edges of their counts: point lists (a length, negative indexes counted from it), collections
and compound curves (no length: negative indexes counted from 2147483647), interior rings and removals by
position (the managed side's own range checks), each at the last valid position, read back, and at the first
invalid one."""

import tarnex.terrava as tt
from edge_checks import INT32, OUT_OF_RANGE, Raises, check, index_error, overflow
from tables import reads

g = tt.geometries


def line():
    """Three points told apart by x: 1, 2, 3."""
    return g.Geometry.from_text("LINESTRING (1 0, 2 0, 3 0)")


def collection():
    return g.Geometry.from_text("GEOMETRYCOLLECTION (POINT (1 0), LINESTRING (0 0, 1 1), POINT (3 0))")


def multipoint():
    mp = g.MultiPoint()
    for x in (1.0, 2.0):
        mp.add(g.Point(x, 0.0))
    return mp


def compound():
    cc = g.CompoundCurve()
    cc.add_curve(g.Geometry.from_text("LINESTRING (0 0, 1 1)"))
    cc.add_curve(g.Geometry.from_text("CIRCULARSTRING (1 1, 2 2, 3 1)"))
    return cc


def polygon():
    """Two interior rings, told apart by their first point."""
    return g.Geometry.from_text(
        "POLYGON ((0 0, 9 0, 9 9, 0 9, 0 0), (1 1, 2 1, 2 2, 1 1), (5 5, 6 5, 6 6, 5 5))")


def assigned(make, key, x):
    """The xs after `make()[key]` is set to a point at x."""
    def call():
        target = make()
        target[key] = g.Point(x, 0.0) if type(key) is not slice else [g.Point(x, 0.0), g.Point(x + 1, 0.0)]
        return [p.x for p in target]
    return call


def removed(make, index):
    def call():
        target = make()
        target.remove_at(index)
        return target.count
    return call


BIG_NEGATIVE = -5_000_000_000
TABLE = [
    # Point lists: a length of 3, negative indexes count back from it once.
    ("line, last index", lambda: line()[2].x, 3.0),
    ("line, index at the count", lambda: line()[3], index_error()),
    ("line, minus the count", lambda: line()[-3].x, 1.0),
    ("line, one below minus the count", lambda: line()[-4], index_error()),
    ("line, index 2**31", lambda: line()[2 ** 31], overflow(2 ** 31)),
    ("line, below the 32-bit range after the count", lambda: line()[-2 ** 31 - 4], overflow(-2 ** 31 - 1)),
    ("line, empty, index 0", lambda: g.LineString()[0], index_error()),
    ("line, empty, index -1", lambda: g.LineString()[-1], index_error()),
    ("line, slice ending at the count", lambda: [p.x for p in line()[1:3]], [2.0, 3.0]),
    ("line, slice starting at the count", lambda: line()[3:3], []),
    ("line, set the last index", assigned(line, 2, 9.0), [1.0, 2.0, 9.0]),
    ("line, set minus the count", assigned(line, -3, 9.0), [9.0, 2.0, 3.0]),
    ("line, set at the count", assigned(line, 3, 9.0), index_error()),
    ("line, set one below minus the count", assigned(line, -4, 9.0), index_error()),
    ("line, set index 2**31", assigned(line, 2 ** 31, 9.0), overflow(2 ** 31)),
    ("line, set a slice ending at the count", assigned(line, slice(1, 3), 7.0), [1.0, 7.0, 8.0]),
    # A point list never resizes: two points into the one position from 2 to the count.
    ("line, set a slice running past the count", assigned(line, slice(2, 4), 7.0),
     Raises(ValueError, "attempt to assign sequence of size 2 to extended slice of size 1")),
    ("line, index found before a stop at the count", lambda: (lambda x: x.index(x[2], 0, 3))(line()), 2),
    ("line, index not found before a stop one short", lambda: (lambda x: x.index(x[2], 0, 2))(line()),
     Raises(ValueError, "value is not in list")),
    ("line, index from a start at the count", lambda: (lambda x: x.index(x[2], 3))(line()),
     Raises(ValueError, "value is not in list")),
    ("line, index with a stop of 2**31", lambda: (lambda x: x.index(x[2], 0, 2 ** 31))(line()), overflow(2 ** 31)),
    # Collections and compound curves: no length; -1 asks for position 2147483646.
    ("collection, last index", lambda: collection()[2].x, 3.0),
    ("collection, index at the count", lambda: collection()[3], index_error()),
    ("collection, index -1", lambda: collection()[-1], index_error()),
    ("collection, index of the 32-bit maximum", lambda: collection()[INT32], index_error()),
    ("collection, index 2**31", lambda: collection()[2 ** 31], overflow(2 ** 31)),
    ("collection, far below the 32-bit range", lambda: collection()[BIG_NEGATIVE], overflow(BIG_NEGATIVE + INT32)),
    ("multipoint, last index", lambda: multipoint()[1].x, 2.0),
    ("multipoint, index at the count", lambda: multipoint()[2], index_error()),
    ("compound curve, last index", lambda: type(compound()[1]) is g.CircularString, True),
    ("compound curve, index at the count", lambda: compound()[2], index_error()),
    ("compound curve, empty, index 0", lambda: g.CompoundCurve()[0], index_error()),
    # Removal by position: the last one goes, the count and -1 are refused by the managed side.
    ("collection, remove the last", removed(collection, 2), 2),
    ("collection, remove at the count", removed(collection, 3), OUT_OF_RANGE),
    ("collection, remove at -1", removed(collection, -1), OUT_OF_RANGE),
    ("multipoint, remove the last", removed(multipoint, 1), 1),
    ("multipoint, remove at the count", removed(multipoint, 2), OUT_OF_RANGE),
    ("multipoint, remove at the 32-bit maximum", removed(multipoint, INT32), OUT_OF_RANGE),
    ("multipoint, remove at 2**31", removed(multipoint, 2 ** 31),
     Raises(OverflowError, "value '2147483648' is out of the INT32 range")),
    # Interior rings: the index passes unchanged.
    ("polygon, last interior ring", lambda: polygon().get_interior_ring(1)[0].x, 5.0),
    ("polygon, interior ring at the count", lambda: polygon().get_interior_ring(2), OUT_OF_RANGE),
    ("polygon, interior ring -1", lambda: polygon().get_interior_ring(-1), OUT_OF_RANGE),
    ("polygon, no ring, interior ring 0", lambda: g.Polygon().get_interior_ring(0), OUT_OF_RANGE),
    ("polygon, interior ring 2**31", lambda: polygon().get_interior_ring(2 ** 31),
     Raises(OverflowError, "value '2147483648' is out of the INT32 range")),
]


@reads("TABLE", "name, call, expected")
def test_geometries_at_the_edges_of_their_counts(name, call, expected):
    check(call, expected)
