"""The sweep's second step: objects whose integer properties hold odd values, passed on.

The first step calls each member once with odd arguments; sizes, counts and positions kept in an object reach
the managed side only when the object is passed on. Here every type with integer properties gives objects
with one such property at a time set to 0, -1, the limits its width allows and 2**31-1, the others holding 1
(the smallest count that makes anything happen): properties with a setter are set on a new object, and those
that a constructor keeps are given to it as its integer arguments. Each object goes to every member that takes
a parameter of its type, in each overload that takes one; every integer parameter of a member gets the same
values directly. The other arguments are ordinary: 1 for an integer, a new object (or a hand-made one,
`receivers.py`) of the parameter's type, the first member of an enumeration; instance members run on a new
managed object of their type, on one holding two items of its element where the type is a collection, and on
the hand-made receivers. The result's parameterless members are called and its first items read, as are those
of the odd objects themselves. What counts as a finding is what the first step reports (`odd_calls.Sweep.call`).

Nothing here lists a type or a member by hand: the parameter types come from the parsers' refusals of a probe.
"""
import enum
import itertools
import re

import odd_calls
import receivers
from odd_calls import ALLOWED, ALLOWED_ON_ATTRIBUTES, SweepProbe

# The limits of the widths an integer crosses in. A parameter gets the wide ones, and the narrow ones where its
# converter refuses 2**31-1 (a refusal comes before any managed call); a property keeps 0, -1, 2**31-1 and
# the extremes its setter takes.
WIDE = [0, -1, 2 ** 31 - 1, -2 ** 31, 2 ** 32 - 1, -2 ** 63, 2 ** 63 - 1, 2 ** 64 - 1]
NARROW = [-2 ** 7, 2 ** 7 - 1, 2 ** 8 - 1, -2 ** 15, 2 ** 15 - 1, 2 ** 16 - 1]
ORDINARY_INT = 1

INT, NUMERIC, STR, BOOL = "int", "numeric", "str", "bool"
_KINDS = [(re.compile(r"^integer argument expected, got 'SweepProbe'"), INT),
          # Python's own words for an index or a count (the list-like wrappers)
          (re.compile(r"^'SweepProbe' object cannot be interpreted as an integer"), INT),
          (re.compile(r"^list indices must be integers or slices, not SweepProbe"), INT),
          (re.compile(r"^argument should be integer or None, not 'SweepProbe'"), INT),
          (re.compile(r"^numeric argument expected, got 'SweepProbe'"), NUMERIC),
          (re.compile(r"^can't build String from 'SweepProbe'"), STR),
          (re.compile(r"^can't build bool from 'SweepProbe'"), BOOL)]
_BUILD = re.compile(r"^can't build (\w+) value from 'SweepProbe'")
ORDINARY = {INT: ORDINARY_INT, NUMERIC: 1.0, STR: "a", BOOL: False}


class ResultError(Exception):
    """A result's member failed in a way the sweep reports."""


def _kind(text):
    m = _BUILD.search(text)
    if m:
        return m.group(1)
    return next((kind for pattern, kind in _KINDS if pattern.search(text)), None)


def parameter_kinds(bind, count):
    """(fillers, {attempt: {position: kind}}) of the attempts of `count` arguments: kind is INT, NUMERIC, STR,
    BOOL or the name of the type a converter builds, as the refusal of a probe at that position tells, with
    the fillers of the first step before it."""
    fill = odd_calls.fillers(bind, count)
    found = {}
    for position in range(count):
        try:
            bind()(*(fill[:position] + [SweepProbe()] + [None] * (count - position - 1)))
            continue
        except Exception as e:  # noqa: B902  only the messages tell
            messages = odd_calls._messages(e)
        for attempt, text in enumerate(messages):
            kind = _kind(text)
            if kind is not None:
                found.setdefault(attempt, {})[position] = kind
    return fill, found


