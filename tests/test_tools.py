"""The build and test scripts refuse what would build or run nothing, with their usage and a non-zero status."""
import os
import shlex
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


def run_suites(folder, suites):
    """Runs (name, shell command) suites side by side through tools/test's runner, with `folder`/tmp as the
    system's temporary folder."""
    script = ". %s\nsuites_begin\n" % shlex.quote(SUITES)
    script += "".join("suite_start %s sh -c %s\n" % (name, shlex.quote(cmd)) for name, cmd in suites)
    script += "suites_end\n"
    (folder / "tmp").mkdir()
    env = dict(os.environ, TMPDIR=str(folder / "tmp"))
    return subprocess.run(["sh", "-c", script], cwd=str(folder), capture_output=True, text=True, timeout=60, env=env)


def result_lines(out):
    """Each suite's one-line result: name -> (passed or failed, the rest of the line without its time)."""
    found = {}
    for line in out.splitlines():
        words = line.split()
        if len(words) >= 2 and words[1] in ("passed", "failed") and line.endswith(" s)"):
            found[words[0]] = (words[1], line.split(None, 2)[2].rsplit("  (", 1)[0])
    return found


PASSES = "echo '3 passed in 0.10s'"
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


def test_each_suite_s_temporary_folder_is_its_own_and_goes_when_it_ends(tmp_path):
    # The first suite writes into its temporary folder and names it; the second, still running, sees it gone
    # once the first has ended (and fails if it stays), then the run leaves nothing in the system's folder.
    first = "touch \"$TMPDIR/left\" && echo \"$TMPDIR\" > named"
    second = ("for i in $(seq 200); do [ -s named ] && [ ! -e \"$(cat named)\" ] && "
              "[ \"$TMPDIR\" != \"$(cat named)\" ] && [ -d \"$TMPDIR\" ] && exit 0; sleep 0.05; done; exit 1")
    p = run_suites(tmp_path, [("writes", first), ("waits", second)])
    assert p.returncode == 0, (p.stdout, p.stderr)
    assert set(result_lines(p.stdout)) == {"writes", "waits"}
    named = (tmp_path / "named").read_text().strip()
    assert named.startswith(str(tmp_path / "tmp") + "/") and not os.path.exists(named)
    assert os.listdir(str(tmp_path / "tmp")) == []
