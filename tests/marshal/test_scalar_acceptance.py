"""The acceptance tests of the scalar families (Boolean, the integers, Single and Double) answer exactly: an
overload group skips by them, so an answer of "unknown" where the rule knows costs a parse, and one of
"accepted" or "refused" is a promise its converter keeps."""
import enum

import pytest

import _terrava_testcapi as capi

FAMILIES = capi.arg_families()
PLAIN = 0
RANGES = {
    "Int8": (-2**7, 2**7 - 1), "UInt8": (0, 2**8 - 1), "Int16": (-2**15, 2**15 - 1), "UInt16": (0, 2**16 - 1),
    "Int32": (-2**31, 2**31 - 1), "UInt32": (0, 2**32 - 1), "Int64": (-2**63, 2**63 - 1), "UInt64": (0, 2**64 - 1),
}
SIGNED_64 = RANGES["Int64"]


class Colour(enum.IntEnum):
    RED = 1


class MyInt(int):
    pass


class MyFloat(float):
    pass


VALUES = [True, False, 0, -1, 127, 128, -128, -129, 255, 256, 2**15 - 1, 2**15, -2**15 - 1, 2**16 - 1, 2**16,
          2**31 - 1, 2**31, -2**31, -2**31 - 1, 2**32 - 1, 2**32, 2**63 - 1, 2**63, -2**63, -2**63 - 1, 2**64 - 1,
          2**64, -2**64, Colour.RED, MyInt(5), 0.5, MyFloat(1.5), "1", b"1", None, object()]


def expected(family, value):
    """The rule: a Boolean takes bools only; no other scalar takes a bool; an int subclass (an enumeration
    member) is left to converting; an exact int is taken within the range, and above the signed 64-bit
    range only converting tells for UInt64 and Double; Double takes floats and the ints of that range."""
    if family == "Bool":
        return "accepted" if type(value) is bool else "refused"
    if isinstance(value, bool):
        return "refused"
    if isinstance(value, int) and type(value) is not int:
        return "unknown"
    if type(value) is not int:
        return "accepted" if family == "Float" and isinstance(value, float) else "refused"
    if value > SIGNED_64[1]:
        return "unknown" if family in ("UInt64", "Float") else "refused"
    low, high = RANGES.get(family, SIGNED_64)
    return "accepted" if low <= value <= high else "refused"


@pytest.mark.parametrize("family", ["Bool", "Float"] + list(RANGES))
def test_a_scalar_test_answers_what_the_rule_says(family):
    answers = [capi.accept_test(FAMILIES.index(family), PLAIN, value, None)[0] for value in VALUES]
    assert answers == [expected(family, value) for value in VALUES]
