"""The MapInfo TAB and MapInfo interchange driver modules. The interchange driver has no own (path,
options) creating overload; its (str path, options, reference system) one comes last."""
from describe import ov
from _driver_shape import DRIVER_OPTIONS, F, PATH, SRS, options_class, settable, standard_driver

T = F + "MapInfoTab."
I = F + "MapInfoInterchange."
MIF = "MapInfoInterchangeOptions"

TYPES = [
    standard_driver(T + "MapInfoTabDriver", "1DF635BE", "5D5FECD8", "MapInfoTabOptions"),
    options_class(T + "MapInfoTabOptions", "333A0E52", "F319C588", settable(
        ("TextStringAttribute", "String"), ("BlockSize", "Int32"), ("IsIgnoreWrongData", "Boolean"))),
    standard_driver(I + "MapInfoInterchangeDriver", "95017E0D", "D50970C4", MIF, create=[
        ov(path="String", options=MIF), ov(path=PATH, options=DRIVER_OPTIONS, spatialReferenceSystem=SRS),
        ov(path=PATH, options=MIF, spatialReferenceSystem=SRS), ov(path="String", options=MIF, spatialReferenceSystem=SRS)]),
    options_class(I + MIF, "9B164A5A", "5BB4A015", settable(
        ("TextStringAttribute", "String"), ("Delimiter", "String"), ("Charset", "String"))),
]
