"""Small helpers shared by the test folders (importable: the suite's root conftest puts tests/ on sys.path)."""
import contextlib
import importlib
import os
import re
import sys

import pytest

SANITIZED = "libasan" in os.environ.get("LD_PRELOAD", "")
# The sanitizers and a debug interpreter make every call slower: time limits are this many times longer.
# Debian's own CPython, where Debian's native packages (shapely, numpy, Pillow) import.
DEBIAN_OWN = sys.executable == "/usr/bin/python3.11" and not hasattr(sys, "gettotalrefcount")
SLOWER = 2 if SANITIZED or hasattr(sys, "gettotalrefcount") else 1
# What a child interpreter a test starts may take, on a machine running every suite side by side: below the
# test's own limit (pytest.ini's, which conftest.py scales by SLOWER too), so that a child that hangs fails as its
# own run, with what it printed, and not as the test's timeout.
CHILD_LIMIT = 270 * SLOWER


class ListSubclass(list):
    pass


class Sized:
    """Iterable with a length, but no sequence protocol: a collection by shape, not a sequence."""

    def __len__(self):
        return 0

    def __iter__(self):
        return iter(())


def tracebacks(stderr):
    """The lines of a fresh interpreter's standard error that report an exception: a thread's, an unraisable
    one, the program's own."""
    return [line for line in stderr.splitlines() if line.startswith(("Traceback", "Exception ignored", "Exception in"))]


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
def collected():
    """Collects, once the block is done, the garbage the block made. What existed before is kept out of the
    collection (frozen): collecting only what the block made is fast, and earlier garbage cannot vanish in
    between. A block inside another collects the outer block's garbage first and leaves what the outer one
    froze frozen."""
    import gc

    outermost = _collecting[0] == 0
    if outermost:
        gc.freeze()
    else:
        gc.collect()
    _collecting[0] += 1
    try:
        yield
        gc.collect()
    finally:
        _collecting[0] -= 1
        if outermost:
            gc.unfreeze()


_collecting = [0]  # how many `collected` blocks are open


@contextlib.contextmanager
def balanced(*watched):
    """Asserts, once the block is done, that the live managed handles and the watched objects' reference
    counts are back where they were before it, counting only what the block made (see `collected`)."""
    import standin

    def state():
        return standin.live_handles(), [sys.getrefcount(w) for w in watched]

    with collected():
        before = state()
        yield
    after = state()
    assert after[0] == before[0], "live handles %d -> %d" % (before[0], after[0])
    assert after[1] == before[1], "reference counts %s -> %s" % (before[1], after[1])


# Failing module initialisations, each run in a fresh interpreter: the messages, the helpers that make a
# name of a type's own dictionary refuse to be stored, and the test module's copy of one initialisation.
MODULE_ERROR = "ImportError: Module initialization internal error (%d) <%s>"
TYPE_ERROR = "ImportError: Type initialization internal error (%d) <%s>"

SUPPORT = """
import gc
class Refusing:  # stands for a name in a dictionary and refuses to be compared with it
    def __init__(self, name):
        self.name = name
    def __hash__(self):
        return hash(self.name)
    def __eq__(self, other):
        raise LookupError("refused " + self.name)
def poison(owner, name):
    own = gc.get_referents(owner.__dict__)[0]  # the type's own dictionary, behind its proxy
    own.pop(name, None)
    own[Refusing(name)] = None
def chain(e):
    while e is not None:
        print(type(e).__name__ + (": " + str(e) if isinstance(e, (ImportError, LookupError)) else ""))
        e = e.__cause__
"""

# The copy's module initialisation, run once to reach its types where the setup needs them, then again.
COPY = SUPPORT + """
import _terrava_testcapi as c
%s
try:
    c.init_module(%r)
except ImportError as e:
    chain(e)
"""


def poisoned(module, path, key):
    """Setup code for COPY: the key `key` of the own dictionary of the type at `path` (dotted, below the copy's
    module `module`) refuses comparison, so that storing that name fails."""
    owner = "c.init_module(%r)" % module
    for part in path.split("."):
        owner = "getattr(%s, %r)" % (owner, part)  # getattr: a type may be named like a keyword ("None")
    return "poison(%s, %r)" % (owner, key)


