"""A raster of 3 x 2 cells and one band at the edges of its grid: the cell at the last column and row, read
back, and one past in each direction; a rectangle of cells that ends at the last column and one that runs past
it; bands and the values of a cell by index (no length: -1 counts from 2147483647)."""

import tarnex.terrava as tt
from edge_checks import OUT_OF_RANGE, Raises, check, index_error, overflow
from tables import reads

GRID = "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999\n1 2 3\n4 -9999 6\n"
R = tt.raster.RasterRect


def raster():
    with open("cells.asc", "w") as f:
        f.write(GRID)
    return tt.Drivers.esri_ascii.open_layer("cells.asc")


def cell(x, y):
    return lambda: raster().get_values(x, y)[0]


def dump(x, y, width, height):
    return lambda: [v[0] for v in raster().get_values_dump(R(x, y, width, height))]


INT32_OVERFLOW = Raises(OverflowError, "value '2147483648' is out of the INT32 range")
TABLE = [
    ("cell at the last column and row", cell(2, 1), 6.0),
    ("cell at the first column and row", cell(0, 0), 1.0),
    ("cell at the width", cell(3, 1), OUT_OF_RANGE),
    ("cell at the height", cell(2, 2), OUT_OF_RANGE),
    ("cell at column -1", cell(-1, 0), OUT_OF_RANGE),
    ("cell at row -1", cell(0, -1), OUT_OF_RANGE),
    ("cell at column 2**31", cell(2 ** 31, 0), INT32_OVERFLOW),
    ("cells ending at the last column", dump(1, 1, 2, 1), [-9999.0, 6.0]),
    ("cells running past the last column", dump(1, 1, 3, 1), OUT_OF_RANGE),
    ("cells running past the last row", dump(0, 1, 1, 2), OUT_OF_RANGE),
    ("the last band", lambda: raster().get_band(0) is None, False),
    ("band at the band count", lambda: raster().get_band(1), OUT_OF_RANGE),
    ("band -1", lambda: raster().get_band(-1), OUT_OF_RANGE),
    ("band 2**31", lambda: raster().get_band(2 ** 31), INT32_OVERFLOW),
    ("statistics of the band at the band count", lambda: raster().get_statistics(1, False), OUT_OF_RANGE),
    ("value of the last band", lambda: raster().get_values(2, 1).as_double(0), 6.0),
    ("value at the band count", lambda: raster().get_values(2, 1).as_double(1), OUT_OF_RANGE),
    ("values, index at the band count", lambda: raster().get_values(2, 1)[1], index_error()),
    ("values, index -1", lambda: raster().get_values(2, 1)[-1], index_error()),
    ("values, index 2**31", lambda: raster().get_values(2, 1)[2 ** 31], overflow(2 ** 31)),
]


@reads("TABLE", "name, call, expected")
def test_rasters_at_the_edges_of_their_grid(name, call, expected, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    check(call, expected)
