"""The MapInfo package and its five modules: the tree, module attributes, marks and interface sets, the
registry, the enumerations, and the codes of a failing step (fresh interpreters, through the test module's
copy of the bindings where a step is made to fail)."""
import pytest

import tarnex.terrava as tt
from support import COPY, MODULE_ERROR, TYPE_ERROR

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
    with pytest.raises(ValueError):
        cls(max(values) + 1)


def test_classes_are_registered_and_enumerations_are_not(run):
    names = ["MapInfo.Column", "MapInfo.IGraphcialObjectsFile", "MapInfo.GraphicalObjects.None",
             "MapInfo.Styling.Symbol", "MapInfo.InterchangeFormat.MifToken", "MapInfo.TabFormat.DatReader",
             "MapInfo.TabFormat.Map.MapHeaderConst", "MapInfo.ColumnType", "MapInfo.GraphicalObjects.GraphicalObjectType"]
    r = run("import _terrava_testcapi as c\nc.init_module('mapinfo')\n"
            "print([c.registered('Tarnex.Terrava.Common.Formats.' + n) for n in %r])" % names, log=False)
    assert r.returncode == 0, r.stderr
    assert eval(r.stdout) == [P + ".Column", P + ".IGraphcialObjectsFile", P + ".graphicalobjects.None",
                              P + ".styling.Symbol", P + ".interchangeformat.MifToken", P + ".tabformat.DatReader",
                              P + ".tabformat.map.MapHeaderConst", None, None]


def poisoned(module, type_name, key):
    return "poison(getattr(c.init_module(%r), %r), %r)" % (module, type_name, key)


# Each failing step ends its module with its code; a child's error passes through its parents unchanged.
@pytest.mark.parametrize("setup, lines", [
    ("c.break_module_def(c.init_module('styling'))", [MODULE_ERROR % (-1003, P + ".styling"), "SystemError"]),
    ("c.break_type('mapinfo.Column')", [TYPE_ERROR % (-1015, P + ".Column"), "UnicodeDecodeError"]),
    ("c.break_type('mapinfo.Pen')", [TYPE_ERROR % (-1015, P + ".styling.Pen"), "UnicodeDecodeError"]),
    ("c.break_type('mapinfo.MapTransform')", [TYPE_ERROR % (-1015, P + ".tabformat.map.MapTransform"), "UnicodeDecodeError"]),
    (poisoned("mapinfo", "Datum", "_tarnex_clr_host"),
     [TYPE_ERROR % (-1016, P + ".Datum"), "LookupError: refused _tarnex_clr_host"]),
    (poisoned("interchangeformat", "MifReader", "_additional_interfaces"),
     [TYPE_ERROR % (-1017, P + ".interchangeformat.MifReader"), "LookupError: refused _additional_interfaces"]),
    (poisoned("map", "MapReader", "_implicit_interfaces"),
     [TYPE_ERROR % (-1018, P + ".tabformat.map.MapReader"), "LookupError: refused _implicit_interfaces"]),
    (poisoned("tabformat", "TabFileData", "_tarnex_clr_castable_obj"),
     [TYPE_ERROR % (-1021, P + ".tabformat.TabFileData"), "LookupError: refused _tarnex_clr_castable_obj"]),
    (poisoned("graphicalobjects", "None", "instance"),
     ["ImportError: Type initialization internal error (-1020) <%s.graphicalobjects.None,instance>" % P,
      "LookupError: refused instance"]),
    (poisoned("mapinfo", "MapInfoSizes", "SEGMENT_HEADER450"),
     ["ImportError: Type initialization internal error (-1020) <%s.MapInfoSizes,SEGMENT_HEADER450>" % P,
      "LookupError: refused SEGMENT_HEADER450"]),
    ("c.refuse_addition('UnitId')", ["ImportError: Type initialization internal error (-1014) <%s,%s.UnitId>" % (P, P),
                                     "LookupError: refused UnitId"]),
    ("c.refuse_addition('MifTokenizer')",
     ["ImportError: Type initialization internal error (-1014) <%s.interchangeformat,%s.interchangeformat.MifTokenizer>"
      % (P, P), "LookupError: refused MifTokenizer"]),
    ("c.refuse_addition('map')", ["ImportError: Module initialization internal error (-1002) <%s.tabformat,%s.tabformat.map>"
                                  % (P, P), "LookupError: refused map"]),
    # The child package sets its own first: its error is the one that stands.
    ("c.refuse_addition('__path__')", [MODULE_ERROR % (-1022, P + ".tabformat"), "LookupError: refused __path__"]),
])
def test_a_failing_step_of_the_copy_ends_the_package_with_the_step_code(run, setup, lines):
    r = run(COPY % (setup, "mapinfo"), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines


def test_a_failing_mapinfo_step_passes_through_the_common_formats_package_unchanged(run):
    r = run(COPY % ("c.break_type('mapinfo.Pen')", "common.formats"), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [TYPE_ERROR % (-1015, P + ".styling.Pen"), "UnicodeDecodeError"]
