"""The path types of the common module: the abstract path, local file paths over the file system and
single-stream paths over a stream given by the caller, and their extension `CreateOrOpen`."""
from describe import cls, iterable, method, ov, prop, ref, static_class

C = "Tarnex.Terrava.Common."
PATH = C + "AbstractPathInternal"
FILE_ACCESS = "System.IO.FileAccess"


def path_members(combine, location):
    """The members every path type lists on its own entries; `combine` and `location` name the keyword of
    Combine and WithLocation."""
    return dict(
        methods=[method("IsFile", ov(), result="Boolean"), method("Delete", ov()),
                 method("Open", ov(access=FILE_ACCESS), result="Stream"),
                 method("ListDirectory", ov(), result=iterable(PATH)),
                 method("Combine", ov((combine, "String")), result=PATH),
                 method("WithExtension", ov(newExtension="String"), result=PATH),
                 method("WithLocation", ov((location, "String")), result=PATH)],
        props=[prop("Location", "String"), prop("Separator", "Char")])


TYPES = [
    cls(PATH, "72FBAEC9", "D28DD3C5", converters={"arg", "res"}, **path_members("path", "path")),
    cls(C + "LocalFilePath", "966C29F5", "36462617", base=PATH, ctors=[ov(path="String")],
        **path_members("filename", "newLocation")),
    cls(C + "SingleStreamPath", "FB8F995F", "5B58273E", base=PATH, ctors=[ov(stream="Stream")],
        **path_members("path", "path")),
    static_class(C + "AbstractPathInternalExtensions", "8865A587", "284729E0", methods=[
        method("CreateOrOpen", ov(path=PATH, created=ref("Boolean")), result="Stream", static=True)]),
]
