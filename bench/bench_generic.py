"""Cost of the generic read-only list wrapper against a Python list and against the predefined `_interop`
wrappers, per item over 10,000 doubles, in one run.

    tools/run-python X.Y bench/bench_generic.py

Iteration (a for loop, and the iterator drained in C), indexed reads (`v[i]` for every i) and a whole copy
(`v[:]`). The stand-in's entries do the least work: with TARNEX_STANDIN_BENCH=1 the generic adapters of
doubles and the predefined list adapter hand out positions; the check pass proves that every timed
statement reaches only them (bench/bench_check.py)."""
import collections
import sys
import timeit

import bench_check
import tarnex.terrava as tt

ITEMS = 10_000


def per_item(stmt, env, number=20):
    best = min(timeit.repeat(stmt, globals=env, number=number, repeat=5))
    return best / number / ITEMS * 1e9


def managed(wrapper, type_name, interfaces):
    """A wrapper owning a new managed collection of 0..ITEMS-1 (the bench adapters hand out positions)."""
    import _standin_probe as probe
    import standin
    standin.control().standin_define_type(type_name.encode(), 0, None, interfaces.encode(), 0)
    return probe.wrap_collection(wrapper, probe.collection_new(type_name, [float(i) for i in range(ITEMS)]))


def main():
    g, interop = tt._wrpgen._generic, tt._wrpgen._interop
    env = {"rolist": managed(g._IReadOnlyListWrapper_1BA766B5, "Tarnex.Bench.Doubles",
                             "System.Collections.Generic.IReadOnlyList`1[System.Double]"),
           "ilist": managed(interop._IListWrapper, "Tarnex.Bench.List", "System.Collections.IList"),
           "lst": [float(i) for i in range(ITEMS)], "drain": collections.deque, "r": range(ITEMS)}
    assert list(env["rolist"]) == env["lst"] == [float(x) for x in env["ilist"]], "the bench entries are not in place"
    assert env["rolist"][:] == env["lst"] and env["rolist"][ITEMS - 1] == ITEMS - 1
    rows = [
        ("for, /item", "for x in {}: pass"),
        ("iterator in C, /item", "drain(iter({}), 0)"),
        ("v[i], /item", "for i in r: {}[i]"),
        ("v[:], /item", "{}[:]"),
    ]
    bench_check.verified([(name, form.format(v), v != "lst") for name, form in rows
                          for v in ("rolist", "lst", "ilist")], env)
    print("%-22s %12s %12s %12s %9s %9s" % ("per item of 10,000", "generic ns", "list ns", "_interop ns",
                                           "/list", "/_interop"))
    for name, form in rows:
        a, b, c = (per_item(form.format(v), env) for v in ("rolist", "lst", "ilist"))
        print("%-22s %12.1f %12.1f %12.1f %9.2f %9.2f" % (name, a, b, c, a / b, a / c))


if __name__ == "__main__":
    sys.exit(bench_check.main(main))
