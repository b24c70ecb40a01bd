"""Round trips through the file drivers against the stand-in, which keeps what a driver creates under its
path: a layer created, filled and opened again; a GeoPackage dataset created with a layer and opened again."""
import pytest

import standin
import tarnex.terrava as tt

F = tt.formats
SRS = tt.spatialreferencing.SpatialReferenceSystem


def new_srs():
    return standin.new_wrapped(SRS, "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem")


def fill(layer, n):
    for _ in range(n):
        layer.add(layer.construct_feature())
    return layer


DRIVERS = [("csv", lambda: F.csv.CsvDriver(), F.csv.CsvOptions),
           ("shapefile", lambda: tt.Drivers.shapefile, F.shapefile.ShapefileOptions)]


@pytest.mark.parametrize("name, driver, options", DRIVERS)
@pytest.mark.parametrize("how", ["str", "path"])
def test_a_created_layer_opens_again_with_its_features(tmp_path, name, driver, options, how):
    target = str(tmp_path / ("roads." + name))
    path = (lambda: target) if how == "str" else (lambda: tt.AbstractPath.from_local_path(target))
    created = fill(driver().create_layer(path(), options()), 2)
    opened = driver().open_layer(path(), options())
    assert type(opened) is tt.VectorLayer and opened is not created
    assert list(opened) == list(created) and len(list(opened)) == 2
    # A feature added afterwards is in the same managed layer.
    fill(created, 1)
    assert len(list(driver().open_layer(path(), options()))) == 3
    assert list(driver().open_layer(str(tmp_path / "other"), options())) == []


def same(a, b):
    return standin.control().standin_same_object(standin.handle_of(a), standin.handle_of(b))


def test_layers_are_kept_per_driver_with_their_spatial_reference_system(tmp_path):
    target = tt.AbstractPath.from_local_path(str(tmp_path / "a.csv"))
    srs = new_srs()
    fill(F.csv.CsvDriver().create_layer(target, F.csv.CsvOptions(), srs), 1)
    assert same(F.csv.CsvDriver().open_layer(target, None).spatial_reference_system, srs)
    assert list(tt.Drivers.shapefile.open_layer(target, F.shapefile.ShapefileOptions())) == []
    memory = tt.Drivers.in_memory
    fill(memory.create_layer(target, None, None), 2)
    assert len(list(memory.open_layer(target, None))) == 2
    assert memory.create_layer().spatial_reference_system is None
    assert same(memory.create_layer(srs).spatial_reference_system, srs)


def test_an_in_memory_layer_from_a_sequence_holds_its_features():
    memory = tt.Drivers.in_memory
    source = fill(memory.create_layer(), 3)
    copy = memory.create_layer(source)
    assert list(copy) == list(source)
    fill(copy, 1)
    assert len(list(source)) == 3 and len(list(copy)) == 4
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\)"):
        memory.create_layer(features_sequence=None)


def test_a_geopackage_dataset_keeps_its_layers_under_its_path(tmp_path):
    G = F.geopackage
    driver, options = G.GeoPackageDriver(), G.GeoPackageOptions()
    target = str(tmp_path / "a.gpkg")
    with driver.create_dataset(tt.AbstractPath.from_local_path(target), options) as created:
        roads = fill(created.create_layer("roads", options, None), 2)
    reopened = driver.open_dataset(tt.AbstractPath.from_local_path(target), options)
    assert type(reopened) is tt.Dataset
    assert reopened.layers_count == 1 and reopened.get_layer_name(0) == "roads"
    assert list(reopened.open_layer("roads", None)) == list(roads)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentException\): no layer named 'rivers'$"):
        reopened.open_layer("rivers", None)
    fresh = driver.open_dataset(tt.AbstractPath.from_local_path(str(tmp_path / "b.gpkg")), options)
    assert fresh.layers_count == 0
    # The driver's own layer overloads file apart from its datasets.
    layer_path = tt.AbstractPath.from_local_path(target)
    assert list(driver.open_layer(layer_path, None)) == []
    fill(driver.create_layer(layer_path, None, None), 1)
    assert len(list(driver.open_layer(layer_path, None))) == 1 and reopened.layers_count == 1


def test_the_entries_log_their_arguments_unchanged(here, tmp_path):
    target = str(tmp_path / "x.csv")
    r = here("""
import tarnex.terrava as tt
d = tt.formats.csv.CsvDriver()
d.create_layer(%r, None)
d.open_layer(%r, None)
""" % (target, target))
    assert r.returncode == 0, r.stderr
    driver = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_Csv.WrpCs_CsvDrive_05B71FE7"
    assert [(c[2], c[4]) for c in r.log.calls(driver) if c[2].startswith("call_")] == [("call_000_CreateLayer", repr(target)),
                                                           ("call_000_OpenLayer", repr(target))]


def test_a_geopackage_dataset_opens_the_layers_its_own_overloads_created():
    G = F.geopackage
    srs = new_srs()
    with G.GeoPackageDataset(tt.AbstractPath.from_local_path("c.gpkg"), G.GeoPackageOptions()) as ds:
        roads = fill(ds.create_layer("roads", G.GeoPackageOptions(), srs), 2)
        opened = ds.open_layer("roads", None)
        assert list(opened) == list(roads) and same(opened.spatial_reference_system, srs)
        assert (ds.layers_count, ds.get_layer_name(0)) == (1, "roads")
        assert list(ds.open_layer("rivers", None)) == []
