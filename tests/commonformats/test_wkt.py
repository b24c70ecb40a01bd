"""The WKT helper module: the value tree of a text and the composite's count-less indexer (negative keys,
slices built as their items arrive, the managed answer past the end), its look-up groups (a str taken as a
sequence of one-character names), by-reference outputs, the leaves, tokens, the tokenizer and the writer."""
import enum
import fnmatch
import string

import pytest

import tarnex.terrava as tt
from support import COPY, TYPE_ERROR, balanced, check_failing_stub

wkt = tt.common.formats.wkt
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_Wkt.WrpCs_"
COMPOSITE_CLS = W + "WktCompo_F613816D"
KM = "tarnex.terrava.common.formats.wkt"
TEXT = 'PROJCS["x",GEOGCS["WGS 84",DATUM["D",1.5]],UNIT["m",1],AXIS[EAST]]'
TYPES = ["WktCompositeValue", "WktDateTime", "WktKeyword", "WktNumber", "WktString", "WktToken", "WktTokenizer",
         "WktValue", "WktWriter", "WktWriterOptions"]


@pytest.fixture
def projcs():
    return wkt.WktValue.create(TEXT)


def test_module_contents_and_marks():
    assert [k for k in vars(wkt) if not k.startswith("__")] == ["WktTokenType"] + TYPES
    assert wkt.__package__ == "tarnex.terrava.common.formats" and "__path__" not in vars(wkt)
    sets = {"WktCompositeValue": {tt._wrpgen._interop._IterableWrapper},
            "WktWriter": {tt._wrpgen._interop._IDisposableWrapper}}
    for name in TYPES:
        d = vars(getattr(wkt, name))
        assert d["_tarnex_clr_host"] is (Ellipsis if name == "WktToken" else None)
        assert d.get("_additional_interfaces") == sets.get(name) == d.get("_implicit_interfaces")
    assert [t.__base__ for t in (wkt.WktCompositeValue, wkt.WktNumber, wkt.WktToken)] == [wkt.WktValue, wkt.WktValue,
                                                                                         object]


def test_token_types():
    T = wkt.WktTokenType
    assert issubclass(T, enum.IntEnum) and vars(T)["_tarnex_clr_castable_obj"] is Ellipsis
    assert [(m.name, m.value) for m in T] == [
        ("INVALID", 0), ("KEYWORD", 1), ("NUMBER", 2), ("STRING", 3), ("DATE_TIME", 4), ("COMMA", 5), ("OPEN", 6),
        ("CLOSE", 7), ("SEMI_COLON", 8), ("EQUALS", 9), ("EOF", 10)]
    assert T(5) is T.COMMA


def test_a_text_becomes_a_tree_whose_elements_are_values(projcs):
    assert type(projcs) is wkt.WktCompositeValue and isinstance(projcs, wkt.WktValue)
    assert (projcs.name, projcs.count) == ("PROJCS", 4)
    items = list(projcs)
    assert len(items) == 4 and all(type(v) is wkt.WktValue for v in items)
    assert [type(x) for x in (projcs[0], projcs[1], projcs[1:2][0])] == [wkt.WktValue] * 3
    assert wkt.WktString._cast_to(projcs[0]).value.value == "x"
    geog = projcs.get_composite_value(1)
    assert type(geog) is wkt.WktCompositeValue and geog.name == "GEOGCS" and geog.parent.name == "PROJCS"
    assert projcs.to_string() == 'PROJCS["x",GEOGCS["WGS 84",DATUM["D",1.5]],UNIT["m",1],AXIS[EAST]]'
    assert wkt.WktNumber.create("A[1]").count == 1  # reached through a derived class
    with pytest.raises(TypeError, match=r"^object of type 'tarnex\.terrava\.common\.formats\.wkt\.WktCompositeValue' "
                                        r"has no len\(\)$"):
        len(projcs)


