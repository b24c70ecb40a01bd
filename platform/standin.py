"""Helpers for tests that drive the stand-in platform (pure Python, standard library only).

They work from the variables that tools/run-python sets: TARNEX_STANDIN_ROOT (the platform build folder),
NETCORE_WRAPPER_NETCORE_DIR_tarnex and NETCORE_WRAPPER_ASSEMBLY_DIR_tarnex.
"""

import contextlib
import ctypes
import gc
import os
import subprocess
import sys
import tempfile

SHIM_NAME = "libtarnex.embed.coreclrwrap.so"
RUNTIME_NAME = "libcoreclr.so"
ASSEMBLY_NAME = "WrpInterop.Tarnex.Terrava.so"
SHIM_ENTRIES = (
    "coreclr_wrap_load",
    "coreclr_wrap_initialize",
    "coreclr_wrap_create_delegate",
    "coreclr_wrap_shutdown",
    "coreclr_wrap_is_domain_initialized",
)
EXCHANGE_HOST = "Tarnex.WrpGen.Interop.ExchangeHost"
OBJECT_HOST = "Tarnex.WrpGen.Interop.ObjectHost"
MISSING_METHOD = -2146233069

REFERENCE, VALUE, INTERFACE = 0, 1, 2


def _env(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set: run this through tools/run-python")
    return value


def platform_root():
    """The platform build folder."""
    return _env("TARNEX_STANDIN_ROOT")


def runtime_root():
    return _env("NETCORE_WRAPPER_NETCORE_DIR_tarnex")


def assembly_root():
    return _env("NETCORE_WRAPPER_ASSEMBLY_DIR_tarnex")


def runtime_dir():
    return os.path.join(platform_root(), "runtime", "netcore10.0")


def shim_path():
    return os.path.join(runtime_dir(), SHIM_NAME)


def runtime_path():
    return os.path.join(runtime_dir(), RUNTIME_NAME)


def assembly_path():
    return os.path.join(platform_root(), "assemblies", "terrava", ASSEMBLY_NAME)


def shim_variant_path(symbol):
    """The shim lacking `symbol` ("coreclr_wrap_load" or "without_coreclr_wrap_load")."""
    folder = symbol if symbol.startswith("without_") else "without_" + symbol
    return os.path.join(platform_root(), "shim-variants", folder, SHIM_NAME)


def make_runtime_root(tmpdir, folders):
    """Makes a runtime root under `tmpdir` and returns its path.

    `folders` maps folder names to what they hold: None an empty folder, "shim" the shim and the runtime,
    "without_<symbol>" that shim variant and the runtime.
    """
    root = os.path.join(str(tmpdir), "runtimes")
    os.makedirs(root, exist_ok=True)
    for name, what in folders.items():
        folder = os.path.join(root, name)
        os.makedirs(folder, exist_ok=True)
        if what is None:
            continue
        if what == "shim":
            shim = shim_path()
        elif what.startswith("without_"):
            shim = shim_variant_path(what)
        else:
            raise ValueError(f"unknown runtime folder content {what!r}")
        os.symlink(shim, os.path.join(folder, SHIM_NAME))
        os.symlink(runtime_path(), os.path.join(folder, RUNTIME_NAME))
    return root


def make_assembly_root(tmpdir, names, interop_in=None):
    """Makes an assembly root with the folders `names` (created in that order) and returns its path.

    The interop assembly is linked into `interop_in`, by default the first name; "" links it nowhere.
    """
    root = os.path.join(str(tmpdir), "assemblies")
    os.makedirs(root, exist_ok=True)
    target = names[0] if interop_in is None and names else interop_in
    for name in names:
        folder = os.path.join(root, name)
        os.makedirs(folder, exist_ok=True)
        if name == target:
            os.symlink(assembly_path(), os.path.join(folder, ASSEMBLY_NAME))
    return root


def read_log(path):
    """The lines of a stand-in log as tuples of their tab-separated fields."""
    try:
        with open(path, encoding="utf-8", errors="surrogateescape") as f:
            return [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip("\n")]
    except FileNotFoundError:
        return []


class Log(list):
    """Parsed log lines, with a few filters."""

    def kind(self, kind):
        return [line for line in self if line[0] == kind]

    def calls(self, cls=None, entry=None):
        return [line for line in self.kind("call")
                if (cls is None or line[1] == cls) and (entry is None or line[2] == entry)]

    def binds(self, cls=None):
        return [line for line in self.kind("bind") if cls is None or line[1] == cls]

    def frees(self):
        return [line[1] for line in self.kind("free")]

    def shim_calls(self):
        """The names of the shim entries called, in order."""
        return [line[1] for line in self.kind("shim")]

    def errors(self):
        return self.kind("error")

    def guard_caught(self):
        """The lines of entry guards that caught a C++ exception: (class, entry, text) each, a fault of the
        stand-in whatever the managed side answered."""
        return [line[2:5] for line in self.kind("error") if len(line) >= 5 and line[1] == "guard"]


class Result:
    def __init__(self, returncode, stdout, stderr, log):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr
        self.log = log

    def __repr__(self):
        return (f"Result(returncode={self.returncode!r}, stdout={self.stdout!r}, stderr={self.stderr!r}, "
                f"log={len(self.log)} lines)")


def environment():
    """A copy of this process's environment. Copying `os.environ` item by item races with a thread that sets
    or deletes a variable meanwhile (pytest sets PYTEST_CURRENT_TEST around every test): its mapping is
    copied in one step instead, which no other thread can interleave."""
    data = os.environ._data.copy()
    return {os.environ.decodekey(k): os.environ.decodevalue(v) for k, v in data.items()}


class Hung(AssertionError):
    """A fresh interpreter that did not end within its time: what it printed is kept (`stdout`, a text)."""

    def __init__(self, timeout, stdout):
        self.stdout = stdout
        super().__init__("hung: no end within %s s; printed %r" % (timeout, stdout[-500:]))


def faults(lines, guard_lines=False):
    """The `error` lines of a stand-in log that are faults: every one, but those of entry guards when
    `guard_lines` asks for them."""
    return [line for line in lines.errors() if not (guard_lines and len(line) >= 5 and line[1] == "guard")]


@contextlib.contextmanager
def watched(env, log=False, guard_lines=False, errors=False):
    """For a child started in the block with the environment `env` (changed in place): a fresh stand-in log,
    every line with `log`, else its `error` lines only; yields the `Log` it fills once the block is done, and
    removes the file. Every `error` line there is a fault: the block raises AssertionError on one, unless
    `guard_lines` asks for those of the entry guards or `errors` for every one."""
    fd, log_path = tempfile.mkstemp(prefix="standin-", suffix=".log")
    os.close(fd)
    env["TARNEX_STANDIN_LOG"] = log_path
    if log:
        env.pop("TARNEX_STANDIN_LOG_KINDS", None)
    else:
        env["TARNEX_STANDIN_LOG_KINDS"] = "error"
    lines = Log()
    try:
        yield lines
        lines.extend(read_log(log_path))
    finally:
        os.unlink(log_path)
    if not errors:
        found = faults(lines, guard_lines)
        caught = [line for line in found if len(line) >= 5 and line[1] == "guard"]
        assert not caught, "the stand-in's entry guard caught C++ exceptions: %s" % [l[2:5] for l in caught[:5]]
        assert not found, "the stand-in logged errors: %s" % found[:5]


def run(code, env_overrides=None, log=True, timeout=120, guard_lines=False, errors=False, options=()):
    """Runs `code` in a fresh interpreter with this environment plus `env_overrides` (None removes a
    variable) and a fresh stand-in log (`watched`): every line with `log`, else its `error` lines only. Returns a
    Result whose log holds the lines read. A run that does not end within `timeout` seconds raises `Hung`.
    `options` are the interpreter's own, given before the code ("-E", "-X", "utf8", ...): under -E or -I it
    reads no PYTHONPATH, so the code finds the package through a path of its own.

    Every `error` line the stand-in logs (a handle freed twice, a use of a freed handle, what an entry's guard
    caught, ...) is a fault: a run that logs one raises AssertionError, unless `guard_lines` asks for those of
    the entry guards (`Result.log.guard_caught()`) or `errors` for every one (`Result.log.errors()`)."""
    env = environment()
    for key, value in (env_overrides or {}).items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = str(value)
    with watched(env, log, guard_lines, errors) as lines:
        # Bytes, decoded here: text mode would turn the trace lines' "\r\n" into "\n".
        try:
            p = subprocess.run([sys.executable, *options, "-c", code], env=env, capture_output=True,
                               timeout=timeout)
        except subprocess.TimeoutExpired as e:
            raise Hung(timeout, (e.stdout or b"").decode("utf-8", "surrogateescape")) from None
    return Result(p.returncode, p.stdout.decode("utf-8", "surrogateescape"),
                  p.stderr.decode("utf-8", "surrogateescape"), lines)


_SIGNATURES = {
    "standin_new_object": (ctypes.c_void_p, [ctypes.c_char_p]),
    "standin_new_value": (ctypes.c_void_p, [ctypes.c_char_p]),
    "standin_define_type": (ctypes.c_int64, [ctypes.c_char_p, ctypes.c_int64, ctypes.c_char_p, ctypes.c_char_p,
                                             ctypes.c_int]),
    "standin_dup_handle": (ctypes.c_void_p, [ctypes.c_void_p]),
    "standin_free_handle": (None, [ctypes.c_void_p]),
    "standin_type_name": (ctypes.c_char_p, [ctypes.c_void_p]),
    "standin_type_id": (ctypes.c_int64, [ctypes.c_void_p]),
    "standin_type_id_of": (ctypes.c_int64, [ctypes.c_char_p]),
    "standin_type_object_of": (ctypes.c_void_p, [ctypes.c_void_p]),
    "standin_represented_type_name": (ctypes.c_char_p, [ctypes.c_void_p]),
    "standin_live_handles": (ctypes.c_int, []),
    "standin_steps": (ctypes.c_uint64, []),
    "standin_live_objects": (ctypes.c_int, []),
    "standin_is_live": (ctypes.c_int, [ctypes.c_void_p]),
    "standin_same_object": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_void_p]),
    "standin_throw_on": (None, [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p]),
    "standin_throw_native_on": (None, [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p]),
    "standin_throw_clear": (None, []),
    "standin_refuse_charge": (ctypes.c_int64, [ctypes.c_int64]),
    "standin_set_behaviour": (None, [ctypes.c_void_p, ctypes.c_char_p]),
    "standin_set_type_behaviour": (None, [ctypes.c_char_p, ctypes.c_char_p]),
    "standin_dispose_count": (ctypes.c_int, [ctypes.c_void_p]),
    "standin_set_text": (None, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]),
    "standin_get_text": (ctypes.c_char_p, [ctypes.c_void_p, ctypes.c_char_p]),
    "standin_set_int": (None, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int64]),
    "standin_get_int": (ctypes.c_int64, [ctypes.c_void_p, ctypes.c_char_p]),
    "standin_handed_over": (ctypes.c_void_p, [ctypes.c_char_p]),
    "standin_add_item": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_void_p]),
    "standin_item_count": (ctypes.c_int, [ctypes.c_void_p]),
    "standin_raise": (None, [ctypes.c_char_p, ctypes.c_char_p]),
    "standin_log_event": (None, [ctypes.c_char_p, ctypes.c_char_p]),
}

