"""The image metadata module: a reader of an image's artist, description, modification date, size and
location, by reference one at a time or all at once, written back to a file or a stream."""
from describe import cls, enum, implements, method, ov, prop, ref

M = "Tarnex.Terrava.ImageMetadata."
BOTH = {"arg", "res"}


def try_get(name, param, type, **release):
    """TryGet<name>(ref <param>) -> bool."""
    return method("TryGet" + name, ov((param, ref(type, **release))), result="Boolean")


ENUMS = [
    enum(M + "ImageFormat", "CB1093E1", "8BFF261F", converters={"arg"}, members=[
        ("MEMORY_BMP", 0), ("BMP", 1), ("EMF", 2), ("WMF", 3), ("GIF", 4), ("JPEG", 5), ("PNG", 6), ("TIFF", 7),
        ("EXIF", 8), ("ICON", 9)]),
]

TYPES = [
    cls(M + "GeoLocation", "CF83F8AE", "8FB9577A", converters=BOTH,
        props=[prop("Latitude", "Double"), prop("Longitude", "Double")]),
    cls(M + "ImageData", "38CEACBB", "F86BD8BA", converters={"res"},
        props=[prop("Artist", "String"), prop("Description", "String"), prop("ModifyDate", "DateTime"),
               prop("ImageSize", "ImageSize"), prop("GeoLocation", "GeoLocation")]),
    cls(M + "ImageMetadataReader", "D8B02AC4", "982635A1", converters={"res"}, disposable=True,
        **implements("_IDisposableWrapper"),
        methods=[method("Save", ov(fileName="String"), ov(fileName="String", format="ImageFormat"), ov(stream="Stream"),
                        ov(stream="Stream", format="ImageFormat")),
                 method("GetReader", ov(fileName="String"), ov(stream="Stream"), result="ImageMetadataReader",
                        static=True),
                 try_get("Artist", "artist", "String"), method("SetArtist", ov(artist="String")),
                 try_get("Description", "description", "String"), method("SetDescription", ov(description="String")),
                 try_get("ModifyDate", "modifyDate", "DateTime"), method("SetModifyDate", ov(modifyDate="DateTime")),
                 try_get("ImageSize", "imageSize", "ImageSize", release=True),
                 method("SetImageSize", ov(width="Int32", height="Int32")),
                 try_get("GeoLocation", "geoLocation", "GeoLocation", release=True),
                 method("SetGeoLocation", ov(latitude="Double", longitude="Double")),
                 method("ReadData", ov(), result="ImageData")]),
    cls(M + "ImageSize", "4D369AD9", "0DD4C5D8", converters=BOTH,
        props=[prop("Width", "Int32"), prop("Height", "Int32")]),
]
