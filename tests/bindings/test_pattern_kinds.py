"""The binding pattern beyond plain parameters: indexers, iteration, disposal, interface, object, nullable,
by-reference, stream and companion parameters and results, on the root types that use them."""
import ctypes
import io
import sys

import pytest

import standin
import tarnex.terrava as tt
import tarnex.taskel as taskel
from standin import handle_of
from support import HELPERS, W, missing_message

DISPOSABLE = "Tarnex.WrpGen.Interop.SiApiDisposable"
ENUMERABLE = "Tarnex.WrpGen.Generic.SiApiEnumerable_"
FEATURES, ATTRIBUTES = ENUMERABLE + "77F1A941", ENUMERABLE + "33BE87A2"


@pytest.mark.parametrize("use, adapter, entry", [
    ("tt.Dataset._type_of()", DISPOSABLE, "btp_CastAs"),
    ("tt.FeaturesSequence._type_of()", FEATURES, "GetEnumerator"),
    ("tt.VectorLayer._type_of()", DISPOSABLE, "btp_TypeOf"),
    ("tt.VectorLayer._type_of()", FEATURES, "GetEnumerator"),
    ("tt.BaseFeatureAttributeCollection._type_of()", ATTRIBUTES, "GetEnumerator"),
])
def test_the_adapters_a_type_uses_are_part_of_its_validity(run, use, adapter, entry):
    code = """
import tarnex.terrava as tt
try:
    %s
except TypeError as e:
    print(e)
    print(e.__cause__)
""" % use
    r = run(code, {"TARNEX_STANDIN_MISSING": adapter + ":" + entry})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["one or more refereced type is not initialized",
                                     missing_message(adapter, entry)]


# ---- helpers for in-process tests ------------------------------------------------------------------

def with_items(wrapper, item_type, count):
    """Fills the managed object behind `wrapper` with `count` new objects of `item_type`."""
    return standin.add_new_items(wrapper, item_type, count)


def layer(count=3):
    return with_items(tt.VectorLayer.open("a.json", tt.Drivers.geo_json), "Tarnex.Terrava.Feature", count)


def collection(cls=tt.BaseFeatureAttributeCollection, count=3):
    c = cls.__new__(cls)
    ctypes.c_void_p.from_address(id(c) + object.__basicsize__).value = standin.new_object(
        "Tarnex.Terrava." + cls.__name__)
    return with_items(c, "Tarnex.Terrava.FeatureAttribute", count)


def attribute(name="a"):
    return tt.FeatureAttribute(name, tt.AttributeDataType.STRING)


# ---- indexers --------------------------------------------------------------------------------------

@pytest.mark.parametrize("key, error, message", [
    (-1, IndexError, "list index out of range"),
    (3, IndexError, "list index out of range"),
    (2147483648, OverflowError, "the index (2147483648) is out of the INT32 range"),
    (-2147483649 - 2147483647, OverflowError, "the index (-2147483649) is out of the INT32 range"),
    ("x", TypeError, "list indices must be integers or slices, not str"),
    (1.0, TypeError, "list indices must be integers or slices, not float"),
])
def test_read_only_indexer_failures(key, error, message):
    with pytest.raises(error) as e:
        layer()[key]
    assert str(e.value) == message


def test_read_only_indexer_reads_items_and_slices_as_new_features():
    items = layer()
    assert type(items[0]) is tt.Feature and items[0] == items[0] and items[0] is not items[0]
    assert [type(x) for x in items[0:2]] == [tt.Feature] * 2
    assert items[2:2] == [] and items[1:3] == [items[1], items[2]]
    assert type(items[0:2]) is list
    assert not hasattr(type(items), "__len__")


