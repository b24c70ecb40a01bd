"""A layer made through a driver that keeps its layers opens again at the path it was made at, whichever form
each path takes (a text or an AbstractPath of the same local file) and whether or not options are given: the
driver's own overloads and FileDriver's, which the drivers' groups try after their own, name one file."""
import pytest

import tarnex.terrava as tt

F = tt.formats
FILE_DRIVER = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_FileDriv_5BD10E08"

DRIVERS = {
    "csv": (F.csv.CsvDriver, F.csv.CsvOptions),
    "shapefile": (lambda: tt.Drivers.shapefile, F.shapefile.ShapefileOptions),
    "geopackage": (F.geopackage.GeoPackageDriver, F.geopackage.GeoPackageOptions),
    "in-memory": (lambda: tt.Drivers.in_memory, lambda: None),
}
FORMS = {"text": str, "path": tt.AbstractPath.from_local_path}
# How the options go with a call: none at all, or the driver's own (None for the in-memory driver).
CALLS = {"no options": lambda path, options: (path,), "options": lambda path, options: (path, options())}


@pytest.mark.parametrize("opened_with", list(CALLS))
@pytest.mark.parametrize("made_with", list(CALLS))
@pytest.mark.parametrize("opened_as", list(FORMS))
@pytest.mark.parametrize("made_as", list(FORMS))
@pytest.mark.parametrize("name", list(DRIVERS))
def test_a_layer_opens_again_at_the_path_it_was_made_at(tmp_path, name, made_as, opened_as, made_with,
                                                        opened_with):
    driver, options = DRIVERS[name]
    target = str(tmp_path / "harbour.layer")
    made = driver().create_layer(*CALLS[made_with](FORMS[made_as](target), options))
    made.add(made.construct_feature())
    made.add(made.construct_feature())
    opened = driver().open_layer(*CALLS[opened_with](FORMS[opened_as](target), options))
    assert type(opened) is tt.VectorLayer
    assert len(list(opened)) == 2 and list(opened) == list(made)
    elsewhere = driver().open_layer(*CALLS[opened_with](FORMS[opened_as](str(tmp_path / "other.layer")), options))
    assert list(elsewhere) == []


@pytest.mark.parametrize("made_as", list(FORMS))
def test_a_geopackage_layer_made_with_its_options_is_found_through_file_drivers_overload(here, tmp_path, made_as):
    target = str(tmp_path / "harbour.gpkg")
    r = here("""
import tarnex.terrava as tt
G = tt.formats.geopackage
path = %s(%r)
layer = G.GeoPackageDriver().create_layer(path, G.GeoPackageOptions())
layer.add(layer.construct_feature())
print(layer.count, G.GeoPackageDriver().open_layer(%r, G.GeoPackageOptions()).count)
""" % ("tt.AbstractPath.from_local_path" if made_as == "path" else "str", target, target))
    assert r.returncode == 0, r.stderr
    assert r.stdout == "1 1\n"
    assert [c[2] for c in r.log.calls(FILE_DRIVER)] == [
        "call_003_CreateLayer" if made_as == "path" else "call_002_CreateLayer", "call_002_OpenLayer"]


def test_a_geopackage_dataset_opens_again_by_text_or_path(tmp_path):
    G = F.geopackage
    target = str(tmp_path / "harbour.gpkg")
    with G.GeoPackageDriver().create_dataset(target) as made:
        made.create_layer("quays", G.GeoPackageOptions(), None)
    for path in (target, tt.AbstractPath.from_local_path(target)):
        opened = G.GeoPackageDriver().open_dataset(path, G.GeoPackageOptions())
        assert (opened.layers_count, opened.get_layer_name(0)) == (1, "quays")
    assert G.GeoPackageDriver().open_dataset(str(tmp_path / "other.gpkg")).layers_count == 0


def test_file_drivers_overloads_on_a_driver_that_keeps_nothing_give_an_empty_layer(tmp_path):
    target = str(tmp_path / "harbour.gpx")
    made = tt.Drivers.gpx.create_layer(target)
    made.add(made.construct_feature())
    opened = tt.Drivers.gpx.open_layer(target)
    assert type(opened) is tt.VectorLayer and list(opened) == []