def _drain(value):
    """Reads the first items of a package iterator, as the first step does."""
    if odd_calls._own(value) and hasattr(value, "__next__"):
        for _ in itertools.islice(value, 3):
            pass


def _package_classes(t):
    return [c for c in type.mro(t) if c.__module__.startswith(odd_calls.root.__name__) and c is not object]


class Explorer:
    """Calls the parameterless members of results: every property getter and every instance method called
    without arguments (a refusal of the missing arguments is a clear error), then reads the first items."""

    def __init__(self):
        self.names = {}

    def members(self, t):
        if t not in self.names:
            seen, found = set(), []
            for c in _package_classes(t):
                for name, how in odd_calls.members(c):
                    if name not in seen and name != "__init__" and how in ("instance", "mixed", "property"):
                        seen.add(name)
                        found.append((name, how))
            self.names[t] = found
        return self.names[t]

    def explore(self, result, where):
        if isinstance(result, (list, tuple)):
            for item in result[:3]:
                self.explore(item, where)
            return
        if not odd_calls._own(result) or isinstance(result, (type, enum.Enum)):
            return
        for name, how in self.members(type(result)):
            print("@", where, "->", name, flush=True)
            try:
                value = getattr(result, name)
                if how != "property":
                    value = value()
                _drain(value)
            except (ALLOWED_ON_ATTRIBUTES if how == "property" else ALLOWED):
                pass
            except BaseException as e:  # noqa: B902  what the sweep looks for
                raise ResultError("%s.%s of the result: %s: %s" % (
                    type(result).__name__, name, type(e).__name__, str(e)[:200])) from None
        if hasattr(result, "__iter__"):
            try:
                for _ in itertools.islice(iter(result), 3):
                    pass
            except ALLOWED:
                pass


