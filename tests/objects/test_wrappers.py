"""Wrapper objects of both families: identity, string form, hash, comparison, construction, get_type and
the release of their handles."""
import gc
import sys

import pytest

import _terrava_testcapi as capi
import standin
import support

FAMILIES = [capi.RefObject, capi.ValObject]


@pytest.fixture(params=FAMILIES, ids=["reference", "value"])
def family(request):
    return request.param


def wrap(family, new_handle, type_name="Tarnex.Test.Thing"):
    return capi.new_wrapper(family, new_handle(type_name, value=family is capi.ValObject))


def test_two_wrappers_of_one_object_are_equal_and_hash_alike(family, new_handle, control):
    a = wrap(family, new_handle)
    b = capi.new_wrapper(family, control.standin_dup_handle(capi.handle_of(a)))
    other = wrap(family, new_handle)
    assert a is not b
    assert (a == b, a != b, hash(a) == hash(b)) == (True, False, True)
    assert (a == other, a != other) == (False, True)


def test_comparison_with_itself_none_and_foreign_objects(family, new_handle):
    a = wrap(family, new_handle)
    assert a == a and not (a != a)
    assert (a == None, a != None) == (False, True)  # noqa: E711  a null reference on the managed side
    assert (a == 5, a != 5) == (False, True)  # NotImplemented: identity decides
    name = "_terrava_testcapi." + family.__name__
    with pytest.raises(TypeError, match="^'<' not supported between instances of '%s' and '%s'$" % (name, name)):
        a < a


def test_string_form_is_the_managed_to_string(family, new_handle, control):
    a = wrap(family, new_handle, "Tarnex.Test.Printable")
    assert repr(a) == str(a) == "Tarnex.Test.Printable"
    control.standin_set_behaviour(capi.handle_of(a), b"tostring=caf\xc3\xa9 \xe2\x82\xac")
    assert str(a) == "caf\u00e9 \u20ac"


def test_string_form_when_to_string_reports_failure_without_raising(family, new_handle, control):
    a = wrap(family, new_handle)
    control.standin_set_behaviour(capi.handle_of(a), b"tostring_zero")
    assert repr(a) == "<%s object at 0x%x>" % (family.__name__.join(["_terrava_testcapi.", ""]), id(a))


def test_managed_failures_of_the_slots_become_runtime_errors(family, new_handle, control):
    a = wrap(family, new_handle)
    h = capi.handle_of(a)
    for behaviour, action, text in [(b"tostring_throw", repr, "ToString failed"),
                                    (b"hash_throw", hash, "GetHashCode failed"),
                                    (b"equals_throw", lambda x: x == None, "Equals failed")]:  # noqa: E711
        control.standin_set_behaviour(h, b"clear")
        control.standin_set_behaviour(h, behaviour)
        with pytest.raises(RuntimeError, match="Proxy error\\(InvalidOperationException\\): " + text):
            action(a)


@pytest.mark.parametrize("code, expected", [(-1, -2), (0, 0), (7, 7), (-7, -7), (2147483647, 2147483647)])
def test_hash_is_the_managed_hash_code(family, new_handle, control, code, expected):
    a = wrap(family, new_handle)
    control.standin_set_behaviour(capi.handle_of(a), b"hash=%d" % code)
    assert hash(a) == expected


def test_get_type_gives_the_reflection_type(family, new_handle):
    import tarnex.morvane
    t = wrap(family, new_handle, "Tarnex.Test.Typed").get_type()
    assert type(t) is tarnex.morvane.Type
    assert t.full_name == "Tarnex.Test.Typed"


def test_get_type_failure(family, new_handle, control):
    a = wrap(family, new_handle)
    control.standin_set_behaviour(capi.handle_of(a), b"gettype_throw")
    with pytest.raises(RuntimeError, match="GetType failed"):
        a.get_type()


def test_wrapper_releases_its_handle_when_it_goes(family, new_handle, control):
    a = wrap(family, new_handle)
    h = capi.handle_of(a)
    assert control.standin_is_live(h)
    del a
    gc.collect()
    assert not control.standin_is_live(h)


def test_null_handle_wrapper(family):
    # T.__new__(T) holds no handle: members reach the managed side with null, which refuses it.
    a = family.__new__(family)
    assert capi.handle_of(a) == 0
    for action in (repr, hash, lambda x: x == capi.ValObject.__new__(capi.ValObject), lambda x: x.get_type()):
        with pytest.raises(RuntimeError, match="NullReferenceException"):
            action(a)
    with support.balanced():  # counted from here: garbage an earlier test left is kept out of the collection
        del a


def test_exactly_one_release_in_the_log(run):
    result = run(
        "import gc, standin, tarnex.terrava, _terrava_testcapi as capi\n"
        "h = standin.new_object('Tarnex.Test.Thing')\n"
        "w = capi.new_wrapper(capi.RefObject, h)\n"
        "print(hex(h))\n"
        "del w; gc.collect()\n")
    assert result.returncode == 0, result.stderr
    handle = result.stdout.strip()
    assert result.log.frees().count(handle) == 1
    assert result.log.errors() == []
    assert ("call", "Tarnex.WrpGen.Interop.ExchangeHost", "FreeInstance", handle) in result.log


def test_comparison_with_itself_and_with_none_in_the_log(here):
    result = here(
        "import standin, tarnex.terrava, _terrava_testcapi as capi\n"
        "w = capi.new_wrapper(capi.RefObject, standin.new_object('Tarnex.Test.Thing'))\n"
        "assert w == w\n"
        "assert not (w == None)\n"
        "print(hex(capi.handle_of(w)))\n")
    assert result.returncode == 0, result.stderr
    handle = result.stdout.strip()
    equals = result.log.calls("Tarnex.WrpGen.Interop.ObjectHost", "IsEqualsOfObj")
    assert [line[3:] for line in equals] == [(handle, "0:0x0")]  # only None asked: kind 0, null reference


@pytest.mark.parametrize("behaviour, text, reported", [
    (b"clear", "Tarnex.Test.Thing", False),
    (b"tostring_throw", None, True),
])
def test_string_form_asked_while_an_error_is_pending(family, new_handle, control, monkeypatch, behaviour, text,
                                                     reported):
    unraisable = []
    monkeypatch.setattr(sys, "unraisablehook", lambda u: unraisable.append((u.exc_type, u.object)))
    a = wrap(family, new_handle)
    control.standin_set_behaviour(capi.handle_of(a), behaviour)
    pending = KeyError("being reported")
    result, after = capi.repr_during_error(a, pending)
    assert result == text
    assert after is pending
    assert [(t, o) for t, o in unraisable] == ([(RuntimeError, "FormatCallbackException")] if reported else [])
