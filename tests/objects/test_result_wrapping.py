"""Managed results made into wrappers: by declared class, interface, collection item kinds and run-time
type id, through this copy's type map; and the type-object callbacks through the module's."""
import gc

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi
import standin
import support

KNOWN = "Tarnex.Test.Impl"      # entered in the test copy's type map as ImplObject
VALUE = "Tarnex.Test.Value"     # entered as ValObject
UNKNOWN = "Tarnex.Test.Unmapped"


@pytest.fixture(scope="module", autouse=True)
def type_map():
    capi.register_type(KNOWN, capi.ImplObject)
    capi.register_type(VALUE, capi.ValObject)
    capi.register_type("Tarnex.Test.Plain", capi.RefObject)


def typed(control, new_handle, name, value=False):
    h = new_handle(name, value=value)
    return h, control.standin_type_id(h)


@pytest.mark.parametrize("call", [
    lambda: capi.new_wrapper(capi.RefObject, None),
    lambda: capi.wrap_interface(capi.IfcObject, None, 1),
    lambda: capi.wrap_item("wps", capi.IfcObject, 0, None, 1),
    lambda: capi.wrap_item("btp", capi.RefObject, 1, None, 1),
    lambda: capi.wrap_item("abs", capi.RefObject, 0, None, 1),
    lambda: capi.wrap_vlarr(1, None, capi.RefObject, capi.ValObject),
    lambda: capi.write_tpo(None, 1),
])
def test_null_handle_gives_none_and_releases_nothing(call):
    with support.balanced():
        assert call() is None


def test_declared_class_whatever_the_run_time_type(control, new_handle):
    h, _ = typed(control, new_handle, KNOWN)
    assert type(capi.new_wrapper(capi.RefObject, h)) is capi.RefObject


@pytest.mark.parametrize("name, declared, expected", [
    (KNOWN, capi.IfcObject, capi.ImplObject),       # recorded, lists the interface as implicit
    ("Tarnex.Test.Plain", capi.IfcObject, capi.IfcObject),  # recorded, does not list it
    (UNKNOWN, capi.IfcObject, capi.IfcObject),      # not recorded
])
def test_interface_result_becomes_the_implementing_class(control, new_handle, name, declared, expected):
    h, type_id = typed(control, new_handle, name)
    assert type(capi.wrap_interface(declared, h, type_id)) is expected
    h, type_id = typed(control, new_handle, name)
    assert type(capi.wrap_item("wps", declared, 0, h, type_id)) is expected


def test_failed_creation_releases_the_handle(control, new_handle):
    h = new_handle()
    with pytest.raises(TypeError, match="the test type is not valid"):
        capi.new_wrapper(capi.InvalidObject, h)
    assert not control.standin_is_live(h)


def test_pass_through_items_come_back_themselves():
    item = object()
    for how in ("wps", "btp", "abs"):
        assert capi.wrap_item(how, capi.RefObject, 2, item, 0) is item


def test_value_item_under_an_interface_is_boxed(control, new_handle):
    h, type_id = typed(control, new_handle, "Tarnex.Test.Unmapped.Value", value=True)
    with support.balanced():  # the boxed handle in place of the unboxed one
        w = capi.wrap_item("wps", capi.IfcObject, 1, h, type_id)
        assert type(w) is capi.IfcObject
        boxed = capi.handle_of(w)
        assert boxed != h and control.standin_same_object(boxed, boxed)
        assert not control.standin_is_live(h)  # the unboxed handle is released once boxed
    del w


def test_value_item_of_a_recorded_value_type_keeps_its_handle(control, new_handle):
    h, type_id = typed(control, new_handle, VALUE, value=True)
    w = capi.wrap_item("btp", capi.RefObject, 1, h, type_id)
    assert type(w) is capi.ValObject and capi.handle_of(w) == h


@pytest.mark.parametrize("how, kind, name, expected", [
    ("btp", 0, KNOWN, capi.RefObject),   # only kind 1 looks the run-time type up
    ("btp", 1, UNKNOWN, capi.RefObject),
    ("abs", 0, KNOWN, capi.ImplObject),
    ("abs", 0, UNKNOWN, capi.RefObject),
])
def test_collection_item_types(control, new_handle, how, kind, name, expected):
    h, type_id = typed(control, new_handle, name, value=kind == 1)
    assert type(capi.wrap_item(how, capi.RefObject, kind, h, type_id)) is expected


@pytest.mark.parametrize("kind, expected", [(0, capi.RefObject), (1, capi.ValObject), (2, capi.ValObject)])
def test_reference_or_value_by_kind(new_handle, kind, expected):
    assert type(capi.wrap_vlarr(kind, new_handle(), capi.RefObject, capi.ValObject)) is expected


