"""`_IDisposableWrapper`, `_IterWrapper` and `_IterableWrapper`."""
import pytest

import standin

from interop_helpers import handle_of, interop, make


def dispose_count(wrapper):
    return standin.control().standin_dispose_count(handle_of(wrapper))


def test_with_disposes_once_and_binds_the_object_itself():
    resource = make("disposable")
    with resource as bound:
        assert bound is resource
    assert dispose_count(resource) == 1
    with pytest.raises(KeyError, match="^'inside'$"):
        with resource:
            raise KeyError("inside")
    assert dispose_count(resource) == 2


@pytest.mark.parametrize("args", [(), (None, None, None)])
def test_exit_called_directly(args):
    resource = make("disposable")
    assert resource.__exit__(*args) is None
    assert dispose_count(resource) == 1


def test_a_failing_disposal_replaces_the_block_error():
    resource = make("disposable", behaviour=["dispose_throw"])
    with pytest.raises(RuntimeError, match="Dispose failed") as info:
        with resource:
            raise KeyError("inside")
    assert isinstance(info.value.__context__, KeyError)


def test_iteration_asks_for_a_fresh_enumerator_each_time():
    seq = make("enumerable", [1, "two", 3.0])
    assert [x for x in seq] == [1, "two", 3.0]
    assert list(seq) == [1, "two", 3.0]
    it = iter(seq)
    assert isinstance(it, interop._IterWrapper) and iter(it) is it
    assert list(it) == [1, "two", 3.0]
    for _ in range(2):
        with pytest.raises(StopIteration):
            next(it)


def test_a_null_enumerator_is_none_for_iter():
    seq = make("enumerable", [1], behaviour=["enumerator_null"])
    with pytest.raises(TypeError, match="NoneType"):
        iter(seq)


def test_a_failing_enumerator_raises_the_managed_error():
    seq = make("enumerable", [1])
    with standin.throwing("Tarnex.WrpGen.Interop.SiApiEnumerator", "MoveNext", "InvalidOperationException", "moved"):
        with pytest.raises(RuntimeError, match="moved"):
            next(iter(seq))