# Entry lists that a type's first use binds, in order: the helpers of each kind of stub and builders of the
# member entries. The lists stay those printed for each type, not lists read from the descriptions.
W = "WrpNs_Tarnex.WrpNs_Terrava."
HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]
INTERFACE_HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"]
ENUM_HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs", "btp_IsAssignable",
                "btp_GetType"]
STATIC_HELPERS = ["btp_TypeOf"]


def calls(*groups):
    """call_NNN_ entries: a group is a method name (one overload) or (name, overload count)."""
    groups = [(g, 1) if isinstance(g, str) else g for g in groups]
    return ["call_%03d_%s" % (i, n) for n, c in groups for i in range(c)]


def ctors(name, count=1):
    return ["ctor_%03d_%s" % (i, name) for i in range(count)]


def props(*names, settable=()):
    """get_ entries, each followed by its set_ when the name is settable ("any": every one)."""
    return [x for n in names for x in (["get_" + n] + (["set_" + n] if settable == "any" or n in settable else []))]


def rw(*names):
    return props(*names, settable="any")


def missing_message(cls, entry, status=None):
    """The text of a type whose stub could not bind `entry` of its wrapper class `cls`."""
    import standin
    return ("While initializing the host for the '%s (Assembly=WrpInterop.Tarnex.Terrava)' type, an error occurred"
            " - Method '%s' not found (error=%d)" % (cls, entry, standin.MISSING_METHOD if status is None else status))


def logged_handle(wrapper):
    """A wrapper's handle as the stand-in log writes it."""
    import standin
    return standin.hex_handle(standin.handle_of(wrapper))


def drawn(engine):
    """What a paint engine has drawn, one managed call a line."""
    import standin
    text = standin.control().standin_get_text(standin.handle_of(engine), b"Drawn")
    return text.decode().split("\n") if text else []


# Imports the package with the enumeration builder `base` of the enum module failing for the enumeration `name`:
# raising ("raise"), or answering what is no class ("answer"). Prints the package's error, then each cause with
# whether it is also the context.
FAILING_ENUM = """
import enum
real = getattr(enum, %(base)r)
class Failing(type):
    def __call__(cls, name, members, **rest):
        if name != %(name)r:
            return real(name, members, **rest)
        if %(how)r == "raise":
            raise LookupError("no enumeration")
        return 5
setattr(enum, %(base)r, Failing(%(base)r, (), {}))
try:
    import tarnex.terrava
except ImportError as e:
    print(e)
    e = e.__cause__
    while e is not None:
        print(repr(e), e.__cause__ is e.__context__)
        e = e.__cause__
"""


HERE_LOG = None  # the stand-in log of this interpreter (set by the suite's conftest)


def run_here(code):
    """Runs `code` in this interpreter as standin.run runs it in a fresh one: its output, the traceback of an
    uncaught error, and the stand-in log lines of the run. For code that needs no start of its own: no stand-in
    setting read at start-up, no first binding of a stub, no failing import."""
    import io
    import traceback

    import standin

    start = log_mark()
    out, err, returncode = io.StringIO(), io.StringIO(), 0
    with balanced(), contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        namespace = {"__name__": "__main__"}
        try:
            exec(compile(code, "<string>", "exec"), namespace)
        except SystemExit as e:
            returncode = e.code if isinstance(e.code, int) else 1
        except BaseException:
            traceback.print_exc()
            returncode = 1
        del namespace
    return standin.Result(returncode, out.getvalue(), err.getvalue(), log_since(start))


def log_mark():
    """Where the stand-in log of this interpreter ends now: what `log_since` reads from."""
    import os

    return os.path.getsize(HERE_LOG)


@contextlib.contextmanager
def logged():
    """`with logged() as log:` fills `log` (a standin.Log) with the stand-in log lines this interpreter wrote in
    the block: the managed calls the block reached."""
    import standin

    start = log_mark()
    log = standin.Log()
    yield log
    log.extend(log_since(start))


def errors_since(mark):
    """The `error` lines this interpreter's stand-in logged since `mark`, each the tuple of its fields after the
    kind: ("guard", class, entry, text) for what an entry's guard caught, ("handle freed twice", handle), ..."""
    needle = b"error\t"
    with open(HERE_LOG, "rb") as f:
        f.seek(mark)
        data = f.read()
    if needle not in data:
        return []
    return [tuple(line.decode("utf-8", "replace").split("\t")[1:]) for line in data.split(b"\n")
            if line.startswith(needle)]


