"""What the tile source's tiles, the ASCII grid driver's layers and the image metadata reader's setters keep,
read back through the tiles' cells, paths, extents and rasters, the grid's values and the reader's gets."""
import datetime
import io
import os
import struct
import tempfile
import zlib

import tarnex.terrava as tt
from readback_checks import refused, row, test_reads_back

X = tt.formats.xyztile
im = tt.imagemetadata
UTC = datetime.timezone.utc
HALF = 20037508.342789244  # half the Web Mercator grid's side, in metres


def grid(text):
    """A layer the ASCII grid driver opens over a file holding `text` (the file goes once it is read)."""
    fd, path = tempfile.mkstemp(suffix=".asc")
    try:
        os.write(fd, text.encode())
        os.close(fd)
        return tt.Drivers.esri_ascii.open_layer(path, None)
    finally:
        os.unlink(path)


def png(width, height):
    """A reader over a PNG image of that size, without text chunks."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"\0" * (width * 3 + 1) * height)) + chunk(b"IEND", b""))
    return im.ImageMetadataReader.get_reader(io.BufferedReader(io.BytesIO(data)))


TILES = 'tiles = X.XyzTiles(X.XyzConnection("https://t/{z}/{x}/{y}.png"))\n'
GRID = ("g = grid('ncols 3\\nnrows 2\\nxllcorner 10\\nyllcorner 20\\ncellsize 0.5\\nnodata_value -9999\\n"
        "1 2 3\\n4 -9999 6\\n')")
READER = "r = png(4, 3)\n"
SIDE = 2 * HALF / 16  # a tile's side at zoom 4

READBACKS = [
    # Tiles: zoom, column and row each in their place.
    row("tile cell", TILES + "t = tiles.get_tile(3, 5, 2)", "(t.cell_x, t.cell_y)", (5, 2)),
    row("tile path", TILES + "t = tiles.get_tile(3, 5, 2)", "t.as_path()", "https://t/3/5/2.png"),
    row("tile bytes", TILES + "t = tiles.get_tile(3, 5, 2)", "t.as_binary()", bytearray(b"https://t/3/5/2.png")),
    row("tile extent", TILES + "e = tiles.get_tile(4, 6, 1).get_extent()", "(e.x_min, e.y_max)",
        (-HALF + 6 * SIDE, HALF - SIDE)),
    row("tile made: 256 cells a side", TILES + "t = tiles.get_tile(3, 5, 2).as_raster()", "(t.width, t.height)",
        (256, 256)),
    row("tile of a size", TILES + "t = tiles.get_tile(4, 6, 1, 16).as_raster()", "(t.width, t.height, t.band_count)",
        (16, 16, 3)),
    row("tile of no cells", TILES + "t = tiles.get_tile(4, 6, 1, 0).as_raster()", "(t.width, t.height)", (0, 0)),
    row("tile of a negative size refused", TILES + refused("tiles.get_tile(4, 6, 1, -1)") +
        refused("tiles.get_tiles(1, tt.Extent(-1.0, -1.0, 1.0, 1.0, None), -16)"), "tiles.get_tile(4, 6, 1).as_path()",
        "https://t/4/6/1.png"),
    row("tile raster values", TILES + "t = tiles.get_tile(4, 6, 1, 16).as_raster()",
        "[t.get_values(3, 2).as_byte(b) for b in range(3)]", [5, 90, 175]),
    row("tiles of an extent", TILES, "sorted(t.as_path() for t in tiles.get_tiles(1, tt.Extent(-1.0, -1.0, 1.0, 1.0, "
        "None)))", ["https://t/1/0/0.png", "https://t/1/0/1.png", "https://t/1/1/0.png", "https://t/1/1/1.png"]),
    # The ASCII grid: its header in the layer, its values from the top row.
    row("grid size", GRID, "(g.width, g.height, g.band_count)", (3, 2, 1)),
    row("grid corner", GRID, "(g.upper_left_x, g.upper_left_y)", (10.0, 21.0)),
    row("grid values from the top", GRID, "[g.get_values(x, y).as_double(0) for y in (0, 1) for x in (0, 2)]",
        [1.0, 3.0, 4.0, 6.0]),
    row("grid no data", GRID, "(g.get_values(1, 1).equals_no_data(0), g.get_values(0, 1).equals_no_data(0))",
        (True, False)),
    row("grid warp: the options' size", GRID + "; o = tt.raster.WarpOptions(); o.width, o.height = 6, 4; "
        "w = g.warp(o)", "(w.width, w.height)", (6, 4)),
    row("grid warp: a size of 0 keeps the size", GRID + "; w = g.warp(tt.raster.WarpOptions())",
        "(w.width, w.height)", (3, 2)),
] + [
    # The geometry generators make as many shapes as their options' count, on the extent's diagonal.
    row("generator %s: the options' count" % kind, "o = tt.geotools.%s(); o.count = %d" % (options, count),
        "len(list(tt.geotools.GeoGenerator.%s(tt.Extent(0.0, 0.0, 10.0, 5.0, None), o)))" % kind, count)
    for kind, options, count in [("produce_points", "PointGeneratorOptions", 4),
                                 ("produce_lines", "LineGeneratorOptions", 3),
                                 ("produce_polygons", "PolygonGeneratorOptions", 2),
                                 ("produce_stars", "StarGeneratorOptions", 5)]
] + [
    row("generator points on the diagonal", "o = tt.geotools.PointGeneratorOptions(); o.count = 4",
        "[(p.x, p.y) for p in tt.geotools.GeoGenerator.produce_points(tt.Extent(0.0, 0.0, 10.0, 5.0, None), o)]",
        [(1.25, 0.625), (3.75, 1.875), (6.25, 3.125), (8.75, 4.375)]),
    row("generator options made: none", "", "len(list(tt.geotools.GeoGenerator.produce_points("
        "tt.Extent(0.0, 0.0, 10.0, 5.0, None), tt.geotools.PointGeneratorOptions())))", 0),
    # The image metadata reader's setters, read back through its gets.
    row("image artist", READER + "r.set_artist('Bob'); got = []; r.try_get_artist(got)", "got", ["Bob"]),
    row("image description", READER + "r.set_description('harbour'); got = []; r.try_get_description(got)", "got",
        ["harbour"]),
    row("image size", READER + "r.set_image_size(7, 9); s = r.read_data().image_size", "(s.width, s.height)", (7, 9)),
    row("image made: its size", READER + "s = r.read_data().image_size", "(s.width, s.height)", (4, 3)),
    row("image made: no artist", READER, "r.read_data().artist", None),
    row("image geo location", READER + "r.set_geo_location(3.5, -4.25); g = r.read_data().geo_location",
        "(g.latitude, g.longitude)", (3.5, -4.25)),
    row("image modify date", READER + "r.set_modify_date(datetime.datetime(2020, 1, 2, 3, 4, 5, tzinfo=UTC))",
        "r.read_data().modify_date", datetime.datetime(2020, 1, 2, 3, 4, 5, tzinfo=UTC)),
]

NAMES = {"tt": tt, "X": X, "im": im, "datetime": datetime, "UTC": UTC, "grid": grid,
                                   "png": png}
