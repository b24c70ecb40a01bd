"""The build and test scripts refuse what would build or run nothing, with their usage and a non-zero status."""
import os
import subprocess

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

REFUSALS = {
    "test: plain and sanitize": (["tools/test", "--plain", "--sanitize"], "select nothing"),
    "test: sanitize and plain": (["tools/test", "--sanitize", "--plain"], "select nothing"),
    "test: python without a value": (["tools/test", "--python"], "--python needs a value"),
    "test: python followed by a flag": (["tools/test", "--python", "--plain"], "--python needs a value"),
    "test: a CPython not found": (["tools/test", "--sanitize", "--python", "3.99"], "no CPython 3.99"),
    "test: an unknown option": (["tools/test", "--fast"], "unknown option --fast"),
    "build: python without a value": (["tools/build", "--python"], "--python needs a value"),
    "build: python followed by a flag": (["tools/build", "--python", "--no-tests"], "--python needs a value"),
    "build: an unknown option": (["tools/build", "--fast"], "unknown option --fast"),
}


@pytest.mark.parametrize("name", REFUSALS)
def test_a_selection_of_nothing_is_refused(name):
    argv, said = REFUSALS[name]
    p = subprocess.run(argv, cwd=ROOT, capture_output=True, text=True, timeout=60)
    assert p.returncode == 2, (p.returncode, p.stdout, p.stderr)
    assert said in p.stderr and "usage: " + argv[0] in p.stderr, p.stderr
    assert "running:" not in p.stdout


def test_run_python_names_a_cpython_older_than_the_module_needs():
    p = subprocess.run(["tools/run-python", "3.7", "-c", "pass"], cwd=ROOT, capture_output=True, text=True,
                       timeout=60)
    assert p.returncode == 2
    assert p.stderr == "CPython 3.7 is older than 3.8, the oldest the module is built for\n"