def log_since(mark):
    """The stand-in log lines this interpreter wrote since `mark` (a `log_mark`), parsed."""
    import standin

    with open(HERE_LOG, encoding="utf-8", errors="surrogateescape") as f:
        f.seek(mark)
        return standin.Log(tuple(line.rstrip("\n").split("\t")) for line in f if line.strip("\n"))


# What each type says about its validity with one entry left out of the stand-in.
VALIDITY = """
import tarnex.terrava as tt
for path in %r:
    t = tt
    for part in path.split("."):
        t = getattr(t, part)
    try:
        t._type_of()
        print(path, "valid")
    except TypeError as e:
        print(path, "dependency" if e.__cause__ else "own", e.__cause__ or e)
"""


def check_failing_stub(run, missing, prelude, use, chained):
    """Runs `use` after `prelude` in a fresh interpreter with the entry `missing` ("<wrapper class>:<entry>") left
    out of the stand-in: with `chained` None it works; else it raises the TypeError of the failing stub, itself
    (False) or, chained, that of a type it depends on (True)."""
    r = run(prelude + "\ntry:\n    %s\n    print('ok')\nexcept TypeError as e:\n    print(e.args[0], '|', e.__cause__)\n"
            % use, {"TARNEX_STANDIN_MISSING": missing})
    assert r.returncode == 0, r.stderr
    text = missing_message(*missing.split(":"))
    expected = {None: "ok", False: text + " | None", True: "one or more refereced type is not initialized | " + text}
    assert r.stdout.strip() == expected[chained]


def validity(run, missing, paths):
    """Runs the first use of each type (a dotted path below tarnex.terrava) in a fresh interpreter with the
    entry `missing` ("<wrapper class>:<entry>") left out; the lines "<path> valid", "<path> own <message>"
    or "<path> dependency <message>"."""
    r = run(VALIDITY % list(paths), {"TARNEX_STANDIN_MISSING": missing})
    assert r.returncode == 0, r.stderr
    return r.stdout.splitlines()


# The helpers an enumeration class has in its own dictionary, in their order.
ENUMERATION_HELPERS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
                       "_is_assignable", "get_type"]


def check_enumeration_marks(e):
    """An enumeration class is marked castable, names no host, and holds its helpers in their order."""
    d = vars(e)
    assert d["_tarnex_clr_castable_obj"] is Ellipsis and "_tarnex_clr_host" not in d
    assert [k for k in d if k in ENUMERATION_HELPERS] == ENUMERATION_HELPERS


def resolve(path, under=None):
    """The object at a dotted path below `under` (default tarnex.terrava); a path whose first name is the test
    C API module starts there."""
    import importlib
    head, _, rest = path.partition(".")
    if under is None and head.startswith("_terrava_"):
        under, path = importlib.import_module(head), rest
    obj = importlib.import_module("tarnex.terrava") if under is None else under
    for part in path.split("."):
        obj = getattr(obj, part)
    return obj


class BoundReached:
    """Equal to the text of a call the stand-in refuses at the bound of one call: its first words, then the
    managed member whose call reached the bound ("GeoJsonDriver.OpenLayer"; `member` when given) and what the
    call held by then, in MiB, at most the bound (`held` when given)."""

    FIRST = ("Proxy error(OutOfMemoryException): Insufficient memory to continue the execution of the program: "
             "one call may make at most 256 MiB")
    TEXT = re.compile(re.escape(FIRST) + r": the call(?: of (?P<member>\S+))? held (?P<held>\d+) MiB\.\Z")

    def __init__(self, member=None, held=None):
        self.member, self.held = member, held

    def __eq__(self, text):
        m = self.TEXT.match(text) if isinstance(text, str) else None
        return bool(m) and int(m["held"]) <= 256 and self.member in (None, m["member"]) and \
            self.held in (None, int(m["held"]))

    def __ne__(self, text):
        return not self == text

    __hash__ = None

    def __repr__(self):
        return "BoundReached(%r, %r)" % (self.member, self.held)


BOUND_REACHED = BoundReached()


