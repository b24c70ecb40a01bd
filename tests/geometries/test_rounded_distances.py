"""Distances and crossing points rounded once: between two points, from a point to a segment's line and where two
segments cross, the double nearest the exact value (exact rational arithmetic; `floats.nearest_root` for the
roots), at rows whose exact value lies between a few thousandths and an eighth of a unit in its last place from
the middle of two doubles. There a root or quotient taken to a double's digits and rounded again lands on the
other side of the middle, though within a unit of the last place: the long double's digits decide them."""
from fractions import Fraction

import pytest

import tarnex.terrava as tt
from floats import nearest_root
from test_exact_distances import crosses, crossing, intersections

G = tt.geometries
T = tt.topology
C = tt.common.Coordinate


def squared(a, b):
    return (Fraction(b[0]) - Fraction(a[0])) ** 2 + (Fraction(b[1]) - Fraction(a[1])) ** 2


# (a, b): differences of whole numbers of 2^-60 to 2^200 (exact doubles), and of points far from the origin
# (no doubles, taken with their rounding errors).
POINT_PAIRS = [
    ((0.0, 0.0), (3.611648963606216e+75, 2.1845176257585444e+75)),
    ((0.0, 0.0), (2483098112780905.0, 3842066505344388.0)),
    ((0.0, 0.0), (6.794386149769475e+75, 4.108462796683419e+75)),
    ((0.0, 0.0), (2.9336501287888265e+39, 4.085293024144767e+39)),
    ((0.0, 0.0), (1.790359469878295e+39, 5.0136284681616204e+39)),
    ((0.0, 0.0), (1727254993151654.0, 2555119470069589.0)),
    ((0.0, 0.0), (2.728076884814572e+39, 1.468227940044225e+39)),
    ((0.0, 0.0), (8.93203163204253e-46, 1.836427227440999e-45)),
    ((0.0, 0.0), (0.003498973751647424, 0.003759544756844312)),
    ((0.0, 0.0), (3182504940867258.0, 1828324393747828.0)),
    ((458596.0059404096, -673542.7821646314), (458797.82735455316, -673516.8767699943)),
    ((-489139.9020935956, -185056.08371083543), (-488833.25915441656, -185003.79384713568)),
    ((713533.6805901201, -571180.4833270868), (713552.071451801, -570640.3898771422)),
    ((504634.4067046344, 112168.32697503711), (505530.6005953001, 112822.77099233845)),
    ((519437.4193481093, 149457.85743473424), (519880.15976707486, 150274.841322905)),
    ((877075.142183294, 589551.3956167886), (877194.2267884898, 589869.1533880153)),
]


@pytest.mark.parametrize("a, b", POINT_PAIRS)
def test_the_distance_between_two_points_is_the_double_nearest_the_exact_one(a, b):
    want = nearest_root(squared(a, b))
    for d in (G.Point(*a).get_distance_to(G.Point(*b)), G.Point(*b).get_distance_to(G.Point(*a))):
        assert type(d) is float and d == want, (d, want)


# (p, b): the point p against the segment from the origin to b, p's projection inside it, every ordinate a
# whole number times a power of two from 2^-100 to 2^100.
POINT_LINES = [
    ((21021501.0, 24480129.0), (36639406.0, 44164502.0)),
    ((41637864.0, 3443476.0), (60725267.0, 25059855.0)),
    ((0.048671294935047626, 0.01734305825084448), (0.019075382500886917, 0.06163811590522528)),
    ((2.7832609390669464e-23, 2.477089112279563e-23), (3.3043397756809743e-23, 3.127575295027033e-23)),
    ((0.050976681523025036, -0.024755912832915783), (0.026683209463953972, 0.05274228472262621)),
    ((3.190859452337854e-23, -1.8092940590940957e-23), (3.746099437135935e-23, 1.7904323948502613e-23)),
    ((3.7948171600179636e+37, 1.565757653630901e+36), (4.6244539130481325e+37, 7.375236447254267e+37)),
    ((5.09029443826102e-23, -1.8933435597852305e-23), (2.3395454547696715e-23, 3.047653035705924e-23)),
    ((7.009612801702719e+37, 9.866479563744373e+35), (5.896914233183748e+37, 6.830354330324446e+37)),
    ((0.049077119678258896, -0.030990954488515854), (0.038948879577219486, 0.018323279917240143)),
]


@pytest.mark.parametrize("p, b", POINT_LINES)
def test_the_distance_from_a_point_to_a_segment_is_the_double_nearest_the_exact_one(p, b):
    (px, py), (bx, by) = [(Fraction(v[0]), Fraction(v[1])) for v in (p, b)]
    dot, length = px * bx + py * by, bx * bx + by * by
    assert 0 < dot < length  # seen from the segment, not from an end
    want = nearest_root((bx * py - by * px) ** 2 / length)
    line = G.Geometry.from_text("LINESTRING (0 0, %r %r)" % b)
    for d in (T.CoordinateExtensions.distance_to(C(*p), C(0, 0), C(*b)), G.Point(*p).get_distance_to(line),
              line.get_distance_to(G.Point(*p))):
        assert type(d) is float and d == want, (d, want)


# (p, q, r, s): segments that cross, of whole numbers times 2^-40 to 2^40, an ordinate of the crossing between a
# hundredth and an eighth of a unit from the middle of two doubles.
CROSSINGS = [
    ((2.0039278914403566e+19, 1.431544897910866e+19), (-3.356378870651342e+19, 3.124070975302271e+19),
     (1.556375531644833e+19, -1.2093925317605851e+19), (-1.9613199466942693e+19, 3.5962738360367186e+19)),
    ((12086796.0, -26497854.0), (-19813275.0, -33523122.0), (-13251997.0, -19936116.0), (15248465.0, -30131761.0)),
    ((-20921129.0, 19898700.0), (31844602.0, -11704435.0), (-3528293.0, -11882825.0), (24363445.0, 20643995.0)),
    ((2.906662342118867e+19, -1.1334880763905573e+19), (-2.3322147956059013e+18, -1.7276311746918744e+19),
     (2.4621330895439135e+19, 3.112685312494325e+19), (-2.2234511053862994e+18, -1.9012729778735153e+19)),
    ((-30417055.0, -33083584.0), (32145360.0, 28893471.0), (-1979588.0, 26416581.0), (27956081.0, -9453085.0)),
    ((1.8352337065152824e-05, -1.744676865200745e-05), (-2.2324138626572676e-05, -1.4836929040029645e-05),
     (1.325379253103165e-05, 2.204577685915865e-05), (1.4078651474846993e-05, -1.932212671817979e-05)),
    ((1.623355274205096e-06, -2.410487286397256e-05), (1.951623744389508e-06, 2.2711513338435907e-05),
     (1.8672171790967695e-06, 5.568479537032545e-06), (-4.028865987493191e-06, -2.009019681281643e-05)),
    ((-2.513471156614542e+19, 2.0505206862278296e+19), (9.011248756066091e+18, 9.222605677250216e+18),
     (-1.2396650555546534e+19, 3.4875926091892e+19), (-2.8071662155074634e+19, 9.781126797834846e+18)),
]


@pytest.mark.parametrize("p, q, r, s", CROSSINGS)
def test_a_crossing_point_is_the_pair_of_doubles_nearest_the_exact_one(p, q, r, s):
    assert crosses(p, q, r, s)
    want = tuple(float(v) for v in crossing(p, q, r, s))
    assert intersections((p, q), (r, s)) == [want] == intersections((r, s), (q, p))
