"""Eight threads race the first use of every type of the package, then call the same members at once, a number
of times each, counted after the join; the stand-in's runner starts fresh interpreters from several threads
while another changes the environment. What a thread raises fails its case, so does a traceback on standard
error."""
import collections
import concurrent.futures
import json
import os
import sys
import threading

import standin
from support import CHILD_LIMIT, tracebacks

RACE = """
import json, os, random, sys, threading
sys.path.insert(0, %(here)r)
import odd_calls, standin, tarnex.terrava as tt

sys.setswitchinterval(1e-6)
bindable = [t for _, t in odd_calls.package_types() if "_type_of" in vars(t)]
start = threading.Barrier(8)
errors, results = [], {}

def work(n):
    try:
        order = bindable[:]
        random.Random(n).shuffle(order)
        start.wait()
        names = [getattr(t._type_of(), "full_name", None) for t in order]  # the first use binds the stub
        got = []
        for i in range(%(calls)d):
            extent = tt.Extent(0.0, 0.0, 1.0, 1.0, None)
            extent.x_max = n + i
            layer = tt.Drivers.geo_json.open_layer(%(layer)r)  # the driver reads the file
            got.append((extent.x_max, type(layer).__name__, tt.AutoIds._cast_to(None).code,
                        tt.Extent._is_assignable(extent), type(tt.Extent._reinterpret_obj(extent)).__name__))
        results[n] = {"names": sorted(map(str, names)), "calls": len(got), "ok": all(
            g == (n + i, "VectorLayer", 0, True, "Extent") for i, g in enumerate(got))}
    except BaseException as e:
        errors.append(repr(e))

before = standin.live_handles()
threads = [threading.Thread(target=work, args=(n,)) for n in range(8)]
for t in threads:
    t.start()
for t in threads:
    t.join()
print(json.dumps({"errors": errors, "results": results, "bindable": len(bindable),
                  "handles": [before, standin.live_handles()]}))
"""


CALLS = 300


def test_eight_threads_bind_every_type_once_and_get_their_own_results(run, tmp_path):
    (tmp_path / "a.json").write_text('{"type": "FeatureCollection", "features": []}')
    r = run(RACE % {"here": os.path.dirname(os.path.abspath(__file__)), "calls": CALLS,
                    "layer": str(tmp_path / "a.json")}, timeout=CHILD_LIMIT)
    assert r.returncode == 0, r.stderr
    assert tracebacks(r.stderr) == [], r.stderr[-3000:]
    out = json.loads(r.stdout)
    assert out["errors"] == []
    assert out["handles"][0] == out["handles"][1]
    assert sorted(out["results"]) == [str(n) for n in range(8)]
    assert [res["calls"] for res in out["results"].values()] == [CALLS] * 8
    assert all(res["ok"] for res in out["results"].values())
    assert len({json.dumps(res["names"]) for res in out["results"].values()}) == 1
    # The start-up hosts bind at import, before any thread runs (the exchange host binds one entry twice).
    binds = collections.Counter((b[1], b[2]) for b in r.log.binds()
                                if b[1] not in (standin.EXCHANGE_HOST, standin.OBJECT_HOST))
    assert [b for b, count in binds.items() if count != 1] == []
    assert len({cls for cls, _ in binds}) >= out["bindable"]


def test_the_runner_starts_interpreters_from_threads_while_another_changes_the_environment():
    # pytest sets and deletes PYTEST_CURRENT_TEST so around every test, while the sweep's threads run batches.
    # The meddling goes on until the runs are done, and is counted: a meddler that stopped early met none.
    stop = threading.Event()
    meddled, failed = [0], []

    def meddle():
        try:
            while not stop.is_set():
                os.environ["TARNEX_MEDDLING"] = "1"
                del os.environ["TARNEX_MEDDLING"]
                meddled[0] += 1
        except BaseException as e:  # noqa: B902  reported by the test, not by the thread's hook
            failed.append(repr(e))

    code = "import os; print(os.environ['TARNEX_RUN'], 'TARNEX_STANDIN_ROOT' in os.environ)"
    interval = sys.getswitchinterval()
    meddler = threading.Thread(target=meddle)
    sys.setswitchinterval(1e-6)
    try:
        meddler.start()
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            runs = [pool.submit(standin.run, code, {"TARNEX_RUN": n}, log=False) for n in range(64)]
            outputs = [run.result().stdout for run in runs]
    finally:
        stop.set()
        meddler.join()
        sys.setswitchinterval(interval)
    assert failed == [] and meddled[0] >= len(outputs)
    assert outputs == ["%d True\n" % n for n in range(64)]
    assert "TARNEX_MEDDLING" not in os.environ
