"""The MapInfo TAB and interchange drivers and their options: the overloads that only these drivers own, the
spatial reference test, the capabilities and the options' properties, each with what reaches the managed side."""
import ctypes

import pytest

import standin
import tarnex.terrava as tt

F = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats."
WRAPPER = {"map_info_tab": F + "WrpNs_MapInfoTab.WrpCs_MapInfoT_5D5FECD8",
           "map_info_interchange": F + "WrpNs_MapInfoInterchange.WrpCs_MapInfoI_D50970C4",
           "MapInfoTabOptions": F + "WrpNs_MapInfoTab.WrpCs_MapInfoT_F319C588",
           "MapInfoInterchangeOptions": F + "WrpNs_MapInfoInterchange.WrpCs_MapInfoI_5BB4A015"}
DRIVER_OPTIONS = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_DriverOp_1DB1EEFC"
OWN_OPTIONS = {"map_info_tab": "Tarnex.Terrava.Formats.MapInfoTab.MapInfoTabOptions",
               "map_info_interchange": "Tarnex.Terrava.Formats.MapInfoInterchange.MapInfoInterchangeOptions"}


def foreign_options(driver):
    """The driver's own options, behind the wrapper of an unrelated class: only the managed side's
    assignability tests can accept it."""
    wrapper = tt.common.formats.mapinfo.graphicalobjects.Polygon.__new__(
        tt.common.formats.mapinfo.graphicalobjects.Polygon)
    handle = standin.control().standin_new_object(OWN_OPTIONS[driver].encode())
    ctypes.c_void_p.from_address(id(wrapper) + object.__basicsize__).value = handle
    return wrapper


# The own overloads taking an AbstractPath and the own options are reached only when the DriverOptions
# converter refuses the options: here because the managed DriverOptions assignability test fails.
@pytest.mark.parametrize("driver, call, entry, given", [
    ("map_info_interchange", "d.open_layer(options=own, path='a.mif')", "call_000_OpenLayer", ["'a.mif'", "own"]),
    ("map_info_interchange", "d.open_layer(options=like, path=p)", "call_002_OpenLayer", ["p", "like"]),
    ("map_info_tab", "d.open_layer(options=like, path=p)", "call_002_OpenLayer", ["p", "like"]),
    ("map_info_interchange", "d.create_layer(spatial_reference_system=srs, options=like, path=p)",
     "call_002_CreateLayer", ["p", "like", "srs"]),
    ("map_info_tab", "d.create_layer(spatial_reference_system=srs, options=like, path=p)", "call_003_CreateLayer",
     ["p", "like", "srs"]),
])
def test_the_own_overloads_pass_their_arguments_in_order(reached, driver, call, entry, given):
    names = {"d": getattr(tt.Drivers, driver), "p": tt.AbstractPath.from_local_path("a"),
             "srs": tt.spatialreferencing.SpatialReferenceSystem.wgs84, "like": foreign_options(driver),
             "own": tt.formats.mapinfointerchange.MapInfoInterchangeOptions()}
    with standin.throwing(DRIVER_OPTIONS, "btp_IsAssignable", "InvalidCastException", "not a DriverOptions"):
        layer = eval(call, {}, names)
    assert type(layer) is tt.VectorLayer
    calls = [c for c in reached.calls(WRAPPER[driver]) if c[0].startswith("call_")]
    assert calls == [(entry, reached.of(names["d"])) + tuple(
        reached.of(names[n]) if n in names else n for n in given)]
    del layer, names


@pytest.mark.parametrize("driver", ["map_info_tab", "map_info_interchange"])
def test_the_spatial_reference_test_and_the_capabilities(reached, driver):
    d, srs = getattr(tt.Drivers, driver), tt.spatialreferencing.SpatialReferenceSystem.wgs84
    assert d.supports_spatial_reference_system(spatial_reference_system=srs) is False
    assert (d.can_create_layers, d.can_open_layers, d.can_create_datasets) == (False, False, False)
    with pytest.raises(TypeError, match="^can't build SpatialReferenceSystem value from 'int'$"):
        d.supports_spatial_reference_system(5)
    h = reached.of(d)
    assert reached.calls(WRAPPER[driver]) == [
        ("call_000_SupportsSpatialReferenceSystem", h, reached.of(srs)), ("get_CanCreateLayers", h),
        ("get_CanOpenLayers", h), ("get_CanCreateDatasets", h)]


@pytest.mark.parametrize("cls, name, entry, values, refused", [
    ("MapInfoTabOptions", "is_ignore_wrong_data", "IsIgnoreWrongData", [(True, "True"), (False, "False")],
     (1, "can't build bool from 'int'")),
    ("MapInfoTabOptions", "text_string_attribute", "TextStringAttribute", [("Label", "'Label'"), (None, "None")],
     (5, "can't build String from 'int'")),
    ("MapInfoInterchangeOptions", "text_string_attribute", "TextStringAttribute",
     [("Label", "'Label'"), (None, "None")], (5, "can't build String from 'int'")),
    ("MapInfoInterchangeOptions", "charset", "Charset", [("WindowsLatin1", "'WindowsLatin1'"), (None, "None")],
     (b"x", "can't build String from 'bytes'")),
])
def test_the_options_properties_round_trip(reached, cls, name, entry, values, refused):
    module = tt.formats.mapinfotab if cls == "MapInfoTabOptions" else tt.formats.mapinfointerchange
    o = getattr(module, cls)()
    for value, _ in values:
        setattr(o, name, value)
        got = getattr(o, name)
        assert got == value and type(got) is type(value)
    with pytest.raises(TypeError, match="^%s$" % refused[1]):
        setattr(o, name, refused[0])
    h = reached.of(o)
    assert reached.calls(WRAPPER[cls], {"set_" + entry, "get_" + entry}) == [
        x for _, logged in values for x in (("set_" + entry, h, logged), ("get_" + entry, h))]
