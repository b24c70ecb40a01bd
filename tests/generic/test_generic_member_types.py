"""The managed types of the generic wrappers' elements and members: each element comes back as its element
type exactly (never a base class), a double element keeps every bit and a 32-bit float element rounds to
float32, 64-bit integers stay whole, membership answers are bools, and parameters of one type arrive in their
order."""
import _standin_probe as probe
import pytest

import tarnex.terrava as tt
from member_checks import ONLY_DOUBLE, collection, float32

gn = tt._wrpgen._generic


def python_type(path):
    t = tt
    for part in path.split("."):
        t = getattr(t, part)
    return t


def wrapper(kind, element):
    return getattr(gn, "_%sWrapper_%s" % (kind, element))


# Element id, managed element type, Python element type (below tarnex.terrava), kinds with a Python type.
ELEMENTS = [
    ("049D6E78", "Tarnex.Terrava.Common.Formats.MapInfo.Column", "common.formats.mapinfo.Column", ["IReadOnlyList"]),
    ("1272D393", "Tarnex.Terrava.Common.Formats.GdbTable.GdbFieldDescription",
     "common.formats.gdbtable.GdbFieldDescription", ["IReadOnlyList"]),
    ("19CE0548", "Tarnex.Terrava.VectorLayer", "VectorLayer", ["List", "Array"]),
    ("320151C8", "Tarnex.Terrava.Topology.Graph.EdgeEnd", "topology.graph.EdgeEnd", ["Iterable", "IReadOnlyList"]),
    ("353B2460", "Tarnex.Terrava.Labeling.Line.SymbolTetragon", "labeling.line.SymbolTetragon", ["IReadOnlyList"]),
    ("3DC83356", "Tarnex.Terrava.Formats.Kml.SpecificFields.KmlGroundOverlayInfo",
     "formats.kml.specificfields.KmlGroundOverlayInfo", ["List"]),
    ("44B4EBA9", "Tarnex.Terrava.Formats.Kml.SpecificFields.KmlNetworkLinkInfo",
     "formats.kml.specificfields.KmlNetworkLinkInfo", ["List"]),
    ("4D0B07CE", "Tarnex.Terrava.Common.Formats.MapInfo.GraphicalObjects.Polygon",
     "common.formats.mapinfo.graphicalobjects.Polygon", ["List"]),
    ("604FE355", "Tarnex.Terrava.Topology.ContainmentTreeNode", "topology.ContainmentTreeNode",
     ["Iterable", "IReadOnlyCol"]),
    ("62BB5C86", "Tarnex.Terrava.Common.Coordinate", "common.Coordinate",
     ["Iterable", "IReadOnlyCol", "IReadOnlyList", "List", "Array"]),
    ("6A7336E5", "Tarnex.Tests.CoordinateList", "_wrpgen._generic._IReadOnlyListWrapper_62BB5C86",
     ["IReadOnlyList"]),
    ("77F1A941", "Tarnex.Terrava.Feature", "Feature", ["Array"]),
    ("7C72DEFA", "Tarnex.Terrava.Labeling.LabelPosition", "labeling.LabelPosition", ["IReadOnlyList"]),
    ("9DFEBCC6", "Tarnex.Tests.CoordinateList", "_wrpgen._generic._ListWrapper_62BB5C86", ["IReadOnlyList", "List"]),
    ("A7B36481", "Tarnex.Terrava.Common.Formats.MapInfo.GraphicalObjects.GraphicalObject",
     "common.formats.mapinfo.graphicalobjects.GraphicalObject", ["List"]),
    ("AAA43266", "Tarnex.Terrava.Common.Formats.DBase.DBaseField", "common.formats.dbase.DBaseField", ["IList"]),
    ("B2A0BAD5", "Tarnex.Terrava.Formats.Kml.SpecificFields.KmlRegionInfo",
     "formats.kml.specificfields.KmlRegionInfo", ["List"]),
    ("B9CAA82D", "Tarnex.Terrava.Topology.Chain", "topology.Chain", ["IReadOnlyCol", "IReadOnlyList"]),
    ("BA60D2E5", "Tarnex.Terrava.Labeling.Line.MeasuredLineSegment", "labeling.line.MeasuredLineSegment",
     ["IReadOnlyList"]),
    ("BAA65561", "Tarnex.Terrava.Common.Formats.GdbTable.GdbCurveSegment", "common.formats.gdbtable.GdbCurveSegment",
     ["Array"]),
    ("C3CCC160", "Tarnex.Terrava.NodeLink", "NodeLink", ["Array"]),
    ("C5531421", "Tarnex.Terrava.Common.Size", "common.Size", ["List"]),
    ("C6417A95", "Tarnex.Terrava.GeoTools.LayersMap.MapRasterOptions", "geotools.layersmap.MapRasterOptions",
     ["Array"]),
    ("CE783AEB", "Tarnex.Terrava.GeoTools.LayersMap.MapLayerOptions", "geotools.layersmap.MapLayerOptions", ["Array"]),
    ("D2951F4F", "Tarnex.Terrava.Geometries.LineString", "geometries.LineString", ["List"]),
    ("D5792BD7", "Tarnex.Terrava.Rendering.Measurement", "rendering.Measurement", ["Iterable"]),
    ("EF4B6B6A", "Tarnex.Terrava.Formats.Kml.Styles.KmlItemIcon", "formats.kml.styles.KmlItemIcon", ["IReadOnlyList"]),
    ("FD95F768", "Tarnex.Terrava.Topology.Graph.Edge", "topology.graph.Edge", ["ICol"]),
]
# Interface elements are left out: their items follow the run-time class (the interface rule), not a declared one.
VIEWS = [(element, managed, path, kind) for element, managed, path, kinds in ELEMENTS for kind in kinds]
INDEXED = ("IReadOnlyList", "List", "Array", "IList")


