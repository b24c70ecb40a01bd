"""The GDAL driver module: two own open_layer overloads and one own create_layer overload before
FileDriver's shared attempts; options made with a temporary directory."""
from describe import cls, method, ov, prop
from _driver_shape import (DRIVER_OPTIONS, F, FILE_DRIVER, LAYER, PATH, SRS, create_layer, file_driver, settable,
                           supports_srs)

G = F + "GDAL."

TYPES = [
    file_driver(G + "GdalDriver", "75D8087E", "D55DDE8A", [
        method("OpenLayer", ov(path="String", options="GdalOptions"), ov(path=PATH, options=DRIVER_OPTIONS),
               result=LAYER, inherited=[(FILE_DRIVER, "OpenLayer", k) for k in range(3)]),
        create_layer(None, own=[ov(path=PATH, options=DRIVER_OPTIONS, spatialReferenceSystem=SRS)]),
        supports_srs(),
    ]),
    cls(G + "GdalOptions", "BB33BE9B", "5B28E9B4", base=DRIVER_OPTIONS, converters={"arg"},
        ctors=[ov(tempDirectory="String")],
        props=[prop("PathToTempFile", "String")] + settable(("FileName", "String"))),
]