_control = None


def control(load=False):
    """The stand-in runtime already loaded in this process, as a ctypes library with its signatures set.

    Calls keep the interpreter lock and raise any Python error they leave pending (ctypes.PyDLL), so
    `control().standin_raise(b"A", b"B")` raises the RuntimeError the module makes of it. With `load`,
    the runtime is loaded first when nobody has loaded it yet. Text arguments and results are bytes.
    """
    global _control
    if _control is None:
        mode = os.RTLD_NOW | (os.RTLD_GLOBAL if load else os.RTLD_NOLOAD)
        try:
            lib = ctypes.PyDLL(runtime_path(), mode=mode)
        except OSError:
            if load:
                raise
            raise RuntimeError("the stand-in runtime is not loaded in this process") from None
        for name, (restype, argtypes) in _SIGNATURES.items():
            fn = getattr(lib, name)
            fn.restype = restype
            fn.argtypes = argtypes
        _control = lib
    return _control


def _b(text):
    return text.encode() if isinstance(text, str) else text


def live_handles():
    return control().standin_live_handles()


def steps():
    """The elementary steps the stand-in took on this thread so far (objects made, properties and items read and
    stored, items moved and compared, what its makers count of their own loops): the difference around a call
    is the work it took, counted without a clock."""
    return control().standin_steps()


