"""The KML driver package: the driver, its layer (with an indexer of its own and no length) and its
options. The layer's region, ground overlay and network link lists and its feature array wait for the
generic list and array wrappers."""
from describe import cls, enum, indexer, method, ov, prop
from _driver_shape import F, LAYER, PATH, R, SRS, create_layer, file_driver, open_layer, options_class, settable, \
    supports_srs

K = F + "Kml."

TYPES = [
    file_driver(K + "KmlDriver", "95FB2338", "D5E046F4", [
        open_layer("KmlOptions"), create_layer("KmlOptions"), supports_srs(),
        method("OpenAsKmlLayer", ov(path=PATH, options="KmlOptions"), result="KmlLayer"),
    ]),
    cls(K + "KmlLayer", "38FDB3E1", "F8A7066B", base=LAYER, converters={"res"},
        enumerable_of=R + "Feature", disposable=True, sequence=indexer("ro_infinite", R + "Feature"),
        additional=["_IterableWrapper", "_IDisposableWrapper"], implicit=["_IterableWrapper", "_IDisposableWrapper"],
        props=[prop("Root", R + "XmlNodeLink"), prop("GeometryType", "Tarnex.Terrava.Geometries.GeometryType"),
               prop("Driver", R + "Driver"), prop("SpatialReferenceSystem", SRS), prop("Count", "Int32")]),
    options_class(K + "KmlOptions", "9BA081E5", "5BE334C5", settable(
        ("SymbolToReplaceInvalidChars", "Char"), ("DocumentId", "String"), ("AutoId", R + "AutoIds"),
        ("AltitudeMode", "AltitudeModes"))),
]

ENUMS = [
    enum(K + "AltitudeModes", "2163A05B", "61D100D9", converters={"arg", "res"}, members=[
        ("None", 0), ("RelativeToGround", 1), ("ClampToGround", 2), ("Absolute", 3)]),
]