def test_indexer_positions_reach_the_managed_side(here):
    code = """
import ctypes, standin, tarnex.terrava as tt
l = tt.VectorLayer.open("a.json", tt.Drivers.geo_json)
h = ctypes.c_void_p.from_address(id(l) + object.__basicsize__).value
f = standin.new_object("Tarnex.Terrava.Feature")
standin.control().standin_add_item(h, f)
standin.control().standin_add_item(h, None)
standin.free_handle(f)
print(l[1])
for key in (-1, slice(0, 4, 3), slice(None)):
    try:
        print(l[key])
    except (IndexError, RuntimeError) as e:
        print(type(e).__name__)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["None", "IndexError", "RuntimeError", "RuntimeError"]
    got = [(c[2], c[4]) for c in r.log.calls(W + "WrpCs_VectorLa_19CE0548") if c[2].startswith("btp_")]
    # Negative keys are shifted by the pseudo-length; open slices read until the managed side fails.
    assert got == [("btp_SqGetItem", "1"), ("btp_SqGetItem", "2147483646"), ("btp_SqGetItemNoCheck", "0"),
                   ("btp_SqGetItemNoCheck", "3"), ("btp_SqGetItemNoCheck", "0"), ("btp_SqGetItemNoCheck", "1"),
                   ("btp_SqGetItemNoCheck", "2")]


def test_read_only_indexer_refuses_assignment():
    with pytest.raises(TypeError, match=r"^'tarnex\.terrava\.VectorLayer' object does not support item assignment$"):
        layer()[0] = None


@pytest.mark.parametrize("cls", [tt.BaseFeatureAttributeCollection, tt.FeatureAttributeCollection])
@pytest.mark.parametrize("key", [0, -1, slice(0, 1), slice(None)])
def test_deleting_items_is_refused(cls, key):
    c = collection(cls)
    with pytest.raises(ValueError, match="^elements removing not supported$"):
        del c[key]


@pytest.mark.parametrize("key, value, error, message", [
    (3, lambda a: a, IndexError, "list index out of range"),
    (2147483648, lambda a: a, OverflowError, "the index (2147483648) is out of the INT32 range"),
    (0, lambda a: 5, TypeError, "can't build FeatureAttribute value from 'int'"),
    ("k", lambda a: a, TypeError, "list indices must be integers or slices, not str"),
    (slice(0, 2), lambda a: [a], ValueError, "attempt to assign sequence of size 1 to extended slice of size 2"),
    (slice(0, 2), lambda a: 5, TypeError, "must assign iterable to extended slice"),
    (slice(0, 2), lambda a: (a, 5), TypeError, "can't build FeatureAttribute value from 'int'"),
])
def test_read_write_indexer_failures(key, value, error, message):
    c = collection()
    with pytest.raises(error) as e:
        c[key] = value(attribute())
    assert str(e.value) == message


COLLECTIONS = """
import ctypes, standin, tarnex.terrava as tt
def coll(cls, n):
    c = cls.__new__(cls)
    h = standin.new_object("Tarnex.Terrava." + cls.__name__)
    ctypes.c_void_p.from_address(id(c) + object.__basicsize__).value = h
    for _ in range(n):
        a = standin.new_object("Tarnex.Terrava.FeatureAttribute")
        standin.control().standin_add_item(h, a)
        standin.free_handle(a)
    return c
def managed_list(n):
    import _standin_probe as probe
    standin.control().standin_define_type(b"Tarnex.Tests.ObjectList", 0, None, b"System.Collections.IList", 0)
    h = standin.new_object("Tarnex.Tests.ObjectList")
    for _ in range(n):
        a = standin.new_object("Tarnex.Terrava.FeatureAttribute")
        standin.control().standin_add_item(h, a)
        standin.free_handle(a)
    return probe.wrap_collection(tt._wrpgen._interop._IListWrapper, h)
"""


def test_read_write_indexer_stores_items_and_slices(here):
    code = COLLECTIONS + """
c = coll(tt.FeatureAttributeCollection, 4)
a, b = tt.FeatureAttribute("a", tt.AttributeDataType.STRING), tt.FeatureAttribute("b", tt.AttributeDataType.DATE)
c[0] = a
try:
    c[-1] = b
except IndexError as e:
    print(e)
