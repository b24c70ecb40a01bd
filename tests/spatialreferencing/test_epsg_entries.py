"""The EPSG module: the database class, and the entry records built by their constructors and `create`."""
import pytest

import standin
import tarnex.terrava as tt

E = tt.epsg
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Epsg."

# Each entry type, arguments for `create` (and the value-type constructor), and the properties read back.
ENTRIES = [
    (E.CompoundCrsEntry, dict(name="c", horizontal_crs_code=4326, vertical_crs_code=5773),
     ["name", "horizontal_crs_code", "vertical_crs_code"]),
    (E.GeocentricCrsEntry, dict(name="g", unit_code=9001, datum_code=6326), ["name", "unit_code", "datum_code"]),
    (E.GeographicCrsEntry, dict(name="wgs", to_wgs_84_entry_index=3, datum_code=6326, unit_code=9122,
                                three_dimensional=False, deprecated=True),
     ["name", "to_wgs_84_entry_index", "datum_code", "unit_code", "three_dimensional", "deprecated"]),
    (E.ProjectedCrsEntry, dict(name="p", geog_crs_code=4326, unit_code=9001, projection_method_code=9807,
                               projection_parameters_value_code=17, axises_orientation="EN"),
     ["name", "geographic_crs_code", "unit_code", "projection_method_code", "projection_parameters_value_code",
      "axises_orientation"]),
    (E.VerticalCrsEntry, dict(name="v", unit_code=9001, datum_code=5100, up=True),
     ["name", "unit_code", "datum_code", "up"]),
    (E.GeographicDatumEntry, dict(name="d", ellipsoid_code=7030, prime_meridian_code=8901),
     ["name", "ellipsoid_code", "prime_meridian_code"]),
    (E.ToWgs84Entry, dict(dx=1, dy=2.5, dz=-3, rx=0, ry=0, rz=0.25, scale=1), ["dx", "dy", "dz", "rx", "ry", "rz", "scale"]),
    (E.EllipsoidEntry, dict(name="e", semi_major_axis=6378137, inverse_flattening=298.25),
     ["name", "semi_major_axis", "inverse_flattening"]),
    (E.PrimeMeridianEntry, dict(name="m", longitude_in_degrees=2.5), ["name", "longitude_in_degrees"]),
    (E.ProjectionMethodEntry, dict(name="tm"), ["name"]),
    (E.ProjectionParameterValueEntry, dict(parameter_code=8801, value=0.5), ["parameter_code", "value"]),
    (E.UnitEntry, dict(name="metre", factor=1), ["name", "factor"]),
    (E.VerticalDatumEntry, dict(name="sea"), ["name"]),
]
VALUE_TYPES = {E.EllipsoidEntry, E.PrimeMeridianEntry, E.ProjectionMethodEntry, E.ProjectionParameterValueEntry,
               E.UnitEntry, E.VerticalDatumEntry}


@pytest.mark.parametrize("cls, args, names", ENTRIES, ids=[e[0].__name__ for e in ENTRIES])
def test_create_keeps_the_values_in_declaration_order(cls, args, names):
    made = cls.create(**dict(reversed(list(args.items()))))
    assert type(made) is cls
    assert [getattr(made, n) for n in names] == list(args.values())
    assert type(getattr(made, names[0])) is type(list(args.values())[0]) or isinstance(made, E.ToWgs84Entry)
    other = cls.create(*args.values())
    assert other is not made and (made == 3) is False and (made != 3) is True
    with pytest.raises(AttributeError, match="^attribute '%s' of 'tarnex.terrava.epsg.%s' objects is not writable$"
                       % (names[0], cls.__name__)):
        setattr(made, names[0], None)
    if cls in VALUE_TYPES:
        built = cls(*args.values())
        assert [getattr(built, n) for n in names] == list(args.values())
        default = cls()
        assert getattr(default, names[0]) in (None, 0)
    else:
        with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(%d given\)$" % len(args)):
            cls(*args.values())
        assert type(cls()) is cls


def test_value_types_try_their_overloads_in_order(here):
    r = here("import tarnex.terrava as tt\ntt.epsg.UnitEntry('m', 2)\ntt.epsg.UnitEntry()\n"
            "tt.epsg.ProjectionMethodEntry(name=None)\n")
    assert r.returncode == 0, r.stderr
    entries = [(c[2], c[3:]) for c in r.log.kind("call") if c[2].startswith("ctor_")]
    assert entries == [("ctor_000_UnitEntry", ("'m'", "2")), ("ctor_001_UnitEntry", ()),
                       ("ctor_000_ProjectionMethodEntry", ("None",))]


