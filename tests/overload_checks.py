"""The overload tables (tests/*/test_*_overloads.py) and the tests that read them, written once. Every member with
more than one overload (constructors included) is a row of its area's OVERLOADS: the owner, the member, and its
overloads in their order, each written "keyword:Kind ... -> entry" with the keywords and managed types the
managed library gives and the entry that overload binds to. Each overload is called once by keyword, with values
of its kinds, and the entry the stand-in's log shows must be the first overload's of the row that accepts those
keywords and kinds: an overload left out of a description, or bound to another entry, shows as another entry or
a TypeError. `members()` lists the multi-overload members the descriptions give, so that a member without a row
fails.

A row is (owner, member, overloads[, setup]): the owner a path below tarnex.terrava ("geometries.MultiCurve"),
the member its Python name ("" for the constructor), the setup an expression of the receiver (default: a new
managed object of the owner's type, seen through the interface for an interface; the class itself for a static
member). Kinds are managed names as the library writes them: Boolean, Int32, Int64, Double, String, an
enumeration, class, value type or interface by its name (of the owner's namespace, or full), `[T]` a sequence of
T (an empty list), `&T` a by-reference or output parameter (an empty list), `T?` a nullable one, Stream (a Python
stream). The other tables of an area's module are listed below; a module imports the test of each table it holds
(tables.py)."""
import io
import os
import sys

import pytest
import support
from support import made
from member_checks import python_type
from tables import fields, reads

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools", "gen"))

# A value of each built-in kind; an integer kind's is its maximum, so that a narrower kind's parameter refuses it
# and an overload over that kind is reached only by a value of its own width.
INTEGERS = {"SByte": 2 ** 7 - 1, "Byte": 2 ** 8 - 1, "Int16": 2 ** 15 - 1, "UInt16": 2 ** 16 - 1,
            "Int32": 2 ** 31 - 1, "UInt32": 2 ** 32 - 1, "Int64": 2 ** 63 - 1, "UInt64": 2 ** 64 - 1}
BUILTIN_VALUES = dict(INTEGERS, Boolean=True, Double=2.5, Single=1.5, String="text", Char="c", Object=None,
                      **{"Byte[]": b"\x01"})  # an Object is a managed object of its own (see `value`)
# What a parameter of each kind accepts besides its own kind, as the module's acceptance tests answer: an integer
# parameter any integer in its range, a floating-point one any number, a String and a Char one-character texts.
ACCEPTS = {"Double": set(INTEGERS) | {"Single"}, "Single": set(INTEGERS) | {"Double"}, "String": {"Char"},
           "Char": set(), "Object": set(BUILTIN_VALUES)}
ACCEPTS.update((k, {n for n, top in INTEGERS.items() if top <= INTEGERS[k]}) for k in INTEGERS)
# Values of the companion modules' types.
COMPANIONS = {"System.Drawing.Color": lambda: __import__("tarnex.kestrine", fromlist=["Color"]).Color(0xFF00FF00)}

_MODEL = []


def model():
    """The descriptions, loaded once by the generator's own model."""
    if not _MODEL:
        from model import Model  # tools/gen

        _MODEL.append(Model(os.path.dirname(HERE)))
    return _MODEL[0]


def python_class(full):
    import tarnex.terrava as tt

    t = model().types[full]
    target = tt
    for part in t["py_full"].split(".")[2:]:
        target = getattr(target, part)
    return target


def members(least=2):
    """(owner path below tarnex.terrava, Python member name, entry names) of every member that the descriptions
    give `least` overloads or more, constructors as ""."""
    out = []
    for t in model().types.values():
        if t["kind"] in ("enum", "companion") or t.get("pending"):
            continue
        path = t["py_full"].split(".", 2)[2]
        if len(t.get("ctor_entries", ())) >= least:
            out.append((path, "", [e["name"] for e, _ in t["ctor_entries"]]))
        for m in t.get("methods", ()):
            if len(m["entries"]) >= least:
                out.append((path, m["py"], [e["name"] for e, _ in m["entries"]]))
    return out


def parse(text):
    """([(keyword, kind), ...], entry) of an overload written "[static] keyword:Kind ... -> entry" ("static": an
    overload of a member that is static through the class and an instance method through an instance, called
    through the class)."""
    given, _, entry = text.partition("->")
    words = given.split()
    static = words[:1] == ["static"]
    return [tuple(word.split(":", 1)) for word in words[static:]], entry.strip(), static


