"""Calls every bound member of the package with odd values and records what the binding does wrong, and what
the stand-in's entry guards catch meanwhile (read from the stand-in log, when there is one).

Used by the sweep tests in fresh interpreters (a crash then names the type and member that was running) and
importable on its own: `package_types()` walks the package, `sweep(keys)` sweeps the types named by those keys
and returns the findings. Nothing here lists a type or a member by hand.
"""
import ast
import collections
import enum
import gc
import itertools
import math
import os
import re
import sys
import tempfile
import types

import standin
import tarnex.terrava as root

sys.path.append(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # tests/, where the lying files are
import lying_files  # noqa: E402

# What a binding may raise at an odd value (BufferError: the bytes converter's refusals of a buffer).
# Anything else, SystemError first, is a finding.
ALLOWED = (TypeError, ValueError, OverflowError, IndexError, RuntimeError, MemoryError, BufferError)
# CPython's own answer to setting or deleting a read-only attribute.
ALLOWED_ON_ATTRIBUTES = ALLOWED + (AttributeError,)
MAX_ARITY = 6


class OddError(ValueError):
    """Raised by the odd protocol objects below: the binding must let it through unchanged."""


class IntSub(int):
    pass


class FloatSub(float):
    pass


class StrSub(str):
    pass


class BadIndex:
    def __index__(self):
        raise OddError("__index__")

    def __int__(self):
        raise OddError("__int__")


class BadFloat:
    def __float__(self):
        raise OddError("__float__")


class BadPath:
    def __fspath__(self):
        raise OddError("__fspath__")


def _raising_midway():
    yield None
    raise OddError("midway")


class RaisingSequence:
    """Sized and indexable: its second item raises."""

    def __len__(self):
        return 2

    def __getitem__(self, i):
        if i:
            raise OddError("item %d" % i)
        return None


class Meddling(str):
    """A str that changes the list it came from whenever a converter asks it anything (its type first): it
    empties the list, or appends one item to it, once. The lists are found by the item's id, so that the
    item refers to none of them (the sweep counts the references to the values)."""
    targets = {}

    def __new__(cls, target, grow):
        self = str.__new__(cls, "m")
        self.grow, self.done = grow, False
        if len(cls.targets) > 16:  # the lists of earlier calls: a call takes at most MAX_ARITY + 1 values
            del cls.targets[next(iter(cls.targets))]
        cls.targets[id(self)] = target
        return self

    def meddle(self):
        target = Meddling.targets.get(id(self)) if not self.done else None
        self.done = True
        if target is not None and not self.grow:
            target.clear()
        elif target is not None:
            target.append("a")

    __class__ = property(lambda self: (self.meddle(), str)[1])
    __index__ = lambda self: (self.meddle(), 1)[1]
    __float__ = lambda self: (self.meddle(), 1.0)[1]
    __fspath__ = lambda self: (self.meddle(), "m")[1]


def _meddled(form, grow):
    """A list whose first item empties it (or appends to it) when it converts, given as `form` makes it:
    the list, a tuple of its items, or a generator over it."""
    def make():
        items = []
        items += [Meddling(items, grow), "a"]
        return form(items)
    return make


class HandMarked:
    """Writes the host mark into its own dictionary: no wrapper, whatever the mark says."""
    _tarnex_clr_host = None


# The loans of a call, counted over every lying file: a call that asks more than 1000 times is taken for a loop
# that does not move forward; the file then fails, and the sweep reports it.
LOANS = lying_files.Loans(1000, OddError)
# The lies of the sweep: every count but None (nothing now), which a reading loop may take for a pause.
LIES = [(name, lie) for name, lie in lying_files.LIES.items() if name != "None"]


def lying_file(lie):
    """A file whose readinto and write answer `lie(n, k)`, k counted by LOANS, and which reads no bytes when taken
    as an iterable."""
    return lying_files.LyingFile(lie, LOANS, plain_reads=True)


def _lying_files():
    """Lying files, and paths made from them: the same objects for every call (a path holds a handle)."""
    files = [("file whose count is " + name, lying_file(lie)) for name, lie in LIES]
    return files + [("path from a file whose count is " + name, root.AbstractPath.from_stream(lying_file(lie)))
                    for name, lie in LIES]


def _closed_file():
    f = tempfile.TemporaryFile()
    f.close()
    return f


def _released_view():
    view = memoryview(b"abc")
    view.release()
    return view


def _unrelated_enum_member():
    # The first enumeration of the package that is not the one being swept is as unrelated as any.
    for key, t in package_types():
        if issubclass(t, enum.Enum) and len(t):
            return next(iter(t))
    return None


def _wrappers():
    """Wrappers of unrelated real types: a driver, an extent, an exception object, the first value type of
    the package, and a wrapper that holds no handle."""
    found = [("driver", root.Drivers.kml), ("extent", root.Extent()), ("exception", root.TerravaException()),
             ("null extent", root.Extent.__new__(root.Extent))]
    for _, t in package_types():
        make = vars(t).get("_tarnex_clr_host", None) is Ellipsis and _managed_maker(t)
        if make:
            return found + [("value type", make())]
    return found


# A 1 MiB str of 2**18 characters outside the basic plane (4 bytes each): twice as many UTF-16 units as
# characters, where a length counted in the wrong unit shows, and a quarter of the items of a 1 MiB ASCII
# str where a str is taken as a sequence (short ASCII strs are among the values anyway).
BIG = "\U0001F600" * (1 << 18)


def odd_values():
    """(name, factory) pairs; a factory makes the value afresh for every call where it is consumed."""
    shared = [
        ("None", None), ("True", True), ("-1", -1), ("0", 0), ("2**31", 2 ** 31), ("-2**31-1", -2 ** 31 - 1),
        ("2**63", 2 ** 63), ("-2**64", -2 ** 64), ("nan", math.nan), ("inf", math.inf), ("-inf", -math.inf),
        ("-0.0", -0.0), ("''", ""), ("'\\0'", "\0"), ("surrogate", "\ud800"), ("1MiB str", BIG),
        ("b''", b""), ("closed file", _closed_file()), ("released memoryview", _released_view()),
        ("object()", object()), ("type", root.Extent), ("enum member", _unrelated_enum_member()),
        ("int subclass", IntSub(3)), ("float subclass", FloatSub(1.5)), ("str subclass", StrSub("s")),
        ("hand-marked object", HandMarked()), ("bad __index__", BadIndex()), ("bad __float__", BadFloat()),
        ("bad __fspath__", BadPath()),
        ("slice", slice(0, 2)), ("reversed slice", slice(None, None, -1)), ("huge slice", slice(2 ** 63, None)),
    ] + [("wrapper: " + n, w) for n, w in _wrappers()] + _lying_files()
    fresh = [
        ("bytearray", lambda: bytearray(b"ab")), ("memoryview", lambda: memoryview(b"abc")),
        ("list", lambda: [1, "a", None]), ("tuple", lambda: (1, 2)), ("generator", lambda: (i for i in range(3))),
        ("dict", lambda: {"a": 1}), ("iterator raising midway", _raising_midway),
        ("sequence raising midway", RaisingSequence),
    ] + [("%s %s by its item" % (name, how), _meddled(form, grow))
         for name, form in [("list", lambda items: items), ("tuple", tuple), ("generator", lambda items: (i for i in items))]
         for how, grow in [("emptied", False), ("grown", True)]]
    return [(n, (lambda v=v: v)) for n, v in shared] + fresh


# ---- walking the package ------------------------------------------------------------------------------

def package_modules():
    """Every module reachable from the root through module attributes, in a stable order."""
    found, stack = {}, [root]
    while stack:
        module = stack.pop()
        if module.__name__ in found:
            continue
        found[module.__name__] = module
        stack += [v for v in vars(module).values()
                  if isinstance(v, types.ModuleType) and v.__name__.startswith(root.__name__)]
    return [found[n] for n in sorted(found)]


def package_types():
    """(key, type) of every class the package's modules hold, each once: key is "module:attribute"."""
    seen, result = set(), []
    for module in package_modules():
        for name, value in sorted(vars(module).items()):
            if isinstance(value, type) and id(value) not in seen:
                seen.add(id(value))
                result.append(("%s:%s" % (module.__name__, name), value))
    return result


def package_functions():
    """(key, function) of the modules' own functions."""
    return [("%s:%s" % (m.__name__, n), f) for m in package_modules() for n, f in sorted(vars(m).items())
            if isinstance(f, types.BuiltinFunctionType) and not n.startswith("__")]


def resolve(key):
    module_name, _, attr = key.partition(":")
    module = next(m for m in package_modules() if m.__name__ == module_name)
    return getattr(module, attr)


# ---- instances ----------------------------------------------------------------------------------------

def _managed_maker(t):
    """A maker of wrappers of new managed objects of the type's own managed type, or None without one."""
    if "_type_of" not in vars(t):
        return None
    try:
        name = getattr(t._type_of(), "full_name", None)
    except ALLOWED:
        return None
    if not name:
        return None
    import _terrava_testcapi as capi
    control = standin.control()
    make = control.standin_new_value if vars(t).get("_tarnex_clr_host", None) is Ellipsis else control.standin_new_object
    name = name.encode()
    return lambda: capi.new_wrapper(t, make(name))


def _held_instances(t):
    """Instances of the type that the package's modules or types hold (descriptors, versions)."""
    found = []
    for module in package_modules():
        for holder in [module] + [v for v in vars(module).values() if isinstance(v, type)]:
            found += [v for v in vars(holder).values() if type(v) is t and not any(v is f for f in found)]
    return found[:1]


def instance_makers(t):
    """(name, maker) of the instances to call a type's instance members on."""
    if issubclass(t, enum.Enum):
        # The last member: the odd values hold the first member of the first enumeration.
        return [("member", lambda: list(t)[-1])] if len(t) else []
    makers = []
    live = _managed_maker(t)
    if live is not None:
        makers.append(("live", live))
    try:
        t.__new__(t)
        makers.append(("null", lambda: t.__new__(t)))
    except ALLOWED:
        pass
    if not makers:
        makers += [("held", lambda v=v: v) for v in _held_instances(t)]
    return makers


# ---- members ------------------------------------------------------------------------------------------

def _own(descriptor):
    return type(descriptor).__module__.startswith(root.__name__)


def members(t):
    """(name, how) of the type's own members: how is "static", "instance", "mixed", "property", "field" or
    "new"."""
    result = []
    is_enum = issubclass(t, enum.Enum)
    for name, d in vars(t).items():
        kind = type(d).__name__
        if is_enum and not _own(d):
            continue
        if kind in ("method_descriptor", "wrapper_descriptor", "_InstanceMethodDescrType"):
            result.append((name, "instance"))
        elif kind in ("staticmethod", "classmethod", "classmethod_descriptor", "_StaticMethodDescrType"):
            result.append((name, "static"))
        elif kind == "_MixMethodDescrType":
            result.append((name, "mixed"))
        elif kind in ("getset_descriptor", "member_descriptor"):
            result.append((name, "property"))
        elif kind == "_FieldDescrType":
            result.append((name, "field"))
        elif name == "__new__":
            result.append((name, "new"))
        elif _own(d) and callable(getattr(t, name, None)):
            result.append((name, "static"))
    return result


_MISSING = re.compile(r"missing required argument '(\w+)' \(pos (\d+)\)")
_NO_ARGS = re.compile(r"takes no arguments")


def _messages(error):
    text = str(error)
    if text.startswith("["):
        try:
            return ast.literal_eval(text)
        except (ValueError, SyntaxError):
            pass
    return [text]


# What the parsers say to too many arguments: the arity of each attempt.
_TOO_MANY = [(re.compile(r"takes no arguments \("), 0), (re.compile(r"takes exactly one argument \("), 1),
             (re.compile(r"expected (\d+) arguments?, got"), None),
             (re.compile(r"takes at most (\d+) arguments? \("), None)]


def _arity(text):
    for pattern, n in _TOO_MANY:
        m = pattern.search(text)
        if m:
            return int(m.group(1)) if n is None else n
    return None


def signatures(fn):
    """The attempts of a callable as lists of their leading parameter names (None for a name the
    messages do not give), learnt from the parser's messages for calls that fail on their shape alone
    (an unknown keyword, too many arguments: no managed call is made); None when the messages tell
    nothing. Knowing each attempt's arity spares calls of counts that only the parser refuses."""
    attempts = _named_attempts(fn)
    if attempts is not None and None not in attempts:
        return attempts
    try:
        fn(*[None] * (MAX_ARITY + 1))
        return attempts
    except TypeError as e:
        arities = [_arity(t) for t in _messages(e)]
    except Exception:
        return attempts
    if attempts is None:
        attempts = [None] * len(arities)
    if len(arities) != len(attempts):
        return attempts
    return [a if a is not None or n is None else [None] * n for a, n in zip(attempts, arities)]


def _named_attempts(fn):
    attempts = None
    for given in range(MAX_ARITY):
        grew = False
        for filler in (None, 0, "a"):
            try:
                fn(*[filler] * given, _sweep_no_such_keyword=None)
                return attempts
            except TypeError as e:
                messages = _messages(e)
            except Exception:
                return attempts
            if attempts is None:
                attempts = [[] if _NO_ARGS.search(t) or "at most 0 " in t else None for t in messages]
            if len(messages) != len(attempts):
                return attempts
            for i, text in enumerate(messages):
                m = _MISSING.search(text)
                if m and int(m.group(2)) == given + 1 and len(attempts[i] or []) == given:
                    attempts[i] = (attempts[i] or []) + [m.group(1)]
                    grew = True
        if not grew:
            break
    return attempts


class SweepProbe:
    """Stands at a position to tell whether the parser reached its converter: a refusal names its type."""


FILLERS = (None, 0, "a", 0.5, True)


def fillers(bind, count):
    """Arguments with which the parser reaches each position: filler q is the first of FILLERS with which a
    probe at q + 1 reaches its converter (the refusal names the probe, or the call goes through); None
    where none does."""
    fill = [None] * count
    for q in range(count - 1):
        for candidate in FILLERS:
            try:
                bind()(*(fill[:q] + [candidate, SweepProbe()] + [None] * (count - q - 2)))
            except Exception as e:  # noqa: B902  a call that fails in any way tells the same
                if SweepProbe.__name__ not in str(e):
                    continue
            fill[q] = candidate
            break
    return fill


COUNT = "count"  # an attempt that refuses the arguments by their number, whatever they are


def parameter_kinds(bind, fill):
    """{position: (kind, ...)} of the attempts of a member with as many arguments as `fill` holds: for each
    attempt, in order, the kind of its parameter there as the refusal of a probe at that position (the
    fillers before it) names it, COUNT where the attempt refuses that many arguments, None where its refusal
    names neither. A position the probe passes is left out."""
    found = {}
    for position in range(len(fill)):
        try:
            bind()(*(fill[:position] + [SweepProbe()] + [None] * (len(fill) - position - 1)))
            continue
        except Exception as e:  # noqa: B902  only the messages tell
            messages = _messages(e)
        found[position] = tuple(COUNT if _arity(text) is not None or _MISSING.search(text) else refusal_kind(text)
                                for text in messages)
    return found


def setter_kind(make, member):
    """(kind,) of a property's setter, as its refusal of a probe names it; None when it names none."""
    try:
        setattr(make(), member, SweepProbe())
    except Exception as e:  # noqa: B902  only the message tells
        return (refusal_kind(str(e)),)
    return None


# ---- the exception a refusal raises -------------------------------------------------------------------

# The kinds of parameter a refusal of a probe names: the module's converters in their words, the list
# wrappers' indexes and subscripts in the interpreter's.
_REFUSAL_KINDS = [(re.compile(p), kind) for p, kind in [
    (r"^integer argument expected, got 'SweepProbe'", "integer"),
    (r"^numeric argument expected, got 'SweepProbe'", "numeric"),
    (r"^can't build String from 'SweepProbe'", "string"),
    (r"^can't build bool from 'SweepProbe'", "bool"),
    (r"^'SweepProbe' object cannot be interpreted as an integer", "index"),
    (r"^argument should be integer or None, not 'SweepProbe'", "optional index"),
    (r"^list indices must be integers or slices, not SweepProbe", "subscript"),
]]


def refusal_kind(text):
    return next((kind for pattern, kind in _REFUSAL_KINDS if pattern.search(text)), None)


def _is_integer(value):
    """What the integer acceptance rule takes: an exact int, or a member of an enumeration derived from int."""
    return type(value) is int or (isinstance(value, int) and isinstance(type(value), enum.EnumMeta))


def refused_with(kind, value):
    """The exceptions a call ends with when `value` meets a parameter of `kind` first and its converter must
    refuse it, as the converter's description names the refusal, or None where the value may pass (what
    follows is then not the converter's: a later argument, the parser, the managed call). None may pass
    anywhere: a nullable parameter, or a member that reads None as "not given", takes it before any converter."""
    if value is None:
        return None
    if kind in ("integer", "numeric"):
        if kind == "numeric" and isinstance(value, float):
            return None
        if not _is_integer(value):
            return (TypeError,)
        # within 64 bits it may fit the parameter's width, and what follows is then not the converter's
        return None if -2 ** 63 <= value < 2 ** 64 else (OverflowError,)
    if kind == "string":
        return None if isinstance(value, str) else (TypeError,)
    if kind == "bool":
        return None if type(value) is bool else (TypeError,)
    if kind in ("index", "optional index", "subscript"):
        if kind == "subscript" and isinstance(value, slice):
            return None
        if isinstance(value, BadIndex):
            return (OddError,)  # its own error, let through
        if not hasattr(type(value), "__index__"):
            return (TypeError,)
        if isinstance(value, int) and not -sys.maxsize - 1 <= value <= sys.maxsize:
            # beyond Py_ssize_t: the index conversion raises OverflowError; a subscript raises IndexError
            return (IndexError,) if kind == "subscript" else (OverflowError,)
    return None


def allowed_for(kinds, value, allowed=ALLOWED):
    """The exceptions a call may end with when `value` meets, first, parameters of `kinds` (one per attempt,
    as parameter_kinds gives them): the one a refusal raises (or a MemoryError) where every attempt must
    refuse the value, else all that are allowed. One attempt raises its converter's exception, several
    the TypeError that lists what each of them said."""
    if not kinds or None in kinds or all(kind == COUNT for kind in kinds):
        return allowed  # a kind the probe did not name: anything may follow
    errors = [refused_with(kind, value) for kind in kinds if kind != COUNT]
    if None in errors:
        return allowed
    return (errors[0] if len(kinds) == 1 else (TypeError,)) + (MemoryError,)


# ---- one call -----------------------------------------------------------------------------------------

def _shared(value):
    """Interpreter-wide singletons (None, the bools, small ints, cached strings), referred to from anywhere."""
    return value is None or type(value) is bool or (type(value) is int and -5 <= value <= 256) or \
        sys.getrefcount(value) >= 1000


def _refcounts(values):
    return [0 if _shared(v) else sys.getrefcount(v) for v in values]


class LogWatch:
    """Watches what the stand-in log gains for the lines of entry guards that caught a C++ exception, and
    for the managed entries called (`call` lines, where the log writes them). Without a log nothing is
    read. The log stays open: every call of a sweep looks at what it gained."""
    GUARD = b"error\tguard\t"
    CALL = b"call\t"

    def __init__(self, path):
        self.file = open(path, "rb") if path else None
        if self.file:
            self.file.seek(0, os.SEEK_END)
        self.head = b""  # the start of a line still being written
        self.entries = set()

    def caught(self):
        """The guard lines written since the last look, each a text of its fields separated by spaces; the
        entries called meanwhile join `entries`."""
        guard = []
        for line in self._new_lines() if self.file else ():
            if line.startswith(self.CALL):
                # "class entry", the class by its last name (its id keeps it apart from any other)
                cls, entry = (f.decode("utf-8", "replace") for f in line.split(b"\t", 3)[1:3])
                self.entries.add("%s %s" % (cls.rpartition(".")[2], entry))
            elif line.startswith(self.GUARD):
                guard.append(line.decode("utf-8", "replace").replace("\t", " ")[len("error guard "):])
        return guard

    def _new_lines(self, keep=4096, chunk=1 << 20):
        """The complete lines written since the last look, each cut at `keep` bytes: a call line carries its
        arguments, a text of any size among them, and only its first fields are wanted. The start of a line
        being written is kept for the next look."""
        while True:
            data = self.file.read(chunk)
            if not data:
                return
            start = 0
            while True:
                end = data.find(b"\n", start)
                if end < 0:
                    self.head += data[start:start + max(0, keep - len(self.head))]
                    break
                line, self.head = self.head + data[start:min(end, start + max(0, keep - len(self.head)))], b""
                yield line
                start = end + 1

    def take_entries(self):
        taken, self.entries = self.entries, set()
        return taken


class Sweep:
    def __init__(self, log=None):
        """`log`: the stand-in log to watch for what the entry guards catch (default: the one the stand-in
        writes, TARNEX_STANDIN_LOG)."""
        self.findings = []
        self.values = odd_values()
        self.calls = 0
        self.calls_by_type = collections.Counter()
        self.entries_by_type = collections.defaultdict(set)
        self.guard = LogWatch(log or os.environ.get("TARNEX_STANDIN_LOG"))

    def handed_over(self, counts, reached):
        """(findings, calls), the calls of each key into the dict `counts` and the entries they reached (a
        sorted list of "class entry") into `reached`, each where given."""
        if counts is not None:
            counts.update(self.calls_by_type)
        if reached is not None:
            reached.update({key: sorted(entries) for key, entries in self.entries_by_type.items()})
        return self.findings, self.calls

    def report(self, key, member, how, value, problem):
        self.findings.append({"type": key, "member": member, "how": how, "value": value, "problem": problem})

    def call(self, key, member, how, value_name, prepare, invoke, allowed=ALLOWED):
        """prepare() gives (target, values), values a new list; invoke(target, values) makes the call, which may
        end with the exceptions `allowed` holds (or that it answers for the values, when it is a function).
        Once the target and the result are gone, the values' reference counts are compared with what they were before
        the call, then, the values gone too, the live handles with what they were before the target existed.
        An imbalance is asked again twice, so that what a first call caches for good is not taken for a
        leak."""
        self.calls += 1
        self.calls_by_type[key] += 1
        for attempt in range(3):
            before = standin.live_handles()
            target, values = prepare()
            bound = getattr(target, "__self__", None)
            # The target (or the instance a bound method holds) may be one of the values itself.
            counts = [n and n - (v is target) - (bound is not None and v is bound)
                      for v, n in zip(values, _refcounts(values))]
            del bound
            problem = self._run(invoke, target, values, allowed(values) if callable(allowed) else allowed)
            del target
            # What a guard caught is a fault, whatever the managed exception it raised instead.
            caught = self.guard.caught()
            self.entries_by_type[key] |= self.guard.take_entries()
            if caught:
                problem = "the stand-in's entry guard caught a C++ exception: " + "; ".join(caught)[:300]
            if problem is not None:
                break
            problem = self._balance(before, values, counts)
            if problem is None:
                return
        self.report(key, member, how, value_name, problem)

    @staticmethod
    def _run(invoke, target, values, allowed):
        LOANS.clear()
        try:
            result = invoke(target, values)
            id(result)  # a builtin call: a result returned with an exception set surfaces here
            if _own(result) and hasattr(result, "__next__"):
                for _ in itertools.islice(result, 3):  # a package iterator: read a few items
                    pass
        except SystemError as e:
            return "SystemError: %s" % e
        except allowed:
            pass
        except BaseException as e:  # noqa: B902  anything else is what the sweep looks for
            return "%s: %s" % (type(e).__name__, str(e)[:200])
        if LOANS.looped:
            return "a loop that does not move forward: a lying file was asked %d times" % len(LOANS.sizes)
        return None

    @staticmethod
    def _balance(before, values, counts):
        """The values' reference counts while they are held, then the live handles once they are gone too
        (the list is emptied: the handles its values hold count as what the call left otherwise)."""
        for attempt in range(2):
            now = _refcounts(values)
            if now == counts:
                break
            gc.collect()
        else:
            return "reference counts %s -> %s" % (counts, now)
        values.clear()
        for attempt in range(2):
            handles = standin.live_handles()
            if handles == before:
                return None
            gc.collect()
        return "live handles %d -> %d" % (before, handles)

    # ---- members of one type ----

    def sweep_type(self, key, t):
        makers = instance_makers(t)
        for member, how in members(t):
            print("@", key, member, flush=True)
            if how == "static":
                self.sweep_callable(key, member, how, lambda: getattr(t, member))
            elif how == "new":
                self.sweep_callable(key, member, how, lambda: (lambda *a, **k: t.__new__(t, *a, **k)))
            elif how == "field":
                self.sweep_field(key, member, t)
            else:
                for name, make in makers:
                    # A wrapper without a handle converts its arguments as a live one does: None suffices.
                    values = self.values[:1] if name == "null" else self.values
                    if how == "property":
                        self.sweep_property(key, member, name, make, values)
                    else:
                        self.sweep_callable(key, member, "%s on %s" % (how, name),
                                            lambda make=make: getattr(make(), member), values)
                if how == "mixed":
                    self.sweep_callable(key, member, "mixed on the class", lambda: getattr(t, member))
        if not issubclass(t, enum.Enum):
            print("@", key, "(constructor)", flush=True)
            self.sweep_callable(key, "(constructor)", "call", lambda: t)

    def sweep_callable(self, key, member, how, bind, values=None):
        """Calls the member with every odd value by position, for every arity it has, then with one odd value
        among Nones at each position; with one argument more and one less, and by keyword with every
        parameter named, a few values. The kind of each parameter in each attempt (as the refusal of a probe
        names it) tells which exception a refusal of a value must raise."""
        values = self.values if values is None else values
        try:
            attempts = signatures(bind())
        except ALLOWED:
            attempts = None
        arities = sorted({len(a) for a in attempts or [] if a is not None} or {0, 1, 2, 3})
        counts = sorted({0, max(arities) + 1} | set(arities) | {a - 1 for a in arities if a > 0})
        named = sorted({tuple(a) for a in attempts or [] if a and None not in a})
        for count in counts:
            fill = fillers(bind, count) if count > 1 and count in arities else []
            kinds = parameter_kinds(bind, fill or [None] * count) if count in arities else {}
            for value_name, make in (values if count in arities else values[::7]):
                self.call(key, member, "%s, %d positional" % (how, count), value_name,
                          lambda count=count, make=make: (bind(), [make() for _ in range(count)]),
                          lambda fn, values: fn(*values),
                          lambda values: allowed_for(kinds.get(0), values[0] if values else None))
            # One odd value among arguments the parser takes: the later parameters' converters are reached too.
            for position in range(len(fill)):
                for value_name, make in values[1:]:
                    self.call(key, member, "%s, %d positional, odd at %d" % (how, count, position), value_name,
                              lambda make=make, position=position, fill=fill: (
                                  bind(), fill[:position] + [make()] + fill[position + 1:]),
                              lambda fn, values: fn(*values),
                              lambda values, p=position: allowed_for(kinds.get(p), values[p]))
        # By keyword, a few values: the converters are those the positional calls reach with every value.
        for names in named:
            for value_name, make in values[::7]:
                self.call(key, member, "%s, by keyword %s" % (how, ",".join(names)), value_name,
                          lambda names=names, make=make: (bind(), [make() for _ in names]),
                          lambda fn, values, names=names: fn(**dict(zip(names, values))))

    def sweep_property(self, key, member, instance_name, make, values):
        how = "property on %s" % instance_name
        self.call(key, member, how + ", get", "-", lambda: (make(), []), lambda o, _: getattr(o, member),
                  ALLOWED_ON_ATTRIBUTES)
        kind = setter_kind(make, member)
        for value_name, value in values:
            self.call(key, member, how + ", set", value_name, lambda value=value: (make(), [value()]),
                      lambda o, v: setattr(o, member, v[0]),
                      lambda v: allowed_for(kind, v[0], ALLOWED_ON_ATTRIBUTES))
        self.call(key, member, how + ", delete", "-", lambda: (make(), []), lambda o, _: delattr(o, member),
                  ALLOWED_ON_ATTRIBUTES)

    def sweep_field(self, key, member, t):
        self.call(key, member, "field, get", "-", lambda: (t, []), lambda t, _: getattr(t, member))
        for value_name, value in self.values:
            self.call(key, member, "field, set", value_name, lambda value=value: (t, [value()]),
                      lambda t, v: setattr(t, member, v[0]), ALLOWED_ON_ATTRIBUTES)


def sweep(keys, counts=None, reached=None):
    """Sweeps the types (and module functions) named by `keys`; returns (findings, number of calls). `counts`,
    a dict, gets the calls of each key, `reached` the managed entries each key's calls reached."""
    s = Sweep()
    functions = dict(package_functions())
    for key in keys:
        if key in functions:
            print("@", key, flush=True)
            s.sweep_callable(key, "(function)", "call", lambda key=key: functions[key])
        else:
            s.sweep_type(key, resolve(key))
    return s.handed_over(counts, reached)


def sweep_keys():
    """Every key the sweep covers: the types, then the module functions."""
    return [k for k, _ in package_types()] + [k for k, _ in package_functions()]
