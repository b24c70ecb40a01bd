"""Python code running inside managed calls (hostile_python.py), each step in a fresh interpreter with a time
limit: no crash, no hang, no leaked handle, only clear errors. A crash or a hang names the last case begun."""
import json
import os

import pytest

import standin
from support import CHILD_LIMIT, tracebacks

HERE = os.path.dirname(os.path.abspath(__file__))
# The memory a step may take beyond what it holds at its start: a file without end read with no bound ends
# as a finding (an interpreter ended by a failed allocation) instead of filling the machine. The address
# sanitizer's shadow memory rules an address-space limit out; its own report ends such a run there.
CODE = """
import json, os, resource, sys, tempfile, warnings
if %(limit)r:
    with open("/proc/self/statm") as f:
        size = int(f.read().split()[0]) * os.sysconf("SC_PAGE_SIZE")
    soft, hard = size + 2 ** 31, resource.getrlimit(resource.RLIMIT_AS)[1]
    resource.setrlimit(resource.RLIMIT_AS, (soft if hard == resource.RLIM_INFINITY else min(soft, hard), hard))
warnings.simplefilter("ignore", ResourceWarning)  # the files the thread step drops unclosed
sys.path.insert(0, %(here)r)
import hostile_python
with tempfile.TemporaryDirectory() as folder:  # what the paths create stays out of the tree
    os.chdir(folder)
    findings = hostile_python.%(step)s
    os.chdir(os.path.dirname(folder))
print("= " + json.dumps({"findings": findings, "tables": hostile_python.TABLES}), flush=True)
"""
STEPS = {"files": "files_step()", "items": "items_step()", "threads": "threads_step(folder)"}
# The least each table of a step holds (what it held when the step was written; of the closes that met a call
# of the second thread, one a file taker): a table found by trying grows with the package, and one a broad
# refusal emptied would test nothing.
FLOORS = {
    "files": {"file takers": 219},
    "items": {"list views": 16, "list-keeping properties": 1, "list fillings": 1},
    "threads": {"file takers": 219, "closes that met a call": 219},
}
_RUNS = {}


def run_step(step):
    """What a step found and how many cases its tables held, run once in a fresh interpreter."""
    if step not in _RUNS:
        try:
            r = standin.run(CODE % {"here": HERE, "step": STEPS[step], "limit": "ASAN_OPTIONS" not in os.environ},
                            log=False, timeout=CHILD_LIMIT)
        except standin.Hung as e:
            pytest.fail("hung in: %s" % last_case(e.stdout))
        if r.returncode != 0:
            pytest.fail("ended with %d in: %s\n%s" % (r.returncode, last_case(r.stdout), r.stderr[-3000:]))
        assert tracebacks(r.stderr) == [], r.stderr[-3000:]
        found = [line[2:] for line in r.stdout.splitlines() if line.startswith("= ")]
        assert found, r.stdout[-2000:]
        _RUNS[step] = json.loads(found[-1])
    return _RUNS[step]


def last_case(output):
    cases = [line for line in output.splitlines() if line.startswith("@ ")]
    return cases[-1][2:] if cases else "(before the first case)"


@pytest.mark.parametrize("step", STEPS)
def test_python_code_inside_managed_calls_finds_nothing(step):
    assert run_step(step)["findings"] == []


@pytest.mark.parametrize("step", STEPS)
def test_each_table_of_a_step_holds_its_cases(step):
    tables = run_step(step)["tables"]
    assert {name: tables.get(name, 0) for name in FLOORS[step]} == {
        name: max(floor, tables.get(name, 0)) for name, floor in FLOORS[step].items()}
