"""The intersection matrix, the topology exception, topology geometries with their intersections, the
containment tree and the coordinate extensions."""
from describe import cls, iterable, method, ov, prop, ref, ro_collection, static_class

T = "Tarnex.Terrava.Topology."
COORDINATE = "Tarnex.Terrava.Common.Coordinate"
BUFFER_OPTIONS = T + "Buffer.BufferOptions"
BOTH = {"arg", "res"}
DIMENSION = "IntersectionMatrixDimension"
CELL = ov(location1="Location", location2="Location")
CELL_VALUE = ov(location1="Location", location2="Location", dimension=DIMENSION)


def three_coordinates(name, result, ends=("p1", "p2")):
    return method(name, ov(c=COORDINATE, **{ends[0]: COORDINATE, ends[1]: COORDINATE}), result=result, static=True)


TYPES = [
    cls(T + "IntersectionMatrix", "CABEF551", "EAD870D2", converters=BOTH,
        ctors=[ov(), ov(intersectionPatternMatrix="String")],
        methods=[method("IsValidPattern", ov(intersectionPatternMatrix="String", errorMessage=ref("String")),
                        result="Boolean", static=True),
                 method("Matches", ov(other="IntersectionMatrix"), result="Boolean"),
                 method("IncreaseCanChangeMatches", ov(other="IntersectionMatrix"), result="Boolean"),
                 method("Get", CELL, result=DIMENSION), method("Set", CELL_VALUE),
                 method("SetAtLeast", CELL_VALUE, result="Boolean")]),
    cls(T + "TopologyException", "FA35E337", "DA728E06", ctors=[ov(), ov(message="String")]),
    cls(T + "TopologyGeometry", "CFA61FFE", "EF88FE1E", converters=BOTH, ctors=[ov()],
        methods=[method("IsExteriorRing", ov(chain="Chain"), result="Boolean"),
                 method("AddLineString", ov(line="Chain")), method("AddPolygonExteriorRing", ov(ring="Chain")),
                 method("AddPolygonInteriorRing", ov(ring="Chain")), method("AddPoint", ov(c=COORDINATE)),
                 method("HasValidRingsNesting", ov(), result="Boolean"),
                 method("GetIntersections", ov(), result=iterable("Intersection")),
                 method("Buffer", ov(distance="Double", bufferOptions=BUFFER_OPTIONS), result="TopologyGeometry")],
        props=[prop(name, ro_collection("Chain")) for name in ("ExteriorRings", "InteriorRings", "Lines")] +
        [prop("Points", ro_collection(COORDINATE))]),
    cls(T + "Intersection", "998448B9", "F9DFB34C", converters={"res"},
        props=[prop("IntersectionType", "IntersectionType"), prop("HasSegment2", "Boolean"),
               prop("Segment1", "ChainSegment"), prop("Segment2", "ChainSegment"), prop("Chain1", "Chain"),
               prop("Chain2", "Chain"), prop("Coordinate", COORDINATE), prop("EndCoordinate", COORDINATE)]),
    cls(T + "ContainmentTree", "4053E3B2", "20EC7086", ctors=[ov(chains=iterable("Chain"))],
        methods=[method("GetTreeNodeOf", ov(chain="Chain"), result="ContainmentTreeNode")],
        props=[prop("IsValid", "Boolean"), prop("TopLevelNodes", ro_collection("ContainmentTreeNode")),
               prop("Nodes", iterable("ContainmentTreeNode"))]),
    cls(T + "ContainmentTreeNode", "C0154BFC", "604FE355", converters=BOTH,
        props=[prop("Chain", "Chain"), prop("Children", ro_collection("ContainmentTreeNode")),
               prop("Depth", "Int32")]),
    static_class(T + "CoordinateExtensions", "FC328C17", "9CC9C09C",
                 methods=[three_coordinates("IsOnSegment", "Boolean"),
                          three_coordinates("IsInsideBoundingBox", "Boolean"),
                          three_coordinates("DistanceTo", "Double", ("l1", "l2")),
                          three_coordinates("GetOrientation", "Orientation")]),
]
