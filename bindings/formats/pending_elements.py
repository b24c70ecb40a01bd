"""Element types of generic collections, with their identity only (pending: the area's full description
replaces each). Ids from the element table of bindings/generic/elements.py."""
from describe import cls, interface, struct

K = "Tarnex.Terrava.Formats.Kml."
BOTH = {"arg", "res"}

TYPES = [
    cls(K + "SpecificFields.KmlGroundOverlayInfo", "3D0C6AED", "3DC83356", converters=BOTH, pending=True),
    cls(K + "SpecificFields.KmlNetworkLinkInfo", "44B88540", "44B4EBA9", converters=BOTH, pending=True),
    cls(K + "SpecificFields.KmlRegionInfo", "B2846385", "B2A0BAD5", converters=BOTH, pending=True),
    cls(K + "Styles.KmlItemIcon", "CF128A27", "EF4B6B6A", converters=BOTH, pending=True),
]
