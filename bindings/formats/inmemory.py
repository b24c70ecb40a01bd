"""The in-memory driver module: its creating members come first, and none of its own overloads takes a
path string or options of its own."""
from describe import method, ov
from _driver_shape import (DRIVER_OPTIONS, F, FILE_DRIVER, LAYER, PATH, R, SRS, create_layer, file_driver,
                           supports_srs)

TYPES = [
    file_driver(F + "InMemory.InMemoryDriver", "05975A3D", "A5502022", [
        create_layer(None, own=[ov(path=PATH, options=DRIVER_OPTIONS, spatialReferenceSystem=SRS),
                                ov(featuresSequence=R + "FeaturesSequence"), ov(spatialReferenceSystem=SRS), ov()]),
        method("OpenLayer", ov(path=PATH, options=DRIVER_OPTIONS), result=LAYER,
               inherited=[(FILE_DRIVER, "OpenLayer", k) for k in range(3)]),
        supports_srs(),
    ]),
]
