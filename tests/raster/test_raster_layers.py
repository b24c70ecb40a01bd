"""Raster layers over real cell values: an ASCII grid read by the Esri ASCII driver (one band of doubles,
with a no-data value) and the raster of a web tile (three byte bands). Bands, cell sizes, values and their
indexer, statistics, cropping, warping, rectangles, expression contexts and warp options."""
import math
import re

import pytest

import tarnex.terrava as tt
from support import balanced

r = tt.raster
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Raster."
LAYER = W + "WrpCs_RasterLa_AE3CC76A"
VALUES = W + "WrpCs_IRasterV_5C19B3B2"
GRID = """ncols 3
nrows 2
xllcorner 10
yllcorner 20
cellsize 2
NODATA_value -9999
1 2 300.75
-4 -9999 6
"""
CELLS = [1.0, 2.0, 300.75, -4.0, -9999.0, 6.0]
MISSING = "function missing required argument '%s' (pos 1)"


def open_grid(tmp_path, text=GRID):
    path = tmp_path / "grid.asc"
    path.write_text(text)
    return tt.Drivers.esri_ascii.open_layer(str(path))


@pytest.fixture
def grid(tmp_path):
    with open_grid(tmp_path) as layer:
        yield layer


@pytest.fixture(scope="module")
def tile_values():
    """The values of cell (5, 7) of a tile's raster: bands 0, 1 and 2."""
    source = tt.formats.xyztile.XyzTiles(tt.formats.xyztile.XyzConnection("http://t/{z}/{x}/{y}.png"))
    with source.get_tile(3, 1, 2, 16).as_raster() as layer:
        yield layer.get_values(5, 7)


def test_a_grid_reads_as_one_band_of_doubles(grid):
    assert (grid.width, grid.height, grid.band_count) == (3, 2, 1)
    assert (grid.upper_left_x, grid.upper_left_y) == (10.0, 24.0)
    band = grid.get_band(0)
    assert type(band) is r.RasterBand and band.data_type is r.BandTypes.DOUBLE
    size = grid.cell_size
    assert type(size) is r.RasterCellSize and (size.width, size.height) == (2.0, 2.0)
    bounds = grid.bounds
    assert type(bounds) is r.RasterRect and (bounds.x, bounds.y, bounds.width, bounds.height) == (0, 0, 3, 2)
    assert bounds is not grid.bounds
    extent = grid.get_extent()
    assert (extent.x_min, extent.y_min, extent.x_max, extent.y_max) == (10.0, 20.0, 16.0, 24.0)
    point = grid.get_spatial_point(1, 0)
    assert type(point) is tt.geometries.Point and (point.x, point.y) == (13.0, 23.0)
    assert type(grid.driver) is tt.Driver and grid.spatial_reference_system is None
    cast = tt.formats.esriascii.EsriAsciiDriver._cast_to(grid.driver)  # the declared class; a cast gives the own
    assert cast.code == 1 and type(cast.value) is tt.formats.esriascii.EsriAsciiDriver
    driver = tt.RasterDriver._cast_as(grid.driver).value
    assert type(driver) is tt.RasterDriver and driver.can_open_layers is False  # the stand-in's default
    nodata = grid.no_data_values
    assert type(nodata) is r.IRasterValues and nodata[0] == -9999.0


def test_a_missing_grid_throws(tmp_path):
    missing = str(tmp_path / "none.asc")
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FileNotFoundException\): Could not find file '%s'\.$"
                       % re.escape(missing)):
        tt.Drivers.esri_ascii.open_layer(missing)


def test_the_values_of_a_cell_band_by_band(grid):
    values = [grid.get_values(x, y) for y in range(2) for x in range(3)]
    assert all(type(v) is r.IRasterValues for v in values)
    assert [v[0] for v in values] == CELLS
    assert [v.is_null(0) for v in values] == [False] * 4 + [True, False]
    assert [v.equals_no_data(0) for v in values] == [False] * 4 + [True, False]
    assert [v.as_byte(0) for v in values[:4]] == [1, 2, 44, 252]
    assert [v.as_short(0) for v in values[:4]] == [1, 2, 300, -4]
    assert [v.as_integer(band_index=0) for v in values[:4]] == [1, 2, 300, -4]
    assert values[2].as_long(0) == 300 and values[2].as_float(0) == 300.75 and values[3].as_boolean(0) is True
    assert values[0].get_data_type(0) is r.BandTypes.DOUBLE
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentOutOfRangeException\): Specified argument was out "
                                           r"of the range of valid values\.$"):
        values[0].as_double(1)
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        values[0].as_double(True)
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        values[0].as_double(2 ** 31)


