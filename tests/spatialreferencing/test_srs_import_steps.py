"""The step codes of failing initialisations of the spatialreferencing, projections and epsg modules, each in
a fresh interpreter: the package import with a replaced enum.IntEnum, or the test module's copy of the
bindings with a type made unreadiable, a module definition made unusable, an addition to the module refused,
or a type's own dictionary holding a key that refuses comparison in place of a name, so that storing that
name fails."""
import pytest

from support import COPY, MODULE_ERROR, SUPPORT, TYPE_ERROR

SR, PJ, EP = "tarnex.terrava.spatialreferencing", "tarnex.terrava.projections", "tarnex.terrava.epsg"


def names(module, name):
    return "%s.%s" % (module, name)


@pytest.mark.parametrize("module, setup, lines", [
    (m, "c.break_module_def(c.init_module(%r))" % m.rpartition(".")[2],
     [MODULE_ERROR % (-1003, m), "SystemError"]) for m in (SR, PJ, EP)
] + [
    (m, "c.break_type(%r)" % t, [TYPE_ERROR % (-1015, names(m, t)), "UnicodeDecodeError"])
    for m, t in ((SR, "Identifier"), (PJ, "ProjectionParameters"), (EP, "UnitEntry"))
] + [
    (m, "poison(c.init_module(%r).%s, %r)" % (m.rpartition(".")[2], t, mark),
     [TYPE_ERROR % (code, names(m, t)), "LookupError: refused " + mark])
    for m, t, mark, code in (
        (SR, "Axis", "_tarnex_clr_host", -1016), (SR, "Identifier", "_tarnex_clr_castable_obj", -1021),
        (PJ, "Projection", "_tarnex_clr_host", -1016),
        (PJ, "ProjectionParameters", "_tarnex_clr_castable_obj", -1021),
        (EP, "UnitEntry", "_tarnex_clr_host", -1016), (EP, "EpsgDatabase", "_tarnex_clr_castable_obj", -1021))
] + [
    (SR, "poison(c.init_module('spatialreferencing').%s, %r)" % (t, member),
     ["ImportError: Type initialization internal error (-1020) <%s,%s>" % (names(SR, t), member),
      "LookupError: refused " + member])
    for t, member in (("SpatialReferenceSystem", "osgb36"), ("CompoundSpatialReferenceSystem", "is_equivalent"),
                      ("Unit", "degree"), ("BursaWolfParameters", "null"), ("GeographicDatum", "is_equivalent"),
                      ("PrimeMeridian", "greenwich"))
] + [
    (m, "c.refuse_addition(%r)" % t,
     ["ImportError: Type initialization internal error (-1014) <%s,%s>" % (m, names(m, t)),
      "LookupError: refused " + t])
    for m, t in ((SR, "AxisDirection"), (SR, "Unit"), (PJ, "ProjectionMethodIdentifier"), (PJ, "Projection"),
                 (EP, "ToWgs84Entry"))
] + [
    (m, "c.refuse_addition('__package__')", [MODULE_ERROR % (-1022, m), "LookupError: refused __package__"])
    for m in (SR, PJ, EP)
])
def test_a_failing_step_of_the_copy_ends_its_module_with_the_step_code(run, module, setup, lines):
    r = run(COPY % (setup, module.rpartition(".")[2]), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines


# The package import with enum.IntEnum replaced by a type that poisons one enumeration's dictionary.
POISONED_ENUM = SUPPORT + """
import enum
real = enum.IntEnum
class Poisoning(type):
    def __call__(cls, name, members, **rest):
        made = real(name, members, **rest)
        if name == %r:
            poison(made, %r)
        return made
enum.IntEnum = Poisoning("IntEnum", (), {})
try:
    import tarnex.terrava
except ImportError as e:
    chain(e.__cause__)  # the package's own failure is reported on top
"""


@pytest.mark.parametrize("module, name, member, code", [
    (SR, "AxisDirection", "_tarnex_clr_castable_obj", -1021),
    (SR, "SpatialReferenceSystemType", "get_type", -1020),
    (PJ, "ProjectionMethodIdentifier", "_tarnex_clr_castable_obj", -1021),
    (PJ, "ProjectionMethodIdentifier", "_cast_as", -1020),
])
def test_a_failing_mark_or_helper_of_an_enumeration_is_chained_under_its_build(run, module, name, member, code):
    r = run(POISONED_ENUM % (name, member), log=False)
    assert r.returncode == 0, r.stderr
    own = name if code == -1021 else "%s,%s" % (name, member)  # the enumeration's bare name
    assert r.stdout.splitlines() == [TYPE_ERROR % (-1013, names(module, name)), TYPE_ERROR % (code, own),
                                     "LookupError: refused " + member]


def test_the_copy_builds_each_module_whole_when_nothing_fails(run):
    r = run("import _terrava_testcapi as c, tarnex.terrava as tt\n"
            "for n in ('spatialreferencing', 'projections', 'epsg'):\n"
            "    m = c.init_module(n)\n"
            "    print(m.__name__, list(vars(m)) == list(vars(getattr(tt, n))))", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["%s True" % m for m in (SR, PJ, EP)]
