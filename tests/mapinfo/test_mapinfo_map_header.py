"""The MAP file structures: the header's field widths, its transform, the block and header constants, the
transform's by-reference outputs, and the section records."""
import re

import pytest

import tarnex.terrava as tt
from support import run_here
from test_first_use import FIRST_USE

mp = tt.common.formats.mapinfo.tabformat.map
Q = tt.common.Quadrant
MAP = "tarnex.terrava.common.formats.mapinfo.tabformat.map."
WRAPPER = {name: FIRST_USE["common.formats.mapinfo.tabformat.map." + name][0]
           for name in ("MapHeader", "MapObjectsHeader", "MapTransform", "MapBlockTypes", "MapHeaderConst")}
NO_ARGUMENT = r"^function takes at most 0 arguments \(1 given\)$"


def test_header_fields_cross_in_their_widths():
    h = mp.MapHeader()
    assert (h.map_file_version, h.first_block_size, h.points_count, h.distance_units_code) == (0, 0, 0, 0)
    # a header holds its bounds and coordinate system (new ones until read into); no transform until set
    assert (type(h.bounding_box), type(h.coordinate_system), h.transform) == (tt.common.BoundingBox, tt.common.formats.mapinfo.CoordinateSystem, None)
    h.map_file_version, h.points_count, h.distance_units_code = -32768, 2 ** 31 - 1, 255
    h.coordinate_system_to_distance_units = 2
    assert (h.map_file_version, h.points_count, h.distance_units_code) == (-32768, 2 ** 31 - 1, 255)
    assert h.coordinate_system_to_distance_units == 2.0
    with pytest.raises(OverflowError, match=r"^value '32768' is out of the INT16 range$"):
        h.map_file_version = 32768
    with pytest.raises(OverflowError, match=r"^value '256' is out of the UINT8 range$"):
        h.distance_units_code = 256
    with pytest.raises(AttributeError, match="^attribute 'first_block_size' of '%sMapHeader' objects is not writable$"
                                             % re.escape(MAP)):
        h.first_block_size = 1
    with pytest.raises(TypeError, match="^cannot delete the property 'block_size' of '%sMapHeader' objects$"
                                        % re.escape(MAP)):
        del h.block_size
    with pytest.raises(TypeError, match=NO_ARGUMENT):
        mp.MapHeader(1)


# The limits of each integer width, and the text a value beyond them is refused with.
WIDTHS = {"INT16": (-2 ** 15, 2 ** 15 - 1), "INT32": (-2 ** 31, 2 ** 31 - 1), "UINT8": (0, 255)}


