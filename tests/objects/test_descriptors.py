"""Member descriptors and method objects over test definitions, installed in a test wrapper type."""
import gc
import weakref

import pytest

import _terrava_testcapi as capi

Owner = capi.RefObject


@pytest.fixture
def obj(new_handle):
    return capi.new_wrapper(Owner, new_handle())


def test_static_field_is_read_anew_through_class_and_instance(control, new_handle, obj):
    source = new_handle()
    control.standin_set_int(source, b"Count", 1)
    d = capi.static_field(Owner, "COUNT", lambda: control.standin_get_int(source, b"Count"))
    assert (Owner.COUNT, obj.COUNT) == (1, 1)
    control.standin_set_int(source, b"Count", 2)
    assert (Owner.COUNT, obj.COUNT) == (2, 2)
    assert type(d) is capi._FieldDescrType
    assert repr(d) == "<attribute 'COUNT' of '_terrava_testcapi.RefObject' objects>"
    assert d.__doc__ == "a static field"
    with pytest.raises(AttributeError, match=r"^'_terrava_testcapi\.RefObject' object attribute 'COUNT' is read-only$"):
        obj.COUNT = 3


def test_static_field_gives_a_new_wrapper_each_time(new_handle):
    capi.static_field(Owner, "DEFAULT", lambda: capi.new_wrapper(Owner, new_handle()))
    a, b = Owner.DEFAULT, Owner.DEFAULT
    assert type(a) is Owner and a is not b


def test_static_field_get_without_owner_type(obj):
    d = capi.static_field(Owner, "ANSWER", lambda: 42)
    assert d.__get__(obj) == 42  # the instance's type stands in for the owner
    with pytest.raises(TypeError, match="^descriptor 'ANSWER' needs a type, not 'int', as arg 2$"):
        d.__get__(None, 5)


def test_mixed_method_dispatches_by_how_it_is_reached(obj):
    capi.descriptor("mixed", Owner, "is_equivalent", "static_kw", "kw")
    assert Owner.is_equivalent(1, 2, key=3) == ("static_kw", None, (1, 2), {"key": 3})
    assert obj.is_equivalent(1) == ("kw", obj, (1,), None)
    assert repr(Owner.__dict__["is_equivalent"]) == "<method 'kw' of '_terrava_testcapi.RefObject' objects>"
    assert Owner.__dict__["is_equivalent"].__doc__ is None  # the instance definition's empty docstring


@pytest.mark.parametrize("kind", ["mixed", "instance"])
def test_method_through_a_foreign_object(kind):
    d = capi.descriptor(kind, Owner, "m_" + kind, "o", "o")
    with pytest.raises(TypeError, match="^descriptor 'o' for '_terrava_testcapi.RefObject' objects doesn't "
                                        "apply to a 'list' object$"):
        d.__get__([], list)


@pytest.mark.parametrize("kind", ["mixed", "instance", "static"])
def test_method_descriptor_get_without_owner_type(obj, kind):
    d = capi.descriptor(kind, Owner, "g_" + kind, "static_o", "o")
    assert d.__get__(obj)(1)[1:3] in [(obj, 1), (None, 1)]


def test_instance_method_through_class_is_unbound(obj):
    capi.descriptor("instance", Owner, "meth", "kw")
    unbound = Owner.meth
    assert unbound(obj, 1, 2, key=3) == ("kw", obj, (1, 2), {"key": 3})
    assert repr(unbound) == "<extension method kw of _terrava_testcapi.RefObject objects>"
    with pytest.raises(TypeError, match="^unbound method kw\\(\\) needs a 'self' argument$"):
        unbound()
    with pytest.raises(TypeError, match="^descriptor 'kw' for '_terrava_testcapi.RefObject' objects doesn't "
                                        "apply to a 'int' object$"):
        unbound(5)


