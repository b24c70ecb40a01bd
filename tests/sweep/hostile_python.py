"""Python code that runs inside managed calls, made by the sweep for every member it reaches:

- files: every parameter named as a stream (`stream`, `input`, `output`) gets hostile files, and every one
  named as a path a path made from such a file (`AbstractPath.from_stream`): a file without end, a file that
  closes itself, and files whose methods close, or drop the last references of, what was made over them, while
  each member of that result is called;
- items: every list a hand-made object hands out is filled with new objects of its element, whose list
  properties keep a Python list whose `__del__` uses the collection; the collection then drops them in every
  way it can; and every property that keeps a Python list is replaced while that list's `__del__` uses it.
  What the `__del__` meets is kept: an exception the use may not meet, or an answer other than the same use
  gives once the drop is done, is a finding;
- threads: a second thread makes managed calls while what was made over open files is dropped, each file's
  close waiting for one of those calls.

Each step returns findings as the sweep's batches do, and counts the cases of its tables in TABLES; a crash
or a hang ends the interpreter running it, which the test reports. Calls print "@ <what>" first, so that the
last such line names the case that crashed."""
import gc
import io
import os
import re
import sys
import threading
import time
import weakref

import standin
import tarnex.terrava as tt

import odd_calls
import receivers

STREAM = re.compile(r"^(stream|input|output|base_stream)$")
PATH = re.compile(r"(^|_)path$|^file_?name$")
ALLOWED = odd_calls.ALLOWED + (AttributeError,)
CONTENT = b'\xef\xbb\xbf{"type": "FeatureCollection", "features": []}\n<a>b</a>\n' * 4
BOUNDS = (0.0, 0.0, 1.0, 2.0, None)


def say(*what):
    print("@", *what, flush=True)


# ---- hostile files ---------------------------------------------------------------------------------------

class Endless(io.RawIOBase):
    """Fills every buffer it is lent and takes every write: it never ends."""

    def readable(self):
        return True

    def writable(self):
        return True

    def readinto(self, b):
        with memoryview(b) as m:
            m[:] = b"[" * m.nbytes
            return m.nbytes

    def write(self, b):
        with memoryview(b) as m:
            return m.nbytes


class Acting(io.BytesIO):
    """A readable, writable, seekable file that runs `act` before each of its methods once armed; closed by
    then, it answers as though all went well (at its end, a whole loan written, position 0)."""
    METHODS = ("readinto", "read", "write", "seek", "tell", "flush", "truncate", "readable", "writable",
               "seekable", "close")

    def __init__(self, act):
        super().__init__(CONTENT)
        self.act, self.armed, self.acting = act, False, False

    def run(self):
        if self.armed and not self.acting:
            self.acting = True
            try:
                self.act(self)
            finally:
                self.acting = False


def _loan(b):
    with memoryview(b) as m:
        return m.nbytes


CLOSED_ANSWERS = {"readinto": lambda b: 0, "write": _loan, "read": lambda *a: b"", "seek": lambda *a: 0,
                  "tell": lambda: 0, "truncate": lambda *a: 0}


def _acting(name):
    def method(self, *args):
        self.run()
        if self.closed and name != "close":
            return CLOSED_ANSWERS.get(name, lambda *a: True if name.endswith("able") else None)(*args)
        return getattr(io.BytesIO, name)(self, *args)
    return method


for _name in Acting.METHODS:
    setattr(Acting, _name, _acting(_name))


class Victims:
    """What was made over the file: its acts close or drop it."""
    held = []


def close_victims(f):
    for v in Victims.held:
        for closing in ("close", "dispose"):
            try:
                getattr(v, closing)()
            except Exception:  # noqa: B902  a victim that refuses is no finding of this step
                pass
        exit_ = getattr(type(v), "__exit__", None)
        if exit_ is not None:
            try:
                exit_(v, None, None, None)
            except Exception:  # noqa: B902
                pass


def drop_victims(f):
    Victims.held.clear()
    gc.collect()


def close_itself(f):
    io.BytesIO.close(f)


