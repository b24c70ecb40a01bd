"""Shared fixtures: the stand-in's controls, and the check that a test run leaks no managed handle."""
import atexit
import os
import tempfile

import pytest

import standin
import support

# The stand-in logs the managed calls of this interpreter too, so that a test reads what its own calls reached
# (support.run_here). It opens its log at start-up: the variable is gone again before any child starts.
_fd, support.HERE_LOG = tempfile.mkstemp(prefix="standin-here-", suffix=".log")
os.close(_fd)
atexit.register(os.unlink, support.HERE_LOG)
os.environ["TARNEX_STANDIN_LOG"] = support.HERE_LOG
import tarnex.terrava  # noqa: E402,F401  starts the stand-in
del os.environ["TARNEX_STANDIN_LOG"]


@pytest.fixture(scope="session", autouse=True)
def no_leaked_handles():
    """Every run ends with as many live managed handles as it started with (after the import)."""
    import gc

    gc.collect()
    before = standin.live_handles()
    yield
    gc.collect()
    after = standin.live_handles()
    assert after == before, "managed handles leaked: %d live, %d at the start" % (after, before)


@pytest.fixture(autouse=True)
def no_guard_caught():
    """What an entry's guard catches in this interpreter is a fault of the stand-in, unless the test armed that
    entry to throw a C++ exception."""
    mark = support.log_mark()
    yield
    caught = [line for line in support.guard_caught_since(mark) if tuple(line[:2]) not in standin.armed_native]
    standin.armed_native.clear()
    assert not caught, "the stand-in's entry guard caught C++ exceptions: %s" % caught[:5]


@pytest.fixture
def no_leak():
    """The test leaves as many live managed handles as it found."""
    with support.balanced():
        yield


@pytest.fixture
def here():
    """Runs code in this interpreter, reading what it reached (see support.run_here)."""
    return support.run_here


@pytest.fixture
def run():
    """Runs code in a fresh interpreter against the stand-in (see standin.run)."""
    return standin.run
