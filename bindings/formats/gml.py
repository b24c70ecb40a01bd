"""The GML driver module: its create_layer has a fifth own overload (str path, options, reference system)."""
from _driver_shape import F, options_class, settable, standard_driver

G = F + "Gml."

TYPES = [
    standard_driver(G + "GmlDriver", "05729C4E", "45440B74", "GmlOptions", with_str_srs=True),
    options_class(G + "GmlOptions", "CBBCF938", "8B34BF36", settable(
        ("LoadSchemasFromInternet", "Boolean"), ("NestedPropertiesSeparator", "String"),
        ("SchemaLocation", "String"), ("ApplicationNamespace", "String"), ("RestoreSchema", "Boolean"))),
]