@pytest.mark.parametrize("element, managed, path, kind", VIEWS, ids=["%s-%s" % (v[3], v[0]) for v in VIEWS])
def test_elements_come_back_as_their_element_type(element, managed, path, kind):
    view = probe.wrap_collection(wrapper(kind, element), collection([("new", managed)] * 2))
    cls = python_type(path)
    assert [type(x) for x in view] == [cls, cls]
    if kind in INDEXED:
        assert type(view[1]) is cls


# Primitive elements: (element, kinds with a Python type, an item only the element's width keeps).
PRIMITIVES = [
    ("1BA766B5", ["Iterable", "IReadOnlyList", "Array"], ONLY_DOUBLE, ONLY_DOUBLE),
    ("A4A29720", ["List", "Array"], -2147483648, -2147483648),
    ("E7C32114", ["IReadOnlyList"], 1 << 40, 1 << 40),
    ("CBE911FC", ["IList", "List"], "s\u20ac", "s\u20ac"),
]
PRIMITIVE_VIEWS = [(e, k, v, b) for e, kinds, v, b in PRIMITIVES for k in kinds]


@pytest.mark.parametrize("element, kind, value, back", PRIMITIVE_VIEWS,
                         ids=["%s-%s" % (v[1], v[0]) for v in PRIMITIVE_VIEWS])
def test_primitive_elements_keep_their_width(element, kind, value, back):
    view = probe.wrap_collection(wrapper(kind, element), collection([value]))
    got = list(view)
    assert got == [back] and type(got[0]) is type(back)


def index(table, element):
    rows = probe.gn_rows()
    return next(i for i, r in enumerate(rows) if r[:2] == (table, element))


@pytest.mark.parametrize("table", ["pylist", "pyseq"])
@pytest.mark.parametrize("element, back", [("1BA766B5", ONLY_DOUBLE), ("FCB07591", float32(ONLY_DOUBLE))])
def test_floating_point_elements_read_from_python_keep_their_width(table, element, back):
    items = [ONLY_DOUBLE, ONLY_DOUBLE] if table == "pylist" else (ONLY_DOUBLE, ONLY_DOUBLE)
    assert probe.gn_read(index(table, element), items) == [back, back]


@pytest.mark.parametrize("kind, element, value", [
    ("IReadOnlyList", "1BA766B5", 1.5), ("IReadOnlyCol", "B9CAA82D", None), ("IReadOnlyList", "E7C32114", 5),
    ("List", "A4A29720", 5), ("IList", "CBE911FC", "a"), ("List", "CBE911FC", "a"), ("Array", "F372CE9B", 5),
])
def test_membership_answers_are_bools(kind, element, value):
    view = probe.wrap_collection(wrapper(kind, element), collection([5] if element != "B9CAA82D" else []))
    assert type(view.contains(value)) is bool
    assert type(value in view) is bool
    assert type(view.count(value)) is int


# `insert` and `index` take their arguments by position only, as Python's list does: no keyword call applies.
@pytest.mark.parametrize("kind, element, items, index_, value, after", [
    ("List", "A4A29720", [10, 20], 1, 7, [10, 7, 20]),
    ("IList", "CBE911FC", ["a", "b"], 1, "c", ["a", "c", "b"]),
    ("List", "CBE911FC", ["a", "b"], 1, "c", ["a", "c", "b"]),
])
def test_insert_takes_the_index_then_the_element(kind, element, items, index_, value, after):
    view = probe.wrap_collection(wrapper(kind, element), collection(items))
    view.insert(index_, value)
    assert list(view) == after


@pytest.mark.parametrize("kind, element, items", [
    ("List", "A4A29720", [5, 6, 5, 6, 5]),
    ("IReadOnlyList", "E7C32114", [5, 6, 5, 6, 5]),
    ("IReadOnlyList", "1BA766B5", [5.0, 6.0, 5.0, 6.0, 5.0]),
    ("List", "CBE911FC", ["5", "6", "5", "6", "5"]),
])
def test_index_takes_the_start_then_the_stop(kind, element, items):
    view = probe.wrap_collection(wrapper(kind, element), collection(items))
    assert view.index(items[0], 1, 4) == 2
    with pytest.raises(ValueError):
        view.index(items[0], 3, 4)


LIST_VIEWS = [("List", "D2951F4F", "Tarnex.Terrava.Geometries.LineString", "geometries.LineString"),
              ("List", "A7B36481", "Tarnex.Terrava.Common.Formats.MapInfo.GraphicalObjects.GraphicalObject",
               "common.formats.mapinfo.graphicalobjects.GraphicalObject"),
              ("Array", "77F1A941", "Tarnex.Terrava.Feature", "Feature"),
              ("IReadOnlyList", "B9CAA82D", "Tarnex.Terrava.Topology.Chain", "topology.Chain"),
              ("IList", "AAA43266", "Tarnex.Terrava.Common.Formats.DBase.DBaseField",
               "common.formats.dbase.DBaseField")]


@pytest.mark.parametrize("kind, element, managed, path", LIST_VIEWS, ids=["%s-%s" % v[:2] for v in LIST_VIEWS])
def test_list_members_give_their_declared_types(kind, element, managed, path):
    cls = python_type(path)
    view = probe.wrap_collection(wrapper(kind, element), collection([("new", managed)] * 3))
    first = view[0]
    assert type(view.length) is int and type(len(view)) is int
    assert type(view.count(first)) is int and type(view.index(first)) is int
    assert type(view.contains(first)) is bool
    for made in (view.copy(), view[0:2], view + [], view * 1):
        assert type(made) is list and {type(x) for x in made} == {cls}
    if hasattr(view, "pop"):
        assert type(view.pop()) is cls
