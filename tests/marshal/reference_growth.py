"""The measure of the reference tables: a call repeated many times over must not grow the interpreter's allocated
blocks (nor, on a debug interpreter, its total reference count) with the number of calls, as CPython's own
refleak runs check it."""
import gc
import sys

ROUNDS, PER_ROUND, WARM_UP = 3, 400, 50
# A leak of one object per call grows by PER_ROUND a round; caches and free lists by a few.
GROWTH_BOUND = PER_ROUND // 8


def measures():
    gc.collect()
    refs = sys.gettotalrefcount() if hasattr(sys, "gettotalrefcount") else 0
    return sys.getallocatedblocks(), refs


def assert_flat(call, what):
    """`call` (no arguments) repeated leaves blocks and references flat; `what` names the calls in the message."""
    for _ in range(WARM_UP):
        call()
    growth = []
    for _ in range(ROUNDS):
        before = measures()
        for _ in range(PER_ROUND):
            call()
        after = measures()
        growth.append((after[0] - before[0], after[1] - before[1]))
    # A round that does not grow is enough: a leak grows every round.
    blocks = min(g[0] for g in growth)
    refs = min(g[1] for g in growth)
    assert blocks < GROWTH_BOUND and refs < GROWTH_BOUND, "%d %s a round grew by %s (blocks, references)" % (
        PER_ROUND, what, growth)