@pytest.mark.parametrize("cls, name, entry, width", [
    (mp.MapHeader, "block_size", "BlockSize", "INT16"),
    (mp.MapHeader, "first_index_block_position", "FirstIndexBlockPosition", "INT32"),
    (mp.MapHeader, "first_garbage_block_position", "FirstGarbageBlockPosition", "INT32"),
    (mp.MapHeader, "first_tool_block_position", "FirstToolBlockPosition", "INT32"),
    (mp.MapHeader, "lines_count", "LinesCount", "INT32"),
    (mp.MapHeader, "regions_count", "RegionsCount", "INT32"),
    (mp.MapHeader, "texts_count", "TextsCount", "INT32"),
    (mp.MapHeader, "maximal_coordinates_buffer_size", "MaximalCoordinatesBufferSize", "INT32"),
    (mp.MapHeader, "maximal_spatial_index_depth", "MaximalSpatialIndexDepth", "UINT8"),
    (mp.MapHeader, "coordinate_precision", "CoordinatePrecision", "UINT8"),
    (mp.MapHeader, "reflect_x_axis_coordinate", "ReflectXAxisCoordinate", "UINT8"),
    (mp.MapHeader, "objects_length_array_id", "ObjectsLengthArrayId", "UINT8"),
    (mp.MapHeader, "pens_count", "PensCount", "INT32"),
    (mp.MapHeader, "brushes_count", "BrushesCount", "INT32"),
    (mp.MapHeader, "symbols_count", "SymbolsCount", "INT32"),
    (mp.MapHeader, "fonts_count", "FontsCount", "INT32"),
    (mp.MapHeader, "tool_blocks_count", "ToolBlocksCount", "INT32"),
    (mp.MapObjectsHeader, "used_bytes_count", "UsedBytesCount", "INT16"),
    (mp.MapObjectsHeader, "center_y", "CenterY", "INT32"),
    (mp.MapObjectsHeader, "last_coordinate_block", "LastCoordinateBlock", "INT32"),
    (mp.MapObjectsHeader, "first_coordinate_block", "FirstCoordinateBlock", "INT32"),
])
def test_each_integer_field_takes_its_width_and_no_more(reached, cls, name, entry, width):
    low, high = WIDTHS[width]
    record = cls()
    for value in (low, high):
        setattr(record, name, value)
        assert getattr(record, name) == value
    with pytest.raises(OverflowError, match="^value '%d' is out of the %s range$" % (high + 1, width)):
        setattr(record, name, high + 1)
    below = "can't convert negative value to unsigned int" if low == 0 else "value '%d' is out of the %s range" % (
        low - 1, width)
    with pytest.raises(OverflowError, match="^%s$" % below):
        setattr(record, name, low - 1)
    assert getattr(record, name) == high
    h = reached.of(record)
    assert reached.calls(WRAPPER[cls.__name__], {"set_" + entry, "get_" + entry}) == [
        ("set_" + entry, h, str(low)), ("get_" + entry, h), ("set_" + entry, h, str(high)), ("get_" + entry, h),
        ("get_" + entry, h)]


def test_the_header_transform():
    h = mp.MapHeader()
    t = mp.MapTransform(1.0, 2, 3.0, 4.0, Q.NORTH_EAST)
    assert (t.x_displacement, t.y_displacement, t.x_scale, t.y_scale) == (1.0, 2.0, 3.0, 4.0)
    assert t.coordinates_origin_quadrant is Q.NORTH_EAST
    h.transform = t
    assert h.transform == t and h.transform is not h.transform
    h.transform = None
    assert h.transform is None
    with pytest.raises(TypeError, match=r"^can't build MapTransform value from 'int'$"):
        h.transform = 5
    with pytest.raises(TypeError, match=r"^can't build Quadrant value from 'int'$"):
        mp.MapTransform(1.0, 2.0, 3.0, 4.0, 0)


def test_the_transform_applies_to_an_integer_pair(reached):
    t = mp.MapTransform(1.0, 2.0, 3.0, 4.0, Q.SOUTH_WEST)
    got = t.apply(iy=-4, ix=2 ** 31 - 1)
    assert type(got) is tt.common.Coordinate
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        t.apply(0, 2 ** 31)
    byte = t.coordinates_origin_quadrant_byte
    assert byte == 0 and type(byte) is int
    h = reached.of(t)
    assert reached.calls(WRAPPER["MapTransform"]) == [
        ("ctor_000_MapTransform", "1", "2", "3", "4", "2"), ("call_000_Apply", h, "2147483647", "-4"),
        ("get_CoordinatesOriginQuadrantByte", h)]


def test_to_int_coordinate_writes_its_two_outputs_into_the_lists():
    t = mp.MapTransform(0.0, 0.0, 1.0, 1.0, Q.SOUTH_WEST)
    n_x, n_y = [], []
    assert t.to_int_coordinate(tt.common.Coordinate(1, 2), n_x, n_y) is None
    assert n_x == [0] and n_y == [0]
    n_x, n_y = [7], [9, 10]
    t.to_int_coordinate(coordinate=tt.common.Coordinate(1, 2), n_x=n_x, n_y=n_y)
    assert n_x == [0] and n_y == [0, 10]
    with pytest.raises(TypeError, match="^argument should be empty list or list contains default value, not 'tuple'$"):
        t.to_int_coordinate(tt.common.Coordinate(1, 2), (7,), [])
    with pytest.raises(TypeError, match=r"^can't build Coordinate value from 'NoneType'$"):
        t.to_int_coordinate(None, [], [])


