"""Cost of the generated binding road against plain C-API functions doing the same work, in one run.

    tools/run-python X.Y bench/bench_bindings.py        one CPython
    bench/all                                           every CPython built, one table each

First against plain C functions of the test-only module, with the targets: a trivial property getter against a
constant getter and against `int.real`, a one-attempt method against one "O&" argument parsed, and groups
decided at their fourth attempt against a one-attempt method: the engine's group over plain C attempts
(String, Boolean and Char refused, Int32 taken), the same with three generic collection attempts refused, and
a bound group (Boolean, Int16 and Int32 refused, Int64 taken) against its own first attempt (Boolean taken),
whose result the stand-in makes the same way. Then against C-API calls: the same, refused
collection attempts against refused scalar ones, groups without their acceptance tests, a str (1-, 2- and
4-byte storage, short and 1 MiB) lent to a String parameter, a bytes-like object lent through the buffer
table, iteration of a managed list of 10,000 ints (per item), and the import of the package (fresh
interpreters). Each pair is timed in alternation, best of each. Every timed member reaches only the stand-in's
bench entries, which log nothing and do the least work; the check pass before the timing proves it
(bench/bench_check.py), or no figure is printed."""
import collections
import os
import subprocess
import sys
import timeit

import bench_check
import tarnex.terrava as tt

N = 200_000
MIB = 1 << 20
ITEMS = 10_000


def per_call(stmt, env, number=N, items=1):
    best = min(timeit.repeat(stmt, globals=env, number=number, repeat=5))
    return best / number / items * 1e9


