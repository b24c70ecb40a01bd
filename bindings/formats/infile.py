"""The in-file driver module."""
from _driver_shape import F, R, options_class, settable, standard_driver

I = F + "InFile."

TYPES = [
    standard_driver(I + "InFileDriver", "6D543BDF", "0DFC1CC1", "InFileOptions"),
    options_class(I + "InFileOptions", "0390043D", "6370CF29", settable(
        ("CountOfFeatureInPart", "Int32"), ("AttributesSkip", "Boolean"), ("GeometryAsCollection", "Boolean"),
        ("NestedPropertiesSeparator", "String"), ("AutoId", R + "AutoIds"), ("ArrayAsString", "Boolean"),
        ("DateAsString", "Boolean"), ("WriteUnsetAttribute", "Boolean"))),
]
