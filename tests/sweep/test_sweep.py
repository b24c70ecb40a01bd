"""Every bound member of the package, called in batches of fresh interpreters: no crash, no leaked handle or
reference, only clear errors. The first step calls each member with odd values (odd_calls.py); the second
passes on objects whose integer properties hold odd values, and gives integer parameters the same values
(odd_objects.py). The batches follow the package as it grows; they run a few at a time (a quarter of the
processors this process may use; TARNEX_SWEEP_JOBS overrides it), and each test waits for its own batch.

Each batch runs with its memory bounded, so that an unbounded allocation ends as a finding (a MemoryError, or
the managed side's OutOfMemoryException, is a clear answer) instead of filling the machine: an address-space
limit, or under the address sanitizer, whose shadow memory rules that out, its allocator's limits."""
import concurrent.futures
import json
import os

import pytest

import standin
import tarnex.terrava as tt
from support import balanced

import odd_calls
import odd_objects

HERE = os.path.dirname(os.path.abspath(__file__))
BATCH = 10
KEYS = odd_calls.sweep_keys()
BATCHES = [KEYS[i:i + BATCH] for i in range(0, len(KEYS), BATCH)]
STEPS = {"test_odd_values_give_clear_errors": "odd_calls",
         "test_odd_objects_passed_on_give_clear_errors": "odd_objects"}
# What a batch may take beyond what it holds when it starts (the package imported, nothing called).
HEADROOM_MB = 512
# What the address sanitizer holds of its own beside it: freed memory in quarantine (256 MB at most), shadow.
SANITIZER_MB = 512

BOUND = """
import os, resource
if %(limit)r:
    with open("/proc/self/statm") as f:
        size = int(f.read().split()[0]) * os.sysconf("SC_PAGE_SIZE")
    hard = resource.getrlimit(resource.RLIMIT_AS)[1]
    soft = size + %(headroom)d * 2 ** 20
    resource.setrlimit(resource.RLIMIT_AS, (soft if hard == resource.RLIM_INFINITY else min(soft, hard), hard))
"""
CODE = BOUND + """
import json, sys, tempfile
sys.path.insert(0, %(here)r)
import %(step)s as step
with tempfile.TemporaryDirectory() as folder:  # what the odd path texts create stays out of the tree
    os.chdir(folder)
    findings, calls = step.sweep(%(keys)r)
    os.chdir(os.path.dirname(folder))
print("= " + json.dumps({"findings": findings, "calls": calls}), flush=True)
"""
JOBS = int(os.environ.get("TARNEX_SWEEP_JOBS", 0)) or max(1, len(os.sched_getaffinity(0)) // 4)


def bounded():
    """(code settings, environment) that bound a batch's memory. Under the address sanitizer: a single
    allocation beyond the headroom fails (malloc gives NULL, the interpreter's MemoryError; a failing C++
    allocation ends the process with the sanitizer's report) and the process ends once its resident memory
    passes what the sanitizer's own bookkeeping needs and the headroom."""
    asan = os.environ.get("ASAN_OPTIONS")
    if asan is None:
        return {"limit": True, "headroom": HEADROOM_MB}, {}
    limits = "allocator_may_return_null=1:max_allocation_size_mb=%d:hard_rss_limit_mb=%d" % (
        HEADROOM_MB, SANITIZER_MB + HEADROOM_MB)
    return {"limit": False, "headroom": 0}, {"ASAN_OPTIONS": asan + ":" + limits}


@pytest.fixture(scope="module")
def batch_runs(request):
    """The runs of every batch the session selected, started at once and run JOBS at a time; the ones not
    started yet are dropped at the end."""
    selected = [(STEPS[item.originalname], item.callspec.params["keys"]) for item in request.session.items
                if getattr(item, "originalname", None) in STEPS]
    settings, env = bounded()
    pool = concurrent.futures.ThreadPoolExecutor(JOBS)
    runs = {(step, batch[0]): pool.submit(standin.run, CODE % dict(settings, here=HERE, step=step, keys=batch),
                                          env_overrides=env, log=False, timeout=900)
            for step, batch in selected}
    yield runs
    for run in runs.values():
        run.cancel()
    pool.shutdown(wait=True)


def describe(findings):
    return "\n".join("%(type)s.%(member)s (%(how)s, %(value)s): %(problem)s" % f for f in findings)


def check_batch(run, calls=True):
    r = run.result()
    running = [line[2:] for line in r.stdout.splitlines() if line.startswith("@ ")]
    # A sanitizer's report begins with its reason and may end with a long memory map: both ends.
    stderr = r.stderr if len(r.stderr) <= 4000 else r.stderr[:1500] + "\n...\n" + r.stderr[-2500:]
    assert r.returncode == 0, "the interpreter died in %s (status %d):\n%s" % (
        running[-1] if running else "the start", r.returncode, stderr)
    result = json.loads(next(line[2:] for line in r.stdout.splitlines() if line.startswith("= ")))
    assert result["calls"] > 0 or not calls
    assert not result["findings"], describe(result["findings"])


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_odd_values_give_clear_errors(batch_runs, keys):
    check_batch(batch_runs["odd_calls", keys[0]])


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_odd_objects_passed_on_give_clear_errors(batch_runs, keys):
    # Types that take no odd object and no integer make no call here.
    check_batch(batch_runs["odd_objects", keys[0]], calls=False)


KEPT = []


@pytest.mark.parametrize("invoke, problem", [
    (lambda fn, values: KEPT.append(values[0]), "reference counts"),
    (lambda fn, values: KEPT.append(standin.new_object("System.Object")), "live handles"),
    (lambda fn, values: exec("raise SystemError('result with an error set')"), "SystemError"),
    (lambda fn, values: {}["missing"], "KeyError"),
    (lambda fn, values: [odd_calls.LyingFile(lambda n, k: n).readinto(bytearray(1)) for _ in range(1001)],
     "a loop that does not move forward"),
])
def test_the_sweep_reports_what_it_looks_for(invoke, problem):
    sweep = odd_calls.Sweep()
    sweep.call("T", "m", "how", "list", lambda: (None, [[1]]), invoke)
    assert [f["problem"].startswith(problem) for f in sweep.findings] == [True]
    for h in KEPT:
        if isinstance(h, int):
            standin.free_handle(h)
    KEPT.clear()


GROW = """
try:
    bytearray(%d * 2 ** 20)
    print("one allocation taken")
except MemoryError:
    print("one allocation refused")
held = []
try:
    while len(held) < 4 * %d:
        held.append(bytes([len(held) %% 256]) * 2 ** 20)  # touched: resident
    print("many allocations taken")
except MemoryError:
    print("many allocations refused")
"""


def test_a_batch_takes_no_more_memory_than_its_headroom(run):
    settings, env = bounded()
    r = run(BOUND % settings + GROW % (2 * HEADROOM_MB, HEADROOM_MB), env_overrides=env, log=False, timeout=300)
    assert r.stdout.splitlines()[0] == "one allocation refused"
    if settings["limit"]:
        assert (r.returncode, r.stdout.splitlines()[1:]) == (0, ["many allocations refused"]), r.stderr
    else:  # the sanitizer ends the process once its resident memory passes the limit
        assert r.returncode != 0 and "rss limit exhausted" in r.stderr, r.stderr[:2000]


G = tt.geotools


INT, NUMERIC, BOOL = odd_objects.INT, odd_objects.NUMERIC, odd_objects.BOOL


@pytest.mark.parametrize("callable, count, attempts", [
    (lambda: G.GeoGenerator.produce_stars, 2, [{0: "Extent", 1: "StarGeneratorOptions"}]),
    (lambda: tt.raster.RasterRect, 4, [{p: INT for p in range(4)}]),
    # Two attempts reach the third position: one of a double value, one of an integer value.
    (lambda: tt.common.io.OutputBuffer(4).set_value_at, 3, [{0: INT, 1: NUMERIC, 2: BOOL}, {0: INT, 1: INT, 2: BOOL}]),
])
def test_the_second_step_learns_the_parameters_from_the_refusals_of_a_probe(callable, count, attempts):
    with balanced():
        assert list(odd_objects.parameter_kinds(callable, count)[1].values()) == attempts


def test_the_second_step_sets_each_integer_property_to_the_limits_its_width_allows():
    with balanced():
        found = dict(odd_objects.Objects.integer_properties(G.StarGeneratorOptions, G.StarGeneratorOptions))
        assert found == {name: [0, -1, 2 ** 31 - 1, -2 ** 31]
                         for name in ("count", "minimum_star_vertex", "maximum_star_vertex", "seed")}
        odd = odd_objects.Objects().odd_objects(tt.raster.RasterRect)
        assert "RasterRect(1, 1, 2147483647, 1)" in [name for name, _ in odd]


def test_the_second_step_reports_a_result_member_that_fails_unclearly():
    sweep = odd_objects.PassOn()
    sweep.explorer.names[tt.Extent] = [("x_min", "property"), ("no_such_method", "instance")]
    sweep.pass_on("T", "m", "how", "value", lambda: tt.Extent, lambda: [0.0, 0.0, 1.0, 1.0, None])
    assert [f["problem"] for f in sweep.findings] == [
        "ResultError: Extent.no_such_method of the result: AttributeError: "
        "'tarnex.terrava.Extent' object has no attribute 'no_such_method'"]
