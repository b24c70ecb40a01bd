"""Python code running inside managed calls (hostile_python.py), each step in a fresh interpreter with a time
limit: no crash, no hang, no leaked handle, only clear errors. A crash or a hang names the last case begun."""
import json
import os
import subprocess

import pytest

import standin

HERE = os.path.dirname(os.path.abspath(__file__))
CODE = """
import json, os, sys, tempfile, warnings
warnings.simplefilter("ignore", ResourceWarning)  # the files the thread step drops unclosed
sys.path.insert(0, %(here)r)
import hostile_python
with tempfile.TemporaryDirectory() as folder:  # what the paths create stays out of the tree
    os.chdir(folder)
    findings = hostile_python.%(step)s
    os.chdir(os.path.dirname(folder))
print("= " + json.dumps(findings), flush=True)
"""
STEPS = {"files": "files_step()", "items": "items_step()", "threads": "threads_step(folder)"}


def last_case(output):
    cases = [line for line in output.splitlines() if line.startswith("@ ")]
    return cases[-1][2:] if cases else "(before the first case)"


@pytest.mark.parametrize("step", STEPS)
def test_python_code_inside_managed_calls_finds_nothing(step):
    try:
        r = standin.run(CODE % {"here": HERE, "step": STEPS[step]}, log=False, timeout=600)
    except subprocess.TimeoutExpired as e:
        pytest.fail("hung in: %s" % last_case((e.stdout or b"").decode("utf-8", "replace")))
    if r.returncode != 0:
        pytest.fail("ended with %d in: %s\n%s" % (r.returncode, last_case(r.stdout), r.stderr[-3000:]))
    found = [line[2:] for line in r.stdout.splitlines() if line.startswith("= ")]
    assert found, r.stdout[-2000:]
    assert json.loads(found[-1]) == []
