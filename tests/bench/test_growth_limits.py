"""The growth benchmark holds a row whose search takes more per item by a known law to a limit of its own: the
comb's probes to twice their time per item at N, the concentric circles' distance to 1.2 times its peak per item
(its time to the square root of its items beyond the common margin). A row that grows past its limit is flagged
and fails the run, one within it is not; the figures here are made up, the children stubbed."""
import os
import sys

import pytest

BENCH = os.path.join(os.path.dirname(__file__), "..", "..", "bench")


def growth_module():
    sys.path.insert(0, BENCH)
    try:
        import bench_growth
    finally:
        sys.path.remove(BENCH)
    return bench_growth


COMB = "distance, comb's points to the comb"
CIRCLES = "distance, concentric circles"
# (row, time per item at 64N against N, peak per item at 64N against N, flagged), 8N halfway between.
CASES = [
    (COMB, 1.8, 1.0, False),
    (COMB, 2.4, 1.0, True),  # within the common margin times the tree's depth, past the comb's own
    (CIRCLES, 1.0, 1.1, False),
    (CIRCLES, 1.0, 1.35, True),  # within the common margin, past the search's own
    (CIRCLES, 8.0, 1.0, False),  # the square root of its items: as its search must
    (CIRCLES, 20.0, 1.0, True),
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
