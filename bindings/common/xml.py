"""The XML helper module: the purifying and tracking readers, the element indexes over a stream, element
names, qualified namespaces and two static classes without members."""
from _kinds import disposable_class
from describe import array_of, cls, method, ov, prop, ro_list, static_class

X = "Tarnex.Terrava.Common.Formats.Xml."
NAME = X + "XmlName"


def build(split):
    return ov(rootName=NAME, **split, symbolToReplaceIllegal="Char")


TYPES = [
    disposable_class(X + "PurifyingXmlReader", "4C5A1F09", "ACDD9A03"),
    disposable_class(X + "TrackingXmlReader", "622FF29D", "82DAFC27",
                     ctors=[ov(stream="Stream", disposeStream="Boolean")],
                     methods=[method("HasLineInfo", ov(), result="Boolean")],
                     props=[prop("FileOffset", "Int64"), prop("LineNumber", "Int32"), prop("LinePosition", "Int32")]),
    disposable_class(X + "XmlIndex", "6651ECEC", "86CD0E27", props=[prop("Count", "Int32")]),
    disposable_class(X + "XmlIndex2", "746357E6", "D4268266", ctors=[ov(stream="Stream")],
                     methods=[method("Build", build({"splitName": NAME}), build({"splitNames": array_of(NAME)}))],
                     props=[prop("Count", "Int32"), prop("OffsetsPos", ro_list("Int64"))]),
    cls(NAME, "97A9BC7F", "7781FAA9", converters={"arg"}, ctors=[ov(localName="String")],
        methods=[method("EqualsName", ov(nameOfLocal="String"), result="Boolean")],
        props=[prop("LocalName", "String")]),
    static_class(X + "XmlNamespacesBuilder", "49D01266", "A97FAEB7"),
    cls(X + "XmlQualifiedNamespace", "9D665639", "3D17B513", ctors=[ov()],
        props=[prop("Prefix", "String", set=True), prop("Uri", "String", set=True)]),
    static_class(X + "XmlReaderExtensions", "D76783CA", "77918A52"),
]
