"""What the README promises a new user: its lines of use run as written, through tools/run-python from a shell
that has none of the settings run-python makes, and print what the README shows; tools/example's default
CPython, the first that tools/pythons lists, is the oldest of pyenv's."""
import os
import re
import subprocess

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


def test_the_lines_of_use_run_as_written_and_print_what_the_readme_shows(tmp_path):
    (tmp_path / "first.py").write_text(readme_block("lines of use"), encoding="utf-8")
    env = {k: v for k, v in os.environ.items() if k not in RUN_PYTHON_SETS}
    r = subprocess.run([os.path.join(TOOLS, "run-python"), os.environ["TARNEX_PYTHON_LABEL"], "first.py"],
                       cwd=str(tmp_path), env=env, capture_output=True, text=True, timeout=120)
    assert r.returncode == 0, r.stderr
    assert r.stdout == readme_block("what the lines of use print")


def test_tools_pythons_lists_pyenv_versions_oldest_first_then_debians_own(tmp_path):
    for version in ("3.10.13", "3.9.18", "3.13.0", "3.7.16", "3.8.18", "3.12.1", "3.11.7"):
        minor = version.split(".")[1]
        (tmp_path / "versions" / version / "include" / ("python3." + minor)).mkdir(parents=True)
        (tmp_path / "versions" / version / "include" / ("python3." + minor) / "Python.h").touch()
        exe = tmp_path / "versions" / version / "bin" / ("python3." + minor)
        exe.parent.mkdir()
        exe.write_text("#!/bin/sh\n")
        exe.chmod(0o755)
    r = subprocess.run([os.path.join(TOOLS, "pythons")], env=dict(os.environ, PYENV_ROOT=str(tmp_path)),
                       capture_output=True, text=True, timeout=60)
    assert r.returncode == 0, r.stderr
    labels = [line.split("=")[0] for line in r.stdout.splitlines()]
    pyenv = [label for label in labels if not label.endswith("-debian")]
    debian = labels[len(pyenv):]
    assert pyenv == ["3.8", "3.9", "3.10", "3.11", "3.12", "3.13"]
    assert all(label.endswith("-debian") for label in debian)
    assert debian == sorted(debian, key=lambda label: int(label.split(".")[1].split("-")[0]))
