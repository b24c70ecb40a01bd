"""Labeling along lines: measured lines and their segments, the along-line placers with their context, and
the compound positions made of symbol tetragons."""
from describe import array_of, cls, implements, interface, list_of, method, ov, prop, ro_list, static_class
from _shapes import BOTH, BOUNDS, COORDINATE

L = "Tarnex.Terrava.Labeling."
LL = L + "Line."


def accumulate():  # a record of each type's own
    return method("AccumulateCandidates", ov(candidates=list_of(L + "LabelPosition"), line=ro_list(COORDINATE)))


PLACER = implements(LL + "IAlongLinePlacer")


def doubles(*names, set=False):
    return [prop(n, "Double", set=set) for n in names]


TYPES = [
    cls(LL + "CompoundLabelPosition", "CD1E52C7", "CDBD1F6D", base=L + "LabelPosition",
        ctors=[ov(parts=ro_list("SymbolTetragon"), cost="Double")],
        props=[prop("Parts", ro_list("SymbolTetragon")), prop("BoundingRectangle", BOUNDS), prop("Cost", "Double")]),
    cls(LL + "CurvedLinePlacer", "2F78A608", "2F5F87B2", **PLACER,
        ctors=[ov(context="LinePlacerContext", labelWidths=array_of("Double"))], methods=[accumulate()]),
    interface(LL + "IAlongLinePlacer", "BE8D013C", "BE74E2E5", methods=[accumulate()]),
    static_class(LL + "LineGeometryUtils", "609926E9", "60587B92", methods=[
        method("NormalizedAngle", ov(angle="Double"), result="Double", static=True),
        method("Angle", ov(end=COORDINATE, start=COORDINATE), result="Double", static=True),
        method("AngleAnti", ov(end=COORDINATE, start=COORDINATE), result="Double", static=True),
        method("FindLineCircleIntersection", ov(charterStart=COORDINATE, diameter="Double",
                                                segmentStart=COORDINATE, segmentEnd=COORDINATE),
               result=COORDINATE, static=True)]),
    cls(LL + "LinePlacerContext", "4BC18D41", "4B80E2EA", converters={"arg"}, ctors=[ov()],
        props=doubles("CandidatesLimit", "LabelWidth", "LabelHeight", "MaxAngleInside", "MaxAngleOutside",
                      "LineOffset", set=True)),
    cls(LL + "MeasuredLine", "19DFAC50", "19E613CB", converters={"arg"}, ctors=[ov(line=ro_list(COORDINATE))], methods=[
        method("GetPointByDistance", ov(distanceAlongLine="Double"), result=COORDINATE),
        method("GetSegmentIndex", ov(distanceAlongLine="Double"), result="Int32"),
    ], props=[prop("Line", ro_list(COORDINATE)), prop("SegmentLengths", ro_list("Double")),
              prop("DistanceToSegment", ro_list("Double")), prop("MiddleOfLine", "Double"),
              prop("IsClosed", "Boolean"), prop("TotalLineLength", "Double")]),
    cls(LL + "MeasuredLineSegment", "BAB130F8", "BA60D2E5", converters=BOTH,
        ctors=[ov(measuredLine="MeasuredLine", startIndex="Int32", endIndex="Int32")],
        props=doubles("Angle", "AlongLineStart", "AlongLineEnd", "AlongLineCenter", "Length")),
    cls(LL + "ParallelLinePlacer", "7FF76D62", "7F4E36B7", **PLACER,
        ctors=[ov(context="LinePlacerContext", isParallel="Boolean")], methods=[accumulate()]),
    cls(LL + "StraightenSegments", "AEA90FDB", "AE00D82F", ctors=[ov(measuredLine="MeasuredLine")],
        props=[prop("Segments", ro_list("MeasuredLineSegment")), prop("LongestLength", "Double")]),
    cls(LL + "SymbolTetragon", "35C493B0", "353B2460", converters=BOTH,
        ctors=[ov(x="Double", y="Double", width="Double", height="Double", angle="Double", symbolIndex="Int32")],
        methods=[method("Translate", ov(delta=COORDINATE))],
        props=[prop("Angle", "Double"), prop("SymbolIndex", "Int32"), prop("Tetragon", L + "Tetragon")]),
]