def cut(x, bits, signed):
    """A cell's integer of `bits` bits: its value toward zero, a NaN 0 and one beyond 64 bits the nearer end of
    them, then its low `bits` bits."""
    if math.isnan(x):
        whole = 0
    elif math.isinf(x):
        whole = 2 ** 63 - 1 if x > 0 else -2 ** 63
    else:
        whole = max(-2 ** 63, min(2 ** 63 - 1, int(x)))
    low = whole % 2 ** bits
    return low - 2 ** bits if signed and low >= 2 ** (bits - 1) else low


@pytest.mark.parametrize("cell", ["1e300", "-1e300", "nan", "inf", "-inf", "9.3e18", "-9.3e18", "4294967296.5",
                                  "-2147483649", "65535.9"])
def test_a_cell_beyond_the_integers_reads_its_integers_toward_zero_and_cut_to_their_width(tmp_path, cell):
    x = float(cell)
    with open_grid(tmp_path, GRID.replace("300.75", cell)) as layer:
        v = layer.get_values(2, 0)
        assert v[0] == x or (math.isnan(v[0]) and math.isnan(x))
        assert [v.as_long(0), v.as_integer(0), v.as_short(0), v.as_byte(0)] == [
            cut(x, 64, True), cut(x, 32, True), cut(x, 16, True), cut(x, 8, False)]


BANDS = [12.0, 97.0, 182.0]  # (5 + 7 + 85 * band) % 256


@pytest.mark.parametrize("key", [0, 1, 2, True, slice(0, 2), slice(1, 3), slice(2, 0, -1), slice(5, 2), slice(0, 0),
                                 slice(0, 3, 2)])
def test_the_indexer_reads_as_a_list_of_the_bands_would(tile_values, key):
    assert tile_values[key] == BANDS[key]


@pytest.mark.parametrize("key, error, message", [
    (3, IndexError, "list index out of range"),
    (-1, IndexError, "list index out of range"),  # 2147483646: not the last band
    (-2147483648, IndexError, "list index out of range"),
    (2 ** 31, OverflowError, "the index (2147483648) is out of the INT32 range"),
    (-2 ** 40, OverflowError, "the index (%d) is out of the INT32 range" % (-2 ** 40 + 2147483647)),
    ("0", TypeError, "list indices must be integers or slices, not str"),
    (0.0, TypeError, "list indices must be integers or slices, not float"),
])
def test_indexer_errors(tile_values, key, error, message, no_leak):
    with pytest.raises(error) as e:
        tile_values[key]
    assert str(e.value) == message


def test_the_indexer_asks_the_managed_side_for_the_adjusted_index(run):
    p = run("""
import tarnex.terrava as tt
x = tt.formats.xyztile
v = x.XyzTiles(x.XyzConnection("u")).get_tile(1, 0, 0, 4).as_raster().get_values(0, 0)
for key in (-1, -2147483648):
    try:
        v[key]
    except IndexError:
        pass
print(v[0:2], v[5:2], list(v))
try:
    v[1:]
except RuntimeError as e:
    print(e)
try:
    len(v)
except TypeError:
    print("no length")
""")
    assert p.returncode == 0, p.stderr
    assert p.stdout.splitlines() == ["[0.0, 85.0] [] [0.0, 85.0, 170.0]",
                                     "Proxy error(ArgumentOutOfRangeException): Index was out of range.", "no length"]
    reads = [(c[2], c[4]) for c in p.log.calls(VALUES) if c[2].startswith("btp_SqGet")]
    checked, unchecked = "btp_SqGetItem", "btp_SqGetItemNoCheck"
    assert reads == [(checked, "2147483646"), (checked, "-1"), (unchecked, "0"), (unchecked, "1"), (checked, "0"),
                     (checked, "1"), (checked, "2"), (checked, "3"), (unchecked, "1"), (unchecked, "2"),
                     (unchecked, "3")]


def test_statistics_with_and_without_the_no_data_values(tmp_path, grid):
    kept = grid.get_statistics(0, True)
    assert type(kept) is r.RasterStatistics
    assert (kept.min, kept.max, kept.sum, kept.count) == (-4.0, 300.75, 305.75, 5.0)
    assert kept.mean == pytest.approx(61.15)
    every = grid.get_statistics(band_index=0, exclude_nodata_value=False)
    assert (every.min, every.count) == (-9999.0, 6.0)
    with open_grid(tmp_path, "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value 0\n0\n") as empty:
        none = empty.get_statistics(0, True)
        assert (none.min, none.max, none.mean, none.sum, none.count) == (None, None, None, 0.0, 0.0)
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        grid.get_statistics(0, 1)
    with pytest.raises(AttributeError, match=r"^attribute 'min' of 'tarnex\.terrava\.raster\.RasterStatistics' objects "
                                             "is not writable$"):
        kept.min = 1.0


