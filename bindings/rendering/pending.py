"""Rendering types the geometries use, with their identity only so far; their members come with the
rendering issues."""
from describe import cls, struct

TYPES = [
    struct("Tarnex.Terrava.Rendering.Measurement", "7589C93D", "D5792BD7", converters={"arg"}),
    cls("Tarnex.Terrava.Rendering.Renderer", "BA69D38C", "5AAC7EDE", converters={"arg"}),
    cls("Tarnex.Terrava.Rendering.Symbolizers.VectorSymbolizer", "239B81A7", "63B332B2", converters={"arg"}),
]
