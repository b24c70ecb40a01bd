"""Shared fixtures: the stand-in's controls, and the check that a test run leaks no managed handle."""
import pytest

import standin
import support


@pytest.fixture(scope="session", autouse=True)
def no_leaked_handles():
    """Every run ends with as many live managed handles as it started with (after the import)."""
    import tarnex.terrava  # noqa: F401  the stand-in runtime is loaded by the import

    import gc

    gc.collect()
    before = standin.live_handles()
    yield
    gc.collect()
    after = standin.live_handles()
    assert after == before, "managed handles leaked: %d live, %d at the start" % (after, before)


@pytest.fixture
def no_leak():
    """The test leaves as many live managed handles as it found."""
    with support.balanced():
        yield


@pytest.fixture
def run():
    """Runs code in a fresh interpreter against the stand-in (see standin.run)."""
    return standin.run
