"""The build and test scripts refuse what would build or run nothing, with their usage and a non-zero status."""
import os
import re
import shlex
import shutil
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
    assert p.stderr.startswith("tools/run-python: CPython 3.7 is older than 3.8, the oldest the module is built for\n"
                               "usage: tools/run-python "), p.stderr


# Every tool, as it is called: the binding generator's entry through a Python of the machine's own.
TOOLS = ["tools/test", "tools/build", "tools/example", "tools/run-python", "bench/all", "tools/setup", "tools/pythons",
         "tools/gen/gen.py"]


def command(tool, *args):
    return (["python3"] if tool.endswith(".py") else []) + [tool, *args]


@pytest.mark.parametrize("tool", TOOLS)
@pytest.mark.parametrize("option", ["--help", "-h"])
def test_every_tool_gives_its_own_usage_on_help(tool, option):
    p = subprocess.run(command(tool, option), cwd=ROOT, capture_output=True, text=True, timeout=60)
    assert (p.returncode, p.stderr) == (0, ""), (p.returncode, p.stdout, p.stderr)
    assert p.stdout.split("\n")[0].split()[:2] == ["usage:", tool], p.stdout
    assert "building" not in p.stdout and "tools/test: builds" not in p.stdout


def found_labels():
    p = subprocess.run(["tools/pythons"], cwd=ROOT, capture_output=True, text=True, timeout=60)
    return [line.split("=")[0] for line in p.stdout.splitlines()]


@pytest.mark.parametrize("argv", [["tools/example", "3.99"], ["tools/run-python", "3.99", "-c", "pass"],
                                  ["tools/test", "--python", "3.99"]], ids=lambda argv: argv[0])
def test_a_cpython_not_found_lists_those_there_are(argv):
    p = subprocess.run(argv, cwd=ROOT, capture_output=True, text=True, timeout=60)
    assert p.returncode == 2, (p.stdout, p.stderr)
    assert "no CPython 3.99 on this machine; tools/pythons lists those found:" in p.stderr, p.stderr
    listed = [line[2:] for line in p.stderr.splitlines() if line.startswith("  ") and not line.startswith("   ")]
    assert listed[:len(found_labels())] == found_labels() != [], p.stderr
    assert "building" not in p.stdout


def test_bench_all_says_a_build_without_the_test_parts_needs_tools_build(tmp_path):
    # A build as tools/example leaves it: the module of one CPython, no test parts.
    site = tmp_path / "py3.11" / "site"
    (site / "tarnex").mkdir(parents=True)
    (site / "tarnex" / "terrava.cpython-311-x86_64-linux-gnu.so").write_bytes(b"")
    (tmp_path / "pythons.txt").write_text("3.11=/usr/bin/python3.11\n")
    env = dict(os.environ, TARNEX_BUILD_DIR=str(tmp_path))
    p = subprocess.run(["bench/all"], cwd=ROOT, capture_output=True, text=True, timeout=60, env=env)
    assert p.returncode == 2 and p.stdout == "", (p.stdout, p.stderr)
    assert p.stderr == ("bench/all: the benchmarks need the test parts (_terrava_testcapi), which are not built for:"
                        " 3.11;\n  tools/build builds them (tools/example builds without them)\n")


def test_bench_all_runs_the_cpythons_built_and_passes_over_the_others(tmp_path):
    # Two CPythons found, one built with its test parts: the benchmark runs under that one alone.
    found = dict(line.split("=", 1) for line in subprocess.run(
        ["tools/pythons"], cwd=ROOT, capture_output=True, text=True, timeout=60).stdout.splitlines())
    built, other = sorted(found)[:2] if len(found) > 1 else pytest.skip("one CPython found here")
    site = tmp_path / ("py" + built) / "site"
    (site / "tarnex").mkdir(parents=True)
    (site / "tarnex" / "terrava.cpython-3-x86_64-linux-gnu.so").write_bytes(b"")
    (site / "_terrava_testcapi.cpython-3-x86_64-linux-gnu.so").write_bytes(b"")
    (tmp_path / "pythons.txt").write_text("%s=%s\n%s=%s\n" % (built, found[built], other, found[other]))
    script = tmp_path / "bench_version.py"
    script.write_text("import sys\nprint('ran', sys.executable)\n")
    env = dict(os.environ, TARNEX_BUILD_DIR=str(tmp_path))
    p = subprocess.run(["bench/all", str(script)], cwd=ROOT, capture_output=True, text=True, timeout=60, env=env)
    assert (p.returncode, p.stdout) == (0, "ran %s\n\n" % found[built]), (p.stdout, p.stderr)
    assert p.stderr == "bench/all: %s is not built in %s: passed over\n" % (other, tmp_path)


