"""The length-less indexer of geometry collections and compound curves: reads by index and slice against the
pseudo-length 2147483647, one slot pair shared by the collection classes and one by the collection
interfaces, a pair of its own for each compound curve type."""
import pytest

import tarnex.terrava as tt

g = tt.geometries
NS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries."
TEXT = "GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1), POLYGON ((0 0, 1 0, 0 1, 0 0)))"


def view(interface, obj):
    return interface._cast_as(obj).value


@pytest.fixture(params=["class", "interface"])
def coll(request):
    c = g.Geometry.from_text(TEXT)
    return c if request.param == "class" else view(g.IGeometryCollection, c)


def test_members_come_back_as_their_classes(coll):
    assert [type(coll[i]) for i in range(3)] == [g.Point, g.LineString, g.Polygon]
    assert type(coll[True]) is g.LineString
    assert [type(m) for m in coll[0:2]] == [g.Point, g.LineString] and coll[2:0] == [] and coll[5:5] == []
    assert coll[0] is not coll[0] and coll[0] == coll[0]
    assert [type(m) for m in coll] == [g.Point, g.LineString, g.Polygon]


@pytest.mark.parametrize("key, error, message", [
    (3, IndexError, "list index out of range"),
    (-1, IndexError, "list index out of range"),
    (2147483648, OverflowError, "the index (2147483648) is out of the INT32 range"),
    (-5000000000, OverflowError, "the index (-2852516353) is out of the INT32 range"),
    (1.0, TypeError, "list indices must be integers or slices, not float"),
    ("1", TypeError, "list indices must be integers or slices, not str"),
])
def test_index_failures(coll, key, error, message):
    with pytest.raises(error) as e:
        coll[key]
    assert str(e.value) == message


@pytest.mark.parametrize("key", [slice(0, 10), slice(None), slice(1, None), slice(-2, None), slice(None, None, -1)])
def test_slices_past_the_last_member_fail_with_the_managed_error(coll, key):
    with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
        coll[key]


def test_a_collection_has_no_length_and_is_always_true(coll):
    with pytest.raises(TypeError, match=r"^object of type 'tarnex\.terrava\.geometries\.I?GeometryCollection' has "
                                        r"no len\(\)$"):
        len(coll)
    assert bool(g.GeometryCollection()) and g.GeometryCollection().count == 0
    with pytest.raises(TypeError, match=r"^'tarnex\.terrava\.geometries\.I?GeometryCollection' object does not "
                                        "support item assignment$"):
        coll[0] = g.Point(1, 2)


READS = """
import tarnex.terrava as tt
g = tt.geometries
for text, name in [("MULTIPOINT ((1 2), (3 4))", %r), ("COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1))", %r)]:
    x = g.Geometry.from_text(text)
    if name:
        x = getattr(g, name)._cast_as(x).value
    print(type(x).__name__, [type(m).__name__ for m in x[0:2]])
    for key in (-1, slice(0, 3)):
        try:
            x[key]
        except (IndexError, RuntimeError) as e:
            print(type(e).__name__)
"""


@pytest.mark.parametrize("views, owners", [
    ((None, None), ["WrpCs_Geometry_95F77D7A", "WrpCs_Compound_4F989AAF"]),
    (("IMultiPoint", "ICompoundCurve"), ["WrpCs_IGeometr_6CBB83B3", "WrpCs_ICompoun_7E12E136"]),
])
def test_slot_functions_call_the_owners_entries(here, views, owners):
    r = here(READS % views)
    assert r.returncode == 0, r.stderr
    kinds = [views[0] or "MultiPoint", views[1] or "CompoundCurve"]
    assert r.stdout.splitlines() == [kinds[0] + " ['Point', 'Point']", "IndexError", "RuntimeError",
                                     kinds[1] + " ['LineString', 'CircularString']", "IndexError", "RuntimeError"]
    got = [(c[1].rpartition(".")[2], c[2], c[4]) for c in r.log.calls() if c[2].startswith("btp_SqGet")]
    for owner in owners:
        assert [x[1:] for x in got if x[0] == owner] == [
            ("btp_SqGetItemNoCheck", "0"), ("btp_SqGetItemNoCheck", "1"), ("btp_SqGetItem", "2147483646"),
            ("btp_SqGetItemNoCheck", "0"), ("btp_SqGetItemNoCheck", "1"), ("btp_SqGetItemNoCheck", "2")]
    assert {x[0] for x in got} == set(owners)