def test_band_indices_are_int32(grid):
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        grid.get_band(2 ** 31)
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        grid.get_band(True)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentOutOfRangeException\): Specified argument was out "
                                           r"of the range of valid values\.$"):
        grid.get_band(1)


def test_the_values_dump_is_a_live_array_of_cells(grid):
    whole = grid.get_values_dump(None)
    assert type(whole) is tt._wrpgen._generic._ArrayWrapper_5C19B3B2 and len(whole) == 6
    assert [v[0] for v in whole] == CELLS
    assert [v[0] for v in grid.get_values_dump(r.RasterRect(1, 0, 2, 2))] == [2.0, 300.75, -9999.0, 6.0]
    with pytest.raises(TypeError, match="^can't build RasterRect value from 'tarnex.terrava.raster.RasterBand'$"):
        grid.get_values_dump(r.RasterBand(r.BandTypes.BYTE))


CROP = """
import standin, tarnex.terrava as tt
layer = tt.Drivers.esri_ascii.open_layer(%r)
print([v[0] for v in layer.crop([2.0]).get_values_dump(None)])
print(type(layer.crop(None, None)).__name__, type(layer.crop(masks=(6.0,))).__name__)
point = tt.geometries.Point(1, 2)
print(standin.hex_handle(standin.handle_of(point)), type(layer.crop(masks=[1.5], geometry=point)).__name__)
try:
    layer.crop()
except TypeError as e:
    print(e.args)
"""


def test_crop_by_masks_or_by_geometry_and_masks(here, tmp_path):
    path = tmp_path / "g.asc"
    path.write_text(GRID)
    p = here(CROP % str(path))
    assert p.returncode == 0, p.stderr
    lines = p.stdout.splitlines()
    point = lines[2].split()[0]
    assert lines == ["[1.0, -9999.0, 300.75, -4.0, -9999.0, 6.0]", "RasterLayer RasterLayer", point + " RasterLayer",
                     str(([MISSING % "geometry", MISSING % "masks"],))]
    crops = [(c[2], c[4:]) for c in p.log.calls(LAYER) if "Crop" in c[2]]
    assert [c[0] for c in crops] == ["call_001_Crop", "call_000_Crop", "call_001_Crop", "call_000_Crop"]
    assert crops[1][1] == ("0:0x0", "0:0x0") and crops[0][1][0].startswith("2:")
    # The geometry first, then the masks, whatever the order of the keywords.
    assert crops[3][1][0] == "0:" + point and crops[3][1][1].startswith("2:")


def test_warp_resamples_to_the_options_size(grid):
    options = r.WarpOptions()
    options.width, options.height = 6, 1
    warped = grid.warp(options)
    assert (warped.width, warped.height, warped.cell_size.width) == (6, 1, 1.0)
    assert [v[0] for v in warped.get_values_dump(None)] == [1.0, 1.0, 2.0, 2.0, 300.75, 300.75]
    with pytest.raises(TypeError, match="^can't build WarpOptions value from 'tarnex.terrava.raster.RasterRect'$"):
        grid.warp(r.RasterRect(0, 0, 1, 1))


def test_a_grid_and_its_results_leave_no_handle(tmp_path):
    def use():
        with open_grid(tmp_path) as layer:
            layer.get_values_dump(None)[1][0]
            layer.get_statistics(0, True).mean
            layer.cell_size.scale_y
            layer.crop([1.0]).get_values(0, 0).as_double(0)

    with balanced():
        use()


def test_cell_sizes_and_rectangles():
    size = r.RasterCellSize()
    size.scale_x = 2
    assert size.scale_x == 2.0 and type(size.scale_x) is float
    size.scale_y, size.skew_x, size.skew_y = -1.5, 0.25, 3
    assert (size.scale_y, size.skew_x, size.skew_y) == (-1.5, 0.25, 3.0) and type(size.skew_y) is float
    band = r.RasterBand(r.BandTypes.U_SHORT)
    seen = r.IRasterBand._cast_as(band).value  # the band through its interface's own entry
    assert type(seen) is r.IRasterBand and seen.data_type is r.BandTypes.U_SHORT
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        size.skew_y = True
    with pytest.raises(AttributeError, match=r"^attribute 'height' of 'tarnex\.terrava\.raster\.RasterCellSize' "
                                             "objects is not writable$"):
        size.height = 1.0
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        r.RasterCellSize(1)
    for rect in (r.RasterRect(1, 2, 3, 4), r.RasterRect(x=1, y=2, width=3, height=4)):
        assert (rect.x, rect.y, rect.width, rect.height) == (1, 2, 3, 4)
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        r.RasterRect(0, 0, 2 ** 31, 1)


