"""The collection members of the driver modules against the stand-in: a KML layer's region, ground overlay
and network link lists and its feature array, a list style's item icons, the tiles of an XYZ source."""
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
    with pytest.raises(AttributeError, match="^'tarnex.terrava._wrpgen._generic._ArrayWrapper_77F1(A941)?' object has no "
                                             "attribute 'append'$"):
        features.append  # noqa: B018  an array keeps its length


def test_the_collection_getters_reach_the_managed_side_with_the_layer(here):
    r = here("""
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


@pytest.mark.parametrize("name, wrapper, element, records", LISTS)
def test_a_null_list_reads_as_none(name, wrapper, element, records):
    layer = kml_layer()
    property_name = "".join(part.capitalize() for part in name.split("_"))
    standin.set_behaviour(standin.handle_of(layer), "null_" + property_name)
    assert getattr(layer, name) is None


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


def test_the_item_icons_setter_passes_the_sequence_itself(here):
    r = here("""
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


xyz = tt.formats.xyztile
TEMPLATE = "https://tiles/{z}/{x}/{y}.png"
TILES = W.replace("Kml.", "XyzTile.") + "WrpCs_XyzTiles_48DD03D0"


def world(x0=-100.0, y0=-100.0, x1=100.0, y1=100.0):
    return tt.Extent(x0, y0, x1, y1, None)


def test_the_tiles_of_an_extent_are_an_enumerable_of_web_tiles():
    source = xyz.XyzTiles(xyz.XyzConnection(TEMPLATE))
    tiles = source.get_tiles(1, world())
    assert type(tiles) is g._IterableWrapper_BC7FD20C
    assert [type(t) for t in tiles] == [tt.raster.web.WebTile] * 4
    assert [str(t) for t in tiles] == ["https://tiles/1/%d/%d.png" % (x, y) for y in (0, 1) for x in (0, 1)]
    # Rows from the top, columns from the left; three arguments or the keyword reach the sized attempt.
    north_east = world(0.0, 0.0, 6000000.0, 6000000.0)
    rows = ["https://tiles/3/%d/%d.png" % (x, y) for y in (2, 3, 4) for x in (4, 5)]
    assert [str(t) for t in source.get_tiles(3, north_east, 512)] == rows
    assert [str(t) for t in source.get_tiles(zoom=3, extent=north_east, tile_size=512)] == rows
    assert list(source.get_tiles(5, tt.Extent())) == []
    # A tile matrix set is an extent.
    matrix = tt.formats.geopackage.GeoPackageTileMatrixSet(0.0, 0.0, 6000000.0, 6000000.0)
    assert isinstance(matrix, tt.Extent) and [str(t) for t in source.get_tiles(3, matrix, 512)] == rows
    assert str(source.get_tile(2, 1, 3)) == "https://tiles/2/1/3.png"


def test_get_tiles_passes_its_arguments_and_reads_tiles_as_they_are_iterated(here):
    r = here("""
import standin, tarnex.terrava as tt
x = tt.formats.xyztile
source = x.XyzTiles(x.XyzConnection(%r))
extent = tt.Extent(-100.0, -100.0, 100.0, 100.0, None)
print(hex(standin.handle_of(source)), hex(standin.handle_of(extent)))
tiles = source.get_tiles(1, extent)
source.get_tiles(2, extent, 512)
standin.control().standin_log_event(b"mark", b"iterate")
steps = iter(tiles)
next(steps)
""" % TEMPLATE)
    assert r.returncode == 0, r.stderr
    source, extent = r.stdout.split()
    calls = [c[2:] for c in r.log.calls(TILES) if c[2].endswith("GetTiles")]
    assert [c[:4] for c in calls] == [("call_000_GetTiles", source, "1", extent),
                                      ("call_001_GetTiles", source, "2", extent)] and calls[1][4] == "512"
    # Nothing of the enumerable is read until it is iterated; then one tile per step.
    mark = next(i for i, line in enumerate(r.log) if line[0] == "mark")
    reads = [[line[2] for line in part if line[0] == "call" and "SiApi" in line[1]] for part in (r.log[:mark], r.log[mark:])]
    assert reads == [[], ["GetEnumerator", "MoveNext"]]


def test_get_tiles_refusals_and_null_results():
    source = xyz.XyzTiles(xyz.XyzConnection(TEMPLATE))
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\)"):
        source.get_tiles(1, None)
    with pytest.raises(TypeError) as refused:
        source.get_tiles(1, "world")
    assert refused.value.args[0] == ["can't build Extent value from 'str'"] * 2
    with pytest.raises(RuntimeError, match=r"^Proxy error\(NotSupportedException\)"):
        source.get_tiles(20, world(-1e7, -1e7, 1e7, 1e7))
    standin.set_behaviour(standin.handle_of(source), "null_tiles")
    assert source.get_tiles(1, world()) is None
