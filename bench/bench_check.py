"""What every benchmark here checks before it prints a figure: that it times the binding, not the stand-in.

A benchmark script runs twice, in fresh interpreters with the stand-in's bench entries
(TARNEX_STANDIN_BENCH=1, platform/assembly/bench/bench_entries.cpp): first a check pass with the stand-in's log
on, which runs every timed statement once and fails when one writes a call line (it reached an entry that
does more than the least work) or, where the statement calls the managed side, when no bench entry counted
the call; then, only when the check passed, the timing pass without the log."""
import ctypes
import os
import subprocess
import sys
import tempfile

LOG = "TARNEX_STANDIN_LOG"
PASS = "TARNEX_BENCH_CHECK"
# The hosts the runtime binds while the package imports; any other bind at import is a type bound early.
RUNTIME_HOSTS = ("Tarnex.WrpGen.Interop.ExchangeHost", "Tarnex.WrpGen.Interop.ObjectHost")


def main(run):
    """The script's entry: `run()` builds the statements and times them (it calls `verified` first)."""
    if os.environ.get("TARNEX_STANDIN_BENCH") == "1":
        run()
        return 0
    env = dict(os.environ, TARNEX_STANDIN_BENCH="1")
    env.pop(LOG, None)
    with tempfile.TemporaryDirectory() as tmp:
        checked = subprocess.run([sys.executable] + sys.argv, env=dict(env, **{LOG: os.path.join(tmp, "log"), PASS: "1"}))
    if checked.returncode != 0:
        print("no figures: the benchmark does not time the binding alone (see above)", file=sys.stderr)
        return 1
    return subprocess.call([sys.executable] + sys.argv, env=env)


def verified(statements, env, imports=(), allowed=()):
    """In the check pass: runs each (name, statement, reaches managed) once in `env`, and each import
    statement in a fresh interpreter, then exits (1 with the reasons when one fails). `allowed` names the
    (class, entry) pairs that do the least work already and may write their call line. In the timing pass:
    returns at once."""
    if os.environ.get(PASS) != "1":
        return
    import standin
    counted = ctypes.CDLL(standin.assembly_path()).standin_bench_calls
    counted.restype = ctypes.c_uint64
    log = os.environ[LOG]
    failures = []
    for name, statement, managed in statements:
        start, before = os.path.getsize(log), counted()
        exec(statement, env)
        calls = [line for line in new_lines(log, start)
                 if line.startswith("call\t") and tuple(line.split("\t")[1:3]) not in allowed]
        if calls:
            failures.append("%s: '%s' reached entries that are no bench entries: %s"
                            % (name, statement, "; ".join(" ".join(c.split("\t")[1:3]) for c in calls)))
        elif managed and counted() == before:
            failures.append("%s: '%s' reached no bench entry" % (name, statement))
    for statement in imports:
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "log")
            subprocess.run([sys.executable, "-c", statement], env=dict(os.environ, **{LOG: path}), check=True)
            bound = sorted({line.split("\t")[1] for line in new_lines(path, 0) if line.startswith("bind\t")}
                           - set(RUNTIME_HOSTS))
        if bound:
            failures.append("'%s' bound types at import: %s" % (statement, ", ".join(bound)))
    for failure in failures:
        print(failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


def new_lines(path, start):
    with open(path, "rb") as f:
        f.seek(start)
        return f.read().decode("utf-8", "replace").splitlines()
