"""`_IColWrapper` and `_RoColBaseWrapper`: counted, searched, copied, concatenated and repeated through the
managed enumerator."""
import pytest

from interop_helpers import make

@pytest.fixture(params=["collection", "rocolbase"])
def coll(request):
    return make(request.param, [1, 2, 3])


def test_measure_search_copy(coll):
    assert len(coll) == 3 and coll.length == 3
    assert 2 in coll and 9 not in coll and coll.contains(3) and not coll.contains("3")
    assert coll.count(2) == 1
    copy = coll.copy()
    assert copy == [1, 2, 3] and type(copy) is list


@pytest.mark.parametrize("operand, tail", [
    (lambda: [7], [7]), (lambda: (7,), [7]), (lambda: "ab", ["a", "b"]), (lambda: {7}, [7]),
    (lambda: (x for x in [7, 8]), [7, 8]), (lambda: range(2), [0, 1])])
def test_concatenation_is_a_new_list(coll, operand, tail):
    assert coll + operand() == [1, 2, 3] + tail


def test_concatenation_with_a_non_iterable(coll):
    with pytest.raises(ValueError, match="^argument must be iterable or sequence$"):
        coll + 5


@pytest.mark.parametrize("count", [2, 1, 0, -1])
def test_repetition(coll, count):
    assert coll * count == [1, 2, 3] * count


def test_repetition_too_large_for_memory(coll):
    with pytest.raises(MemoryError):
        coll * (2 ** 62)


@pytest.mark.parametrize("actual", [[1, 2], [1, 2, 3, 4]])
@pytest.mark.parametrize("operation", [lambda c: c + [], lambda c: c * 2, lambda c: c.copy()])
def test_a_count_the_enumerator_disagrees_with(actual, operation):
    coll = make("collection", actual, behaviour=["count=3"])
    with pytest.raises(ValueError, match="^the collection was modified during the operation$"):
        operation(coll)


def test_values_the_variant_converter_rejects(coll):
    with pytest.raises(TypeError, match="^unknown variant type$"):
        object() in coll


def test_not_indexable():
    with pytest.raises(TypeError,
                       match=r"^'tarnex\.terrava\._wrpgen\._interop\._IColWrapper' object is not subscriptable$"):
        make("collection", [1])[0]
