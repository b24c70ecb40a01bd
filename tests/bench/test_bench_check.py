"""The benchmarks time the binding only: their check pass runs every timed statement once with the stand-in's
log on and fails, so that no figure is printed, when one reaches an entry other than the bench entries, when
one that should call the managed side reaches none, or when the import binds a type."""
import json
import math
import os
import subprocess
import sys
import textwrap

import pytest

import standin
from support import SANITIZED

BENCH = os.path.join(os.path.dirname(__file__), "..", "..", "bench")

SCRIPT = textwrap.dedent("""
    import sys
    sys.path.insert(0, %r)
    import bench_check
    import tarnex.terrava as tt

    def main():
        env = {"d": tt.Drivers.geo_json}
        bench_check.verified(%r, env, imports=%r)
        print("figures")

    sys.exit(bench_check.main(main))
    """)


def bench_run(tmp_path, statements, imports=()):
    script = tmp_path / "bench_case.py"  # the check pass runs the script again
    script.write_text(SCRIPT % (BENCH, statements, list(imports)))
    env = standin.environment()
    with standin.watched(env, log=True):  # the check pass reads the call lines
        return subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=120, env=env)


def test_members_that_reach_bench_entries_only_are_timed(tmp_path):
    r = bench_run(tmp_path, [("getter", "d.can_create_layers", True), ("no call", "7 + 1", False)],
                  imports=["import tarnex.terrava"])
    assert r.returncode == 0, r.stderr
    assert r.stdout == "figures\n"


@pytest.mark.parametrize("statements, imports, reason", [
    ([("other getter", "d.can_open_layers", True)], [],
     "other getter: 'd.can_open_layers' reached entries that are no bench entries: "
     "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_GeoJson.WrpCs_GeoJsonD_75329FB2 get_CanOpenLayers"),
    ([("nothing", "d", True)], [], "nothing: 'd' reached no bench entry"),
    ([], ["import tarnex.terrava as tt; tt.Extent()"],
     "'import tarnex.terrava as tt; tt.Extent()' bound types at import: WrpNs_Tarnex.WrpNs_Terrava.WrpCs_Extent_FD1D736E"),
])
def test_a_run_that_would_time_more_than_the_binding_prints_no_figure(statements, imports, reason, tmp_path):
    r = bench_run(tmp_path, statements, imports)
    assert r.returncode == 1 and r.stdout == ""
    assert r.stderr.splitlines() == [reason, "no figures: the benchmark does not time the binding alone (see above)"]


@pytest.mark.parametrize("script", ["bench_bindings.py", "bench_generic.py", "bench_generic_collections.py"])
def test_every_member_the_benchmarks_time_reaches_bench_entries_only(script, tmp_path):
    # The check pass alone: it exits before any timing.
    env = dict(os.environ, TARNEX_STANDIN_BENCH="1", TARNEX_BENCH_CHECK="1", TARNEX_STANDIN_LOG=str(tmp_path / "log"))
    r = subprocess.run([sys.executable, os.path.join(BENCH, script)], env=env, capture_output=True, text=True,
                       timeout=300)
    assert r.returncode == 0, r.stderr
    assert r.stdout == ""


GROWTH = os.path.join(BENCH, "bench_growth.py")


def test_the_growth_table_prints_a_row_of_figures_for_a_maker():
    env = standin.environment()
    with standin.watched(env):
        r = subprocess.run([sys.executable, GROWTH, "--only", "WKT read, line points", "20"], capture_output=True,
                           text=True, timeout=300, env=env)
    assert r.returncode in (0, 1), r.stderr
    header, row = r.stdout.splitlines()[:2]
    assert header.split()[:3] == ["maker", "(per", "item)"]
    assert row.startswith("WKT read, line points ")
    figures = row[len("WKT read, line points"):].split()
    assert int(figures[0]) == 20 and all(float(f) == float(f) or f == "nan" for f in figures[1:11])


def test_a_growth_figure_is_the_peak_of_the_measured_call_not_one_its_child_inherits():
    # A parent that once held 400 MB: a child's ru_maxrss starts there, its own high-water mark does not.
    code = textwrap.dedent("""
        import subprocess, sys
        held = bytearray(400 * 2 ** 20)
        held[::4096] = b"x" * len(held[::4096])
        del held
        r = subprocess.run([sys.executable, %r, "--child", "WKT read, line points", "50"], capture_output=True,
                           text=True, check=True)
        print(r.stdout)
        """) % GROWTH
    env = standin.environment()
    with standin.watched(env):
        r = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=300, env=env)
    assert r.returncode == 0, r.stderr
    seconds, peak = json.loads(r.stdout)
    assert seconds > 0 and 0 <= peak * 50 < 64 * 2 ** 20