c[1:3] = [a, b]
print(c[0] == a, c[1] == a, c[2] == b)
source = managed_list(2)
c[0:2] = source
standin.set_behaviour(ctypes.c_void_p.from_address(id(c) + object.__basicsize__).value, "decline_bulk")
c[3:4] = managed_list(1)
print(c[0] == a, c[2] == b)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["list index out of range", "True True True", "False True"]
    # The derived collection uses its base's slots and entries.
    assert r.log.calls(W + "WrpCs_FeatureA_3D7594AE") == []
    got = [(c[2], c[4:]) for c in r.log.calls(W + "WrpCs_BaseFeat_F8E1A2FE")
           if c[2].startswith("btp_Sq") and c[2] != "btp_SqGetItem" or c[2] == "btp_MpSetItemsInfinite"]
    assert [(e, args[0] if e != "btp_MpSetItemsInfinite" else args[1:]) for e, args in got] == [
        ("btp_SqSetItem", "0"), ("btp_SqSetItem", "2147483646"),
        ("btp_SqSetItemNoChek", "1"), ("btp_SqSetItemNoChek", "2"),
        # Offered whole to the managed side, which takes it ...
        ("btp_MpSetItemsInfinite", ("0", "2", "1")),
        # ... or declines it: then element by element.
        ("btp_MpSetItemsInfinite", ("3", "1", "1")), ("btp_SqSetItemNoChek", "3")]


def test_slice_assignment_from_a_list_stops_at_the_first_failure():
    c = collection(count=3)
    a, b = attribute("a"), attribute("b")
    with pytest.raises(TypeError, match="^can't build FeatureAttribute value from 'int'$"):
        c[0:3] = [a, 5, b]
    assert c[0] == a and c[2] != b


def test_collection_iteration_yields_items():
    c = collection(count=2)
    assert [type(x) for x in c] == [tt.FeatureAttribute] * 2
    assert [type(x) for x in collection(tt.FeatureAttributeCollection, 2)] == [tt.FeatureAttribute] * 2


# ---- iteration and disposal ------------------------------------------------------------------------

def test_iteration_goes_through_the_enumerable_adapter(here):
    code = """
import standin, tarnex.terrava as tt
l = standin.add_new_items(tt.VectorLayer.open("a.json", tt.Drivers.geo_json), "Tarnex.Terrava.Feature", 2)
print(type(iter(l)).__name__, [type(x).__name__ for x in l])
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "_IterWrapper_77F1A941 ['Feature', 'Feature']"
    assert [c[2] for c in r.log.calls(FEATURES)] == ["GetEnumerator", "GetEnumerator"]
    assert [c for c in r.log.calls(W + "WrpCs_VectorLa_19CE0548") if c[2].startswith("btp_Sq")] == []


@pytest.mark.parametrize("make", [lambda: tt.Dataset.open("a.gdb", tt.Drivers.file_gdb),
                                  lambda: tt.VectorLayer.open("a.json", tt.Drivers.geo_json)],
                         ids=["Dataset", "VectorLayer"])
def test_disposable_types_are_context_managers(make):
    resource = make()
    with resource as entered:
        assert entered is resource
        assert standin.control().standin_dispose_count(handle_of(resource)) == 0
    assert standin.control().standin_dispose_count(handle_of(resource)) == 1
    with pytest.raises(KeyError, match="^'not suppressed'$"):
        with resource:
            raise KeyError("not suppressed")
    assert standin.control().standin_dispose_count(handle_of(resource)) == 2


@pytest.mark.parametrize("cls, members", [
    (tt.Dataset, ["__enter__", "__exit__", "open"]),
    (tt.VectorLayer, ["__enter__", "__exit__", "open"]),
    (tt.FeaturesSequence, ["where_intersects"]),
])
def test_method_table_starts_with_the_disposable_methods(cls, members):
    assert [k for k in vars(cls) if not k.startswith("__") or k in ("__enter__", "__exit__")][:len(members)] == members


def test_sets_and_slots_of_sequence_types():
    interop = tt._wrpgen._interop
    assert vars(tt.VectorLayer)["_additional_interfaces"] == {interop._IterableWrapper, interop._IDisposableWrapper}
    assert vars(tt.FeaturesSequence)["_implicit_interfaces"] == {interop._IterableWrapper}
    assert "__iter__" in vars(tt.FeaturesSequence) and "__getitem__" not in vars(tt.FeaturesSequence)
    assert "__setitem__" in vars(tt.BaseFeatureAttributeCollection) and "__setitem__" not in vars(tt.VectorLayer)
    assert "__getitem__" in vars(tt.FeatureAttributeCollection)


# ---- interface and class parameters and results ----------------------------------------------------

EXTENT = "WrpCs_Extent_FD1D736E"
IGEOMETRY = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries.WrpCs_IGeometr_A2577A3F"


@pytest.mark.parametrize("args, entry, asked", [
    ("1.0, 2", "call_000_Contains", []),
    ("tt.Extent()", "call_001_Contains", []),
    ("None", "call_001_Contains", []),
    # A point lists IGeometry among its additional interfaces: no managed question.
    ("tt.GeoConvert.parse_point_text('1,2')", "call_002_Contains", [W + EXTENT]),
    ("geometry=None", "call_002_Contains", []),
])
def test_extent_contains_chooses_by_converter(here, args, entry, asked):
    r = here("import tarnex.terrava as tt\nprint(tt.Extent().contains(%s))" % args)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "False"
    assert [c[2] for c in r.log.calls(W + EXTENT) if c[2].startswith("call_")] == [entry]
    assert [c[1] for c in r.log.calls() if c[2] == "btp_IsAssignable"] == asked


def test_a_foreign_wrapper_is_asked_about_then_refused(here):
    code = """