def test_constants_are_read_on_every_access_from_the_class():
    r = run_here("""
import tarnex.terrava as tt
mp = tt.common.formats.mapinfo.tabformat.map
print(mp.MapBlockTypes.RAW_BIN, mp.MapBlockTypes.TOOL, mp.MapHeaderConst.MAP_VERSION, mp.MapHeaderConst.MAP_VERSION)
print(mp.MapHeaderConst.HEADER_OBJECT_SIZES)
for cls in (mp.MapBlockTypes, mp.MapHeaderConst):
    try:
        cls()
    except TypeError as e:
        print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["-1 5 500 500", "None", "type has no available constructor",
                                     "type has no available constructor"]
    assert [c[2] for c in r.log.calls() if c[2].startswith("getsa_")] == [
        "getsa_RawBin", "getsa_Tool", "getsa_MapVersion", "getsa_MapVersion", "getsa_HeaderObjectSizes"]


# The values are the stand-in's own; each constant has its own, so an attribute reading another's entry shows.
@pytest.mark.parametrize("cls, name, entry, value", [
    (mp.MapBlockTypes, "RAW_BIN", "RawBin", -1),
    (mp.MapBlockTypes, "HEADER", "Header", 0),
    (mp.MapBlockTypes, "SPATIAL_INDEX", "SpatialIndex", 1),
    (mp.MapBlockTypes, "OBJECTS", "Objects", 2),
    (mp.MapBlockTypes, "COORDINATES", "Coordinates", 3),
    (mp.MapBlockTypes, "GARBAGE", "Garbage", 4),
    (mp.MapBlockTypes, "TOOL", "Tool", 5),
    (mp.MapHeaderConst, "MAP_VERSION", "MapVersion", 500),
    (mp.MapHeaderConst, "TAB_VERSION", "TabVersion", 300),
    (mp.MapHeaderConst, "FILE_MAGIC_NUMBER", "FileMagicNumber", 42424242),
])
def test_each_constant_reads_its_own_entry(reached, cls, name, entry, value):
    got = getattr(cls, name)
    assert got == value and type(got) is int
    assert reached.calls(WRAPPER[cls.__name__]) == [("getsa_" + entry,)]


def test_object_type_codes():
    codes = mp.MapObjectTypeCodes
    assert codes(38) is codes.MULTI_POLYLINE and codes.V800_COLLECTION == 71
    for missing in (1, 27):
        with pytest.raises(ValueError, match="^%d is not a valid MapObjectTypeCodes$" % missing):
            codes(missing)


def test_the_section_records():
    header = mp.MapObjectsHeader()
    header.identifier, header.center_x = -5, 2 ** 31 - 1
    assert (header.identifier, header.center_x) == (-5, 2 ** 31 - 1)
    with pytest.raises(OverflowError, match=r"^value '40000' is out of the INT16 range$"):
        header.identifier = 40000
    section = mp.MapCoordinatesSection(3, 4)
    assert (section.coordinates_count, section.holes_count) == (3, 4)
    assert mp.MapCoordinatesSection().holes_count == 0
    with pytest.raises(TypeError) as e:
        mp.MapCoordinatesSection(3)
    assert e.value.args == (["function missing required argument 'holes_count' (pos 2)",
                             "function takes at most 0 arguments (1 given)"],)
    with pytest.raises(AttributeError, match="^attribute 'holes_count' of '%sMapCoordinatesSection' objects is not "
                                             "writable$" % re.escape(MAP)):
        section.holes_count = 1
