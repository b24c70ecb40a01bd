"""The step codes of failing initialisations of the geometries module, each in a fresh interpreter, through the
test module's copy of the bindings: a type made unreadiable, the module definition made unusable, an addition
to the module refused, or a type's own dictionary holding a key that refuses comparison in place of a name."""
import pytest

from support import COPY, MODULE_ERROR, TYPE_ERROR

GM = "tarnex.terrava.geometries"
HOST, CASTABLE = "_tarnex_clr_host", "_tarnex_clr_castable_obj"


def poisoned(type_name, key):
    return "poison(c.init_module('geometries').%s, %r)" % (type_name, key)


@pytest.mark.parametrize("setup, lines", [
    ("c.break_module_def(c.init_module('geometries'))", [MODULE_ERROR % (-1003, GM), "SystemError"]),
    ("c.break_type('geometries.Polygon')", [TYPE_ERROR % (-1015, GM + ".Polygon"), "UnicodeDecodeError"]),
    (poisoned("Point", HOST), [TYPE_ERROR % (-1016, GM + ".Point"), "LookupError: refused " + HOST]),
    (poisoned("IMultiCurve", HOST), [TYPE_ERROR % (-1016, GM + ".IMultiCurve"), "LookupError: refused " + HOST]),
    (poisoned("Geometry", "_additional_interfaces"),
     [TYPE_ERROR % (-1017, GM + ".Geometry"), "LookupError: refused _additional_interfaces"]),
    (poisoned("Geometry", "_implicit_interfaces"),
     [TYPE_ERROR % (-1018, GM + ".Geometry"), "LookupError: refused _implicit_interfaces"]),
    (poisoned("LineString", CASTABLE), [TYPE_ERROR % (-1021, GM + ".LineString"), "LookupError: refused " + CASTABLE]),
    (poisoned("Geometry", "null"),
     ["ImportError: Type initialization internal error (-1020) <%s.Geometry,null>" % GM, "LookupError: refused null"]),
] + [
    ("c.refuse_addition(%r)" % name,
     ["ImportError: Type initialization internal error (-1014) <%s,%s.%s>" % (GM, GM, name),
      "LookupError: refused " + name]) for name in ("WkbVariant", "Polygon", "IPoint")
] + [
    ("c.refuse_addition('__package__')", [MODULE_ERROR % (-1022, GM), "LookupError: refused __package__"]),
])
def test_a_failing_step_of_the_copy_ends_the_module_with_the_step_code(run, setup, lines):
    r = run(COPY % (setup, "geometries"), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines
