"""Instructions that `import tarnex.terrava` takes, counted by callgrind, with the cyclic collector's share.

    tools/run-python X.Y bench/bench_import.py [runs]

Each run counts two fresh interpreters under `valgrind --tool=callgrind`: one that imports the package and
one that starts and stops alone; the import's figure is the difference. Beside it, the module's init
function alone, the stand-in platform's start within it (its domain made and the interop assembly's
entries registered), and the inclusive cost of every collector pass of the importing interpreter
(`gc_collect_main`, or the name the CPython gives it), those of its end included. Instruction counts, not
times: they hardly move between runs or machines, so one run is enough; more print each one. Needs valgrind on the path."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The collector's pass in the CPythons the module builds for (3.8 to 3.13).
COLLECTOR = ("gc_collect_main", "collect", "gc_collect_region")


def counted(code, tmp, name):
    out = os.path.join(tmp, name)
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, sys.executable, "-c", code],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out


def total(out):
    with open(out) as f:
        for line in f:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    raise SystemExit("bench_import: no total in " + out)


def inclusive(out, names):
    """The inclusive instructions of the functions of `names`: each compiled copy (`collect.constprop.0`) once,
    at its most costly line of the listing (a copy inlined elsewhere is listed under that file too)."""
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out], check=True,
                          capture_output=True, text=True).stdout
    best = {}
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+)\s.*?:((\w+)(?:\.\w+\.\d+)*)(?:\s|'|$)", line)
        if m and m.group(3) in names:
            best[m.group(2)] = max(best.get(m.group(2), 0), int(m.group(1).replace(",", "")))
    return sum(best.values())


def main():
    if not shutil.which("valgrind"):
        print("bench_import: valgrind is not on the path", file=sys.stderr)
        return 2
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    print("import tarnex.terrava under CPython %d.%d.%d, in millions of instructions" % sys.version_info[:3])
    print("%-6s %10s %10s %12s %10s" % ("run", "import", "init", "collector", "stand-in"))
    for run in range(runs):
        with tempfile.TemporaryDirectory() as tmp:
            imported = counted("import tarnex.terrava", tmp, "import.out")
            bare = counted("pass", tmp, "bare.out")
            figure = total(imported) - total(bare)
            init = inclusive(imported, ("PyInit_terrava",))
            passes = inclusive(imported, COLLECTOR)
            standin = inclusive(imported, ("standin_runtime_initialize",))
            print("%-6d %10.1f %10.1f %12.1f %10.1f" % (run + 1, figure / 1e6, init / 1e6, passes / 1e6,
                                                        standin / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
