"""The members of the root types beyond the pattern: feature values of every attribute data type, datasets
holding layers, extents, options and attribute converters, numeric formats, node links and paths over
Python files."""
import datetime
import io
import os
import sys
import uuid

import pytest

import standin
import tarnex.taskel as taskel
import tarnex.terrava as tt
from standin import handle_of
from support import W

T = tt.AttributeDataType


def wrap(cls, type_name=None):
    return standin.new_wrapped(cls, type_name or "Tarnex.Terrava." + cls.__name__)


# ---- feature values --------------------------------------------------------------------------------

def schema_layer():
    layer = tt.VectorLayer.open("a.json", tt.Drivers.geo_json)
    for t in T:
        layer.attributes.add(tt.FeatureAttribute(t.name.lower(), t))
    layer.attributes.add(tt.FeatureAttribute("strict", T.STRING, False))
    return layer


GUID = uuid.UUID("12345678-1234-5678-1234-567812345678")


@pytest.mark.parametrize("name, value, back", [
    ("integer", -7, -7),
    ("long", 2 ** 40, 2 ** 40),
    ("long", 5, 5),
    ("guid", GUID, GUID),
    ("boolean", True, True),
    ("double", 1.25, 1.25),
    ("double", 3, 3),
    ("date", datetime.date(2024, 2, 29), datetime.datetime(2024, 2, 29)),
    ("time", datetime.timedelta(hours=2), datetime.timedelta(hours=2)),
    ("date_time", datetime.datetime(2024, 2, 29, 12, 30, 1), datetime.datetime(2024, 2, 29, 12, 30, 1)),
    ("string", "Zürich ☃", "Zürich ☃"),
    ("string", None, None),
])
def test_values_of_every_data_type_are_kept_by_a_feature(name, value, back):
    layer = schema_layer()
    f = layer.construct_feature()
    assert type(f) is tt.Feature and not f.is_value_set(name)
    f.set_value(name, value)
    assert f.get_value(name) == back and type(f.get_value(name)) is type(back)
    assert f.is_value_set(name) and f.is_value_null(name) == (value is None)
    layer.add(f)
    assert layer[0].get_value(name) == back


@pytest.mark.parametrize("name, value, message", [
    ("integer", "7", "Proxy error(InvalidCastException): a System.String cannot be stored in the Integer attribute 'integer'"),
    ("integer", 2 ** 40, "Proxy error(InvalidCastException): a System.Int64 cannot be stored in the Integer attribute 'integer'"),
    ("boolean", 1, "Proxy error(InvalidCastException): a System.Int32 cannot be stored in the Boolean attribute 'boolean'"),
    ("guid", str(GUID), "Proxy error(InvalidCastException): a System.String cannot be stored in the Guid attribute 'guid'"),
    ("string", b"x", "Proxy error(InvalidCastException): a System.Byte[] cannot be stored in the String attribute 'string'"),
    ("date", 1.5, "Proxy error(InvalidCastException): a System.Double cannot be stored in the Date attribute 'date'"),
    ("missing", 1, "Proxy error(ArgumentException): no attribute named 'missing'"),
    ("strict", None, "Proxy error(ArgumentNullException): the attribute 'strict' cannot be null"),
])
def test_values_the_schema_refuses(name, value, message):
    f = schema_layer().construct_feature()
    with pytest.raises(RuntimeError) as e:
        f.set_value(name, value)
    assert str(e.value) == message
    assert not f.is_value_set("strict")


def test_values_the_object_converter_refuses():
    f = schema_layer().construct_feature()
    with pytest.raises(TypeError, match="unknown variant type"):
        f.set_value("string", object())
    with pytest.raises(TypeError, match="can't build String from 'int'"):
        f.set_value(5, "x")


def test_null_unset_and_default_values():
    f = schema_layer().construct_feature()
    f.set_value("integer", 4)
    f.set_value_null("integer")
    assert (f.is_value_null("integer"), f.is_value_set("integer"), f.get_value("integer")) == (True, True, None)
    assert f.get_value_or_default("integer", "fallback") == "fallback"
    f.unset_value("integer")
    assert (f.is_value_null("integer"), f.is_value_set("integer")) == (False, False)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        f.set_value_null("strict")


