"""A long loop over a few representative members: the resident memory and the live handles do not grow."""
import json
import os

SOAK = """
import gc, json, os, standin, tarnex.terrava as tt

def resident():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")

layer = standin.add_new_items(tt.VectorLayer.open("a.json", tt.Drivers.geo_json), "Tarnex.Terrava.Feature", 3)
extent = tt.Extent(0.0, 0.0, 2.0, 1.0, None)
extent.x_max = 2.5
driver = tt.Drivers.geo_json

def failing():
    try:
        driver.open_layer(5)
    except TypeError:
        return True

members = [
    ("getter", lambda: extent.x_max),
    ("group", lambda: tt.FileDriver.open_layer(driver, "a.json", None)),  # FileDriver's own group
    ("indexer slice", lambda: layer[0:2]),
    ("iteration", lambda: list(layer)),
    ("failing call", failing),
]
results = {}
def rounds(n):
    for _ in range(n):
        for name, call in members:
            results[name] = call()

rounds(2000)  # warm-up: caches, free lists and the allocator's arenas settle
gc.collect()
memory, handles = resident(), standin.live_handles()
rounds(%d)
gc.collect()
print(json.dumps({"growth": resident() - memory, "handles": [handles, standin.live_handles()],
                  "x_max": results["getter"], "slice": len(results["indexer slice"]),
                  "items": len(results["iteration"]), "failed": results["failing call"],
                  "layer": type(results["group"]).__name__}))
"""

CALLS = 100_000


def test_a_hundred_thousand_calls_leave_nothing_behind(run):
    r = run(SOAK % (CALLS // 5), log=False, timeout=600)
    assert r.returncode == 0, r.stderr
    out = json.loads(r.stdout)
    assert out["handles"][0] == out["handles"][1]
    assert (out["x_max"], out["slice"], out["items"], out["failed"], out["layer"]) == (2.5, 2, 3, True, "VectorLayer")
    # Under the address sanitizer freed memory waits in quarantine: only the handles tell there.
    if "ASAN_OPTIONS" not in os.environ:
        assert out["growth"] < 1 << 20, "resident memory grew by %d bytes" % out["growth"]
