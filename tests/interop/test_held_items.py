"""Python lists whose items change them while they convert (an `__class__` property, an `__index__`, a
`__getattr__` that empties or grows the list): every road that reads such a list gives the result a
Python list gives, or a clean error, and leaks nothing."""
import io

import pytest

import tarnex.taskel as taskel
import tarnex.terrava as tt
from support import balanced

LISTS = []  # the list each meddling item changes, set by the test


def meddling(base, grow):
    """A `base` subclass whose instances empty (or, once, grow) the list they sit in whenever their type
    is asked for: the converters ask before anything else."""
    def meddle(self):
        target = LISTS[-1]
        if not grow:
            target.clear()
        elif not self.grown:
            self.grown = True
            target.append(base())
        return base

    return type("Meddling" + base.__name__.title(), (base,), {"__class__": property(meddle), "grown": False})


@pytest.fixture
def feature(tmp_path):
    layer = tt.FileDriver.open_layer(tt.Drivers.geo_json, str(tmp_path / "a.json"))
    layer.attributes.add(tt.FeatureAttribute("b", tt.AttributeDataType.STRING))
    layer.attributes.add(tt.FeatureAttribute("c", tt.AttributeDataType.STRING))
    return layer.construct_feature()


def watched(items):
    LISTS[:] = [items]
    return items


# ---- the crashes as first reported ------------------------------------------------------------------


class Refused:
    """Empties the list it sits in when its type is asked for; converts to nothing."""
    __class__ = property(lambda self: (LISTS[-1].clear(), Refused)[1])


def test_a_slice_assigned_from_a_list_its_item_empties(feature):
    values = feature.get_values(2, 0)
    with balanced():
        items = watched([Refused()])
        with pytest.raises(TypeError, match="^unknown variant type$"):
            values[0:1] = items
        items = watched([meddling(str, False)("x"), "y"])
        values[0:2] = items
        assert (list(values), items) == (["x", "y"], [])


def test_managed_code_reading_a_list_its_item_empties(feature):
    with balanced():
        with pytest.raises(RuntimeError, match="^Proxy error\\(PythonException\\): TypeError: unknown variant type"):
            feature.set_values(watched([Refused()]))
        # the first item converts, and the list is empty when the second is read
        with pytest.raises(RuntimeError, match="^Proxy error\\(PythonException\\): IndexError: list index out of range"):
            feature.set_values(watched([meddling(str, False)("x"), "y"]))


def test_a_stream_list_its_item_empties():
    with balanced():
        items = watched([Refused(), io.BytesIO()])
        with pytest.raises(RuntimeError, match="^Proxy error\\(PythonException\\): TypeError: can't build Stream "
                                               "from 'Refused'"):
            tt.MultiStreamPath("a", ["a", "b"], items)
        items = watched([meddling(io.BytesIO, False)(b"1"), io.BytesIO(b"2")])
        with pytest.raises(RuntimeError, match="^Proxy error\\(PythonException\\): IndexError: list index out of range"):
            tt.MultiStreamPath("a", ["a", "b"], items)
        one = meddling(io.BytesIO, False)(b"1")
        path = tt.MultiStreamPath("a", ["a"], watched([one]))
        assert path.open(taskel.FileAccess.Read) is one
        del path
