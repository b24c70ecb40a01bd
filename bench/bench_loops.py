"""Cost of objects that come to hold one another through their setters, per round, at growing round counts:

    tools/run-python X.Y bench/bench_loops.py [rounds ...]

A long-lived generator takes a new one and is taken by it, then both let go (the loop broken first); or it
holds one of a new pair that holds each other, and lets go of the pair whole (freed by the runtime's
collector). A cost per round that stays flat as the
rounds grow is linear; one that grows with them is not. The objects left alive after each row are printed
too: every row should leave only the long-lived one.

Then objects made holding one another from the start: a well-known-text value of n members, each holding its
parent, made and let go, per member at n, 8n and 64n (from the first count), with the ratio to the first."""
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


def value_tree(members):
    text = "A[" + ",".join("B[%d]" % i for i in range(members)) + "]"
    gc.collect()
    before = standin.live_objects()
    start = time.perf_counter()
    v = tt.common.formats.wkt.WktValue.create(text)
    del v
    gc.collect()
    spent = time.perf_counter() - start
    return spent / members * 1e6, standin.live_objects() - before


def trees(first):
    print()
    print("%-14s %8s %12s %6s %6s" % ("value tree", "members", "us/member", "ratio", "left"))
    base = None
    for members in (first, first * 8, first * 64):
        cost, left = value_tree(members)
        base = base or cost
        print("%-14s %8d %12.2f %6.2f %6d" % ("made whole", members, cost, cost / base, left))


if __name__ == "__main__":
    counts = [int(a) for a in sys.argv[1:]] or [1000, 10000, 30000]
    main(counts)
    trees(counts[0])
