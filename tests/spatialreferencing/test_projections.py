"""The projections module: projection methods, coordinates converted through by-reference holders,
nullable parameters, ellipsoid properties and the exception wrapper."""
import pytest

import tarnex.terrava as tt

P = tt.projections
HOLDER_MESSAGE = "argument should be empty list or list contains default value, not '%s'"


def test_projection_method_identifier():
    members = list(P.ProjectionMethodIdentifier)
    assert len(members) == 32 and members[0] is P.ProjectionMethodIdentifier(0)
    assert members[0].name == "INVALID" and P.ProjectionMethodIdentifier.SWISS_OBLIQUE_CYLINDRICAL == 31
    assert P.ProjectionMethodIdentifier.LAMBERT_CONFORMAL_CONIC_TWO_STANDARD_PARALLELS == 21
    with pytest.raises(TypeError, match="^can't build ProjectionMethodIdentifier value from 'int'$"):
        P.Projection.create(5, None)


def mercator(false_easting=0.0):
    p = P.ProjectionParameters()
    p.false_easting = false_easting
    return P.Projection.create(P.ProjectionMethodIdentifier.GOOGLE_MERCATOR, parameters=p)


def test_to_projected_and_back_fill_both_holders():
    projection = mercator(false_easting=1000)
    easting, northing = [], [None]
    assert projection.to_projected(10.0, 20, easting, northing) is True
    assert len(easting) == len(northing) == 1 and easting[0] > 1000 and northing[0] > 0
    longitude, latitude = [0.5, "kept"], []
    assert projection.to_geographic(easting[0], northing[0], longitude, latitude) is True
    assert longitude[0] == pytest.approx(10.0) and longitude[1] == "kept" and latitude == [pytest.approx(20.0)]


def test_a_false_result_still_fills_the_holders():
    invalid = P.Projection.create(P.ProjectionMethodIdentifier.INVALID, None)
    easting, northing = [], []
    assert invalid.to_projected(1.0, 2.0, easting, northing) is False
    assert len(easting) == len(northing) == 1


@pytest.mark.parametrize("easting, northing, error, text", [
    ((), [], TypeError, HOLDER_MESSAGE % "tuple"),
    ([], type("L", (list,), {})(), TypeError, HOLDER_MESSAGE % "L"),
    (["x"], [], TypeError, "numeric argument expected, got 'str'"),
    ([], [True], TypeError, "numeric argument expected, got 'bool'"),
])
def test_holders_refused_before_anything_is_written(easting, northing, error, text):
    with pytest.raises(error) as e:
        mercator().to_projected(1.0, 2.0, easting, northing)
    assert str(e.value) == text
    assert easting in ([], ["x"], ()) and len(northing) <= 1


def test_the_inputs_cross_with_the_holders(here):
    code = """
import tarnex.terrava as tt
P = tt.projections
p = P.Projection.create(P.ProjectionMethodIdentifier.BONNE, None)
p.to_projected(1.5, 2.5, [3.5], [])
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    (line,) = r.log.calls(entry="call_000_ToProjected")
    assert line[4:6] == ("1.5", "2.5") and line[6] == "3.5" and line[8] == "0"
    (create,) = r.log.calls(entry="call_000_Create")
    assert create[3:] == ("2", "0x0")


@pytest.mark.parametrize("name", ["scale_factor", "latitude_of_first_standard_parallel",
                                  "latitude_of_second_standard_parallel", "latitude_of_pseudo_standard_parallel",
                                  "azimuth", "rectified_grid_angle"])
def test_nullable_parameters_set_cleared_and_read(name):
    p = P.ProjectionParameters()
    assert getattr(p, name) is None
    setattr(p, name, 45)
    assert getattr(p, name) == 45.0 and isinstance(getattr(p, name), float)
    setattr(p, name, None)
    assert getattr(p, name) is None
    with pytest.raises(TypeError, match="^numeric argument expected, got 'str'$"):
        setattr(p, name, "1")
    with pytest.raises(TypeError, match="^cannot delete the property '%s' of "
                                        "'tarnex.terrava.projections.ProjectionParameters' objects$" % name):
        delattr(p, name)


def test_plain_parameters_and_ellipsoid_properties():
    p = P.ProjectionParameters()
    p.height_of_origin = 3
    assert p.height_of_origin == 3.0 and p.false_northing == 0.0
    assert p.ellipsoid_properties is None
    e = P.EllipsoidProperties(6378137.0, 298.257223563)
    p.ellipsoid_properties = e
    assert type(p.ellipsoid_properties) is P.EllipsoidProperties and p.ellipsoid_properties == e
    assert e.semi_major_axis == 6378137.0 and e.semi_minor_axis == pytest.approx(6356752.314245)
    assert e.first_eccentricity_squared == pytest.approx(0.00669437999014) and e.is_valid and not e.is_sphere
    with pytest.raises(TypeError, match="^can't build EllipsoidProperties value from 'tarnex.terrava.projections.ProjectionParameters'$"):
        p.ellipsoid_properties = p
    p.ellipsoid_properties = None
    assert p.ellipsoid_properties is None
    with pytest.raises(TypeError, match=r"^function missing required argument 'inverse_flattening' \(pos 2\)$"):
        P.EllipsoidProperties(1.0)


def test_projection_exception_is_a_plain_wrapper():
    assert not issubclass(P.ProjectionException, BaseException)
    P.ProjectionException()
    P.ProjectionException(message=None)
    with pytest.raises(TypeError) as e:
        P.ProjectionException(1, 2)
    assert e.value.args == (["function takes at most 0 arguments (2 given)",
                             "function takes at most 1 argument (2 given)"],)