import tarnex.terrava as tt
try:
    tt.Extent().intersects(tt.Drivers.kml)
except TypeError as e:
    print(e.args[0])
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == str(["can't build Extent value from 'tarnex.terrava.formats.kml.KmlDriver'",
                                    "can't build IGeometry value from 'tarnex.terrava.formats.kml.KmlDriver'"])
    assert [c[1] for c in r.log.calls() if c[2] == "btp_IsAssignable"] == [W + EXTENT, IGEOMETRY]


def test_interface_results_take_the_registered_class():
    geometries = tt.geometries
    e = tt.Extent()
    assert type(e.center) is geometries.Point
    standin.set_behaviour(handle_of(e), "center_unregistered")
    assert type(e.center) is geometries.IPoint
    assert type(e.to_polygon()) is geometries.Polygon
    assert type(e.clone()) is tt.Extent


def test_interface_property_setter_and_getter_of_feature(here):
    code = """
import tarnex.terrava as tt
f = tt.VectorLayer.open("a", tt.Drivers.geo_json).construct_feature()
f.geometry = tt.GeoConvert.parse_point_text("1,2")
f.geometry = None
print(f.geometry)
try:
    f.geometry = 5
except TypeError as e:
    print(e)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["None", "can't build IGeometry value from 'int'"]
    sets = [c[4] for c in r.log.calls(W + "WrpCs_Feature_77F1A941", "set_Geometry")]
    assert [s.split(":")[0] for s in sets] == ["0", "0"] and sets[1] == "0:0x0" and sets[0] != "0:0x0"


# ---- object, nullable, by-reference ----------------------------------------------------------------

@pytest.mark.parametrize("value, kind, back", [("None", 0, "None"), ("'text'", 3, "'text'"), ("True", 5, "True"),
                                               ("7", 6, "7"), ("1.5", 7, "1.5"), ("[1]", 15, "[1]"),
                                               ("(1,)", 16, "(1,)"), ("f", 1, "Tarnex.Terrava.Feature")])
def test_object_parameters_cross_as_variants(here, value, kind, back):
    # A feature without a schema takes any value and gives it back.
    code = """
import standin, _standin_probe as probe, tarnex.terrava as tt
f = standin.new_wrapped(tt.Feature, "Tarnex.Terrava.Feature")
f.set_value("a", %s)
v = f.get_value("a")
print(v if isinstance(v, tt.Feature) else repr(v), v is f)
""" % value
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == [back, "False"]
    (call,) = r.log.calls(W + "WrpCs_Feature_77F1A941", "call_000_SetValue")
    assert call[4:6] == ("'a'", call[5]) and call[5].split(":")[0] == str(kind)


def test_nullable_properties(here):
    code = """