def live_objects():
    """The number of managed objects alive now, with or without a handle, once the loops of garbage among them
    are collected: what a test compares before and after a call to show that it left nothing alive."""
    return control().standin_live_objects()


def new_object(type_full_name):
    return control().standin_new_object(_b(type_full_name))


def new_wrapped(cls, type_full_name):
    """A new wrapper of `cls` (a class of the package) owning a new managed object of the type, made through the
    stand-in's probe module (which frees the handle when no wrapper can be made)."""
    import _standin_probe

    return _standin_probe.wrap_collection(cls, new_object(type_full_name))


def free_handle(handle):
    control().standin_free_handle(handle)


def throw_on(cls, entry, first, second):
    control().standin_throw_on(_b(cls), _b(entry), _b(first), _b(second))


# The entries armed to throw a C++ exception in this process, as (class, entry) texts: the lines their guards
# log are the ones a test asked for (the suite's conftest forgets them after each test).
armed_native = set()


def throw_native_on(cls, entry, what):
    """Arms an entry to throw a C++ exception (`what`: "bad_alloc", "length_error", "int" or a text) from its
    call line, which the entry's guard turns into a managed exception (and logs)."""
    armed_native.add((cls.decode() if isinstance(cls, bytes) else cls,
                      entry.decode() if isinstance(entry, bytes) else entry))
    control().standin_throw_native_on(_b(cls), _b(entry), _b(what))