def test_copy_values_and_the_dynamic_feature_members(here):
    code = """
import tarnex.terrava as tt
layer = tt.VectorLayer.open("a.json", tt.Drivers.geo_json)
layer.attributes.add(tt.FeatureAttribute("n", tt.AttributeDataType.INTEGER))
a, b = layer.construct_feature(), layer.construct_feature()
d = tt.DynamicFeature._cast_to(a).value
d.set_value("n", 3)
b.copy_values(d)
print(type(d).__name__, b.get_value("n"), d.get_value("n"), d.get_as_node())
try:
    b.copy_values(None)
except RuntimeError as e:
    print(e)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["DynamicFeature 3 3 None", "Proxy error(ArgumentNullException): inputFeature"]
    # set_value is Feature's, reached through the Python base; get_value is the DynamicFeature's own.
    assert len(r.log.calls(W + "WrpCs_Feature_77F1A941", "call_000_SetValue")) == 1
    assert len(r.log.calls(W + "WrpCs_DynamicF_022C5186", "call_000_GetValue")) == 1
    assert [c[4] for c in r.log.calls(W + "WrpCs_Feature_77F1A941", "call_000_CopyValues")] == [
        r.log.calls(W + "WrpCs_DynamicF_022C5186", "call_000_GetValue")[0][3], "0x0"]


def test_a_layer_edits_its_features():
    layer = schema_layer()
    features = [layer.construct_feature() for _ in range(3)]
    for i, f in enumerate(features):
        f.set_value("integer", i)
        layer.add(f)
    layer.replace_at(0, features[2])
    layer.remove_at(1)
    assert layer.count == 2 and [f.get_value("integer") for f in layer] == [2, 2]
    with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
        layer.remove_at(2)
    with pytest.raises(IndexError, match="list index out of range"):
        layer[2]


@pytest.mark.parametrize("call", [lambda layer: layer.add(None), lambda layer: layer.add(None, None),
                                  lambda layer: layer.replace_at(0, None)],
                         ids=["add", "add-styled", "replace_at"])
def test_a_layer_refuses_a_null_feature(call):
    layer = schema_layer()
    layer.add(layer.construct_feature())
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): feature$"):
        call(layer)
    assert layer.count == 1


def numbers_layer():
    layer = tt.VectorLayer.open("a.json", tt.Drivers.geo_json)
    layer.attributes.add(tt.FeatureAttribute("n", T.DOUBLE))
    for v in (1, 2.5, None, 4, "unset"):
        f = layer.construct_feature()
        if v != "unset":
            f.set_value("n", v)
        layer.add(f)
    return layer


@pytest.mark.parametrize("call, kept", [
    ("where_greater('n', 2)", [2.5, 4]),
    ("where_greater_or_equal('n', 2.5)", [2.5, 4]),
    ("where_smaller('n', 4)", [1, 2.5]),
    ("where_smaller_or_equal('n', 1.0)", [1]),
    ("where_equal('n', 4)", [4]),
    ("where_equal('n', None)", [None]),
    ("where_not_equal('n', 4)", [1, 2.5, None]),
    ("where_null('n')", [None]),
    ("where_not_null('n')", [1, 2.5, 4]),
    ("where_set('n')", [1, 2.5, None, 4]),
    ("where_unset('n')", ["unset"]),
    ("where_greater('n', 1).where_smaller('n', 4)", [2.5]),
])
def test_attribute_filters_of_a_layer(call, kept):
    sequence = eval("numbers_layer()." + call)
    assert type(sequence) is tt.FeaturesSequence and sequence.attributes.count == 1
    assert [f.get_value("n") if f.is_value_set("n") else "unset" for f in sequence] == kept


def test_spatial_filter_overloads(here):
    code = """
import tarnex.terrava as tt
layer = tt.VectorLayer.open("a.json", tt.Drivers.geo_json)
layer.where_intersects(layer)
layer.where_intersects(extent=tt.Extent(0, 0, 1, 1, None))
layer.where_intersects(None)
try:
    layer.where_intersects(5)
except TypeError as e:
    print(e.args[0])
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == str(["can't build FeaturesSequence value from 'int'",
                                    "can't build IGeometry value from 'int'", "can't build Extent value from 'int'"])
    calls = r.log.calls(W + "WrpCs_Features_43D8EB53")
    # A layer is a feature sequence by its Python base: its own handle, and no managed question.
    assert [c[2] for c in calls] == ["call_000_WhereIntersects", "call_002_WhereIntersects", "call_000_WhereIntersects"]
    assert calls[0][3] == calls[0][4] and calls[2][4] == "0x0"
    assert r.log.calls(W + "WrpCs_Features_43D8EB53", "btp_IsAssignable") == []


# ---- attribute collections -------------------------------------------------------------------------

def test_attribute_collection_members():
    attributes = schema_layer().attributes
    assert type(attributes) is tt.BaseFeatureAttributeCollection
    assert (attributes.count, attributes.contains("guid"), attributes.index_of("guid"), attributes.index_of("x")) == (
        10, True, 2, -1)
    assert [a.name for a in attributes][:3] == ["integer", "long", "guid"]
    assert attributes[8].data_type is T.STRING
    attributes.remove("guid")
    attributes.remove(0)
    assert [a.name for a in attributes][:2] == ["long", "boolean"]
    with pytest.raises(RuntimeError, match="exists already"):
        attributes.add(tt.FeatureAttribute("long", T.LONG))
    attributes.lock()
    assert attributes.is_locked
    with pytest.raises(RuntimeError, match="InvalidOperationException"):
        attributes.add(tt.FeatureAttribute("z", T.LONG))
    derived = tt.FeatureAttributeCollection._cast_to(attributes).value
    assert derived.count == 8 and derived.contains("long")


def test_copy_attributes_adds_what_the_layer_lacks():
    source = schema_layer()
    layer = tt.VectorLayer.open("b.json", tt.Drivers.geo_json)
    layer.attributes.add(tt.FeatureAttribute("integer", T.STRING))
    layer.copy_attributes(source.where_set("integer"))
    assert layer.attributes.count == 10 and layer.attributes[0].data_type is T.STRING
    layer.copy_attributes(source, None)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        layer.copy_attributes(None)


def test_a_locked_attribute_refuses_changes():
    a = tt.FeatureAttribute("a", T.STRING)
    assert (a.name, a.data_type, a.can_be_null, a.is_locked) == ("a", T.STRING, True, False)
    a.name = "b"
    a.lock()
    with pytest.raises(RuntimeError, match="InvalidOperationException"):
        a.name = "c"
    assert (a.name, a.is_locked) == ("b", True)


# What a managed list answers for an index outside it.
LIST_INDEX_TEXT = ("Index was out of range. Must be non-negative and less than the size of the collection. "
                   "(Parameter 'index')")


def two_features():
    layer = schema_layer()
    layer.add(layer.construct_feature())
    layer.add(layer.construct_feature())
    return layer, lambda: layer.count


def two_layers():
    d = tt.Dataset.create("a.gpkg", tt.Drivers.geo_package)
    d.create_layer()
    d.create_layer()
    return d, lambda: d.layers_count


@pytest.mark.parametrize("make, call", [
    (two_features, lambda layer, i: layer.remove_at(i)),
    (two_features, lambda layer, i: layer.replace_at(i, layer.construct_feature())),
    (two_layers, lambda d, i: d.get_layer_name(i)),
    (two_layers, lambda d, i: d.open_layer_at(i, None)),
    (two_layers, lambda d, i: d.edit_layer_at(i, None, None)),
    (two_layers, lambda d, i: d.remove_layer_at(i)),
], ids=["remove_at", "replace_at", "get_layer_name", "open_layer_at", "edit_layer_at", "remove_layer_at"])
@pytest.mark.parametrize("index", [2, -1, 2**31 - 1])
def test_an_index_outside_the_features_or_layers_is_refused_as_a_list_refuses_it(tmp_path, monkeypatch, make, call,
                                                                                 index):
    monkeypatch.chdir(tmp_path)
    target, count = make()
    with pytest.raises(RuntimeError) as e:
        call(target, index)
    assert str(e.value) == "Proxy error(ArgumentOutOfRangeException): " + LIST_INDEX_TEXT
    assert count() == 2


# ---- datasets --------------------------------------------------------------------------------------

def test_a_dataset_holds_its_layers(here):
    code = """
import tarnex.terrava as tt
d = tt.Dataset.create("a.gpkg", tt.Drivers.geo_package)
first = d.create_layer()
d.create_layer(None)
d.create_layer("roads", None)
d.create_layer("rivers", None, None)
print(d.layers_count, [d.get_layer_name(i) for i in range(d.layers_count)], d.has_layer_with_name("roads"))
print(d.open_layer("roads", None) == d.open_layer_at(2, None), d.edit_layer("rivers", None, None) is not None)
d.rename_layer("roads", "streets")
d.remove_layer("layer1")
d.remove_layer_at(0)
print([d.get_layer_name(i) for i in range(d.layers_count)], d.can_create_layers, d.can_remove_layers)
for call in ("d.open_layer('roads', None)", "d.get_layer_name(9)", "d.create_layer('rivers', None)"):
    try:
        eval(call)
    except RuntimeError as e:
        print(e)
with d:
    pass
try:
    d.layers_count
except RuntimeError as e:
    print(e)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "4 ['layer1', 'layer2', 'roads', 'rivers'] True",
        "True True",
        "['streets', 'rivers'] True True",
        "Proxy error(ArgumentException): no layer named 'roads'",
        "Proxy error(ArgumentOutOfRangeException): " + LIST_INDEX_TEXT,
        "Proxy error(ArgumentException): a layer named 'rivers' exists already",
        "Proxy error(ObjectDisposedException): the dataset is disposed",
    ]
    cls = W + "WrpCs_Dataset_F12B7572"
    assert [c[2] for c in r.log.calls(cls) if c[2].endswith("_CreateLayer")] == [
        "call_000_CreateLayer", "call_001_CreateLayer", "call_003_CreateLayer", "call_004_CreateLayer",
        "call_003_CreateLayer"]
    assert r.log.calls(cls, "call_001_CreateLayer")[0][4] == "0x0"


@pytest.mark.parametrize("call, entry", [
    ("tt.Dataset.open('a.gdb', driver)", "call_000_Open"),
    ("tt.Dataset.open(path, driver)", "call_001_Open"),
    ("tt.Dataset.open('a.gdb', driver, None)", "call_002_Open"),
    ("tt.Dataset.open(path, driver, None)", "call_003_Open"),
    ("tt.Dataset.open(None, driver)", "call_000_Open"),
    ("tt.Dataset.create(path, driver)", "call_001_Create"),
    ("tt.Dataset.create(path=None, driver=None, options=None)", "call_002_Create"),
])
def test_dataset_static_groups_choose_by_argument(here, call, entry):
    r = here("import tarnex.terrava as tt\npath = tt.AbstractPath.from_local_path('a.gdb')\n"
            "driver = tt.Drivers.file_gdb\nprint(type(%s).__name__)" % call)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "Dataset"
    assert [c[2] for c in r.log.calls(W + "WrpCs_Dataset_F12B7572")] == [entry]


def test_dataset_groups_that_fit_no_overload():
    with pytest.raises(TypeError) as e:
        tt.Dataset.open(5, tt.Drivers.file_gdb)
    # The argument parser converts the given arguments before it reports a missing one.
    assert e.value.args == (["can't build String from 'int'", "can't build AbstractPath value from 'int'"] * 2,)
    d = tt.Dataset.open("a.gdb", tt.Drivers.file_gdb)
    with pytest.raises(TypeError) as e:
        d.create_layer(5)
    assert len(e.value.args[0]) == 5 and e.value.args[0][1:] == [
        "can't build SpatialReferenceSystem value from 'int'", "can't build DriverOptions value from 'int'",
        "can't build String from 'int'", "can't build String from 'int'"]


# ---- extents ---------------------------------------------------------------------------------------

def test_extent_arithmetic():
    e = tt.Extent(0, 0, 10, 5, None)
    assert (e.width, e.height, e.is_valid) == (10.0, 5.0, True)
    assert e.contains(10, 5) and not e.contains(10.5, 1)
    empty = tt.Extent()
    assert (empty.is_valid, empty.width, empty.x_min) == (False, 0.0, float("inf"))
    empty.grow(3, 4)
    empty.grow(5, 1)
    assert (empty.x_min, empty.y_min, empty.x_max, empty.y_max) == (3, 1, 5, 4)
    assert e.contains(empty) and e.intersects(empty) and not empty.contains(e)
    assert not e.intersects(tt.Extent(11, 0, 12, 1, None)) and not e.contains(None)
    copy = e.clone()
    assert copy.equals(e) and copy is not e
    copy.grow_x(1)
    copy.grow_y(2)
    assert (copy.x_min, copy.x_max, copy.y_min, copy.y_max, e.x_min) == (-1, 11, -2, 7, 0)
    e.grow(copy)
    assert (e.width, e.height) == (12, 9)
    inverted = tt.Extent(4, 4, 1, 1, None)
    assert not inverted.is_valid
    inverted.normalize()
    assert (inverted.x_min, inverted.x_max, inverted.is_valid) == (1, 4, True)
    assert e.get_transformed(None).equals(e)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        e.grow(None)


def test_extent_is_shared_between_its_wrappers():
    e = tt.Extent(0, 0, 1, 1, None)
    other = tt.Extent._cast_to(e).value
    other.x_max = 3
    assert e.x_max == 3 and e == other


# ---- options and attribute converters --------------------------------------------------------------

@pytest.mark.parametrize("cls", [tt.ConversionOptions, tt.SavingOptions, tt.AttributesConverterActions])
def test_options_take_no_arguments(cls):
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        cls(None)
    cls()


def test_driver_options_read_back_as_the_declared_type():
    o = tt.ConversionOptions()
    assert (o.source_driver_options, o.attributes_converter, o.destination_spatial_reference_system) == (None,) * 3
    o.source_driver_options = wrap(tt.DatabaseDriverOptions)
    assert type(o.source_driver_options) is tt.DriverOptions
    s = tt.SavingOptions()
    s.driver_options = o.source_driver_options
    assert s.driver_options == o.source_driver_options
    with pytest.raises(TypeError, match="can't build DriverOptions value from 'int'"):
        s.driver_options = 1
    with pytest.raises(TypeError,
            match=r"^cannot delete the property 'driver_options' of 'tarnex\.terrava\.SavingOptions' objects$"):
        del s.driver_options


@pytest.mark.parametrize("cls", [tt.ConversionOptions, tt.SavingOptions])
def test_attribute_converters_cross_as_the_interface(here, cls):
    code = """
import standin, _standin_probe as probe, tarnex.terrava as tt
standin.control().standin_define_type(b"Tarnex.Standin.Renamer", 0, None, b"Tarnex.Terrava.IAttributesConverter", 0)
converter = standin.new_wrapped(tt.IAttributesConverter, "Tarnex.Standin.Renamer")
o = tt.%s()
o.attributes_converter = converter
back = o.attributes_converter
o.attributes_converter = None
print(type(back).__name__, back == converter, o.attributes_converter)
class Python:
    def modify_attribute(self, attribute, actions):
        pass
try:
    o.attributes_converter = Python()
except TypeError as e:
    print(e)
back.modify_attribute(tt.FeatureAttribute("a", tt.AttributeDataType.STRING), tt.AttributesConverterActions())
back.modify_attribute(None, None)
""" % cls.__name__
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["IAttributesConverter True None",
                                     "can't build IAttributesConverter value from 'Python'"]
    wrapper = {"ConversionOptions": "WrpCs_Conversi_8B6B3B65", "SavingOptions": "WrpCs_SavingOp_0F2574BE"}[cls.__name__]
    sets = [c[4] for c in r.log.calls(W + wrapper, "set_AttributesConverter")]
    assert [s.split(":")[0] for s in sets] == ["0", "0"] and sets[1] == "0:0x0" and sets[0] != "0:0x0"
    calls = r.log.calls(W + "WrpCs_IAttribu_E52E3364", "call_000_ModifyAttribute")
    assert len(calls) == 2 and calls[1][4:] == ("0x0", "0x0") and "0x0" not in calls[0][4:]


def test_actions_take_an_exact_bool():
    a = tt.AttributesConverterActions()
    assert a.exclude is False
    a.exclude = True
    assert a.exclude is True
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        a.exclude = 1


# ---- numeric formats and precision models ----------------------------------------------------------

def test_static_fields_give_new_wrappers_of_one_object():
    a, b = tt.NumericFormat.round_trip, tt.NumericFormat.general(3).round_trip
    assert type(a) is tt.NumericFormat and a is not b and a == b
    assert repr(vars(tt.NumericFormat)["round_trip"]) == "<attribute 'round_trip' of 'tarnex.terrava.NumericFormat' objects>"
    with pytest.raises(AttributeError,
                       match=r"^'tarnex\.terrava\.NumericFormat' object attribute 'round_trip' is read-only$"):
        a.round_trip = a
    with pytest.raises(TypeError, match="^(cannot set 'round_trip' attribute of immutable type|can't set attributes of "
                                        "built-in/extension type) 'tarnex.terrava.NumericFormat'$"):
        tt.NumericFormat.round_trip = a
    exact = tt.PrecisionModel.exact
    assert (exact.is_exact, exact.is_rounding, exact.equals(tt.PrecisionModel.exact), exact.equals(None)) == (
        True, False, True, False)


def test_precision_models_and_their_arguments():
    three = tt.PrecisionModel.rounding(significant_digits=3)
    assert (three.is_exact, three.is_rounding, three.significant_digits) == (False, True, 3)
    assert three.equals(tt.PrecisionModel.rounding(3)) and not three.equals(tt.PrecisionModel.rounding(4))
    assert type(tt.NumericFormat.flat(2)) is tt.NumericFormat
    with pytest.raises(OverflowError, match=r"value '2147483648' is out of the INT32 range"):
        tt.NumericFormat.general(2 ** 31)
    with pytest.raises(TypeError, match="integer argument expected, got 'bool'"):
        tt.NumericFormat.general(True)
    with pytest.raises(TypeError, match=r"^function missing required argument 'significant_digits' \(pos 1\)$"):
        tt.PrecisionModel.rounding(precision=3)
    with pytest.raises(TypeError, match="can't build PrecisionModel value from 'tarnex.terrava.NumericFormat'"):
        three.equals(tt.NumericFormat.round_trip)
    with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
        tt.PrecisionModel.rounding(0)
    options = wrap(tt.DriverOptions)
    options.xy_precision_model = three
    assert options.xy_precision_model.significant_digits == 3


# ---- node links ------------------------------------------------------------------------------------

def test_a_node_tree():
    root = wrap(tt.JsonNodeLink)
    child = wrap(tt.XmlNodeLink)
    child.node_name, child.node_value = "depth", "12"
    root.add_child(child)
    found = root.get_node_by_name("depth")
    assert type(found) is tt.NodeLink and found == child
    assert (found.as_double(), found.as_int(), found.node_name, found.get_node_content()) == (12.0, 12, "depth", "12")
    assert type(root.find_node_by_name("depth")) is tt.JsonNodeLink and root.get_node_by_name("x") is None
    with pytest.raises(RuntimeError, match=r"FormatException\): '12' is not a bool"):
        found.as_bool()
    found.node_value = "true"
    assert found.as_bool() is True
    found.node_value = None
    assert found.node_value is None
    with pytest.raises(TypeError, match="can't build String from 'int'"):
        found.node_value = 5
    with pytest.raises(TypeError, match="can't build NodeLink value from 'tarnex.terrava.Extent'"):
        root.add_child(tt.Extent())
    assert (child.name_without_prefix, child.prefix) == (None, None)


# ---- paths over Python files -----------------------------------------------------------------------

def test_paths_over_files_keep_them_while_the_managed_side_does(tmp_path):
    name = str(tmp_path / "a.bin")
    with open(name, "wb") as real:
        base = sys.getrefcount(real)
        path = tt.AbstractPath.from_stream(real)
        tt.VectorLayer.open(path, tt.Drivers.geo_json)
        same = path.open(taskel.FileAccess.Write) is real
        assert same
        assert sys.getrefcount(real) == base + 1
        del path
        assert sys.getrefcount(real) == base
    closed = open(name, "rb")
    closed.close()
    assert tt.AbstractPath.from_stream(closed).open(taskel.FileAccess.Read) is closed
    r, w = os.pipe()
    with os.fdopen(r, "rb", buffering=0) as pipe, os.fdopen(w, "wb") as _:
        assert not pipe.seekable()
        assert tt.AbstractPath.from_stream(pipe).open(taskel.FileAccess.Read) is pipe
    with open(name, "r") as text:
        with pytest.raises(TypeError, match="can't build Stream from '_io.TextIOWrapper'"):
            tt.AbstractPath.from_stream(text)


def test_a_path_from_a_local_path_string():
    path = tt.AbstractPath.from_local_path("a.json")
    assert path.separator == "/" and len(path.separator) == 1
    with pytest.raises(TypeError, match="can't build String from 'bytes'"):
        tt.AbstractPath.from_local_path(b"a.json")
    assert type(tt.AbstractPath.from_local_path(None)) is tt.AbstractPath


# ---- members over generic arrays -------------------------------------------------------------------

def valued_feature():
    layer = tt.VectorLayer.open("a.json", tt.Drivers.geo_json)
    layer.attributes.add(tt.FeatureAttribute("a", T.INTEGER))
    layer.attributes.add(tt.FeatureAttribute("b", T.STRING))
    f = layer.construct_feature()
    f.set_value("b", "x;y;z")
    return f


def test_feature_value_arrays():
    f = valued_feature()
    values = f.get_values(2, -1)
    assert type(values).__name__ == "_ArrayWrapper_F372CE9B" and list(values) == [-1, "x;y;z"]
    into = [None, None, None]
    assert f.get_values(into, 0) == 2 and into == [0, "x;y;z", None]
    assert list(f.get_values_dump(None)) == [None, "x;y;z"]
    assert list(f.get_values_list("b", ";", 2)) == ["x", "y"]
    assert f.set_values([7, "q"]) == 2 and (f.get_value("a"), f.get_value("b")) == (7, "q")
    assert f.set_values((8,)) == 1 and f.get_value("a") == 8
    with pytest.raises(RuntimeError, match="InvalidCastException"):
        f.set_values(["no", "q"])
    with pytest.raises(TypeError, match="can't build Array value from 'int'"):
        f.set_values(5)


def test_get_values_tries_its_overloads_in_each_class_order():
    f = valued_feature()
    with pytest.raises(TypeError) as e:
        f.get_values(1.5, 0)
    assert e.value.args == (["integer argument expected, got 'float'", "can't build Array value from 'float'"],)
    d = tt.DynamicFeature._cast_to(f).value
    with pytest.raises(TypeError) as e:
        d.get_values(1.5, 0)
    assert e.value.args == (["can't build Array value from 'float'", "integer argument expected, got 'float'"],)
    assert list(d.get_values(1, 5)) == [5]
    into = [None]
    assert d.get_values(into, None) == 1 and into == [None]


def test_node_arrays():
    root = wrap(tt.JsonNodeLink)
    for name in ("a", "b", "a"):
        child = wrap(tt.NodeLink)
        child.node_name = name
        root.add_child(child)
    children = root.children
    assert type(children).__name__ == "_ArrayWrapper_C3CCC160" and [type(c) for c in children] == [tt.NodeLink] * 3
    assert [n.node_name for n in root.find_nodes_by_name("a")] == ["a", "a"]
    assert [n.node_name for n in root.get_nodes_by_name(["b"])] == ["b"]
    assert len(root.get_nodes_by_name(("a", "b"))) == 3
    assert len(root.get_nodes_by_name("ab")) == 3  # a str is a sequence of its characters
    with pytest.raises(TypeError, match="can't build Array value from 'int'"):
        root.get_nodes_by_name(5)


def test_split_to_gives_an_array_of_layers():
    parts = tt.VectorLayer.open("a.json", tt.Drivers.geo_json).split_to()
    assert type(parts).__name__ == "_ArrayWrapper_19CE0548"


def test_a_multi_stream_path_keeps_its_streams_while_it_lives(run):
    one, two = io.BytesIO(b"1"), io.BytesIO(b"2")
    base = sys.getrefcount(two)
    path = tt.MultiStreamPath("b.json", ["a.json", "b.json"], (one, two))
    assert sys.getrefcount(two) == base + 1
    same = path.open(taskel.FileAccess.Read) is two
    assert same
    assert (path.location, path.separator, path.is_file()) == ("b.json", "/", True)
    assert [(type(p), p.location) for p in path.list_directory()] == [(tt.AbstractPath, "a.json"),
                                                                       (tt.AbstractPath, "b.json")]
    assert type(tt.VectorLayer.open(path, tt.Drivers.geo_json)) is tt.VectorLayer
    with path as entered:
        assert entered is path
    assert standin.control().standin_dispose_count(handle_of(path)) == 1
    del path, entered
    assert sys.getrefcount(two) == base


def test_multi_stream_path_construction_refusals():
    with pytest.raises(TypeError, match="entry_file_name"):
        tt.MultiStreamPath()
    with pytest.raises(TypeError, match="can't build Array value from 'int'"):
        tt.MultiStreamPath("a", 5, [])
    with pytest.raises(TypeError, match="can't build String from 'int'"):
        tt.MultiStreamPath(5, [], [])
    with pytest.raises(RuntimeError, match="one stream per file name"):
        tt.MultiStreamPath("a", ["a"], [])
