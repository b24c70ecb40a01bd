"""The interface marks of a type's own dictionary count only as a set or a set subclass: a frozenset, a
list or None in their place is no mark, for the interface results (`_implicit_interfaces`) and for the
interface converters (`_additional_interfaces`) alike."""
import pytest

# Each kind of mark in turn in RasterBand's own dictionary, in a fresh interpreter: the type of a band that a
# layer gives, and whether a RasterBand passes the IRasterValues converter (as an item of a values array).
MARKS = """
import gc
import tarnex.terrava as tt
r = tt.raster
class SetSubclass(set):
    pass
kind = %s
own = gc.get_referents(r.RasterBand.__dict__)[0]
own["_implicit_interfaces"] = None if kind is None else kind([r.IRasterBand])
own["_additional_interfaces"] = None if kind is None else kind([r.IRasterBand, r.IRasterValues])
with tt.Drivers.esri_ascii.open_layer(%r) as layer:
    print(type(layer.get_band(0)).__name__)
    dump = layer.get_values_dump(None)
    try:
        dump[0] = r.RasterBand(r.BandTypes.BYTE)
        print("accepted")
    except TypeError as e:
        print(e)
    del dump
"""
REFUSED = "can't build IRasterValues value from 'tarnex.terrava.raster.RasterBand'"


@pytest.mark.parametrize("kind, band, item", [
    ("set", "RasterBand", "accepted"),
    ("SetSubclass", "RasterBand", "accepted"),
    ("frozenset", "IRasterBand", REFUSED),
    ("list", "IRasterBand", REFUSED),
    ("None", "IRasterBand", REFUSED),
])
def test_only_a_set_or_set_subclass_marks_the_interfaces(run, tmp_path, kind, band, item):
    grid = tmp_path / "grid.asc"
    grid.write_text("ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n7\n")
    r = run(MARKS % (kind, str(grid)), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [band, item]
