"""Fixtures of the rendering tests: the managed calls that a block of this interpreter reached."""
import contextlib
import os

import pytest

import standin
import support


@contextlib.contextmanager
def _logged():
    start = os.path.getsize(support.HERE_LOG)
    log = standin.Log()
    yield log
    with open(support.HERE_LOG, encoding="utf-8", errors="surrogateescape") as f:
        f.seek(start)
        log.extend(tuple(line.rstrip("\n").split("\t")) for line in f if line.strip("\n"))


@pytest.fixture
def logged():
    """`with logged() as log:` fills `log` with the stand-in log lines of the calls made in the block, for
    objects that need no fresh interpreter (see support.run_here for code given as text)."""
    return _logged
