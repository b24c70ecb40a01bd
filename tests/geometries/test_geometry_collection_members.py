"""Members that take or give collections of geometries: the constructors from enumerables of points, curves
and rings, GeometryCollection.add_range, union with a list, and typed iteration over points, curves and
members."""
import pytest

import standin
import tarnex.terrava as tt

g = tt.geometries
generic = tt._wrpgen._generic
NS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries."


def pts(*xy):
    return [g.Point(x, y) for x, y in xy]


# Each Python form an enumerable or list argument may take.
FORMS = {"list": list, "tuple": tuple, "generator": lambda items: (x for x in items)}


def line(*xy):
    return g.LineString(pts(*xy))


def arc(*xy):
    return g.CircularString(pts(*xy))


def ring(*xy):
    return g.LinearRing(pts(*xy))


# (description, call with the collection in a given form, the text of the result)
CONSTRUCTORS = [
    ("line string", lambda f: g.LineString(f(pts((1, 2), (3, 4), (5, 6)))), "LINESTRING (1 2, 3 4, 5 6)"),
    ("circular string", lambda f: g.CircularString(f(pts((0, 0), (1, 1), (2, 0)))), "CIRCULARSTRING (0 0, 1 1, 2 0)"),
    ("linear ring", lambda f: g.LinearRing(f(pts((0, 0), (1, 0), (0, 1), (0, 0)))), "LINEARRING (0 0, 1 0, 0 1, 0 0)"),
    ("compound curve", lambda f: g.CompoundCurve(f([line((0, 0), (1, 1)), arc((1, 1), (2, 2), (3, 1))])),
     "COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1))"),
    ("polygon", lambda f: g.Polygon(ring((0, 0), (4, 0), (0, 4), (0, 0)), f([ring((1, 1), (2, 1), (1, 2), (1, 1))])),
     "POLYGON ((0 0, 4 0, 0 4, 0 0), (1 1, 2 1, 1 2, 1 1))"),
    ("curve polygon", lambda f: g.CurvePolygon(line((0, 0), (4, 0), (0, 0)), f([arc((1, 1), (2, 2), (1, 1))])),
     "CURVEPOLYGON ((0 0, 4 0, 0 0), CIRCULARSTRING (1 1, 2 2, 1 1))"),
]


@pytest.mark.parametrize("form", sorted(FORMS))
@pytest.mark.parametrize("what, make, text", CONSTRUCTORS, ids=[c[0] for c in CONSTRUCTORS])
def test_constructors_read_a_python_collection(no_leak, what, make, text, form):
    assert make(FORMS[form]).as_text() == text


def test_constructors_read_a_managed_enumerable(no_leak):
    source = line((1, 2), (3, 4))
    # A point list passed by position is an enumerable of its points (a copy, not the same points).
    copied = g.LineString(source)
    assert copied.as_text() == "LINESTRING (1 2, 3 4)" and not copied.equals(None)
    copied.add_point(5, 6)
    assert source.as_text() == "LINESTRING (1 2, 3 4)"
    assert g.LinearRing(collection=source).as_text() == "LINEARRING (1 2, 3 4)"
    assert g.CircularString(source).as_text() == "CIRCULARSTRING (1 2, 3 4)"
    # A compound curve is an enumerable of its curves: its members become the interior rings.
    holes = g.CompoundCurve([arc((1, 1), (2, 2), (1, 1))])
    assert g.CurvePolygon(None, holes).interior_rings_count == 1
    assert g.CompoundCurve(holes).as_text() == "COMPOUNDCURVE (CIRCULARSTRING (1 1, 2 2, 1 1))"


def test_copies_are_reached_by_keyword(no_leak):
    assert g.LineString(other=ring((0, 0), (1, 1), (0, 0))).as_text() == "LINESTRING (0 0, 1 1, 0 0)"
    assert type(g.LinearRing(line((0, 0), (1, 1)))) is g.LinearRing  # the copy comes first here
    assert g.CircularString(other=arc((0, 0), (1, 1), (2, 0))).as_text() == "CIRCULARSTRING (0 0, 1 1, 2 0)"
    cc = g.CompoundCurve([line((0, 0), (1, 1))])
    copy = g.CompoundCurve(other=cc)
    copy.add_curve(line((1, 1), (2, 2)))
    assert (cc.count, copy.count) == (1, 2)