@pytest.mark.parametrize("definition, call, message", [
    ("noargs", lambda m, o: m(o, 1), "noargs() takes no arguments (1 given)"),
    ("noargs", lambda m, o: m(o, key=1), "noargs() takes no keyword arguments"),
    ("o", lambda m, o: m(o), "o() takes exactly one argument (0 given)"),
    ("o", lambda m, o: m(o, 1, 2), "o() takes exactly one argument (2 given)"),
    ("o", lambda m, o: m(o, 1, key=2), "o() takes no keyword arguments"),
])
def test_unbound_call_checks(obj, definition, call, message):
    capi.descriptor("instance", Owner, "u_" + definition, definition)
    with pytest.raises(TypeError) as info:
        call(getattr(Owner, "u_" + definition), obj)
    assert str(info.value) == message


def test_unbound_calls_pass_the_instance(obj):
    for name in ("noargs", "o"):
        capi.descriptor("instance", Owner, "p_" + name, name)
    assert Owner.p_noargs(obj) == ("noargs", obj, None, None)
    assert Owner.p_o(obj, 7) == ("o", obj, 7, None)


@pytest.mark.parametrize("definition, call, message", [
    ("noargs", lambda m: m(1), "noargs() takes no arguments (1 given)"),
    ("noargs", lambda m: m(key=1), "noargs() takes no keyword arguments"),
    ("o", lambda m: m(), "o() takes exactly one argument (0 given)"),
    ("o", lambda m: m(1, key=2), "o() takes no keyword arguments"),
])
def test_bound_call_checks(obj, definition, call, message):
    capi.descriptor("instance", Owner, "b_" + definition, definition)
    with pytest.raises(TypeError) as info:
        call(getattr(obj, "b_" + definition))
    assert str(info.value) == message


def test_bound_calls(obj):
    capi.descriptor("instance", Owner, "c_noargs", "noargs")
    capi.descriptor("instance", Owner, "c_o", "o")
    assert obj.c_noargs() == ("noargs", obj, (), None)
    assert obj.c_o(3) == ("o", obj, 3, None)


def test_static_method_is_one_callable(obj):
    d = capi.descriptor("static", Owner, "make", "static_noargs")
    assert Owner.make is obj.make
    assert Owner.make() == ("static_noargs", None, (), None)
    assert repr(d) == "<method 'static_noargs' of '_terrava_testcapi.RefObject' objects>"


def test_static_definition_of_an_instance_descriptor_is_bound_to_nothing():
    capi.descriptor("instance", Owner, "st", "static_o")
    assert Owner.st(4) == ("static_o", None, 4, None)


def test_method_objects_compare_by_instance_and_function(new_handle, obj):
    other = capi.new_wrapper(Owner, new_handle())
    a, b, c = (capi.cmethod(Owner, "o", x) for x in (obj, obj, other))
    assert a is not b and a == b and hash(a) == hash(b) and not (a != b)
    assert a != c and not (a == c)
    assert capi.cmethod(Owner, "o", None) != a
    assert (a == 5) is False
    assert repr(a) == "<extension method o of _terrava_testcapi.RefObject object at 0x%x>" % id(obj)


def test_method_objects_are_weakly_referenceable_and_released(obj):
    m = capi.cmethod(Owner, "kw", obj)
    ref = weakref.ref(m)
    assert m.__doc__ is None  # an empty docstring
    del m
    gc.collect()
    assert ref() is None


def test_descriptor_types_cannot_be_instantiated():
    for t in (capi._FieldDescrType, capi._MixMethodDescrType, type(capi.cmethod(Owner, "o", None))):
        with pytest.raises(TypeError, match=r"^cannot create 'tarnex\.terrava\.%s' instances$" % t.__name__):
            t()


@pytest.mark.parametrize("make", [
    lambda: capi.static_field(Owner, "NEITHER", lambda: 42),
    lambda: capi.descriptor("mixed", Owner, "n_mixed", "static_o", "o"),
    lambda: capi.descriptor("instance", Owner, "n_instance", "static_o", "o"),
    lambda: capi.descriptor("static", Owner, "n_static", "static_o", "o"),
], ids=["field", "mixed", "instance", "static"])
def test_descriptor_get_without_instance_or_owner_gives_itself(obj, make):
    # Python's __get__ refuses (None, None) before the slot runs; C callers reach the slot with two NULLs.
    d = make()
    assert capi.descr_get(d, None, None) is d
    assert capi.descr_get(d, obj, None) is not d  # the instance's type stands in for the owner