def growth_module():
    sys.path.insert(0, BENCH)
    try:
        import bench_growth
    finally:
        sys.path.remove(BENCH)
    return bench_growth


@pytest.mark.parametrize("slow_rounds, children, steep", [
    (1, 9, False),   # one slow round among three: the best of the sizes' turns hides it
    (3, 12, False),  # a spell over every first round: one more round shows the row flat
    (6, 18, True),   # slow in every round: a cost that grows, flagged after the rounds that confirm it
])
def test_a_row_that_looks_steep_is_measured_again_before_it_is_flagged(monkeypatch, capsys, slow_rounds, children,
                                                                      steep):
    growth = growth_module()
    calls = []

    def child(name, n):
        calls.append(n)
        slow = n == 8 * 10 and sum(c == n for c in calls) <= slow_rounds
        return (2e-6 if slow else 1e-6, 100.0)

    monkeypatch.setattr(growth, "child", child)
    assert growth.main(10, ["WKT read, line points"]) == (1 if steep else 0)
    assert len(calls) == children
    assert ("!" in capsys.readouterr().out.splitlines()[1]) is steep




# Rows whose memory is made and measured for real, at 64, 512 and 4096 items (their times stubbed flat): (bytes
# per item at 64 items, how an item's bytes grow with the items, as n ** rise, what the peak ratios show). A peak
# of 320 KB at N is above the floor; one of 64 KB is within the noise of the pages the heap keeps, and has no
# ratios, however it grows.
MEMORY_ROWS = {
    "flat": (5000, 0, "flat"),
    "grows": (5000, 1 / 3, "steep"),  # twice the bytes per item at 8N, four times at 64N
    "grows below the floor": (1000, 1 / 3, "unmeasured"),
}


@pytest.mark.parametrize("row", MEMORY_ROWS)
def test_a_row_whose_memory_per_item_grows_is_flagged(monkeypatch, capsys, row):
    growth = growth_module()
    per_item, rise, shown = MEMORY_ROWS[row]
    if shown == "unmeasured" and SANITIZED:
        pytest.skip("the address sanitizer's own pages cross the floor a row below it stays under")
    # b"x" * k fills its pages, so that they are resident: the peak is the row's own.
    monkeypatch.setitem(growth.ROWS, row, (1, lambda n: n, lambda n: b"x" * int(n * per_item * (n / 64) ** rise)))
    monkeypatch.setattr(growth, "child", lambda name, n: (1e-6, growth.measure(name, n, 1, 0)[1]))
    assert growth.main(64, [row]) == (1 if shown == "steep" else 0)
    line = capsys.readouterr().out.splitlines()[1]
    fields = line[len(row):].split()
    peak_at_n, ratios, marks = float(fields[6]), [float(f) for f in fields[9:11]], fields[11:]
    if shown == "unmeasured":
        assert all(math.isnan(r) for r in ratios), line
    else:  # the sanitizers' own pages add a little to the smallest
        assert per_item * 0.8 < peak_at_n < per_item * 1.5, line
    if shown == "flat":
        assert all(1 / growth.STEEP < r < growth.STEEP for r in ratios), line
    if shown == "steep":
        assert all(r > growth.STEEP for r in ratios), line
    assert marks == (["!!"] if shown == "steep" else []), line