class Objects:
    """The package's types by name, new ordinary objects of them, and the odd objects of each type."""

    def __init__(self):
        self.by_name = {}
        for _, t in odd_calls.package_types():
            self.by_name.setdefault(t.__name__, []).append(t)
        self.odd = {}
        self.plain_makers = {}
        self.derived = {}

    def types_named(self, name):
        return self.by_name.get(name, [])

    def plain_maker(self, t):
        """A maker of a new object of the type with every integer property at 1, or None without one: the
        constructor without arguments, else a new managed object of the type."""
        if t not in self.plain_makers:
            self.plain_makers[t] = self._plain_maker(t)
        return self.plain_makers[t]

    def _plain_maker(self, t):
        if issubclass(t, enum.Enum):
            return (lambda: next(iter(t))) if len(t) else None
        try:
            t()
            make = t
        except ALLOWED:
            make = odd_calls._managed_maker(t)
        if make is None:
            return None
        settable = [name for name, _ in self.integer_properties(t, make)]

        def plain():
            o = make()
            for name in settable:
                setattr(o, name, ORDINARY_INT)
            return o
        return plain

    @staticmethod
    def integer_properties(t, make):
        """(name, values) of the type's settable integer properties: those whose getter gives an int and whose
        setter takes 1; values are 0, -1, 2**31-1 and the extremes the setter takes."""
        found = []
        for name, how in [m for c in _package_classes(t) for m in odd_calls.members(c)]:
            if how != "property" or any(name == n for n, _ in found):
                continue
            try:
                o = make()
                if type(getattr(o, name)) is not int:
                    continue
                setattr(o, name, ORDINARY_INT)
            except ALLOWED_ON_ATTRIBUTES:
                continue
            taken = []
            for value in WIDE + NARROW:
                try:
                    setattr(o, name, value)
                    taken.append(value)
                except ALLOWED_ON_ATTRIBUTES:
                    pass
            del o
            chosen = [v for v in [0, -1, 2 ** 31 - 1, min(taken), max(taken)] if v in taken]
            found.append((name, list(dict.fromkeys(chosen))))
        return found

    def ordinary(self, kind, filler):
        """A maker of the ordinary argument of a kind: a hand-made object of the type or of one derived from it,
        else a new object of the type; the filler where nothing better is known."""
        if kind in ORDINARY:
            return lambda: ORDINARY[kind]
        for t in self.types_named(kind):
            made = receivers.made_within(t)
            if made:
                return made[0][1]
            make = self.plain_maker(t)
            if make is not None:
                return make
        return lambda: filler

    def types_taken(self, name):
        """The types whose objects a converter of that name takes: those of the name and those derived."""
        if name not in self.derived:
            named = [t for t in self.types_named(name) if not issubclass(t, enum.Enum)]
            self.derived[name] = [t for _, t in odd_calls.package_types() if any(issubclass(t, n) for n in named)]
        return self.derived[name]

    def odd_objects_taken(self, name):
        """The odd objects of every type a converter of that name takes."""
        return [odd for t in self.types_taken(name) for odd in self.odd_objects(t)]

    def odd_objects(self, t):
        """(description, maker) of the type's odd objects, those set through properties first; none for a
        type without integer properties."""
        if t not in self.odd:
            self.odd[t] = (self._set_objects(t), self._constructed_objects(t))
        return self.odd[t][0] + self.odd[t][1]

    def set_objects(self, t):
        self.odd_objects(t)
        return self.odd[t][0]

    def _set_objects(self, t):
        plain = self.plain_maker(t)
        if plain is None or issubclass(t, enum.Enum):
            return []
        return [("%s with %s = %d" % (t.__name__, name, value),
                 lambda name=name, value=value: _with(plain(), name, value))
                for name, values in self.integer_properties(t, plain) for value in values]

    def _constructed_objects(self, t):
        if issubclass(t, enum.Enum):
            return []
        return [("%s(%s)" % (t.__name__, ", ".join(map(_text, args()))), lambda args=args: t(*args()))
                for args in self.integer_constructions(t)]

    def integer_constructions(self, t):
        """Argument makers of the constructor attempts with integer parameters: each such parameter in turn
        takes the odd values, the others are ordinary. Only those the constructor takes."""
        found = []
        for count, fill, kinds in self.attempts(lambda: t):
            for position, kind in kinds.items():
                if kind != INT:
                    continue
                integers(lambda value: self._construct(t, found, self.arguments(count, fill, kinds, position,
                                                                                lambda: value)))
        return found

    @staticmethod
    def _construct(t, found, args):
        """Keeps the arguments when the constructor takes them; True when it refused them with OverflowError."""
        values = args()
        print("@ making %s(%s)" % (t.__name__, ", ".join(map(_text, values))), flush=True)
        try:
            t(*values)
            found.append(args)
        except OverflowError:
            return True
        except ALLOWED:
            pass
        return False

    def attempts(self, bind):
        """(count, fillers, {position: kind}) of each attempt of the callable, with a known kind somewhere."""
        try:
            shapes = odd_calls.signatures(bind())
        except ALLOWED:
            return []
        counts = sorted({len(a) for a in shapes or [] if a}) if shapes is not None else [1, 2, 3]
        found = []
        for count in counts:
            try:
                fill, kinds = parameter_kinds(bind, count)
            except ALLOWED:
                continue
            seen = []
            for attempt in kinds.values():
                if attempt not in seen:
                    seen.append(attempt)
                    found.append((count, fill, attempt))
        return found

    def arguments(self, count, fill, kinds, position, odd):
        """A maker of the arguments: `odd` at the position, ordinary ones elsewhere."""
        makers = [odd if q == position else self.ordinary(kinds[q], fill[q]) if q in kinds else (lambda v=fill[q]: v)
                  for q in range(count)]
        return lambda: [make() for make in makers]


def integers(give):
    """Gives the odd integers to give(value), which tells whether the value was out of range: the wide limits,
    and the narrow ones where 2**31-1 was."""
    narrow = [give(value) for value in WIDE][WIDE.index(2 ** 31 - 1)]
    for value in NARROW if narrow else []:
        give(value)


def _with(o, name, value):
    setattr(o, name, value)
    return o


