"""The formats package and its module initialisations: children in order, the leaf driver-module shape,
and a failing child's error passed through unchanged (in the test module's copy of the bindings, with one
type made unreadiable, in a fresh interpreter each)."""
import pytest

import tarnex.terrava as tt

LEAVES = ["esrijson", "geojson", "geojsonseq", "gml", "gpx", "osmxml", "topojson"]


def test_the_package_holds_its_28_children_and_nothing_else():
    f = tt.formats
    own = {k: v for k, v in vars(f).items() if not k.startswith("__")}
    assert len(own) == 28 and all(type(v) is type(f) for v in own.values())
    assert f.__package__ == "tarnex.terrava.formats" and f.__path__ == []


@pytest.mark.parametrize("name", LEAVES)
def test_leaf_driver_modules(name):
    m = getattr(tt.formats, name)
    assert m.__name__ == "tarnex.terrava.formats." + name
    assert m.__package__ == "tarnex.terrava.formats" and "__path__" not in vars(m)
    types = [k for k, v in vars(m).items() if isinstance(v, type)]
    assert types == sorted(types) and len(types) in (2, 3)
    assert [k for k in vars(m) if not k.startswith("__")] == types


BREAK = """
import _terrava_testcapi as c
c.break_type(%r)
try:
    c.init_formats()
except ImportError as e:
    print(e)
    print(type(e.__cause__).__name__)
print(*(c.is_ready(n) for n in ("IconInfo", "KmlLineStyle", "KmlOptions", "OsmXmlDriver", "TopoJsonDriver")))
"""


@pytest.mark.parametrize("broken, module, ready", [
    # osmxml is the 20th child: the 21st to 28th never run.
    ("OsmXmlDriver", "osmxml.OsmXmlDriver", "True True True False False"),
    ("GeoJsonLayer", "geojson.GeoJsonLayer", "False False False False False"),
    # A child of the kml package fails: kml readies none of its own types, and the formats package stops.
    ("IconInfo", "kml.specificfields.IconInfo", "False False False False False"),
    ("KmlLineStyle", "kml.styles.KmlLineStyle", "True False False False False"),
    ("KmlOptions", "kml.KmlOptions", "True True False False False"),
    ("TopoJsonDriver", "topojson.TopoJsonDriver", "True True True True False"),
])
def test_a_failing_type_ends_its_module_and_every_parent_with_its_error(run, broken, module, ready):
    r = run(BREAK % broken, log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "Type initialization internal error (-1015) <tarnex.terrava.formats.%s>" % module,
        "UnicodeDecodeError", ready]


