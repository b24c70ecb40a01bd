"""The suite's own detectors see what they are there to see: a C++ exception an entry's guard caught without the
test asking for it fails the case, in the pytest process (the root conftest's check) and in a child interpreter
(standin.run); a test that hangs fails by name, in Python code or in native code; a seed draws examples of its
own; what a module or its tests leave in the system's temporary folder fails the module by name, and a module
of the suite leaves nothing there."""
import getpass
import os
import re
import subprocess
import sys

import pytest

import edge_checks
import standin
from support import SLOWER, ListSubclass

TESTS = os.path.dirname(os.path.abspath(__file__))
WARP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Raster.WrpCs_WarpOpti_4237EC2E"

# Arms the getter of WarpOptions.width to throw a C++ exception from its call line, then calls it: the entry's
# guard turns it into a managed exception (a RuntimeError here) and logs an `error guard` line.
CALL_ARMED = """
import pytest, tarnex.terrava as tt
with pytest.raises(RuntimeError, match="OutOfMemoryException"):
    tt.raster.WarpOptions().width
"""

PROBE = """
import pytest, standin

def test_armed_without_saying_so():
    standin.control().standin_throw_native_on(%(cls)r, b"get_Width", b"length_error")
%(call)s
    standin.throw_clear()

def test_armed_through_the_helper():
    standin.throw_native_on(%(cls)r, "get_Width", "length_error")
%(call)s
    standin.throw_clear()

def test_nothing_armed():
    import tarnex.terrava as tt
    assert tt.raster.WarpOptions().width == 0
"""


def indented(code):
    return "".join("    " + line + "\n" for line in code.strip().splitlines())


def pytest_session(folder, probe, limit=60, options=(), within=90):
    """Runs the probe file as a pytest session of its own, under the suite's root conftest, with its temporary
    folder `folder`/tmp. A session that has not ended within `within` seconds is ended: its result then has the
    status None and says so on its standard error, for the caller's own assertions to fail on."""
    path = folder / "test_probe.py"
    path.write_text(probe)
    (folder / "tmp").mkdir(exist_ok=True)
    env = standin.environment()
    env["PYTHONPATH"] = TESTS + os.pathsep + env.get("PYTHONPATH", "")
    env["TMPDIR"] = str(folder / "tmp")
    # The root conftest loaded as a plugin: the probe's folder has none of its own.
    argv = [sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", "-p", "no:warnings", "-p", "conftest",
            "-o", "timeout=%d" % limit, "--rootdir", str(folder), *options, path.name]
    try:
        return subprocess.run(argv, env=env, cwd=str(folder), capture_output=True, text=True, timeout=within * SLOWER)
    except subprocess.TimeoutExpired as e:
        def text(out):
            return out.decode("utf-8", "replace") if isinstance(out, bytes) else out or ""
        return subprocess.CompletedProcess(argv, None, text(e.stdout), text(e.stderr) + (
            "\n(the session had not ended after %d s and was ended)" % (within * SLOWER)))


def left_logs(folder):
    """The stand-in logs left in a probe session's temporary folder."""
    return sorted(name for name in os.listdir(str(folder / "tmp")) if name.startswith("standin-"))


def test_the_suite_fails_a_case_whose_entry_guard_caught_what_it_did_not_arm(tmp_path):
    p = pytest_session(tmp_path, PROBE % {"cls": WARP.encode(), "call": indented(CALL_ARMED)})
    # The check runs as the case tears down: pytest reports the case passed, and an error in its teardown.
    assert "3 passed, 1 error" in p.stdout, p.stdout + p.stderr
    failed = [line for line in p.stdout.splitlines() if line.startswith("ERROR ") or line.startswith("FAILED ")]
    assert len(failed) == 1 and "test_armed_without_saying_so" in failed[0], p.stdout
    assert "the stand-in's entry guard caught C++ exceptions" in p.stdout
    assert p.returncode == 1


CHILD = """
import standin, tarnex.terrava as tt
standin.control().standin_throw_native_on(%r, b"get_Width", b"length_error")
""" % WARP.encode() + CALL_ARMED + 'print("called")\n'


def test_a_child_whose_entry_guard_caught_fails_unless_asked_for_the_lines():
    with pytest.raises(AssertionError, match="the stand-in's entry guard caught C\\+\\+ exceptions"):
        standin.run(CHILD, log=False)
    r = standin.run(CHILD, log=False, guard_lines=True)
    assert r.returncode == 0 and r.stdout == "called\n", r.stderr
    assert r.log.guard_caught() == [(WARP, "get_Width", "vector::_M_default_append")]


HANG_IN_PYTHON = """
import time

def test_hangs_in_python():
    while True:
        time.sleep(0.01)

def test_after():
    pass
"""

HANG_IN_NATIVE_CODE = """
import itertools

def test_before():
    pass

def test_hangs_in_native_code():
    sum(itertools.repeat(0))  # never lets the interpreter run a signal handler

def test_after():
    pass
"""