@pytest.mark.parametrize("key, error", [
    (4, (IndexError, "^list index out of range$")),
    (-1, (IndexError, "^list index out of range$")),  # asks for 2147483646
    (2147483648, (OverflowError, r"^the index \(2147483648\) is out of the INT32 range$")),
    (-2 ** 32, (OverflowError, r"^the index \(-2147483649\) is out of the INT32 range$")),  # after the addition
    (1.5, (TypeError, "^list indices must be integers or slices, not float$")),
    ("a", (TypeError, "^list indices must be integers or slices, not str$")),
])
def test_indexer_refusals(projcs, key, error, no_leak):
    with pytest.raises(error[0], match=error[1]):
        projcs[key]


def test_slices_read_their_items_as_they_arrive(projcs):
    assert projcs[True].equals(projcs[1]) and [v.to_string() for v in projcs[1:4:2]] == ['GEOGCS["WGS 84",DATUM["D",1.5]]', 'AXIS[EAST]']
    assert projcs[3:1] == [] and projcs[5:5] == []
    with balanced():
        # The slice runs to 2147483646: the managed side's answer past the end ends it, and the items read
        # so far are released with the list.
        with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentOutOfRangeException\): Index was out of "
                                               r"range\.$"):
            projcs[0:]


def test_casts_and_containment_go_to_the_managed_side(projcs):
    geog = wkt.WktCompositeValue._cast_to(projcs[1])
    assert geog.code != 0 and type(geog.value) is wkt.WktCompositeValue and geog.value.name == "GEOGCS"
    assert wkt.WktCompositeValue._cast_to(projcs[0]).code == 0  # a string is no composite
    assert wkt.WktNumber._is_assignable(projcs[0]) is False and wkt.WktString._is_assignable(projcs[0]) is True
    # No containment slot: `in` iterates and compares with the managed Equals of the elements.
    assert projcs[2] in projcs and wkt.WktNumber(1) not in projcs  # the same managed object, or another
    token = wkt.WktToken(wkt.WktTokenType.COMMA, ",", 1)
    assert wkt.WktToken._cast_as(token).code != 0 and wkt.WktToken._is_assignable(token) is True


def test_the_indices_that_reach_the_managed_side(here):
    r = here("""
import tarnex.terrava as tt
v = tt.common.formats.wkt.WktValue.create("A[1,2,3]")
for key in (-1, -2147483648, slice(1, 3), slice(3, 1), slice(-2, None)):
    try:
        v[key]
    except (IndexError, RuntimeError):
        pass
""")
    assert r.returncode == 0, r.stderr
    assert [(c[2], c[4]) for c in r.log.calls(COMPOSITE_CLS) if c[2].startswith("btp_SqGet")] == [
        ("btp_SqGetItem", "2147483646"), ("btp_SqGetItem", "-1"), ("btp_SqGetItemNoCheck", "1"),
        ("btp_SqGetItemNoCheck", "2"), ("btp_SqGetItemNoCheck", "2147483645")]


def test_get_composite_value_attempts(projcs):
    assert projcs.get_composite_value("GEOGCS", "NONE").name == "GEOGCS"  # two names
    assert projcs.get_composite_value(["UNIT"]).name == "UNIT"  # a list of names
    assert projcs.get_composite_value(2, "UNIT").name == "UNIT" and projcs.get_composite_value(2, "AXIS") is None
    assert projcs.get_composite_value(0) is None  # a string, no composite
    # A single str is a sequence of one-character names: "AB" looks for A and B, ["AB"] for AB.
    ab = wkt.WktValue.create("X[B[1],AB[2]]")
    assert ab.get_composite_value("AB").to_string() == "B[1]" and ab.get_composite_value(["AB"]).to_string() == "AB[2]"
    with pytest.raises(TypeError) as e:
        projcs.get_composite_value(1.5)
    assert e.value.args == (["can't build String from 'float'", "can't build Array value from 'float'",
                             "integer argument expected, got 'float'", "integer argument expected, got 'float'"],)


def test_try_get_composite_value_outputs(projcs):
    out = []
    assert projcs.try_get_composite_value("UNIT", out) is True and out[0].name == "UNIT"
    kept = [None, 7]
    assert projcs.try_get_composite_value(index=0, output=kept) is False and kept == [None, 7]
    assert projcs.try_get_composite_value(3, "AXIS", out) is True and out[0].name == "AXIS"
    with balanced():
        assert projcs.try_get_composite_value("DATUM", [projcs]) is False  # the input passes and is replaced
    with pytest.raises(TypeError) as e:
        projcs.try_get_composite_value("UNIT", ())
    assert e.value.args == (["argument should be empty list or list contains default value, not 'tuple'",
                             "integer argument expected, got 'str'", "integer argument expected, got 'str'"],)


