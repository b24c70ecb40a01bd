"""The GeoPackage driver module: a driver that can be made from Python, the GeoPackage dataset (a
Dataset whose static `open` and `create_layer` end in Dataset's shared attempts) and the tile options."""
from describe import cls, method, ov, prop
from _driver_shape import CAPABILITIES, DRIVER_OPTIONS, F, FILE_DRIVER, LAYER, PATH, R, SRS, file_driver, supports_srs

G = F + "GeoPackage."
OPTIONS = G + "GeoPackageOptions"
DATASET = G + "GeoPackageDataset"
TILES = F + "XyzTile.XyzTiles"


def dataset_group(name, shared):
    """(path, DriverOptions) giving a Dataset, (path, own options) giving a GeoPackageDataset, then
    FileDriver's `shared`."""
    return method(name, ov(path=PATH, options=DRIVER_OPTIONS), ov(path=PATH, options=OPTIONS),
                  result=[R + "Dataset", DATASET], inherited=[(FILE_DRIVER, name, k) for k in range(shared)])


TYPES = [
    cls(DATASET, "0114E04A", "E180511F", base=R + "Dataset", converters={"res"}, disposable=True,
        additional=["_IDisposableWrapper"], implicit=["_IDisposableWrapper"],
        ctors=[ov(path=PATH, options=OPTIONS)],
        methods=[
            method("OpenLayerAt", ov(index="Int32", options=DRIVER_OPTIONS), ov(index="Int32", options=OPTIONS),
                   result=LAYER),
            method("Open", ov(path=PATH, options=OPTIONS), result=DATASET, static=True,
                   inherited=[(R + "Dataset", "Open", k) for k in range(4)]),
            method("CreateLayer", ov(name="String", options=DRIVER_OPTIONS, spatialReferenceSystem=SRS),
                   ov(name="String", options=OPTIONS, spatialReferenceSystem=SRS), result=LAYER,
                   inherited=[(R + "Dataset", "CreateLayer", k) for k in range(4)]),
            method("EditLayer", ov(name="String", options=DRIVER_OPTIONS, spatialReferenceSystem=SRS), result=LAYER),
            method("EditLayerAt", ov(index="Int32", options=DRIVER_OPTIONS, spatialReferenceSystem=SRS), result=LAYER),
            method("GetLayerName", ov(index="Int32"), result="String"),
            method("GetTileLayerName", ov(index="Int32"), result="String"),
            method("OpenLayer", ov(name="String", options=DRIVER_OPTIONS), result=LAYER),
            method("OpenTileLayer", ov(name="String", options=OPTIONS), result=TILES),
            method("OpenTileLayerAt", ov(index="Int32", options=OPTIONS), result=TILES),
            method("CreateGeoPackage", ov(path="String", options=OPTIONS), result=DATASET, static=True),
            method("CreateTileLayer", ov(name="String", pathToRasterImage="String", options=G + "GeoPackageTileOptions",
                                         spatialReferenceSystem=SRS)),
        ],
        props=[prop("Driver", R + "Driver"), prop("LayersCount", "Int32"), prop("TileLayersCount", "Int32"),
               prop("CanCreateLayers", "Boolean"), prop("CanRemoveLayers", "Boolean")]),
    file_driver(G + "GeoPackageDriver", "1D8266F8", "3D4DA578", [
        method("CreateLayer", ov(path=PATH, options=DRIVER_OPTIONS, spatialReferenceSystem=SRS), result=LAYER,
               inherited=[(FILE_DRIVER, "CreateLayer", k) for k in range(7)]),
        method("OpenLayer", ov(path=PATH, options=DRIVER_OPTIONS), result=LAYER,
               inherited=[(FILE_DRIVER, "OpenLayer", k) for k in range(3)]),
        dataset_group("OpenDataset", 3),
        dataset_group("CreateDataset", 3),
        supports_srs(),
    ], capabilities=CAPABILITIES + ("CanOpenDatasets",), ctors=[ov()]),
    cls(OPTIONS, "33A6AF6A", "139CDFC6", base=DRIVER_OPTIONS, ctors=[ov()], converters={"arg"}),
    cls(G + "GeoPackageTileMatrixSet", "AE4CF296", "0EA4C337", base=R + "Extent", converters={"arg", "res"},
        ctors=[ov(), ov(xMin="Double", yMin="Double", xMax="Double", yMax="Double")],
        props=[prop("SrsId", "Int32", set=True)]),
    cls(G + "GeoPackageTileOptions", "976FECA9", "B715F39A", converters={"arg"},
        ctors=[ov(), ov(tileMatrixSet="GeoPackageTileMatrixSet")], props=[prop("TileMatrixSet", "GeoPackageTileMatrixSet")]),
]
