"""The GPX driver module."""
from describe import prop
from _driver_shape import F, options_class, settable, standard_driver

G = F + "Gpx."

TYPES = [
    standard_driver(G + "GpxDriver", "F53BBAFF", "3582B3DB", "GpxOptions"),
    options_class(G + "GpxOptions", "3B03EB1D", "FBE588D4", settable(
        ("ZAttribute", "String"), ("MAttribute", "String"), ("ReadNestedAttributes", "Boolean"))
        + [prop("NestedAttributeSeparator", "String")]),
]
