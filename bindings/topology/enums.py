"""The four enumerations of the topology module."""
from describe import enum

T = "Tarnex.Terrava.Topology."

ENUMS = [
    # The empty dimension is 1: no member has the value 0.
    enum(T + "IntersectionMatrixDimension", "8A00FECC", "AA3558BF", flags=True, converters={"arg", "res"},
         members=[("NoDimension", 1), ("PointDimension", 2), ("LineDimension", 4), ("AreaDimension", 8),
                  ("AnyDimension", 14), ("Irrelevant", 15)]),
    enum(T + "IntersectionType", "21FEA723", "4147B2FC", converters={"res"},
         members=[("SegmentWithSegment", 0), ("SegmentWithSegmentOverlapping", 1), ("SegmentWithPoint", 2)]),
    enum(T + "Location", "91A99193", "F1D33851", converters={"arg", "res"},
         members=[("Undefined", 0), ("Exterior", 1), ("Boundary", 2), ("Interior", 3)]),
    enum(T + "Orientation", "42598440", "E29C2635", converters={"res"},
         members=[("Collinear", 0), ("Clockwise", 1), ("CounterClockwise", 2)]),
]
