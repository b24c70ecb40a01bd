"""A BomStream reads its first bytes ahead to find a byte order mark: a seek from the current position counts
from where its reader is, not from where the stream under it is."""
import io

import pytest

import tarnex.terrava as tt


@pytest.mark.parametrize("data, start", [(b"abcdef", 0), (b"\xef\xbb\xbfabcdef", 3), (b"\xff\xfeabcdef", 2)],
                         ids=["no mark", "UTF-8 mark", "UTF-16 mark"])
def test_a_seek_from_the_current_position_counts_from_the_reader(data, start):
    s = tt.common.io.BomStream(io.BytesIO(data))
    assert (s.tell(), s.read(1)) == (start, b"a")
    assert (s.seek(1, io.SEEK_CUR), s.read(1)) == (start + 2, b"c")
    assert (s.seek(-2, io.SEEK_CUR), s.read(2)) == (start + 1, b"bc")
    assert (s.seek(-1, io.SEEK_END), s.read()) == (start + 5, b"f")
