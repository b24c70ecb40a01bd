"""The MAP file structures: the header's field widths, its transform, the block and header constants, the
transform's by-reference outputs, and the section records."""
import pytest

import tarnex.terrava as tt
from support import run_here

mp = tt.common.formats.mapinfo.tabformat.map
Q = tt.common.Quadrant


def test_header_fields_cross_in_their_widths():
    h = mp.MapHeader()
    assert (h.map_file_version, h.first_block_size, h.points_count, h.distance_units_code) == (0, 0, 0, 0)
    assert (h.bounding_box, h.coordinate_system, h.transform) == (None, None, None)
    h.map_file_version, h.points_count, h.distance_units_code = -32768, 2 ** 31 - 1, 255
    h.coordinate_system_to_distance_units = 2
    assert (h.map_file_version, h.points_count, h.distance_units_code) == (-32768, 2 ** 31 - 1, 255)
    assert h.coordinate_system_to_distance_units == 2.0
    with pytest.raises(OverflowError, match=r"^value '32768' is out of the INT16 range$"):
        h.map_file_version = 32768
    with pytest.raises(OverflowError, match=r"^value '256' is out of the UINT8 range$"):
        h.distance_units_code = 256
    with pytest.raises(AttributeError):
        h.first_block_size = 1
    with pytest.raises(TypeError):
        del h.block_size
    with pytest.raises(TypeError):
        mp.MapHeader(1)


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


def test_to_int_coordinate_writes_its_two_outputs_into_the_lists():
    t = mp.MapTransform(0.0, 0.0, 1.0, 1.0, Q.SOUTH_WEST)
    n_x, n_y = [], []
    assert t.to_int_coordinate(tt.common.Coordinate(1, 2), n_x, n_y) is None
    assert n_x == [0] and n_y == [0]
    n_x, n_y = [7], [9, 10]
    t.to_int_coordinate(coordinate=tt.common.Coordinate(1, 2), n_x=n_x, n_y=n_y)
    assert n_x == [0] and n_y == [0, 10]
    with pytest.raises(TypeError):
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
    assert r.stdout.splitlines() == ["0 0 0 0", "None", "type has no available constructor",
                                     "type has no available constructor"]
    assert [c[2] for c in r.log.calls() if c[2].startswith("getsa_")] == [
        "getsa_RawBin", "getsa_Tool", "getsa_MapVersion", "getsa_MapVersion", "getsa_HeaderObjectSizes"]


def test_object_type_codes():
    codes = mp.MapObjectTypeCodes
    assert codes(38) is codes.MULTI_POLYLINE and codes.V800_COLLECTION == 71
    for missing in (1, 27):
        with pytest.raises(ValueError):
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
    assert len(e.value.args[0]) == 2
    with pytest.raises(AttributeError):
        section.holes_count = 1
