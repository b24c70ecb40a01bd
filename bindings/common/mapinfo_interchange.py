"""The MapInfo interchange format: the MIF tokenizer and its tokens, and the MIF and MID readers, live
read-only lists of graphical objects and of data rows. Paths come as a str first, then as a path object."""
from describe import cls, enum, field, implements, indexer, method, nullable, ov, prop, ro_list, struct

MI = "Tarnex.Terrava.Common.Formats.MapInfo."
I = MI + "InterchangeFormat."
PATH = "Tarnex.Terrava.Common.AbstractPathInternal"
DISPOSABLE = ("_IterableWrapper", "_IDisposableWrapper")


def described(name, result):
    return method(name, ov(description="String"), result=result)


ENUMS = [
    enum(I + "MifTokenType", "74B62ED8", "B4E86040", converters={"arg", "res"}, members=[
        ("Newline", 0), ("Open", 1), ("Close", 2), ("Comma", 3), ("Keyword", 4), ("String", 5), ("Number", 6),
        ("Eof", 7)]),
]

TYPES = [
    struct(I + "MifToken", "7CBA564F", "BC239FFD", converters={"arg", "res"}, ctors=[ov()],
           methods=[method(name, ov(text="String"), result="MifToken", static=True)
                    for name in ("Number", "String", "Keyword")] +
                   [method("IsKeyword", ov(keyword="String"), result="Boolean"),
                    method("Equals", ov(other="MifToken"), result="Boolean")],
           props=[prop("TokenType", "MifTokenType"), prop("Text", "String")],
           statics=[field(name, "MifToken") for name in ("Eof", "Open", "Close", "Comma", "Newline")]),
    cls(I + "MifTokenizer", "D8E6E9C4", "18785FAD", disposable=True, **implements("_IDisposableWrapper"),
        ctors=[ov(path="String"), ov(path=PATH)],
        methods=[method("ReadToken", ov(), ov(expectedType="MifTokenType", description="String"), result="MifToken"),
                 method("Seek", ov(newPosition="Int64", newLineNumber="Int64")),
                 described("ReadDouble", "Double"), described("ReadInt", "Int32"), described("ReadChar", "Char"),
                 described("ReadString", "String"), described("ReadKeyword", "String"),
                 method("SkipToNewLine", ov()), method("PeekToken", ov(), result="MifToken")],
        props=[prop("LineNumber", "Int64"), prop("Position", "Int64"), prop("Encoding", "String", set=True)]),
    cls(I + "MidReader", "1864C9D1", "D8B988BF", disposable=True, sequence=indexer("ro_list", MI + "IDataRow"),
        **implements(MI + "IDataRowsFile", *DISPOSABLE),
        ctors=[ov(path=p, separator="Char", encoding="String") for p in ("String", PATH)]),
    cls(I + "MifReader", "4A98424E", "0AD5C560", disposable=True,
        sequence=indexer("ro_list", MI + "GraphicalObjects.GraphicalObject"),
        **implements(MI + "IGraphcialObjectsFile", *DISPOSABLE), ctors=[ov(path="String"), ov(path=PATH)],
        props=[prop("Version", "Int32"), prop("CharsetEncoding", "String"), prop("Delimiter", "Char"),
               prop("CoordinateSystem", MI + "CoordinateSystem"), prop("Columns", ro_list(MI + "Column")),
               prop("CommonGraphicalObjectsType", nullable(MI + "GraphicalObjects.GraphicalObjectType"))]),
]
