"""Small helpers shared by the test folders (importable: the suite's root conftest puts tests/ on sys.path)."""
import contextlib
import sys


@contextlib.contextmanager
def unraisable_seen():
    """Collects (type, text, object) of what is reported as unraisable. Enter it inside the test:
    pytest installs its own hook around each test call."""
    seen = []
    saved = sys.unraisablehook
    sys.unraisablehook = lambda u: seen.append((u.exc_type, str(u.exc_value), u.object))
    try:
        yield seen
    finally:
        sys.unraisablehook = saved


@contextlib.contextmanager
def balanced(*watched):
    """Asserts, once the block is done, that the live managed handles and the watched objects' reference
    counts are back where they were before it."""
    import gc

    import standin

    gc.collect()
    handles, counts = standin.live_handles(), [sys.getrefcount(w) for w in watched]
    yield
    gc.collect()
    assert standin.live_handles() == handles, "live handles %d -> %d" % (handles, standin.live_handles())
    assert [sys.getrefcount(w) for w in watched] == counts, "reference counts changed"