def test_expression_contexts():
    context = r.RasterExpressionContext(2, 3)
    assert (context.cell_x, context.cell_y) == (2, 3)
    assert (r.RasterExpressionContext().cell_x, r.RasterExpressionContext(cell_x=4, cell_y=5).cell_y) == (0, 5)
    assert context.equals(r.RasterExpressionContext(2, 3)) is True and context.equals(r.RasterExpressionContext()) is False
    with pytest.raises(TypeError) as e:
        r.RasterExpressionContext(1)
    assert e.value.args == (["function missing required argument 'cell_y' (pos 2)",
                             "function takes at most 0 arguments (1 given)"],)
    with pytest.raises(TypeError, match="^can't build RasterExpressionContext value from 'NoneType'$"):
        context.equals(None)
    with pytest.raises(AttributeError, match="^attribute 'cell_x' of "
                                             r"'tarnex\.terrava\.raster\.RasterExpressionContext' objects is not "
                                             "writable$"):
        context.cell_x = 1


def test_warp_options(here):
    p = here("""
import standin, _standin_probe as probe, tarnex.terrava as tt
o = tt.raster.WarpOptions()
o.cell_width = 2
o.target_extent = None
for bad in ("o.width = 1.5", "del o.width", "tt.raster.WarpOptions(1)", "o.height = 2 ** 31", "o.width = -2 ** 31 - 1"):
    try:
        exec(bad)
    except (TypeError, OverflowError) as e:
        print(bad, "|", e)
print(o.cell_width, o.target_extent, o.width)
srs = [standin.new_wrapped(tt.spatialreferencing.SpatialReferenceSystem, 
                           "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem") for _ in range(2)]
extent = tt.Extent(0, 0, 10, 10, None)
print(*(standin.hex_handle(standin.handle_of(x)) for x in srs + [extent]))
o.width, o.height, o.cell_height = -2 ** 31, 2 ** 31 - 1, 0.5
o.target_spatial_reference_system, o.default_spatial_reference_system, o.target_extent = srs[0], srs[1], extent
print(o.width, o.height, o.cell_width, o.cell_height, o.target_spatial_reference_system == srs[0],
      o.default_spatial_reference_system == srs[1], type(o.target_extent).__name__)
""")
    assert p.returncode == 0, p.stderr
    lines = p.stdout.splitlines()
    assert lines[0] == "o.width = 1.5 | integer argument expected, got 'float'"
    assert lines[1] == ("del o.width | cannot delete the property 'width' of 'tarnex.terrava.raster.WarpOptions' "
                        "objects")
    assert lines[2] == "tt.raster.WarpOptions(1) | function takes at most 0 arguments (1 given)"
    assert lines[3:5] == ["o.height = 2 ** 31 | value '2147483648' is out of the INT32 range",
                          "o.width = -2 ** 31 - 1 | value '-2147483649' is out of the INT32 range"]
    assert lines[5] == "2.0 None 0"
    target, default, extent = lines[6].split()
    assert lines[7] == "%d %d 2.0 0.5 True True Extent" % (-2 ** 31, 2 ** 31 - 1)
    cls = W + "WrpCs_WarpOpti_4237EC2E"
    assert [" ".join(c[2:3] + c[4:]) for c in p.log.calls(cls) if c[2].startswith("set_")] == [
        "set_CellWidth 2", "set_TargetExtent 0x0", "set_Width %d" % -2 ** 31, "set_Height %d" % (2 ** 31 - 1),
        "set_CellHeight 0.5", "set_TargetSpatialReferenceSystem " + target,
        "set_DefaultSpatialReferenceSystem " + default, "set_TargetExtent " + extent]
    assert [c[2] for c in p.log.calls(cls) if c[2].startswith("get_")] == [
        "get_CellWidth", "get_TargetExtent", "get_Width", "get_Width", "get_Height", "get_CellWidth", "get_CellHeight",
        "get_TargetSpatialReferenceSystem", "get_DefaultSpatialReferenceSystem", "get_TargetExtent"]
