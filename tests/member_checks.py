"""The member-type tables (tests/*/test_*_member_types.py) and the tests that read them, written once: each area's
module holds rows and imports the tests of the tables it holds, which run once per row (tables.py). Below: receivers
made on the managed side, a row's setup and expression run in a namespace of their own, calls by position or by
keyword, what reached the managed side, the values that tell a 32-bit from a 64-bit floating-point member, then one
test shape per table kind."""
import ast
import enum
import struct

import _standin_probe as probe
import pytest
import standin
import support
from support import made
from tables import fields, padded, reads

ONLY_DOUBLE = 0.1  # no 32-bit float holds it: a Single member reads it back rounded
OTHER_DOUBLE = 0.7
ANY = object()  # an argument a row leaves unchecked (the receiver's handle, say)


def float32(value):
    """The value rounded to a 32-bit float, as a Single member keeps it."""
    return struct.unpack("f", struct.pack("f", value))[0]


assert float32(ONLY_DOUBLE) != ONLY_DOUBLE


def scope(names, setup):
    """A copy of `names`, which also gets `made`, once `setup` ran in it: the namespace of a row."""
    namespace = dict(names, made=made)
    exec(setup, namespace)
    return namespace


def evaluate(names, setup, expression):
    """The value of `expression` in the namespace of `setup`."""
    return eval(expression, scope(names, setup))


def stored(names, setup, owner, attribute, value):
    """What `attribute` of the object `owner` (an expression) reads once set to `value`."""
    target = eval(owner, scope(names, setup))
    setattr(target, attribute, value)
    return getattr(target, attribute)


def members(enumeration):
    """(name, value) of every member name of an enumeration class, aliases included, in their order."""
    return [(name, int(member)) for name, member in enumeration.__members__.items()]


def call(callee, args, by_keyword):
    """`callee` called with `args`, (keyword, value) pairs, by position or by keyword in reverse order; a callee
    given as text gives the call's text. Positional values cross a description that swaps the names of two
    parameters of one type unchanged, so where the log shows them by position only the keywords show the swap."""
    if isinstance(callee, str):
        given = ("%s=%s" % (k, v) for k, v in reversed(args)) if by_keyword else (v for _, v in args)
        return "%s(%s)" % (callee, ", ".join(given))
    return callee(**dict(reversed(args))) if by_keyword else callee(*[v for _, v in args])


def logged_calls(run, entry, cls=None):
    """The arguments of each call of `entry` (of the wrapper class `cls`, when given) that `run()` made, as the
    stand-in log writes them: an instance entry's receiver handle first."""
    with support.logged() as log:
        run()
    return [list(line[3:]) for line in log.calls(cls, entry)]


def logged_arguments(run, entry):
    """The logged arguments of the last call of `entry` that `run()` made."""
    calls = logged_calls(run, entry)
    assert calls, "no call of " + entry
    return calls[-1]


def _value(field):
    if field.startswith("0x"):
        return field
    try:
        return ast.literal_eval(field)
    except (ValueError, SyntaxError):
        return field


def arguments(names, setup, expression, entry):
    """The logged arguments of the last call of `entry` while `expression` ran in the namespace of `setup`, as
    Python values, and that namespace."""
    namespace = scope(names, setup)
    return [_value(f) for f in logged_arguments(lambda: eval(expression, namespace), entry)], namespace


class Handle:
    """The handle of the wrapper a row's setup bound to `name`, as it crosses: alone, or inside a variant."""

    def __init__(self, name):
        self.name = name


def expected(values, namespace, logged):
    """The row's expected arguments, `ANY` taking the logged value and `Handle` the wrapper's logged handle."""
    out = []
    for want, got in zip(values, logged):
        if want is ANY:
            out.append(got)
        elif isinstance(want, Handle):
            h = support.logged_handle(namespace[want.name])
            out.append(got if isinstance(got, str) and got.endswith(":" + h) else h)
        else:
            out.append(want)
    return out + list(values[len(logged):])