ACTS = {"closes what was made over it": close_victims, "drops what was made over it": drop_victims,
        "closes itself": close_itself}


# ---- members that take files -----------------------------------------------------------------------------

def _static_values():
    """Type -> the objects the package's types hand out as static properties (the drivers, say)."""
    found = {}
    for key, t in odd_calls.package_types():
        for member, how in odd_calls.members(t):
            if how != "property" or issubclass(t, odd_calls.enum.Enum):
                continue
            try:
                v = getattr(t, member)
            except Exception:  # noqa: B902  an instance property read on the class
                continue
            if odd_calls._own(v) and not isinstance(v, type) and "__get__" not in dir(type(v)):
                found.setdefault(type(v), []).append(("%s.%s" % (key, member), lambda v=v: v))
    return found


def _receivers(t, static):
    makers = receivers.made_within(t) + [("held", lambda v=v: v) for v in odd_calls._held_instances(t)]
    makers += [(n, make) for c in type.mro(t) for n, make in static.get(c, [])][:1]
    live = odd_calls._managed_maker(t)
    return makers + ([("live", live)] if live else [])


def _callables():
    """(name, bind) of the static members, constructors and module functions, and of the instance members of
    hand-made, held and new objects: bind() gives the callable."""
    found = [(key, lambda f=f: f) for key, f in odd_calls.package_functions()]
    static = _static_values()
    for key, t in odd_calls.package_types():
        for member, how in odd_calls.members(t):
            if how in ("static", "mixed"):
                found.append(("%s.%s" % (key, member), lambda t=t, m=member: getattr(t, m)))
            elif how == "instance" and not member.startswith("__"):
                for name, make in _receivers(t, static):
                    found.append(("%s.%s on %s" % (key, member, name), lambda m=member, make=make: getattr(make(), m)))
        if not issubclass(t, odd_calls.enum.Enum):
            found.append(("%s()" % key, lambda t=t: t))
    return found


# How many cases each table of a step held: the tables are found by trying, and what a broad refusal skips
# leaves them silently shorter; the test holds each to what it held.
TABLES = {}


def _count(table, n):
    TABLES[table] = TABLES.get(table, 0) + n


def file_takers():
    """(name, bind, names, fill) for every attempt of a callable with a parameter named as a stream or a
    path: fill gives the arguments the parser takes at the other positions."""
    takers = []
    for name, bind in _callables():
        try:
            attempts = odd_calls.signatures(bind())
        except ALLOWED:
            continue
        for names in {tuple(a) for a in attempts or [] if a and None not in a}:
            if any(STREAM.match(n) or PATH.match(n) for n in names):
                fill = odd_calls.fillers(bind, len(names) + 1)[:len(names)]
                takers.append((name, bind, names, fill))
    TABLES["file takers"] = len(takers)
    return sorted(takers, key=lambda t: (t[0], t[2]))


def arguments(names, fill, make_file):
    return [make_file() if STREAM.match(n) else tt.AbstractPath.from_stream(make_file()) if PATH.match(n)
            else fill[i] for i, n in enumerate(names)]


ARGUMENTS = {"()": [], "(4)": [4], "(10000 bytes)": [bytes(10000)]}  # more bytes than one loan of a file


def _simple_members(result):
    """(label, name, arguments) of the public members of a result, inherited ones included: properties read,
    methods called with each of ARGUMENTS."""
    found = []
    for member in sorted(dir(type(result))):
        if member.startswith("_"):
            continue
        d = getattr(type(result), member, None)
        if hasattr(d, "__get__") and not callable(d):
            found.append((member, member, None))
        elif callable(d):
            found += [(member + label, member, args) for label, args in ARGUMENTS.items()]
    return found