# A wrong flag or value: the tool's name, what was wrong, then the usage, on standard error, and status 2, before
# anything is installed, built or run. (tool, arguments, what the first line says after the tool's name)
WRONG = [
    ("tools/setup", ["--fast"], "unknown option --fast"),
    ("tools/setup", ["3.11"], "takes no arguments, given: 3.11"),
    ("tools/pythons", ["--all"], "unknown option --all"),
    ("tools/pythons", ["3.11"], "takes no arguments, given: 3.11"),
    ("tools/build", ["--python", "3.99"], "no CPython 3.99 on this machine"),
    ("tools/build", ["--fast"], "unknown option --fast"),
    ("tools/test", ["--python", "3.99"], "no CPython 3.99 on this machine"),
    ("tools/test", ["--fast"], "unknown option --fast"),
    ("tools/example", ["3.8", "3.11"], "one CPython at most, given 2: 3.8 3.11"),
    ("tools/example", [""], "an empty X.Y"),
    ("tools/example", ["3.99"], "no CPython 3.99 on this machine"),
    ("tools/example", ["3.7"], "CPython 3.7 is older than 3.8, the oldest the module is built for"),
    ("tools/build", ["--python", "3.7"], "CPython 3.7 is older than 3.8, the oldest the module is built for"),
    ("tools/test", ["--python", "3.7"], "CPython 3.7 is older than 3.8, the oldest the module is built for"),
    ("tools/test", ["--sanitize", "--python", "2.7"], "CPython 2.7 is older than 3.8"),
    ("tools/example", ["--fast"], "unknown option --fast"),
    ("tools/run-python", [], "no X.Y given"),
    ("tools/run-python", ["--fast"], "unknown option --fast"),
    ("tools/run-python", ["eleven", "-c", "pass"], "no X.Y: 'eleven'"),
    ("tools/run-python", ["3.99", "-c", "pass"], "no CPython 3.99 on this machine"),
    ("bench/all", ["--fast"], "unknown option --fast"),
    ("bench/all", ["bench/no_such_bench.py"], "no benchmark script 'bench/no_such_bench.py'"),
    ("tools/gen/gen.py", ["--fast"], "unknown option --fast"),
    ("tools/gen/gen.py", ["."], "needs a source root and an output folder, given 1 argument"),
    ("tools/gen/gen.py", ["/nonexistent", "/nonexistent/out"], "no bindings/ folder under the source root"),
]


@pytest.mark.parametrize("tool, args, said", WRONG,
                         ids=["%s %s" % (t, " ".join(a) or "(nothing)") for t, a, _ in WRONG])
def test_a_wrong_flag_or_value_says_what_was_wrong_and_the_usage(tool, args, said):
    p = subprocess.run(command(tool, *args), cwd=ROOT, capture_output=True, text=True, timeout=60)
    lines = p.stderr.splitlines()
    assert (p.returncode, p.stdout) == (2, ""), (p.returncode, p.stdout, p.stderr)
    assert lines[:1] and lines[0].startswith("%s: %s" % (tool, said)), p.stderr
    assert any(line.startswith("usage: %s" % tool) for line in lines[1:]), p.stderr


# A described type whose managed name reads off to the C++ name of another's (the namespace's dot and the
# name's underscore both an underscore): the generator stops, naming both, and writes no names header.
CLASHING_TYPE = '''
TYPES.append(cls("Tarnex.Terrava.Relationship.Joins_JoinOptions", "4C34FACB", "8CDEA4CD", ctors=[ov()]))
'''


def test_the_generator_stops_on_two_managed_names_of_one_cxx_name(tmp_path):
    shutil.copytree(os.path.join(ROOT, "bindings"), tmp_path / "bindings")
    with open(tmp_path / "bindings" / "relationship" / "joins.py", "a", encoding="utf-8") as f:
        f.write(CLASHING_TYPE)
    p = subprocess.run(["python3", os.path.join(ROOT, "tools", "gen", "gen.py"), str(tmp_path), str(tmp_path / "out")],
                       capture_output=True, text=True, timeout=60)
    assert p.returncode == 1, (p.returncode, p.stdout, p.stderr)
    assert p.stderr == ("tools/gen/gen.py: two managed names read off to one C++ name: "
                        "Tarnex.Terrava.Relationship.Joins.JoinOptions and "
                        "Tarnex.Terrava.Relationship.Joins_JoinOptions are both "
                        "cls::Relationship_Joins_JoinOptions\n"), p.stderr
    assert not (tmp_path / "out" / "gen" / "standin_names.h").exists()


# What the tools say of a CPython label, every form of it, with tools/pythons listing 3.10, 3.12, 3.11-debian and
# 3.12-dbg: (label, listed, else "older" or "none": older than the module supports, or none such here)
LABELS = [("3.10", "listed"), ("3.12", "listed"), ("3.11-debian", "listed"), ("3.12-dbg", "listed"),
          ("3.14", "none"), ("3.17", "none"), ("3.10-dbg", "none"), ("3.12-debian", "none"), ("3.8", "none"),
          ("3.70", "none"), ("4.0", "none"), ("3.1", "older"), ("3.7", "older"), ("2.7", "older"),
          ("3.7-dbg", "older"), ("3.0-debian", "older"), ("2.10", "older")]
LISTED = ["3.10", "3.12", "3.11-debian", "3.12-dbg"]


@pytest.mark.parametrize("label, said", LABELS, ids=[label for label, _ in LABELS])
def test_every_form_of_cpython_label_is_told_apart(tmp_path, label, said):
    (tmp_path / "tools").mkdir()
    (tmp_path / "tools" / "pythons").write_text("#!/bin/sh\n" + "".join("echo %s=/x/%s\n" % (x, x) for x in LISTED))
    os.chmod(str(tmp_path / "tools" / "pythons"), 0o755)
    script = "root=%s\n. %s\ncpython_listed tools/example %s" % (
        shlex.quote(str(tmp_path)), shlex.quote(os.path.join(ROOT, "tools", "lib", "cpython.sh")), shlex.quote(label))
    p = subprocess.run(["sh", "-c", script], capture_output=True, text=True, timeout=60)
    expected = {
        "listed": "",
        "older": "tools/example: CPython %s is older than 3.8, the oldest the module is built for\n" % label,
        "none": "tools/example: no CPython %s on this machine; tools/pythons lists those found:\n" % label
                + "".join("  %s\n" % x for x in LISTED),
    }[said]
    assert (p.returncode, p.stdout, p.stderr) == (0 if said == "listed" else 1, "", expected)