# A wrong item, a wrapper of another type in place of the collection, None: refused with the converter's or the
# managed side's error, and nothing is made or changed.
@pytest.mark.parametrize("call, error, message", [
    (lambda: g.LineString([g.Point(1, 2), g.Polygon()]), RuntimeError,
     "can't build IPoint value from 'tarnex.terrava.geometries.Polygon'"),
    (lambda: g.LineString((tt.Drivers.kml,)), RuntimeError, "can't build IPoint value from 'tarnex.terrava.formats.kml.KmlDriver'"),
    (lambda: g.CircularString(x for x in [g.Point(1, 2), (1, 2)]), RuntimeError, "can't build IPoint value from 'tuple'"),
    (lambda: g.LinearRing([g.Point(1, 2), None]), RuntimeError, "ArgumentNullException"),
    (lambda: g.CompoundCurve([g.Point(1, 2)]), RuntimeError,
     "can't build ICurve value from 'tarnex.terrava.geometries.Point'"),
    (lambda: g.Polygon(None, [line((0, 0), (1, 1))]), RuntimeError,
     "can't build ILinearRing value from 'tarnex.terrava.geometries.LineString'"),
    (lambda: g.CurvePolygon(None, [g.Polygon()]), RuntimeError,
     "can't build ICurve value from 'tarnex.terrava.geometries.Polygon'"),
    (lambda: g.LineString(collection=g.Polygon()), TypeError,
     "can't build IEnumerable value from 'tarnex.terrava.geometries.Polygon'"),
    (lambda: g.CompoundCurve(curves=tt.Drivers.kml), TypeError, "can't build IEnumerable value from 'tarnex.terrava.formats.kml.KmlDriver'"),
    (lambda: g.LineString(collection=None), RuntimeError, "ArgumentNullException"),
    (lambda: g.LineString(other=None), RuntimeError, "ArgumentNullException"),
])
def test_a_wrong_collection_or_item_is_refused(no_leak, call, error, message):
    with pytest.raises(error) as e:
        call()
    assert message in str(e.value)


def test_an_iterator_that_raises_fails_the_call(no_leak):
    def points():
        yield g.Point(1, 2)
        raise ValueError("no more points")

    with pytest.raises(RuntimeError, match="ValueError: no more points"):
        g.LineString(points())


# What reads a generator of points one at a time, each given item let go before the next is read.
STREAMED = {
    "line string": (g.LineString, "LINESTRING"),
    "circular string": (g.CircularString, "CIRCULARSTRING"),
    "linear ring": (g.LinearRing, "LINEARRING"),
}
# A bad item, and what the call is refused with: the managed side's error, or the item converter's.
BAD_ITEMS = {
    "None": (None, "Proxy error(ArgumentNullException): Value cannot be null. (Parameter 'item')"),
    "a tuple": ((1, 2), "value from 'tuple'"),
}


@pytest.mark.parametrize("bad", BAD_ITEMS)
@pytest.mark.parametrize("what", list(STREAMED) + ["collection's add_range"])
def test_a_bad_item_midway_through_a_generator_is_read_no_further_and_makes_nothing(no_leak, what, bad):
    item, message = BAD_ITEMS[bad]
    read = []

    def points():
        for i in range(5):
            read.append(i)
            yield item if i == 2 else g.Point(i, -i)

    coll = g.GeometryCollection()
    make = coll.add_range if what not in STREAMED else STREAMED[what][0]
    objects = standin.live_objects()
    with pytest.raises(RuntimeError) as e:
        make(points())
    assert message in str(e.value)
    assert read == [0, 1, 2]
    assert standin.live_objects() == objects and coll.count == 0


@pytest.mark.parametrize("what", STREAMED)
def test_a_point_a_generator_changes_after_giving_it_is_copied_as_it_was_given(no_leak, what):
    cls, tag = STREAMED[what]
    p = g.Point(0, 7)

    def moved():
        for x in (3, -1, 2.5, 9):
            p.x = x
            yield p

    made = cls(moved())
    assert type(made) is cls and made.as_text() == tag + " (3 7, -1 7, 2.5 7, 9 7)"


POINT = "tarnex.terrava.geometries.Point"


@pytest.mark.parametrize("call, messages", [
    (lambda: g.LineString(5), ["can't build IEnumerable value from 'int'", "can't build ILineString value from 'int'"]),
    (lambda: g.LinearRing(5), ["can't build ILineString value from 'int'", "can't build IEnumerable value from 'int'"]),
    (lambda: g.CircularString(5), ["can't build IEnumerable value from 'int'",
                                   "can't build ICircularString value from 'int'"]),
    (lambda: g.CompoundCurve(1), ["can't build IEnumerable value from 'int'", "can't build ICompoundCurve value from 'int'"]),
    # A point list is an enumerable of points, not of curves.
    (lambda: g.CompoundCurve(g.LineString()), ["can't build IEnumerable value from 'tarnex.terrava.geometries.LineString'",
                                               "can't build ICompoundCurve value from 'tarnex.terrava.geometries.LineString'"]),
    (lambda: g.CurvePolygon(g.Point(1, 2)), ["can't build ICurve value from '%s'" % POINT] * 2),
    (lambda: g.Polygon(g.LineString()), ["can't build ILinearRing value from 'tarnex.terrava.geometries.LineString'"] * 2),
    (lambda: g.Polygon(interior_rings=[]), None),
])
def test_a_constructor_that_fits_no_attempt_lists_three_messages(call, messages):
    with pytest.raises(TypeError) as e:
        call()
    assert len(e.value.args[0]) == 3 and messages in (None, e.value.args[0][1:])


