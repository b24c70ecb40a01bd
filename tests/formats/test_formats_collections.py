"""The collection members of the driver modules against the stand-in: a KML layer's region, ground overlay
and network link lists and its feature array, a list style's item icons."""
import io

import pytest

import standin
import tarnex.terrava as tt

g = tt._wrpgen._generic
kml = tt.formats.kml
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_Kml."
LAYER = W + "WrpCs_KmlLayer_F8A7066B"
LIST_STYLE = W + "WrpNs_Styles.WrpCs_KmlListS_9C03AE10"
KML = ("<kml><Document>\n<Placemark>a</Placemark>\n<Region id='r1'/>\n<Placemark>b</Placemark>\n"
       "<GroundOverlay>g</GroundOverlay>\n<NetworkLink>n1</NetworkLink>\n<NetworkLink>n2</NetworkLink>\n"
       "</Document></kml>\n")
OPEN = "tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(%r)), None)" % KML.encode()
LISTS = [("region_list", g._ListWrapper_B2A0BAD5, kml.specificfields.KmlRegionInfo, ["<Region id='r1'/>"]),
         ("ground_overlay_list", g._ListWrapper_3DC83356, kml.specificfields.KmlGroundOverlayInfo,
          ["<GroundOverlay>g</GroundOverlay>"]),
         ("network_link_list", g._ListWrapper_44B4EBA9, kml.specificfields.KmlNetworkLinkInfo,
          ["<NetworkLink>n1</NetworkLink>", "<NetworkLink>n2</NetworkLink>"])]


def kml_layer():
    return eval(OPEN)


@pytest.mark.parametrize("name, wrapper, element, records", LISTS)
def test_a_kml_layer_lists_its_records_in_live_lists(name, wrapper, element, records):
    layer = kml_layer()
    view = getattr(layer, name)
    assert type(view) is wrapper and view is not getattr(layer, name)
    assert [type(x) for x in view] == [element] * len(records) and [str(x) for x in view] == records
    # Live: a change through one view is what the next read of the layer's list shows.
    view.append(view[0])
    view.insert(0, element.__new__(element))
    assert len(getattr(layer, name)) == len(records) + 2 and getattr(layer, name)[-1] == view[1]
    del view[0]
    assert [str(x) for x in getattr(layer, name)] == records + records[:1]


@pytest.mark.parametrize("name, wrapper, element, records", LISTS)
def test_a_kml_layer_list_refuses_items_of_another_type(name, wrapper, element, records):
    view = getattr(kml_layer(), name)
    for wrong in (kml.styles.KmlItemIcon(), 5, "text"):
        with pytest.raises(TypeError, match="^can't build %s value from '" % element.__name__):
            view.append(wrong)
    with pytest.raises(TypeError, match="^can't build %s value from '" % element.__name__):
        view[0] = kml.KmlOptions()
    assert [str(x) for x in view] == records


def test_the_feature_array_holds_the_layer_features():
    layer = kml_layer()
    features = layer.features
    assert type(features) is g._ArrayWrapper_77F1A941 and len(features) == layer.count == 2
    assert list(features) == list(layer) and [type(f) for f in features] == [tt.Feature] * 2
    features[0] = features[1]
    assert [str(f) for f in layer.features] == ["<Placemark>b</Placemark>"] * 2
    with pytest.raises(TypeError, match="^can't build Feature value from '"):
        features[1] = kml.styles.KmlItemIcon()
    with pytest.raises(AttributeError):
        features.append  # noqa: B018  an array keeps its length


def test_the_collection_getters_reach_the_managed_side_with_the_layer(run):
    r = run("""
import io, standin, tarnex.terrava as tt
layer = %s
print(hex(standin.handle_of(layer)))
for name in ("region_list", "ground_overlay_list", "network_link_list", "features"):
    print(type(getattr(layer, name)).__name__)
""" % OPEN)
    assert r.returncode == 0, r.stderr
    out = r.stdout.split()
    assert out[1:] == ["_ListWrapper_B2A0BAD5", "_ListWrapper_3DC83356", "_ListWrapper_44B4EBA9",
                       "_ArrayWrapper_77F1A941"]
    calls = [c[2:] for c in r.log.calls(LAYER) if c[2].startswith("get_")]
    # The lists come back in a record after the handle; the array as the entry's handle result.
    assert [c[:2] for c in calls] == [("get_RegionList", out[0]), ("get_GroundOverlayList", out[0]),
                                      ("get_NetworkLinkList", out[0]), ("get_Features", out[0])]
    assert [len(c) for c in calls] == [3, 3, 3, 2]


def test_a_failing_collection_getter_gives_its_error_and_no_wrapper():
    layer = kml_layer()
    standin.throw_on(LAYER, "get_RegionList", "InvalidOperationException", "no regions")
    standin.throw_on(LAYER, "get_Features", "InvalidOperationException", "no features")
    try:
        for name in ("region_list", "features"):
            with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidOperationException\): no "):
                getattr(layer, name)
    finally:
        standin.throw_clear()
    with pytest.raises(RuntimeError, match="NullReferenceException"):
        kml.KmlLayer.__new__(kml.KmlLayer).region_list


def icons(n):
    out = []
    for i in range(n):
        icon = kml.styles.KmlItemIcon()
        icon.href = "icon%d.png" % i
        out.append(icon)
    return out


@pytest.mark.parametrize("shape", [list, tuple])
def test_item_icons_take_a_python_sequence_and_read_as_a_live_read_only_list(shape):
    style = kml.styles.KmlListStyle()
    style.item_icons = shape(icons(2))
    view = style.item_icons
    assert type(view) is g._IReadOnlyListWrapper_EF4B6B6A and len(view) == 2
    assert [type(i) for i in view] == [kml.styles.KmlItemIcon] * 2
    assert [i.href for i in view] == ["icon0.png", "icon1.png"] and view[-1].href == "icon1.png"
    assert not hasattr(view, "append")
    standin.add_new_items(view, "Tarnex.Terrava.Formats.Kml.Styles.KmlItemIcon", 1)
    assert len(view) == 3 and type(view[2]) is kml.styles.KmlItemIcon
    # A view of one style given to another crosses by reference.
    other = kml.styles.KmlListStyle()
    other.item_icons = view
    assert standin.control().standin_same_object(standin.handle_of(other.item_icons), standin.handle_of(view))


def test_item_icons_none_and_refusals():
    style = kml.styles.KmlListStyle()
    style.item_icons = icons(1)
    style.item_icons = None
    assert style.item_icons is None
    for wrong, name in ((5, "int"), (kml.KmlOptions(), "tarnex.terrava.formats.kml.KmlOptions"), ({1: 2}, "dict")):
        with pytest.raises(TypeError, match="^can't build IReadOnlyList value from '%s'$" % name):
            style.item_icons = wrong
    assert style.item_icons is None
    with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: can't build KmlItemIcon value "
                                           r"from 'int'$"):
        style.item_icons = [kml.styles.KmlItemIcon(), 5]  # read by the managed side, which refuses the 5
    assert style.item_icons is None


def test_the_item_icons_setter_passes_the_sequence_itself(run):
    r = run("""
import tarnex.terrava as tt
s = tt.formats.kml.styles
style = s.KmlListStyle()
style.item_icons = [s.KmlItemIcon(), s.KmlItemIcon()]
style.item_icons = None
print(len(style.item_icons or ()))
""")
    assert r.returncode == 0, r.stderr
    sets = [c[4:] for c in r.log.calls(LIST_STYLE, "set_ItemIcons")]
    assert [c[0].split(":")[0] for c in sets] == ["2", "0"] and sets[1][0] == "0:0x0"
