"""The KML styles: property bags made empty and filled from Python, and their enumerations. Colours
cross as the drawing companion's colour records; a list style's item icons as a read-only list."""
from describe import cls, companion, enum, ov, ro_list
from _driver_shape import R, F, settable

S = F + "Kml.Styles."
COLOR = "System.Drawing.Color"
COLOR_STYLE = "KmlAbstractColorStyle"


def style(name, id, hash, props, base=None, converters=("arg", "res"), **rest):
    return cls(S + name, id, hash, base=base, ctors=[ov()], converters=set(converters), props=settable(*props),
               **rest)


TYPES = [
    companion(COLOR, "52DA2AC5_Color", record="ShlColorObject"),
    style(COLOR_STYLE, "9BBFB6B3", "FB305F06", [("Color", COLOR), ("ColorMode", "KmlColorModes")], converters=()),
    style("KmlBalloonStyle", "F37AAC82", "93BE0E98", [
        ("BackgroundColor", COLOR), ("TextColor", COLOR), ("Text", "String"), ("DisplayMode", "KmlDisplayModes")]),
    style("KmlCoordinate", "0372A166", "631D31E4", [
        ("X", "Double"), ("Y", "Double"), ("XUnits", "KmlUnits"), ("YUnits", "KmlUnits")]),
    style("KmlFeatureStyle", "42A932D7", "62C8BF78", [
        ("Line", "KmlLineStyle"), ("Polygon", "KmlPolygonStyle"), ("Icon", "KmlIconStyle"), ("Label", "KmlLabelStyle"),
        ("Balloon", "KmlBalloonStyle"), ("List", "KmlListStyle")],
        base=R + "FeatureStyle", converters=(), additional=[R + "IFeatureStyle"], implicit=[R + "IFeatureStyle"]),
    style("KmlIconResource", "40595D31", "E01BA7A5", [("Href", "String")]),
    style("KmlIconStyle", "9D4DC448", "FDD49B2F", [
        ("Scale", "Double"), ("Heading", "Double"), ("Resource", "KmlIconResource"), ("HotSpot", "KmlCoordinate")],
        base=COLOR_STYLE),
    style("KmlItemIcon", "CF128A27", "EF4B6B6A", [
        ("State", "KmlItemIconStates"), ("SubState", "KmlItemIconStates"), ("Href", "String")]),
    style("KmlLabelStyle", "9806607A", "380AD726", [("Scale", "Double")], base=COLOR_STYLE),
    style("KmlLineStyle", "C82282FE", "A859668A", [("Width", "Double")], base=COLOR_STYLE),
    style("KmlListStyle", "BCFF92D0", "9C03AE10", [
        ("ItemType", "KmlItemTypes"), ("BackgroundColor", COLOR), ("ItemIcons", ro_list(S + "KmlItemIcon")),
        ("MaxSnippetLines", "Int32")]),
    style("KmlPolygonStyle", "8ABC2B8B", "2ACDD875", [("Fill", "Boolean"), ("Outline", "Boolean")],
          base=COLOR_STYLE),
]


def members(*names):
    return [(n, i) for i, n in enumerate(names)]


ENUMS = [
    enum(S + "KmlColorModes", "BCA22102", "5C968783", members("Normal", "Random"), converters={"arg", "res"}),
    enum(S + "KmlDisplayModes", "FBA00967", "1B32E03B", members("Show", "Hide"), converters={"arg", "res"}),
    enum(S + "KmlItemIconStates", "F3F99577", "D3C3499E",
         members("None", "Open", "Closed", "Error", "Fetching0", "Fetching1", "Fetching2"), converters={"arg", "res"}),
    enum(S + "KmlItemTypes", "2F8FC1FD", "0F93DC3D", members("RadioFolder", "Check", "CheckHideChildren", "CheckOffOnly"),
         converters={"arg", "res"}),
    enum(S + "KmlUnits", "54636113", "F4859F7C", members("Pixels", "Fraction", "InsetPixels"), converters={"arg", "res"}),
]
