"""Element types of generic collections, with their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, interface, struct

R = "Tarnex.Terrava.Rendering."
BOTH = {"arg", "res"}

TYPES = [
    cls(R + "MapLayer", "30FFD793", "10D4F22B", converters=BOTH, pending=True),
    cls(R + "Symbolizers.VectorSymbolizer", "239B81A7", "63B332B2", converters=BOTH, pending=True),
    cls(R + "Symbolizers.Rule", "46BDA7EC", "864EEFBD", converters=BOTH, pending=True),
    cls(R + "Labelings.LabelingRule", "7CCC1161", "BCCDDA91", converters=BOTH, pending=True),
    struct(R + "Measurement", "7589C93D", "D5792BD7", converters=BOTH, pending=True),
    # Not an element: the geometries' images take one.
    cls(R + "Renderer", "BA69D38C", "5AAC7EDE", converters={"arg"}, pending=True),
]
