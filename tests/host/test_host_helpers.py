"""Helpers of the host library, reached through the test-only C API module."""
import pytest

import _terrava_testcapi as capi


@pytest.mark.parametrize("given, name, low, high, message", [
    (3, "pop", 0, 1, "pop() takes at most 1 argument (3 given)"),
    (0, None, 2, 2, "function takes exactly 2 arguments (0 given)"),
    (1, "insert", 2, 3, "insert() takes at least 2 arguments (1 given)"),
    (4, None, 1, 3, "function takes at most 3 arguments (4 given)"),
])
def test_argument_count_messages(given, name, low, high, message):
    with pytest.raises(TypeError) as info:
        capi.check_args_count(given, name, low, high)
    assert str(info.value) == message


@pytest.mark.parametrize("given", [0, 1])
def test_argument_count_in_range(given):
    assert capi.check_args_count(given, "pop", 0, 1) is None


def test_host_mark_counts_on_wrapper_types_only():
    assert capi.has_host_mark(capi.RefObject.__new__(capi.RefObject)) == (True, 0)
    assert capi.has_host_mark(capi.ValObject.__new__(capi.ValObject)) == (True, 1)

    class Marked:
        pass

    # A class that is no wrapper may carry the mark; its memory holds no handle.
    capi.set_host_mark(Marked, False)
    assert vars(Marked)["_tarnex_clr_host"] is None
    assert capi.has_host_mark(Marked())[0] is False