class Step:
    def __init__(self):
        self.findings = []

    def attempt(self, what, fn):
        say(what)
        try:
            result = fn()
            id(result)
            return result
        except ALLOWED:
            return None
        except BaseException as e:  # noqa: B902  anything else is what the step looks for
            self.findings.append({"case": what, "problem": "%s: %s" % (type(e).__name__, str(e)[:200])})
            return None

    def met(self, case, use_name, drop, use, state):
        """Drops what keeps a Keeper, whose `__del__` runs `use`; what that met is a finding when it raised what
        the use may not meet, answered other than the use does once the drop is done, or left `state` (the
        shape of what the use changes) other than the use makes it."""
        Keeper.met, Keeper.act = [], use
        try:
            drop()
        finally:
            Keeper.act = None
        met, after = Keeper.met, _shape(use()) if use_name in READING else state()
        for kind, what in met:
            if kind == "raised" and not (use_name in REFUSED and REFUSED[use_name].match(what)):
                self.findings.append({"case": case, "problem": "inside __del__: " + what})
            elif kind == "answer" and (what != after if use_name in READING else not EFFECTS[use_name](after)):
                self.findings.append({"case": case, "problem": "inside __del__ answered %r, then %r" % (what, after)})

    def balanced(self, what, before):
        Victims.held.clear()
        gc.collect()
        now = standin.live_handles()
        if now != before:
            self.findings.append({"case": what, "problem": "live handles %d -> %d" % (before, now)})


def _arm(files, on):
    """Arms or disarms the files still alive; a function, so that no variable of the caller keeps one."""
    for ref in files:
        f = ref()
        if f is not None:
            f.armed = on


def files_step(only=None):
    """Every file taker, given a file without end; then, for each member of what it made over acting files,
    made anew, the files armed while the member is called."""
    step = Step()
    for name, bind, names, fill in file_takers():
        if only and only not in name:
            continue
        what = "%s(%s)" % (name, ", ".join(names))
        before = standin.live_handles()
        step.attempt(what + " with a file without end", lambda: bind()(*arguments(names, fill, Endless)))
        step.balanced(what + " with a file without end", before)
        for act_name, act in ACTS.items():
            case = "%s with a file that %s" % (what, act_name)
            files = []  # weak: a file lives as long as what was made over it keeps it

            def make_file():
                f = Acting(act)
                files.append(weakref.ref(f))
                return f

            def made():
                del files[:]
                return step.attempt(case, lambda: bind()(*arguments(names, fill, make_file)))
            result = made()
            members = _simple_members(result) if result is not None else []
            del result
            for label, member, args in members:
                Victims.held[:] = [made()]
                if Victims.held[0] is None:
                    break
                armed = list(files)
                _arm(armed, True)
                target = Victims.held[0]
                if args is None:
                    step.attempt("%s, then %s" % (case, label), lambda: getattr(target, member))
                else:
                    step.attempt("%s, then %s" % (case, label), lambda: getattr(target, member)(*args))
                del target
                _arm(armed, False)
            step.balanced(case, before)
    return step.findings


# ---- items whose __del__ uses the collection dropping them ----------------------------------------------

_ELEMENT = re.compile(r"^[\w.]+`1\[([\w.]+)\]$")
_ELEMENTS = {}


def _element_makers():
    """Managed type name -> makers of new objects of it and of the types derived from it, for the package
    types made with no argument."""
    if _ELEMENTS:
        return _ELEMENTS
    named, made = {}, []
    for _, t in odd_calls.package_types():
        if "_type_of" not in vars(t) or issubclass(t, odd_calls.enum.Enum):
            continue
        try:
            named.setdefault(t._type_of().full_name, t)
            t()
            made.append(t)
        except Exception:  # noqa: B902  a type not made so is made through one derived from it
            continue
    for name, t in named.items():
        makers = [m for m in made if issubclass(m, t)]
        if makers:
            _ELEMENTS[name] = makers
    return _ELEMENTS


def _list_like(v):
    return all(hasattr(v, m) for m in ("append", "pop", "clear", "insert", "__delitem__", "__len__"))


def _owners():
    """(name, maker) of the hand-made objects and of new objects of the types made with no argument."""
    found = [(n, make) for made, n, make in receivers.MADE]
    for _, t in odd_calls.package_types():
        if "_type_of" in vars(t) and not issubclass(t, odd_calls.enum.Enum):
            found.append((t.__name__ + "()", t))
    return found