# Every flag of every tool that takes flags, given twice: refused by its name, never the last one winning.
# (tool, the flag, its first value, its second)
FLAGS = [("tools/test", "--plain", (), ()), ("tools/test", "--sanitize", (), ()),
         ("tools/test", "--python", ("3.11",), ("3.12",)),
         ("tools/build", "--sanitize", (), ()), ("tools/build", "--python", ("3.11",), ("3.12",)),
         ("tools/build", "--no-tests", (), ()), ("tools/build", "--verbose", (), ())]


@pytest.mark.parametrize("tool, flag, first, second", FLAGS, ids=["%s %s" % (t, f) for t, f, _, _ in FLAGS])
def test_a_flag_given_twice_is_refused_by_its_name(tool, flag, first, second):
    # In tools/build another flag stands between the two: the refusal compares no neighbours only.
    between = ["--no-tests"] if flag != "--no-tests" and tool == "tools/build" else []
    argv = [tool, flag, *first, *between, flag, *second]
    p = subprocess.run(argv, cwd=ROOT, capture_output=True, text=True, timeout=60)
    assert (p.returncode, p.stdout) == (2, ""), (p.returncode, p.stdout, p.stderr)
    lines = p.stderr.splitlines() + [""]
    assert lines[0] == "%s: %s given twice" % (tool, flag), p.stderr
    assert lines[1].startswith("usage: %s " % tool), p.stderr


# tools/test's runner of suites, driven as tools/test drives it, over suites of shell commands.
SUITES = os.path.join(ROOT, "tools", "lib", "suites.sh")


def run_suites(folder, suites, **settings):
    """Runs (name, shell command) suites side by side through tools/test's runner, with `folder`/tmp as the
    system's temporary folder and the environment's `settings` beside the caller's."""
    script = ". %s\nsuites_begin\n" % shlex.quote(SUITES)
    script += "".join("suite_start %s sh -c %s\n" % (name, shlex.quote(cmd)) for name, cmd in suites)
    script += "suites_end\n"
    (folder / "tmp").mkdir()
    env = dict(os.environ, TMPDIR=str(folder / "tmp"), **settings)
    return subprocess.run(["sh", "-c", script], cwd=str(folder), capture_output=True, text=True, timeout=60, env=env)


def result_of(line):
    """A suite's one-line result: (its name, passed or failed, the rest of the line without its time, its
    seconds), else None."""
    m = re.fullmatch(r"(\S+) +(passed|failed)  (.*)  \((\d+) s\)", line)
    return m and (m.group(1), m.group(2), m.group(3), int(m.group(4)))


def result_lines(out):
    """Each suite's one-line result: name -> (passed or failed, the rest of the line without its time)."""
    return {r[0]: (r[1], r[2]) for r in map(result_of, out.splitlines()) if r}


PASSES = "echo '3 passed in 0.10s'"
# A pytest suite whose short summary names a failed test and one in error, and a ctest run of 124 tests that
# lists three, of one, two and three digits (ctest aligns their numbers on the right).
PYTEST_FAILS = """echo 'tests/area/test_one.py F..E'
echo '=========================== short test summary info ============================'
echo 'FAILED tests/area/test_one.py::test_a[row 1] - AssertionError: 1 != 2'
echo 'ERROR tests/other/test_two.py::test_b - RuntimeError'
echo '1 failed, 2 passed, 1 error in 0.30s'; exit 1"""
CTEST_FAILED = ["  3 - ExactOrientation.Signs (Failed)", " 42 - Held.MovesItsHandle (Failed)",
                "124 - Numbers.ShortestReadsBack (SEGFAULT)"]
CTEST_FAILS = """echo '97%% tests passed, 3 tests failed out of 124'; echo
echo 'The following tests FAILED:'; printf '%s'
echo 'Errors while running CTest'; exit 8""" % "".join("\\t%s\\n" % line for line in CTEST_FAILED)
# A suite whose last words read well but whose status is its own: it failed.
FAILS = "echo '1 failed, 2 passed in 0.20s'; echo 'closing words: all is well'; exit 3"
RUNS = {
    "one suite fails": ([("good", PASSES), ("bad", FAILS)], 1,
                        {"good": ("passed", "3 passed in 0.10s"), "bad": ("failed", "1 failed, 2 passed in 0.20s")}),
    "the only suite fails": ([("bad", FAILS)], 1, {"bad": ("failed", "1 failed, 2 passed in 0.20s")}),
    "a suite killed by a signal": ([("good", PASSES), ("killed", "echo started; kill -9 $$")], 1,
                                   {"good": ("passed", "3 passed in 0.10s"), "killed": ("failed", "Killed")}),
    "every suite passes": ([("good", PASSES), ("also", "echo '100% tests passed, 0 tests failed out of 4'")], 0,
                           {"good": ("passed", "3 passed in 0.10s"),
                            "also": ("passed", "100% tests passed, 0 tests failed out of 4")}),
}


@pytest.mark.parametrize("name", RUNS)
def test_each_suite_is_judged_by_its_own_exit_status(name, tmp_path):
    suites, status, results = RUNS[name]
    p = run_suites(tmp_path, suites)
    assert (p.returncode, p.stderr) == (status, ""), (p.returncode, p.stdout, p.stderr)
    assert result_lines(p.stdout) == results, p.stdout
    failing = [n for n, (result, _) in results.items() if result == "failed"]
    for n in failing:  # its whole log follows, under its name
        assert "=== %s: failed (status " % n in p.stdout, p.stdout
    if failing:
        assert p.stdout.splitlines()[-1].startswith("failing suites: " + failing[0] + " (status "), p.stdout
    else:
        assert "failing suites" not in p.stdout and "===" not in p.stdout, p.stdout
    if "bad" in results:
        assert "=== bad: failed (status 3) ===\n1 failed, 2 passed in 0.20s\nclosing words: all is well\n" in p.stdout


