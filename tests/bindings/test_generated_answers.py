"""What a generated stand-in entry answers for a member it does not compute: a result declared as an interface
is a new object of the class the interface names, a value-type property nothing stored a new default value (a
value type is never null), and a class property nothing stored stays None (a root has no parent, a new layer no
spatial reference system); each answer is let go with its wrapper (the handle balance of `no_leak`)."""
import pytest
import tarnex.terrava as tt

g = tt.geometries
C = tt.common

ROWS = [
    # interface results (IGeometry names Geometry), from entries of Geometry and of the interface
    (lambda: g.Point(1.0, 2.0).get_convex_hull(), g.Geometry),
    (lambda: g.LineString().get_buffer(1.5, 8), g.Geometry),
    (lambda: g.IGeometry._cast_as(g.Point(1.0, 2.0)).value.sym_difference(g.Point(3.0, 4.0)), g.Geometry),
    # value-type properties nothing stored
    (lambda: tt.painting.PlacedCharacter().bottom_left, C.Coordinate),
    (lambda: C.formats.wkt.WktTokenizer("A[1]").current_token, C.formats.wkt.WktToken),
    # class properties nothing stored, settable and read-only
    (lambda: tt.raster.WarpOptions().target_spatial_reference_system, type(None)),
    (lambda: tt.Drivers.in_memory.create_layer().spatial_reference_system, type(None)),
]


@pytest.mark.parametrize("member, cls", ROWS, ids=[c.__name__ + "-%d" % i for i, (_, c) in enumerate(ROWS)])
def test_members_not_computed_answer_an_object_of_their_declared_class(no_leak, member, cls):
    got = member()
    assert type(got) is cls, "%s, not %s" % (type(got).__qualname__, cls.__qualname__)


def test_a_value_stored_is_read_back_not_a_new_default():
    o = tt.painting.PlacedCharacter()
    o.bottom_left = C.Coordinate(1.5, 2.5)
    assert (o.bottom_left.x, o.bottom_left.y) == (1.5, 2.5)
    assert (tt.painting.PlacedCharacter().bottom_left.x, tt.painting.PlacedCharacter().bottom_left.y) == (0.0, 0.0)