def throw_clear():
    control().standin_throw_clear()


@contextlib.contextmanager
def throwing(cls, entry, first, second):
    """Arms `entry` of `cls` as throw_on does for the length of the block, and disarms it however the block
    ends."""
    throw_on(cls, entry, first, second)
    try:
        yield
    finally:
        throw_clear()


def refuse_charge(k):
    """Arms this thread's account to refuse the k-th charge (of some bytes) its calls make from now on, as a
    charge past the bound is refused (0 disarms); answers how many charges its calls made since the last arming,
    so that arming beyond any call and disarming after one counts that call's charges."""
    return control().standin_refuse_charge(k)


@contextlib.contextmanager
def refusing(k):
    """Arms the account to refuse the k-th charge of what the block calls (none for k beyond them); yields a
    list that holds, once the block is done, how many charges it made."""
    counted = []
    refuse_charge(k)
    try:
        yield counted
    finally:
        counted.append(refuse_charge(0))


def alive():
    """The live handles and objects once what Python holds no more is collected."""
    gc.collect()
    return live_handles(), live_objects()


def set_behaviour(handle, what):
    control().standin_set_behaviour(handle, _b(what))


def handed_over(name):
    return control().standin_handed_over(_b(name))


def handle_of(wrapper):
    """The managed handle that a wrapper of the module holds (right after the object header)."""
    return ctypes.c_void_p.from_address(id(wrapper) + object.__basicsize__).value


def add_new_items(wrapper, type_full_name, count):
    """Appends `count` new objects of the type to the items of the managed object behind `wrapper`."""
    for _ in range(count):
        item = new_object(type_full_name)
        control().standin_add_item(handle_of(wrapper), item)
        free_handle(item)
    return wrapper


def hex_handle(handle):
    """A handle as the log writes it."""
    return hex(handle or 0)
