"""The I/O module: byte order, binary data readers and writers, the stream classes derived from the stream
wrapper, the indexed text readers and the output buffer. The Python streams handed in are read and written
by the managed side, which keeps a counted reference to those it holds beyond the call."""
from _kinds import DISPOSABLE, disposable_class
from describe import array_of, cls, enum, method, ov, prop, ro_list

IO = "Tarnex.Terrava.Common.IO."


def factory(name, *params):
    """A static factory of a reader or writer over a stream: its parameters, then `leaveOpen`."""
    return method(name, ov(*(list(params) + [("leaveOpen", "Boolean")])), result="BinaryData" + (
        "Reader" if ("input", "Stream") in params else "Writer"), static=True)


def stream_class(full_name, id, hash, **shape):
    return cls(full_name, id, hash, base="_StreamWrapper", additional=DISPOSABLE, **shape)


READS = ["Byte", "SByte", "Int16", "Int32", "Int64", "UInt16", "UInt32", "UInt64", "Single", "Double"]
# Eleven overloads tried in this order: 7 to 11 are never reached (every value they take is taken earlier).
WRITES = ["SByte", "Boolean", "Int16", "Int32", "Int64", "Single", "Double", "Byte", "UInt16", "UInt32", "UInt64"]

ENUMS = [
    enum(IO + "ByteOrder", "AC58A6F6", "4CEDAA41", converters={"arg"},
         members=[("LittleEndian", 0), ("BigEndian", 1)]),
]

TYPES = [
    disposable_class(IO + "BinaryDataReader", "4A5C1856", "6A36B528", converters={"res"},
                     methods=[factory("LittleEndian", ("input", "Stream")), factory("BigEndian", ("input", "Stream")),
                              factory("Create", ("byteOrder", "ByteOrder"), ("input", "Stream"))] +
                     [method("Read" + t, ov(), result=t) for t in READS],
                     props=[prop("IsLittleEndian", "Boolean"), prop("BaseStream", "Stream")]),
    disposable_class(IO + "BinaryDataWriter", "18A6D8FA", "38796D23", converters={"res"},
                     methods=[method("Write", *[ov(value=t) for t in WRITES]),
                              factory("LittleEndian", ("output", "Stream")), factory("BigEndian", ("output", "Stream"))],
                     props=[prop("BaseStream", "Stream"), prop("IsLittleEndian", "Boolean")]),
    stream_class(IO + "BomStream", "24897376", "44949BE8", converters={"arg"}, ctors=[ov(stream="Stream")],
                 props=[prop("BomOffset", "Int32")]),
    stream_class(IO + "BufferingReadStream", "4E25AF65", "2EC1E6D2", ctors=[ov(stream="Stream")]),
    stream_class(IO + "EventableStream", "D2220B8D", "72C6F91C"),
    disposable_class(IO + "IndexableStreamReader", "7598F163", "552C56FF", ctors=[ov(stream="BomStream")],
                     methods=[method("SetSplitSettings", ov(words=array_of("Tarnex.Terrava.Common.Formats.Xml.XmlName"))),
                              method("SetSymbolToReplaceIllegal", ov(symbolToReplaceIllegal="Char"))],
                     props=[prop("OffsetsPos", ro_list("Int64"))]),
    cls(IO + "OutputBuffer", "DF635683", "BFA82FE0", ctors=[ov(initialSize="Int32")],
        methods=[method("SetValueAt", ov(offset="Int32", value="Double", isBigEndian="Boolean"),
                        ov(offset="Int32", value="Int32", isBigEndian="Boolean"),  # never reached
                        ov(offset="Int32", bytes="Byte[]")),
                 method("ResetAndGrow", ov()), method("ResetAndFixSize", ov(sizeLimit="Int32")),
                 method("WriteToStream", ov(stream="Stream"))],
        props=[prop("Size", "Int32")]),
    cls(IO + "TextIndex", "4B268AEE", "6B2BF617", ctors=[ov(stream="Stream", bufferSize="Int32")],
        methods=[method("ReadLine", ov(), result="String")],
        props=[prop("Position", "Int64", set=True), prop("EndOfStream", "Boolean")]),
    disposable_class(IO + "XmlReplacedStreamReader", "002B4F14", "A0462A32",
                     ctors=[ov(stream="Stream"),
                            ov(stream="Stream", encoding="String", detectEncodingFromByteOrderMarks="Boolean")],
                     methods=[method("SetSymbolToReplaceIllegal", ov(symbolToReplaceIllegal="Char"))]),
]
