"""Cost of the generated binding road against plain C-API functions doing the same work, in one run.

    tools/run-python X.Y bench/bench_bindings.py

Rows: a trivial property getter, a one-attempt method, a group resolved at its fourth attempt, a str
(1-, 2- and 4-byte storage, short and 1 MiB) lent to a String parameter, a bytes-like object lent through
the buffer table, iteration of a managed list of 10,000 ints (per item), and the import of the package
(fresh interpreters). The stand-in's entries log nothing here (no log file) and do the least work."""
import collections
import os
import subprocess
import sys
import timeit

import tarnex.terrava as tt

N = 200_000
MIB = 1 << 20
ITEMS = 10_000


def per_call(stmt, env, number=N, items=1):
    best = min(timeit.repeat(stmt, globals=env, number=number, repeat=5))
    return best / number / items * 1e9


def import_time(code, runs=15):
    env = dict(os.environ)
    env.pop("TARNEX_STANDIN_LOG", None)
    times = []
    for _ in range(runs):
        out = subprocess.run([sys.executable, "-c", "import time; t = time.perf_counter(); %s; "
                              "print(time.perf_counter() - t)" % code], env=env, capture_output=True, text=True)
        times.append(float(out.stdout))
    return min(times) * 1e3


def managed_list(wrapper, type_name, interfaces):
    """A wrapper owning a new managed collection of 0..ITEMS-1 (the bench enumerator yields positions)."""
    import _standin_probe as probe
    import standin
    standin.control().standin_define_type(type_name.encode(), 0, None, interfaces.encode(), 0)
    handle = probe.collection_new(type_name, list(range(ITEMS)))
    return probe.wrap_collection(getattr(tt._wrpgen._interop, wrapper), handle)


def strings():
    """Short and 1 MiB texts of each canonical storage width, keyed by (width, size label)."""
    chars = {1: "x", 2: "\u20ac", 4: "\U0001F600"}
    texts = {(w, "short"): "ab" + c for w, c in chars.items()}
    texts.update({(w, "1 MiB"): c * (MIB // w) for w, c in chars.items()})
    return texts


def copied_strings(texts):
    """The texts the String converter would not lend in place (checked once, untimed)."""
    import _terrava_testcapi as capi
    return [key for key, text in texts.items() if not capi.convert("string", text)[3]]


def main():
    import _standin_probe as probe
    d = tt.Drivers.geo_json
    path = tt.AbstractPath.__new__(tt.AbstractPath)
    texts = strings()
    blob = bytes(MIB)
    env = {"d": d, "path": path, "s": "abc", "i": 7, "dct": {"a": 1}, "lend": probe.lend_view,
           "b_short": b"abc", "b": blob, "ba": bytearray(MIB), "mv": memoryview(blob),
           "ilist": managed_list("_IListWrapper", "Tarnex.Bench.IntList", "System.Collections.IList"),
           "ienum": managed_list("_IterableWrapper", "Tarnex.Bench.Ints", "System.Collections.IEnumerable"),
           "lst": list(range(ITEMS)), "drain": collections.deque}
    for (width, size), text in texts.items():
        env["t%d_%s" % (width, size[0])] = text
    rows = [
        ("trivial getter", "d.can_create_layers", "i.real"),
        ("one-attempt method", "d.supports_spatial_reference_system(None)", "dct.get('a')"),
        ("group, 4th attempt", "d.open_layer(path, None)", "s.startswith('a', 0, 3)"),
    ]
    for width, size in texts:
        name = "t%d_%s" % (width, size[0])
        rows.append(("str %d-byte, %s" % (width, size), "d.open_layer(%s)" % name, "%s.__len__()" % name))
    rows += [
        ("bytes, short", "lend(b_short)", "memoryview(b_short).nbytes"),
        ("bytes, 1 MiB", "lend(b)", "memoryview(b).nbytes"),
        ("bytearray, 1 MiB", "lend(ba)", "memoryview(ba).nbytes"),
        ("memoryview, 1 MiB", "lend(mv)", "memoryview(mv).nbytes"),
    ]
    # Per item over 10,000: a for loop, and the iterator drained in C (_IterWrapper against list_iterator).
    loops = [
        ("IList for, /item", "for x in ilist: pass", "for x in lst: pass"),
        ("IList iterator, /item", "drain(iter(ilist), 0)", "drain(iter(lst), 0)"),
        ("IEnumerable for, /item", "for x in ienum: pass", "for x in lst: pass"),
    ]
    assert list(env["ilist"]) == env["lst"] == list(env["ienum"]), "the bench entries are not in place"
    print("%-22s %12s %12s %8s" % ("", "binding ns", "C-API ns", "ratio"))
    for name, ours, plain in rows:
        a, b = per_call(ours, env), per_call(plain, env)
        print("%-22s %12.1f %12.1f %8.2f" % (name, a, b, a / b))
    for name, ours, plain in loops:
        a, b = per_call(ours, env, 20, ITEMS), per_call(plain, env, 20, ITEMS)
        print("%-22s %12.1f %12.1f %8.2f" % (name, a, b, a / b))
    a, b = import_time("import tarnex.terrava"), import_time("import json")
    print("%-22s %12.2f %12.2f %8.2f   (ms; against 'import json')" % ("import", a, b, a / b))
    copied = copied_strings(texts)
    if copied:
        print("copied instead of lent: %s" % ", ".join("%d-byte %s" % key for key in copied))


if __name__ == "__main__":
    if os.environ.get("TARNEX_STANDIN_BENCH") != "1":
        env = dict(os.environ, TARNEX_STANDIN_BENCH="1")
        env.pop("TARNEX_STANDIN_LOG", None)
        sys.exit(subprocess.call([sys.executable] + sys.argv, env=env))
    main()