# The growth benchmark holds a row whose search takes more per item by a known law to a limit of its own: the
# probes of the comb, of the many holes and of the spiral to twice their time per item at N, the concentric
# circles' distance to 1.2 times its peak per item (its time to the square root of its items beyond the common
# margin), and the few probes' distance to three times its time per item at N and to no less than the common
# margin's inverse (a time per item that falls shows the probes' edges paid elsewhere; one not measured at a larger
# size, a ratio of none, says nothing of them and is flagged too). A row that grows past its limit is flagged and
# fails the run, one within it is not; the figures here are made up, the children stubbed.
COMB = "distance, comb's points to the comb"
HOLES = "distance, points in many holes"
SPIRAL = "distance, points between a spiral's turns"
CIRCLES = "distance, concentric circles"
FEW_PROBES = "distance, a few points to a polygon"
# (row, time per item at 64N against N, peak per item at 64N against N, flagged), 8N halfway between.
CASES = [
    (COMB, 1.8, 1.0, False),
    (COMB, 2.4, 1.0, True),  # within the common margin times the tree's depth, past the comb's own
    (HOLES, 1.8, 1.0, False),
    (HOLES, 2.4, 1.0, True),
    (SPIRAL, 1.8, 1.0, False),
    (SPIRAL, 2.4, 1.0, True),
    (CIRCLES, 1.0, 1.1, False),
    (CIRCLES, 1.0, 1.35, True),  # within the common margin, past the search's own
    (CIRCLES, 8.0, 1.0, False),  # the square root of its items: as its search must
    (CIRCLES, 20.0, 1.0, True),
    (FEW_PROBES, 1.0, 1.0, False),
    (FEW_PROBES, 0.75, 1.0, False),  # within the inverse of the common margin
    (FEW_PROBES, 0.5, 1.0, True),  # a time per item that falls: the probes' edges paid elsewhere
    (FEW_PROBES, 2.4, 1.0, False),  # within three times: every edge read again from memory at 64N
    (FEW_PROBES, 3.5, 1.0, True),
    (FEW_PROBES, 0.0, 1.0, True),  # no time left for the probes at 8N and 64N
    (FEW_PROBES, float("nan"), 1.0, True),  # no time measured at 8N and 64N: a ratio of none
]


@pytest.mark.parametrize("row, time_ratio, peak_ratio, flagged", CASES)
def test_a_row_is_flagged_past_its_own_limit(monkeypatch, capsys, row, time_ratio, peak_ratio, flagged):
    growth = growth_module()
    n = 500
    first = growth.items(row, n)

    def child(name, size):
        k = size / first
        at = 0 if k == 1 else (0.5 if k == 8 else 1)  # 8N halfway between N and 64N
        return (1e-6 * time_ratio ** at, 2000.0 * peak_ratio ** at)

    monkeypatch.setattr(growth, "child", child)
    assert growth.main(n, [row]) == (1 if flagged else 0)
    line = capsys.readouterr().out.splitlines()[1]
    assert line.startswith(row)
    assert ("!" in line) is flagged, line


class StepClock:
    """The stand-in's steps for the benchmark's clock: a row measured so gives the same figures on every run."""

    @staticmethod
    def process_time():
        return standin.steps() * 1e-9


# The flag rule on real rows: the probes of the holes, of the spiral, of the nested rings and between a star's
# spikes, and the few probes of a call too small for a tree, made and measured in this process with the steps for
# a clock, the build taken away as the benchmark takes it. A probe's steps grow as the tree's depth, within the
# rows' limit, unflagged; a probe that paid every hole or turn east of it, every ring about it, or every spike
# whose bounds hold it, would be flagged, and so would a few probes' steps falling to a tree's depth (a tree
# built for them).
@pytest.mark.parametrize("row", [HOLES, SPIRAL, "distance, points in nested rings",
                                 "distance, points between a star's spikes", FEW_PROBES])
def test_a_real_probe_row_measured_by_its_steps_stays_within_its_limit(monkeypatch, capsys, row, no_leak):
    growth = growth_module()
    monkeypatch.setattr(growth, "time", StepClock)
    monkeypatch.setattr(growth, "child", lambda name, n: growth.measure(name, n, 1, 0))
    # Only the steps are this row's: the peaks are of this process, which the tests before it (and, under the
    # address sanitizer, its quarantine) have set, and a peak near the floor crosses it by their noise.
    monkeypatch.setattr(growth, "growth_of_peaks", lambda peaks, items_at_n: [float("nan")] * (len(peaks) - 1))
    flagged = growth.main(200, [row])
    header, line = capsys.readouterr().out.splitlines()[:2]
    assert line.startswith(row)
    fields = line[len(row):].split()
    items, per_item, ratios = int(fields[0]), [float(f) for f in fields[1:4]], [float(f) for f in fields[4:6]]
    assert items == growth.items(row, 200) and all(f > 0 for f in per_item), line
    limits = [growth.time_limit(row, items, k) for k in (8, 64)]
    assert not any(growth.marked(row, r, limit) for r, limit in zip(ratios, limits)) and flagged == 0, line
