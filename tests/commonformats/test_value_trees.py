"""The values a WKT text reads into hold each other (a composite its children, each child its parent): a
handle to any one of them keeps the whole tree answering, and the tree is freed once none is held."""
import gc

import pytest

import standin
import tarnex.terrava as tt

wkt = tt.common.formats.wkt
TEXT = 'GEOGCS["WGS 84",DATUM["D",SPHEROID["S",6378137,298.25]],PRIMEM["G",0],UNIT["degree",0.0174]]'


def spheroid(root):
    return root.get_composite_value("DATUM", "").get_composite_value("SPHEROID", "")


# What a test keeps of a tree, and how it finds the root again from there.
KEPT = {
    "the root": (lambda root: root, lambda kept: kept),
    "a nested composite": (spheroid, lambda kept: kept.parent.parent),
    "a leaf": (lambda root: spheroid(root)[1], lambda kept: kept.parent.parent.parent),
    "a leaf's look-up": (lambda root: wkt.WktNumber._cast_to(root.get_composite_value("PRIMEM", "")[1]).value,
                         lambda kept: kept.parent.parent),
}


@pytest.fixture
def objects():
    """The managed objects alive before the test: a freed tree leaves their number as it was."""
    gc.collect()
    before = standin.live_objects()
    yield lambda: (gc.collect(), standin.live_objects() - before)[1]


@pytest.mark.parametrize("what", KEPT)
def test_any_value_kept_keeps_its_tree_until_none_is_held(objects, what):
    keep, root_of = KEPT[what]
    root = wkt.WktValue.create(TEXT)
    kept = keep(root)
    del root
    assert objects() > 0
    again = root_of(kept)
    assert again.to_string() == TEXT and again.parent is None  # the parents Python dropped still answer
    assert spheroid(again).get_double(1) == 6378137
    del again, kept
    assert objects() == 0


def test_trees_read_and_dropped_again_and_again_leave_nothing(objects):
    for _ in range(200):
        list(wkt.WktValue.create(TEXT))
        spheroid(wkt.WktValue.create(TEXT)).parent
    assert objects() == 0


@pytest.mark.parametrize("text", [TEXT[:-1], TEXT.replace("298.25", "2x"), "A[" * 70 + "1" + "]" * 70])
def test_a_text_that_fails_to_read_leaves_nothing(objects, text):
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FormatException\): "):
        wkt.WktValue.create(text)
    assert objects() == 0
