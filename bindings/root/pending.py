"""Root types that the driver classes use, with their identity only so far; their members come with the
issues of their own Parts (datasets, layers, paths, numeric formats)."""
from describe import cls

TYPES = [
    cls("Tarnex.Terrava.AbstractPath", "EE580F08", "EED2800E", converters={"arg", "res"}),
    cls("Tarnex.Terrava.Dataset", "F1017E9E", "F12B7572", converters={"res"}),
    cls("Tarnex.Terrava.PrecisionModel", "5AF1CB50", "5A0B5BA3", converters={"arg", "res"}),
    cls("Tarnex.Terrava.VectorLayer", "19649352", "19CE0548", converters={"arg", "res"}),
]
