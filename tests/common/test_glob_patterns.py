"""Glob patterns: wild cards, single characters and escapes, and patterns whose wild cards could each take any
part of a long text (matched in one pass, never by trying every split)."""
import json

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
])
def test_a_pattern_matches_as_a_glob(text, pattern, expected):
    assert c.StringOperations.matches(text, pattern, options()) is expected


def options():
    g = c.GlobOptions()
    g.wild_card, g.single_char, g.escape_char, g.match_case = "*", "?", "\\", True
    return g


CHILD = """
import json, tarnex.terrava as tt
g = tt.common.GlobOptions()
g.wild_card, g.single_char, g.escape_char, g.match_case = "*", "?", "\\\\", True
print(json.dumps(tt.common.StringOperations.matches(%r, %r, g)))
"""


# Each in a fresh interpreter with a time limit: a matcher that tried every split would never end, and would
# hold the interpreter's lock while it tried.
@pytest.mark.parametrize("text, pattern, expected", [
    ("a" * 20000, "*a" * 30 + "*b", False),
    ("a" * 20000 + "b", "*a" * 30 + "*b", True),
    ("ab" * 5000, "*a?" * 40 + "*c", False),
], ids=["no b after many a", "a b after many a", "no c after many ab"])
def test_a_pattern_whose_wild_cards_could_take_any_split_matches_at_once(run, text, pattern, expected):
    r = run(CHILD % (text, pattern), log=False, timeout=60)
    assert r.returncode == 0, r.stderr
    assert json.loads(r.stdout) is expected
