"""The cyclic collector while the module starts: held off for the start where it was running (the thousands of
objects the start makes are all kept, so a pass among them finds nothing), let run again after it, on a start
that fails too, and left off where it was off. Counted in a fresh interpreter through gc.callbacks."""
import json

import pytest

import standin

# The child counts the passes that start while the package's extension module is being made (its loader's
# create_module on the stack), and notes whether the collector runs when the start imports tarnex.brunol (a
# lookup the start makes half-way, seen by a finder of its own that finds nothing).
CHILD = r"""
import gc, json, sys

def making_the_module():
    f = sys._getframe(1)
    while f is not None:
        if f.f_code.co_name == "create_module" and getattr(f.f_locals.get("spec"), "name", None) == "tarnex.terrava":
            return True
        f = f.f_back
    return False

passes, looked_up = [], []

def watch(phase, info):
    if phase == "start" and making_the_module():
        passes.append(info["generation"])

class Finder:
    def find_spec(self, name, path=None, target=None):
        if name == "tarnex.brunol":
            looked_up.append({"in start": making_the_module(), "collector on": gc.isenabled()})
        return None

if %(disabled)r:
    gc.disable()
sys.meta_path.insert(0, Finder())
gc.callbacks.append(watch)
try:
    import tarnex.terrava
    outcome = "imported"
except ImportError:
    outcome = "ImportError"
gc.callbacks.remove(watch)
print(json.dumps({"outcome": outcome, "passes": passes, "looked up": looked_up, "collector on": gc.isenabled()}))
"""

# (case, the collector off before the import, the environment, the import's outcome)
CASES = [("running", False, None, "imported"), ("off", True, None, "imported"),
         ("failing start", False, {"TARNEX_STANDIN_IMPORT_FAIL": "brunol"}, "ImportError")]


def imported(disabled, env):
    r = standin.run(CHILD % {"disabled": disabled}, env_overrides=env)
    assert r.returncode == 0, r.stderr[-3000:]
    return json.loads(r.stdout.strip().splitlines()[-1])


@pytest.mark.parametrize("case, disabled, env, outcome", CASES, ids=[c[0] for c in CASES])
def test_the_collector_is_held_off_while_the_module_starts(case, disabled, env, outcome):
    report = imported(disabled, env)
    assert report["outcome"] == outcome
    assert report["looked up"] == [{"in start": True, "collector on": False}]
    # once the start has returned, the interpreter may still make objects of its own before the loader
    # returns: at most that one young pass, where without the pause there are dozens of every generation
    assert len(report["passes"]) <= (0 if disabled else 1), report["passes"]
    assert set(report["passes"]) <= {0}
    assert report["collector on"] is (not disabled)
