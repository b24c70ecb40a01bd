"""Raw files whose readinto and write return a count other than the bytes they handled, never touching the memory
lent to them: the stream rows' and the sweep's, importable in a fresh interpreter too (by the path of tests/)."""
import io

# The count a lying file returns for its k-th loan of n bytes.
LIES = {
    "n + 1": lambda n, k: n + 1,
    "10**6": lambda n, k: 10 ** 6,
    "-1": lambda n, k: -1,
    "-5": lambda n, k: -5,
    "2**31": lambda n, k: 2 ** 31,
    "float": lambda n, k: float(n),
    "True": lambda n, k: True,
    "None": lambda n, k: None,
    "n, untouched": lambda n, k: n if k == 1 else 0,  # claims the whole loan once, writing nothing, then ends
}


class Loans:
    """The sizes of the loans made to lying files, for one file or for many. A loan beyond `limit` is taken for a
    loop that does not move forward: `looped` is set and `error` raised."""

    def __init__(self, limit=None, error=None):
        self.limit, self.error = limit, error
        self.sizes, self.looped = [], False

    def lend(self, n):
        """Counts a loan of n bytes; its number (from 1)."""
        self.sizes.append(n)
        if self.limit is not None and len(self.sizes) > self.limit:
            self.looped = True
            raise self.error("asked %d times" % len(self.sizes))
        return len(self.sizes)

    def clear(self):
        self.sizes, self.looped = [], False


class LyingFile(io.RawIOBase):
    """readinto and write both answer `lie(n, k)` for the k-th loan of n bytes that `loans` counts (the file's own
    by default; `lent` holds their sizes). With `plain_reads`, read, readall and readline answer no bytes without
    readinto: CPython's own readers over readinto trust its count (io.RawIOBase.read copies that many bytes out of
    its buffer), so that a file taken as an iterable is read through these instead."""

    def __init__(self, lie, loans=None, plain_reads=False):
        self.lie, self.plain_reads = lie, plain_reads
        self.loans = Loans() if loans is None else loans

    @property
    def lent(self):
        return self.loans.sizes

    def readable(self):
        return True

    def writable(self):
        return True

    def readinto(self, b):
        with memoryview(b) as m:
            n = m.nbytes
        return self.lie(n, self.loans.lend(n))

    write = readinto

    def read(self, size=-1):
        return b"" if self.plain_reads else super().read(size)

    def readall(self):
        return b"" if self.plain_reads else super().readall()

    def readline(self, size=-1):
        return b"" if self.plain_reads else super().readline(size)