def _is_a(got, want, namespace):
    """Whether a value of the managed type `got` is a `want`: the same type, one a builtin kind accepts, or a
    type whose bases or interfaces hold `want`."""
    if got == want or got in ACCEPTS.get(want, ()) or want == want.rstrip("?") + "?" and _is_a(got, want[:-1],
                                                                                                  namespace):
        return True
    if {got, want} & (set(BUILTIN_VALUES) | set(COMPANIONS) | {"Stream"}) or "[" in got + want or "&" in got + want:
        return False
    m, target, seen = model(), _full(want, namespace), set()
    work = [_full(got, namespace)]
    while work:
        full = work.pop()
        if full == target:
            return True
        t = m.types[full]
        if full in seen or t["kind"] in ("enum", "companion"):
            continue
        seen.add(full)
        names = [t.get("base")] + list(t.get("base_interfaces") or ()) + list(t.get("additional") or ())
        work += [m.resolve(n, t["namespace"]) for n in names if n and not n.startswith("_")
                 and not isinstance(n, dict)]
    return False


def _accepts(want, got, namespace):
    return [k for k, _ in want] == [k for k, _ in got] and all(
        _is_a(g, w, namespace) for (_, w), (_, g) in zip(want, got))


def _full(kind, namespace):
    m = model()
    for name in (namespace + "." + kind, kind):
        if name in m.types:
            return name
    raise AssertionError("no managed type %s (from %s)" % (kind, namespace))


def value(kind, namespace):
    """A value of the managed type `kind`."""
    if kind.startswith("&"):  # a by-reference or output parameter: an empty holder list
        return []
    if kind.endswith("?"):
        return value(kind[:-1], namespace)
    if kind == "Object":  # a managed object of a type no other parameter takes
        return made(python_class("Tarnex.Terrava.Extent"), "System.Object")
    if kind in BUILTIN_VALUES:
        return BUILTIN_VALUES[kind]
    if kind in COMPANIONS:
        return COMPANIONS[kind]()
    if kind.startswith("["):
        return []
    if kind == "Stream":
        return io.BytesIO(b"")
    full = _full(kind, namespace)
    t = model().types[full]
    if t["kind"] == "enum":
        return list(python_class(full))[-1]
    if t["kind"] == "interface":
        return receiver(full)
    return made(python_class(full), full)


def receiver(full):
    """A new managed object of the type `full`: for an interface one of the class the interface names (a point for
    IGeometry), seen through the interface."""
    t = model().types[full]
    if t["kind"] != "interface":
        return made(python_class(full), full)
    obj = made(python_class(implementer(full)), implementer(full))
    result = python_class(full)._cast_as(obj)
    assert result.code != 0, "%s is no %s" % (type(obj).__name__, name)
    return result.value


def implementer(full):
    """A class that implements the interface `full`: the one the interface names (IPolygon: Polygon), else the
    first described class that lists it, a point for IGeometry; the interface itself when none does."""
    m = model()
    ns, _, name = full.rpartition(".")
    if full == "Tarnex.Terrava.Geometries.IGeometry":
        return ns + ".Point"
    listing = [f for f, t in m.types.items() if t["kind"] == "class" and not t.get("pending") and full in
               {m.resolve(i, t["namespace"]) for i in list(t.get("implicit") or ()) + list(t.get("additional") or ())
                if isinstance(i, str) and not i.startswith("_")}]
    named = ns + "." + name[1:]
    return named if named in listing else listing[0] if listing else full


def overload_rows(table):
    """One row per overload of every member: (owner, member, setup, number, params, expected entry)."""
    rows = []
    for owner, member, overloads, *setup in table:
        parsed = [parse(o) for o in overloads]
        namespace = _owner_full(owner).rpartition(".")[0]
        for number, (params, _, static) in enumerate(parsed, 1):
            first = next(p for p in parsed if p[2] == static and _accepts(p[0], params, namespace))
            rows.append((owner, member, "static" if static else setup[0] if setup else None, number, params,
                         first[1]))
    return rows


def _owner_full(owner):
    return next(f for f, t in model().types.items() if t.get("py_full") == "tarnex.terrava." + owner)


def target(owner, member, setup):
    """What a row calls: the class (a constructor, a static member) or a member bound to a receiver."""
    cls = python_type(owner)
    full = _owner_full(owner)
    if not member:
        return cls, full
    found = vars(cls)[member]
    if setup == "static" or type(found).__name__ in ("builtin_function_or_method", "staticmethod"):
        return getattr(cls, member), full
    obj = eval(setup, {"made": made}) if setup else receiver(full)
    return found.__get__(obj, cls) if hasattr(found, "__get__") else getattr(obj, member), full


