"""What the measured code holds, read in the process that holds it, on every build.

`IN_USE` and `PEAK` are code for a fresh interpreter (which imports nothing from tests/): put them at the head
of its program. This module runs them too, so that the tests' own interpreter has the same functions.

- `heap_in_use()`: the bytes malloc has handed out and not taken back, exact to the byte: glibc's mallinfo2,
  or the address sanitizer's own count where it replaces malloc (its allocator keeps no mallinfo2 figures).
- `HELD` (after `IN_USE`): `heap()`, the heap in use once what waits for a loop pass is freed, and
  `held_per_item(n)`, what `make(prepare(n))` holds per item while it lives, `prepare` and `make` being the
  program's own.
- `peak_from_here()` and `peak_growth(start)`: the highest the process's resident memory rose meanwhile,
  counted from what it holds now. A peak must be read this way: `ru_maxrss` of a child starts at its parent's
  peak (exec keeps it), so a child of a parent that once held 600 MB reads 600 MB at its first line and sees
  no growth below that."""

IN_USE = r'''
import ctypes as _ctypes


class _MallInfo2(_ctypes.Structure):
    _fields_ = [(_name, _ctypes.c_size_t) for _name in (
        "arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks", "keepcost")]


_libc = _ctypes.CDLL(None)
try:
    _sanitizer_count = _libc.__sanitizer_get_current_allocated_bytes
    _sanitizer_count.restype = _ctypes.c_size_t
except AttributeError:
    _sanitizer_count = None
    _libc.mallinfo2.restype = _MallInfo2


def heap_in_use():
    """Bytes that malloc has handed out and not taken back."""
    if _sanitizer_count is not None:
        return _sanitizer_count()
    info = _libc.mallinfo2()
    return info.uordblks + info.hblkhd


heap_in_use()  # the first call makes what ctypes keeps for the next ones
'''

HELD = r'''
import gc as _gc
import standin as _standin


def heap():
    """Bytes of the C heap in use, once what waits for a loop pass is freed: one round's garbage is no other's."""
    _gc.collect()
    _standin.live_objects()
    return heap_in_use()


def held_per_item(n):
    """Bytes per item that `make(prepare(n))` holds while it lives."""
    source = prepare(n)
    start = heap()
    made = make(source)
    per = (heap() - start) / n
    del made, source
    return per
'''

PEAK = r'''
def _status_bytes(field):
    with open("/proc/self/status") as _f:
        return next(int(line.split()[1]) * 1024 for line in _f if line.startswith(field + ":"))


def peak_from_here():
    """Starts the high-water mark of the resident memory again from what is resident now; returns that."""
    with open("/proc/self/clear_refs", "w") as _f:
        _f.write("5")
    return _status_bytes("VmRSS")


def peak_growth(start):
    """How far the resident memory rose above `start` (peak_from_here) at its highest since."""
    return _status_bytes("VmHWM") - start
'''

exec(IN_USE + PEAK)
