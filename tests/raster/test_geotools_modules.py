"""The geotools package and its leaf modules: their attributes in order, the marks of their types, the
enumerations, the registry, and the failing steps of their initialisations."""
import enum
import sys

import pytest

import tarnex.terrava as tt
from support import COPY, MODULE_ERROR, TYPE_ERROR

G = "tarnex.terrava.geotools"

MODULES = [
    ("geotools", ["extensions", "layersmap", "mapbuilder", "wayanalyzer", "GeneratorPlaces", "GeneratorTiles",
                  "GeneratorTilesRenderOptions", "GeoGenerator", "GeometryOperations", "LineGeneratorOptions",
                  "NearPointsCleanerOptions", "PointGeneratorOptions", "PolygonGeneratorOptions",
                  "SimplifySegmentsOptions", "StarGeneratorOptions"], True),
    ("geotools.extensions", ["VectorLayerExtention"], False),
    ("geotools.layersmap", ["MapSizeModes", "LayersMapBuilder", "MapLayerOptions", "MapOptions", "MapRasterOptions",
                            "MapTilesOptions"], False),
    ("geotools.mapbuilder", ["MapGeneratorOptions", "MapLayersGenerator"], False),
    ("geotools.wayanalyzer", ["WayLayerGenerator", "WayOptions"], False),
]


def reach(path):
    owner = tt
    for part in path.split("."):
        owner = getattr(owner, part)
    return owner


@pytest.mark.parametrize("path, attributes, is_package", MODULES)
def test_module_attributes(path, attributes, is_package):
    m = reach(path)
    assert m.__name__ == "tarnex.terrava." + path and m.__name__ not in sys.modules
    assert [k for k in vars(m) if not k.startswith("__")] == attributes
    assert m.__package__ == G
    assert ("__path__" in vars(m)) is is_package and (not is_package or m.__path__ == [])


CLASSES = [p + "." + k for p, attributes, _ in MODULES for k in attributes
           if isinstance(getattr(reach(p), k), type) and not issubclass(getattr(reach(p), k), enum.Enum)]


@pytest.mark.parametrize("path", CLASSES)
def test_classes_are_marked_reference_wrappers_without_interfaces_or_base(path):
    t = reach(path)
    d = vars(t)
    assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
    assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
    assert t.__bases__ == (object,) and "__enter__" not in d
    with pytest.raises(TypeError, match="is not an acceptable base type"):
        type("Derived", (t,), {})


