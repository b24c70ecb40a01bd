"""The GeoJSON driver module: the driver, its layer (a vector layer read through the vector layer's own
indexer entries) and its options."""
from describe import cls, indexer, method, ov, prop
from _driver_shape import (F, LAYER, PATH, R, SRS, create_layer, file_driver, open_layer, options_class,
                           settable, supports_srs)

G = F + "GeoJson."

TYPES = [
    file_driver(G + "GeoJsonDriver", "5545261E", "75329FB2", [
        open_layer("GeoJsonOptions"),
        method("OpenAsGeoJsonLayer", ov(path="String", options="GeoJsonOptions"),
               ov(path=PATH, options="GeoJsonOptions"), result="GeoJsonLayer"),
        create_layer("GeoJsonOptions"),
        supports_srs(),
    ]),
    cls(G + "GeoJsonLayer", "78587168", "58021170", base=LAYER, converters={"res"},
        enumerable_of=R + "Feature", disposable=True,
        sequence=indexer("ro_infinite", R + "Feature", slots_from=LAYER),
        additional=["_IterableWrapper", "_IDisposableWrapper"], implicit=["_IterableWrapper", "_IDisposableWrapper"],
        props=[prop("GeometryType", "Tarnex.Terrava.Geometries.GeometryType"), prop("Driver", R + "Driver"),
               prop("SpatialReferenceSystem", SRS), prop("Root", R + "JsonNodeLink")]),
    options_class(G + "GeoJsonOptions", "DB1BBA30", "BB1D4D88", settable(
        ("AttributesSkip", "Boolean"), ("GeometryAsCollection", "Boolean"), ("NestedPropertiesSeparator", "String"),
        ("WriteBoundingBoxes", "Boolean"), ("ReadBoundingBoxes", "Boolean"), ("AutoId", R + "AutoIds"),
        ("Name", "String"), ("Description", "String"), ("ArrayAsString", "Boolean"), ("DateAsString", "Boolean"),
        ("WriteUnsetAttribute", "Boolean"))),
]
