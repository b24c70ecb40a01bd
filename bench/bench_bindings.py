"""Cost of the generated binding road against plain C-API functions doing the same work, in one run.

    tools/run-python X.Y bench/bench_bindings.py

Rows: a trivial property getter, a one-attempt method, a group resolved at its fourth attempt, and the
import of the package (fresh interpreters). The stand-in's entries log nothing here (no log file)."""
import os
import subprocess
import sys
import timeit

import tarnex.terrava as tt

N = 200_000


def per_call(stmt, env):
    best = min(timeit.repeat(stmt, globals=env, number=N, repeat=5))
    return best / N * 1e9


def import_time(code, runs=15):
    env = dict(os.environ)
    env.pop("TARNEX_STANDIN_LOG", None)
    times = []
    for _ in range(runs):
        out = subprocess.run([sys.executable, "-c", "import time; t = time.perf_counter(); %s; "
                              "print(time.perf_counter() - t)" % code], env=env, capture_output=True, text=True)
        times.append(float(out.stdout))
    return min(times) * 1e3


def main():
    d = tt.Drivers.geo_json
    path = tt.AbstractPath.__new__(tt.AbstractPath)
    env = {"d": d, "path": path, "s": "abc", "i": 7, "dct": {"a": 1}}
    rows = [
        ("trivial getter", "d.can_create_layers", "i.real"),
        ("one-attempt method", "d.supports_spatial_reference_system(None)", "dct.get('a')"),
        ("group, 4th attempt", "d.open_layer(path, None)", "s.startswith('a', 0, 3)"),
    ]
    print("%-22s %12s %12s %8s" % ("", "binding ns", "C-API ns", "ratio"))
    for name, ours, plain in rows:
        a, b = per_call(ours, env), per_call(plain, env)
        print("%-22s %12.1f %12.1f %8.2f" % (name, a, b, a / b))
    a, b = import_time("import tarnex.terrava"), import_time("import json")
    print("%-22s %12.2f %12.2f %8.2f   (ms; against 'import json')" % ("import", a, b, a / b))


if __name__ == "__main__":
    if os.environ.get("TARNEX_STANDIN_BENCH") != "1":
        env = dict(os.environ, TARNEX_STANDIN_BENCH="1")
        env.pop("TARNEX_STANDIN_LOG", None)
        sys.exit(subprocess.call([sys.executable] + sys.argv, env=env))
    main()