def test_typed_reads_of_the_children():
    v = wkt.WktValue.create('A["s",2.5,7,K,B[1]]')
    assert (v.get_string(0), v.get_double(1), v.get_integer(2), v.get_keyword(3)) == ("s", 2.5, 7, "K")
    assert v.get_or_default_integer(2, -1) == 7 and v.get_or_default_integer(0, -1) == -1
    assert v.get_composite_value_index("b") == 4 and v.get_composite_value_index("C") == -1
    out = [1.5, "kept"]
    assert v.try_get_double(1, out) is True and out == [2.5, "kept"]
    empty = []
    assert v.try_get_double(0, empty) is False and empty == [0.0]
    with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidCastException\): The value at 0 is no WktNumber\.$"):
        v.get_double(0)
    with pytest.raises(TypeError, match=r"^argument should be empty list or list contains default value, not 'tuple'$"):
        v.try_get_double(1, ())


def test_equals_overloads_by_position_and_keyword(here):
    r = here("""
import standin, tarnex.terrava as tt
w = tt.common.formats.wkt
v = w.WktValue.create("A[1]")
n = w.WktNumber(1)
print(standin.hex_handle(standin.handle_of(v)), standin.hex_handle(standin.handle_of(n)))
print(v.equals(v), v.equals(composite=v), v.equals(other=n), n.equals(n), n.equals(other=n), n.equals(3))
e = w.WktValue._cast_to(v).value
print(standin.hex_handle(standin.handle_of(e)), e.equals(v), e.equals(o=2.5), e.equals(None))
""")
    assert r.returncode == 0, r.stderr
    handles, results, element = r.stdout.splitlines()
    composite, number = handles.split()
    assert results.split() == ["True", "True", "False", "True", "True", "False"]
    element, *element_results = element.split()
    assert element_results == ["True", "False", "False"]
    calls = [" ".join((c[1][len(W):], c[2]) + c[3:]) for c in r.log.kind("call") if c[2].endswith("_Equals")]
    # The composite and the leaf take the object overload by position; WktValue its typed one first, and its
    # object overload for what no value converter takes.
    expected = [
        ("WktCompo_F613816D", "call_000_Equals", composite, "1:" + composite),
        ("WktCompo_F613816D", "call_001_Equals", composite, composite),
        ("WktCompo_F613816D", "call_002_Equals", composite, number),
        ("WktNumbe_0BF41649", "call_000_Equals", number, "1:" + number),
        ("WktNumbe_0BF41649", "call_001_Equals", number, number),
        ("WktNumbe_0BF41649", "call_000_Equals", number, "?:0x*"),  # an int, as an object
        ("WktValue_C3A04634", "call_000_Equals", element, composite),
        ("WktValue_C3A04634", "call_001_Equals", element, "?:0x*"),
        ("WktValue_C3A04634", "call_000_Equals", element, "0x0")]
    assert len(calls) == len(expected), calls
    assert all(fnmatch.fnmatchcase(c, " ".join(e)) for c, e in zip(calls, expected)), calls