def _text(value):
    return type(value).__name__ if odd_calls._own(value) else repr(value)


class PassOn(odd_calls.Sweep):
    def __init__(self, log=None):
        super().__init__(log)
        self.objects = Objects()
        self.explorer = Explorer()
        self.made = {}

    def binds(self, key, t, member, how):
        """(how, bind) of the member: the class or function itself, or the member of every receiver."""
        if how == "static":
            return [("static", lambda: getattr(t, member))]
        if how == "constructor":
            return [("constructor", lambda: t)]
        found = [("%s on %s" % (how, name), lambda make=make: getattr(make(), member))
                 for name, make in self.receivers(t)]
        if how == "mixed":
            found.append(("mixed on the class", lambda: getattr(t, member)))
        return found

    def receivers(self, t):
        """(name, maker) of the objects the type's instance members run on: a new managed object, one holding
        two items where the type has a length (its indexes and counts then meet items), the hand-made ones."""
        if t not in self.made:
            live = odd_calls._managed_maker(t)
            found = [] if live is None else [("a new object", live)]
            holding = receivers.holding_items(t)
            if holding is not None:
                found.append(("a new object holding two items", holding))
            self.made[t] = found + receivers.made_within(t)
        return self.made[t]

    def sweep_member(self, key, member, binds):
        for how, bind in binds:
            for count, fill, kinds in self.objects.attempts(bind):
                for position, kind in kinds.items():
                    where = "%s, %d positional, odd at %d" % (how, count, position)
                    arguments = lambda odd, kinds=kinds, position=position, count=count, fill=fill: \
                        self.objects.arguments(count, fill, kinds, position, odd)
                    if kind == INT:
                        integers(lambda v: self.pass_on(key, member, where, "%d" % v, bind, arguments(lambda: v)))
                    elif kind not in ORDINARY:
                        for value_name, odd in self.objects.odd_objects_taken(kind):
                            self.pass_on(key, member, where, value_name, bind, arguments(odd))

    def pass_on(self, key, member, how, value_name, bind, arguments):
        """Calls the member with the arguments and explores the result; True when the call was refused with
        OverflowError (a converter's range)."""
        where = "%s %s (%s, %s)" % (key, member, how, value_name)
        print("@", where, flush=True)
        refused = []

        def invoke(fn, values):
            try:
                result = fn(*values)
            except OverflowError:
                refused.append(True)
                raise
            id(result)  # a builtin call: a result returned with an exception set surfaces here
            self.explorer.explore(result, where)
        self.call(key, member, how, value_name, lambda: (bind(), arguments()), invoke)
        return bool(refused)

    def sweep_own_members(self, key, t):
        """The parameterless members of the type's odd objects, as those of a result."""
        for description, make in self.objects.set_objects(t):
            where = "%s (own members, %s)" % (key, description)
            print("@", where, flush=True)
            self.call(key, "(own members)", "of an odd object", description, lambda make=make: (make(), []),
                      lambda o, _: self.explorer.explore(o, where))

    def sweep_type(self, key, t):
        if issubclass(t, enum.Enum):
            return
        # __init__ on a live object takes what the constructor takes: the constructor stands for both.
        for member, how in odd_calls.members(t) + [("(constructor)", "constructor")]:
            if how in ("static", "instance", "mixed", "constructor") and member != "__init__":
                self.sweep_member(key, member, self.binds(key, t, member, how))
        self.sweep_own_members(key, t)


def sweep(keys, counts=None, reached=None):
    """The second step over the types and module functions named by `keys`: (findings, number of calls);
    `counts`, a dict, gets the calls of each key, `reached` the entries they reached."""
    s = PassOn()
    functions = dict(odd_calls.package_functions())
    for key in keys:
        if key in functions:
            s.sweep_member(key, "(function)", [("call", lambda key=key: functions[key])])
        else:
            s.sweep_type(key, odd_calls.resolve(key))
    return s.handed_over(counts, reached)