def test_a_hang_in_python_code_fails_by_name_and_the_run_goes_on(tmp_path):
    p = pytest_session(tmp_path, HANG_IN_PYTHON, limit=2)
    assert "FAILED test_probe.py::test_hangs_in_python" in p.stdout, p.stdout
    assert "Failed: Timeout >%.1fs" % (2.0 * SLOWER) in p.stdout, p.stdout
    assert "1 failed, 1 passed" in p.stdout and p.returncode == 1


def test_a_hang_in_native_code_ends_the_run_naming_where_it_stood(tmp_path):
    p = pytest_session(tmp_path, HANG_IN_NATIVE_CODE, limit=2, within=30)
    assert "Timeout (0:00:%02d)!" % (4 * SLOWER) in p.stderr and "line 8 in test_hangs_in_native_code" in p.stderr, p.stderr
    assert p.returncode == 1 and "passed" not in p.stdout


# A run that stops early, and one that ends, each with a test that keeps a managed object alive.
STOPS = """
import standin, tarnex.terrava as tt
KEPT = []

def test_keeps_a_managed_object():
    KEPT.append(tt.raster.WarpOptions())

def test_planted_failure():
    assert 2 + 2 == 5

def test_after():
    pass
"""


@pytest.mark.parametrize("options", [["-x"], ["--maxfail", "1"]], ids=["-x", "--maxfail 1"])
def test_a_run_stopped_early_names_its_failure_in_pytest_s_own_summary(tmp_path, options):
    p = pytest_session(tmp_path, STOPS, options=options)
    assert "FAILED test_probe.py::test_planted_failure" in p.stdout, p.stdout + p.stderr
    assert "1 failed, 1 passed" in p.stdout.splitlines()[-1], p.stdout
    assert "Traceback" not in p.stdout + p.stderr and "managed handles leaked" not in p.stdout, p.stdout + p.stderr
    assert "live managed handles not checked: the run stopped early" in p.stdout, p.stdout
    assert p.returncode == 1


def test_an_interrupted_run_keeps_pytest_s_own_report(tmp_path):
    p = pytest_session(tmp_path, STOPS.replace("assert 2 + 2 == 5", "raise KeyboardInterrupt"))
    assert "KeyboardInterrupt" in p.stdout and "1 passed" in p.stdout.splitlines()[-1], p.stdout + p.stderr
    assert "managed handles leaked" not in p.stdout + p.stderr, p.stdout + p.stderr
    assert "live managed handles not checked: the run stopped early" in p.stdout, p.stdout
    assert p.returncode == 2


def test_a_run_that_ends_fails_by_its_summary_when_it_leaked_a_handle(tmp_path):
    p = pytest_session(tmp_path, STOPS.replace("assert 2 + 2 == 5", "pass"))
    assert "3 passed" in p.stdout.splitlines()[-1], p.stdout + p.stderr
    assert any(line.startswith("=") and "managed handles leaked: " in line for line in p.stdout.splitlines()), p.stdout
    assert "Traceback" not in p.stdout + p.stderr and "ERROR" not in p.stdout, p.stdout + p.stderr
    assert p.returncode == 1


# A session whose test runs a child, then ends by the watchdog, which runs no exit handler.
CHILD_THEN_HANG = """
import itertools, standin

def test_runs_a_child():
    assert standin.run("import tarnex.terrava", log=True).returncode == 0

def test_hangs_in_native_code():
    sum(itertools.repeat(0))
"""


def test_a_session_and_its_children_leave_no_stand_in_log(tmp_path):
    p = pytest_session(tmp_path, CHILD_THEN_HANG, limit=2, within=30)
    assert "Timeout (0:00:%02d)!" % (4 * SLOWER) in p.stderr, p.stderr
    assert left_logs(tmp_path) == []


# An edge row's answer is compared with its elements' exact types: each of these answers fails its row.
UNLIKE = {
    "ints for floats": ([2, 3], [2.0, 3.0]),
    "a tuple for a list": ((2.0, 3.0), [2.0, 3.0]),
    "a bool for an int, nested": ([[1, True]], [[1, 1]]),
    "a dictionary's value": ({"a": 1}, {"a": 1.0}),
    "a dictionary's key": ({1: "a"}, {1.0: "a"}),
    "a set's element": ({1}, {1.0}),
    "a list subclass": (ListSubclass([1]), [1]),
}


@pytest.mark.parametrize("got, expected", UNLIKE.values(), ids=list(UNLIKE))
def test_an_edge_row_fails_an_answer_whose_elements_differ_in_type(got, expected):
    with pytest.raises(AssertionError):
        edge_checks.check(lambda: got, expected)
    edge_checks.check(lambda: got, got)


# A property that writes each example it draws beside itself, one a line.
DRAWS = """
import os, hypothesis
from hypothesis import strategies as st

@hypothesis.given(st.integers())
def test_draws(x):
    with open(os.path.join(os.path.dirname(__file__), "drawn"), "a") as f:
        f.write("%d\\n" % x)
"""


