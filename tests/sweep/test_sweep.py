"""Every bound member of the package, called with odd values in batches of fresh interpreters: no crash, no
leaked handle or reference, only clear errors. The batches follow the package as it grows; they run a few at
a time (a quarter of the processors this process may use; TARNEX_SWEEP_JOBS overrides it), and each test
waits for its own batch."""
import concurrent.futures
import json
import os

import pytest

import standin

import odd_calls

HERE = os.path.dirname(os.path.abspath(__file__))
BATCH = 10
KEYS = odd_calls.sweep_keys()
BATCHES = [KEYS[i:i + BATCH] for i in range(0, len(KEYS), BATCH)]

CODE = """
import json, os, sys, tempfile
sys.path.insert(0, %r)
import odd_calls
with tempfile.TemporaryDirectory() as folder:  # what the odd path texts create stays out of the tree
    os.chdir(folder)
    findings, calls = odd_calls.sweep(%r)
    os.chdir(os.path.dirname(folder))
print("= " + json.dumps({"findings": findings, "calls": calls}), flush=True)
"""
JOBS = int(os.environ.get("TARNEX_SWEEP_JOBS", 0)) or max(1, len(os.sched_getaffinity(0)) // 4)


@pytest.fixture(scope="module")
def batch_runs(request):
    """The runs of every batch the session selected, started at once and run JOBS at a time; the ones not
    started yet are dropped at the end."""
    selected = [item.callspec.params["keys"] for item in request.session.items
                if getattr(item, "originalname", None) == "test_odd_values_give_clear_errors"]
    pool = concurrent.futures.ThreadPoolExecutor(JOBS)
    runs = {batch[0]: pool.submit(standin.run, CODE % (HERE, batch), log=False, timeout=900) for batch in selected}
    yield runs
    for run in runs.values():
        run.cancel()
    pool.shutdown(wait=True)


def describe(findings):
    return "\n".join("%(type)s.%(member)s (%(how)s, %(value)s): %(problem)s" % f for f in findings)


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_odd_values_give_clear_errors(batch_runs, keys):
    r = batch_runs[keys[0]].result()
    running = [line[2:] for line in r.stdout.splitlines() if line.startswith("@ ")]
    assert r.returncode == 0, "the interpreter died in %s (status %d):\n%s" % (
        running[-1] if running else "the start", r.returncode, r.stderr[-4000:])
    result = json.loads(next(line[2:] for line in r.stdout.splitlines() if line.startswith("= ")))
    assert result["calls"] > 0
    assert not result["findings"], describe(result["findings"])


KEPT = []


@pytest.mark.parametrize("invoke, problem", [
    (lambda fn, values: KEPT.append(values[0]), "reference counts"),
    (lambda fn, values: KEPT.append(standin.new_object("System.Object")), "live handles"),
    (lambda fn, values: exec("raise SystemError('result with an error set')"), "SystemError"),
    (lambda fn, values: {}["missing"], "KeyError"),
    (lambda fn, values: [odd_calls.LyingFile(lambda n, k: n).readinto(bytearray(1)) for _ in range(1001)],
     "a loop that does not move forward"),
])
def test_the_sweep_reports_what_it_looks_for(invoke, problem):
    sweep = odd_calls.Sweep()
    sweep.call("T", "m", "how", "list", lambda: (None, [[1]]), invoke)
    assert [f["problem"].startswith(problem) for f in sweep.findings] == [True]
    for h in KEPT:
        if isinstance(h, int):
            standin.free_handle(h)
    KEPT.clear()