def test_try_write_tpo_of_the_type_map(control, new_handle):
    h, type_id = typed(control, new_handle, KNOWN)
    status, w = capi.try_write_tpo(h, type_id)
    assert (status, type(w), capi.handle_of(w)) == (1, capi.ImplObject, h)
    h, type_id = typed(control, new_handle, UNKNOWN)
    assert capi.try_write_tpo(h, type_id) == (0, Ellipsis)  # out untouched, no error
    assert not control.standin_is_live(h)
    h, type_id = typed(control, new_handle, UNKNOWN)
    with pytest.raises(TypeError, match="^unknown wrapper type$"):
        capi.write_tpo(h, type_id)
    assert not control.standin_is_live(h)


def test_type_object_callbacks_from_managed_code():
    # The module itself has no wrapper type for these run-time types yet.
    assert probe.managed("TryNewWrapped", UNKNOWN) is None
    with pytest.raises(RuntimeError, match="^Proxy error\\(PythonException\\): TypeError: unknown wrapper type"):
        probe.managed("NewWrapped", UNKNOWN)


@pytest.mark.parametrize("entry", ["NewWrapped", "TryNewWrapped"])
@pytest.mark.parametrize("managed, cls", [("Tarnex.Terrava.Extent", "Extent"),
                                          ("Tarnex.Terrava.Common.Formats.DBase.DBase", "common.formats.dbase.DBase")])
def test_managed_code_wraps_a_new_object_of_the_type_it_names(entry, managed, cls):
    import tarnex.terrava as tt

    made = probe.managed(entry, managed)
    want = tt
    for part in cls.split("."):
        want = getattr(want, part)
    assert type(made) is want


def test_type_object_callbacks_called_directly(new_handle, control):
    h = control.standin_new_object(UNKNOWN.encode())
    assert probe.try_write_tpo(h, control.standin_type_id(h))[0] == (0, Ellipsis)
    assert not control.standin_is_live(h)
    assert probe.try_write_tpo(0, 5) == ((1, None), None)


def test_managed_names_are_asked_once_per_type_id_on_the_weak_path(run):
    code = (
        "import gc, standin, tarnex.terrava, _terrava_testcapi as capi\n"
        "c = standin.control()\n"
        "capi.register_type('Tarnex.Test.Impl', capi.ImplObject)\n"
        "ids = {}\n"
        "for name in ['Tarnex.Test.Impl', 'Tarnex.Test.Unmapped'] * 3:\n"
        "    h = standin.new_object(name)\n"
        "    ids[hex(h)] = name\n"
        "    capi.wrap_interface(capi.IfcObject, h, c.standin_type_id(h))\n"
        "for name in ['Tarnex.Test.Impl', 'Tarnex.Test.Unmapped'] * 3:\n"
        "    h = standin.new_object(name)\n"
        "    ids[hex(h)] = name + ' exact'\n"
        "    capi.try_write_tpo(h, c.standin_type_id(h))\n"
        "gc.collect()\n"
        "print(repr(ids))\n")
    result = run(code)
    assert result.returncode == 0, result.stderr
    ids = eval(result.stdout)
    asked = [ids[line[3]] for line in result.log.calls("Tarnex.WrpGen.Interop.ExchangeHost", "GetTypeName")]
    # weak path: once per id, hit or miss; exact path: a hit is cached (after the weak path's own entry
    # it is asked once), a miss is asked every time
    assert sorted(asked) == sorted(["Tarnex.Test.Impl", "Tarnex.Test.Unmapped", "Tarnex.Test.Impl exact"]
                                   + ["Tarnex.Test.Unmapped exact"] * 3)
    assert result.log.errors() == []


def test_failed_name_query_is_not_cached(control, new_handle):
    control.standin_define_type(b"Tarnex.Test.Flaky", 0, None, None, 0)
    capi.register_type("Tarnex.Test.Flaky", capi.ImplObject)
    h, type_id = typed(control, new_handle, "Tarnex.Test.Flaky")
    with standin.throwing("Tarnex.WrpGen.Interop.ExchangeHost", "GetTypeName", "Boom", "no name"):
        with pytest.raises(RuntimeError, match="no name"):
            capi.wrap_interface(capi.IfcObject, h, type_id)
    assert not control.standin_is_live(h)
    h, type_id = typed(control, new_handle, "Tarnex.Test.Flaky")
    assert type(capi.wrap_interface(capi.IfcObject, h, type_id)) is capi.ImplObject
    gc.collect()
