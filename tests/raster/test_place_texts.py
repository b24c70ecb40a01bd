"""A place written "<latitude>,<longitude>" reads the same wherever the stand-in reads one: a point's text
(`GeoConvert.parse_point_text`, `try_parse_point_text`) and an image's location (`try_get_geo_location`). Two
numbers as the one number reader reads them (as `float` does), a comma between and nothing after."""
import math

import pytest

import tarnex.terrava as tt
from test_image_metadata import png

TEXTS = {
    "two numbers": ("51.5,4.25", (51.5, 4.25)),
    "signs and blanks before each number": (" -33.5, +151.25", (-33.5, 151.25)),
    "beyond the doubles": ("1e400,-1e-400", (math.inf, -0.0)),
    "hex digits": ("0x1p-2,0x10", (0.25, 16.0)),
    "text after the pair": ("1.5,2.25x", None),
    "a blank after the pair": ("1.5,2.25 ", None),
    "a third number": ("1.5,2.25,3", None),
    "one number": ("1.5", None),
    "no latitude": (",2.25", None),
    "a blank before the comma": ("1.5 ,2.25", None),
    "nothing": ("", None),
}


@pytest.mark.parametrize("text, want", TEXTS.values(), ids=TEXTS.keys())
def test_a_point_text_reads_as_a_place(text, want):
    held = []
    assert tt.GeoConvert.try_parse_point_text(text, held) is (want is not None)
    if want is None:
        assert held == [None]
        with pytest.raises(RuntimeError, match=r"^Proxy error\(FormatException\): the text is no point$"):
            tt.GeoConvert.parse_point_text(text)
        return
    p = tt.GeoConvert.parse_point_text(text)
    assert type(p) is tt.geometries.Point
    assert (p.y, p.x) == want and math.copysign(1, p.x) == math.copysign(1, want[1])
    assert (held[0].y, held[0].x) == want


@pytest.mark.parametrize("text, want", TEXTS.values(), ids=TEXTS.keys())
def test_an_image_location_reads_as_a_place(text, want, tmp_path):
    path = tmp_path / "a.png"
    path.write_bytes(png(GeoLocation=text))
    with tt.imagemetadata.ImageMetadataReader.get_reader(str(path)) as reader:
        held = []
        assert reader.try_get_geo_location(held) is (want is not None)
        if want is None:
            assert held == [None]
            return
        (g,) = held
        assert type(g) is tt.imagemetadata.GeoLocation
        assert (g.latitude, g.longitude) == want and math.copysign(1, g.longitude) == math.copysign(1, want[1])
