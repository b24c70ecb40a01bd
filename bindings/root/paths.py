"""Paths: where Python streams and local path strings reach the drivers."""
from describe import cls, companion, iterable, method, ov, prop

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
]
