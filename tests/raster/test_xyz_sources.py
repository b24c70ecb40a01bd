"""An XYZ tile source works over its connection alike whether it is constructed over it or opened over it
by the XYZ tiles driver; a null connection gives tiles without a text."""
import pytest

import tarnex.terrava as tt

X = tt.formats.xyztile
SOURCES = {"constructed": X.XyzTiles, "opened": tt.Drivers.xyz_tiles.open_layer,
           "opened by a new driver": lambda c: X.XyzTilesDriver().open_layer(c)}


@pytest.mark.parametrize("make", list(SOURCES))
def test_a_tile_source_fills_in_its_connections_template(make):
    tiles = SOURCES[make](X.XyzConnection("https://tiles.example/{z}/{x}/{y}.png"))
    assert type(tiles) is X.XyzTiles
    assert tiles.get_tile(3, 5, 2).as_path() == "https://tiles.example/3/5/2.png"
    covered = tiles.get_tiles(1, tt.Extent(-1.0, -1.0, 1.0, 1.0, None))
    assert sorted(t.as_path() for t in covered) == ["https://tiles.example/1/%d/%d.png" % (x, y)
                                                     for x in (0, 1) for y in (0, 1)]


@pytest.mark.parametrize("make", list(SOURCES))
def test_a_tile_source_without_a_connection_gives_tiles_without_a_text(make):
    assert SOURCES[make](None).get_tile(3, 5, 2).as_path() == ""


def test_the_driver_takes_a_connection_only():
    with pytest.raises(TypeError, match=r"^can't build XyzConnection value from "
                                        r"'tarnex\.terrava\.formats\.xyztile\.XyzTilesDriver'$"):
        tt.Drivers.xyz_tiles.open_layer(X.XyzTilesDriver())
