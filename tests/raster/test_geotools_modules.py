"""The geotools package and its leaf modules: their attributes in order, the marks of their types, the
enumerations, and what a failing step of their initialisation leaves unready."""
import enum
import sys

import pytest

from support import COPY, check_enumeration_marks, resolve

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


@pytest.mark.parametrize("path, attributes, is_package", MODULES)
def test_module_attributes(path, attributes, is_package):
    m = resolve(path)
    assert m.__name__ == "tarnex.terrava." + path and m.__name__ not in sys.modules
    assert [k for k in vars(m) if not k.startswith("__")] == attributes
    assert m.__package__ == G
    assert ("__path__" in vars(m)) is is_package and (not is_package or m.__path__ == [])


CLASSES = [p + "." + k for p, attributes, _ in MODULES for k in attributes
           if isinstance(getattr(resolve(p), k), type) and not issubclass(getattr(resolve(p), k), enum.Enum)]


@pytest.mark.parametrize("path", CLASSES)
def test_classes_are_marked_reference_wrappers_without_interfaces_or_base(path):
    t = resolve(path)
    d = vars(t)
    assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
    assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
    assert t.__bases__ == (object,) and "__enter__" not in d


@pytest.mark.parametrize("path, members", [
    ("geotools.GeneratorPlaces", [("RANDOM", 0), ("REGULAR", 1)]),
    ("geotools.layersmap.MapSizeModes", [("NONE", 0), ("AUTO", 1), ("CUSTOM", 2)]),
])
def test_enumerations(path, members):
    e = resolve(path)
    assert e.__bases__ == (enum.IntEnum,) and e.__name__ == path.rpartition(".")[2]
    assert [(k, int(v)) for k, v in e.__members__.items()] == members
    check_enumeration_marks(e)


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
