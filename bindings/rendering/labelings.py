"""The labelings: the null and simple labelings, the label placements and the rule-based labeling with
its rules; with the module's three enumerations."""
from describe import cls, enum, field, indexer, method, ov, prop
from _shared import BOTH, COLOR, LAB, LABELING, MEASUREMENT, SYM, copyable, members, settable

PLACEMENT = LAB + "LabelPlacement"
ITERABLE = ["_IterableWrapper"]


def clone():
    """Every placement's copy comes back as the base placement."""
    return [method("Clone", ov(), result=PLACEMENT)]


TYPES = [
    cls(LABELING, "522B9EDE", "92136AAD", converters=BOTH, statics=[field("Null", "NullLabeling")]),
    cls(LAB + "NullLabeling", "A17BE92A", "E134F78B", base=LABELING, converters={"res"},
        statics=[field("Instance", "NullLabeling")]),
    # A positional None is a null label attribute; it reaches the copy constructor only as `other`.
    cls(LAB + "SimpleLabeling", "4C3297A3", "8CFACCED", base=LABELING, converters=BOTH,
        ctors=[ov(), ov(labelAttribute="String"), ov(other="SimpleLabeling")],
        methods=[method("Clone", ov(), result="SimpleLabeling")],
        props=settable(("LabelAttribute", "String"), ("FontFamily", "String"), ("FontStyle", "FontStyle"),
                       ("FontSize", MEASUREMENT), ("FontColor", COLOR), ("HaloSize", MEASUREMENT),
                       ("HaloColor", COLOR), ("MultipartMode", "MultipartMode"), ("Placement", PLACEMENT),
                       ("Priority", "Int32"))),
    cls(PLACEMENT, "23DD01AB", "63F4C67D", converters=BOTH, methods=clone()),
    cls(LAB + "PointLabelPlacement", "D7901605", "97E7E202", base=PLACEMENT, converters={"arg"},
        ctors=copyable("PointLabelPlacement"), methods=clone(),
        props=settable(("HorizontalAnchorPoint", SYM + "HorizontalAnchor"),
                       ("VerticalAnchorPoint", SYM + "VerticalAnchor"), ("HorizontalOffset", MEASUREMENT),
                       ("VerticalOffset", MEASUREMENT), ("Rotation", "Double"))),
    cls(LAB + "LineLabelPlacement", "7DD8FB94", "BDFD634E", base=PLACEMENT, converters={"arg"},
        ctors=copyable("LineLabelPlacement"), methods=clone(),
        props=settable(("Offset", MEASUREMENT), ("Alignment", "LineLabelAlignment"), ("MaxAngleDelta", "Double"))),
    cls(LAB + "LabelingRule", "7CCC1161", "BCCDDA91", converters=BOTH,
        methods=[method("CreateElseRule", ov(labeling=LABELING), result="LabelingRule", static=True)],
        props=[prop("IsElseRule", "Boolean"), prop("IsFilterRule", "Boolean"), prop("Labeling", LABELING)]),
    cls(LAB + "RuleBasedLabeling", "854CEE1F", "4506165B", base=LABELING, additional=ITERABLE, implicit=ITERABLE,
        sequence=indexer("ro_list", "LabelingRule"), ctors=[ov()],
        methods=[method("AddElseRule", ov(labeling=LABELING)), method("Add", ov(rule="LabelingRule"))]),
]

ENUMS = [
    enum(LAB + "FontStyle", "28BF8D04", "E8C76082",
         [("Regular", 0), ("Bold", 1), ("Italic", 2), ("Underline", 4), ("Strikeout", 8)], flags=True,
         converters=BOTH),
    enum(LAB + "LineLabelAlignment", "8BDF34E4", "CBFC7D56", members("Horizontal", "Parallel", "Curved"),
         converters=BOTH),
    enum(LAB + "MultipartMode", "11C7AEDE", "D12F1B8D", members("All", "Any", "Largest"), converters=BOTH),
]
