"""What a dataset's layer operations, the GeoPackage dataset's create_layer and the file drivers' create_layer
keep, read back through the layer names and counts, open_layer and the layers' reference systems."""
import tarnex.terrava as tt
from readback_checks import Same, refused, row, test_reads_back

F = tt.formats
G = F.geopackage

DATASET = """
srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(4326)
d = made(tt.Dataset, "Tarnex.Terrava.Dataset")
a = d.create_layer(); b = d.create_layer(srs); c = d.create_layer("roads", srs); e = d.create_layer("rivers", None, srs)
"""

GEOPACKAGE = """
srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(3857)
ds = G.GeoPackageDataset(tt.AbstractPath.from_local_path("/readbacks/%d.gpkg" % id(object())), None)
roads = ds.create_layer("roads", G.GeoPackageOptions(), srs); ds.create_layer("rivers", None, None)
"""

FILES = 'srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(27700)\n' \
        'where = "/readbacks/%d" % id(object())\n'

NAMES = "[d.get_layer_name(i) for i in range(d.layers_count)]"
SRS = tt.spatialreferencing.SpatialReferenceSystem

READBACKS = [
    # A dataset's layers: their names in order, a layer without a name named after its position.
    row("dataset create_layer names", "", NAMES, ["layer1", "layer2", "roads", "rivers"], DATASET),
    row("dataset create_layer with a reference system", "", "b.spatial_reference_system", Same("srs", SRS), DATASET),
    row("dataset create_layer with name and reference system", "", "c.spatial_reference_system", Same("srs", SRS),
        DATASET),
    row("dataset create_layer with options and reference system", "", "e.spatial_reference_system",
        Same("srs", SRS), DATASET),
    row("dataset create_layer without a reference system", "", "a.spatial_reference_system", None, DATASET),
    row("dataset open_layer by name", "", "d.open_layer('roads', None)", Same("c", tt.VectorLayer), DATASET),
    row("dataset open_layer_at", "", "d.open_layer_at(3, None)", Same("e", tt.VectorLayer), DATASET),
    row("dataset rename_layer", "d.rename_layer('roads', 'quays')",
        "(d.get_layer_name(2), d.has_layer_with_name('quays'), d.has_layer_with_name('roads'))",
        ("quays", True, False), DATASET),
    row("dataset rename_layer keeps the layer", "d.rename_layer('roads', 'quays')", "d.open_layer('quays', None)",
        Same("c", tt.VectorLayer), DATASET),
    row("dataset remove_layer", "d.remove_layer('layer2')", NAMES, ["layer1", "roads", "rivers"], DATASET),
    row("dataset remove_layer_at", "d.remove_layer_at(2)", NAMES, ["layer1", "layer2", "rivers"], DATASET),
    row("refused rename keeps both names", refused("d.rename_layer('roads', 'rivers')"), NAMES,
        ["layer1", "layer2", "roads", "rivers"], DATASET),
    row("refused create_layer adds none", refused("d.create_layer('roads', None)") + refused("d.remove_layer_at(4)"),
        NAMES, ["layer1", "layer2", "roads", "rivers"], DATASET),
    row("refused rename to no name keeps the name", refused("d.rename_layer('roads', None)"), NAMES,
        ["layer1", "layer2", "roads", "rivers"], DATASET),
    row("dataset made: no layers", "d = made(tt.Dataset, 'Tarnex.Terrava.Dataset')", "d.layers_count", 0),
    # The GeoPackage dataset.
    row("geopackage create_layer names", "", "(ds.layers_count, ds.get_layer_name(0), ds.get_layer_name(1))",
        (2, "roads", "rivers"), GEOPACKAGE),
    row("geopackage create_layer reference system", "", "ds.open_layer('roads', None).spatial_reference_system",
        Same("srs", SRS), GEOPACKAGE),
    row("geopackage open_layer gives the layer made", "", "ds.open_layer('roads', None)", Same("roads", tt.VectorLayer),
        GEOPACKAGE),
] + [
    # The file drivers keep each layer made under its path, with its reference system.
    row("%s create_layer reference system" % name, FILES + "made = %s.create_layer(where, %s, srs)" % (driver, options),
        "made.spatial_reference_system", Same("srs", SRS))
    for name, driver, options in [("csv", "F.csv.CsvDriver()", "F.csv.CsvOptions()"),
                                  ("shapefile", "tt.Drivers.shapefile", "None"),
                                  ("in-memory", "tt.Drivers.in_memory", "None")]
] + [
    row("%s open_layer gives the layer made" % name, FILES + "made = %s.create_layer(where, None, srs); "
        "made.add(made.construct_feature())" % driver, "%s.open_layer(where).count" % driver, 1)
    for name, driver in [("csv", "F.csv.CsvDriver()"), ("shapefile", "tt.Drivers.shapefile"),
                         ("geopackage", "G.GeoPackageDriver()")]
]

NAMES = {"tt": tt, "F": F, "G": G}
