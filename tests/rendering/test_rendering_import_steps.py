"""The step codes of failing initialisations of the rendering modules, each in a fresh interpreter, through
the test module's copy of the bindings: a type made unreadiable, the module definition made unusable, an
addition to a module refused, or a type's own dictionary holding a key that refuses comparison in place of
a name. A child's failure reaches the package unchanged."""
import pytest

from support import COPY, MODULE_ERROR, TYPE_ERROR

P = "tarnex.terrava.rendering"
HOST, CASTABLE = "_tarnex_clr_host", "_tarnex_clr_castable_obj"


def poisoned(module, type_name, key):
    return "poison(c.init_module(%r).%s, %r)" % (module, type_name, key)


def member(owner, name):
    return ["ImportError: Type initialization internal error (-1020) <%s,%s>" % (owner, name), "LookupError: refused " + name]


def refused(code, form, owner, name, key):
    return ["ImportError: %s initialization internal error (%d) <%s,%s>" % (form, code, owner, name),
            "LookupError: refused " + key]


@pytest.mark.parametrize("setup, lines", [
    ("c.break_module_def(c.init_module('rendering'))", [MODULE_ERROR % (-1003, P), "SystemError"]),
    ("c.break_type('rendering.Map')", [TYPE_ERROR % (-1015, P + ".Map"), "UnicodeDecodeError"]),
    ("c.break_type('rendering.SvgRenderer')", [TYPE_ERROR % (-1015, P + ".formats.svg.SvgRenderer"),
                                               "UnicodeDecodeError"]),
    ("c.break_type('rendering.SimpleLine')", [TYPE_ERROR % (-1015, P + ".symbolizers.SimpleLine"),
                                              "UnicodeDecodeError"]),
    (poisoned("rendering", "Measurement", HOST), [TYPE_ERROR % (-1016, P + ".Measurement"),
                                                  "LookupError: refused " + HOST]),
    (poisoned("rendering", "Map", "_additional_interfaces"),
     [TYPE_ERROR % (-1017, P + ".Map"), "LookupError: refused _additional_interfaces"]),
    (poisoned("rendering", "VectorMapLayer", "_implicit_interfaces"),
     [TYPE_ERROR % (-1018, P + ".VectorMapLayer"), "LookupError: refused _implicit_interfaces"]),
    (poisoned("rendering", "Renderer", CASTABLE), [TYPE_ERROR % (-1021, P + ".Renderer"),
                                                   "LookupError: refused " + CASTABLE]),
    (poisoned("rendering", "Measurement", "zero"), member(P + ".Measurement", "zero")),
    (poisoned("rendering", "Renderers", "jpeg"), member(P + ".Renderers", "jpeg")),
    (poisoned("symbolizers", "VectorSymbolizer", "null"), member(P + ".symbolizers.VectorSymbolizer", "null")),
    (poisoned("labelings", "NullLabeling", "instance"), member(P + ".labelings.NullLabeling", "instance")),
    (poisoned("colorizers", "RasterColorizer", "null"), member(P + ".colorizers.RasterColorizer", "null")),
    (poisoned("labelings", "RuleBasedLabeling", "_additional_interfaces"),
     [TYPE_ERROR % (-1017, P + ".labelings.RuleBasedLabeling"), "LookupError: refused _additional_interfaces"]),
    ("c.refuse_addition('Unit')", refused(-1014, "Type", P, P + ".Unit", "Unit")),
    ("c.refuse_addition('Renderers')", refused(-1014, "Type", P, P + ".Renderers", "Renderers")),
    ("c.refuse_addition('FontStyle')", refused(-1014, "Type", P + ".labelings", P + ".labelings.FontStyle",
                                               "FontStyle")),
    ("c.break_module_def(c.init_module('symbolizers'))", [MODULE_ERROR % (-1003, P + ".symbolizers"), "SystemError"]),
    ("c.refuse_addition('SldImportOptions')", refused(-1014, "Type", P + ".sld", P + ".sld.SldImportOptions",
                                                      "SldImportOptions")),
    ("c.refuse_addition('symbolizers')", refused(-1002, "Module", P, P + ".symbolizers", "symbolizers")),
    ("c.refuse_addition('svg')", refused(-1002, "Module", P + ".formats", P + ".formats.svg", "svg")),
    ("c.refuse_addition('SvgRenderer')", refused(-1014, "Type", P + ".formats.svg", P + ".formats.svg.SvgRenderer",
                                                 "SvgRenderer")),
    # The formats package adds the first __path__ of the tree.
    ("c.refuse_addition('__path__')", [MODULE_ERROR % (-1022, P + ".formats"), "LookupError: refused __path__"]),
])
def test_a_failing_step_of_the_copy_ends_the_rendering_package_with_the_step_code(run, setup, lines):
    r = run(COPY % (setup, "rendering"), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines
