"""Every message carries its values whole: a name holding U+0000 comes back in a refusal's text, and in a text
answered through an out-argument, with the NUL and all that follows it (the rest of the name, the quote, the
reason), as Python's str holds it."""
import pytest

import standin
import tarnex.terrava as tt

C = tt.common
SR = tt.spatialreferencing
T = tt.AttributeDataType
# A NUL inside a name, first and last: a text cut there keeps "a", nothing, or all but the NUL.
NAMES = ["a\x00b", "\x00x", "x\x00"]


def proxy(kind, text):
    return "Proxy error(%s): %s" % (kind, text)


def dataset():
    return tt.Dataset.create("a.gpkg", tt.Drivers.geo_package)


def dataset_with(name):
    d = dataset()
    d.create_layer(name, None)
    return d


def layer_with(name):
    layer = tt.VectorLayer.open("a.json", tt.Drivers.geo_json)
    layer.attributes.add(tt.FeatureAttribute(name, T.INTEGER))
    return layer


def node_valued(text):
    node = standin.new_wrapped(tt.XmlNodeLink, "Tarnex.Terrava.XmlNodeLink")
    node.node_value = text
    return node


def projection():
    return SR.SpatialReferenceSystem.osgb_36_british_national_grid.projection


# (what is asked, the call given the name, the exception and its text, with %s for the name or made from it)
RAISED = [
    ("create_layer twice", lambda n: dataset_with(n).create_layer(n, None),
     "ArgumentException", "a layer named '%s' exists already"),
    ("open_layer", lambda n: dataset().open_layer(n, None), "ArgumentException", "no layer named '%s'"),
    ("rename_layer", lambda n: dataset().rename_layer(n, "other"), "ArgumentException", "no layer named '%s'"),
    ("remove_layer", lambda n: dataset().remove_layer(n), "ArgumentException", "no layer named '%s'"),
    ("attributes.add twice", lambda n: layer_with(n).attributes.add(tt.FeatureAttribute(n, T.INTEGER)),
     "ArgumentException", "an attribute named '%s' exists already"),
    ("attributes.remove", lambda n: layer_with("kept").attributes.remove(n), "ArgumentException",
     "no attribute named '%s'"),
    ("Feature.set_value of no attribute", lambda n: layer_with("kept").construct_feature().set_value(n, 1),
     "ArgumentException", "no attribute named '%s'"),
    ("Feature.set_value of another type", lambda n: layer_with(n).construct_feature().set_value(n, "s"),
     "InvalidCastException", "a System.String cannot be stored in the Integer attribute '%s'"),
    ("XmlNodeLink.as_double", lambda n: node_valued(n).as_double(), "FormatException", "'%s' is not a number"),
    ("XmlNodeLink.as_bool", lambda n: node_valued(n).as_bool(), "FormatException", "'%s' is not a bool"),
    ("Geometry.from_text", lambda n: tt.geometries.Geometry.from_text("POINT (1 %s 2)" % n), "FormatException",
     lambda n: 'the text is no well-known text geometry: at offset 9 of %d, between "POINT (1 " and "%s 2)"'
     % (12 + len(n), n)),
    ("Geometry.from_text after a geometry", lambda n: tt.geometries.Geometry.from_text("POINT (1 2)%s" % n),
     "FormatException", lambda n: 'the text is no well-known text geometry: at offset 11 of %d, between "POINT (1 2)" '
     'and "%s"' % (11 + len(n), n)),
    ("Projection.get_parameter_value", lambda n: projection().get_parameter_value(n, SR.ParameterType.OTHER),
     "ArgumentException", "No parameter %s."),
]


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("call, kind, text", [r[1:] for r in RAISED], ids=[r[0] for r in RAISED])
def test_a_refusal_names_a_value_holding_a_nul_whole(no_leak, tmp_path, monkeypatch, name, call, kind, text):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(RuntimeError) as e:
        call(name)
    assert str(e.value) == proxy(kind, text(name) if callable(text) else text % name)


@pytest.mark.parametrize("name", NAMES)
def test_a_field_name_refused_is_answered_whole(no_leak, name):
    error = []
    assert C.formats.gdbtable.GdbTableFile.is_valid_field_name(name, error) is False
    assert error == ["The field name '%s' is not valid." % name]


@pytest.mark.parametrize("name", NAMES)
def test_a_system_named_with_a_nul_is_written_whole(no_leak, name):
    local = SR.SpatialReferenceSystem.create_local(name, None, SR.Unit.meter, [], None)
    assert local.export_to_wkt() == 'LOCAL_CS["%s"]' % name
    del local