def reached(names, setup, expression, cls, entry, count):
    """The last `count` logged arguments of each call of `entry` of the wrapper class `cls` while `expression` ran
    in the namespace of `setup`, with the handle of each wrapper the setup named written {name} and any other
    address as *."""
    namespace = scope(names, setup)
    named = {support.logged_handle(v): "{%s}" % k for k, v in namespace.items() if hasattr(type(v), "_tarnex_clr_host")}
    calls = logged_calls(lambda: eval(expression, namespace), entry, cls)
    namespace.clear()

    def text(argument):
        kind, _, handle = argument.rpartition(":")
        if handle.startswith("0x") and handle != "0x0":
            handle = named.get(handle, "*")
        return (kind + ":" if kind else "") + handle
    return [[text(a) for a in c[-count:]] for c in calls]


def collection(items):
    """A handle of a new managed collection holding `items`: managed objects made of the type names given
    as `("new", type_name)`, other Python values boxed."""
    control = standin.control()
    if items and all(isinstance(x, tuple) for x in items):
        h = standin.new_object("Tarnex.Tests.GenericItems")
        for _, type_name in items:
            item = standin.new_object(type_name)
            control.standin_add_item(h, item)
            standin.free_handle(item)
        return h
    return probe.collection_new("Tarnex.Tests.GenericItems", list(items))


class Ref:
    """A by-reference parameter: an empty holder list."""


ARGUMENTS = {"Boolean": True, "Int32": 3, "Double": 2.5, "Single": 2.5, "String": "s", Ref: None}


def made_in(cls, namespace):
    """A new wrapper of `cls` over a new managed object of the class of its name in `namespace`."""
    return made(cls, "%s.%s" % (namespace, cls.__name__))


def argument(kind, namespace):
    """An argument of a managed type: a built-in name, `Ref`, an enumeration (its last member), a
    (class, namespace) pair or a class of `namespace`, or a ready value in a one-element tuple."""
    if isinstance(kind, tuple) and len(kind) == 1:
        return kind[0]
    if kind is Ref:
        return [None]
    if isinstance(kind, str):
        return ARGUMENTS[kind]
    if isinstance(kind, type) and issubclass(kind, enum.Enum):
        return list(kind)[-1]
    return made_in(*(kind if isinstance(kind, tuple) else (kind, namespace)))


def result(owner, how, name, args, namespace):
    """What a member gives: `how` is "prop" (read on a receiver), "field" (read on the class), "static"
    (called on the class) or "method" (called on a receiver), with the arguments of `args`: kinds by position, or
    a dict of them by keyword."""
    if how == "field":
        return getattr(owner, name)
    if how == "prop":
        return getattr(argument(owner, namespace), name)
    target = getattr(owner if how == "static" else argument(owner, namespace), name)
    if isinstance(args, dict):
        return target(**{k: argument(a, namespace) for k, a in args.items()})
    return target(*[argument(a, namespace) for a in args])


