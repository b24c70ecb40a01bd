"""The sweep's batches run in fresh interpreters, a few at a time, started in the order the session's tests wait
for them: when a test waits for its batch, the batches before it are done (the tests before it waited for them),
so that it waits for its own batch's work alone, never for batches queued ahead of it, and its time limit is its
own work's. A run that would wait behind batches no earlier test waited for fails at once, by name."""
import concurrent.futures
import os
import time

import standin
import support

# How many batches run side by side: a quarter of the processors this process may use (TARNEX_SWEEP_JOBS
# overrides it).
JOBS = int(os.environ.get("TARNEX_SWEEP_JOBS", 0)) or max(1, len(os.sched_getaffinity(0)) // 4)


def first_needs(request, wanted):
    """The keys the session's tests wait for, in the order the first of them waits: `wanted(item)` gives the
    keys of one test item."""
    order = {}
    for item in request.session.items:
        for key in wanted(item):
            order.setdefault(key, None)
    return list(order)


class Queue:
    """The runs of `codes` ({key: code}, in the order their tests wait for them), JOBS at a time. Of each finished
    run only `keep(run)` is held, what its tests read: the runs end long before the last test that reads them, and
    what a batch prints and logs whole (a line per managed call) would add up over the package."""

    def __init__(self, codes, env, keep):
        self.order = list(codes)
        self.pool = concurrent.futures.ThreadPoolExecutor(JOBS)
        self.started = {}
        self.runs = {key: self.pool.submit(self._run, key, code, env, keep) for key, code in codes.items()}

    def _run(self, key, code, env, keep):
        self.started[key] = time.monotonic()
        return keep(standin.run(code, env_overrides=env, log=False, timeout=support.CHILD_LIMIT, guard_lines=True))

    def result(self, key):
        """The finished run of `key`, once every run queued before it has started: a test waits for no work
        but its own."""
        ahead = [k for k in self.order[:self.order.index(key)] if k not in self.started]
        assert not ahead, ("the run of %s waits behind %d runs queued ahead of it that no earlier test waited for "
                           "(the first: %s)" % (key, len(ahead), ahead[0]))
        return self.runs[key].result()

    def close(self):
        """Drops the runs not started yet and waits for those running."""
        for run in self.runs.values():
            run.cancel()
        self.pool.shutdown(wait=True)
