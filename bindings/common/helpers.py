"""The helper classes of the common module: argument checks, identifier sequences, character sets,
binary conversion, glob options and the number and string operations."""
from describe import cls, field, method, ov, prop, static_class

C = "Tarnex.Terrava.Common."
BYTES_AT = ov(value="Byte[]", startIndex="Int32")


def checks(*names):
    """One range of integers per overload, each with the checked parameter's name last."""
    return ov(*[(n, t) for n, t in names] + [("parameterName", "String")])


TYPES = [
    static_class(C + "Ensure", "2A583690", "0AED4CEA", methods=[
        method("InRange", checks(("arg", "Int32"), ("min", "Int32"), ("maxExclusive", "Int32")),
               checks(("arg", "Int64"), ("min", "Int64"), ("maxExclusive", "Int64")), static=True),
        method("NotSpecialDouble", checks(("arg", "Double")), static=True),
        method("MultiplesTo", checks(("arg", "Int32"), ("multiplier", "Int32")), static=True),
    ]),
    cls(C + "IdSequence", "7AAAA6D9", "1A1C9D86", ctors=[ov(prefix="String")],
        methods=[method("GetNext", ov(), result="String")]),
    static_class(C + "CharsetResolver", "B49E901C", "94CD47A3", methods=[
        method("GetEncoding", ov(charsetName="String"), result="Object", static=True)]),
    cls(C + "BinaryConverter", "FF03F78A", "5FCB0FB6", converters={"res"}, methods=[
        # Ten overloads tried in this order; UInt16, UInt32 and Double are never reached.
        method("GetBytes", *[ov(value=t) for t in ("Boolean", "Int16", "Int32", "Int64", "Char", "UInt16", "UInt32",
                                                    "UInt64", "Single", "Double")], result="Byte[]"),
        method("ToSByte", ov(value="Byte"), result="SByte"),
    ] + [method("To" + t, BYTES_AT, result=t) for t in ("Boolean", "Int16", "Int32", "Int64", "Char", "Double",
                                                          "Single", "UInt16", "UInt32", "UInt64")],
        statics=[field("LittleEndian", "BinaryConverter"), field("BigEndian", "BinaryConverter")]),
    cls(C + "GlobOptions", "FE9D1502", "DE581EAE", converters={"arg"}, ctors=[ov()],
        props=[prop("WildCard", "Char", set=True), prop("SingleChar", "Char", set=True),
               prop("EscapeChar", "Char", set=True), prop("MatchCase", "Boolean", set=True)]),
    static_class(C + "NumberOperations", "CDC1C908", "ED0B38A7", methods=[
        # The Int32 overload is never reached: the double converter takes every int first.
        method("DegreesToRadians", ov(degrees="Double"), ov(degrees="Int32"), result="Double", static=True),
    ] + [method(name, ov(a="Double", b="Double", epsilon="Double"), result="Boolean", static=True)
         for name in ("NearlyEqual", "NearlyEqualOrLess", "NearlyEqualOrMore", "StrictlyMore", "StrictlyLess")] + [
        method("Clamp", ov(value="Double", min="Double", max="Double"), result="Double", static=True),
        method("WrapLongitude", ov(longitudeInRadians="Double", tolerance="Double"), result="Double", static=True),
        method("RadiansToDegrees", ov(radians="Double"), result="Double", static=True),
    ], statics=[field("Epsilon", "Double", const=True)]),
    static_class(C + "StringOperations", "E3BB0568", "83A67F72", methods=[
        method("IsAscii", ov(text="String"), result="Boolean", static=True),
        method("Matches", ov(text="String", pattern="String", options="GlobOptions"), result="Boolean", static=True),
    ]),
]
