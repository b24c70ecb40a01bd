"""Layers and datasets at the edges of their counts: a layer's indexer (no length: negative keys counted from
2147483647), `replace_at` and `remove_at` at the last feature and at the count, read back; its attributes by
position; a dataset's layers by index."""

import tarnex.terrava as tt
from edge_checks import INT32, OUT_OF_RANGE, Raises, check, index_error, overflow
from tables import reads

G = tt.formats.geopackage


def feature_at(layer, x):
    f = layer.construct_feature()
    f.geometry = tt.geometries.Point(x, 0.0)
    return f


def layer():
    """Two features told apart by the x of their point: 1, 2."""
    made = tt.Drivers.in_memory.create_layer()
    for x in (1.0, 2.0):
        made.add(feature_at(made, x))
    return made


def replaced(index):
    def call():
        target = layer()
        target.replace_at(index, feature_at(target, 9.0))
        return [f.geometry.x for f in target]
    return call


def removed(index):
    def call():
        target = layer()
        target.remove_at(index)
        return [f.geometry.x for f in target]
    return call


def attributes():
    """Two attributes of a layer, "a" and "b"."""
    made = tt.Drivers.in_memory.create_layer()
    for name in ("a", "b"):
        made.attributes.add(tt.FeatureAttribute(name, tt.AttributeDataType.LONG))
    return made.attributes


def attributes_left(index):
    def call():
        target = attributes()
        target.remove(index)
        return [a.name for a in target]
    return call


def dataset():
    made = G.GeoPackageDataset(tt.AbstractPath.from_local_path("edges.gpkg"), G.GeoPackageOptions())
    for name in ("roads", "rivers"):
        made.create_layer(name, G.GeoPackageOptions(), None)
    return made


def int32_overflow(value):
    return Raises(OverflowError, "value '%d' is out of the INT32 range" % value)


BIG_NEGATIVE = -5_000_000_000
TABLE = [
    ("layer, last index", lambda: layer()[1].geometry.x, 2.0),
    ("layer, index at the count", lambda: layer()[2], index_error()),
    ("layer, index -1", lambda: layer()[-1], index_error()),
    ("layer, index of the 32-bit maximum", lambda: layer()[INT32], index_error()),
    ("layer, index 2**31", lambda: layer()[2 ** 31], overflow(2 ** 31)),
    # -2**31 reads position -1, which the managed side refuses.
    ("layer, index -2**31", lambda: layer()[-2 ** 31], index_error()),
    ("layer, far below the 32-bit range", lambda: layer()[BIG_NEGATIVE], overflow(BIG_NEGATIVE + INT32)),
    ("layer, slice ending at the count", lambda: [f.geometry.x for f in layer()[0:2]], [1.0, 2.0]),
    # A slice reads through the unchecked entry, which the managed side refuses past the end.
    ("layer, slice running past the count", lambda: layer()[1:3], OUT_OF_RANGE),
    ("layer, replace the last", replaced(1), [1.0, 9.0]),
    ("layer, replace at the count", replaced(2), OUT_OF_RANGE),
    ("layer, replace at -1", replaced(-1), OUT_OF_RANGE),
    ("layer, replace at 2**31", replaced(2 ** 31), int32_overflow(2 ** 31)),
    ("layer, remove the last", removed(1), [1.0]),
    ("layer, remove at the count", removed(2), OUT_OF_RANGE),
    ("layer, remove at -1", removed(-1), OUT_OF_RANGE),
    ("layer, remove at 2**31", removed(2 ** 31), int32_overflow(2 ** 31)),
    # Attributes: no length; -1 asks for position 2147483646.
    ("attributes, last index", lambda: attributes()[1].name, "b"),
    ("attributes, index at the count", lambda: attributes()[2], index_error()),
    ("attributes, index -1", lambda: attributes()[-1], index_error()),
    ("attributes, index of the 32-bit maximum", lambda: attributes()[INT32], index_error()),
    ("attributes, index 2**31", lambda: attributes()[2 ** 31], overflow(2 ** 31)),
    ("attributes, set at the count", lambda: attributes().__setitem__(2, tt.FeatureAttribute("c", tt.AttributeDataType.LONG)),
     index_error()),
    ("attributes, remove the last", attributes_left(1), ["a"]),
    ("attributes, remove at the count", attributes_left(2), OUT_OF_RANGE),
    ("attributes, remove at -1", attributes_left(-1), OUT_OF_RANGE),
    # By name first, then by index: 2**31 fits neither attempt.
    ("attributes, remove at 2**31", attributes_left(2 ** 31),
     Raises(TypeError, str(["can't build String from 'int'", "value '2147483648' is out of the INT32 range"]))),
    ("dataset, name of the last layer", lambda: dataset().get_layer_name(1), "rivers"),
    ("dataset, name at the count", lambda: dataset().get_layer_name(2), OUT_OF_RANGE),
    ("dataset, name at -1", lambda: dataset().get_layer_name(-1), OUT_OF_RANGE),
    ("dataset, name at 2**31", lambda: dataset().get_layer_name(2 ** 31), int32_overflow(2 ** 31)),
    ("dataset, name below the 32-bit range", lambda: dataset().get_layer_name(-2 ** 31 - 1),
     int32_overflow(-2 ** 31 - 1)),
]


@reads("TABLE", "name, call, expected")
def test_layers_and_datasets_at_the_edges_of_their_counts(name, call, expected, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    check(call, expected)
