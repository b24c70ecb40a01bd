"""Element types of generic collections, with their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, interface, struct

L = "Tarnex.Terrava.Labeling."
BOTH = {"arg", "res"}

TYPES = [
    cls(L + "LabelPosition", "1C7E6829", "7C72DEFA", converters=BOTH, pending=True),
    cls(L + "PlacedLabel", "22FD29FF", "8284A69D", converters={"res"}, pending=True),
    cls(L + "Line.SymbolTetragon", "35C493B0", "353B2460", converters=BOTH, pending=True),
    cls(L + "Line.MeasuredLineSegment", "BAB130F8", "BA60D2E5", converters=BOTH, pending=True),
    cls("Tarnex.Terrava.Painting.PlacedCharacter", "A9465382", "89AB50BB", converters={"arg"}, pending=True),
]
