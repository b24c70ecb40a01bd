"""Cost of managed code reading a Python file object through the raw I/O callbacks: a stream made over the
file (`BufferingReadStream`) is read into a bytearray, so one managed Read lends its memory to the file's
`readinto` once per call. In one run, per call:

    tools/run-python X.Y bench/bench_python_files.py

The file's `readinto` rewinds an `io.BytesIO` and reads it (C code), and the file's own `readinto` called
from Python is shown beside it, so that the row's difference is the binding's share. The stand-in's stream
Read entry only forwards to the callback; the check pass proves that no other entry is reached
(bench/bench_check.py)."""
import io
import sys
import timeit

import bench_check
import tarnex.terrava as tt

SIZES = (65536, 1024, 1)
READ_ENTRY = ("Tarnex.WrpGen.Interop.SiApiStream", "Read")


class Endless(io.RawIOBase):
    """Gives the same bytes to every read, as many as asked for (up to 64 KB)."""

    def __init__(self, data):
        self.source = io.BytesIO(data)

    def readable(self):
        return True

    def readinto(self, b):
        self.source.seek(0)
        return self.source.readinto(b)


def per_call(stmt, env, number):
    best = min(timeit.repeat(stmt, globals=env, number=number, repeat=7))
    return best / number * 1e6


def main():
    data = bytes(range(256)) * 256
    env = {"stream": tt.common.io.BufferingReadStream(Endless(data)), "file": Endless(data)}
    for size in SIZES:
        env["buf_%d" % size] = bytearray(size)
    for size in SIZES:
        buf = env["buf_%d" % size]
        assert env["stream"].readinto(buf) == size and buf == data[:size], "the stream does not read the file"
    rows = [("readinto, %d bytes" % size, "stream.readinto(buf_%d)" % size, "file.readinto(buf_%d)" % size)
            for size in SIZES]
    # The Read entry is no counted bench entry: it is allowed its call line instead.
    bench_check.verified([(name, stmt, False) for name, stmt, _ in rows], env, allowed=[READ_ENTRY])
    print("%-22s %14s %14s %10s" % ("per call", "managed us", "Python us", "/Python"))
    for name, through_managed, direct in rows:
        a, b = per_call(through_managed, env, 20000), per_call(direct, env, 20000)
        print("%-22s %14.3f %14.3f %10.2f" % (name, a, b, a / b))


if __name__ == "__main__":
    sys.exit(bench_check.main(main))