# ---- the shared tests of the member-type tables ----------------------------------------------------------------
# An area's test module holds tables and imports from here the test of each table it holds (a table without its
# test fails to collect):
#   RESULTS       (setup, expression, expected): the expression (or a `Member`), run once in the namespace of its
#                 setup with the area's NAMES (and T, a folder of the test's own), gives a result of exactly the
#                 expected type: a class (`type(r) is X`), `bool`, `float` (a Single or Double result), an enumeration
#                 class, or `Via(I)` (a result declared as the interface I); or an enumeration member, which the result
#                 is; or True or False, which the result is. None never passes: every row meets a result.
#   FLAGS         (owner, attribute): a read-write Boolean property of the object `owner` makes, read back True and
#                 False as given.
#   DOUBLES       (setup, owner, attribute): a Double property keeps a value that only 64 bits hold.
#   STORED        (setup, owner, attribute, value, expected): the property read back after `value` (a value, or
#                 an expression) was stored is of exactly the expected type (or is the value, where expected is None).
#   READ_BACK     (callee, args, readers, values): a constructor called with distinct values by position and by
#                 keyword keeps each where its reader (an expression on `o`) finds it.
#   REACHED       (setup, callee, args, entry, values): the call, by position and by keyword, passes the values to
#                 `entry` in the order the managed side declares (`ANY` and `Handle` as in `expected`).
#   KEPT_TEXTS    (setup, callee, args, texts): texts of one call kept by the managed object under their names.
#   FLOAT_ARGUMENTS (setup, expression, entry, position, double): the argument reaches `entry` as 64 bits (double)
#                 or rounded to 32.
#   FLOAT_RESULTS (setup, expression, double): the result is a float of 64 bits or one rounded to 32.
#   CONSTRUCTED   (calls, readers, values[, setup]): each call (the same by position and by keyword) gives an object
#                 whose readers (expressions on `o`) give the values.
#   CALLED        (setup, calls, cls, entry, values): each call passes the values to `entry` of the wrapper class
#                 `cls`, as `reached` writes them ("%s" stands for T).
#   ORDERED       (cls, setup, calls, (entry, values...)): as CALLED, through the area's `reach` fixture.
#   DOUBLE_KEPT   expression: with a value only 64 bits hold put in for its %r, it gives that value back.
#   ENUMERATIONS  (class, [(name, value), ...]) or (class, members, enum.IntFlag): the names and values of every
#                 member, aliases included, in their order; an IntEnum unless the row names IntFlag.
#   DRIVER_LAYERS (driver, via, options, layer, {group: attempts}): see `driver_rows`.

class Via:
    """A result declared as the interface `interface`: a wrapper of the class that the managed object's type maps to
    when that class lists the interface among its implicit interfaces (the class `cls`, when the row names it),
    else a wrapper of the interface itself."""

    def __init__(self, interface, cls=None):
        self.interface, self.cls = interface, cls

    def __repr__(self):
        return "Via(%s%s)" % (self.interface.__name__, ", " + self.cls.__name__ if self.cls else "")

    def check(self, result):
        got = type(result)
        if self.cls is not None:
            assert got is self.cls, "%r gave %s" % (self, got.__qualname__)
        if got is not self.interface:
            assert self.interface in vars(got).get("_implicit_interfaces", ()), \
                "%r gave %s, which does not list the interface" % (self, got.__qualname__)


class Same:
    """A stored value read back as a new object of the class `cls` whose `readers` answer as the stored one's."""

    def __init__(self, cls, *readers):
        self.cls, self.readers = cls, readers

    def __repr__(self):
        return "Same(%s)" % self.cls.__name__


class Member:
    """A member called on arguments of managed types (see `result`), as a row's expression."""

    def __init__(self, owner, how, name, args, namespace):
        self.owner, self.how, self.name, self.args, self.namespace = owner, how, name, args, namespace

    def __repr__(self):
        return "%s.%s:%s%s" % (self.owner.__name__, self.name, self.how,
                               "(%s)" % ",".join(self.args) if isinstance(self.args, dict) else "")

    def __call__(self):
        return result(self.owner, self.how, self.name, self.args, self.namespace)


def check_result(result, want):
    """That `result` is of exactly the type `want` a row declares, or is the enumeration member or the bool
    `want`."""
    if want is True or want is False:
        assert result is want, "expected %r, got %r" % (want, result)
    elif isinstance(want, Via):
        want.check(result)
    elif isinstance(want, enum.Enum):
        assert result is want, "expected %r, got %r" % (want, result)
    else:
        assert type(result) is want, "expected exactly %s, got %s (%r)" % (want.__qualname__,
                                                                           type(result).__qualname__, result)


def _names(module, folder):
    """The area's NAMES (of the test module `module`), with the test's folder as T, tmp and TMP where the area
    does not use the name."""
    return dict(dict.fromkeys(("T", "tmp", "TMP"), str(folder)), **getattr(module, "NAMES", {}))


@reads("RESULTS", "setup, expression, want", ids=fields(1))
def test_results_are_of_their_declared_type(request, no_leak, tmp_path, setup, expression, want):
    got = expression() if isinstance(expression, Member) else evaluate(_names(request.module, tmp_path), setup,
                                                                         expression)
    check_result(got, want)


