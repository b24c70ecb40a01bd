"""The options of an SLD style import."""
from describe import cls, ov
from _shared import R, settable

TYPES = [
    cls(R + "Sld.SldImportOptions", "2C893038", "6C9EC0EC", converters={"arg"}, ctors=[ov()],
        props=settable(("LoadInternetResources", "Boolean"))),
]
