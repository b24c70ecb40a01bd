"""The sweep's step of receivers given themselves (self_receivers.py), in the first step's batches of fresh
interpreters with their memory bounded, what the entry guards catch watched as there; each type's calls and
the entries they reach are pinned (pins.py)."""
import concurrent.futures

import pytest

import standin
from pins import check_pins
from support import memory_bound
from test_sweep import BATCHES, CODE, HEADROOM_MB, HERE, JOBS, check_batch, outcome

STEP = "self_receivers"
BATCHED = ("test_receivers_given_themselves_give_clear_errors_and_leave_nothing_alive",
           "test_each_type_given_itself_reaches_its_pinned_entries")
# The fewest calls the step makes over the package: raise it as the package grows, never lower it.
PINNED_CALLS = 16_000


@pytest.fixture(scope="module")
def self_runs(request):
    """The runs of the batches the session selected (all of them for the count), started at once and run
    JOBS at a time."""
    names = {getattr(item, "originalname", None) for item in request.session.items}
    selected = {tuple(item.callspec.params["keys"]) for item in request.session.items
                if getattr(item, "originalname", None) in BATCHED}
    if "test_the_step_makes_its_calls_over_the_package" in names:
        selected = {tuple(batch) for batch in BATCHES}
    settings, env = memory_bound(HEADROOM_MB)
    pool = concurrent.futures.ThreadPoolExecutor(JOBS)
    runs = {batch[0]: pool.submit(standin.run, CODE % dict(settings, here=HERE, step=STEP, keys=list(batch)),
                                  env_overrides=env, log=False, timeout=900, guard_lines=True)
            for batch in sorted(selected)}
    yield runs
    for run in runs.values():
        run.cancel()
    pool.shutdown(wait=True)


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_receivers_given_themselves_give_clear_errors_and_leave_nothing_alive(self_runs, keys):
    check_batch(self_runs[keys[0]])


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_each_type_given_itself_reaches_its_pinned_entries(self_runs, keys):
    check_pins(STEP, keys, outcome(self_runs[keys[0]]))


def test_the_step_makes_its_calls_over_the_package(self_runs):
    calls = sum(outcome(self_runs[batch[0]])["calls"] for batch in BATCHES)
    assert calls >= PINNED_CALLS, "the step made %d calls" % calls
