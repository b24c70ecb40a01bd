"""Shared by the painting and labeling tests: code run in this interpreter, and what the entries of one wrapper
class received from it as the stand-in log writes it, with the handles and objects the code named written by
their names."""
import re

import pytest

import standin
import support
import tarnex.kestrine as kestrine
import tarnex.terrava as tt

P, L, C = tt.painting, tt.labeling, tt.common
# What the code has at hand: the modules, an SVG engine, a drawing-library engine and a label style.
NAMES = {"P": P, "L": L, "LL": L.line, "C": C, "K": kestrine,
         "engine": lambda: P.PaintEngines.svg(C.LocalFilePath("drawing.svg"), P.SvgOptions()),
         "drawing": lambda: P.SystemDrawingPaintEngine._cast_to(
             P.PaintEngines.png(C.LocalFilePath("drawing.png"), P.PaintEngineOptions())).value,
         "style": lambda: standin.new_wrapped(L.ILabelStyle, "Tarnex.Terrava.Labeling.ILabelStyle")}
ANY = object()  # no check of the result
ADDRESS = re.compile(r"0x[0-9a-f]+")


def _texts(namespace):
    """The log's text of each named value: a wrapper's handle (the module's and the drawing companion's), or a
    Python object's address where the object itself crosses."""
    out = {}
    for name, value in namespace.items():
        t = type(value)
        if hasattr(t, "_tarnex_clr_host") or t.__module__.startswith("tarnex.kestrine"):
            out[support.logged_handle(value)] = "{%s}" % name
        elif isinstance(value, (list, tuple)):
            out[hex(id(value))] = "{%s}" % name
    out.pop("0x0", None)
    return out


def same(value, expected):
    """The value is `expected` with its type; a type expects an instance of exactly it, a function a true answer,
    a tuple the same of each item."""
    if expected is ANY:
        return True
    if isinstance(expected, type):
        return type(value) is expected
    if isinstance(expected, tuple):
        return isinstance(value, tuple) and len(value) == len(expected) and all(map(same, value, expected))
    if callable(expected):
        return bool(expected(value))
    return type(value) is type(expected) and value == expected


def _reach(code, cls, entries, result=ANY):
    """Runs `code` (its result in `r`) with NAMES at hand, leaving no handle behind. Returns the calls of the
    wrapper class `cls` to the entries named, each (entry, arguments...) with the named handles and objects as
    {name}, a null one as 0x0 and any other address as *, and the error the code raised, or None."""
    with support.logged() as log, support.balanced():
        namespace, error = dict(NAMES), None
        try:
            exec(compile(code, "<member>", "exec"), namespace)
        except Exception as e:  # noqa: BLE001  the caller reads it
            error = e.with_traceback(None)  # its frames would keep what the code made
        try:
            texts = _texts(namespace)
            ok, shown = error is not None or same(namespace.get("r"), result), repr(namespace.get("r"))
        finally:
            namespace.clear()
        assert ok, "result " + shown
    word = lambda m: texts.get(m.group(), "0x0" if m.group() == "0x0" else "*")  # noqa: E731
    return [(c[2],) + tuple(ADDRESS.sub(word, a) for a in c[3:]) for c in log.calls(cls) if c[2] in entries], error


@pytest.fixture
def reach():
    """Runs code as `_reach` says: (the calls of the entries named, the error raised)."""
    return _reach


@pytest.fixture
def member():
    """Checks one member call: `code` made the entry calls `expected` ((entry, arguments...), in order) of the
    wrapper class `cls`, and its result `r` is `result` (see `same`)."""
    def check(cls, code, expected, result=ANY):
        calls, error = _reach(code, cls, {e[0] for e in expected}, result)
        if error is not None:
            raise error
        assert calls == [tuple(e) for e in expected]
    return check
