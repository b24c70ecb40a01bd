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