import tarnex.terrava as tt
a = tt.FeatureAttribute("w", tt.AttributeDataType.INTEGER)
print(a.width)
a.width = 7
print(a.width, a.precision)
a.width = None
print(a.width)
for bad in ("7", True):
    try:
        a.width = bad
    except TypeError as e:
        print(type(e).__name__)
try:
    del a.width
except TypeError:
    print("refused")
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["None", "7 None", "None", "TypeError", "TypeError", "refused"]
    sets = [c[4:] for c in r.log.calls(W + "WrpCs_FeatureA_33BE87A2", "set_Width")]
    assert sets == [("1", "7"), ("0", "0")]


@pytest.mark.parametrize("holder, text, result, after", [
    ("[]", "1,2", True, ["Point"]),
    ("[None]", "1,2", True, ["Point"]),
    ("[tt.GeoConvert.parse_point_text('3,4')]", "1,2", True, ["Point"]),
    ("[]", "no", False, ["NoneType"]),
    ("[tt.GeoConvert.parse_point_text('3,4'), 5]", "no", False, ["NoneType", "int"]),
])
def test_by_reference_point(here, holder, text, result, after):
    code = """
import tarnex.terrava as tt
h = %s
print(tt.GeoConvert.try_parse_point_text(text=%r, point=h), [type(x).__name__ for x in h])
""" % (holder, text)
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "%s %s" % (result, after)
    (call,) = r.log.calls(W + "WrpCs_GeoConve_B1525751", "call_000_TryParsePointText")
    incoming = call[4]
    assert (incoming == "0:0x0") == ("parse" not in holder)


@pytest.mark.parametrize("holder, message", [
    ("(None,)", "argument should be empty list or list contains default value, not 'tuple'"),
    ("None", "argument should be empty list or list contains default value, not 'NoneType'"),
    ("[5]", "can't build IPoint value from 'int'")])
def test_by_reference_argument_must_be_a_list_of_the_element(holder, message):
    with pytest.raises(TypeError, match="^%s$" % message):
        tt.GeoConvert.try_parse_point_text("1,2", eval(holder))


def test_parsed_points_do_not_leak():
    before = standin.live_handles()
    holder = []
    assert tt.GeoConvert.try_parse_point_text("1,2", holder)
    assert tt.GeoConvert.try_parse_point_text("3,4", holder)
    assert standin.live_handles() == before + 1
    del holder[:]
    assert standin.live_handles() == before


# ---- streams, companion types and characters -------------------------------------------------------

def test_a_path_keeps_its_python_stream_and_gives_it_back():
    stream = io.BytesIO(b"abc")
    base = sys.getrefcount(stream)
    path = tt.AbstractPath.from_stream(stream)
    assert sys.getrefcount(stream) == base + 1
    assert path.open(taskel.FileAccess.Read) is stream
    del path
    assert sys.getrefcount(stream) == base


def test_stream_and_file_access_reach_the_managed_side(here):
    code = """
import io, tempfile, tarnex.terrava as tt, tarnex.taskel as taskel
p = tt.AbstractPath.from_stream(io.BytesIO())
tt.AbstractPath.from_stream(None)
folder = tempfile.TemporaryDirectory()
local = tt.AbstractPath.from_local_path(folder.name + "/a.txt")  # opening it makes the file
print(type(local.open(taskel.FileAccess.ReadWrite)).__name__, local.separator)
try:
    tt.AbstractPath.from_stream(5)
except TypeError as e:
    print(type(e).__name__)
try:
    local.open("r")
except TypeError as e:
    print(e)
folder.cleanup()
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["_StreamWrapper /", "TypeError", "can't build FileAccess value from 'str'"]
    cls = W + "WrpCs_Abstract_EED2800E"
    assert [c[3].split(":")[0] for c in r.log.calls(cls, "call_000_FromStream")] == ["2", "0"]
    assert [c[4] for c in r.log.calls(cls, "call_000_Open")] == ["3"]


# ---- static fields of interface type ---------------------------------------------------------------

def test_static_interface_field_takes_the_registered_class(run):
    code = """