@reads("FLAGS", "owner, attribute", ids=fields(0, 1))
@pytest.mark.parametrize("value", [True, False])
def test_boolean_properties_keep_the_value(request, no_leak, tmp_path, owner, attribute, value):
    got = stored(_names(request.module, tmp_path), "", owner, attribute, value)
    assert got is value, "%s.%s read back %r after %r" % (owner, attribute, got, value)


@reads("DOUBLES", "setup, owner, attribute", ids=fields(1, 2))
def test_double_properties_keep_every_bit(request, no_leak, tmp_path, setup, owner, attribute):
    got = stored(_names(request.module, tmp_path), setup, owner, attribute, ONLY_DOUBLE)
    assert type(got) is float and got == ONLY_DOUBLE, "%s.%s read back %r" % (owner, attribute, got)


@reads("STORED", "setup, owner, attribute, value, want", ids=fields(1, 2))
def test_stored_properties_read_back_as_their_declared_type(request, no_leak, tmp_path, setup, owner, attribute, value,
                                                             want):
    namespace = scope(_names(request.module, tmp_path), setup)
    target = eval(owner, namespace)
    given = eval(value, namespace) if isinstance(value, str) else value
    setattr(target, attribute, given)
    got = getattr(target, attribute)
    if want is None:
        assert got is given, "%s.%s read back %r after %r" % (owner, attribute, got, given)
    elif isinstance(want, Same):
        check_result(got, want.cls)
        assert [getattr(got, a) for a in want.readers] == [getattr(given, a) for a in want.readers], attribute
    else:
        check_result(got, want)


@reads("ENUMERATIONS", "cls, expected, base", ids=lambda row: row[0].__name__, rows=padded(3, enum.IntEnum))
def test_enumeration_names_and_values(cls, expected, base):
    assert issubclass(cls, base) and (base is enum.IntFlag or not issubclass(cls, enum.IntFlag)), cls.__mro__
    got = members(cls)
    assert got == expected and all(type(m.value) is int for m in cls), "%s has %s" % (cls.__name__, got)


@reads("READ_BACK", "callee, args, readers, values", ids=fields(0))
@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_arguments_of_one_type_read_back_in_order(request, no_leak, tmp_path, callee, args, readers, values,
                                                   by_keyword):
    made = evaluate(_names(request.module, tmp_path), "", call(callee, args, by_keyword))
    got = [eval("o." + r, {"o": made}) for r in readers]
    assert got == values and [type(v) for v in got] == [type(v) for v in values], "%s read back %s" % (callee,
                                                                                                     got)


@reads("REACHED", "setup, callee, args, entry, values", ids=fields(1, 3))
@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_arguments_of_one_type_reach_their_parameters(request, no_leak, tmp_path, setup, callee, args, entry, values,
                                                      by_keyword):
    logged, namespace = arguments(_names(request.module, tmp_path), setup, call(callee, args, by_keyword), entry)
    want = expected(values, namespace, logged)
    assert logged == want, "%s reached %s, not %s" % (entry, logged, want)


@reads("KEPT_TEXTS", "setup, callee, args, texts", ids=fields(1))
@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_texts_of_one_call_reach_their_parameters(request, no_leak, tmp_path, setup, callee, args, texts, by_keyword):
    made = evaluate(_names(request.module, tmp_path), setup, call(callee, args, by_keyword))
    control = standin.control()
    got = [(n, control.standin_get_text(standin.handle_of(made), n.encode()).decode()) for n, _ in texts]
    assert got == texts, "%s kept %s" % (callee, got)


def _width(double):
    return ONLY_DOUBLE if double else float32(ONLY_DOUBLE)


@reads("FLOAT_ARGUMENTS", "setup, expression, entry, position, double", ids=fields(1))
def test_floating_point_arguments_keep_their_width(request, no_leak, tmp_path, setup, expression, entry, position,
                                                   double):
    logged, _ = arguments(_names(request.module, tmp_path), setup, expression, entry)
    assert logged[position] == _width(double), "%s reached %s" % (entry, logged)


