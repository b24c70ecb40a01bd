"""Fixtures of the rendering tests: the managed calls that a block of this interpreter reached."""
import pytest

import support


@pytest.fixture
def logged():
    """`with logged() as log:` fills `log` with the stand-in log lines of the calls made in the block, for
    objects that need no fresh interpreter (see support.run_here for code given as text)."""
    return support.logged