@pytest.mark.parametrize("make, cls, value", [
    ("w.WktValue.create('A[1]')", "WktCompo_F613816D", None),
    ("w.WktValue.create('A[1]')[0]", "WktValue_C3A04634", None),
    ("w.WktDateTime('2020-01-02')", "WktDateT_11FAF829", "'2020-01-02'"),
    ("w.WktKeyword('EAST')", "WktKeywo_91A55DBB", "'EAST'"),
    ("w.WktNumber(2.5)", "WktNumbe_0BF41649", "2.5"),
    ("w.WktString('s')", "WktStrin_45528857", "'s'"),
])
def test_each_value_gives_its_text_hash_value_and_equality_through_its_own_entries(here, make, cls, value):
    r = here("""
import standin, tarnex.terrava as tt
w = tt.common.formats.wkt
o = %s
print(standin.hex_handle(standin.handle_of(o)))
print(repr(o.to_string()), o.get_hash_code(), repr(getattr(o, "value", None)))
if isinstance(o, (w.WktDateTime, w.WktKeyword, w.WktNumber, w.WktString)):
    print(o.equals(o), o.equals(other=o))
""" % make)
    assert r.returncode == 0, r.stderr
    handle, printed, *equal = r.stdout.splitlines()
    text = {"WktCompo_F613816D": "'A[1]'", "WktValue_C3A04634": "'1'", "WktNumbe_0BF41649": "'2.5'",
            "WktStrin_45528857": "'\"s\"'"}
    assert printed == "%s 0 %s" % (text.get(cls, value), value)
    entries = ["call_000_ToString", "call_000_GetHashCode"] + (["get_Value"] if value else [])
    assert [c[2:] for c in r.log.calls(W + cls) if c[2] in entries] == [(e, handle) for e in entries]
    if value:  # a leaf: the object overload by position, the value one by keyword
        assert equal == ["True True"]
        assert [c[2:] for c in r.log.calls(W + cls) if c[2].endswith("_Equals")] == [
            ("call_000_Equals", handle, "1:" + handle), ("call_001_Equals", handle, handle)]


def test_leaves():
    assert wkt.WktNumber(3).value == 3.0 and wkt.WktNumber(value=2.5).to_string() == "2.5"
    assert wkt.WktString(None).value is None and wkt.WktKeyword("EAST").to_string() == "EAST"
    assert wkt.WktDateTime("2020-01-01").value == "2020-01-01"
    for bad in (True, "3"):
        with pytest.raises(TypeError, match=r"^numeric argument expected, got '%s'$" % type(bad).__name__):
            wkt.WktNumber(bad)
    with pytest.raises(TypeError, match=r"^can't build String from 'int'$"):
        wkt.WktString(1)


def test_tokens_and_the_tokenizer():
    T = wkt.WktTokenType
    assert wkt.WktToken().text is None and wkt.WktToken().type is T.INVALID
    t = wkt.WktToken(text="AXIS", position=3, type=T.KEYWORD)
    assert (t.type, t.text, t.position) == (T.KEYWORD, "AXIS", 3) and t.is_keyword_with_text("axis")
    assert t.equals(wkt.WktToken(T.KEYWORD, "AXIS", 3)) and not t.equals(wkt.WktToken())
    with pytest.raises(TypeError) as e:
        wkt.WktToken(1, "AXIS", 3)
    assert e.value.args == (["can't build WktTokenType value from 'int'",
                             "function takes at most 0 arguments (3 given)"],)
    with pytest.raises(TypeError, match=r"^can't build WktToken value from 'NoneType'$"):
        t.equals(None)
    tokenizer = wkt.WktTokenizer('A["b", 1]')
    assert type(tokenizer.current_token) is wkt.WktToken  # a value type: its default before the first read
    seen = []
    while not seen or seen[-1][0] is not T.EOF:
        assert tokenizer.extract_next_token() is None
        token = tokenizer.current_token
        seen.append((token.type, token.text, token.position))
    assert seen == [(T.KEYWORD, "A", 0), (T.OPEN, "[", 1), (T.STRING, "b", 2), (T.COMMA, ",", 5), (T.NUMBER, "1", 7),
                    (T.CLOSE, "]", 8), (T.EOF, "", 9)]


@pytest.mark.parametrize("unit", list(" \t\n\x0b\x0c\r\x1c\x1f\xa0\x85\u2028\u3000"), ids=lambda u: hex(ord(u)))
def test_white_space_between_tokens_is_the_c_locales(unit):
    # string.whitespace is the "C" locale's, as every reader of the stand-in has it; any other unit is a token.
    text = "A[%s1,%s2%s]%s" % ((unit,) * 4)
    if unit in string.whitespace:
        v = wkt.WktValue.create(text)
        assert (v.count, v.get_double(0), v.get_double(1)) == (2, 1.0, 2.0)
    else:
        with pytest.raises(RuntimeError, match=r"^Proxy error\(FormatException\): Unexpected token at position 2\.$"):
            wkt.WktValue.create(text)


