"""Node links: the raw node tree of the JSON or XML document behind a layer or a feature."""
from describe import array_of, cls, method, ov, prop

NODES = array_of("NodeLink")


def find_nodes():
    return method("FindNodesByName", ov(name="String"), result=NODES)


TYPES = [
    cls("Tarnex.Terrava.NodeLink", "C3925D52", "C3CCC160", converters={"arg", "res"},
        methods=[
            method("GetNodeByName", ov(name="String"), result="NodeLink"),
            method("GetNodesByName", ov(names=array_of("String")), result=NODES),
            method("AsDouble", ov(), result="Double"),
            method("AsInt", ov(), result="Int32"),
            method("AsBool", ov(), result="Boolean"),
            method("GetNodeContent", ov(), result="String"),
            find_nodes(),
            method("AddChild", ov(child="NodeLink")),
        ],
        props=[prop("NodeName", "String", set=True), prop("NodeValue", "String", set=True), prop("Children", NODES)]),
    cls("Tarnex.Terrava.JsonNodeLink", "6390A662", "630A1869", base="NodeLink", converters={"res"},
        methods=[find_nodes(), method("FindNodeByName", ov(name="String"), result="JsonNodeLink")],
        props=[prop("NodeValue", "String", set=True)]),
    cls("Tarnex.Terrava.XmlNodeLink", "22452C12", "22AF9E07", base="NodeLink", converters={"res"},
        methods=[find_nodes()], props=[prop("NameWithoutPrefix", "String"), prop("Prefix", "String")]),
]