# A failed ctest test as ctest lists it, by how many digits its number has and how many tests ran (the numbers
# aligned on the right, after a tab): the report names each whatever its number.
CTEST_LISTED = {
    "one digit of 4 tests": (4, "\t3 - Ticks.Epoch (Failed)"),
    "one digit of 124 tests": (124, "\t  3 - ExactOrientation.Signs (Failed)"),
    "two digits": (124, "\t 42 - Held.MovesItsHandle (Failed)"),
    "three digits": (124, "\t124 - Numbers.ShortestReadsBack (SEGFAULT)"),
    "four digits": (1200, "\t1024 - Planar.Crossings (Timeout)"),
}


@pytest.mark.parametrize("name", CTEST_LISTED)
def test_the_report_names_a_failed_ctest_test_whatever_its_number(name, tmp_path):
    total, line = CTEST_LISTED[name]
    log = tmp_path / "suite.log"
    log.write_text("%d/%d Test #%d: x ....***Failed\n\n99%% tests passed, 1 tests failed out of %d\n\n"
                   "The following tests FAILED:\n%s\nErrors while running CTest\n"
                   % (total, total, total, total, line))
    p = subprocess.run(["sh", "-c", '. "$1" && suite_failures "$2"', "sh", SUITES, str(log)], capture_output=True,
                       text=True, timeout=60)
    assert (p.returncode, p.stderr) == (0, ""), p.stderr
    assert p.stdout.splitlines() == [line.strip()]


def test_each_suite_s_temporary_folder_is_its_own_and_what_it_left_there_fails_it(tmp_path):
    # The first suite leaves a file in its temporary folder and names the folder; the second, still running,
    # sees it gone once the first has ended (and fails if it stays), then the run leaves nothing in the system's
    # folder. What the first left fails it by name, though its own status was 0.
    first = "touch \"$TMPDIR/left\" && echo \"$TMPDIR\" > named && echo '3 passed in 0.10s'"
    second = ("for i in $(seq 200); do [ -s named ] && [ ! -e \"$(cat named)\" ] && "
              "[ \"$TMPDIR\" != \"$(cat named)\" ] && [ -d \"$TMPDIR\" ] && exit 0; sleep 0.05; done; exit 1")
    p = run_suites(tmp_path, [("writes", first), ("waits", second)])
    assert p.returncode == 1, (p.stdout, p.stderr)
    results = result_lines(p.stdout)
    assert sorted(results) == ["waits", "writes"] and results["waits"][0] == "passed", p.stdout
    assert results["writes"] == ("failed", "left in its temporary folder: left; 3 passed in 0.10s"), p.stdout
    assert "tools/test: left in the suite's temporary folder ($TMPDIR):\n  left\n" in p.stdout
    assert p.stdout.splitlines()[-1].startswith("failing suites: writes (status 1) (in "), p.stdout
    named = (tmp_path / "named").read_text().strip()
    assert named.startswith(str(tmp_path / "tmp") + "/") and not os.path.exists(named)
    assert os.listdir(str(tmp_path / "tmp")) == []


# The runner's clock, by stand-ins for date and sleep on PATH: it stands still but for the runner's own waits,
# each of which moves it on by its seconds (then lets a moment pass), logged with the time it began. A suite ends
# when the clock reaches its time.
STILL_CLOCK = '#!/bin/sh\ncat "%(clock)s"\n'
WAIT_ON_CLOCK = """#!/bin/sh
now=$(cat "%(clock)s")
echo "$now $1" >> "%(waits)s"
echo $((now + $1)) > "%(clock)s.new" && mv "%(clock)s.new" "%(clock)s"
exec %(sleep)s 0.05
"""
UNTIL = 'until [ "$(cat %(clock)s)" -ge %(at)d ]; do %(sleep)s 0.01; done; echo "3 passed in 0.10s"'


# (the seconds a turn's listing of the suites that ended takes, the seconds between notes): a listing of two
# seconds, the interval longer than a turn or shorter than it (a note each turn, a time that passed within a
# turn said once).
@pytest.mark.parametrize("pause, every", [(0, 5), (2, 5), (2, 1), (0, 1)],
                         ids=["a turn of a second", "a listing of 2 s a turn", "a listing longer than the interval",
                              "a note a second"])
def test_notes_come_at_their_interval_by_the_clock_each_at_most_a_turn_late(tmp_path, pause, every):
    start = 1000
    clock, waits = tmp_path / "clock", tmp_path / "waits"
    clock.write_text("%d\n" % start)
    (tmp_path / "bin").mkdir()
    stubs = {"date": STILL_CLOCK, "sleep": WAIT_ON_CLOCK}
    for tool, text in stubs.items():
        (tmp_path / "bin" / tool).write_text(text % dict(clock=clock, waits=waits, sleep=shutil.which("sleep")))
        os.chmod(str(tmp_path / "bin" / tool), 0o755)
    ends = {"short": 8, "long": 17}
    p = run_suites(tmp_path, [(name, UNTIL % dict(clock=clock, at=start + at, sleep=shutil.which("sleep")))
                              for name, at in ends.items()],
                   PATH="%s:%s" % (tmp_path / "bin", os.environ["PATH"]), TARNEX_SUITE_NOTE_EVERY=str(every),
                   TARNEX_SUITE_LISTING_PAUSE=str(pause) if pause else "")
    assert (p.returncode, p.stderr) == (0, ""), (p.stdout, p.stderr)
    assert sorted(result_lines(p.stdout)) == sorted(ends), p.stdout
    notes = notes_and_lines_in_order(p.stdout)
    # Each turn ends in its wait of a second, its note (if one is due) said at the time that wait begins; after
    # the last, the suites' last line ends the run. A note falls due every `every` seconds from the start.
    turns = [int(line.split()[0]) for line in waits.read_text().splitlines() if line.split()[1] == "1"]
    assert turns, p.stdout
    due = range(start + every, turns[-1] + 1, every)
    said = sorted({min(t for t in turns if t >= d) for d in due})
    assert [sorted(set(note.values())) for note in notes] == [[t - start] for t in said], (p.stdout, turns)
    # At most a turn late: within the longest turn of the run after its time.
    longest = max(b - a for a, b in zip([start] + turns, turns))
    assert all(0 <= min(t - d for d in due if d <= t) <= longest for t in said), (said, turns)


