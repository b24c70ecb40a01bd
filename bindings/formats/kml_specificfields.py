"""The KML specific fields: XML nodes of a KML document that its layer exposes."""
from describe import cls, nullable, ov
from _driver_shape import F, R, settable

S = F + "Kml.SpecificFields."


def field(name, id, hash, props, ctors=()):
    return cls(S + name, id, hash, base=R + "XmlNodeLink", converters={"arg", "res"}, ctors=ctors, props=props)


def box(name, id, hash):
    return field(name, id, hash, settable(
        ("North", "Double"), ("South", "Double"), ("East", "Double"), ("West", "Double"),
        ("MinAltitude", nullable("Double")), ("MaxAltitude", nullable("Double")), ("Rotation", nullable("Double"))))


TYPES = [
    field("IconInfo", "5BA1BF83", "5BDD3682", settable(("Href", "String")), ctors=[ov(link=R + "NodeLink")]),
    field("KmlGroundOverlayInfo", "3D0C6AED", "3DC83356", settable(
        ("Name", "String"), ("Visibility", "Boolean"), ("Icon", "IconInfo"), ("LatLonBox", "KmlLatLonBox"),
        ("DrawOrder", "Double"))),
    box("KmlLatLonAltBox", "1CD5EC41", "1CB199D7"),
    box("KmlLatLonBox", "357CA865", "35384B2E"),
    field("KmlLodSettings", "8EA46D39", "8E2080E8", settable(
        ("MinLodPixels", "Int32"), ("MaxLodPixels", "Int32"), ("MinFadeExtent", "Int32"), ("MaxFadeExtent", "Int32"))),
    field("KmlNetworkLinkInfo", "44B88540", "44B4EBA9", settable(("Link", "LinkInfo"), ("Region", "KmlRegionInfo"))),
    field("KmlRegionInfo", "B2846385", "B2A0BAD5", settable(
        ("LatLonAltBox", "KmlLatLonAltBox"), ("Lod", "KmlLodSettings"), ("Id", "String"))),
    field("LinkInfo", "18D6BDD2", "181235D1", settable(("Href", "String"))),
]
