"""The stand-in's generic getters over a constructor's argument kept by position: an object kept where a getter
reads a number or a text (a link kept as a text property) reads as the default and keeps no handle."""
import _terrava_testcapi as capi

import standin
import tarnex.terrava as tt
from support import balanced


def test_a_text_getter_over_a_kept_object_gives_none_and_keeps_no_handle():
    # IconInfo keeps its constructor's link as its only property, the text Href.
    link = capi.new_wrapper(tt.NodeLink, standin.new_object("Tarnex.Terrava.NodeLink"))
    with balanced():
        icon = tt.formats.kml.specificfields.IconInfo(link)
        assert [icon.href for _ in range(3)] == [None] * 3
        del icon
