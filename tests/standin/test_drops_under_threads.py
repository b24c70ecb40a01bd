"""What the stand-in drops once a managed call has let its lock go (a Python object an object held, replaced; its
native data, replaced; the old value of a property or an item, set, popped, erased or cleared; an object whose
last handle is freed), each dropped while a second thread calls the same object or what it held.

The Python object dropped asks the second thread for one call and waits for it, letting the interpreter lock
go as a file's close does: every drop meets a call, whatever the machine's load. A drop made under the lock
would leave that call waiting for the lock, and the drop for the call: the case hangs, and fails by its time
limit. Each case runs in a fresh interpreter, counts the drops and the calls made during them, and ends with
no traceback on standard error and no managed object left alive."""
import json

import pytest

from support import run_clean

ROUNDS = 40

PRELUDE = """
import collections, gc, io, json, os, threading, time
import standin, tarnex.terrava as tt
go, C, cio = tt.common.formats.mapinfo.graphicalobjects, tt.common.Coordinate, tt.common.io
before = standin.live_handles(), standin.live_objects()
main = threading.current_thread()
state = {"asked": 0, "answered": 0, "elsewhere": 0, "done": False}
answers = collections.Counter()

class Waiting:
    # Dropped by the main thread: asks the worker for one call and waits until it is made.
    def __del__(self):
        if threading.current_thread() is not main:
            state["elsewhere"] += 1
            return
        state["asked"] += 1
        while state["answered"] < state["asked"] and worker.is_alive():
            time.sleep(1e-5)

def work():
    while True:
        while state["answered"] == state["asked"] and not state["done"]:
            time.sleep(1e-5)
        if state["answered"] == state["asked"]:
            return
        answers[repr(act())] += 1
        state["answered"] += 1

class Rings(Waiting, list):
    pass

def rings(*inner):
    return Rings([[C(0, 0), C(1, 0), C(1, 1), *inner]])

def region_view():
    region = go.Region()
    region.polygons = [go.Polygon(), go.Polygon()]
    return region.polygons
"""

RUN = """
worker = threading.Thread(target=work, daemon=True)
worker.start()
for _ in range(%(rounds)d):
%(each)s
%(last)s
state["done"] = True
worker.join()
%(release)s
gc.collect()
print(json.dumps({"asked": state["asked"], "answered": state["answered"], "elsewhere": state["elsewhere"],
                  "answers": dict(answers), "left": [standin.live_handles() - before[0],
                                                     standin.live_objects() - before[1]]}))
"""

# A feature read from a file holds no schema: it keeps a list as a value, held by a managed object of its own.
FEATURE = """
name = os.path.join(folder, "one.json")
with open(name, "w") as f:
    f.write('{"type": "FeatureCollection", "features": [\\n'
            '{"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}}\\n]}\\n')
layer = tt.Drivers.geo_json.open_as_geo_json_layer(name, tt.formats.geojson.GeoJsonOptions())
feature = layer[0]
"""

VIEW = "view = region_view()\nact = lambda: len(view)\n"
KEEP_RINGS = "    p = view[%s]; p.interior_rings = rings(); del p\n"
APPEND = "    view.append(go.Polygon())\n"

# (setup, one round, what follows the rounds, what the case lets go once the worker is done, the worker's answers
# by their repr): each round drops one object, the setup names the worker's call `act`.
CASES = {
    "a held Python object replaced": (
        "p = go.Polygon()\nact = lambda: len(p.interior_rings)\n",
        "    p.interior_rings = rings()", "p.interior_rings = []", "del p",
        {"1": ROUNDS - 1, "0": 1}),
    "native data replaced on disposal, the file it held let go": (
        "class File(Waiting, io.BytesIO):\n    pass\nbox = [None]\nact = lambda: box[0].is_little_endian\n",
        "    box[0] = cio.BinaryDataReader.little_endian(File(b'abcdefgh'), False)\n"
        "    box[0].__exit__(None, None, None)", "", "del box",
        {"True": ROUNDS}),
    "a property set": (
        FEATURE + "act = lambda: feature.is_value_null('a')\n",
        "    feature.set_value('a', [Waiting()])", "feature.set_value_null('a')", "del feature, layer",
        {"False": ROUNDS - 1, "True": 1}),
    "an item set": (
        VIEW, KEEP_RINGS % "0" + "    view[0] = go.Polygon()", "", "del view",
        {"2": ROUNDS}),
    "an item erased": (
        VIEW, APPEND + KEEP_RINGS % "2" + "    del view[2]", "", "del view",
        {"2": ROUNDS}),
    "an item popped": (
        VIEW, APPEND + KEEP_RINGS % "2" + "    view.pop()", "", "del view",
        {"2": ROUNDS}),
    "items cleared": (
        VIEW, APPEND + KEEP_RINGS % "0" + "    view.clear()", "", "del view",
        {"0": ROUNDS}),
    "the last handle of an object freed, while what it held is called": (
        "shared = C(0.5, 0.25)\nact = lambda: shared.x\n",
        "    p = go.Polygon(); p.interior_rings = rings(shared); del p", "", "del shared",
        {"0.5": ROUNDS}),
}


@pytest.mark.parametrize("setup, each, last, release, expected", CASES.values(), ids=list(CASES))
def test_a_drop_meets_a_call_of_another_thread(setup, each, last, release, expected, tmp_path):
    code = "folder = %r\n" % str(tmp_path) + PRELUDE + setup
    code += RUN % {"rounds": ROUNDS, "each": each, "last": last, "release": release}
    out = json.loads("\n".join(run_clean(code, timeout=60)))
    assert (out["asked"], out["answered"], out["elsewhere"]) == (ROUNDS, ROUNDS, 0)
    assert out["answers"] == expected
    assert out["left"] == [0, 0]