import standin, tarnex.terrava as tt
print(type(tt.FeatureStyle.null).__name__, type(vars(tt.FeatureStyle)["null"]).__name__)
print(tt.FeatureStyle.null is not tt.FeatureStyle.null)
standin.control().standin_set_type_behaviour(b"Tarnex.Terrava.FeatureStyle", b"null_unregistered")
print(type(tt.FeatureStyle.null).__name__)
"""
    r = run(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["FeatureStyle _FieldDescrType", "True", "IFeatureStyle"]
    assert [(b[2], b[3]) for b in r.log.binds(W + "WrpCs_FeatureS_009031DA")] == \
        [(e, "0") for e in ["getsa_Null"] + HELPERS]


def test_a_style_passes_the_interface_converter_without_a_managed_question(here):
    code = """
import tarnex.terrava as tt
layer = tt.VectorLayer.open("a", tt.Drivers.geo_json)
layer.add(layer.construct_feature(), tt.FeatureStyle.null)
layer.add(layer.construct_feature(), None)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    adds = [c[2] for c in r.log.calls(W + "WrpCs_VectorLa_19CE0548") if c[2].endswith("_Add")]
    assert adds == ["call_001_Add", "call_001_Add"]
    assert [c for c in r.log.calls() if c[2] == "btp_IsAssignable"] == []


# ---- mixed static and instance names ---------------------------------------------------------------

SRS = "Tarnex.Terrava.SpatialReferencing."
SRS_CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_SpatialReferencing."


def srs(cls):
    import _standin_probe as probe
    return standin.new_wrapped(cls, SRS + cls.__name__)


@pytest.mark.parametrize("through, call, cls, entry, args", [
    ("SpatialReferenceSystem", "S.is_equivalent(None, s)", "WrpCs_SpatialR_DD21683A", "call_000_IsEquivalent", ["0x0", "s"]),
    ("SpatialReferenceSystem", "S.is_equivalent(srs2=None, srs1=s)", "WrpCs_SpatialR_DD21683A", "call_000_IsEquivalent", ["s", "0x0"]),
    ("SpatialReferenceSystem", "s.is_equivalent(None)", "WrpCs_SpatialR_DD21683A", "call_001_IsEquivalent", ["s", "0x0"]),
    # A class re-listing the name lends the base's static form and has its own instance form.
    ("CompoundSpatialReferenceSystem", "S.is_equivalent(s, None)", "WrpCs_SpatialR_DD21683A", "call_000_IsEquivalent", ["s", "0x0"]),
    ("CompoundSpatialReferenceSystem", "s.is_equivalent(other=s)", "WrpCs_Compound_DCA22A62", "call_000_IsEquivalent", ["s", "s"]),
])
def test_a_mixed_name_is_static_through_the_class_and_bound_through_an_instance(here, through, call, cls, entry, args):
    r = here("""
import ctypes, standin, _standin_probe as probe, tarnex.terrava as tt
S = tt.spatialreferencing.%s
s = standin.new_wrapped(S, "%s%s")
h = ctypes.c_void_p.from_address(id(s) + object.__basicsize__).value
print(type(S.__dict__["is_equivalent"]).__name__, %s, standin.hex_handle(h))
""" % (through, SRS, through, call))
    assert r.returncode == 0, r.stderr
    kind, result, handle = r.stdout.split()
    assert (kind, result) == ("_MixMethodDescrType", "False")
    assert [c[3:] for c in r.log.calls(SRS_CLS + cls, entry)] == [tuple(handle if a == "s" else a for a in args)]


def test_a_mixed_name_refuses_the_other_forms_arguments():
    S = tt.spatialreferencing.SpatialReferenceSystem
    s = srs(S)
    with pytest.raises(TypeError, match=r"^function takes at most 1 argument \(2 given\)$"):
        s.is_equivalent(s, s)
    with pytest.raises(TypeError, match=r"^function missing required argument 'srs2' \(pos 2\)$"):
        S.is_equivalent(s)
    with pytest.raises(TypeError, match="can't build SpatialReferenceSystem value from 'int'"):
        s.is_equivalent(5)
    assert tt.spatialreferencing.CompoundSpatialReferenceSystem.is_equivalent(None, None) is False
