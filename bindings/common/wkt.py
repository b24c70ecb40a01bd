"""The WKT helper module: the value tree a text is read into (a composite indexed without a length), the
tokenizer and its tokens, and the writer with its options."""
from _kinds import disposable_class
from describe import array_of, cls, enum, indexer, method, ov, prop, ref, struct

K = "Tarnex.Terrava.Common.Formats.Wkt."
VALUE, COMPOSITE = K + "WktValue", K + "WktCompositeValue"
FOUND = ref(COMPOSITE, release=True)


def at(*params):
    """An overload taking an index first."""
    return ov(("index", "Int32"), *params)


def texts():
    """The members every value has: the text and hash code of the managed value."""
    return [method("ToString", ov(), result="String"), method("GetHashCode", ov(), result="Int32")]


def leaf(name, id, hash, value="String"):
    # A positional argument always takes the object overload; `other` is reached by keyword.
    return cls(K + name, id, hash, base=VALUE, ctors=[ov(value=value)],
               methods=[method("Equals", ov(obj="Object"), ov(other=VALUE), result="Boolean")] + texts(),
               props=[prop("Value", value)])


ENUMS = [
    enum(K + "WktTokenType", "1B5C0434", "FB90F597", converters={"arg", "res"}, members=[
        ("Invalid", 0), ("Keyword", 1), ("Number", 2), ("String", 3), ("DateTime", 4), ("Comma", 5), ("Open", 6),
        ("Close", 7), ("SemiColon", 8), ("Equals", 9), ("Eof", 10)]),
]

TYPES = [
    cls(COMPOSITE, "D689CD53", "F613816D", base=VALUE, converters={"arg", "res"},
        additional=["_IterableWrapper"], implicit=["_IterableWrapper"], enumerable_of=VALUE,
        sequence=indexer("ro_infinite", VALUE),
        methods=[
            # A single str is a sized sequence: it takes the array overload as names of one character.
            method("GetCompositeValue", ov(regularName="String", otherName="String"),
                   ov(otherNames=array_of("String")), at(), at(("expectedName", "String")),
                   result=COMPOSITE),
            method("TryGetCompositeValue", ov(valueName="String", value=FOUND), at(("output", FOUND)),
                   at(("expectedName", "String"), ("output", FOUND)), result="Boolean"),
            # Every value the typed overloads take is an object: positional calls take the first.
            method("Equals", ov(obj="Object"), ov(composite=COMPOSITE), ov(other=VALUE), result="Boolean"),
            method("GetString", at(), result="String"), method("GetDouble", at(), result="Double"),
            method("GetInteger", at(), result="Int32"),
            method("GetOrDefaultInteger", at(("defaultValue", "Int32")), result="Int32"),
            method("GetKeyword", at(), result="String"),
            method("TryGetDouble", at(("output", ref("Double"))), result="Boolean"),
            method("GetCompositeValueIndex", ov(valueName="String"), result="Int32")] + texts(),
        props=[prop("Name", "String"), prop("Count", "Int32")]),
    leaf("WktDateTime", "F1D51FF1", "11FAF829"),
    leaf("WktKeyword", "F1763465", "91A55DBB"),
    leaf("WktNumber", "ABD7B50F", "0BF41649", "Double"),
    leaf("WktString", "E5DDEB47", "45528857"),
    struct(K + "WktToken", "63E4F67A", "03699DD8", converters={"arg", "res"},
           ctors=[ov(type="WktTokenType", text="String", position="Int32"), ov()],
           methods=[method("IsKeywordWithText", ov(text="String"), result="Boolean"),
                    method("Equals", ov(other="WktToken"), result="Boolean")],
           props=[prop("Type", "WktTokenType"), prop("Text", "String"), prop("Position", "Int32")]),
    cls(K + "WktTokenizer", "17011FEF", "B7554E95", ctors=[ov(text="String")],
        methods=[method("ExtractNextToken", ov())], props=[prop("CurrentToken", "WktToken")]),
    cls(VALUE, "23818746", "C3A04634", converters={"arg", "res"},
        # The typed overload first here, the other way round from the derived values.
        methods=[method("Equals", ov(other=VALUE), ov(o="Object"), result="Boolean"),
                 method("Create", ov(wkt="String"), result=COMPOSITE, static=True)] + texts()[::-1],
        props=[prop("Parent", COMPOSITE)]),
    disposable_class(K + "WktWriter", "6F2364D9", "CF87E0B3", methods=[
        # An int is taken by the double overload: the Int32 one is never reached.
        method("WriteNumber", ov(number="Double"), ov(number="Int32")),
        method("WriteCompositeStart", ov(compositeValueName="String")), method("WriteCompositeEnd", ov()),
        method("WriteKeyword", ov(keyword="String")), method("WriteString", ov(string="String"))],
        props=[prop("Options", "WktWriterOptions")]),
    cls(K + "WktWriterOptions", "6F5C7ED9", "CF2989DA", converters={"res"}, ctors=[ov()],
        props=[prop(n, "Boolean", set=True) for n in ("UseSquareBrackets", "ForceUppercaseKeywords", "DisposeWriter")]),
]
