"""The GeoJSON sequence driver module."""
from _driver_shape import F, R, options_class, settable, standard_driver

S = F + "GeoJsonSeq."

TYPES = [
    standard_driver(S + "GeoJsonSeqDriver", "C5E9B855", "05C24772", "GeoJsonSeqOptions"),
    options_class(S + "GeoJsonSeqOptions", "0B16D7D2", "CB8C5D1E", settable(
        ("AttributesSkip", "Boolean"), ("GeometryAsCollection", "Boolean"), ("NestedPropertiesSeparator", "String"),
        ("AutoId", R + "AutoIds"), ("ArrayAsString", "Boolean"), ("DateAsString", "Boolean"),
        ("WriteUnsetAttribute", "Boolean"))),
]