@pytest.mark.parametrize("form", sorted(FORMS))
def test_add_range_appends_the_members_in_order(no_leak, form):
    coll = g.GeometryCollection()
    coll.add_range(FORMS[form]([g.Point(1, 2), line((0, 0), (1, 1))]))
    coll.add_range(g.Geometry.from_text("MULTIPOINT ((5 6))"))  # a managed collection: its members
    assert coll.as_text() == "GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1), POINT (5 6))"
    assert [type(m) for m in coll] == [g.Point, g.LineString, g.Point]
    mp = g.MultiPoint()
    mp.add_range(pts((1, 2)))
    assert mp.count == 1


@pytest.mark.parametrize("value, error, message", [
    ([g.Point(1, 2), 5], RuntimeError, "can't build IGeometry value from 'int'"),
    ([g.Point(1, 2), tt.Drivers.kml], RuntimeError, "can't build IGeometry value from 'tarnex.terrava.formats.kml.KmlDriver'"),
    (5, TypeError, "can't build IEnumerable value from 'int'"),
    # Enumerables are not covariant: a line string is an enumerable of points, not of geometries.
    (g.LineString(), TypeError, "can't build IEnumerable value from 'tarnex.terrava.geometries.LineString'"),
    (None, RuntimeError, "ArgumentNullException"),
])
def test_add_range_refuses_and_keeps_the_collection(no_leak, value, error, message):
    coll = g.GeometryCollection()
    with pytest.raises(error) as e:
        coll.add_range(value)
    assert message in str(e.value) and coll.count == 0


@pytest.mark.parametrize("form", ["list", "tuple"])
def test_union_of_a_list(no_leak, form):
    p = g.Point(1, 2)
    u = p.union(FORMS[form]([g.Point(3, 4), line((0, 0), (1, 1))]))
    assert type(u) is g.GeometryCollection
    assert u.as_text() == "GEOMETRYCOLLECTION (POINT (1 2), POINT (3 4), LINESTRING (0 0, 1 1))"
    # The shared form of an interface takes the list too.
    assert g.ILineString._cast_as(line((0, 0), (1, 1))).value.union([p]).count == 2
    assert p.union(g.Point(3, 4)).count == 2


def test_union_refusals(no_leak):
    p = g.Point(1, 2)
    with pytest.raises(TypeError) as e:
        p.union(x for x in [p])
    assert e.value.args[0] == ["can't build IGeometry value from 'generator'", "can't build List value from 'generator'"]
    with pytest.raises(RuntimeError, match="can't build IGeometry value from 'int'"):
        p.union([p, 1])
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        p.union(None)  # the single-geometry attempt, with null


TEXT = "GEOMETRYCOLLECTION (POINT (1 2), COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1)), LINESTRING (0 0, 1 1))"


def test_iteration_yields_typed_wrappers(no_leak):
    coll = g.Geometry.from_text(TEXT)
    views = [coll, g.IGeometryCollection._cast_as(coll).value, g.MultiPoint()]
    assert [type(iter(v)) for v in views] == [generic._IterWrapper_A2577A3F] * 3
    assert [type(m) for m in coll] == [g.Point, g.CompoundCurve, g.LineString]
    cc = coll[1]
    for curves in (cc, g.ICompoundCurve._cast_as(cc).value):
        assert type(iter(curves)) is generic._IterWrapper_673294FF
        assert [type(c) for c in curves] == [g.LineString, g.CircularString]
    points = coll[2]
    assert type(iter(points)) is generic._IterWrapper_D47525FD
    assert [p.as_text() for p in points] == ["POINT (0 0)", "POINT (1 1)"]
    assert list(g.GeometryCollection()) == [] and coll[0] in coll and g.Point(1, 2) not in g.GeometryCollection()


# Membership iterates and compares with ==: equal copies are found, as in a list of the members' texts.
@pytest.mark.parametrize("probe", [
    "POINT (1 2)", "POINT Z (1 2 0)", "POINT (2 1)", "LINESTRING (0 0, 1 1)", "LINEARRING (0 0, 1 1)",
    "LINESTRING (1 1, 0 0)", "COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1))",
    "COMPOUNDCURVE ((0 0, 1 1))", "GEOMETRYCOLLECTION EMPTY",
])
def test_membership_finds_equal_copies(probe):
    coll = g.Geometry.from_text(TEXT)
    model = [m.as_text(g.WktVariant.ISO) for m in coll]
    candidate = g.Geometry.from_text(probe)
    assert (candidate in coll) is (candidate.as_text(g.WktVariant.ISO) in model)
    assert (candidate in list(coll)) is (candidate in coll)
    assert (candidate in coll[1]) is (probe == "LINESTRING (0 0, 1 1)")  # the compound curve's members


