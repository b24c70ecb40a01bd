"""What the MapInfo tests share: the managed calls that a test's own code reaches, read from the stand-in log
of this interpreter, with the test's handles and watched references balanced."""
import pytest

import support


class Reached:
    """The calls logged since the object was made."""

    def __init__(self):
        self._start = support.log_mark()

    of = staticmethod(support.logged_handle)

    def calls(self, cls, entries=None):
        """(entry, arguments...) of the calls of wrapper class `cls`, of the given entries only (all but the
        btp_ helpers by default)."""
        return [c[2:] for c in support.log_since(self._start).calls(cls)
                if (c[2] in entries if entries is not None else not c[2].startswith("btp_"))]


@pytest.fixture
def reached():
    with support.balanced():
        yield Reached()