# Code that bounds the address space of a fresh interpreter to what it holds when the code runs and a headroom.
MEMORY_BOUND = """
import os, resource
if %(limit)r:
    with open("/proc/self/statm") as f:
        size = int(f.read().split()[0]) * os.sysconf("SC_PAGE_SIZE")
    hard = resource.getrlimit(resource.RLIMIT_AS)[1]
    soft = size + %(headroom)d * 2 ** 20
    resource.setrlimit(resource.RLIMIT_AS, (soft if hard == resource.RLIM_INFINITY else min(soft, hard), hard))
"""
# What the address sanitizer holds of its own beside a process's memory: freed memory in quarantine, shadow.
SANITIZER_MB = 512


def memory_bound(headroom_mb):
    """(code settings for MEMORY_BOUND, environment overrides) that bound a fresh interpreter's memory to a
    headroom beyond what it holds at the start: an address-space limit, or under the address sanitizer, whose
    shadow memory rules that out, its allocator's limits: a single allocation beyond the headroom fails (malloc
    gives NULL, the interpreter's MemoryError; a failing C++ allocation ends the process with the sanitizer's
    report) and the process ends once its resident memory passes the sanitizer's own and the headroom."""
    import os

    asan = os.environ.get("ASAN_OPTIONS")
    if asan is None:
        return {"limit": True, "headroom": headroom_mb}, {}
    limits = "allocator_may_return_null=1:max_allocation_size_mb=%d:hard_rss_limit_mb=%d" % (
        headroom_mb, SANITIZER_MB + headroom_mb)
    return {"limit": False, "headroom": 0}, {"ASAN_OPTIONS": asan + ":" + limits}


# For code run in a fresh interpreter (`fresh`): `attempt(fn)` answers what fn returns or the text of the managed
# failure it raises; `done()` prints the managed handles and objects left alive since the start.
FRESH = """
import gc, io, os
import standin, tarnex.terrava as tt
cio = tt.common.io
before = standin.live_handles(), standin.live_objects()

def attempt(fn):
    try:
        return fn()
    except RuntimeError as e:
        return str(e)

def done():
    gc.collect()
    print("left", standin.live_handles() - before[0], standin.live_objects() - before[1])
"""


def run_clean(code, timeout=120):
    """The lines `code` prints in a fresh interpreter, which must end cleanly within `timeout` seconds: status 0,
    no traceback on its standard error, no `error` line in the stand-in log (standin.run)."""
    import standin

    r = standin.run(code, log=False, timeout=timeout)
    assert r.returncode == 0, r.stderr[-3000:]
    assert tracebacks(r.stderr) == [], r.stderr[-3000:]
    return r.stdout.splitlines()


def fresh(code, timeout=120):
    """`run_clean` of `FRESH + code`."""
    return run_clean(FRESH + code, timeout)


def oracle(name):
    """The module `name` of an independent oracle (shapely, numpy, mpmath), or a skip of the row that names what is missing
    and why: Debian's packages with native code import with Debian's own CPython only (3.11-debian, which CI
    runs), so an oracle row skips on the other builds, never on that one. Called in a row (a test, a fixture):
    a module that lacks an oracle keeps every row that does not need it (see `Oracle`)."""
    try:
        return importlib.import_module(name)
    except ImportError:
        if DEBIAN_OWN:
            raise  # Debian's own CPython has every oracle (tools/setup): a missing one is a fault here
        pytest.skip("%s is missing: it imports with Debian's own CPython only (native code), this build is %s (%s)"
                    % (name, sys.version.split()[0], sys.executable))


class Oracle:
    """An oracle module named at a module's top and imported by the first row that uses it (`oracle`): only the
    rows that need it skip where it is missing."""

    def __init__(self, name):
        self._name = name

    def __getattr__(self, attribute):
        if attribute.startswith("_"):  # what pytest's collection asks of every name a module holds
            raise AttributeError(attribute)
        return getattr(oracle(self._name), attribute)


def made(cls, managed):
    """A new wrapper of `cls` over a new managed object (a value for a value type) of the type named `managed`: the
    rows' receivers and arguments."""
    import _standin_probe
    import standin

    control = standin.control()
    value = vars(cls).get("_tarnex_clr_host", None) is Ellipsis
    make = control.standin_new_value if value else control.standin_new_object
    return _standin_probe.wrap_collection(cls, make(managed.encode()))
