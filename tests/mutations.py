"""Mutants of a valid input, for the readers that must read them or fail cleanly: the empty text, then copies
truncated, with one to three bits flipped, with a stretch repeated, or with a stretch dropped or odd bytes put
in. Plain Python with no import of the tests, so that a fresh interpreter can run its source as it is."""
import random


def mutants(sample, count, seed):
    rng = random.Random(seed)
    yield b""
    for _ in range(count):
        data = bytearray(sample)
        what = rng.randrange(4)
        if what == 0 and data:  # truncated
            del data[rng.randrange(len(data)):]
        elif what == 1 and data:  # one to three bits flipped
            for _ in range(rng.randrange(1, 4)):
                data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
        elif what == 2 and data:  # a stretch repeated
            i = rng.randrange(len(data))
            data[i:i] = data[i:i + rng.randrange(1, 64)] * rng.randrange(2, 40)
        else:  # a stretch dropped, or odd bytes put in
            i = rng.randrange(len(data) + 1)
            data[i:i + rng.randrange(0, 8)] = bytes(rng.randrange(256) for _ in range(rng.randrange(0, 4)))
        yield bytes(data)
