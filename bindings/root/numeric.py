"""How coordinates are written as text and how precisely they are stored."""
from describe import cls, field, method, ov, prop

TYPES = [
    cls("Tarnex.Terrava.NumericFormat", "03CCB79C", "03D66649", converters={"arg", "res"},
        methods=[method("General", ov(precision="Int32"), result="NumericFormat", static=True),
                 method("Flat", ov(significantDigits="Int32"), result="NumericFormat", static=True)],
        statics=[field("RoundTrip", "NumericFormat")]),
    cls("Tarnex.Terrava.PrecisionModel", "5AF1CB50", "5A0B5BA3", converters={"arg", "res"},
        methods=[method("Rounding", ov(significantDigits="Int32"), result="PrecisionModel", static=True),
                 method("Equals", ov(other="PrecisionModel"), result="Boolean")],
        props=[prop("IsExact", "Boolean"), prop("IsRounding", "Boolean"), prop("SignificantDigits", "Int32")],
        statics=[field("Exact", "PrecisionModel")]),
]