# tools/test itself, as CI runs it (.ci/run), in a copy of the tree whose tools it calls are stand-ins: setup
# and build do nothing (build lists CPython 3.11 as built), and the suites (ctest and tools/run-python) each
# run what a row gives for its name, else pass. A suite ends within TARNEX_SUITE_LIMIT seconds.
STUB_SUITE = """#!/bin/sh
# ctest --test-dir FOLDER ... or tools/run-python LABEL -m pytest ...: the suite's name as tools/test gives it.
case "$(basename "$0")" in
    ctest) name=c++ ;;
    *) name=$1 ;;
esac
case "$*" in *build-sanitize*) name=$name-sanitize ;; esac
case "$TARNEX_BUILD_DIR" in *build-sanitize) name=$name-sanitize ;; esac
# A pytest suite's parts are named after their first folder (the debug suite, given folders too, is one).
case "$name" in
*-dbg) ;;
*)
    for a in "$@"; do
        case "$a" in -*) ;; */tests/*) name=$name-${a##*/}; break ;; esac
    done ;;
esac
echo "$name $*" >> "%(calls)s"
case "$name" in
%(cases)s
esac
echo '3 passed in 0.10s'
"""


def ci_tree(folder, behaviour, labels=("3.11",)):
    """A copy of tools/test and what it sources, beside stand-ins for what it calls, tools/pythons listing the
    CPythons `labels`; returns the environment to run it in."""
    for part in ["tools/test", "tools/lib/cpython.sh", "tools/lib/flags.sh", "tools/lib/suites.sh", ".ci/run"]:
        (folder / part).parent.mkdir(parents=True, exist_ok=True)
        with open(os.path.join(ROOT, part)) as f:
            (folder / part).write_text(f.read())
    stubs = {
        "tools/setup": "#!/bin/sh\n",
        "tools/pythons": "#!/bin/sh\n" + "".join("echo %s=/usr/bin/python3\n" % label for label in labels),
        "tools/build": '#!/bin/sh\nmkdir -p "$TARNEX_BUILD_DIR" && "$(dirname "$0")/pythons" > '
                       '"$TARNEX_BUILD_DIR/pythons.txt"\n',
        "tools/run-python": STUB_SUITE % dict(calls=folder / "calls", cases="".join(
            "    %s) %s ;;\n" % (shlex.quote(name), cmd) for name, cmd in behaviour.items())),
    }
    for part, text in stubs.items():
        (folder / part).write_text(text)
    (folder / "bin").mkdir()
    (folder / "bin" / "ctest").symlink_to(folder / "tools/run-python")
    for part in [*stubs, "tools/test", ".ci/run"]:
        os.chmod(str(folder / part), 0o755)
    (folder / "tmp").mkdir()
    # None of the caller's own settings (a tools/test run gives its suites its build folders): the copy builds
    # and writes inside the folder only.
    env = {k: v for k, v in os.environ.items() if not k.startswith("TARNEX_")}
    return dict(env, PATH="%s:%s" % (folder / "bin", os.environ["PATH"]), TMPDIR=str(folder / "tmp"),
                TARNEX_BUILD_DIR=str(folder / "build"), TARNEX_SANITIZE_BUILD_DIR=str(folder / "build-sanitize"),
                TARNEX_SUITE_LIMIT="60", TARNEX_SUITE_NOTE_EVERY="1")


# A suite run by pytest itself (the machine's own), as tools/test gives it the suite's arguments.
BY_PYTEST = 'shift; exec python3 "$@"'
ALL_SUITES = ["c++", "3.11-sweep", "3.11-marshal", "3.11", "c++-sanitize", "3.11-sanitize-sweep",
              "3.11-sanitize-marshal", "3.11-sanitize"]
# name: what the suites run (by name; the others pass), tools/test's status, the suites that fail and what
# each one's result says
CI_RUNS = {
    "every suite passes": ({}, 0, {}),
    "a failing suite": ({"3.11": FAILS}, 1, {"3.11": "1 failed, 2 passed in 0.20s"}),
    "failing tests named": ({"3.11": PYTEST_FAILS}, 1, {"3.11": "1 failed, 2 passed, 1 error in 0.30s"}),
    # The suite as tools/test runs it, by pytest itself (the machine's own), over a test that fails.
    "a failing test run by pytest": ({"3.11": BY_PYTEST}, 1, {"3.11": None}),
    "a failing C++ suite": ({"c++-sanitize": CTEST_FAILS}, 1,
                            {"c++-sanitize": "97% tests passed, 3 tests failed out of 124"}),
    "a crashing suite": ({"3.11-sanitize": "echo 'Fatal Python error: Segmentation fault'; kill -SEGV $$"}, 1,
                         {"3.11-sanitize": None}),
    "a hung suite": ({"3.11": "echo started; exec sleep 600"}, 1,
                     {"3.11": "ended after its time limit of 4 s; last: started"}),
    "a suite that leaves a file in its temporary folder": (
        {"c++": "touch \"$TMPDIR/left.log\"; echo '100% tests passed, 0 tests failed out of 4'"}, 1,
        {"c++": "left in its temporary folder: left.log; 100% tests passed, 0 tests failed out of 4"}),
    "a suite that leaves hidden files in its temporary folder": (
        {"3.11": "mkdir \"$TMPDIR/.cache\" && touch \"$TMPDIR/.cache/v\" \"$TMPDIR/.lock\"; echo '3 passed in 0.10s'"},
        1, {"3.11": "left in its temporary folder: .cache .lock; 3 passed in 0.10s"}),
}
# The failed tests each failing suite's report names after its log (else none), by the row's name: each as
# listed, and as the replay of the failed tests gives it (a pytest id from the run's folder, or a ctest name).
NAMED = {
    "failing tests named": {"3.11": [
        ("FAILED tests/area/test_one.py::test_a[row 1] - AssertionError: 1 != 2",
         "tests/area/test_one.py::test_a[row 1]"),
        ("ERROR tests/other/test_two.py::test_b - RuntimeError", "tests/other/test_two.py::test_b")]},
    "a failing C++ suite": {"c++-sanitize": [
        (line.lstrip(), line.split(" - ", 1)[1].rsplit(" (", 1)[0]) for line in CTEST_FAILED]},
    "a failing test run by pytest": {"3.11": [
        ("FAILED tests/test_fails.py::test_fails - assert 1 == 2", "tests/test_fails.py::test_fails")]},
}


