"""The CSV driver module: a driver that can also be made from Python, and its options."""
from describe import ov
from _driver_shape import F, options_class, settable, standard_driver

C = F + "Csv."

TYPES = [
    standard_driver(C + "CsvDriver", "C5A0DB32", "05B71FE7", "CsvOptions", ctors=[ov()]),
    options_class(C + "CsvOptions", "0B254A7F", "CB09B3DF", settable(
        ("Delimiter", "Char"), ("DoubleQuoteEscape", "Char"), ("StartLineNumber", "Int32"),
        ("HasAttributeNames", "Boolean"), ("ColumnX", "String"), ("ColumnY", "String"), ("ColumnZ", "String"),
        ("ColumnM", "String"), ("ColumnWkt", "String"))),
]
