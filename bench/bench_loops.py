"""Cost of objects that come to hold one another through their setters, per round, at growing round counts:

    tools/run-python X.Y bench/bench_loops.py [rounds ...]

A long-lived generator takes a new one and is taken by it, then both let go (the loop broken first); or it
holds one of a new pair that holds each other, and lets go of the pair whole (freed by the runtime's
collector). A cost per round that stays flat as the
rounds grow is linear; one that grows with them is not. The objects left alive after each row are printed
too: every row should leave only the long-lived one."""
import gc
import sys
import time

import standin
import tarnex.terrava as tt

Gen = tt.rendering.symbolizers.GeometryGenerator


def broken_first(keep, rounds):
    for _ in range(rounds):
        a = Gen()
        keep.symbolizer = a
        a.symbolizer = keep
        a.symbolizer = None
        keep.symbolizer = None
        del a


def let_go_whole(keep, rounds):
    for _ in range(rounds):
        a, b = Gen(), Gen()
        keep.symbolizer = a
        a.symbolizer = b
        b.symbolizer = a
        keep.symbolizer = None
        del a, b


def main(counts):
    print("%-14s %8s %12s %6s" % ("loop", "rounds", "us/round", "left"))
    for name, fn in (("broken first", broken_first), ("let go whole", let_go_whole)):
        for rounds in counts:
            gc.collect()
            before = standin.live_objects()
            keep = Gen()
            start = time.perf_counter()
            fn(keep, rounds)
            spent = time.perf_counter() - start
            del keep
            gc.collect()
            print("%-14s %8d %12.2f %6d" % (name, rounds, spent / rounds * 1e6, standin.live_objects() - before))


if __name__ == "__main__":
    main([int(a) for a in sys.argv[1:]] or [1000, 10000, 30000])
