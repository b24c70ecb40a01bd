"""The OSM XML driver module. Its create_layer has no own (path, options) overload: FileDriver's shared
attempt serves that argument list."""
from describe import ov
from _driver_shape import (DRIVER_OPTIONS, F, PATH, SRS, create_layer, file_driver, open_layer, options_class,
                           settable, supports_srs)

O = F + "OsmXml."
OPTIONS = "OsmXmlOptions"

TYPES = [
    file_driver(O + "OsmXmlDriver", "75214CEC", "D5B1CF9C", [
        open_layer(OPTIONS),
        create_layer(OPTIONS, own=[ov(path="String", options=OPTIONS),
                                   ov(path=PATH, options=DRIVER_OPTIONS, spatialReferenceSystem=SRS),
                                   ov(path="String", options=OPTIONS, spatialReferenceSystem=SRS),
                                   ov(path=PATH, options=OPTIONS, spatialReferenceSystem=SRS)]),
        supports_srs(),
    ]),
    options_class(O + "OsmXmlOptions", "BB242178", "5B9CECBA", settable(
        ("ReportAllNodes", "Boolean"), ("ReportAllWays", "Boolean"), ("ReportCommonAttributes", "Boolean"),
        ("WriteCommonAttributes", "Boolean"))),
]
