"""What the runtime meets from threads, file objects and interpreters that do unusual things: a daemon
thread inside a callback when the interpreter exits, a file that keeps the view it was lent to read into
or write from, and a sub-interpreter that imports the package before or after the main one. Each case runs
in a fresh interpreter and must end cleanly, with exactly the output it prints."""

import pytest

import standin

# The interpreter ends a daemon thread that wants to run while it finalizes: the main thread sleeps in a
# finaliser of its own, so that each daemon thread below wakes up inside its callback in that time.
DAEMON = """
import io, threading, time
import tarnex.terrava as tt
class _Late:
    def __del__(self):
        time.sleep(0.1)
_late = _Late()
started = threading.Event()
def nap():
    started.set()
    time.sleep(0.001)
def daemon(work):
    threading.Thread(target=work, daemon=True).start()
    started.wait(10)
    print("exiting")
"""

READING = DAEMON + """
class Slow(io.RawIOBase):
    def readable(self): return True
    def readinto(self, b): nap(); memoryview(b)[:1] = b"a"; return 1
daemon(lambda: tt.common.io.BufferingReadStream(Slow()).read())
"""

WRITING = DAEMON + """
class Slow(io.RawIOBase):
    def writable(self): return True
    def write(self, b): nap(); return len(memoryview(b))
def work():
    w = tt.common.io.BinaryDataWriter.little_endian(Slow(), False)
    while True:
        w.write(7)
daemon(work)
"""

CLOSING = DAEMON + """
class SlowClose(io.RawIOBase):
    def readable(self): return True
    def readinto(self, b): return 0
    def close(self): nap(); super().close()
def work():
    while True:
        tt.common.io.BufferingReadStream(SlowClose()).close()
daemon(work)
"""

READ_BY_MANAGED_CODE = DAEMON + """
import _standin_probe as probe
class Slow:
    def __len__(self): return 1
    def __getitem__(self, i): nap(); return 1
def work():
    while True:
        probe.oseq_get_item(Slow(), 0)
daemon(work)
"""

# An owner reset on a daemon thread while the interpreter finalizes lets go of nothing there: that thread
# holds no interpreter lock and never will again.
RESET_AT_EXIT = """
import threading
import _terrava_testcapi as capi
class _Waits:
    def __del__(self, wait=capi.wait_for_the_reset):
        wait()
_waits = _Waits()
started = threading.Event()
threading.Thread(target=capi.reset_while_finalizing, args=(object(), started.set), daemon=True).start()
started.wait(10)
print("exiting", flush=True)
"""

# The same while the main thread holds the lock, its finaliser running Python until the reset is done: the one
# thread state that holds the lock is the main thread's, not the daemon thread's.
RESET_WHILE_HELD = RESET_AT_EXIT.replace("""        wait()
""", """        for _ in range(10 ** 8):
            if done():
                break
""").replace("wait=capi.wait_for_the_reset", "done=capi.reset_is_done")

# Both once a sub-interpreter has come and gone: CPython answers yes to PyGILState_Check on every thread from
# then on, so the daemon thread's answer rests on its own thread state alone.
AFTER_A_SUBINTERPRETER = """
try:
    import _interpreters
    _interpreters.destroy(_interpreters.create("legacy"))
except ImportError:
    import _xxsubinterpreters
    _xxsubinterpreters.destroy(_xxsubinterpreters.create())
"""

# The same once the interpreter has ended (from its last exit function on, when it has deleted the key that told
# each thread its own state): the thread still lets go of nothing.
RESET_ONCE_ENDED = RESET_AT_EXIT.replace("capi.reset_while_finalizing", "capi.reset_once_ended")

# A file that keeps the view it was lent: the call fails with the BufferError that names the kept view,
# and whatever the file does with the view later reaches memory of the view's own.
KEEPING = """
import io
import tarnex.terrava as tt
kept = []
def failed(call):
    try:
        call()
    except RuntimeError as e:
        print(str(e).splitlines()[0])
"""

KEPT_READ_VIEW = KEEPING + """
class K(io.RawIOBase):
    n = 0
    def readable(self): return True
    def readinto(self, b):
        kept.append(memoryview(b)); self.n += 1; return 1 if self.n < 3 else 0
s = tt.common.io.BufferingReadStream(K())
failed(s.read)
del s
kept[0][:8] = b"X" * 8
print(len(kept), bytes(kept[0][:8]))
"""

KEPT_READ_SLICE = KEEPING + """
class K(io.RawIOBase):
    def readable(self): return True
    def readinto(self, b):
        with memoryview(b) as whole:
            kept.append(whole[2:6])
            whole[:6] = b"abcdef"
        return 6
s = tt.common.io.BufferingReadStream(K())
failed(lambda: s.read(16))
del s
print(bytes(kept[0]))
kept[0][:] = b"WXYZ"
print(bytes(kept[0]))
"""