@reads("FLOAT_RESULTS", "setup, expression, double", ids=fields(1))
def test_floating_point_results_keep_their_width(request, no_leak, tmp_path, setup, expression, double):
    r = evaluate(_names(request.module, tmp_path), setup, expression)
    assert type(r) is float and r == _width(double), "%s gave %r" % (expression, r)


@reads("CONSTRUCTED", "calls, readers, values, setup", rows=padded(4, ""))
def test_arguments_of_one_type_reach_their_own_parameters(request, no_leak, tmp_path, calls, readers, values, setup):
    for text in calls:
        made = evaluate(_names(request.module, tmp_path), setup, text)
        assert tuple(eval("o." + r, {"o": made}) for r in readers) == values, text


@reads("CALLED", "setup, calls, cls, entry, values", ids=fields(3))
def test_method_arguments_of_one_type_reach_their_own_parameters(request, no_leak, tmp_path, setup, calls, cls, entry,
                                                                 values):
    values = [v.replace("%s", str(tmp_path)) for v in values]
    for text in calls:
        assert reached(_names(request.module, tmp_path), setup, text, cls, entry, len(values)) == [values], text


@reads("ORDERED", "cls, setup, calls, values", ids=fields(3))
def test_entry_arguments_of_one_type_reach_their_own_parameters(request, cls, setup, calls, values):
    reach = request.getfixturevalue("reach")  # the area's runner of code that reads the entries it reached
    for text in calls:
        made, error = reach(setup + "r = " + text, cls, {values[0]})
        assert error is None
        assert [c[:1] + c[-(len(values) - 1):] for c in made] == [values], text


@reads("DOUBLE_KEPT", "expression", rows=lambda table: [(e,) for e in table])
def test_double_parameters_keep_every_bit(request, no_leak, tmp_path, expression):
    r = evaluate(_names(request.module, tmp_path), "", expression % OTHER_DOUBLE)
    assert type(r) is float and r == OTHER_DOUBLE, "%s gave %r" % (expression, r)


# ---- the generic wrappers: views of managed collections made of given items ----------------------------------
#   ELEMENT_VIEWS   (element id, managed element type, Python element type below tarnex.terrava, wrapper kind):
#                   each item comes back as its element type exactly, iterated and (indexed kinds) by index.
#   PRIMITIVE_VIEWS (element id, wrapper kind, an item only the element's width keeps, what it reads back).
#   PYTHON_READS    (table, element id, a value, what the element reads from a Python sequence of it).
#   MEMBERSHIP      (wrapper kind, element id, a value): `contains` and `in` answer bools, `count` an int.
#   INSERTS         (kind, element id, items, index, value, items after): insert takes the index, then the item.
#   INDEXES         (kind, element id, items): index takes the start, then the stop.
#   LIST_VIEWS      (kind, element id, managed element type, Python element type): the list members' types.

INDEXED = ("IReadOnlyList", "List", "Array", "IList")


def python_type(path):
    """The class at `path` below tarnex.terrava."""
    import tarnex.terrava as tt

    t = tt
    for part in path.split("."):
        t = getattr(t, part)
    return t


def view(kind, element, items):
    """A wrapper of the generic kind `kind` for the element id `element` over a new collection of `items`."""
    import tarnex.terrava as tt

    return probe.wrap_collection(getattr(tt._wrpgen._generic, "_%sWrapper_%s" % (kind, element)), collection(items))


@reads("ELEMENT_VIEWS", "element, managed, path, kind", ids=lambda v: "%s-%s" % (v[3], v[0]))
def test_elements_come_back_as_their_element_type(element, managed, path, kind):
    made, cls = view(kind, element, [("new", managed)] * 2), python_type(path)
    assert [type(x) for x in made] == [cls, cls]
    if kind in INDEXED:
        assert type(made[1]) is cls


