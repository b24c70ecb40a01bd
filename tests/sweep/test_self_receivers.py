"""The sweep's step of receivers given themselves (self_receivers.py), in the first step's batches of fresh
interpreters with their memory bounded."""
import concurrent.futures

import pytest

import standin
from test_sweep import BATCHES, CODE, HERE, JOBS, bounded, check_batch

NAME = "test_receivers_given_themselves_give_clear_errors_and_leave_nothing_alive"


@pytest.fixture(scope="module")
def self_runs(request):
    """The runs of the batches the session selected, started at once and run JOBS at a time."""
    selected = [item.callspec.params["keys"] for item in request.session.items
                if getattr(item, "originalname", None) == NAME]
    settings, env = bounded()
    pool = concurrent.futures.ThreadPoolExecutor(JOBS)
    runs = {batch[0]: pool.submit(standin.run, CODE % dict(settings, here=HERE, step="self_receivers", keys=batch),
                                  env_overrides=env, log=False, timeout=900)
            for batch in selected}
    yield runs
    for run in runs.values():
        run.cancel()
    pool.shutdown(wait=True)


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_receivers_given_themselves_give_clear_errors_and_leave_nothing_alive(self_runs, keys):
    # Module functions have no receiver: a batch of them alone makes no call.
    check_batch(self_runs[keys[0]], calls=False)