def entries_reached(call):
    """The call_/ctor_ entries `call()` reached, in order, and the arguments each was logged with."""
    mark = support.log_mark()
    try:
        call()
    except (TypeError, ValueError, OverflowError) as e:
        if "argument" in str(e) or "keyword" in str(e):
            raise
    except Exception:  # a managed exception: the entry ran, which is what the row shows
        pass
    return [(line[2], line[3:]) for line in support.log_since(mark).calls() if line[2][:5] in ("call_", "ctor_")]


def _overload_id(row):
    owner, member, _, number, params, _ = row
    return "%s.%s-%d(%s)" % (owner, member or "__init__", number, ",".join(k for k, _ in params))


@reads("OVERLOADS", "owner, member, setup, number, params, entry", rows=overload_rows, ids=_overload_id)
def test_every_overload_runs_its_own_entry(no_leak, monkeypatch, tmp_path, owner, member, setup, number, params,
                                           entry):
    monkeypatch.chdir(tmp_path)  # a text argument taken as a relative path writes there
    callee, full = target(owner, member, setup)
    namespace = full.rpartition(".")[0]
    values = {k: value(kind, namespace) for k, kind in params}
    reached = [e for e, _ in entries_reached(lambda: callee(**values))]
    own = [e for e in reached if e[9:] == entry[9:]]
    assert own[:1] == [entry], "overload %d of %s.%s ran %s" % (number, owner, member, reached)


@reads("DEFAULTS", "setup, short, given, other, readers", ids=fields(1))
def test_an_overload_without_a_parameter_uses_its_default(request, no_leak, tmp_path, setup, short, given, other,
                                                          readers):
    names = _scope(request.module, tmp_path, setup)
    read = {}
    for text in (short, given, other):
        o = eval(text, names)
        read[text] = [eval("o." + r, {"o": o}) for r in readers]
        del o
    assert read[short] == read[given], "%s read %s, %s %s" % (short, read[short], given, read[given])
    assert read[other] != read[given], "%s reads as %s: the default is not seen" % (other, given)


@reads("REFUSALS", "setup, expression, error, message", ids=fields(1))
def test_degenerate_input_is_refused(request, no_leak, tmp_path, setup, expression, error, message):
    names = _scope(request.module, tmp_path, setup)
    with pytest.raises(error, match=message):
        eval(expression, names)


@reads("LIMITS", "setup, expression, reader, value", ids=fields(1))
def test_the_last_valid_input_is_accepted(request, no_leak, tmp_path, setup, expression, reader, value):
    names = _scope(request.module, tmp_path, setup)
    got = eval(reader, dict(names, r=eval(expression, names)))
    assert got == value and type(got) is type(value), "%s read %r" % (expression, got)


def _scope(module, folder, setup):
    """The namespace of a row once its setup ran there: the area's NAMES, `made`, tarnex.terrava as `tt` and the
    test's folder as `T`."""
    import tarnex.terrava as tt

    names = dict(getattr(module, "NAMES", {}), made=made, tt=tt, T=str(folder))
    exec(setup, names)
    return names


# The tables of an area's module:
#   OVERLOADS  (owner, member, overloads[, setup]): see the module's text.
#   DEFAULTS   (setup, a call of the overload without a parameter, the same call with the value the managed library
#              takes for it, the same call with another value, readers): the first two read alike on every reader
#              (an expression on `o`), the third not.
#   REFUSALS   (setup, expression, exception class, message pattern): empty or degenerate input the library refuses.
#   LIMITS     (setup, expression, reader, value): the last valid input is taken; the reader (an expression on `r`,
#              the result) gives the value, of its type.
def tables():
    """The OVERLOADS rows of every area's table module, by (owner, member)."""
    import glob
    import importlib.util

    rows = {}
    for path in sorted(glob.glob(os.path.join(HERE, "*", "test_*_overloads.py"))):
        spec = importlib.util.spec_from_file_location("overloads_of_" + os.path.basename(os.path.dirname(path)), path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        for row in module.OVERLOADS:
            rows[(row[0], row[1])] = row
    return rows


def unlisted():
    """(owner, member, entries only the description binds, entries only the row lists) of every multi-overload
    member the descriptions give whose row is missing or lists other overloads (one the row lacks, or one the
    description left out)."""
    rows = tables()
    described = {(owner, member): entries for owner, member, entries in members(least=0)}
    missing = []
    for owner, member in sorted({(o, m) for o, m, _ in members()} | set(rows)):
        entries, row = described.get((owner, member), []), rows.get((owner, member))
        listed = sorted(parse(o)[1] for o in row[2]) if row else []
        if listed != sorted(entries):
            missing.append((owner, member or "__init__", sorted(set(entries) - set(listed)),
                            sorted(set(listed) - set(entries))))
    return missing
