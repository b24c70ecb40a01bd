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
