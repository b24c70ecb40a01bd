"""The common formats package's own type: the delayed read-write stream, a managed stream on the stream
wrapper made from a path by its static `Create`."""
from describe import cls, method, ov

F = "Tarnex.Terrava.Common.Formats."

TYPES = [
    cls(F + "DelayedReadWriteStream", "0132EC9A", "41397169", base="_StreamWrapper",
        additional=["_IDisposableWrapper"], converters={"res"},
        methods=[method("Create", ov(path="Tarnex.Terrava.Common.AbstractPathInternal",
                                     initialAccess="System.IO.FileAccess"),
                        result="DelayedReadWriteStream", static=True)]),
]