def test_members_of_the_multi_geometries_are_found_by_content():
    mp = g.Geometry.from_text("MULTIPOINT ((1 2), (3 4))")
    assert g.Point(3, 4) in mp and g.Point(4, 3) not in mp and g.Point(3, 4, 0) not in mp
    polygons = g.Geometry.from_text("MULTIPOLYGON (((0 0, 1 0, 0 1, 0 0)), ((5 5, 6 5, 5 6, 5 5)))")
    assert g.Geometry.from_text("POLYGON ((5 5, 6 5, 5 6, 5 5))") in polygons
    assert g.Geometry.from_text("POLYGON ((5 5, 6 5, 5 7, 5 5))") not in polygons
    assert g.Geometry.from_text("CURVEPOLYGON ((5 5, 6 5, 5 6, 5 5))") not in polygons  # another class


def test_collections_are_marked_as_enumerables_of_geometries():
    for name in ("GeometryCollection", "MultiPolygon", "IGeometryCollection", "IMultiLineString"):
        sets = vars(getattr(g, name))
        assert generic._IterableWrapper_A2577A3F in sets["_additional_interfaces"]
        assert generic._IterableWrapper_A2577A3F in sets["_implicit_interfaces"]
    assert generic._IterableWrapper_A2577A3F not in vars(g.CompoundCurve)["_additional_interfaces"]


ENTRIES = """
import tarnex.terrava as tt
g = tt.geometries
p = g.Point(1, 2)
g.LineString([p]); g.LineString(other=g.LineString()); g.CircularString((p,)); g.CircularString(other=g.CircularString())
g.LinearRing(g.LinearRing()); g.LinearRing(x for x in [p])
g.CompoundCurve([g.LineString()]); g.CompoundCurve(other=g.CompoundCurve())
g.Polygon(None, [g.LinearRing()]); g.CurvePolygon(None, None)
c = g.GeometryCollection(); c.add_range([p]); c.add_range(c)
p.union([p]); p.union((p,)); g.IGeometry._cast_as(p).value.union([p])
list(c); list(g.CompoundCurve([g.LineString()])); list(g.LineString([p]))
"""


def test_the_entries_reached_with_the_collections(here):
    r = here(ENTRIES)
    assert r.returncode == 0, r.stderr
    wanted = ("ctor_001_", "ctor_002_", "call_000_AddRange", "call_001_Union")
    got = [(c[1].rpartition("_")[0].rpartition(".")[2], c[2], c[-1 if c[2].startswith("ctor") else 4].split(":")[0])
           for c in r.log.calls() if c[2].startswith(wanted) and c[2] != "ctor_001_Point"]
    assert got == [
        ("WrpCs_LineStri", "ctor_001_LineString", "2"), ("WrpCs_LineStri", "ctor_002_LineString", "0"),
        ("WrpCs_Circular", "ctor_001_CircularString", "2"), ("WrpCs_Circular", "ctor_002_CircularString", "0"),
        ("WrpCs_LinearRi", "ctor_001_LinearRing", "0"), ("WrpCs_LinearRi", "ctor_002_LinearRing", "2"),
        ("WrpCs_Compound", "ctor_001_CompoundCurve", "2"), ("WrpCs_Compound", "ctor_002_CompoundCurve", "0"),
        ("WrpCs_Polygon", "ctor_002_Polygon", "2"), ("WrpCs_CurvePol", "ctor_002_CurvePolygon", "0"),
        ("WrpCs_Geometry", "call_000_AddRange", "2"), ("WrpCs_Geometry", "call_000_AddRange", "0"),
        ("WrpCs_Geometry", "call_001_Union", "2"), ("WrpCs_Geometry", "call_001_Union", "3"),
        ("WrpCs_IGeometr", "call_001_Union", "2"), ("WrpCs_Compound", "ctor_001_CompoundCurve", "2"),
        ("WrpCs_LineStri", "ctor_001_LineString", "2")]
    # A collection crosses as itself through its interface set: no managed assignability test is asked.
    assert not [c for c in r.log.calls() if c[1].endswith("SiApiEnumerable_A2577A3F") and c[2] == "btp_IsAssignable"]
    iterated = [c[1] for c in r.log.calls() if c[2] == "GetEnumerator"]
    assert iterated == ["Tarnex.WrpGen.Generic.SiApiEnumerable_" + e for e in ("A2577A3F", "673294FF", "D47525FD")]
