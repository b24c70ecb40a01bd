"""Conversion and saving: their options, attribute converters and the point text conversion."""
from describe import cls, interface, method, ov, prop, ref, static_class

POINT = "Tarnex.Terrava.Geometries.IPoint"
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"

TYPES = [
    cls("Tarnex.Terrava.ConversionOptions", "8B21F563", "8B6B3B65", converters={"arg"}, ctors=[ov()], props=[
        prop("SourceDriverOptions", "DriverOptions", set=True),
        prop("DestinationDriverOptions", "DriverOptions", set=True),
        prop("AttributesConverter", "IAttributesConverter", set=True),
        prop("DestinationSpatialReferenceSystem", SRS, set=True),
    ]),
    cls("Tarnex.Terrava.SavingOptions", "0F1BC511", "0F2574BE", converters={"arg"}, ctors=[ov()], props=[
        prop("DriverOptions", "DriverOptions", set=True),
        prop("SpatialReferenceSystem", SRS, set=True),
        prop("AttributesConverter", "IAttributesConverter", set=True),
    ]),
    cls("Tarnex.Terrava.AttributesConverterActions", "11A1B64E", "117B9989", converters={"arg"}, ctors=[ov()],
        props=[prop("Exclude", "Boolean", set=True)]),
    interface("Tarnex.Terrava.IAttributesConverter", "E5346FC3", "E52E3364", converters={"arg", "res"}, methods=[
        method("ModifyAttribute", ov(attribute="FeatureAttribute", actions="AttributesConverterActions")),
    ]),
    static_class("Tarnex.Terrava.GeoConvert", "B17869BA", "B1525751", methods=[
        method("AsPointText", ov(latitude="Double", longitude="Double", format="PointFormats"),
               ov(point=POINT, format="PointFormats"), result="String", static=True),
        method("ParsePointText", ov(text="String"), result=POINT, static=True),
        method("TryParsePointText", ov(text="String", point=ref(POINT)), result="Boolean", static=True),
    ]),
]
