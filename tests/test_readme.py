"""What the README promises a new user: its lines of use run as written, through tools/run-python from a shell
that has none of the settings run-python makes, and print what the README shows; tools/example's default
CPython, the first that tools/pythons lists, is the oldest of pyenv's; tools/run-python's refusals name the
way on, and only Debian's own CPython sees Debian's packages with native code."""
import json
import os
import re
import shutil
import subprocess

import pytest

import standin

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOLS = os.path.join(ROOT, "tools")
# What tools/run-python sets for the program it runs; the build folder and the sanitizer settings stay.
RUN_PYTHON_SETS = ("PYTHONPATH", "TARNEX_STANDIN_ROOT", "TARNEX_STANDIN_LOG", "NETCORE_WRAPPER_NETCORE_DIR_tarnex",
                   "NETCORE_WRAPPER_ASSEMBLY_DIR_tarnex", "TARNEX_PYTHON_LABEL")


def readme_block(marker):
    """The fenced block that follows the README's comment starting with `marker`."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"<!-- %s\b.*?-->\n```[a-z]*\n(.*?)^```$" % re.escape(marker), text, re.S | re.M)
    assert found, "README.md has no block after the comment %r" % marker
    return found.group(1)


@pytest.mark.parametrize("lines", ["lines of use", "more lines of use"])
def test_the_lines_of_use_run_as_written_and_print_what_the_readme_shows(tmp_path, lines):
    (tmp_path / "first.py").write_text(readme_block(lines), encoding="utf-8")
    env = {k: v for k, v in os.environ.items() if k not in RUN_PYTHON_SETS}
    with standin.watched(env):
        r = subprocess.run([os.path.join(TOOLS, "run-python"), os.environ["TARNEX_PYTHON_LABEL"], "first.py"],
                           cwd=str(tmp_path), env=env, capture_output=True, text=True, timeout=120)
    assert r.returncode == 0, r.stderr
    assert r.stdout == readme_block("what the %s print" % lines)


def fake_python(folder, name, header):
    """An executable `folder/bin/name` and, unless `header` is None, `folder/include/<header>/Python.h`."""
    exe = folder / "bin" / name
    exe.parent.mkdir(parents=True, exist_ok=True)
    exe.write_text("#!/bin/sh\n")
    exe.chmod(0o755)
    if header is not None:
        (folder / "include" / header).mkdir(parents=True, exist_ok=True)
        (folder / "include" / header / "Python.h").touch()


def test_tools_pythons_lists_pyenv_versions_oldest_first_then_debians_own(tmp_path):
    pyenv, system = tmp_path / "pyenv", tmp_path / "usr"
    for version in ("3.10.13", "3.9.18", "3.13.0", "3.7.16", "3.8.18", "3.12.1", "3.11.7"):
        minor = version.split(".")[1]
        fake_python(pyenv / "versions" / version, "python3." + minor, "python3." + minor)
    fake_python(pyenv / "versions" / "3.14.0", "python3.14", None)  # no headers: not buildable
    for xy in ("3.12", "3.9", "3.13", "3.11", "3.7", "3.10"):
        fake_python(system, "python" + xy, "python" + xy)
    fake_python(system, "python3.8", None)
    fake_python(system, "python3.12-config", "python3.12")
    fake_python(system, "python3.13m", "python3.13")
    # debug interpreters, with their own headers: the debug ABI is one more build
    fake_python(system, "python3.12d", "python3.12d")
    fake_python(system, "python3.11d", "python3.11d")
    fake_python(system, "python3.10d", None)
    r = subprocess.run([os.path.join(TOOLS, "pythons")], capture_output=True, text=True, timeout=60,
                       env=dict(os.environ, PYENV_ROOT=str(pyenv), TARNEX_SYSTEM_PREFIX=str(system)))
    assert r.returncode == 0, r.stderr
    assert [line.split("=", 1) for line in r.stdout.splitlines()] == [
        ["3.%d" % m, str(pyenv / "versions" / v / "bin" / ("python3.%d" % m))]
        for m, v in ((8, "3.8.18"), (9, "3.9.18"), (10, "3.10.13"), (11, "3.11.7"), (12, "3.12.1"), (13, "3.13.0"))
    ] + [["3.%d-debian" % m, str(system / "bin" / ("python3.%d" % m))] for m in (9, 10, 11, 12, 13)] + [
        ["3.%d-dbg" % m, str(system / "bin" / ("python3.%dd" % m))] for m in (11, 12)]


def run_python(*args, tools=TOOLS, **env):
    return subprocess.run([os.path.join(tools, "run-python")] + list(args), capture_output=True, text=True,
                          timeout=120, env=dict(os.environ, **env))


@pytest.mark.parametrize("first", ["first.py", "-c", "3", "3.11.7", "py3.11", "3.11-pyenv", "3.11d", "3.11-dbgx"])
def test_run_python_gives_its_usage_for_a_first_argument_that_names_no_cpython(first):
    r = run_python(first, "first.py")
    assert r.returncode == 2 and r.stdout == ""
    said, usage = (r.stderr.split("\n", 2) + ["", ""])[:2]
    assert said.startswith("tools/run-python: ") and first in said, r.stderr
    assert usage == "usage: tools/run-python X.Y <script | -c code | -m module> [args...]", r.stderr


def test_run_python_names_the_command_that_builds_a_cpython_alone(tmp_path):
    """In a tree with nothing built, a CPython that tools/pythons lists is named with tools/example."""
    tools = tmp_path / "tools"
    tools.mkdir()
    for name in ("run-python", "pythons"):
        shutil.copy(os.path.join(TOOLS, name), str(tools / name))
    shutil.copytree(os.path.join(TOOLS, "lib"), str(tools / "lib"))  # what the tools share
    label = os.environ["TARNEX_PYTHON_LABEL"]
    env = {k: v for k, v in os.environ.items() if k != "TARNEX_BUILD_DIR"}
    r = subprocess.run([str(tools / "run-python"), label, "first.py"], capture_output=True, text=True, timeout=60,
                       env=env)
    assert (r.returncode, r.stdout) == (2, "")
    assert r.stderr == "tools/run-python: CPython %s has not been built yet: tools/example %s builds it alone\n" % (
        label, label)
    r = run_python("3.99", "first.py")
    assert r.returncode == 2 and r.stderr.startswith("tools/run-python: no CPython 3.99 on this machine; tools/pythons"
                                                     " lists")
    assert "\n  %s\n" % label in r.stderr


DEBIAN = "/usr/lib/python3/dist-packages"


@pytest.mark.skipif(not os.path.isdir(DEBIAN), reason="no Debian packages on this machine")
def test_only_debians_own_cpython_sees_debians_packages_with_native_code():
    r = run_python(os.environ["TARNEX_PYTHON_LABEL"], "-c", "import json, sys; print(json.dumps(sys.path))")
    assert r.returncode == 0, r.stderr
    path = json.loads(r.stdout)
    if os.environ["TARNEX_PYTHON_LABEL"].endswith(("-debian", "-dbg")):
        assert DEBIAN in path
        return
    assert DEBIAN not in path
    made = [p for p in path if os.path.basename(p).startswith("debian-packages-")]
    assert len(made) == 1
    linked = {os.readlink(os.path.join(made[0], n)) for n in os.listdir(made[0])}
    for name in os.listdir(DEBIAN):
        entry = os.path.join(DEBIAN, name)
        native = name.endswith(".so") or any(f.endswith(".so") for _, _, files in os.walk(entry) for f in files)
        if native or name.endswith(".pth") or name == "__pycache__":
            assert entry not in linked, name
        else:
            assert entry in linked, name
