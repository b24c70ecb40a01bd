"""The managed types of the generic wrappers' elements and members: each element comes back as its element
type exactly (never a base class), a double element keeps every bit and a 32-bit float element rounds to
float32, 64-bit integers stay whole, membership answers are bools, and parameters of one type arrive in their
order."""
from member_checks import (ONLY_DOUBLE, float32, test_elements_come_back_as_their_element_type,
    test_primitive_elements_keep_their_width, test_elements_read_from_python_keep_their_width,
    test_membership_answers_are_bools, test_insert_takes_the_index_then_the_element,
    test_index_takes_the_start_then_the_stop, test_list_members_give_their_declared_types)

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
ELEMENT_VIEWS = [(element, managed, path, kind) for element, managed, path, kinds in ELEMENTS for kind in kinds]

# Primitive elements: (element, kinds with a Python type, an item only the element's width keeps).
PRIMITIVES = [
    ("1BA766B5", ["Iterable", "IReadOnlyList", "Array"], ONLY_DOUBLE, ONLY_DOUBLE),
    ("A4A29720", ["List", "Array"], -2147483648, -2147483648),
    ("E7C32114", ["IReadOnlyList"], 1 << 40, 1 << 40),
    ("CBE911FC", ["IList", "List"], "s\u20ac", "s\u20ac"),
]
PRIMITIVE_VIEWS = [(e, k, v, b) for e, kinds, v, b in PRIMITIVES for k in kinds]

# Floating-point elements read from a Python list or sequence.
PYTHON_READS = [(table, element, ONLY_DOUBLE, back) for table in ("pylist", "pyseq")
                for element, back in (("1BA766B5", ONLY_DOUBLE), ("FCB07591", float32(ONLY_DOUBLE)))]

MEMBERSHIP = [
    ("IReadOnlyList", "1BA766B5", 1.5), ("IReadOnlyCol", "B9CAA82D", None), ("IReadOnlyList", "E7C32114", 5),
    ("List", "A4A29720", 5), ("IList", "CBE911FC", "a"), ("List", "CBE911FC", "a"), ("Array", "F372CE9B", 5),
]

# `insert` and `index` take their arguments by position only, as Python's list does: no keyword call applies.
INSERTS = [
    ("List", "A4A29720", [10, 20], 1, 7, [10, 7, 20]),
    ("IList", "CBE911FC", ["a", "b"], 1, "c", ["a", "c", "b"]),
    ("List", "CBE911FC", ["a", "b"], 1, "c", ["a", "c", "b"]),
]
INDEXES = [
    ("List", "A4A29720", [5, 6, 5, 6, 5]),
    ("IReadOnlyList", "E7C32114", [5, 6, 5, 6, 5]),
    ("IReadOnlyList", "1BA766B5", [5.0, 6.0, 5.0, 6.0, 5.0]),
    ("List", "CBE911FC", ["5", "6", "5", "6", "5"]),
]

LIST_VIEWS = [("List", "D2951F4F", "Tarnex.Terrava.Geometries.LineString", "geometries.LineString"),
              ("List", "A7B36481", "Tarnex.Terrava.Common.Formats.MapInfo.GraphicalObjects.GraphicalObject",
               "common.formats.mapinfo.graphicalobjects.GraphicalObject"),
              ("Array", "77F1A941", "Tarnex.Terrava.Feature", "Feature"),
              ("IReadOnlyList", "B9CAA82D", "Tarnex.Terrava.Topology.Chain", "topology.Chain"),
              ("IList", "AAA43266", "Tarnex.Terrava.Common.Formats.DBase.DBaseField",
               "common.formats.dbase.DBaseField")]
