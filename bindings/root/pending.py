"""Root types that the driver classes use, with their identity only so far; their members come with the
issues of their own types (options, styles, attribute converters, paths, numeric formats)."""
from describe import cls, interface

TYPES = [
    cls("Tarnex.Terrava.ConversionOptions", "8B21F563", "8B6B3B65", converters={"arg"}),
    cls("Tarnex.Terrava.SavingOptions", "0F1BC511", "0F2574BE", converters={"arg"}),
    interface("Tarnex.Terrava.IAttributesConverter", "E5346FC3", "E52E3364", converters={"arg", "res"}),
    cls("Tarnex.Terrava.PrecisionModel", "5AF1CB50", "5A0B5BA3", converters={"arg", "res"}),
]
