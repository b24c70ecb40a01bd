"""The TopoJSON driver module."""
from describe import cls, nullable, ov, prop
from _driver_shape import F, options_class, settable, standard_driver

T = F + "TopoJson."

TYPES = [
    standard_driver(T + "TopoJsonDriver", "356DA6B9", "D5E4964E", "TopoJsonOptions"),
    options_class(T + "TopoJsonOptions", "FB482977", "5B87EEF9", settable(
        ("NestedPropertiesSeparator", "String"), ("ObjectNameAttribute", "String"),
        ("DefaultObjectName", "String"), ("Transform", "TopoJsonTransform"),
        ("QuantizationNumber", nullable("Int32")))),
    cls(T + "TopoJsonTransform", "EF1F7DB2", "4F083900", converters={"arg", "res"},
        ctors=[ov(xTranslate="Double", yTranslate="Double", xScale="Double", yScale="Double")],
        props=settable(("XTranslate", "Double"), ("YTranslate", "Double"), ("XScale", "Double"),
                       ("YScale", "Double"))),
]
