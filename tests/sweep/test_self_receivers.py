"""The sweep's step of receivers given themselves (self_receivers.py), in the first step's batches of fresh
interpreters with their memory bounded, what the entry guards catch watched as there; each type's calls and
the entries they reach are pinned (pins.py)."""
import pytest

from pins import check_pins
from queued_runs import Queue, first_needs
from support import memory_bound
from test_sweep import BATCHES, HEADROOM_MB, batch_codes, check_batch, kept, outcome

STEP = "self_receivers"
BATCHED = ("test_receivers_given_themselves_give_clear_errors_and_leave_nothing_alive",
           "test_each_type_given_itself_reaches_its_pinned_entries")
# The fewest calls the step makes over the package: raise it as the package grows, never lower it.
PINNED_CALLS = 16_000


@pytest.fixture(scope="module")
def self_runs(request):
    """The runs of the batches the session selected (all of them for the count), in the order its tests wait
    for them."""
    def wanted(item):
        name = getattr(item, "originalname", None)
        if name in BATCHED:
            return [tuple(item.callspec.params["keys"])]
        return [tuple(batch) for batch in BATCHES] if name == "test_the_step_makes_its_calls_over_the_package" else []

    settings, env = memory_bound(HEADROOM_MB)
    queue = Queue(batch_codes(STEP, first_needs(request, wanted), settings), env, kept)
    yield queue
    queue.close()


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_receivers_given_themselves_give_clear_errors_and_leave_nothing_alive(self_runs, keys):
    check_batch(self_runs, keys[0])


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_each_type_given_itself_reaches_its_pinned_entries(self_runs, keys):
    check_pins(STEP, keys, outcome(self_runs, keys[0]))


def test_the_step_makes_its_calls_over_the_package(self_runs):
    calls = sum(outcome(self_runs, batch[0])["calls"] for batch in BATCHES)
    assert calls >= PINNED_CALLS, "the step made %d calls" % calls