def test_the_writer_takes_an_int_number_through_its_double_overload(here):
    r = here("""
import standin, _standin_probe as probe, tarnex.terrava as tt
w = tt.common.formats.wkt
writer = standin.new_wrapped(w.WktWriter, "Tarnex.Terrava.Common.Formats.Wkt.WktWriter")
with writer as same:
    writer.write_number(5); writer.write_number(number=2.5); writer.write_composite_start("A")
    writer.write_keyword(keyword="K"); writer.write_string("s"); writer.write_composite_end()
    writer.write_number(2 ** 64 - 1)
    print(same is writer, type(writer.options).__name__)
    for number in (2 ** 64, -2 ** 63 - 1, True):
        try:
            writer.write_number(number)
        except TypeError as e:
            print(e.args)
""")
    assert r.returncode == 0, r.stderr
    # No value reaches the Int32 overload: a number the double one refuses is beyond 64 bits, or no number.
    assert r.stdout.splitlines() == [
        "True WktWriterOptions", str((["int too big to convert", "Python int too large to convert to C long"],)),
        str((["can't convert negative int to unsigned", "Python int too large to convert to C long"],)),
        str((["numeric argument expected, got 'bool'", "integer argument expected, got 'bool'"],))]
    assert [(c[2],) + c[4:] for c in r.log.calls(W + "WktWrite_CF87E0B3") if c[2].startswith(("call_", "get_"))] == [
        ("call_000_WriteNumber", "5"), ("call_000_WriteNumber", "2.5"), ("call_000_WriteCompositeStart", "'A'"),
        ("call_000_WriteKeyword", "'K'"), ("call_000_WriteString", "'s'"), ("call_000_WriteCompositeEnd",),
        ("call_000_WriteNumber", repr(2.0 ** 64)), ("get_Options",)]


def test_writer_options():
    o = wkt.WktWriterOptions()
    o.use_square_brackets, o.force_uppercase_keywords, o.dispose_writer = True, False, True
    assert (o.use_square_brackets, o.force_uppercase_keywords, o.dispose_writer) == (True, False, True)
    with pytest.raises(TypeError, match=r"^can't build bool from 'int'$"):
        o.dispose_writer = 1
    with pytest.raises(TypeError, match="^cannot delete the property 'use_square_brackets' of "
                                        r"'tarnex\.terrava\.common\.formats\.wkt\.WktWriterOptions' objects$"):
        del o.use_square_brackets


@pytest.mark.parametrize("missing, use, chained", [
    (W + "WktValue_C3A04634:btp_IsAssignable", "w.WktNumber(1)", True),
    (W + "WktValue_C3A04634:btp_IsAssignable", "w.WktTokenizer('a')", None),
    ("Tarnex.WrpGen.Generic.SiApiEnumerable_C3A04634:GetEnumerator", "w.WktValue.create('A[1]')", True),
    ("Tarnex.WrpGen.Generic.SiApiEnumerable_C3A04634:GetEnumerator", "w.WktString('a')", None),
    ("Tarnex.WrpGen.Interop.SiApiDisposable:btp_IsAssignable", "w.WktWriter._type_of()", True),
])
def test_a_failing_dependency_fails_its_dependents_chained(run, missing, use, chained):
    check_failing_stub(run, missing, "import tarnex.terrava as tt\nw = tt.common.formats.wkt", use, chained)


@pytest.mark.parametrize("setup, lines", [
    ("poison(c.init_module('wkt').WktCompositeValue, '_additional_interfaces')",
     [TYPE_ERROR % (-1017, KM + ".WktCompositeValue"), "LookupError: refused _additional_interfaces"]),
    ("poison(c.init_module('wkt').WktToken, '_tarnex_clr_host')",
     [TYPE_ERROR % (-1016, KM + ".WktToken"), "LookupError: refused _tarnex_clr_host"]),
    ("c.refuse_addition('WktTokenType')",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.WktTokenType>" % (KM, KM),
      "LookupError: refused WktTokenType"]),
])
def test_a_failing_step_of_the_copy_ends_the_module_with_the_step_code(run, setup, lines):
    r = run(COPY % (setup, "wkt"), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines

