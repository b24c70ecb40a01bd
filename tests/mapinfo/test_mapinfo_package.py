"""The MapInfo package and its five modules: the tree, module attributes, marks and interface sets, and the
enumerations."""
import pytest

import tarnex.terrava as tt

mi = tt.common.formats.mapinfo
P = "tarnex.terrava.common.formats.mapinfo"
INTEROP = tt._wrpgen._interop
ITERABLE, DISPOSABLE = INTEROP._IterableWrapper, INTEROP._IDisposableWrapper


def own(module):
    return [k for k in vars(module) if not k.startswith("__")]


def test_the_tree_and_the_package_attributes():
    assert own(mi) == ["graphicalobjects", "interchangeformat", "styling", "tabformat", "ColumnType", "UnitId",
                       "Column", "CoordinateSystem", "Datum", "IDataRow", "IDataRowsFile", "IGraphcialObjectsFile",
                       "MapInfoException", "MapInfoSizes"]
    assert own(mi.tabformat) == ["map", "DatReader", "TabFileData"]
    assert mi.__package__ == P and mi.__path__ == []
    assert mi.tabformat.__package__ == P + ".tabformat" and mi.tabformat.__path__ == []
    assert mi.tabformat.map.__package__ == P + ".tabformat" and "__path__" not in vars(mi.tabformat.map)
    for leaf in (mi.graphicalobjects, mi.interchangeformat, mi.styling):
        assert leaf.__package__ == P and "__path__" not in vars(leaf)
    assert own(mi.styling) == ["Brush", "Color", "Pen", "Symbol"]
    assert own(mi.interchangeformat) == ["MifTokenType", "MidReader", "MifReader", "MifToken", "MifTokenizer"]
    # The class None is an attribute like any other, reached by name.
    none = getattr(mi.graphicalobjects, "None")
    assert none.__name__ == "None" and none.__bases__ == (mi.graphicalobjects.GraphicalObject,)
    assert mi.tabformat.map.MapReader.__name__ == "MapReader"


@pytest.mark.parametrize("owner, name, host", [
    ("", "Column", Ellipsis), ("", "MapInfoException", None), ("", "IDataRow", None), ("styling", "Brush", Ellipsis),
    ("graphicalobjects", "None", None), ("interchangeformat", "MifToken", Ellipsis),
    ("tabformat.map", "MapCoordinatesSection", Ellipsis), ("tabformat.map", "MapBlockTypes", None),
])
def test_marks(owner, name, host):
    module = eval("mi." + owner) if owner else mi
    d = vars(getattr(module, name))
    assert d["_tarnex_clr_host"] is host and d["_tarnex_clr_castable_obj"] is None


@pytest.mark.parametrize("cls, interfaces", [
    (mi.IDataRowsFile, [ITERABLE, DISPOSABLE]), (mi.IGraphcialObjectsFile, [ITERABLE, DISPOSABLE]),
    (mi.interchangeformat.MidReader, [mi.IDataRowsFile, ITERABLE, DISPOSABLE]),
    (mi.interchangeformat.MifReader, [mi.IGraphcialObjectsFile, ITERABLE, DISPOSABLE]),
    (mi.interchangeformat.MifTokenizer, [DISPOSABLE]),
    (mi.tabformat.DatReader, [mi.IDataRowsFile, ITERABLE, DISPOSABLE]),
    (mi.tabformat.map.MapReader, [mi.IGraphcialObjectsFile, ITERABLE, DISPOSABLE]),
    (mi.Column, None), (mi.tabformat.TabFileData, None), (mi.graphicalobjects.Point, None),
])
def test_interface_sets(cls, interfaces):
    d = vars(cls)
    if interfaces is None:
        assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
    else:
        assert d["_additional_interfaces"] == set(interfaces) == d["_implicit_interfaces"]
        assert d["_additional_interfaces"] is not d["_implicit_interfaces"]


ENUMS = {
    "ColumnType": ("", ["CHAR", "INTEGER", "SMALL_INTEGER", "LARGE_INTEGER", "DECIMAL", "FLOAT", "DATE", "TIME",
                        "DATE_TIME", "LOGICAL"], range(10)),
    "UnitId": ("", ["UNKNOWN", "MILE", "KILOMETER", "INCH", "INTERNATIONAL_FOOT", "YARD", "MILLIMETER", "CENTIMETER",
                    "METER", "US_SURVEY_FOOT", "NAUTICAL_MILE", "EMPTY", "LINK", "CHAIN", "ROD", "DEGREE"],
               [-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 30, 31, 32, 33]),
    "GraphicalObjectType": ("graphicalobjects", [
        "NONE", "POINT", "MULTI_POINT", "LINE", "POLYLINE", "REGION", "RECTANGLE", "ROUNDED_RECTANGLE", "TEXT",
        "ELLIPSE", "ARC", "GRAPHICAL_COLLECTION"], range(12)),
    "MifTokenType": ("interchangeformat", ["NEWLINE", "OPEN", "CLOSE", "COMMA", "KEYWORD", "STRING", "NUMBER", "EOF"],
                     range(8)),
    "MapObjectTypeCodes": ("tabformat.map", [
        "NONE", "POINT", "LINE", "POLYLINE", "ARC", "REGION", "TEXT", "RECTANGLE", "ROUNDED_RECTANGLE", "ELLIPSE",
        "MULTI_POLYLINE", "FONT_POINT", "CUSTOM_POINT", "V450_REGION", "V450_MULTI_POLYLINE", "MULTI_POINT",
        "COLLECTION", "UNKNOWN1", "V800_REGION", "V800_MULTI_POLYLINE", "V800_MULTI_POINT", "V800_COLLECTION"],
        [0, 2, 5, 8, 11, 14, 17, 20, 23, 26, 38, 41, 44, 47, 50, 53, 56, 59, 62, 65, 68, 71]),
}


@pytest.mark.parametrize("name", sorted(ENUMS))
def test_enumerations(name):
    owner, names, values = ENUMS[name]
    cls = getattr(eval("mi." + owner) if owner else mi, name)
    assert [(m.name, m.value) for m in cls] == list(zip(names, values))
    d = vars(cls)
    assert d["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in d
    assert isinstance(cls(values[-1]), int)
    with pytest.raises(ValueError, match="^%d is not a valid %s$" % (max(values) + 1, name)):
        cls(max(values) + 1)
