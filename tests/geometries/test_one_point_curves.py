"""A curve of a single point (a line string or circular string given one point) is measured as that point: its
centroid is the point, weighing as one point beside the other points of a collection, and its distance to
another geometry is the point's."""
import math
import struct

import pytest

import tarnex.terrava as tt

G = tt.geometries
AT = (3.5, -4.25)
CURVES = {
    "line string": lambda: G.LineString([G.Point(*AT)]),
    # The text refuses a curve of one point; the binary, which holds a count, reads it.
    "line string from binary": lambda: G.Geometry.from_binary(struct.pack("<BII2d", 1, 2, 1, *AT)),
    "circular string from binary": lambda: G.Geometry.from_binary(struct.pack("<BII2d", 1, 8, 1, *AT)),
}


@pytest.mark.parametrize("name", list(CURVES))
def test_a_curve_of_one_point_has_that_point_for_centroid_and_is_as_far_as_it(name):
    g = CURVES[name]()
    c = g.get_centroid()
    assert (c.x, c.y) == AT
    assert g.get_distance_to(G.Point(0.5, 0.25)) == math.hypot(AT[0] - 0.5, AT[1] - 0.25)
    assert G.Point(0.5, 0.25).get_distance_to(g) == math.hypot(AT[0] - 0.5, AT[1] - 0.25)


@pytest.mark.parametrize("name", list(CURVES))
def test_a_curve_of_one_point_weighs_as_a_point_beside_another(name):
    c = G.GeometryCollection()
    c.add(CURVES[name]())
    c.add(G.Point(1.0, 1.0))
    centroid = c.get_centroid()
    assert (centroid.x, centroid.y) == pytest.approx(((AT[0] + 1.0) / 2, (AT[1] + 1.0) / 2), rel=1e-15)
    assert c.get_distance_to(G.Point(4.5, -4.25)) == 1.0