@reads("PRIMITIVE_VIEWS", "element, kind, value, back", ids=lambda v: "%s-%s" % (v[1], v[0]))
def test_primitive_elements_keep_their_width(element, kind, value, back):
    got = list(view(kind, element, [value]))
    assert got == [back] and type(got[0]) is type(back)


@reads("PYTHON_READS", "table, element, value, back", ids=lambda v: "%s-%s" % v[:2])
def test_elements_read_from_python_keep_their_width(table, element, value, back):
    at = next(i for i, r in enumerate(probe.gn_rows()) if r[:2] == (table, element))
    items = [value, value] if table == "pylist" else (value, value)
    assert probe.gn_read(at, items) == [back, back]


@reads("MEMBERSHIP", "kind, element, value", ids=lambda v: "%s-%s" % v[:2])
def test_membership_answers_are_bools(kind, element, value):
    made = view(kind, element, [5] if element != "B9CAA82D" else [])
    assert type(made.contains(value)) is bool
    assert type(value in made) is bool
    assert type(made.count(value)) is int


@reads("INSERTS", "kind, element, items, at, value, after", ids=lambda v: "%s-%s" % v[:2])
def test_insert_takes_the_index_then_the_element(kind, element, items, at, value, after):
    made = view(kind, element, items)
    made.insert(at, value)
    assert list(made) == after


@reads("INDEXES", "kind, element, items", ids=lambda v: "%s-%s" % v[:2])
def test_index_takes_the_start_then_the_stop(kind, element, items):
    made = view(kind, element, items)
    assert made.index(items[0], 1, 4) == 2
    with pytest.raises(ValueError):
        made.index(items[0], 3, 4)


@reads("LIST_VIEWS", "kind, element, managed, path", ids=lambda v: "%s-%s" % v[:2])
def test_list_members_give_their_declared_types(kind, element, managed, path):
    cls, made = python_type(path), view(kind, element, [("new", managed)] * 3)
    first = made[0]
    assert type(made.length) is int and type(len(made)) is int
    assert type(made.count(first)) is int and type(made.index(first)) is int
    assert type(made.contains(first)) is bool
    for copied in (made.copy(), made[0:2], made + [], made * 1):
        assert type(copied) is list and {type(x) for x in copied} == {cls}
    if hasattr(made, "pop"):
        assert type(made.pop()) is cls


# ---- member lists: a member missing from a type, or one it should not have -------------------------------------
#   MEMBER_LISTS  (class, methods, properties[, static fields]): the names, space-separated, of the class's own
#                 methods in method-table order, of its own properties in property-table order and of its static
#                 fields in their order, the standard type and cast helpers left out.

HELPERS = ("get_type", "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable")


def own_members(cls):
    """(methods, properties, static fields): the names of the members the class defines itself, in the order it
    holds them. A property is a data descriptor; a static field the module's field descriptor; a method anything
    else that binds or is called (functions, static methods, methods that bind to the class and to instances)."""
    methods, properties, fields = [], [], []
    for name, value in vars(cls).items():
        if name.startswith("__") or name in HELPERS:
            continue
        kind = type(value)
        if hasattr(kind, "__set__") and hasattr(kind, "__get__"):
            properties.append(name)
        elif kind.__name__ == "_FieldDescrType":
            fields.append(name)
        elif callable(value) or hasattr(kind, "__get__"):
            methods.append(name)
    return methods, properties, fields


@reads("MEMBER_LISTS", "cls, methods, properties, fields", ids=lambda row: row[0].__qualname__, rows=padded(4, ""))
def test_types_have_their_members_and_no_others(cls, methods, properties, fields):
    assert own_members(cls) == (methods.split(), properties.split(), fields.split())


