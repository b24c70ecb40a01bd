"""Point text conversion."""
from describe import method, ov, ref, static_class

POINT = "Tarnex.Terrava.Geometries.IPoint"

TYPES = [
    static_class("Tarnex.Terrava.GeoConvert", "B17869BA", "B1525751", methods=[
        method("AsPointText", ov(latitude="Double", longitude="Double", format="PointFormats"),
               ov(point=POINT, format="PointFormats"), result="String", static=True),
        method("ParsePointText", ov(text="String"), result=POINT, static=True),
        method("TryParsePointText", ov(text="String", point=ref(POINT)), result="Boolean", static=True),
    ]),
]
