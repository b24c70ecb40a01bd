"""A unit applies its factor (value * factor, to the base unit) and takes it off again (value / factor), checked
against exact rational arithmetic: IEEE products and quotients are the exact ones correctly rounded, so a
double computed any other way (the factor taken the wrong way round, twice, or rounded) differs from the
rounded fraction. The factors are all other than 1, where applying and taking off agree."""
import math
from fractions import Fraction

import pytest

import support
import tarnex.terrava as tt

SR = tt.spatialreferencing
hypothesis = support.oracle("hypothesis")
st = hypothesis.strategies

FACTORS = {"foot": 0.3048, "US survey foot": 1200 / 3937, "kilometre": 1000.0, "grad": math.pi / 200,
           "third": 1 / 3, "nanometre": 1e-9, "negative": -2.5}
VALUES = [0.0, 1.0, -7.25, 180.0, 1e-300, 12345.678, 2.0 ** 60]


@pytest.mark.parametrize("name", FACTORS)
def test_apply_and_deapply_against_fractions(name):
    factor = FACTORS[name]
    unit = SR.Unit(name, factor, None)
    assert unit.factor == factor
    applied = [unit.apply(v) for v in VALUES]
    taken_off = [unit.deapply(value=v) for v in VALUES]
    assert all(type(r) is float for r in applied + taken_off)
    assert applied == [float(Fraction(v) * Fraction(factor)) for v in VALUES]
    assert taken_off == [float(Fraction(v) / Fraction(factor)) for v in VALUES]


@pytest.mark.parametrize("field, factor", [("meter", 1.0), ("radian", 1.0), ("degree", 0.0174532925199433)])
def test_the_static_units(field, factor):
    unit = getattr(SR.Unit, field)
    assert unit.factor == factor
    assert unit.apply(90.0) == float(90 * Fraction(factor)) and unit.deapply(1.5) == float(Fraction(1.5) / Fraction(factor))
    if field == "degree":
        assert unit.apply(180.0) == pytest.approx(math.pi, rel=1e-15)


# Values whose products and quotients by every factor stay normal doubles.
FINITE = st.floats(min_value=-1e280, max_value=1e280, allow_nan=False).filter(lambda x: x == 0 or abs(x) > 1e-280)


@hypothesis.given(st.sampled_from(sorted(FACTORS)), FINITE)
def test_deapply_undoes_apply(name, value):
    unit = SR.Unit(name, FACTORS[name], None)
    # Two correctly rounded steps: within two units in the last place of the value.
    assert math.isclose(unit.deapply(unit.apply(value)), value, rel_tol=4.5e-16, abs_tol=0.0)
    assert math.isclose(unit.apply(unit.deapply(value)), value, rel_tol=4.5e-16, abs_tol=0.0)