def _shape(value):
    """What an answer is, comparable once the object that gave it is gone: plain values as they are,
    sequences item by item, other objects by their type's name."""
    if value is None or isinstance(value, (bool, int, float, str)):
        return value
    if isinstance(value, (list, tuple)):
        return [_shape(v) for v in value]
    return type(value).__name__


class Keeper(list):
    """A list the managed side keeps as it was given; its `__del__` runs what the case set and keeps what that
    met: the answer's shape, or the exception it raised (a `__del__` would only report it as unraisable)."""
    act = None
    met = []

    def __del__(self):
        act = Keeper.act
        if act is None:
            return
        try:
            Keeper.met.append(("answer", _shape(act())))
        except Exception as e:  # noqa: B902  kept, and judged by the case
            Keeper.met.append(("raised", "%s: %s" % (type(e).__name__, str(e)[:200])))


USES = {"reads it": lambda view: (len(view), view[0] if len(view) else None),
        "clears it": lambda view: view.clear(), "inserts into it": lambda view: view.insert(0, None),
        "lists it": lambda view: list(view)}
# The uses that change nothing: what they answer inside a `__del__` is what they answer once the drop is done,
# for an item is taken out of its collection before it is released.
READING = ("reads it", "lists it", "reads the property")
# What a use may meet inside a `__del__`: a view of managed objects may take no None.
REFUSED = {"inserts into it": re.compile(r"^TypeError: ")}
# What the uses that change the view or the property leave once the drop is done.
EFFECTS = {"clears it": lambda after: after == [], "inserts into it": lambda after: after[:1] == [None],
           "sets the property": lambda after: after == []}
DROPS = {"del view[0]": lambda view, e: view.__delitem__(0), "pop()": lambda view, e: view.pop(),
         "pop(0)": lambda view, e: view.pop(0), "clear()": lambda view, e: view.clear(),
         "view[0] = new": lambda view, e: view.__setitem__(0, e()), "del view[:]": lambda view, e: view.__delitem__(
             slice(None))}


def _keeping_properties(item):
    """The properties of an item that keep a Python list given to them."""
    found = []
    for member, how in odd_calls.members(type(item)):
        if how != "property":
            continue
        probe = Keeper()
        try:
            before = sys.getrefcount(probe)
            setattr(item, member, probe)
            kept = sys.getrefcount(probe) > before
            setattr(item, member, [])
        except Exception:  # noqa: B902  a property that takes no list is no candidate
            continue
        if kept:
            found.append(member)
    return found


def _fillings(view, element):
    """(label, fill) of the ways to fill a view with two items, the first keeping a Keeper: the view's own
    items, when it keeps a Python object given as one, or a list property of new objects of its element."""
    found = []
    probe = Keeper()
    try:
        before = sys.getrefcount(probe)
        view.append(probe)
        if sys.getrefcount(probe) > before:
            found.append(("an item", lambda view: (view.append(Keeper()), view.append(Keeper()))))
    except Exception:  # noqa: B902  a view that takes no Python object as an item
        pass
    view.clear()
    if element is not None:
        try:
            view.append(element())
            keeping = _keeping_properties(view[0])
        except Exception:  # noqa: B902
            keeping = []
        view.clear()
        for prop in keeping:
            def fill(view, prop=prop):
                view.append(element())
                view.append(element())
                item = view[0]
                setattr(item, prop, Keeper())
            found.append(("an item whose %s" % prop, fill))
    return found


def _views(owner):
    """(member, view, element) of the list-like properties of an owner, for every element type made."""
    elements = _element_makers()
    for member, how in odd_calls.members(type(owner)):
        if how != "property":
            continue
        try:
            view = getattr(owner, member)
            full = type(view)._type_of().full_name
        except Exception:  # noqa: B902
            continue
        if _list_like(view):
            m = _ELEMENT.match(full or "")
            for element in (elements.get(m.group(1), []) if m else []) or [None]:
                yield member, view, element


# What the `__del__` of a kept list does with the object that drops it: reads the property again, sets it.
OWNER_USES = {"reads the property": lambda owner, prop: getattr(owner, prop),
              "sets the property": lambda owner, prop: setattr(owner, prop, [])}