KEPT_WRITE_VIEW = KEEPING + """
class K(io.RawIOBase):
    def writable(self): return True
    def write(self, b):
        kept.append(memoryview(b)); return len(kept[-1])
w = tt.common.io.BinaryDataWriter.little_endian(K(), False)
failed(lambda: w.write(0x01020304))
del w
print(bytes(kept[0]), kept[0].readonly)
"""

KEPT_VIEW_ERROR = ("Proxy error(PythonException): BufferError: the file object kept a view of the managed "
                   "buffer after '%s' returned")

# Sub-interpreters: the legacy kind, which lets single-phase modules in, under the name each CPython gives.
SUBINTERPRETER = """
import sys
try:
    import _interpreters as interpreters
    def create(): return interpreters.create("legacy")
    def run(sub, code):
        failure = interpreters.exec(sub, code)
        return None if failure is None else "%s: %s" % (failure.type.__name__, failure.msg)
except ImportError:
    import _xxsubinterpreters as interpreters
    def create(): return interpreters.create(isolated=False) if sys.version_info >= (3, 12) else interpreters.create()
    def run(sub, code):
        try:
            interpreters.run_string(sub, code)
        except interpreters.RunFailedError as e:
            return str(e).replace("<class 'ImportError'>", "ImportError")
IMPORT = "import tarnex.terrava as tt"
def main_works():
    import tarnex.terrava as tt
    print(tt.FeatureAttribute("a", tt.AttributeDataType.STRING).data_type is tt.AttributeDataType.STRING,
          tt.VERSION.view)
"""

SUB_FIRST = SUBINTERPRETER + """
sub = create()
print(run(sub, IMPORT))
main_works()
interpreters.destroy(sub)
main_works()
"""

SUB_AFTER = SUBINTERPRETER + """
main_works()
sub = create()
print(run(sub, IMPORT))
interpreters.destroy(sub)
main_works()
"""

REFUSED = "ImportError: tarnex.terrava runs in the main interpreter only; it cannot be imported in a sub-interpreter"
MAIN_WORKS = "True 26.4.0.0"


def has_subinterpreters():
    for name in ("_interpreters", "_xxsubinterpreters"):
        try:
            __import__(name)
            return True
        except ImportError:
            pass
    return False


needs_subinterpreters = pytest.mark.skipif(not has_subinterpreters(), reason="this CPython offers no sub-interpreters")

CASES = [
    pytest.param(READING, ["exiting"], id="daemon-thread-reading-at-exit"),
    pytest.param(WRITING, ["exiting"], id="daemon-thread-writing-at-exit"),
    pytest.param(CLOSING, ["exiting"], id="daemon-thread-closing-its-file-at-exit"),
    pytest.param(READ_BY_MANAGED_CODE, ["exiting"], id="daemon-thread-in-a-sequence-read-by-managed-code-at-exit"),
    pytest.param(RESET_AT_EXIT, ["exiting", "reset let go of 0"], id="daemon-thread-resetting-an-owner-at-exit"),
    pytest.param(RESET_WHILE_HELD, ["exiting", "reset let go of 0"],
                 id="daemon-thread-resetting-an-owner-at-exit-while-the-main-thread-holds-the-lock"),
    pytest.param(AFTER_A_SUBINTERPRETER + RESET_AT_EXIT, ["exiting", "reset let go of 0"],
                 id="daemon-thread-resetting-an-owner-at-exit-after-a-sub-interpreter", marks=needs_subinterpreters),
    pytest.param(AFTER_A_SUBINTERPRETER + RESET_WHILE_HELD, ["exiting", "reset let go of 0"],
                 id="daemon-thread-resetting-an-owner-at-exit-while-the-main-thread-holds-the-lock-after-a-sub-interpreter",
                 marks=needs_subinterpreters),
    pytest.param(RESET_ONCE_ENDED, ["exiting", "reset let go of 0"],
                 id="daemon-thread-resetting-an-owner-once-the-interpreter-ended"),
    pytest.param(KEPT_READ_VIEW, [KEPT_VIEW_ERROR % "readinto", "1 b'XXXXXXXX'"], id="readinto-keeps-its-view"),
    pytest.param(KEPT_READ_SLICE, [KEPT_VIEW_ERROR % "readinto", "b'cdef'", "b'WXYZ'"],
                 id="readinto-keeps-a-slice-of-its-view"),
    pytest.param(KEPT_WRITE_VIEW, [KEPT_VIEW_ERROR % "write", "b'\\x04\\x03\\x02\\x01' True"],
                 id="write-keeps-its-view"),
    pytest.param(SUB_FIRST, [REFUSED, MAIN_WORKS, MAIN_WORKS], id="sub-interpreter-imports-first",
                 marks=needs_subinterpreters),
    pytest.param(SUB_AFTER, [MAIN_WORKS, REFUSED, MAIN_WORKS], id="sub-interpreter-imports-after-the-main-one",
                 marks=needs_subinterpreters),
]


@pytest.mark.parametrize("code, printed", CASES)
def test_ends_cleanly(code, printed):
    result = standin.run(code, log=False)
    assert (result.returncode, result.stderr) == (0, "")
    assert result.stdout.splitlines() == printed
