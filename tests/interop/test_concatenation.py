"""Concatenation, which every collection wrapper shares, predefined and generic alike: a list judges the operand
once its length is read, a collection before it reads its length, and one that is neither iterable nor a sequence
is refused before any element of the collection is read."""
import _standin_probe as probe
import pytest

import tarnex.terrava as terrava
from interop_helpers import make
from support import logged

PREDEFINED = ["list", "colbase", "arrlist", "array", "collection", "rocolbase"]
GENERIC = ["_IReadOnlyColWrapper_62BB5C86", "_IReadOnlyListWrapper_1BA766B5", "_ListWrapper_A4A29720",
           "_ArrayWrapper_1BA766B5"]


def generic_view(name):
    return probe.wrap_collection(getattr(terrava._wrpgen._generic, name),
                                 probe.collection_new("Tarnex.Tests.GenericItems", [1.0, 2.0]))


MAKERS = [lambda kind=kind: make(kind, [1, 2]) for kind in PREDEFINED] + [lambda n=n: generic_view(n) for n in GENERIC]


@pytest.mark.parametrize("make_wrapper", MAKERS, ids=PREDEFINED + GENERIC)
def test_an_operand_of_no_road_is_refused_before_any_element(make_wrapper, request):
    w = make_wrapper()
    with logged() as log:
        with pytest.raises(ValueError, match="^argument must be iterable or sequence$"):
            w + 5
    # the collections (and the read-only collection base, which shares their slots) read no length for it
    judged_first = request.node.callspec.id in ("collection", "rocolbase")
    assert [c[2] for c in log.calls()] == ([] if judged_first else ["SqLength"])


@pytest.mark.parametrize("make_wrapper", MAKERS, ids=PREDEFINED + GENERIC)
@pytest.mark.parametrize("operand", [lambda: [7, "x"], lambda: (7, "x"), lambda: "7x", lambda: iter([7, "x"]),
                                     lambda: {7: 0, "x": 1}], ids=["list", "tuple", "str", "iterator", "dict"])
def test_the_operand_items_follow_the_elements_unconverted(make_wrapper, operand):
    w = make_wrapper()
    assert w + operand() == list(w) + list(operand())
