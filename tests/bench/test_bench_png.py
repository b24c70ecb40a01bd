"""The PNG benchmark prints its row of figures, the reader's peak measured in the interpreter that holds it and
never one it inherits, and fails its run, marking the row, when the reader is slower than the walk or holds
more than twice the file."""
import json
import os
import subprocess
import sys
import textwrap

import pytest

import standin

BENCH = os.path.join(os.path.dirname(__file__), "..", "..", "bench")
SCRIPT = os.path.join(BENCH, "bench_png.py")


def run(args, folder):
    env = dict(standin.environment(), TMPDIR=str(folder))  # what the benchmark writes, it writes there
    with standin.watched(env):
        return subprocess.run([sys.executable] + args, capture_output=True, text=True, timeout=300, env=env)


def test_the_row_gives_both_times_and_the_peak_over_the_file_and_the_status_its_marks(tmp_path):
    r = run([SCRIPT, "4"], tmp_path)
    assert r.returncode in (0, 1), r.stderr
    lines = r.stdout.splitlines()
    assert lines[0].split() == ["PNG", "image,", "read", "and", "saved", "MB", "reader", "ms", "walk", "ms", "peak",
                                "/", "file"]
    assert lines[1].startswith("noise, IDATs of 8 KiB ")
    figures = lines[1][len("noise, IDATs of 8 KiB"):].split()
    size, reader_ms, walk_ms, peak = map(float, figures[:4])
    assert size == pytest.approx(4.0, abs=0.1) and reader_ms > 0 and walk_ms > 0 and 0 <= peak
    assert (r.returncode == 1) == (figures[4:] == ["!"]) == (len(lines) > 2)


def test_the_peak_is_the_readers_own_not_one_its_child_inherits(tmp_path):
    # A parent that once held 400 MB: a child's ru_maxrss starts there, its own high-water mark does not.
    source = tmp_path / "photo.png"
    code = textwrap.dedent("""
        import json, subprocess, sys
        sys.path.insert(0, %r)
        import bench_png
        with open(%r, "wb") as f:
            f.write(bench_png.photo(4 * 10 ** 6))
        held = bytearray(400 * 2 ** 20)
        held[::4096] = b"x" * len(held[::4096])
        del held
        r = subprocess.run([sys.executable, %r, "--child", %r, %r], capture_output=True, text=True, check=True)
        print(r.stdout)
        """) % (BENCH, str(source), SCRIPT, str(source), str(tmp_path / "saved.png"))
    r = run(["-c", code], tmp_path)
    assert r.returncode == 0, r.stderr
    reader, walk, peak = json.loads(r.stdout)
    assert reader > 0 and walk > 0 and 0 <= peak < 3 * os.path.getsize(source)


@pytest.mark.parametrize("reader, walk, peak, failures", [
    (0.5, 1.0, 2000, []),
    (1.0, 1.0, 2000, []),  # as fast as the walk, twice the file: the last that pass
    (1.001, 1.0, 1000, ["the reader is slower than the walk"]),
    (0.5, 1.0, 2001, ["the reader's peak is above twice the file"]),
    (2.0, 1.0, 3000, ["the reader is slower than the walk", "the reader's peak is above twice the file"]),
])
def test_the_run_fails_when_the_reader_is_slower_than_the_walk_or_holds_more_than_twice_the_file(
        reader, walk, peak, failures):
    sys.path.insert(0, BENCH)
    try:
        import bench_png
    finally:
        sys.path.remove(BENCH)
    assert bench_png.verdict(reader, walk, peak, 1000) == failures
