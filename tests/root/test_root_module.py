"""The package tree as the root module builds it: children in ordinal managed-name order, package and leaf
attributes, nothing in sys.modules, the root's own attributes and the marks of its types."""
import sys
import types

import pytest

import tarnex.terrava as tt

# Each package with its children, in creation order (ordinal order of the managed names: `geotools`
# before `geometries`).
TREE = {
    "tarnex.terrava": ["common", "epsg", "formats", "geotools", "geometries", "imagemetadata", "indexing",
                       "labeling", "painting", "projections", "raster", "relationship", "rendering",
                       "spatialreferencing", "topology"],
    "tarnex.terrava.common": ["formats", "io"],
    "tarnex.terrava.common.formats": ["dbase", "gdbtable", "mapinfo", "wkb", "wkt", "xml"],
    "tarnex.terrava.common.formats.mapinfo": ["graphicalobjects", "interchangeformat", "styling", "tabformat"],
    "tarnex.terrava.common.formats.mapinfo.tabformat": ["map"],
    "tarnex.terrava.formats": ["bmpw", "csv", "database", "esriascii", "esrijson", "filegdb", "gdal", "geojson",
                               "geojsonseq", "geopackage", "geotiff", "gml", "gpx", "infile", "inmemory", "jpegw",
                               "kml", "mapinfointerchange", "mapinfotab", "osmxml", "pngw", "postgis",
                               "shapefile", "sqlserver", "tiffw", "topojson", "worldfile", "xyztile"],
    "tarnex.terrava.formats.database": ["dataediting", "fromdefinition"],
    "tarnex.terrava.formats.kml": ["specificfields", "styles"],
    "tarnex.terrava.geotools": ["extensions", "layersmap", "mapbuilder", "wayanalyzer"],
    "tarnex.terrava.indexing": ["bplustree", "qixtree", "rtree"],
    "tarnex.terrava.labeling": ["line"],
    "tarnex.terrava.raster": ["web"],
    "tarnex.terrava.relationship": ["joins"],
    "tarnex.terrava.rendering": ["colorizers", "formats", "labelings", "sld", "symbolizers"],
    "tarnex.terrava.rendering.formats": ["bmp", "jpeg", "png", "svg"],
    "tarnex.terrava.topology": ["algorithms", "buffer", "graph"],
}


def module(name):
    m = tt
    for part in name.split(".")[2:]:
        m = getattr(m, part)
    return m


def all_modules():
    names = ["tarnex.terrava"]
    for package, children in TREE.items():
        names += [package + "." + c for c in children]
    return names


def child_modules(m):
    return [k for k, v in vars(m).items() if isinstance(v, types.ModuleType) and k != "_wrpgen"]


@pytest.mark.parametrize("package", list(TREE))
def test_children_in_creation_order(package):
    assert child_modules(module(package)) == TREE[package]


def test_the_tree_has_83_modules_none_in_sys_modules():
    names = all_modules()
    assert len(set(names)) == 83
    for name in names:
        assert module(name).__name__ == name
        assert name not in sys.modules or name == "tarnex.terrava"


@pytest.mark.parametrize("name", all_modules())
def test_package_and_leaf_attributes(name):
    m = module(name)
    if name in TREE:
        assert m.__package__ == name and m.__path__ == []
    else:
        assert m.__package__ == name.rpartition(".")[0]
        assert "__path__" not in vars(m)
        assert child_modules(m) == []


def test_root_attributes_before_the_children():
    names = list(vars(tt))
    assert names.index("_FieldDescrType") < names.index("_MixMethodDescrType") < names.index("common")
    assert isinstance(tt._FieldDescrType, type) and isinstance(tt._MixMethodDescrType, type)
    assert type(vars(tt.Drivers)["kml"]) is tt._FieldDescrType


def test_enumerations_then_types_in_ordinal_order():
    own = [k for k, v in vars(tt).items() if isinstance(v, type) and not k.startswith("_")]
    enums = ["AttributeDataType", "AutoIds", "PointFormats", "SpatialReferenceSystemMode"]
    assert own[:4] == enums
    classes = own[4:]
    assert classes == sorted(classes)  # ordinal: "DriverOptions" < "Drivers", "FeatureStyle" < "FeaturesSequence"
    assert classes.index("DriverOptions") < classes.index("Drivers")
    assert classes.index("FeatureStyle") < classes.index("FeaturesSequence")


@pytest.mark.parametrize("name, interfaces", [
    ("Dataset", {"_IDisposableWrapper"}), ("VectorLayer", {"_IterableWrapper", "_IDisposableWrapper"}),
    ("FeaturesSequence", {"_IterableWrapper"}), ("BaseFeatureAttributeCollection", {"_IterableWrapper"}),
    ("FeatureAttributeCollection", {"_IterableWrapper"}), ("FeatureStyle", {"IFeatureStyle"}),
    ("Extent", None), ("Drivers", None), ("IFeatureStyle", None), ("TerravaException", None),
])
def test_marks_in_the_own_dictionary(name, interfaces):
    d = vars(getattr(tt, name))
    assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
    if interfaces is None:
        assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
    else:
        assert {t.__name__ for t in d["_additional_interfaces"]} == interfaces
        assert d["_implicit_interfaces"] == d["_additional_interfaces"]
        assert d["_implicit_interfaces"] is not d["_additional_interfaces"]


def test_derived_types_do_not_inherit_marks_by_lookup_only():
    # The marks of a derived type are its own entries, not found through its base.
    for name in ("FileDriver", "DatabaseDriverOptions", "VectorLayer"):
        assert "_tarnex_clr_host" in vars(getattr(tt, name))