def _replaced(step, owner_name, owner):
    """Every property of the owner that keeps a Python list, replaced while the list's `__del__` uses it."""
    keeping = _keeping_properties(owner)
    _count("list-keeping properties", len(keeping))
    for prop in keeping:
        for use_name, use in OWNER_USES.items():
            case = "%s.%s replaced, whose kept list's __del__ %s" % (owner_name, prop, use_name)
            before = standin.live_handles()

            def run(prop=prop, use=use, use_name=use_name):
                setattr(owner, prop, Keeper())
                step.met(case, use_name, lambda: setattr(owner, prop, []), lambda: use(owner, prop),
                         lambda: _shape(list(getattr(owner, prop))))
            step.attempt(case, run)
            step.balanced(case, before)


def items_step():
    step = Step()
    for owner_name, make in _owners():
        try:
            owner = make()
            views = list(_views(owner))
        except Exception:  # noqa: B902
            continue
        _replaced(step, owner_name, owner)
        _count("list views", len(views))
        for member, view, element in views:
            fillings = _fillings(view, element)
            _count("list fillings", len(fillings))
            for label, fill in fillings:
                for use_name, use in USES.items():
                    for drop_name, drop in DROPS.items():
                        case = "%s.%s: %s of %s%s, whose __del__ %s" % (
                            owner_name, member, drop_name, label, element and " (%s)" % element.__name__ or "",
                            use_name)
                        before = standin.live_handles()

                        def run(view=view, use=use, drop=drop, fill=fill, use_name=use_name):
                            view.clear()
                            fill(view)
                            step.met(case, use_name, lambda: drop(view, element or (lambda: None)),
                                     lambda: use(view), lambda: _shape(list(view)))
                            view.clear()
                        step.attempt(case, run)
                        step.balanced(case, before)
        del owner, views
    return step.findings


# ---- a second thread making managed calls while what keeps open files is dropped -------------------------

class Meeting(io.FileIO):
    """An open file whose close, in any thread but the second one, waits until that thread has made one more
    call: wherever what keeps it drops it, a call of the second thread meets the drop."""
    worker = None
    calls = [0]  # the second thread's
    met = [0]    # the closes that met a call

    def close(self):
        worker = Meeting.worker
        if not self.closed and worker is not None and threading.current_thread() is not worker:
            seen = Meeting.calls[0]
            while Meeting.calls[0] == seen and worker.is_alive():
                time.sleep(1e-5)
            Meeting.met[0] += Meeting.calls[0] > seen
        super().close()


def threads_step(folder, rounds=20):
    """Every file taker, given open files, `rounds` times while a second thread makes managed calls; what
    it made is dropped at once, and each file's close waits for one call of the second thread. The live
    handles are compared once the second thread is done: its own calls hold handles while they run."""
    step = Step()
    name = os.path.join(folder, "content.bin")
    with open(name, "wb") as f:
        f.write(CONTENT)
    takers = file_takers()
    before = standin.live_handles()
    stop, failed = [], []

    def calls():
        try:
            while not stop:
                tt.Extent(*BOUNDS).x_max
                Meeting.calls[0] += 1
        except BaseException as e:  # noqa: B902  a finding of the step
            failed.append("%s: %s" % (type(e).__name__, e))
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-5)  # a close waits for one call, not for the second thread's whole turn
    worker = Meeting.worker = threading.Thread(target=calls, daemon=True)
    worker.start()
    try:
        for taker, bind, names, fill in takers:
            case = "%s(%s) over open files dropped while another thread calls" % (taker, ", ".join(names))
            for _ in range(rounds):
                if step.attempt(case, lambda: bind()(*arguments(names, fill, lambda: Meeting(name, "rb")))) is None:
                    break
        gc.collect()
    finally:
        stop.append(True)
        worker.join()
        Meeting.worker = None
        sys.setswitchinterval(interval)
    case = "every file taker over open files while another thread calls"
    step.findings += [{"case": case, "problem": "the second thread raised " + f} for f in failed]
    TABLES["closes that met a call"] = Meeting.met[0]
    step.balanced(case, before)
    return step.findings
