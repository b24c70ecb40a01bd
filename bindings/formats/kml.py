"""The KML driver package: the driver, its layer (with an indexer of its own and no length, live lists of
its regions, ground overlays and network links, and its features as an array) and its options."""
from describe import array_of, cls, enum, indexer, list_of, method, ov, prop
from _driver_shape import F, LAYER, PATH, R, SRS, create_layer, file_driver, open_layer, options_class, settable, \
    supports_srs

K = F + "Kml."
FIELDS = K + "SpecificFields."

TYPES = [
    file_driver(K + "KmlDriver", "95FB2338", "D5E046F4", [
        open_layer("KmlOptions"), create_layer("KmlOptions"), supports_srs(),
        method("OpenAsKmlLayer", ov(path=PATH, options="KmlOptions"), result="KmlLayer"),
    ]),
    cls(K + "KmlLayer", "38FDB3E1", "F8A7066B", base=LAYER, converters={"res"},
        enumerable_of=R + "Feature", disposable=True, sequence=indexer("ro_infinite", R + "Feature"),
        additional=["_IterableWrapper", "_IDisposableWrapper"], implicit=["_IterableWrapper", "_IDisposableWrapper"],
        props=[prop("Root", R + "XmlNodeLink"), prop("RegionList", list_of(FIELDS + "KmlRegionInfo")),
               prop("GroundOverlayList", list_of(FIELDS + "KmlGroundOverlayInfo")),
               prop("NetworkLinkList", list_of(FIELDS + "KmlNetworkLinkInfo")),
               prop("GeometryType", "Tarnex.Terrava.Geometries.GeometryType"), prop("Driver", R + "Driver"),
               prop("SpatialReferenceSystem", SRS), prop("Features", array_of(R + "Feature", by_handle=True)),
               prop("Count", "Int32")]),
    options_class(K + "KmlOptions", "9BA081E5", "5BE334C5", settable(
        ("SymbolToReplaceInvalidChars", "Char"), ("DocumentId", "String"), ("AutoId", R + "AutoIds"),
        ("AltitudeMode", "AltitudeModes"))),
]

ENUMS = [
    enum(K + "AltitudeModes", "2163A05B", "61D100D9", converters={"arg", "res"}, members=[
        ("None", 0), ("RelativeToGround", 1), ("ClampToGround", 2), ("Absolute", 3)]),
]