@pytest.mark.parametrize("call, messages", [
    (lambda: E.UnitEntry("m"), 2),
    (lambda: E.ProjectionParameterValueEntry(True, 1.0), ["integer argument expected, got 'bool'"]),
])
def test_value_type_constructors_without_a_fitting_overload(call, messages):
    with pytest.raises(TypeError) as e:
        call()
    (listed,) = e.value.args
    assert len(listed) == 2
    if isinstance(messages, list):
        assert listed[0] == messages[0]


@pytest.mark.parametrize("call, error, text", [
    (lambda: E.ProjectedCrsEntry.create("p", geographic_crs_code=1, unit_code=1, projection_method_code=1,
                                        projection_parameters_value_code=1, axises_orientation=""), TypeError, None),
    (lambda: E.VerticalCrsEntry.create("v", 1, 1, 1), TypeError, "can't build bool from 'int'"),
    (lambda: E.UnitEntry.create(1, 1.0), TypeError, "can't build String from 'int'"),
    (lambda: E.GeocentricCrsEntry.create("g", True, 1), TypeError, "integer argument expected, got 'bool'"),
    (lambda: E.GeocentricCrsEntry.create("g", 1.0, 1), TypeError, "integer argument expected, got 'float'"),
    (lambda: E.GeocentricCrsEntry.create("g", 2 ** 31, 1), OverflowError, "value '2147483648' is out of the INT32 range"),
    (lambda: E.UnitEntry.create("m", True), TypeError, "numeric argument expected, got 'bool'"),
])
def test_create_conversion_failures(call, error, text):
    with pytest.raises(error) as e:
        call()
    if text:
        assert str(e.value) == text


def test_single_precision_values():
    entry = E.ToWgs84Entry.create(0.1, 0, 0, 0, 0, 0, 1e39)
    assert entry.dx == 0.10000000149011612 and entry.scale == float("inf")
    assert E.ToWgs84Entry.create(0, 0, 0, 0, 0, 0, -1e39).scale == float("-inf")


def test_none_strings_cross_as_null():
    assert E.UnitEntry.create(None, 1.0).name is None


def test_the_database_class():
    db = E.EpsgDatabase
    assert db._is_assignable(None) is False and db._is_assignable(E.UnitEntry()) is False
    assert db._cast_to(1).code == 0 and db._cast_as(E.UnitEntry()).code == 0
    with pytest.raises(TypeError) as e:
        db._reinterpret_obj("x")
    assert str(e.value) == "cannot convert from  'str' to 'tarnex.terrava.epsg.EpsgDatabase'"
    assert db._type_of() is not None


def test_value_type_casts_pass_value_handles(here):
    code = """
import tarnex.terrava as tt
E = tt.epsg
E.EllipsoidEntry._cast_as(E.UnitEntry())
E.EllipsoidEntry._is_assignable(E.CompoundCrsEntry())
print(E.GeographicDatumEntry._cast_as(E.UnitEntry()).code, E.GeographicDatumEntry._is_assignable(5))
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["0", "False"]
    casts = [(c[2], c[3].partition(":")[0]) for c in r.log.calls(W + "WrpCs_Ellipsoi_F59E7D56")
             if c[2] in ("btp_CastAs", "btp_IsAssignable")]
    assert casts == [("btp_CastAs", "1"), ("btp_IsAssignable", "0")]
    assert not [c for c in r.log.calls(W + "WrpCs_Geograph_12948097") if c[2].startswith("btp_Cast")]


def test_a_missing_entry_poisons_only_its_type(run):
    cls = W + "WrpCs_UnitEntr_769A328D"
    code = """
import tarnex.terrava as tt
for use in (lambda: tt.epsg.UnitEntry(), lambda: tt.epsg.UnitEntry.create("m", 1.0)):
    try:
        use()
    except TypeError as e:
        print(e.__cause__ is None, "call_000_Create" in str(e))
print(tt.epsg.VerticalDatumEntry.create("sea").name)
"""
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":call_000_Create"})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["True True", "True True", "sea"]
