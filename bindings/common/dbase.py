"""The dBase module: tables opened, created or edited from a path and read and written field by field,
their field descriptors, options and the exception class (a plain wrapper, never raised)."""
from _kinds import disposable_class
from describe import cls, ilist_of, method, ov, prop, struct

D = "Tarnex.Terrava.Common.Formats.DBase."
PATH = "Tarnex.Terrava.Common.AbstractPathInternal"
TABLE, FIELD, OPTIONS = D + "DBase", D + "DBaseField", D + "DBaseOptions"
AT = [("recordIndex", "Int64"), ("fieldIndex", "Int32")]
CHECKED = AT + [("isIgnoreWrongData", "Boolean")]


def at(*params):
    """A record and field, then the further parameters."""
    return ov(*AT + list(params))


def factory(name, *overloads):
    return method(name, *overloads, result=TABLE, static=True)


TYPES = [
    disposable_class(TABLE, "8025C308", "C090C332", converters={"res"}, methods=[
        factory("Open", ov(path="String", encoding="String"), ov(path=PATH, encoding="String")),
        factory("Create", ov(path="String", options=OPTIONS), ov(path=PATH, options=OPTIONS)),
        factory("Edit", ov(path=PATH, options=OPTIONS, encoding="String")),
        method("AddField", ov(name="String", type="Char", width="Int32", precision="Int32")),
        method("ReadRaw", at(), result="Object"), method("ReadCharacter", at(), result="Object")] + [
        method("Read" + n, ov(*CHECKED), result=t)
        for n, t in (("Integer", "Int32"), ("Integer64", "Int64"), ("Number", "Double"), ("Date", "DateTime"),
                     ("Logical", "Boolean"))] + [
        method("ReadBinaryInteger", at(), result="Int32"), method("IsNull", at(), result="Boolean")] + [
        method("Write" + n, at(("value", t)))
        for n, t in (("Character", "String"), ("Integer", "Int32"), ("Integer64", "Int64"), ("Number", "Double"),
                     ("Date", "DateTime"), ("Logical", "Boolean"), ("BinaryInteger", "Int32"),
                     ("BinaryInteger64", "Int64"), ("BinaryFloat", "Double"))] + [
        method("WriteRawBytes", at(("bytes", "Byte[]"))), method("WriteNull", at()),
        method("AddRecord", ov(), result="Int64"), method("DeleteRecord", ov(recordIndex="Int64")),
        method("IsRecordDeleted", ov(recordIndex="Int64"), result="Boolean"),
        method("ReadFieldValue", at(), result="Object")],
        props=[prop("Fields", ilist_of(FIELD)), prop("Encoding", "Object"), prop("RecordsCount", "Int64")]),
    cls(D + "DBaseException", "DF2B560A", "9FAEA66B", ctors=[ov(), ov(message="String")]),
    struct(FIELD, "EA4350C2", "AAA43266", converters={"arg", "res"},
           ctors=[ov(name="String", type="Char", length="Int32", decimals="Int32", offset="Int32"), ov()],
           props=[prop("Name", "String"), prop("Type", "Char")] + [prop(n, "Int32") for n in ("Length", "Decimals",
                                                                                                "Offset")]),
    cls(OPTIONS, "08A50AFF", "C8B5D577", converters={"arg"}, ctors=[ov()],
        props=[prop("WriteCodePageFile", "Boolean", set=True), prop("IsTrimLongData", "Boolean", set=True)]),
]
