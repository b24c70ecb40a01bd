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
    counts are back where they were before it. What existed before is kept out of the collections meanwhile
    (frozen): collecting only what the block made is fast, and earlier garbage cannot vanish in between."""
    import gc

    import standin

    def state():
        return standin.live_handles(), [sys.getrefcount(w) for w in watched]

    gc.freeze()
    try:
        before = state()
        yield
        gc.collect()
        after = state()
    finally:
        gc.unfreeze()
    assert after[0] == before[0], "live handles %d -> %d" % (before[0], after[0])
    assert after[1] == before[1], "reference counts %s -> %s" % (before[1], after[1])