@pytest.mark.parametrize("path, members", [
    ("geotools.GeneratorPlaces", [("RANDOM", 0), ("REGULAR", 1)]),
    ("geotools.layersmap.MapSizeModes", [("NONE", 0), ("AUTO", 1), ("CUSTOM", 2)]),
])
def test_enumerations(path, members):
    e = reach(path)
    assert e.__bases__ == (enum.IntEnum,) and e.__name__ == path.rpartition(".")[2]
    assert [(k, int(v)) for k, v in e.__members__.items()] == members
    d = vars(e)
    assert d["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in d
    assert [k for k in d if k in ("_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum",
                                  "_cast_as", "_is_assignable", "get_type")] == [
        "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as", "_is_assignable",
        "get_type"]


MANAGED = {
    "geotools": "Tarnex.Terrava.GeoTools.", "geotools.extensions": "Tarnex.Terrava.GeoTools.Extensions.",
    "geotools.layersmap": "Tarnex.Terrava.GeoTools.LayersMap.", "geotools.mapbuilder": "Tarnex.Terrava.GeoTools.MapBuilder.",
    "geotools.wayanalyzer": "Tarnex.Terrava.GeoTools.WayAnalyzer.",
}
REGISTRY = """
import _terrava_testcapi as c
c.init_module("geotools")
for name in %r:
    print(c.registered(name))
"""


def test_classes_are_registered_under_their_managed_names_and_enumerations_are_not(run):
    names = [MANAGED[p.rpartition(".")[0]] + p.rpartition(".")[2] for p in CLASSES]
    enums = ["Tarnex.Terrava.GeoTools.GeneratorPlaces", "Tarnex.Terrava.GeoTools.LayersMap.MapSizeModes"]
    r = run(REGISTRY % (names + enums), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["tarnex.terrava." + p for p in CLASSES] + ["None"] * 2


def test_enumeration_classes_stay_alive_when_their_attribute_is_rebound(run):
    r = run("""
import gc
import tarnex.terrava as tt
g = tt.geotools
o, m = g.StarGeneratorOptions(), g.layersmap.MapOptions()
g.GeneratorPlaces = None
del g.layersmap.MapSizeModes
gc.collect()
print(type(o.place).__name__, type(m.size_mode).__name__)
""", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["GeneratorPlaces", "MapSizeModes"]


@pytest.mark.parametrize("setup, lines", [
    # The children come first: a failing child ends the package with the child's own error.
    ("c.break_type('extensions.VectorLayerExtention')",
     [TYPE_ERROR % (-1015, G + ".extensions.VectorLayerExtention"), "UnicodeDecodeError"]),
    ("c.break_type('layersmap.MapOptions')", [TYPE_ERROR % (-1015, G + ".layersmap.MapOptions"), "UnicodeDecodeError"]),
    ("c.break_type('wayanalyzer.WayOptions')",
     [TYPE_ERROR % (-1015, G + ".wayanalyzer.WayOptions"), "UnicodeDecodeError"]),
    ("c.break_type('geotools.GeoGenerator')", [TYPE_ERROR % (-1015, G + ".GeoGenerator"), "UnicodeDecodeError"]),
    ("c.refuse_addition('mapbuilder')",
     ["ImportError: Module initialization internal error (-1002) <%s,%s.mapbuilder>" % (G, G),
      "LookupError: refused mapbuilder"]),
    ("c.refuse_addition('GeneratorPlaces')",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.GeneratorPlaces>" % (G, G),
      "LookupError: refused GeneratorPlaces"]),
    ("c.refuse_addition('MapSizeModes')",
     ["ImportError: Type initialization internal error (-1014) <%s.layersmap,%s.layersmap.MapSizeModes>" % (G, G),
      "LookupError: refused MapSizeModes"]),
    ("c.refuse_addition('WayLayerGenerator')",
     ["ImportError: Type initialization internal error (-1014) <%s.wayanalyzer,%s.wayanalyzer.WayLayerGenerator>"
      % (G, G), "LookupError: refused WayLayerGenerator"]),
    ("poison(c.init_module('geotools').GeoGenerator, '_tarnex_clr_host')",
     [TYPE_ERROR % (-1016, G + ".GeoGenerator"), "LookupError: refused _tarnex_clr_host"]),
    ("poison(c.init_module('geotools').layersmap.MapOptions, '_tarnex_clr_castable_obj')",
     [TYPE_ERROR % (-1021, G + ".layersmap.MapOptions"), "LookupError: refused _tarnex_clr_castable_obj"]),
    ("c.refuse_addition('__path__')", [MODULE_ERROR % (-1022, G), "LookupError: refused __path__"]),
])
def test_a_failing_step_ends_the_module_and_its_parents_with_its_code(run, setup, lines):
    r = run(COPY % (setup, "geotools"), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines


def test_a_failing_child_leaves_the_later_children_and_the_package_s_types_unready(run):
    r = run(COPY % ("c.break_type('layersmap.MapOptions')", "geotools") +
            "print(c.is_ready('extensions.VectorLayerExtention'), c.is_ready('wayanalyzer.WayOptions'),"
            " c.is_ready('geotools.GeoGenerator'))", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[-1] == "True False False"


def test_the_package_readies_its_types_in_order(run):
    r = run(COPY % ("c.break_type('geotools.GeoGenerator')", "geotools") +
            "print(c.is_ready('geotools.GeneratorTiles'), c.is_ready('geotools.GeometryOperations'))", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[-1] == "True False"