def drawn(folder, *options):
    """The examples the property draws in a session of its own with these options."""
    folder.mkdir()
    p = pytest_session(folder, DRAWS, options=options)
    assert p.returncode == 0 and "1 passed" in p.stdout, p.stdout + p.stderr
    return (folder / "drawn").read_text().split()


def test_a_seed_draws_examples_of_its_own_and_no_seed_the_same_every_run(tmp_path):
    fixed, again = drawn(tmp_path / "a"), drawn(tmp_path / "b")
    eleven, also_eleven = drawn(tmp_path / "c", "--hypothesis-seed=11"), drawn(tmp_path / "d", "--hypothesis-seed=11")
    other = drawn(tmp_path / "e", "--hypothesis-seed=2027")
    assert fixed == again and eleven == also_eleven
    assert len({tuple(fixed), tuple(eleven), tuple(other)}) == 3
    assert len(fixed) == len(eleven) == len(other) == 60


def test_the_many_examples_profile_draws_many_with_a_seed(tmp_path):
    many = drawn(tmp_path / "a", "--hypothesis-profile=tarnex-many", "--hypothesis-seed=5")
    other = drawn(tmp_path / "b", "--hypothesis-profile=tarnex-many", "--hypothesis-seed=6")
    assert len(many) == len(other) == 1000 and many != other


# A module that leaves a folder in the system's temporary folder as it is imported, a test that leaves a file
# there, one whose child leaves one, and one that cleans up after itself.
LEAVES = """
import os, subprocess, sys, tempfile
tempfile.mkdtemp()

def test_leaves_a_file():
    tempfile.mkstemp(prefix="left-by-test-")

def test_whose_child_leaves_a_file():
    subprocess.run([sys.executable, "-c", "import tempfile; tempfile.mkstemp(prefix='left-by-child-')"], check=True)

def test_cleans_up():
    fd, path = tempfile.mkstemp()
    os.close(fd)
    os.unlink(path)
"""


def test_what_a_module_or_its_tests_leave_in_the_temporary_folder_fails_the_module_by_name(tmp_path):
    p = pytest_session(tmp_path, LEAVES)
    assert p.returncode == pytest.ExitCode.INTERRUPTED, p.stdout + p.stderr
    assert "test_probe.py left in the system's temporary folder as it was imported: tmp" in p.stdout, p.stdout
    # Imported again without the folder, the module's tests run, and what two of them left fails the module at
    # the teardown of its last test, by its name.
    p = pytest_session(tmp_path, LEAVES.replace("tempfile.mkdtemp()", ""))
    assert p.returncode == 1, p.stdout + p.stderr
    errors = [line.split(" - ")[0] for line in p.stdout.splitlines() if line.startswith("ERROR ")]
    assert errors == ["ERROR test_probe.py::test_cleans_up"], p.stdout
    assert re.search(r"test_probe\.py left in the system's temporary folder: left-by-child-\w+, left-by-test-\w+\n",
                     p.stdout), p.stdout
    assert p.stdout.splitlines()[-1].startswith("3 passed, 1 error in "), p.stdout
    # Nothing stays there but pytest's own temporary folder (the session gives it no other).
    assert os.listdir(str(tmp_path / "tmp")) == ["pytest-of-%s" % getpass.getuser()]


# Modules of the suite that write files of their own, run children (each with a stand-in log), use pytest's
# temporary folder, and draw texts of Unicode's characters (whose tables Hypothesis caches).
WRITERS = ["raster/test_raster_readbacks.py", "streams/test_nested_streams.py", "mapinfo/test_mapinfo_readbacks.py",
           "streams/test_byte_order_marks.py"]


def files_under(folder):
    """The files under `folder`, but the compiled modules that importing leaves."""
    return {os.path.join(top, name) for top, _, names in os.walk(folder) for name in names
            if os.path.basename(top) != "__pycache__"}


@pytest.mark.parametrize("module", WRITERS)
def test_a_module_of_the_suite_leaves_the_temporary_folder_as_it_found_it(tmp_path, module):
    (tmp_path / "tmp").mkdir()
    env = standin.environment()
    env["TMPDIR"] = str(tmp_path / "tmp")
    path = os.path.join(TESTS, module)
    beside = files_under(os.path.dirname(path))
    # Started in a folder of its own, which it leaves as empty as the temporary folder.
    (tmp_path / "started").mkdir()
    root = os.path.dirname(TESTS)
    argv = [sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", "-c", os.path.join(root, "pytest.ini"),
            "--rootdir", root, "--basetemp", str(tmp_path / "base"), path]
    p = subprocess.run(argv, env=env, cwd=str(tmp_path / "started"), capture_output=True, text=True,
                       timeout=300 * SLOWER)
    assert p.returncode == 0 and " passed" in p.stdout.splitlines()[-1], p.stdout + p.stderr
    assert os.listdir(str(tmp_path / "tmp")) == [] and os.listdir(str(tmp_path / "started")) == []
    assert files_under(os.path.dirname(path)) == beside