def notes_and_lines_in_order(out):
    """Checks that no "still running" note names a suite whose line came before it, nor more time than the suite's
    line gives it (both by the runner's clock); returns the notes, each {suite: seconds}."""
    ended, notes = {}, []
    for line in out.splitlines():
        result = result_of(line)
        if result:
            ended[result[0]] = result[3]
        if line.startswith("still running: "):
            note = dict((m.group(1), int(m.group(2))) for m in re.finditer(r"(\S+) \((\d+) s\)", line))
            assert note and not set(note) & set(ended), out
            notes.append(note)
    assert all(seconds <= ended[name] for note in notes for name, seconds in note.items()), out
    return notes


@pytest.mark.parametrize("name", CI_RUNS)
def test_tools_test_as_ci_runs_it_exits_1_when_a_suite_fails_and_0_when_none_does(name, tmp_path):
    behaviour, status, failing = CI_RUNS[name]
    env = ci_tree(tmp_path, behaviour)
    # The hung suite is given a limit it soon reaches; the others keep one that a real pytest starting on a
    # loaded machine (a row's) stays well under.
    if name == "a hung suite":
        env["TARNEX_SUITE_LIMIT"] = "4"
    (tmp_path / "tests").mkdir()
    (tmp_path / "tests" / "test_fails.py").write_text("def test_passes():\n    pass\n\n\n"
                                                      "def test_fails():\n    assert 1 == 2\n")
    p = subprocess.run([str(tmp_path / ".ci/run")], cwd=str(tmp_path), capture_output=True, text=True, timeout=120,
                       env=env)
    assert (p.returncode, p.stderr) == (status, ""), (p.returncode, p.stdout, p.stderr)
    results = result_lines(p.stdout)
    assert sorted(results) == sorted(ALL_SUITES), p.stdout
    for suite, (result, said) in results.items():
        assert result == ("failed" if suite in failing else "passed"), p.stdout
        if failing.get(suite):
            assert said == failing[suite], p.stdout
    last = p.stdout.splitlines()[-1]
    if failing:
        assert last.startswith("failing suites: ") and [w for w in last.split()[2:] if w in ALL_SUITES] == list(
            failing), p.stdout
    else:
        assert last.startswith("every suite passed: %s (in " % " ".join(ALL_SUITES)), p.stdout
    # Every pytest suite draws with the seed said first.
    seeds = [line.split("--hypothesis-seed=")[1].split()[0] for line in p.stdout.splitlines()
             if "properties draw with --hypothesis-seed=" in line]
    pytest_calls = [line for line in (tmp_path / "calls").read_text().splitlines() if " -m pytest " in line]
    assert len(seeds) == 1 and seeds[0].isdigit(), p.stdout
    assert len(pytest_calls) == 6 and all(" --hypothesis-seed=%s " % seeds[0] in c for c in pytest_calls)
    # Each failing suite's report ends with its failed tests, then the command that replays it: run, it calls
    # the suite again as the run did, but for the run's own folders. Beside it, where tests are named, the one
    # that replays them alone: the suite's command with their pytest ids from the run's folder in place of its
    # folders, or with ctest's -R matching their names alone.
    out = p.stdout.splitlines()
    for suite in failing:
        head = [i for i, line in enumerate(out) if line.startswith("=== %s: failed (status " % suite)][0]
        replay = [i for i, line in enumerate(out) if i > head and line.startswith("--- %s replays with: " % suite)][0]
        named = NAMED.get(name, {}).get(suite)
        if named:
            assert out[replay - len(named) - 1:replay] == ["--- %s: failed tests:" % suite] + [
                "  " + listed for listed, _ in named]
        else:
            assert out[replay - 1] == "--- %s: no test named as failed (its log above says why it failed)" % suite
        suite_words = shlex.split(out[replay].split(" replays with: ", 1)[1])
        tests_replay = "--- %s replays its failed tests with: " % suite
        if named:
            assert out[replay + 1].startswith(tests_replay), p.stdout
            words = shlex.split(out[replay + 1][len(tests_replay):])
            if suite.startswith("c++"):
                assert words[:-2] == suite_words and words[-2] == "-R", words
                for _, test in named:  # a name of its own, not one that its dots or anchors would let in
                    assert re.search(words[-1], test), words
                    assert not any(re.search(words[-1], other) for other in [test.replace(".", "x"), test + "2",
                                                                           "A" + test]), words
            else:
                tests = str(tmp_path / "tests")
                selection = [i for i, w in enumerate(suite_words) if w.startswith(tests)][0]
                assert words == suite_words[:selection] + [str(tmp_path / test) for _, test in named], words
            replay += 1
        assert replay == len(out) - 2 or out[replay + 1].startswith("=== "), p.stdout
        calls = (tmp_path / "calls").read_text().splitlines()
        ran = [c for c in calls if c.split()[0] == suite][0]
        (tmp_path / "tools/run-python").write_text(STUB_SUITE % dict(calls=tmp_path / "calls", cases=""))
        again = subprocess.run(suite_words, cwd=str(tmp_path), capture_output=True, text=True, timeout=60,
                               env=dict(env, TMPDIR=str(tmp_path)))
        assert again.returncode == 0, (again.stdout, again.stderr)
        assert (tmp_path / "calls").read_text().splitlines()[len(calls):] == [
            re.sub(r" --basetemp \S+", "", ran)], suite_words
    # Said while they ran, from the one writer: a note never names a suite after its line.
    notes = notes_and_lines_in_order(p.stdout)
    if name == "a hung suite":
        assert notes and "3.11" in notes[-1], p.stdout
    assert os.listdir(str(tmp_path / "tmp")) == []


