"""The step codes of failing initialisations of the painting and labeling modules, each in a fresh interpreter,
through the test module's copy of the bindings."""
import pytest

from support import COPY, MODULE_ERROR, TYPE_ERROR

PM, LM = "tarnex.terrava.painting", "tarnex.terrava.labeling"
LLM = LM + ".line"
HOST, CASTABLE = "_tarnex_clr_host", "_tarnex_clr_castable_obj"


def poisoned(module, path, key):
    return "poison(c.init_module(%r).%s, %r)" % (module, path, key)


@pytest.mark.parametrize("module, setup, lines", [
    ("painting", "c.break_module_def(c.init_module('painting'))", [MODULE_ERROR % (-1003, PM), "SystemError"]),
    ("painting", "c.break_type('painting.PaintEngine')", [TYPE_ERROR % (-1015, PM + ".PaintEngine"), "UnicodeDecodeError"]),
    ("painting", poisoned("painting", "Painter", "_additional_interfaces"),
     [TYPE_ERROR % (-1017, PM + ".Painter"), "LookupError: refused _additional_interfaces"]),
    ("painting", poisoned("painting", "SystemDrawingPaintEngine", "_implicit_interfaces"),
     [TYPE_ERROR % (-1018, PM + ".SystemDrawingPaintEngine"), "LookupError: refused _implicit_interfaces"]),
    ("painting", poisoned("painting", "SvgOptions", HOST), [TYPE_ERROR % (-1016, PM + ".SvgOptions"),
                                                             "LookupError: refused " + HOST]),
    ("painting", poisoned("painting", "PainterPenOptions", CASTABLE),
     [TYPE_ERROR % (-1021, PM + ".PainterPenOptions"), "LookupError: refused " + CASTABLE]),
    ("painting", poisoned("painting", "StrokeTemplates", "DASH_DOT_MULTIPLIERS"),
     ["ImportError: Type initialization internal error (-1020) <%s.StrokeTemplates,DASH_DOT_MULTIPLIERS>" % PM,
      "LookupError: refused DASH_DOT_MULTIPLIERS"]),
    ("painting", "c.refuse_addition('PenLineJoin')",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.PenLineJoin>" % (PM, PM),
      "LookupError: refused PenLineJoin"]),
    ("painting", "c.refuse_addition('SystemDrawingAdapter')",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.SystemDrawingAdapter>" % (PM, PM),
      "LookupError: refused SystemDrawingAdapter"]),
    ("painting", "c.refuse_addition('__package__')", [MODULE_ERROR % (-1022, PM), "LookupError: refused __package__"]),
    ("labeling", "c.break_module_def(c.init_module('labeling'))", [MODULE_ERROR % (-1003, LM), "SystemError"]),
    ("labeling", "c.break_module_def(c.init_module('labeling').line)", [MODULE_ERROR % (-1003, LLM), "SystemError"]),
    ("labeling", "c.refuse_addition('line')",
     ["ImportError: Module initialization internal error (-1002) <%s,%s>" % (LM, LLM), "LookupError: refused line"]),
    ("labeling", "c.break_type('labeling.Tetragon')", [TYPE_ERROR % (-1015, LM + ".Tetragon"), "UnicodeDecodeError"]),
    # The line module readies the positions' base with the compound position, before the labeling module's own.
    ("labeling", "c.break_type('labeling.LabelPosition')",
     [TYPE_ERROR % (-1015, LLM + ".CompoundLabelPosition"), "UnicodeDecodeError"]),
    ("labeling", "c.break_type('labeling.line.CompoundLabelPosition')",
     [TYPE_ERROR % (-1015, LLM + ".CompoundLabelPosition"), "UnicodeDecodeError"]),
    ("labeling", poisoned("labeling", "Tetragon", HOST), [TYPE_ERROR % (-1016, LM + ".Tetragon"),
                                                           "LookupError: refused " + HOST]),
    ("labeling", poisoned("labeling", "line.ParallelLinePlacer", "_implicit_interfaces"),
     [TYPE_ERROR % (-1018, LLM + ".ParallelLinePlacer"), "LookupError: refused _implicit_interfaces"]),
    ("labeling", poisoned("labeling", "line.SymbolTetragon", CASTABLE),
     [TYPE_ERROR % (-1021, LLM + ".SymbolTetragon"), "LookupError: refused " + CASTABLE]),
    ("labeling", "c.refuse_addition('MeasuredLine')",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.MeasuredLine>" % (LLM, LLM),
      "LookupError: refused MeasuredLine"]),
    ("labeling", "c.refuse_addition('__path__')", [MODULE_ERROR % (-1022, LM), "LookupError: refused __path__"]),
])
def test_a_failing_step_of_the_copy_ends_the_module_with_the_step_code(run, module, setup, lines):
    r = run(COPY % (setup, module), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines
