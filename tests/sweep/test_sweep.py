"""Every bound member of the package, called in batches of fresh interpreters: no crash, no leaked handle or reference,
nothing the stand-in's entry guards catch, only clear errors. The first step calls each member with odd values
(odd_calls.py); the second passes on objects whose integer properties hold odd values, and gives integer parameters
the same values (odd_objects.py). The batches follow the package as it grows; they run a few at a time, in the order
their tests wait for them (queued_runs.py), and each test waits for its own batch. Each step's calls are counted
over the package, and for each type its calls and the managed entries they reach (the stand-in log's call lines) are
pinned (pins.py), so that a step that stops calling, or a member that stops reaching its entry, fails by name. Where
a member has one attempt, a value its parameter's converter must refuse has to raise the exception that converter
names (odd_calls.refused_with).

Each batch runs with its memory bounded (support.memory_bound), so that an unbounded allocation fails instead of
filling the machine: in the stand-in a failed C++ allocation is caught by the entry's guard, whose log line is a
finding, and under the address sanitizer it ends the process; the interpreter's MemoryError stays a clear
answer. The test process holds little of the batches: each drops from its log the call lines its sweep has read
(call_lines.py), and of each finished run only what the tests read is kept (`kept`)."""
import json
import os

import pytest

import standin
import support
import tarnex.terrava as tt
from support import CHILD_LIMIT, MEMORY_BOUND, balanced, memory_bound

import call_lines
import odd_calls
import odd_objects
from pins import check_pins
from queued_runs import Queue, first_needs

HERE = os.path.dirname(os.path.abspath(__file__))
BATCH = 10
KEYS = odd_calls.sweep_keys()
BATCHES = [KEYS[i:i + BATCH] for i in range(0, len(KEYS), BATCH)]
STEPS = {"test_odd_values_give_clear_errors": "odd_calls",
         "test_odd_objects_passed_on_give_clear_errors": "odd_objects"}
# What a batch may take beyond what it holds when it starts (the package imported, nothing called).
HEADROOM_MB = 512

CODE = MEMORY_BOUND + """
import json, sys, tempfile
# The entries reached, read from the call lines; under the sanitizers, whose runs the pins are not checked by
# (the plain runs check them), the lines are left out: writing and reading them takes a third of the time there.
os.environ["TARNEX_STANDIN_LOG_KINDS"] = "error" if "libasan" in os.environ.get("LD_PRELOAD", "") else "error,call"
sys.path.insert(0, %(here)r)
import %(step)s as step
counts, reached = {}, {}
with tempfile.TemporaryDirectory() as folder:  # what the odd path texts create stays out of the tree
    os.chdir(folder)
    findings, calls = step.sweep(%(keys)r, counts, reached)
    os.chdir(os.path.dirname(folder))
print("= " + json.dumps({"findings": findings, "calls": calls, "counts": counts, "reached": reached}), flush=True)
import call_lines
call_lines.drop(os.environ["TARNEX_STANDIN_LOG"])  # read by the sweep; the test process reads the log whole
"""

# The fewest calls each step makes over the whole package. The counts grow with the package; raise them as it
# grows, never lower them to let a step call less.
PINNED = {"odd_calls": 2_083_515, "odd_objects": 12_035}
def wanted(item):
    """(step, batch) pairs whose runs a test of the session needs."""
    name = getattr(item, "originalname", None)
    params = getattr(item, "callspec", None) and item.callspec.params
    if name in STEPS:
        return [(STEPS[name], params["keys"])]
    if name == "test_each_step_makes_its_calls_over_the_package":
        return [(params["step"], batch) for batch in BATCHES]
    if name == "test_each_type_reaches_its_pinned_entries":
        return [(params["step"], params["keys"])]
    return []


def batch_codes(step, batches, settings):
    """{key: the code of its run} of each batch of a step, in their order; the key is the batch's first type."""
    return {batch[0]: CODE % dict(settings, here=HERE, step=step, keys=list(batch)) for batch in batches}


@pytest.fixture(scope="module")
def batch_runs(request):
    """The runs of every batch the session needs, in the order its tests wait for them; the ones not started
    yet are dropped at the end. Each writes the `error` lines of the stand-in log, which its sweep watches."""
    needed = first_needs(request, lambda item: [(step, tuple(batch)) for step, batch in wanted(item)])
    settings, env = memory_bound(HEADROOM_MB)
    queue = Queue({(step, batch[0]): batch_codes(step, [batch], settings)[batch[0]] for step, batch in needed}, env,
                  kept)
    yield queue
    queue.close()


def describe(findings):
    return "\n".join("%(type)s.%(member)s (%(how)s, %(value)s): %(problem)s" % f for f in findings)


def kept(r):
    """What `outcome` reads of a batch's run (a standin.Result), all that is held of it: its status, the member it
    began last, its result line, its standard error and the guard lines of its log."""
    lines = r.stdout.splitlines()
    running = [line[2:] for line in lines if line.startswith("@ ")]
    # A sanitizer's report begins with its reason and may end with a long memory map: both ends.
    stderr = r.stderr if len(r.stderr) <= 4000 else r.stderr[:1500] + "\n...\n" + r.stderr[-2500:]
    return {"returncode": r.returncode, "running": running[-1] if running else "the start", "stderr": stderr,
            "result": next((line[2:] for line in lines if line.startswith("= ")), None),
            "guard": r.log.guard_caught()}


def outcome(runs, key):
    """What the batch `key` of `runs` (a Queue of `kept` runs) found and counted; fails when its interpreter
    died."""
    r = runs.result(key)
    assert r["returncode"] == 0, "the interpreter died in %s (status %d):\n%s" % (
        r["running"], r["returncode"], r["stderr"])
    assert r["result"] is not None, "the interpreter printed no result:\n%s" % r["stderr"]
    result = json.loads(r["result"])
    result["guard"] = list(r["guard"])
    return result


def check_batch(runs, key):
    result = outcome(runs, key)
    assert not result["findings"], describe(result["findings"])
    # Caught outside any call the sweep made (at the import, or at the end): a fault all the same.
    assert result["guard"] == []


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_odd_values_give_clear_errors(batch_runs, keys):
    check_batch(batch_runs, ("odd_calls", keys[0]))


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_odd_objects_passed_on_give_clear_errors(batch_runs, keys):
    check_batch(batch_runs, ("odd_objects", keys[0]))


@pytest.mark.parametrize("step", sorted(PINNED))
def test_each_step_makes_its_calls_over_the_package(batch_runs, step):
    calls = sum(outcome(batch_runs, (step, batch[0]))["calls"] for batch in BATCHES)
    assert calls >= PINNED[step], "%s made %d calls" % (step, calls)


@pytest.mark.parametrize("step", sorted(PINNED))
@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_each_type_reaches_its_pinned_entries(batch_runs, step, keys):
    check_pins(step, keys, outcome(batch_runs, (step, keys[0])))


KEPT = []


@pytest.mark.parametrize("invoke, problem", [
    (lambda fn, values: KEPT.append(values[0]), "reference counts"),
    (lambda fn, values: KEPT.append(standin.new_object("System.Object")), "live handles"),
    (lambda fn, values: exec("raise SystemError('result with an error set')"), "SystemError"),
    (lambda fn, values: {}["missing"], "KeyError"),
    (lambda fn, values: [odd_calls.lying_file(lambda n, k: n).readinto(bytearray(1)) for _ in range(1001)],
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


WARP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Raster.WrpCs_WarpOpti_4237EC2E"


@pytest.mark.parametrize("arm, problems, errors", [
    # A C++ exception the entry's guard catches: a finding, whatever managed exception it became.
    (lambda: standin.throw_native_on(WARP, "get_Width", "length_error"),
     ["the stand-in's entry guard caught a C++ exception: %s get_Width vector::_M_default_append" % WARP],
     [("error", "guard", WARP, "get_Width", "vector::_M_default_append")]),
    # A managed exception the entry raises on purpose: an answer, and no error line.
    (lambda: standin.throw_on(WARP, "get_Width", "OutOfMemoryException", "refused"), [], []),
], ids=["caught by the guard", "raised"])
def test_the_sweep_reports_what_an_entry_guard_caught_and_no_refusal(arm, problems, errors):
    sweep = odd_calls.Sweep(support.HERE_LOG)
    mark = support.log_mark()
    arm()
    try:
        sweep.call("T", "m", "how", "-", lambda: (tt.raster.WarpOptions(), []), lambda o, _: o.width)
    finally:
        standin.throw_clear()
    assert [f["problem"] for f in sweep.findings] == problems
    assert support.log_since(mark).errors() == errors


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
    settings, env = memory_bound(HEADROOM_MB)
    r = run(MEMORY_BOUND % settings + GROW % (2 * HEADROOM_MB, HEADROOM_MB), env_overrides=env, log=False,
            timeout=CHILD_LIMIT)
    assert r.stdout.splitlines()[0] == "one allocation refused"
    if settings["limit"]:
        assert (r.returncode, r.stdout.splitlines()[1:]) == (0, ["many allocations refused"]), r.stderr
    else:  # the sanitizer ends the process once its resident memory passes the limit
        assert r.returncode != 0 and "rss limit exhausted" in r.stderr, r.stderr[:2000]


# A batch's log: its call lines (one with a long text), an entry guard's line, a line too short to tell at a
# chunk's end, a free, an empty line, a kind that begins like a call.
LOG = [b"call\tWrpCs_A\tget_X\t" + b"x" * 5000, b"error\tguard\tWrpCs_A\tget_X\tvector", b"cal", b"call\tWrpCs_B\tm",
       b"free\t0x10", b"", b"callback\tWrpCs_C", b"error\thandle freed twice\t0x20"]


@pytest.mark.parametrize("chunk", [1, 4, 7, 1 << 20])
def test_a_batch_log_loses_its_call_lines_and_keeps_every_other_line_in_order(tmp_path, chunk):
    path = tmp_path / "standin.log"
    path.write_bytes(b"".join(line + b"\n" for line in LOG) + b"erro")  # the last line still being written
    call_lines.drop(str(path), chunk)
    assert path.read_bytes() == b"".join(line + b"\n" for line in LOG if not line.startswith(b"call\t")) + b"erro"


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


COUNT = odd_calls.COUNT


def _names():
    return tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(3857).as_projected.projection.parameters_names


@pytest.mark.parametrize("bind, count, kinds", [
    (lambda: tt.raster.RasterRect, 4, {p: ("integer",) for p in range(4)}),
    (lambda: tt.projections.EllipsoidProperties, 2, {0: ("numeric",), 1: ("numeric",)}),
    (lambda: _names().__getitem__, 1, {0: ("subscript",)}),
    (lambda: _names().pop, 1, {0: ("optional index",)}),
    (lambda: _names().insert, 2, {0: ("index",), 1: ("string",)}),
    # several attempts: one takes no arguments, three take two numbers, one takes a single argument
    (lambda: tt.geometries.Point, 2, {p: (COUNT,) + ("numeric",) * 3 + (COUNT,) for p in range(2)}),
])
def test_the_sweep_learns_the_kind_of_each_parameter_from_the_refusal_of_a_probe(bind, count, kinds):
    with balanced():
        assert odd_calls.parameter_kinds(bind, odd_calls.fillers(bind, count)) == kinds


# value, the parameter's kind in each attempt, the exception raised, whether that is a finding
WRONG_TYPES = [
    (2 ** 63, ("optional index",), IndexError, True), (2 ** 63, ("optional index",), OverflowError, False),
    (2 ** 63, ("subscript",), OverflowError, True), (2 ** 63, ("subscript",), IndexError, False),
    (2 ** 64, ("integer",), ValueError, True), (2 ** 64, ("integer",), OverflowError, False),
    ("1", ("integer",), OverflowError, True), ("1", ("integer",), TypeError, False),
    (odd_calls.BadIndex(), ("index",), TypeError, True), (odd_calls.BadIndex(), ("index",), odd_calls.OddError, False),
    # several attempts, each refusing: the group's TypeError
    (2 ** 64, (COUNT, "integer", "numeric"), OverflowError, True),
    (2 ** 64, (COUNT, "integer", "numeric"), TypeError, False),
    # a value that may pass, in one attempt at least: whatever follows its conversion is allowed
    (2 ** 31, ("integer",), IndexError, False), (None, ("string",), ValueError, False),
    ("1", ("integer", "string"), OverflowError, False), ("1", ("integer", None), OverflowError, False),
]


@pytest.mark.parametrize("value, kind, raised, finding", WRONG_TYPES)
def test_the_sweep_reports_a_refusal_of_another_exception_than_its_parameter_names(value, kind, raised, finding):
    sweep = odd_calls.Sweep()

    def invoke(target, values):
        raise raised("refused")
    sweep.call("T", "m", "how", "v", lambda: (None, [value]), invoke,
               lambda values: odd_calls.allowed_for(kind, values[0]))
    assert [f["problem"] for f in sweep.findings] == (["%s: refused" % raised.__name__] if finding else [])