# Tests of a copy's own, each saying its name as it starts: some pass, some fail, one errs in its set-up, and the
# ids of some hold spaces, brackets and " - ".
REPLAYED_TESTS = """import pytest


@pytest.fixture(autouse=True)
def said(request):
    with open(%r, "a") as f:
        f.write(request.node.nodeid.split("::", 1)[1] + "\\n")


@pytest.fixture
def broken():
    raise RuntimeError("no set-up")


def test_passes():
    pass


def test_fails():
    assert 1 == 2


@pytest.mark.parametrize("x", [1, 2, 3], ids=["a - b [c]", "[x] - y", "plain"])
def test_rows(x):
    assert x == 3


class TestGroup:
    def test_in_a_class(self):
        assert False


def test_errs(broken):
    pass
"""
REPLAYED_FAILURES = ["test_fails", "test_rows[a - b [c]]", "test_rows[[x] - y]", "TestGroup::test_in_a_class",
                     "test_errs"]
# C++ tests listed by hand, each saying its name as it runs, by whether it fails: beside each failing one, a
# passing one that a pattern of its name without anchors, or with its dots or plus unescaped, would take in.
CTESTS = [("Held.MovesItsHandle", 1), ("HeldxMovesItsHandle", 0), ("Numbers.Shortest/0", 1),
          ("Numbers.Shortest/01", 0), ("Sizes.Fit(2)", 1), ("Widths.A+B", 1), ("Widths.AAB", 0), ("Ticks.Epoch", 0)]


def test_the_replay_of_a_suite_s_failed_tests_runs_those_tests_alone(tmp_path):
    said = tmp_path / "said"
    env = ci_tree(tmp_path, {"3.11": BY_PYTEST, "c++": 'exec %s "$@"' % shlex.quote(shutil.which("ctest"))})
    (tmp_path / "tests").mkdir()
    (tmp_path / "tests" / "test_replayed.py").write_text(REPLAYED_TESTS % str(said))
    (tmp_path / "build").mkdir()
    (tmp_path / "build" / "CTestTestfile.cmake").write_text("".join(
        'add_test([=[%s]=] "/bin/sh" "-c" "echo \'%s\' >> \'%s\'; exit %d")\n' % (name, name, said, fails)
        for name, fails in CTESTS))
    p = subprocess.run([str(tmp_path / ".ci/run")], cwd=str(tmp_path), capture_output=True, text=True, timeout=120,
                       env=env)
    assert p.returncode == 1, (p.stdout, p.stderr)
    assert sorted(n for n, (result, _) in result_lines(p.stdout).items() if result == "failed") == ["3.11", "c++"]
    seed = re.search(r"--hypothesis-seed=(\d+)", p.stdout).group(1)
    # Run from another folder, by the build's own tools (run-python running the machine's pytest, the machine's
    # ctest), as the line says.
    (tmp_path / "tools/run-python").write_text("#!/bin/sh\nshift\nexec python3 \"$@\"\n")
    env["PATH"] = env["PATH"].split(":", 1)[1]
    for suite, failures in [("3.11", REPLAYED_FAILURES), ("c++", [name for name, fails in CTESTS if fails])]:
        said.write_text("")
        said_first = "--- %s replays its failed tests with: " % suite
        lines = [line for line in p.stdout.splitlines() if line.startswith(said_first)]
        assert len(lines) == 1, p.stdout
        words = shlex.split(lines[0].split(" with: ", 1)[1])
        assert suite == "c++" or "--hypothesis-seed=" + seed in words, words
        again = subprocess.run(words, cwd="/", capture_output=True, text=True, timeout=120, env=env)
        assert again.returncode != 0, (again.stdout, again.stderr)
        assert sorted(said.read_text().splitlines()) == sorted(failures), (lines[0], again.stdout, again.stderr)


# The run's clock, by a stand-in for date on the copy's PATH: the set-up and each of the two builds (plain and
# sanitized) take the time a row gives (each adds its seconds), the suites none.
CLOCK = """#!/bin/sh
cat "%s"
"""
TAKES = """#!/bin/sh
echo $(( $(cat "%s") + %d )) > "%s"
"""


@pytest.mark.parametrize("setup, build, said", [
    (0, 825, "28 min"),  # the builds alone, past half a minute
    (300, 655, "27 min"),  # set-up and builds, short of half a minute
    (0, 0, "0 s"),
    (1, 59, "119 s"),
    (0, 60, "2 min"),
], ids=["builds of 27.5 minutes", "set-up and builds of 26 minutes 50 s", "no time", "just short of two minutes",
        "two minutes"])
