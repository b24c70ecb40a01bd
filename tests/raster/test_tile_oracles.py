"""XYZ tiles against the Web-Mercator tile scheme, written here with `math`: at zoom z the world (a square of
2πR a side, R = 6378137 m, origin at the top left) is cut into 2**z by 2**z tiles; the tile of a longitude and
latitude is floor((lon + 180) / 360 * 2**z) across and floor((1 - asinh(tan(lat)) / π) / 2 * 2**z) down. Which
tiles an extent covers, each tile's square and its raster's cells, and the tile size of every overload (256
cells a side where the call gives none)."""
import math

import pytest

import tarnex.terrava as tt

X = tt.formats.xyztile
R = 6378137.0
HALF = math.pi * R
DEFAULT_SIZE = 256


def source():
    return X.XyzTiles(X.XyzConnection("t/{z}/{x}/{y}"))


def lon_lat(x, y):
    """The longitude and latitude (degrees) of a Web-Mercator position (metres)."""
    return math.degrees(x / R), math.degrees(math.atan(math.sinh(y / R)))


def tile_of(lon, lat, zoom):
    n = 2 ** zoom
    column = math.floor((lon + 180.0) / 360.0 * n)
    row = math.floor((1.0 - math.asinh(math.tan(math.radians(lat))) / math.pi) / 2.0 * n)
    return min(max(column, 0), n - 1), min(max(row, 0), n - 1)


def square(zoom, column, row):
    side = 2 * HALF / 2 ** zoom
    return -HALF + column * side, HALF - (row + 1) * side, -HALF + (column + 1) * side, HALF - row * side


# name: (zoom, extent in metres as x_min, y_min, x_max, y_max)
EXTENTS = {
    "the world at zoom 0": (0, (-HALF, -HALF, HALF, HALF)),
    "around the origin": (1, (-1.0, -1.0, 1.0, 1.0)),
    "Paris": (12, (255000.0, 6245000.0, 275000.0, 6265000.0)),
    "south of the equator, west": (5, (-8.0e6, -4.1e6, -6.9e6, -2.2e6)),
    "one point": (9, (1234567.0, -7654321.0, 1234567.0, -7654321.0)),
    "beyond the world's edge": (2, (1.5e7, 1.5e7, 3.0e7, 3.0e7)),
}


@pytest.mark.parametrize("name", EXTENTS)
def test_the_tiles_an_extent_covers(name):
    zoom, (x0, y0, x1, y1) = EXTENTS[name]
    left, top = tile_of(*lon_lat(x0, y1), zoom)
    right, bottom = tile_of(*lon_lat(x1, y0), zoom)
    expected = [(c, r) for r in range(top, bottom + 1) for c in range(left, right + 1)]
    tiles = list(source().get_tiles(zoom, tt.Extent(x0, y0, x1, y1, None)))
    assert [(t.cell_x, t.cell_y) for t in tiles] == expected
    assert [t.as_path() for t in tiles] == ["t/%d/%d/%d" % (zoom, c, r) for c, r in expected]


@pytest.mark.parametrize("zoom, column, row", [(0, 0, 0), (1, 1, 0), (3, 5, 2), (12, 2075, 1409), (18, 131071, 1),
                                               (30, 2 ** 30 - 1, 2 ** 29)])
def test_a_tiles_square(zoom, column, row):
    extent = source().get_tile(zoom, column, row).get_extent()
    got = (extent.x_min, extent.y_min, extent.x_max, extent.y_max)
    assert got == pytest.approx(square(zoom, column, row), rel=1e-12, abs=1e-6)
    # The square's centre lies in the tile by the longitude and latitude formula.
    assert tile_of(*lon_lat((got[0] + got[2]) / 2, (got[1] + got[3]) / 2), zoom) == (column, row)


EXTENT = tt.Extent(-1.0, -1.0, 1.0, 1.0, None)
# overload: (the call, the tile size its tiles have)
OVERLOADS = {
    "get_tile without a size": (lambda s: [s.get_tile(3, 5, 2)], DEFAULT_SIZE),
    "get_tile with a size": (lambda s: [s.get_tile(3, 5, 2, 64)], 64),
    "get_tile with a size by keyword": (lambda s: [s.get_tile(zoom=3, x=5, y=2, tile_size=17)], 17),
    "get_tiles without a size": (lambda s: list(s.get_tiles(1, EXTENT)), DEFAULT_SIZE),
    "get_tiles without a size by keyword": (lambda s: list(s.get_tiles(extent=EXTENT, zoom=1)), DEFAULT_SIZE),
    "get_tiles with a size": (lambda s: list(s.get_tiles(1, EXTENT, 32)), 32),
}


@pytest.mark.parametrize("name", OVERLOADS)
def test_every_overload_gives_its_tile_size(name):
    call, size = OVERLOADS[name]
    tiles = call(source())
    assert tiles
    for tile in tiles:
        with tile.as_raster() as raster:
            assert (raster.width, raster.height, raster.band_count) == (size, size, 3)
            x0, y0, x1, y1 = square(int(tile.as_path().split("/")[1]), tile.cell_x, tile.cell_y)
            assert (raster.upper_left_x, raster.upper_left_y) == pytest.approx((x0, y1), rel=1e-12)
            assert raster.cell_size.width == pytest.approx((x1 - x0) / size, rel=1e-12)
