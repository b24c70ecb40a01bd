"""The text, XML and file driver modules: their types, marks, interface sets, bases and constructors."""
import pytest

import tarnex.terrava as tt
from support import resolve
from test_first_use import FIRST_USE

F = tt.formats
LISTED = {n[len("formats."):] for n in FIRST_USE if n.startswith("formats.")}  # every type, listed once


def python_type(path):
    return resolve(path, F)


TEXT_MODULES = ("topojson", "geojson", "geojsonseq", "esrijson", "gml", "gpx", "osmxml", "kml", "kml.specificfields",
                "kml.styles")
FILE_MODULES = ("csv", "shapefile", "mapinfotab", "mapinfointerchange", "infile", "inmemory", "gdal", "worldfile",
                "tiffw", "bmpw", "jpegw", "pngw", "esriascii", "geotiff", "filegdb", "geopackage", "xyztile", "database",
                "database.dataediting", "database.fromdefinition", "postgis", "sqlserver")


def types_of(modules):
    seen = set()
    for module in modules:
        seen |= {module + "." + k for k, v in vars(python_type(module)).items() if isinstance(v, type)}
    return seen


def test_every_type_of_the_modules_is_listed():
    text, files = types_of(TEXT_MODULES), types_of(FILE_MODULES)
    assert text | files == LISTED
    assert (len(text), len(files)) == (44, 46)


@pytest.mark.parametrize("module, types, interfaces", [
    ("geojson", ["GeoJsonDriver", "GeoJsonLayer", "GeoJsonOptions"], {"GeoJsonLayer": {"_IterableWrapper",
                                                                                     "_IDisposableWrapper"}}),
    ("kml", ["KmlDriver", "KmlLayer", "KmlOptions"], {"KmlLayer": {"_IterableWrapper", "_IDisposableWrapper"}}),
    ("kml.styles", ["KmlAbstractColorStyle", "KmlBalloonStyle", "KmlCoordinate", "KmlFeatureStyle", "KmlIconResource",
                    "KmlIconStyle", "KmlItemIcon", "KmlLabelStyle", "KmlLineStyle", "KmlListStyle",
                    "KmlPolygonStyle"], {"KmlFeatureStyle": {"IFeatureStyle"}}),
    ("osmxml", ["OsmXmlDriver", "OsmXmlOptions"], {}),
])
def test_marks_and_interface_sets_in_the_own_dictionary(module, types, interfaces):
    m = python_type(module)
    assert [k for k, v in vars(m).items() if isinstance(v, type) and not issubclass(v, int)] == types
    for name in types:
        d = vars(getattr(m, name))
        assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
        if name in interfaces:
            assert {t.__name__ for t in d["_additional_interfaces"]} == interfaces[name]
            assert d["_implicit_interfaces"] == d["_additional_interfaces"]
        else:
            assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d


ENUMS = {
    "kml.AltitudeModes": ["NONE", "RELATIVE_TO_GROUND", "CLAMP_TO_GROUND", "ABSOLUTE"],
    "kml.styles.KmlColorModes": ["NORMAL", "RANDOM"],
    "kml.styles.KmlDisplayModes": ["SHOW", "HIDE"],
    "kml.styles.KmlItemIconStates": ["NONE", "OPEN", "CLOSED", "ERROR", "FETCHING0", "FETCHING1", "FETCHING2"],
    "kml.styles.KmlItemTypes": ["RADIO_FOLDER", "CHECK", "CHECK_HIDE_CHILDREN", "CHECK_OFF_ONLY"],
    "kml.styles.KmlUnits": ["PIXELS", "FRACTION", "INSET_PIXELS"],
}


@pytest.mark.parametrize("name", sorted(ENUMS))
def test_enumerations(name):
    cls = python_type(name)
    assert [(m.name, m.value) for m in cls] == [(n, i) for i, n in enumerate(ENUMS[name])]
    assert cls.__name__ == name.rpartition(".")[2]
    d = vars(cls)
    assert d["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in d


def test_module_attributes_in_the_order_they_are_added():
    assert [k for k in vars(F.kml) if not k.startswith("__")] == [
        "specificfields", "styles", "AltitudeModes", "KmlDriver", "KmlLayer", "KmlOptions"]
    assert [k for k in vars(F.kml.styles) if not k.startswith("__")] == [
        "KmlColorModes", "KmlDisplayModes", "KmlItemIconStates", "KmlItemTypes", "KmlUnits", "KmlAbstractColorStyle",
        "KmlBalloonStyle", "KmlCoordinate", "KmlFeatureStyle", "KmlIconResource", "KmlIconStyle", "KmlItemIcon",
        "KmlLabelStyle", "KmlLineStyle", "KmlListStyle", "KmlPolygonStyle"]
    assert F.kml.__package__ == "tarnex.terrava.formats.kml" and F.kml.__path__ == []
    for leaf in (F.kml.styles, F.kml.specificfields):
        assert leaf.__package__ == "tarnex.terrava.formats.kml" and "__path__" not in vars(leaf)


@pytest.mark.parametrize("name, base", [
    ("topojson.TopoJsonDriver", tt.FileDriver), ("topojson.TopoJsonOptions", tt.DriverOptions),
    ("topojson.TopoJsonTransform", object), ("geojson.GeoJsonLayer", tt.VectorLayer),
    ("kml.KmlLayer", tt.VectorLayer), ("kml.specificfields.IconInfo", tt.XmlNodeLink),
    ("kml.styles.KmlFeatureStyle", tt.FeatureStyle), ("kml.styles.KmlLineStyle", F.kml.styles.KmlAbstractColorStyle),
    ("kml.styles.KmlAbstractColorStyle", object), ("osmxml.OsmXmlOptions", tt.DriverOptions),
])
def test_bases(name, base):
    assert python_type(name).__bases__ == (base,)