def test_the_closing_line_gives_the_run_s_whole_time_builds_included(setup, build, said, tmp_path):
    env = ci_tree(tmp_path, {})
    clock = tmp_path / "clock"
    clock.write_text("1000000\n")
    (tmp_path / "bin" / "date").write_text(CLOCK % clock)
    stubs = {"tools/setup": setup, "tools/build": build}
    for part, seconds in stubs.items():
        text = (tmp_path / part).read_text()
        (tmp_path / part).write_text(text + TAKES.split("\n", 1)[1] % (clock, seconds, clock))
    for part in ["bin/date", *stubs]:
        os.chmod(str(tmp_path / part), 0o755)
    p = subprocess.run([str(tmp_path / ".ci/run")], cwd=str(tmp_path), capture_output=True, text=True, timeout=120,
                       env=env)
    assert p.returncode == 0, p.stdout + p.stderr
    assert p.stdout.splitlines()[-1] == "every suite passed: %s (in %s)" % (" ".join(ALL_SUITES), said), p.stdout


def test_every_suite_is_told_it_follows_the_set_up(tmp_path):
    # A locale the set-up generates and the system lacks fails the rows that need it there (tests/locales.py).
    told = '[ "$TARNEX_SET_UP" = 1 ] && echo "3 passed in 0.10s" || { echo "not told"; exit 1; }'
    env = ci_tree(tmp_path, {name: told for name in ALL_SUITES})
    p = subprocess.run([str(tmp_path / ".ci/run")], cwd=str(tmp_path), capture_output=True, text=True, timeout=120,
                       env=env)
    assert p.returncode == 0 and sorted(result_lines(p.stdout)) == sorted(ALL_SUITES), p.stdout


def test_the_readme_gives_the_usual_time_tools_test_says():
    with open(os.path.join(ROOT, "tools/test")) as f:
        usual = re.search(r'^usual_time="(about \d+ minutes on \d+ cores)"$', f.read(), re.M)
    with open(os.path.join(ROOT, "README.md")) as f:
        readme = " ".join(f.read().split())
    assert usual and "how long the whole run usually takes (%s " % usual.group(1) in readme


def debug_only_test_modules():
    """The test modules that only a debug build can run: those that read the total reference count, directly or
    through a helper module of tests/ that reads it."""
    reads = re.compile(r"\bsys\.gettotal" r"refcount\b")  # in two, so that this file is not one of them
    texts = {}
    for folder, _, files in os.walk(os.path.join(ROOT, "tests")):
        for f in files:
            if f.endswith(".py"):
                path = os.path.join(folder, f)
                with open(path, encoding="utf-8") as text:
                    texts[os.path.relpath(path, ROOT)] = text.read()
    helpers = [os.path.basename(p)[:-3] for p, text in texts.items()
               if not os.path.basename(p).startswith("test_") and reads.search(text)]
    imports = re.compile(r"^\s*(from|import)\s+(%s)\b" % "|".join(map(re.escape, helpers)), re.M) if helpers else None
    return sorted(p for p, text in texts.items() if os.path.basename(p).startswith("test_")
                  and (reads.search(text) or imports and imports.search(text)))


def test_the_debug_suite_collects_every_test_only_a_debug_build_runs(tmp_path):
    # tools/test as CI runs it, with a debug CPython found beside 3.11: the debug suite's folders take in every
    # test module that reads the total reference count, else those rows would run on no build at all.
    env = ci_tree(tmp_path, {}, labels=("3.11", "3.11-dbg"))
    p = subprocess.run([str(tmp_path / ".ci/run")], cwd=str(tmp_path), capture_output=True, text=True, timeout=120,
                       env=env)
    assert p.returncode == 0 and sorted(result_lines(p.stdout)) == sorted(ALL_SUITES + ["3.11-dbg"]), p.stdout
    calls = [c.split() for c in (tmp_path / "calls").read_text().splitlines() if c.startswith("3.11-dbg ")]
    assert len(calls) == 1 and calls[0][1:4] == ["3.11-dbg", "-m", "pytest"], calls
    tests = str(tmp_path / "tests") + os.sep
    folders = [os.path.relpath(a, str(tmp_path)) for a in calls[0] if a.startswith(tests)]
    modules = debug_only_test_modules()
    assert modules, "no test module reads the total reference count"
    assert [m for m in modules if not any(m.startswith(f + os.sep) for f in folders)] == [], folders


@pytest.mark.parametrize("suite", ["3.11", "3.11-sanitize"])
def test_each_pytest_suite_runs_in_parts_that_hold_every_folder_of_the_tests_once(tmp_path, suite):
    # A pytest suite runs in parts side by side: each part's folders are left out of the rest, no folder is in
    # two parts, and each is a folder of tests/ (a folder renamed would otherwise run nowhere under them).
    env = ci_tree(tmp_path, {})
    p = subprocess.run([str(tmp_path / ".ci/run")], cwd=str(tmp_path), capture_output=True, text=True, timeout=120,
                       env=env)
    assert p.returncode == 0, p.stdout
    calls = [c.split() for c in (tmp_path / "calls").read_text().splitlines() if " -m pytest " in c]
    calls = [c for c in calls if c[0] == suite or c[0] in {suite + "-sweep", suite + "-marshal"}]
    tests = str(tmp_path / "tests")
    parts, rest = {}, None
    for call in calls:
        folders = [os.path.relpath(a, tests) for a in call if a.startswith(tests)]
        if folders == ["."]:
            rest = sorted(os.path.relpath(a.split("=", 1)[1], tests) for a in call if a.startswith("--ignore="))
        else:
            parts[call[0]] = folders
    held = sorted(f for folders in parts.values() for f in folders)
    assert len(parts) == 2 and rest == held and len(set(held)) == len(held), calls
    assert [f for f in held if not os.path.isdir(os.path.join(ROOT, "tests", f))] == [], held
