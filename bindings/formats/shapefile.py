"""The shapefile driver module."""
from _driver_shape import F, options_class, settable, standard_driver

S = F + "Shapefile."

TYPES = [
    standard_driver(S + "ShapefileDriver", "05BE3435", "45844230", "ShapefileOptions"),
    options_class(S + "ShapefileOptions", "CBE8A8F9", "8B74E83D", settable(("IsIgnoreWrongData", "Boolean"))),
]
