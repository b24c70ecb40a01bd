"""The file geodatabase driver module: a driver that declares every FileDriver member again, its options
and the coordinate precision grid."""
from describe import cls, method, nullable, ov, prop
from _driver_shape import (DRIVER_OPTIONS, F, FILE_DRIVER, LAYER, PATH, R, SRS, create_layer, options_class,
                           settable, supports_srs)

G = F + "FileGdb."
OPTIONS = "FileGdbOptions"
DATASET = R + "Dataset"
POINT = "Tarnex.Terrava.Geometries.IPoint"


def three(name, result, shared):
    """(str, own options), (path, DriverOptions), (path, own options), then FileDriver's `shared`."""
    return method(name, ov(path="String", options=OPTIONS), ov(path=PATH, options=DRIVER_OPTIONS),
                  ov(path=PATH, options=OPTIONS), result=result,
                  inherited=[(FILE_DRIVER, name, k) for k in range(shared)])


TYPES = [
    cls(G + "FileGdbCoordinatePrecisionGrid", "C7A99BD9", "2760C934", converters={"arg", "res"}, ctors=[ov()],
        methods=[method("CreateFromRectangle", ov(p1=POINT, p2=POINT), result="FileGdbCoordinatePrecisionGrid",
                        static=True)],
        props=settable(*[(p, nullable("Double")) for p in ("XOrigin", "YOrigin", "ZOrigin", "MOrigin", "XYScale",
                                                           "ZScale", "MScale")])),
    cls(G + "FileGdbDriver", "A5D01C97", "C580744F", base=FILE_DRIVER, converters={"res"}, methods=[
        three("OpenDataset", DATASET, 3),
        three("OpenLayer", LAYER, 3),
        method("EditLayer", ov(path=PATH, options=DRIVER_OPTIONS), result=LAYER,
               inherited=[(FILE_DRIVER, "EditLayer", 0)]),
        create_layer(OPTIONS, own=[ov(path="String", options=OPTIONS),
                                   ov(path="String", options=OPTIONS, spatialReferenceSystem=SRS),
                                   ov(path=PATH, options=DRIVER_OPTIONS, spatialReferenceSystem=SRS),
                                   ov(path=PATH, options=OPTIONS, spatialReferenceSystem=SRS)]),
        three("CreateDataset", DATASET, 3),
        supports_srs(),
    ], props=[prop(p, "Boolean") for p in ("CanOpenDatasets", "CanCreateDatasets", "CanCreateLayers", "CanOpenLayers")]),
    options_class(G + OPTIONS, "2B01D76D", "0B05BED4", settable(
        ("ObjectIdFieldName", "String"), ("GeometryFieldName", "String"),
        ("ExpectedGeometryType", nullable("Tarnex.Terrava.Geometries.GeometryType")), ("HasZ", "Boolean"),
        ("HasM", "Boolean"), ("XYTolerance", nullable("Double")), ("ZTolerance", nullable("Double")),
        ("MTolerance", nullable("Double")), ("CoordinatePrecisionGrid", "FileGdbCoordinatePrecisionGrid"),
        ("EnsureValidCoordinatesRange", "Boolean"))),
]