def paired(ours, plain, env, rounds=9, number=N // 4):
    """The two statements timed in alternation, best of each (ns): a busy machine slows both alike."""
    a, b = timeit.Timer(ours, globals=env), timeit.Timer(plain, globals=env)
    ta = tb = float("inf")
    for _ in range(rounds):
        ta = min(ta, a.timeit(number))
        tb = min(tb, b.timeit(number))
    return ta / number * 1e9, tb / number * 1e9


RSS = """
def rss():
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
"""


def import_time(code, runs=15):
    """The best time of `code` in fresh interpreters (ms), and the resident memory it added then (KiB)."""
    env = dict(os.environ)
    env.pop("TARNEX_STANDIN_LOG", None)
    best = None
    for _ in range(runs):
        out = subprocess.run([sys.executable, "-c", RSS + "import time; r = rss(); t = time.perf_counter(); %s; "
                              "print(time.perf_counter() - t, rss() - r)" % code], env=env, capture_output=True,
                             text=True)
        seconds, kib = out.stdout.split()
        if best is None or float(seconds) < best[0]:
            best = (float(seconds), int(kib))
    return best[0] * 1e3, best[1]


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
    # FileDriver's own group: the driver's class tries its own overloads first.
    env = {"d": d, "open_layer": tt.FileDriver.open_layer, "path": path, "s": "abc", "i": 7, "dct": {"a": 1}, "lend": probe.lend_view,
           "b_short": b"abc", "b": blob, "ba": bytearray(MIB), "mv": memoryview(blob),
           "ilist": managed_list("_IListWrapper", "Tarnex.Bench.IntList", "System.Collections.IList"),
           "ienum": managed_list("_IterableWrapper", "Tarnex.Bench.Ints", "System.Collections.IEnumerable"),
           "lst": list(range(ITEMS)), "drain": collections.deque}
    for (width, size), text in texts.items():
        env["t%d_%s" % (width, size[0])] = text
    import _terrava_testcapi as capi
    env.update(capi=capi, plain=capi.PlainObject(), conv=tt.common.BinaryConverter.little_endian)
    # Against plain C in the same run: a constant getter, one "O&" argument parsed, and groups decided at
    # their fourth attempt against one attempt (the engine's groups over plain C attempts against a one-attempt
    # method, and a bound group whose earlier attempts refuse the value against the same group taken at its
    # first). The last field: whether the binding's statement calls the managed side (then a bench entry must
    # count it).
    targets = [
        ("trivial getter", "d.can_create_layers", "plain.value", 1.3, True),
        ("getter vs int.real", "d.can_create_layers", "i.real", 1.15, True),
        ("one-attempt method", "d.supports_spatial_reference_system(None)", "capi.plain_parse(None)", 1.3, True),
        ("group, 4th attempt", "capi.group4(7)", "capi.one_attempt(7)", 1.5, False),
        ("collections group, 4th", "capi.group4_collections(7)", "capi.one_attempt(7)", 1.5, False),
        ("bound group, 4th", "conv.get_bytes(2**40)", "conv.get_bytes(True)", 1.5, True),
    ]
    rows = [
        ("one-attempt method", "d.supports_spatial_reference_system(None)", "dct.get('a')", True),
        ("group, 4th attempt", "open_layer(d, path, None)", "s.startswith('a', 0, 3)", True),
        ("collections, refused", "capi.group4_collections(7)", "capi.group4(7)", False),
        ("untested group, 4th", "capi.group4_parsed(7)", "capi.group4(7)", False),
        ("untested collections", "capi.group4_collections_parsed(7)", "capi.group4_collections(7)", False),
    ]
    for width, size in texts:
        name = "t%d_%s" % (width, size[0])
        rows.append(("str %d-byte, %s" % (width, size), "open_layer(d, %s)" % name, "%s.__len__()" % name, True))
    rows += [
        ("bytes, short", "lend(b_short)", "memoryview(b_short).nbytes", False),
        ("bytes, 1 MiB", "lend(b)", "memoryview(b).nbytes", False),
        ("bytearray, 1 MiB", "lend(ba)", "memoryview(ba).nbytes", False),
        ("memoryview, 1 MiB", "lend(mv)", "memoryview(mv).nbytes", False),
    ]
    # Per item over 10,000: a for loop, and the iterator drained in C (_IterWrapper against list_iterator).
    loops = [
        ("IList for, /item", "for x in ilist: pass", "for x in lst: pass"),
        ("IList iterator, /item", "drain(iter(ilist), 0)", "drain(iter(lst), 0)"),
        ("IEnumerable for, /item", "for x in ienum: pass", "for x in lst: pass"),
    ]
    assert list(env["ilist"]) == env["lst"] == list(env["ienum"]), "the bench entries are not in place"
    timed = [(n, ours, managed) for n, ours, _, _, managed in targets] + [(n, ours, m) for n, ours, _, m in rows]
    timed += [(n, ours, True) for n, ours, _ in loops]
    timed += [(n + " (plain)", plain, False) for n, _, plain, *_ in targets + rows + loops]
    bench_check.verified(timed, env, imports=["import tarnex.terrava"])
    print("CPython %s (%s)" % (sys.version.split()[0], os.environ.get("TARNEX_PYTHON_LABEL", sys.executable)))
    print("%-22s %12s %12s %8s %8s" % ("against plain C", "binding ns", "plain ns", "ratio", "target"))
    for name, ours, plain, target, _ in targets:
        a, b = paired(ours, plain, env)
        print("%-22s %12.1f %12.1f %8.2f %8.2f%s" % (name, a, b, a / b, target, "" if a / b <= target else "  missed"))
    print()
    print("%-22s %12s %12s %8s" % ("", "binding ns", "C-API ns", "ratio"))
    for name, ours, plain, _ in rows:
        a, b = paired(ours, plain, env)
        print("%-22s %12.1f %12.1f %8.2f" % (name, a, b, a / b))
    for name, ours, plain in loops:
        a, b = per_call(ours, env, 20, ITEMS), per_call(plain, env, 20, ITEMS)
        print("%-22s %12.1f %12.1f %8.2f" % (name, a, b, a / b))
    (a, kib), (b, _) = import_time("import tarnex.terrava"), import_time("import json")
    print("%-22s %12.2f %12.2f %8.2f   (ms; against 'import json'; target 50 ms)%s"
          % ("import", a, b, a / b, "" if a <= 50 else "  missed"))
    print("%-22s %12d KiB resident, every module and type present, nothing bound" % ("import memory", kib))
    copied = copied_strings(texts)
    if copied:
        print("copied instead of lent: %s" % ", ".join("%d-byte %s" % key for key in copied))


if __name__ == "__main__":
    sys.exit(bench_check.main(main))
