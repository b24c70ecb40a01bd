"""Shared helpers of the value conversion tests."""
import pytest

import tarnex.terrava  # noqa: F401  hands the value tables over to the stand-in


def _managed_error(excinfo):
    """The last line of the Python error that a managed exception carries back ("Type: message")."""
    text = str(excinfo.value)
    prefix = "Proxy error(PythonException): "
    assert text.startswith(prefix), text
    return text[len(prefix):].rstrip("\n").splitlines()[-1]


@pytest.fixture
def managed_error():
    return _managed_error
