"""The sweep's step of receivers given themselves: every instance member and property setter of every type gets
its receiver itself, at each position it takes (the other positions filled as the first step fills them), so
that every member taking its own type or a base of it meets the object it runs on: a container told to hold
itself, an item set to its own list, a copy or a comparison of an object with itself. The parameterless members
of the result and of the receiver are called after it, and their first items read. Receivers are new managed
objects of each type and the hand-made ones (`receivers.py`).

A finding is what the first step reports (`odd_calls.Sweep.call`), the managed OutOfMemoryException (an object
given itself is small: a walk that never ends is what exhausts memory there), or managed objects left alive once
the receiver, the result and all they made are gone: a loop of references that nothing frees.
"""
import enum
import gc
import itertools

import odd_calls
import odd_objects
import receivers
import standin
from odd_calls import ALLOWED, ALLOWED_ON_ATTRIBUTES

SKIPPED = ("__init__", "__new__", "__del__")


class SelfSweep(odd_calls.Sweep):
    def __init__(self):
        super().__init__()
        self.explorer = odd_objects.Explorer()

    def sweep_type(self, key, t):
        makers = [(n, m) for n, m in odd_calls.instance_makers(t) if n == "live"] + receivers.made_within(t)
        for member, how in odd_calls.members(t):
            if member in SKIPPED or how not in ("instance", "mixed", "property"):
                continue
            print("@", key, member, flush=True)
            for name, make in makers:
                if how == "property":
                    self.call_self(key, member, "property on %s, set to itself" % name, make,
                                   lambda o, member=member: setattr(o, member, o), ALLOWED_ON_ATTRIBUTES)
                else:
                    self.sweep_method(key, member, name, make)

    def sweep_method(self, key, member, name, make):
        def bind():
            return getattr(make(), member)

        try:
            attempts = odd_calls.signatures(bind())
        except ALLOWED:
            attempts = None
        arities = sorted({len(a) for a in attempts or [] if a} or {1, 2})
        for count in arities:
            fill = odd_calls.fillers(bind, count) if count > 1 else [None]
            for position in range(count):
                self.call_self(
                    key, member, "on %s, itself at %d of %d" % (name, position, count), make,
                    lambda o, p=position, fill=fill: getattr(o, member)(*fill[:p] + [o] + fill[p + 1:]))

    def call_self(self, key, member, how, make, invoke, allowed=ALLOWED):
        """One call on a new receiver, through the first step's checks; then the managed objects alive are
        compared with those before it, asked again twice so that what a first call caches is not taken for a
        loop."""
        for attempt in range(3):
            found = len(self.findings)
            gc.collect()
            before = standin.live_objects()
            self.call(key, member, how, "itself", lambda: (make(), []),
                      lambda o, _: self._explored(o, self._invoked(invoke, o, allowed), key, member), allowed)
            if len(self.findings) > found:
                return
            gc.collect()
            left = standin.live_objects() - before
            if left <= 0:
                return
        self.report(key, member, how, "itself", "%d managed objects left alive" % left)

    @staticmethod
    def _invoked(invoke, receiver, allowed):
        try:
            return invoke(receiver)
        except allowed as e:
            out_of_memory(e, "the call")
            raise

    def _explored(self, receiver, result, key, member):
        for what, value in (("result", result), ("receiver", receiver)):
            if odd_calls._own(value) and not isinstance(value, (type, enum.Enum)):
                self._explore(value, "%s.%s given itself, the %s" % (key, member, what))

    def _explore(self, value, where):
        """The parameterless members of `value` and its first items (as the second step reads a result's),
        a managed OutOfMemoryException among their refusals raised as a finding."""
        for name, how in self.explorer.members(type(value)):
            print("@", where, "->", name, flush=True)
            try:
                got = getattr(value, name)
                odd_objects._drain(got if how == "property" else got())
            except (ALLOWED_ON_ATTRIBUTES if how == "property" else ALLOWED) as e:
                out_of_memory(e, "%s.%s of the %s" % (type(value).__name__, name, where))
            except BaseException as e:  # noqa: B902  what the sweep looks for
                raise odd_objects.ResultError("%s.%s of %s: %s: %s" % (
                    type(value).__name__, name, where, type(e).__name__, str(e)[:200])) from None
        if hasattr(value, "__iter__"):
            try:
                for _ in itertools.islice(iter(value), 3):
                    pass
            except ALLOWED as e:
                out_of_memory(e, "the items of " + where)


class OutOfMemory(Exception):
    """A call on an object given itself took all the memory it may."""


def out_of_memory(error, where):
    if "(OutOfMemoryException)" in str(error) or isinstance(error, MemoryError):
        raise OutOfMemory("%s: %s" % (where, str(error)[:200])) from None


def sweep(keys, counts=None, reached=None):
    """Sweeps the types named by `keys` (module functions have no receiver); returns (findings, calls), with
    the calls and the entries reached of each key into `counts` and `reached` where given."""
    s = SelfSweep()
    functions = dict(odd_calls.package_functions())
    for key in keys:
        if key not in functions:
            s.sweep_type(key, odd_calls.resolve(key))
    return s.handed_over(counts, reached)