# ---- drivers: every attempt of every layer group gives the layer class -------------------------------------------
# A row of DRIVER_LAYERS is (driver, via, options, layer, {group: attempts}[, data]): the expression of a driver,
# the expression of the class whose group is called on it (None: the driver's own class), the expression of the
# driver's own options, the layer class every attempt gives, the attempts of each group in their order, each
# written "keyword:kind ... -> owner entry", and the bytes of the file the paths name (empty by default). The
# kinds: str (a path text), path (an AbstractPath), options (a
# DriverOptions of no format), raster_options (a RasterDriverOptions), own (the driver's own options), srs (a
# spatial reference system), features (a features sequence). The owner is "own" (the driver's own class) or the
# base class whose entry a shared attempt calls, named in the module's DRIVER_BASES with its managed wrapper class.
# Each attempt is called once by keyword with values of its kinds; the first attempt of the group that accepts those
# values must run, so an attempt left out, added or moved shows as another entry, a missing group member or a
# TypeError.

KIND_VALUES = {
    "str": "T + '/layer.dat'",
    "path": "tt.AbstractPath.from_local_path(T + '/layer.dat')",
    "options": "made(tt.DriverOptions, 'Tarnex.Terrava.DriverOptions')",
    "raster_options": "made(tt.RasterDriverOptions, 'Tarnex.Terrava.RasterDriverOptions')",
    "srs": "made(tt.spatialreferencing.SpatialReferenceSystem, "
           "'Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem')",
    "features": "made(tt.FeaturesSequence, 'Tarnex.Terrava.FeaturesSequence')",
}
# What each parameter kind accepts besides its own kind: a class converter takes the subclasses of its class.
ACCEPTS = {"options": {"own", "raster_options"}, "raster_options": {"own"}}


def parse_attempt(text):
    """([(keyword, kind), ...], owner, entry) of an attempt written "keyword:kind ... -> owner entry"."""
    given, _, target = text.partition("->")
    owner, entry = target.split()
    return [tuple(p.split(":")) for p in given.split()], owner, entry


def _accepts(params, kinds):
    if [k for k, _ in params] != [k for k, _ in kinds]:
        return False
    return all(want == got or got in ACCEPTS.get(want, ()) for (_, want), (_, got) in zip(params, kinds))


def driver_rows(table):
    """One row per attempt of every group of every driver: (driver, via, options, layer, data, group, number,
    keyword kinds, the owner and entry of the first attempt that accepts them)."""
    rows = []
    for driver, via, options, layer, groups, *data in table:
        for group, attempts in groups.items():
            parsed = [parse_attempt(a) for a in attempts]
            for number, (kinds, _, _) in enumerate(parsed, 1):
                first = next(p for p in parsed if _accepts(p[0], kinds))
                rows.append((driver, via, options, layer, b"".join(data), group, number, kinds, first[1], first[2]))
    return rows


def _driver_id(row):
    driver, via, _, _, _, group, number, kinds, _, _ = row
    return "%s.%s-%d(%s)" % (via or driver, group, number, ",".join(k for _, k in kinds))


@reads("DRIVER_LAYERS", "driver, via, options, layer, data, group, number, kinds, owner, entry", rows=driver_rows,
       ids=_driver_id)
def test_every_layer_attempt_gives_the_layer_class(request, no_leak, tmp_path, driver, via, options, layer, data,
                                                   group, number, kinds, owner, entry):
    bases = request.module.DRIVER_BASES
    (tmp_path / "layer.dat").write_bytes(data)
    namespace = scope(_names(request.module, tmp_path), "")
    target = eval(driver, namespace)
    cls = eval(via, namespace) if via else type(target)
    member = vars(cls)[group].__get__(target, cls)
    values = {k: eval(options if kind == "own" else KIND_VALUES[kind], namespace) for k, kind in kinds}
    with support.logged() as log:
        got = member(**values)
    called = [(line[1], line[2]) for line in log.calls()
              if line[2].endswith(("_OpenLayer", "_CreateLayer"))]
    check_result(got, layer)
    assert [e for _, e in called] == [entry], "attempt %d of %s ran %s" % (number, group, called)
    if owner == "own":
        assert called[0][0] not in bases.values(), "attempt %d of %s ran a base's %s" % (number, group, called)
    else:
        assert called[0][0] == bases[owner], "attempt %d of %s ran %s, not %s's" % (number, group, called, owner)
