"""What a member taking a generic collection refuses once the managed side reads what it was given: a clear
error naming the type, nothing kept of the value, no handle left. The member is
SpatialReferenceSystem.create_local, whose ICollection of Axis the managed side reads through the typed
tables of every shape."""
import pytest

import tarnex.terrava as tt
from support import balanced

SR = tt.spatialreferencing


AXIS = SR.Axis("x", SR.AxisDirection.EAST)


class RaisingSequence:
    def __len__(self):
        return 2

    def __getitem__(self, i):
        if i:
            raise KeyError("item %d" % i)
        return AXIS


class RaisingSized:
    """Sized and iterable, no sequence: read by iterating."""

    def __len__(self):
        return 2

    def __iter__(self):
        yield AXIS
        raise KeyError("midway")


# value, the exception, the end of its message.
READS = {
    "a list with a wrong element": (lambda: [AXIS, object()], RuntimeError,
                                    "TypeError: can't build Axis value from 'object'"),
    "a tuple with a wrong element": (lambda: (AXIS, 5), RuntimeError, "TypeError: can't build Axis value from 'int'"),
    "a list with a wrapper of another type": (lambda: [tt.Extent()], RuntimeError,
                                              "TypeError: can't build Axis value from 'tarnex.terrava.Extent'"),
    "a str": (lambda: "ab", RuntimeError, "TypeError: can't build Axis value from 'str'"),
    "a dict": (lambda: {"a": AXIS}, RuntimeError, "TypeError: can't build Axis value from 'str'"),
    "a sequence raising midway": (RaisingSequence, RuntimeError, "KeyError: 'item 1'"),
    "a sized iterable raising midway": (RaisingSized, RuntimeError, "KeyError: 'midway'"),
    "a wrapper of another type": (lambda: tt.Extent(), TypeError,
                                  "can't build ICollection value from 'tarnex.terrava.Extent'"),
    "a wrapper of another generic collection": (lambda: SR.SpatialReferenceSystem.create_from_epsg(3857)
                                                .as_projected.projection.parameters_names, TypeError,
                                                "can't build ICollection value from "
                                                "'tarnex.terrava._wrpgen._generic._IListWrapper_CBE911FC'"),
    "a non-iterable": (lambda: 5, TypeError, "can't build ICollection value from 'int'"),
    "an iterator": (lambda: iter([AXIS]), TypeError, "can't build ICollection value from 'list_iterator'"),
}


@pytest.mark.parametrize("case", READS)
def test_a_member_refuses_what_its_collection_cannot_hold(case):
    make, error, message = READS[case]
    value = make()
    copy = list(value) if isinstance(value, (list, tuple)) else None

    with balanced(value, AXIS):
        with pytest.raises(error) as e:
            SR.SpatialReferenceSystem.create_local("x", None, None, value, None)
        assert str(e.value).rstrip("\n").endswith(message), str(e.value)
        del e
    if copy is not None:
        assert list(value) == copy  # read, never changed


def test_a_member_reads_the_collection_it_is_given():
    axes = [AXIS, SR.Axis("y", SR.AxisDirection.NORTH)]
    local = SR.SpatialReferenceSystem.create_local("x", None, None, axes, None)
    assert len(axes) == 2 and local.dimensions_count == 2
    assert [local.get_axis(i).direction for i in range(2)] == [a.direction for a in axes]
