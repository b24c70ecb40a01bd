"""Paths: where Python streams and local path strings reach the drivers."""
from describe import array_of, cls, companion, iterable, method, ov, prop

FILE_ACCESS = "System.IO.FileAccess"

TYPES = [
    companion(FILE_ACCESS, "8B64AC59_FileAccess", arg="int32_t"),
    cls("Tarnex.Terrava.AbstractPath", "EE580F08", "EED2800E", converters={"arg", "res"}, methods=[
        method("FromLocalPath", ov(path="String"), result="AbstractPath", static=True),
        method("FromStream", ov(stream="Stream"), result="AbstractPath", static=True),
        method("IsFile", ov(), result="Boolean"),
        method("Delete", ov()),
        method("Open", ov(access=FILE_ACCESS), result="Stream"),
        method("ListDirectory", ov(), result=iterable("AbstractPath")),
        method("Combine", ov(location="String"), result="AbstractPath"),
        method("WithExtension", ov(newExtension="String"), result="AbstractPath"),
        method("GetFileName", ov(), result="String"),
        method("GetFileNameWithoutExtension", ov(), result="String"),
        method("GetExtension", ov(), result="String"),
    ], props=[prop("Location", "String"), prop("Separator", "Char")]),
    # A path over named streams: its own path members replace the base's.
    cls("Tarnex.Terrava.MultiStreamPath", "5B5C660D", "5B067C50", base="AbstractPath", disposable=True,
        additional=["_IDisposableWrapper"], implicit=["_IDisposableWrapper"],
        ctors=[ov(entryFileName="String", fileNames=array_of("String"), streams=array_of("Stream"))],
        methods=[
            method("Open", ov(access=FILE_ACCESS), result="Stream"),
            method("IsFile", ov(), result="Boolean"),
            method("ListDirectory", ov(), result=iterable("AbstractPath")),
            method("Delete", ov()),
        ], props=[prop("Location", "String"), prop("Separator", "Char")]),
]
