"""Esri ASCII grids read by the Esri ASCII driver, checked against numpy: where the grid lies when its header
places it by the lower-left corner and when it places it by the centre of the lower-left cell (half a cell
inwards), the centre of every cell, its values row by row from the top, which cells hold the no-data value, and
the statistics of the band with and without them."""
import pytest

import support
import tarnex.terrava as tt

np = support.Oracle("numpy")

# name: (columns, rows, cell size, x and y of the lower-left corner, placed by "corner" or "center",
#        the no-data value or None, the header keys' case)
GRIDS = {
    "by the corner": (4, 3, 2.0, 10.0, 20.0, "corner", -9999.0, "lower"),
    "by the centre": (4, 3, 2.0, 10.0, 20.0, "center", -9999.0, "lower"),
    "by the centre, fine cells": (5, 7, 0.25, -180.0, -90.0, "center", None, "upper"),
    "by the corner, negative origin": (3, 5, 30.0, -1500.0, -750.5, "corner", 0.0, "mixed"),
    "by the centre, one cell": (1, 1, 10.0, 100.0, 200.0, "center", -1.0, "mixed"),
    "by the centre, wide": (9, 2, 0.5, 0.0, 0.0, "center", -32768.0, "upper"),
}


def key(name, case):
    return {"lower": name.lower(), "upper": name.upper(), "mixed": name}[case]


def grid_text(columns, rows, size, x, y, placed, nodata, case, cells):
    """The text of the grid whose lower-left corner is (x, y); a centre header names the cell's centre."""
    shift = size / 2 if placed == "center" else 0.0
    header = [(key("ncols", case), columns), (key("nrows", case), rows),
              (key("xll" + placed, case), repr(x + shift)), (key("yll" + placed, case), repr(y + shift)),
              (key("cellsize", case), repr(size))]
    if nodata is not None:
        header.append((key("NODATA_value", case), repr(nodata)))
    lines = ["%s %s" % h for h in header]
    lines += [" ".join(repr(float(v)) for v in row) for row in cells]
    return "\n".join(lines) + "\n"


def cells_of(name, columns, rows, nodata):
    rng = np.random.default_rng(sum(map(ord, name)))
    cells = np.round(rng.uniform(-500, 500, size=(rows, columns)), 3)
    if nodata is not None:
        cells[rng.random(size=(rows, columns)) < 0.25] = nodata
    return cells


@pytest.fixture(params=list(GRIDS))
def case(request, tmp_path):
    """The grid's file, its header's fields and its cells (the test opens the layer, so that no wrapper outlives
    the test in what the fixture gave)."""
    name = request.param
    columns, rows, size, x, y, placed, nodata, keys = GRIDS[name]
    cells = cells_of(name, columns, rows, nodata)
    path = tmp_path / "grid.asc"
    path.write_text(grid_text(columns, rows, size, x, y, placed, nodata, keys, cells))
    return str(path), GRIDS[name], cells


def opened(path):
    return tt.Drivers.esri_ascii.open_layer(path)


def test_the_grid_lies_where_its_header_places_it(case):
    path, (columns, rows, size, x, y, placed, nodata, keys), cells = case
    with opened(path) as layer:
        check_the_grid_lies_where_its_header_places_it(layer, columns, rows, size, x, y, nodata, cells)


def check_the_grid_lies_where_its_header_places_it(layer, columns, rows, size, x, y, nodata, cells):
    assert (layer.width, layer.height, layer.band_count) == (columns, rows, 1)
    top = y + rows * size
    assert (layer.upper_left_x, layer.upper_left_y) == (x, top)
    extent = layer.get_extent()
    assert (extent.x_min, extent.y_min, extent.x_max, extent.y_max) == (x, y, x + columns * size, top)
    assert (layer.cell_size.width, layer.cell_size.height) == (size, size)
    # The centre of each cell: half a cell right of its left edge, half a cell below its top.
    centres_x = x + (np.arange(columns) + 0.5) * size
    centres_y = top - (np.arange(rows) + 0.5) * size
    got = np.array([[(p.x, p.y) for p in (layer.get_spatial_point(i, j) for i in range(columns))]
                    for j in range(rows)])
    np.testing.assert_allclose(got[..., 0], np.broadcast_to(centres_x, (rows, columns)), rtol=0, atol=1e-9 * size)
    np.testing.assert_allclose(got[..., 1], np.broadcast_to(centres_y[:, None], (rows, columns)), rtol=0,
                               atol=1e-9 * size)


def test_the_cells_and_the_no_data_value(case):
    path, (columns, rows, size, x, y, placed, nodata, keys), cells = case
    with opened(path) as layer:
        check_the_cells_and_the_no_data_value(layer, columns, rows, size, x, y, nodata, cells)


def check_the_cells_and_the_no_data_value(layer, columns, rows, size, x, y, nodata, cells):
    values = [[layer.get_values(i, j) for i in range(columns)] for j in range(rows)]
    np.testing.assert_array_equal(np.array([[v[0] for v in row] for row in values]), cells)
    missing = cells == nodata if nodata is not None else np.zeros_like(cells, dtype=bool)
    np.testing.assert_array_equal(np.array([[v.is_null(0) for v in row] for row in values]), missing)
    dump = layer.get_values_dump(None)
    np.testing.assert_array_equal(np.array([v[0] for v in dump]), cells.ravel())
    if nodata is None:
        assert layer.no_data_values is None or not layer.get_values(0, 0).is_null(0)
    else:
        assert layer.no_data_values[0] == nodata


def test_the_statistics_of_the_band(case):
    path, (columns, rows, size, x, y, placed, nodata, keys), cells = case
    with opened(path) as layer:
        check_the_statistics_of_the_band(layer, columns, rows, size, x, y, nodata, cells)


def check_the_statistics_of_the_band(layer, columns, rows, size, x, y, nodata, cells):
    kept = cells[cells != nodata] if nodata is not None else cells.ravel()
    for exclude, values in ((True, kept), (False, cells.ravel())):
        s = layer.get_statistics(0, exclude)
        assert s.count == values.size and s.sum == pytest.approx(float(np.sum(values)), rel=1e-12, abs=1e-9)
        if values.size:
            assert (s.min, s.max) == (float(values.min()), float(values.max()))
            assert s.mean == pytest.approx(float(values.mean()), rel=1e-12, abs=1e-9)
        else:
            assert (s.min, s.max, s.mean) == (None, None, None)
