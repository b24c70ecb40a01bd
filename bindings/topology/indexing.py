"""The index types: the value filters, the indexing exception, B+ tree options, and the QIX and R-tree
indexes with their options."""
from describe import cls, enum, implements, list_of, method, ov, prop

I = "Tarnex.Terrava.Indexing."
C = "Tarnex.Terrava.Common."
PATH, RECT, COORDINATE = C + "AbstractPathInternal", C + "BoundingRectangle", C + "Coordinate"
IDS = list_of("Int32")


def capacities(*names):
    return [prop(n, "Int32", set=True) for n in names]


def nearest():
    return method("NearestCandidateTo", ov(point=COORDINATE), result=IDS)


ENUMS = [
    enum(I + "ValuesFilterType", "C393FCEE", "A30408D7",
         members=[("Greater", 0), ("Smaller", 1), ("GreaterOrEqual", 2), ("SmallerOrEqual", 3), ("Equal", 4),
                  ("NotEqual", 5)]),
]

TYPES = [
    # A wrapper class, not a Python exception: managed failures arrive as RuntimeError.
    cls(I + "IndexingException", "32665982", "129CB5A0", ctors=[ov(), ov(message="String")]),
    cls(I + "BPlusTree.BPlusTreeOptions", "55333AB5", "9550D781", ctors=[ov()],
        props=capacities("MaxValuesPerNode", "CacheSize", "DirtyNodesCapacity")),
    cls(I + "QixTree.QixTree", "05D95B03", "25A027E3", converters={"res"}, disposable=True,
        **implements("_IDisposableWrapper"),
        methods=[method("Open", ov(path=PATH), ov(path=PATH, options="QixTreeOptions"), result="QixTree", static=True),
                 method("WhereIntersectsCandidates", ov(searchRectangle=RECT), result=IDS), nearest()]),
    cls(I + "QixTree.QixTreeOptions", "3552988C", "55DE697E", converters={"arg"}, ctors=[ov()],
        props=capacities("CacheSize")),
    cls(I + "RTree.RTree", "A598896E", "C591B95E", converters={"res"}, disposable=True,
        **implements("_IDisposableWrapper"),
        methods=[method("Open", ov(path=PATH, maxValuesPerNode="Int32"), ov(filename="String", options="RTreeOptions"),
                        ov(path=PATH, options="RTreeOptions"), result="RTree", static=True),
                 method("OpenInMemory", ov(maxValuesPerNode="Int32"), result="RTree", static=True),
                 method("Insert", ov(dataExtent=RECT, dataId="Int32")),
                 method("WhereIntersects", ov(searchRectangle=RECT), result=IDS), nearest()],
        props=[prop("IsNew", "Boolean")]),
    cls(I + "RTree.RTreeOptions", "D522BAB5", "7574CEED", converters={"arg"}, ctors=[ov()],
        props=capacities("MaxValuesPerNode", "CacheSize", "DirtyNodesCapacity")),
]
