"""The overlay graph: overlay codes, labels, nodes and their map, edges, edge ends and their stars, and the
planar graph."""
from describe import cls, collection_of, enum, implements, indexer, iterable, list_of, method, ov, prop, ref, \
    ro_list

T = "Tarnex.Terrava.Topology."
G = T + "Graph."
COORDINATE = "Tarnex.Terrava.Common.Coordinate"
LOCATION = T + "Location"
GEOMETRY = T + "TopologyGeometry"
BOTH = {"arg", "res"}


def locations(*names, keyword="geometryIndex"):
    return [method(n, ov(**{keyword: "Int32"}), result=LOCATION) for n in names]


def selection(*names):
    return [method("Select" + n, ov(), result="PlanarGraph") for n in names]


def enumerations(*names):
    return [method("Enumerate" + n, ov(), result=iterable("EdgeEnd")) for n in names] + \
        [method("Enumerate" + n + "From", ov(startEdgeEnd="EdgeEnd"), result=iterable("EdgeEnd")) for n in names]


ENUMS = [
    enum(G + "OverlayCode", "394379E8", "B962F3E1", converters={"arg"},
         members=[("Intersection", 0), ("Union", 1), ("Difference", 2), ("SymDifference", 3)]),
]

TYPES = [
    # An edge is a chain: it lists the chain's read-only-list behaviour again, over the same functions.
    cls(G + "Edge", "7D8A3770", "FD95F768", base=T + "Chain", converters=BOTH,
        **implements("_IReadOnlyListWrapper_62BB5C86", "_IterableWrapper_62BB5C86", "_IterableWrapper",
                     "_IReadOnlyColWrapper_62BB5C86"),
        sequence=indexer("ro_list", COORDINATE),
        methods=locations("InnerLocation", "OuterLocation", keyword="index"), props=[prop("Label", "Label")]),
    cls(G + "EdgeEnd", "B251EDB8", "320151C8", converters=BOTH,
        props=[prop("Origin", "EdgeEndStar", set=True), prop("Destination", "EdgeEndStar"),
               prop("Opposite", "EdgeEnd"), prop("Edge", "Edge"), prop("StartCoordinate", COORDINATE),
               prop("EndCoordinate", COORDINATE), prop("IsForward", "Boolean"), prop("Label", "Label")]),
    # Indexed and sliced without a length; iterated through the item slot.
    cls(G + "EdgeEndStar", "6657B984", "E676337E", converters=BOTH, sequence=indexer("ro_infinite", "EdgeEnd"),
        methods=[method("GetIndexOf", ov(edgeEnd="EdgeEnd"), result="Int32")] +
        enumerations("Clockwise", "CounterClockwise"),
        props=[prop("Node", "Node"), prop("Coordinate", COORDINATE), prop("Count", "Int32")]),
    cls(G + "Label", "90A8C5F0", "10600594", converters={"res"},
        methods=locations("LeftLocation", "OnLocation", "RightLocation") +
        [method("IsArea", ov(geometryIndex="Int32"), result="Boolean")]),
    cls(G + "Node", "665872E4", "E66332DD", converters=BOTH, methods=locations("Location"),
        props=[prop("Coordinate", COORDINATE), prop("EdgeEndStar", "EdgeEndStar"), prop("IsIsolated", "Boolean"),
               prop("Label", "Label")]),
    # A read-only collection of nodes without item access, listing the untyped enumerable only.
    cls(G + "NodeMap", "B222B2B6", "32D215C6", converters={"res"}, **implements("_IterableWrapper"),
        sequence=indexer("ro_collection", "Node"),
        methods=[method("GetNodeAt", ov(x="Double", y="Double"), ov(coordinate=COORDINATE), result="Node")],
        props=[prop("Coordinates", iterable(COORDINATE))]),
    cls(G + "PlanarGraph", "DAA90C8B", "5AC98684", converters={"res"},
        methods=[method("Build", ov(geometry=GEOMETRY), ov(geometry0=GEOMETRY, geometry1=GEOMETRY),
                        ov(geometries=list_of(GEOMETRY)), result="PlanarGraph", static=True),
                 # The call's pin holder stands after the outputs.
                 method("IsAreaLabelsConsistent", ov(),
                        ov(inconsistentStar=ref("EdgeEndStar", release="last"), geometryIndex=ref("Int32")),
                        result="Boolean"),
                 method("GetIntersectionMatrix", ov(), result=T + "IntersectionMatrix"),
                 method("HasSplittedEdges", ov(), result="Boolean"),
                 method("ThrowIsNotConsistent", ov(leftName="String", rightName="String")),
                 method("SelectOverlay", ov(code="OverlayCode"), result="PlanarGraph")] +
        selection("Intersection", "Union", "Difference", "SymDifference") +
        [method("BuildGeometry", ov(joinLines="Boolean"), result=GEOMETRY),
         method("Relate", ov(intersectionPatternMatrix="String"), result="Boolean"),
         method("CompleteLabeling", ov())],
        props=[prop("Edges", collection_of("Edge")), prop("EdgeEnds", ro_list("EdgeEnd")),
               prop("Nodes", "NodeMap"), prop("IntersectorEventsCount", "Int32")]),
]
