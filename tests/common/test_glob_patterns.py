"""Glob patterns: wild cards, single characters and escapes, and patterns whose wild cards could each take any
part of a long text (matched in one pass, never by trying every split)."""
import pytest

import tarnex.terrava as tt

c = tt.common


@pytest.mark.parametrize("text, pattern, expected", [
    ("Map.txt", "*.tx?", True),
    ("Map.txt", "M*p*", True),
    ("Map.txt", "*a*b*", False),
    ("", "*", True),
    ("", "?", False),
    ("a*b", "a\\*b", True),
    ("axb", "a\\*b", False),
    ("abcabd", "*ab?", True),
    ("abab", "*ab", True),
    ("a\\", "a\\", True),
    ("a" * 20000, "*a" * 30 + "*b", False),
    ("a" * 20000 + "b", "*a" * 30 + "*b", True),
    ("ab" * 5000, "*a?" * 40 + "*c", False),
])
def test_a_pattern_matches_as_a_glob(text, pattern, expected):
    g = c.GlobOptions()
    g.wild_card, g.single_char, g.escape_char, g.match_case = "*", "?", "\\", True
    assert c.StringOperations.matches(text, pattern, g) is expected
