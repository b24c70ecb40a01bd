"""The type, cast and assignability methods of the generic wrapper types."""
import _standin_probe as probe
import pytest

import standin
import tarnex.terrava as tt

g = tt._wrpgen._generic


def doubles(values=(1.0, 2.0)):
    return probe.wrap_collection(g._IReadOnlyListWrapper_1BA766B5,
                                 probe.collection_new("Tarnex.Tests.GenericItems", list(values)))


def test_type_of_names_the_closed_managed_type_on_the_type_and_on_an_object():
    v = doubles()
    assert str(g._IReadOnlyListWrapper_1BA766B5._type_of()) == str(v._type_of())
    assert "IReadOnlyList`1[System.Double]" in str(v._type_of())
    assert "IEnumerator`1[Tarnex.Terrava.Common.Coordinate]" in str(g._IterWrapper_62BB5C86._type_of())


def test_is_assignable_asks_the_managed_side_only_about_wrappers():
    t = g._IReadOnlyListWrapper_1BA766B5
    for plain in (None, 5, [1.0], "x"):
        assert t._is_assignable(plain) is False
    assert t._is_assignable(doubles()) is False  # a plain managed object that implements nothing
    standin.control().standin_define_type(b"Tarnex.Tests.DoubleList", 0, None,
                                          b"System.Collections.Generic.IReadOnlyList`1[System.Double]", 0)
    assert t._is_assignable(probe.wrap_collection(g._IterableWrapper_1BA766B5,
                                                  probe.collection_new("Tarnex.Tests.DoubleList", []))) is True


def test_casts_wrap_the_managed_answer_as_the_type_itself():
    t = g._IReadOnlyListWrapper_1BA766B5
    standin.control().standin_define_type(b"Tarnex.Tests.DoubleList2", 0, None,
                                          b"System.Collections.Generic.IReadOnlyList`1[System.Double]", 0)
    source = probe.wrap_collection(g._IterableWrapper_1BA766B5, probe.collection_new("Tarnex.Tests.DoubleList2", [4.0]))
    for cast in (t._cast_to, t._cast_as):
        result = cast(source)
        assert result.code == 1 and type(result.value) is t and list(result.value) == [4.0]
        assert result.value is not cast(source).value  # a new wrapper for every answer
    for refused in (t._cast_to(None), t._cast_as(None), t._cast_to(5), t._cast_as([1.0]), t._cast_to(doubles())):
        assert refused.code == 0 and refused.value is None
    assert doubles()._cast_from(object()).code == 0
    with pytest.raises(TypeError, match="^cannot convert from  'int' to "
                                        "'tarnex.terrava._wrpgen._generic._IReadOnlyListWrapper_1BA766B5'$"):
        t._reinterpret_obj(3)
