"""An owned reference lets go of what it held, every way it can: a reset to another object or to nothing, the end of
its scope, a move over it; and on a road of each kind where the module lets go early (an iterator before the answer
is given, a position read from a list, the name of the fallback error text, a companion module on a failed import)
or as the owner ends (a position refused).
Each road is taken with an object that nothing else holds: it must be gone once the road is ended, and on a debug
interpreter the total reference count must not grow with the times the road is taken."""
import gc
import json
import sys
import weakref

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi
import standin

import tarnex.terrava  # noqa: F401  hands the callbacks over
from support import unraisable_seen

OLIST_INDEX_OF = 6
ITERCONTAINS = 4
ROUNDS = 200


class Thing:
    """A plain object that can be watched through a weak reference."""


class Made:
    """The things a road made, watched: all of them must be gone when the road has ended."""

    def __init__(self):
        self.watched = []

    def __call__(self, thing):
        self.watched.append(weakref.ref(thing))
        return thing

    def alive(self):
        gc.collect()
        return sum(1 for w in self.watched if w() is not None)


def index_from_a_list(made):
    class Position(Thing):
        def __index__(self):
            return 1

    class Listing(list):
        def index(self, value, *args):
            return made(Position())

    assert probe.olist(OLIST_INDEX_OF, Listing([1, 2]), 2) == (1, None)


def refused_index_from_a_list(made):
    class Listing(list):
        def index(self, value, *args):
            return made(Thing())  # no __index__: refused, and dropped as the callback ends

    result, error = probe.olist(OLIST_INDEX_OF, Listing([1]), 1)
    assert result == -2 and type(error) is TypeError


def iterator_of_a_membership_test(made):
    class Ending(Thing):
        def __next__(self):
            raise StopIteration

    class Iterable:
        def __iter__(self):
            return made(Ending())

    assert probe.gn_axes(ITERCONTAINS, Iterable(), 0, None) == 0


def name_of_the_fallback_text(made, monkeypatch):
    class Named(type):
        def __getattribute__(cls, name):
            if name == "__qualname__":
                return made(Thing())  # not a str: the text takes str(type) in its place
            return super().__getattribute__(name)

    class Failure(Exception, metaclass=Named):
        pass

    try:
        raise Failure("bad")
    except Failure as e:
        error = e
    with monkeypatch.context() as m, unraisable_seen() as unraisable:
        m.setitem(sys.modules, "traceback", None)  # the traceback module missing: the fallback text
        status, text, pending = probe.catch_and_clear(error)
    assert (status, text, pending) == (0, "%s: bad" % Failure, False)
    assert [(issubclass(t, ImportError), o) for t, _, o in unraisable] == [(True, "FormatCallbackException")]


ROADS = {
    "a position read from a list": index_from_a_list,
    "a position refused by the callback": refused_index_from_a_list,
    "the iterator of a membership test": iterator_of_a_membership_test,
    "a name of the fallback error text": name_of_the_fallback_text,
}


@pytest.fixture
def road(request, monkeypatch):
    take = ROADS[request.param]
    if take is name_of_the_fallback_text:
        return lambda made: take(made, monkeypatch)
    return take


def test_each_way_of_letting_go_drops_the_reference_held():
    # a reset to another object, a reset to nothing, the end of the scope, a move over the owner
    assert capi.owner_let_go(Thing()) == (1, 1, 1, 1)


@pytest.mark.parametrize("road", list(ROADS), indirect=True)
def test_a_road_lets_go_of_what_it_held(road):
    made = Made()
    road(made)
    assert len(made.watched) == 1 and made.alive() == 0


@pytest.mark.skipif(not hasattr(sys, "gettotalrefcount"), reason="the total reference count of a debug build")
@pytest.mark.parametrize("road", list(ROADS), indirect=True)
def test_a_road_taken_again_and_again_leaves_the_total_reference_count_flat(road):
    made = Made()
    for _ in range(20):
        road(made)
    gc.collect()
    before = sys.gettotalrefcount()
    for _ in range(ROUNDS):
        road(made)
    made.watched.clear()
    gc.collect()
    assert sys.gettotalrefcount() - before < ROUNDS // 4


# A companion whose capsule cannot be imported fails the package's import; the companion module itself stays
# imported. It must hold as many references then as when a later companion fails instead, with this one taken.
COMPANION_REFERENCES = r"""
import json, sys
try:
    import tarnex.terrava
except ImportError:
    pass
print(json.dumps(sys.getrefcount(sys.modules["tarnex.morvane"])))
"""


def test_a_companion_module_is_let_go_when_its_capsule_cannot_be_imported():
    counts = []
    for capsule in ("tarnex.morvane._C_APIT_Enum", "tarnex.taskel._C_APIT_FileAccess"):
        result = standin.run(COMPANION_REFERENCES, env_overrides={"TARNEX_STANDIN_NOCAPSULE": capsule})
        assert result.returncode == 0, result.stderr
        counts.append(json.loads(result.stdout.strip().splitlines()[-1]))
    assert counts[0] == counts[1]
