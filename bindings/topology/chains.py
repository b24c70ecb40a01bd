"""Monotone chains: the chain, a read-only list of coordinates through the generic slots of that list, and
its segments."""
from describe import array_of, cls, indexer, list_of, method, ov, prop, ro_list, struct

T = "Tarnex.Terrava.Topology."
COORDINATE = "Tarnex.Terrava.Common.Coordinate"
BOTH = {"arg", "res"}
# The collections of coordinates a chain is, in both interface sets (the edges of a graph list them too).
COORDINATES = ["_IReadOnlyListWrapper_62BB5C86", "_IReadOnlyColWrapper_62BB5C86", "_IterableWrapper_62BB5C86",
               "_IterableWrapper"]

TYPES = [
    # A chain given by position is a read-only list of coordinates: `other` is reached by keyword only.
    cls(T + "Chain", "19EC0CED", "B9CAA82D", converters=BOTH, additional=COORDINATES, implicit=COORDINATES,
        sequence=indexer("ro_list", COORDINATE),
        ctors=[ov(cs=ro_list(COORDINATE)), ov(cs=array_of(COORDINATE)), ov(other="Chain")],
        methods=[method("ComputeIsClockwise", ov(coordinates=ro_list(COORDINATE)), result="Boolean", static=True),
                 method("SegmentAt", ov(index="Int32"), result="ChainSegment"),
                 method("Locate", ov(coordinate=COORDINATE), result="Location"),
                 method("TakeCoordinatesDangerous", ov(), result=list_of(COORDINATE))],
        props=[prop("StartCoordinate", COORDINATE), prop("EndCoordinate", COORDINATE),
               prop("SegmentsCount", "Int32"), prop("IsClosed", "Boolean"), prop("IsClockwise", "Boolean")]),
    struct(T + "ChainSegment", "BAF65759", "5A16B857", converters=BOTH,
           methods=[method("Contains", ov(coordinate=COORDINATE), result="Boolean"),
                    method("IsSubsequentTo", ov(other="ChainSegment"), result="Boolean"),
                    method("Equals", ov(other="ChainSegment"), result="Boolean")],
           props=[prop("C1", COORDINATE), prop("C2", COORDINATE), prop("Chain", "Chain"), prop("IsUpward", "Boolean"),
                  prop("Index", "Int32")]),
]
