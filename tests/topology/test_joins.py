"""The options of layer joins and the root's join methods that take them."""
import pytest

import tarnex.terrava as tt

j = tt.relationship.joins
JOINS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Relationship.WrpNs_Joins."


def test_properties_round_trip():
    o = j.JoinByGeometryOptions()
    o.radius = 3
    assert o.radius == 3.0 and type(o.radius) is float
    o.joined_attributes_prefix = "j_"
    assert o.joined_attributes_prefix == "j_"
    o.joined_attributes_prefix = None
    assert o.joined_attributes_prefix is None
    p = j.JoinOptions()
    p.join_attribute_name, p.target_attribute_name = "id", None
    assert (p.join_attribute_name, p.target_attribute_name) == ("id", None)
    p.joined_attributes_prefix = "p_"
    assert p.joined_attributes_prefix == "p_"
    p.joined_attributes_prefix = None
    assert p.joined_attributes_prefix is None


@pytest.mark.parametrize("cls, name, value, message", [
    ("JoinByGeometryOptions", "radius", True, "^numeric argument expected, got 'bool'$"),
    ("JoinByGeometryOptions", "joined_attributes_prefix", 5, "^can't build String from 'int'$"),
    ("JoinOptions", "joined_attributes_prefix", 5.5, "^can't build String from 'float'$"),
    ("JoinOptions", "join_attribute_names", {"a"}, "^can't build List value from 'set'$"),
    ("JoinOptions", "target_attribute_name", b"a", "^can't build String from 'bytes'$"),
])
def test_setters_refuse_and_keep_the_value(cls, name, value, message, no_leak):
    o = getattr(j, cls)()
    before = getattr(o, name)
    with pytest.raises(TypeError, match=message):
        setattr(o, name, value)
    after = getattr(o, name)
    assert after == before or list(after) == list(before)
    with pytest.raises(TypeError, match=r"^cannot delete the property '%s' of "
                                        r"'tarnex\.terrava\.relationship\.joins\.%s' objects$" % (name, cls)):
        delattr(o, name)


@pytest.mark.parametrize("cls", ["JoinOptions", "JoinByGeometryOptions"])
def test_constructors_take_no_argument(cls):
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        getattr(j, cls)(1)


JOIN = """
import tarnex.terrava as tt
j = tt.relationship.joins
layer = tt.VectorLayer.open("a.json", tt.Drivers.geo_json)
options = j.JoinByGeometryOptions()
options.radius = 3
names = ["a", "b"]
o = j.JoinOptions()
o.join_attribute_names = names
o.join_attribute_names = ("c",)
print(type(layer.join(layer, o)).__name__, type(layer.join_by_geometry(layer, options)).__name__)
layer.join(layer, None)
try:
    layer.join(layer, options)
except TypeError as e:
    print(e)
"""


def test_joins_take_their_options(here):
    r = here(JOIN)
    assert r.returncode == 0, r.stderr
    out = r.stdout.splitlines()
    assert out[0].split() == ["VectorLayer", "VectorLayer"]
    assert out[1] == "can't build JoinOptions value from 'tarnex.terrava.relationship.joins.JoinByGeometryOptions'"
    assert r.log.calls(JOINS + "WrpCs_JoinByGe_E51250F7", "set_Radius")[0][4] == "3"
    kinds = [c[4].partition(":")[0] for c in r.log.calls(JOINS + "WrpCs_JoinOpti_8CDEA4CC", "set_JoinAttributeNames")]
    assert kinds == ["2", "3"]  # the list itself, the tuple as a sequence
    joins = [c for c in r.log.calls() if c[2] == "call_000_Join"]
    assert len(joins) == 2 and joins[-1][5] == "0x0"
