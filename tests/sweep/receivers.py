"""Hand-made objects for the sweep's second step, where a new managed object of a type reaches nothing: a
raster of a few cells and one of none, a vector layer holding features, geometries with points and rings, a
parsed WKT value, an output buffer holding bytes, and a collection holding two items of its element.

`made_within(t)` gives (name, maker) of the hand-made objects of the type and of the types derived from it,
`holding_items(t)` a maker of a collection of the type holding two items, or None; a maker makes a new
object at every call, in the current folder (the sweep runs in a temporary one).
"""
import re

import _standin_probe as probe
import standin
import tarnex.terrava as tt

GRID = "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999\n1 2 3\n4 -9999 6\n"


def _grid():
    with open("cells.asc", "w") as f:
        f.write(GRID)
    return tt.Drivers.esri_ascii.open_layer("cells.asc")


def _tile_raster(size):
    X = tt.formats.xyztile
    return lambda: X.XyzTiles(X.XyzConnection("http://t/{z}/{x}/{y}.png")).get_tile(0, 0, 0, size).as_raster()


def _in_memory_layer():
    layer = tt.Drivers.in_memory.create_layer()
    for _ in range(2):
        layer.add(layer.construct_feature())
    return layer


def _geometry(text):
    return lambda: tt.geometries.Geometry.from_text(text)


def _buffer():
    buffer = tt.common.io.OutputBuffer(4)
    buffer.set_value_at(0, 1.5, False)
    return buffer


g = tt.geometries
MADE = [
    (tt.raster.RasterLayer, "a raster of 3 x 2 cells", _grid),
    (tt.raster.RasterLayer, "the raster of a tile of 2 x 2 cells", _tile_raster(2)),
    (tt.raster.RasterLayer, "the raster of a tile of none", _tile_raster(0)),
    (tt.VectorLayer, "an in-memory layer of two features", _in_memory_layer),
    (g.LineString, "a line string of three points", _geometry("LINESTRING (0 0, 1 1, 2 0)")),
    (g.Polygon, "a polygon with a hole", _geometry("POLYGON ((0 0, 4 0, 4 4, 0 4, 0 0), (1 1, 2 1, 2 2, 1 1))")),
    (g.GeometryCollection, "a collection of a point and a line",
     _geometry("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1))")),
    (tt.common.formats.wkt.WktCompositeValue, "a parsed WKT value",
     lambda: tt.common.formats.wkt.WktValue.create('A[1,"b",B[2.5]]')),
    (tt.common.io.OutputBuffer, "an output buffer of 8 bytes", _buffer),
]
del g


def made_within(t):
    return [(name, make) for made, name, make in MADE if issubclass(made, t)]


# Items of the collections of these elements are boxed values; of any other element, new objects of it. A
# collection of no declared element (an array list, a collection base) or of objects holds texts.
VALUES = {"System.Double": [1.5, 2.5], "System.Int32": [1, 2], "System.Int64": [1, 2], "System.String": ["a", "b"],
          "System.Object": ["a", "b"]}
_GENERIC = re.compile(r"^[\w.]+`1\[(.+)\]$")


def _element(name):
    if name.endswith("[]"):
        return name[:-2]
    m = _GENERIC.match(name)
    if m:
        return m.group(1)
    return "System.String" if name == "System.Array" or name.startswith("System.Collections.") else None


def holding_items(t):
    """A maker of a collection of the wrapper type's managed type holding two items of its element, or None
    for a type that is no collection of a known element."""
    if "_type_of" not in vars(t) or not any("__len__" in vars(c) for c in type.mro(t)):
        return None
    try:
        name = t._type_of().full_name
    except (TypeError, RuntimeError):
        return None
    element = _element(name or "")
    if element is None:
        return None

    def make():
        h = probe.collection_new(name, VALUES.get(element, []))
        wrapper = probe.wrap_collection(t, h)
        return wrapper if element in VALUES else standin.add_new_items(wrapper, element, 2)
    return make
