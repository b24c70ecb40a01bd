"""Cost of passing a 10,000-item Python collection to a generic collection parameter, in one run.

    tools/run-python X.Y bench/bench_generic_collections.py

Rows: a 10,000-item generic list of ints (`_ListWrapper_A4A29720`) against a Python list: indexed read
and write, append, and iteration, per item; the argument converter alone (constant: the collection
crosses itself, by shape) against the predefined IEnumerable converter; and managed code reading every
element through the typed callback table of its shape (list, tuple, iterator; elements converted as
doubles, the read items handed back as a new list) against the interpreter doing the same in C
(`list(map(float, ...))`), per item. With TARNEX_STANDIN_BENCH=1 the list's adapter entries do the least
work (reads hand out positions, writes and appends store nothing); the check pass proves that every timed
statement reaches only them (bench/bench_check.py)."""
import sys
import timeit

import bench_check
import tarnex.terrava  # noqa: F401  starts the stand-in

ITEMS = 10_000


def per_call(stmt, env, number, items=1):
    best = min(timeit.repeat(stmt, globals=env, number=number, repeat=5))
    return best / number / items * 1e9


def generic_list(items):
    import _standin_probe as probe
    h = probe.collection_new("Tarnex.Bench.Items", list(items))
    return probe.wrap_collection(tarnex.terrava._wrpgen._generic._ListWrapper_A4A29720, h)


def fresh(env):
    """Empty lists to append to."""
    env.update(g0=generic_list(()), p0=[])
    env.update(ga=env["g0"].append, pa=env["p0"].append)


def main():
    import _standin_probe as probe
    import _terrava_testcapi as capi
    rows = {r[:2]: i for i, r in enumerate(probe.gn_rows())}
    items = [float(i) for i in range(ITEMS)]
    env = {"read": probe.gn_read, "arg": capi.interop_arg, "lst": items, "tup": tuple(items),
           "L": rows[("pylist", "1BA766B5")], "S": rows[("pyseq", "1BA766B5")], "I": rows[("pyiter", "1BA766B5")]}
    assert probe.gn_read(env["L"], items) == items
    env.update(gl=generic_list(range(ITEMS)), pl=list(range(ITEMS)), r=range(ITEMS))
    assert list(env["gl"]) == env["pl"] and env["gl"][ITEMS - 1] == ITEMS - 1, "the bench entries are not in place"
    lists = [
        ("list read [i], /item", "for i in r: gl[i]", "for i in r: pl[i]", None),
        ("list write [i], /item", "for i in r: gl[i] = i", "for i in r: pl[i] = i", None),
        ("list append, /item", "for i in r: ga(i)", "for i in r: pa(i)", "fresh"),
        ("list iteration, /item", "for x in gl: pass", "for x in pl: pass", None),
    ]
    reads = [
        ("list read by managed, /item", "read(L, lst)", "list(map(float, lst))"),
        ("tuple read by managed, /item", "read(S, tup)", "list(map(float, tup))"),
        ("iterator read, /item", "read(I, iter(lst))", "list(map(float, iter(lst)))"),
    ]
    fresh(env)
    timed = [(name, ours, True) for name, ours, _, _ in lists] + [("converter", "arg('gn_list', lst)", False)]
    timed += [(name, ours, False) for name, ours, _ in reads]
    timed += [(name + " (plain)", plain, False) for name, _, plain, *_ in lists + reads]
    # The managed reader is the stand-in's own entry: it reads through the callback tables, which is what
    # those rows time, and logs its call.
    bench_check.verified(timed + [("converter (plain)", "arg('iterable', lst)", False)], env,
                         allowed=[("Tarnex.Standin.GenericCollections", "ReadItems")])
    print("%-28s %12s %12s %8s" % ("", "binding ns", "C-API ns", "ratio"))
    for name, ours, plain, setup in lists:
        if setup:  # appends start from an empty list each round
            fresh(env)
        a, b = per_call(ours, env, 5, ITEMS), per_call(plain, env, 5, ITEMS)
        print("%-28s %12.1f %12.1f %8.2f" % (name, a, b, a / b))
    a, b = per_call("arg('gn_list', lst)", env, 200_000), per_call("arg('iterable', lst)", env, 200_000)
    print("%-28s %12.1f %12.1f %8.2f" % ("List<T> converter, 10,000", a, b, a / b))
    for name, ours, plain in reads:
        a, b = per_call(ours, env, 20, ITEMS), per_call(plain, env, 20, ITEMS)
        print("%-28s %12.1f %12.1f %8.2f" % (name, a, b, a / b))


if __name__ == "__main__":
    sys.exit(bench_check.main(main))