def test_the_copy_builds_the_whole_package_when_nothing_fails(run):
    r = run("import _terrava_testcapi as c\nf = c.init_formats()\nprint(f.__name__, len(vars(f.kml.styles)))",
            log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["tarnex.terrava.formats", str(len(vars(tt.formats.kml.styles)))]


def test_each_module_registers_its_classes_under_their_managed_names(run):
    r = run("""
import _terrava_testcapi as c
names = ["Tarnex.Terrava.Formats.Kml.Styles.KmlFeatureStyle", "Tarnex.Terrava.Formats.GDAL.GdalOptions",
         "Tarnex.Terrava.Formats.Database.DataEditing.IDatabaseEditableDataSource",
         "Tarnex.Terrava.Formats.TopoJson.TopoJsonDriver", "Tarnex.Terrava.Formats.Kml.AltitudeModes"]
print([c.registered(n) for n in names])
c.break_type("TopoJsonDriver")
try:
    c.init_formats()
except ImportError:
    pass
print([c.registered(n) for n in names])
""", log=False)
    assert r.returncode == 0, r.stderr
    # Registrations stay for the modules that got that far; enumerations are never registered.
    assert r.stdout.splitlines() == [str([None] * 5), str([
        "tarnex.terrava.formats.kml.styles.KmlFeatureStyle", "tarnex.terrava.formats.gdal.GdalOptions",
        "tarnex.terrava.formats.database.dataediting.IDatabaseEditableDataSource", None, None])]



# The copy's formats package, run once to reach its types, then again with a type's own dictionary holding a
# key in place of a mark's name: its comparison with that name raises (the mark's store fails), or makes the
# copy refuse the next addition to a module under a name (a later step of the module, or of its parent).
POISON = """
import gc
import _terrava_testcapi as c

class Poisoned(Exception):
    pass

class Key:
    def __init__(self, name, then):
        self.name, self.then = name, then
    def __hash__(self):
        return hash(self.name)
    def __eq__(self, other):
        return other == self.name and self.then()

def fail():
    raise Poisoned

def refuse(name):
    return lambda: c.refuse_addition(name) or False

owner = c.init_formats()
for part in %r.split("."):
    owner = getattr(owner, part)
own = gc.get_referents(owner.__dict__)[0]  # the type's own dictionary, behind its proxy
own.pop(%r)
own[Key(%r, %s)] = None
try:
    c.init_formats()
except ImportError as e:
    print(e)
    print(type(e.__cause__).__name__)
"""
HOST, CASTABLE = "_tarnex_clr_host", "_tarnex_clr_castable_obj"
TYPE_ERROR, MODULE_ERROR = "Type initialization internal error (%d) <%s>", "Module initialization internal error (%d) <%s>"
FM = "tarnex.terrava.formats"


@pytest.mark.parametrize("poisoned, key, then, message, cause", [
    ("osmxml.OsmXmlDriver", HOST, "fail", TYPE_ERROR % (-1016, FM + ".osmxml.OsmXmlDriver"), "Poisoned"),
    ("kml.styles.KmlItemIcon", HOST, "fail", TYPE_ERROR % (-1016, FM + ".kml.styles.KmlItemIcon"), "Poisoned"),
    ("geojson.GeoJsonLayer", "_additional_interfaces", "fail", TYPE_ERROR % (-1017, FM + ".geojson.GeoJsonLayer"),
     "Poisoned"),
    ("kml.KmlLayer", "_implicit_interfaces", "fail", TYPE_ERROR % (-1018, FM + ".kml.KmlLayer"), "Poisoned"),
    ("osmxml.OsmXmlOptions", CASTABLE, "fail", TYPE_ERROR % (-1021, FM + ".osmxml.OsmXmlOptions"), "Poisoned"),
    # The last type's castable mark arms the failure of a later step of its module or of its parent.
    ("osmxml.OsmXmlOptions", CASTABLE, "refuse('__package__')", MODULE_ERROR % (-1022, FM + ".osmxml"),
     "LookupError"),
    ("kml.KmlOptions", CASTABLE, "refuse('__package__')", MODULE_ERROR % (-1022, FM + ".kml"), "LookupError"),
    ("osmxml.OsmXmlOptions", CASTABLE, "refuse('osmxml')",
     "Module initialization internal error (-1002) <%s,%s.osmxml>" % (FM, FM), "LookupError"),
    ("kml.styles.KmlPolygonStyle", CASTABLE, "refuse('styles')",
     "Module initialization internal error (-1002) <%s.kml,%s.kml.styles>" % (FM, FM), "LookupError"),
    ("database.dataediting.IDatabaseEditableDataSource", HOST, "fail",
     TYPE_ERROR % (-1016, FM + ".database.dataediting.IDatabaseEditableDataSource"), "Poisoned"),
    ("database.fromdefinition.QueryableLayerExtension", CASTABLE, "refuse('fromdefinition')",
     "Module initialization internal error (-1002) <%s.database,%s.database.fromdefinition>" % (FM, FM),
     "LookupError"),
    ("shapefile.ShapefileOptions", CASTABLE, "refuse('__package__')", MODULE_ERROR % (-1022, FM + ".shapefile"),
     "LookupError"),
    ("geopackage.GeoPackageTileOptions", CASTABLE, "refuse('geopackage')",
     "Module initialization internal error (-1002) <%s,%s.geopackage>" % (FM, FM), "LookupError"),
])
def test_each_failing_step_of_a_module_raises_its_code_through_every_parent(run, poisoned, key, then, message, cause):
    r = run(POISON % (poisoned, key, key, then), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [message, cause]
