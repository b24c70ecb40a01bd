"""The Esri JSON driver module. Its driver declares the creating members before the opening ones."""
from _driver_shape import F, create_layer, file_driver, open_layer, options_class, settable, supports_srs

E = F + "EsriJson."

TYPES = [
    file_driver(E + "EsriJsonDriver", "4D706951", "ED73F1B2",
                [create_layer("EsriJsonOptions"), open_layer("EsriJsonOptions"), supports_srs()]),
    options_class(E + "EsriJsonOptions", "2369A62E", "837BBA1C", settable(("NestedPropertiesSeparator", "String"))),
]
