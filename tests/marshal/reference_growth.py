"""The measure of the reference tables: a call repeated many times over must not grow the interpreter's allocated
blocks (nor, on a debug interpreter, its total reference count) with the number of calls, as CPython's own
refleak runs check it; nor the references of the shared objects a conversion touches (the singletons, cached
time zones, small ints, interned names and types it may return or use), which a leak grows without a block or,
on a plain interpreter, any count of its own. An object the interpreter makes immortal keeps its count."""
import datetime
import decimal
import gc
import sys
import uuid

ROUNDS, PER_ROUND, WARM_UP = 3, 400, 50
# A leak of one object per call grows by PER_ROUND a round; caches and free lists by a few.
GROWTH_BOUND = PER_ROUND // 8

# Objects every conversion may touch and none owns: the singletons, the UTC zone, the empty objects, the small
# ints, the names a converter looks up (interned, so that these are the very objects it uses) and the types of
# what it answers or raises.
SHARED = ([None, True, False, Ellipsis, NotImplemented, datetime.timezone.utc, (), "", b"", frozenset()] +
          list(range(-5, 257)) +
          [sys.intern(name) for name in ("tzinfo", "utcoffset", "as_tuple", "bytes_le", "__index__", "__fspath__",
                                         "__float__", "index", "name", "value")] +
          [int, float, bool, str, bytes, tuple, list, type(None), datetime.datetime, datetime.timezone,
           datetime.timedelta, datetime.time, decimal.Decimal, uuid.UUID, OverflowError, TypeError, ValueError,
           KeyError, BufferError, RuntimeError])


def measures(shared):
    gc.collect()
    refs = sys.gettotalrefcount() if hasattr(sys, "gettotalrefcount") else 0
    return sys.getallocatedblocks(), refs, [sys.getrefcount(o) for o in shared]


def assert_flat(call, what, shared=()):
    """`call` (no arguments) repeated leaves blocks, references and the references of SHARED and `shared` (the
    objects its answers share) flat; `what` names the calls in the message."""
    watched = []
    for o in SHARED + list(shared):
        if not any(o is w for w in watched):
            watched.append(o)
    for _ in range(WARM_UP):
        call()
    growth = []
    for _ in range(ROUNDS):
        before = measures(watched)
        for _ in range(PER_ROUND):
            call()
        after = measures(watched)
        growth.append((after[0] - before[0], after[1] - before[1], [a - b for a, b in zip(after[2], before[2])]))
    # A round that does not grow is enough: a leak grows every round.
    blocks = min(g[0] for g in growth)
    refs = min(g[1] for g in growth)
    assert blocks < GROWTH_BOUND and refs < GROWTH_BOUND, "%d %s a round grew by %s (blocks, references)" % (
        PER_ROUND, what, [g[:2] for g in growth])
    held = [(min(g[2][k] for g in growth), watched[k]) for k in range(len(watched))]
    grown = [(n, o) for n, o in held if n >= GROWTH_BOUND]
    assert not grown, "%d %s a round grew the references of shared objects: %s" % (
        PER_ROUND, what, ", ".join("%r by %d" % (o, n) for n, o in grown))
