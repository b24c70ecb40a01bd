"""What the map's adds, the composites' adds, the else rules and the measurement factories keep, read back
through the layers, rules and measurements they make."""
import tarnex.terrava as tt
from readback_checks import Kind, Same, row, test_reads_back

R = tt.rendering
S = R.symbolizers
L = R.labelings

OBJECTS = """
vl = made(tt.VectorLayer, "Tarnex.Terrava.VectorLayer")
fs = made(tt.FeaturesSequence, "Tarnex.Terrava.FeaturesSequence")
rl = made(tt.raster.RasterLayer, "Tarnex.Terrava.Raster.RasterLayer")
srs = made(tt.spatialreferencing.SpatialReferenceSystem, "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem")
sym, lab, col = S.SimpleLine(), L.SimpleLabeling(), R.colorizers.MultiBandColor()
m = R.Map()
"""


def vector(i):
    return "R.VectorMapLayer._cast_as(m[%d]).value" % i


# Each overload of Map.add, and what the new vector map layer keeps: features, symbolizer, labeling.
ADDS = [
    ("layer", "m.add(vl, True)", "vl", None, None),
    ("layer, symbolizer", "m.add(vl, sym, True)", "vl", "sym", None),
    ("layer, symbolizer, labeling", "m.add(vl, sym, lab, True)", "vl", "sym", "lab"),
    ("with reference system", "m.add(vl, sym, lab, srs, False)", "vl", "sym", "lab"),
    ("features", "m.add(fs)", "fs", None, None),
    ("features, symbolizer", "m.add(fs, sym)", "fs", "sym", None),
    ("features, symbolizer, labeling", "m.add(fs, sym, lab)", "fs", "sym", "lab"),
]
KEPT = [("features_sequence", tt.FeaturesSequence), ("symbolizer", S.VectorSymbolizer), ("labeling", L.Labeling)]

READBACKS = [
    row("add %s: %s" % (name, kept), call, vector(0) + "." + kept, Same(value, cls) if value else None, OBJECTS)
    for name, call, *values in ADDS for (kept, cls), value in zip(KEPT, values)
] + [
    row("add map layer: the layer itself", "m.add(R.VectorMapLayer(fs, sym)); m.add(map_layer=m[0])", "m[1]",
        Same("m[0]", R.MapLayer), OBJECTS),
    row("add raster: colorizer", "m.add(rl, col, True)", "R.RasterMapLayer._cast_as(m[0]).value.colorizer",
        Same("col", R.colorizers.RasterColorizer), OBJECTS),
    row("add raster: a raster map layer", "m.add(rl, col, True)", "R.RasterMapLayer._cast_as(m[0]).value",
        Kind(R.RasterMapLayer), OBJECTS),
    row("adds in their order", "m.add(rl, col, True); m.add(fs, sym, lab)", vector(1) + ".labeling",
        Same("lab", L.Labeling), OBJECTS),
    row("a new map holds no layers", "", "len(m)", 0, OBJECTS),
    row("vector map layer over a vector layer: features", "layer = R.VectorMapLayer(vl, sym)",
        "layer.features_sequence", Same("vl", tt.FeaturesSequence), OBJECTS),
    # The composites.
    row("layered symbolizer add", "c = S.LayeredSymbolizer(); c.add(S.SimpleFill()); c.add(sym)", "c[1]",
        Same("sym", S.VectorSymbolizer), OBJECTS),
    row("rule-based symbolizer add", "c = S.RuleBasedSymbolizer(); r = S.Rule.create_else_rule(sym); c.add(r)",
        "c[0]", Same("r", S.Rule), OBJECTS),
    row("rule-based symbolizer else rule: symbolizer", "c = S.RuleBasedSymbolizer(); c.add_else_rule(sym)",
        "c[0].symbolizer", Same("sym", S.VectorSymbolizer), OBJECTS),
    row("rule-based symbolizer else rule: an else rule", "c = S.RuleBasedSymbolizer(); c.add_else_rule(sym)",
        "c[0].is_else_rule", True, OBJECTS),
    row("else rule: symbolizer", "r = S.Rule.create_else_rule(sym)", "r.symbolizer",
        Same("sym", S.VectorSymbolizer), OBJECTS),
    row("else rule: an else rule", "r = S.Rule.create_else_rule(sym)", "r.is_else_rule", True, OBJECTS),
    row("rule-based labeling add", "c = L.RuleBasedLabeling(); r = L.LabelingRule.create_else_rule(lab); c.add(r)",
        "c[0]", Same("r", L.LabelingRule), OBJECTS),
    row("rule-based labeling else rule: labeling", "c = L.RuleBasedLabeling(); c.add_else_rule(lab)",
        "c[0].labeling", Same("lab", L.Labeling), OBJECTS),
    row("rule-based labeling else rule: an else rule", "c = L.RuleBasedLabeling(); c.add_else_rule(lab)",
        "c[0].is_else_rule", True, OBJECTS),
    row("labeling else rule: labeling", "r = L.LabelingRule.create_else_rule(lab)", "r.labeling",
        Same("lab", L.Labeling), OBJECTS),
    row("labeling else rule: an else rule", "r = L.LabelingRule.create_else_rule(lab)", "r.is_else_rule", True,
        OBJECTS),
    row("measurement made: the default value", "m = R.Measurement()", "(m.value, m.unit)", (0.0, R.Unit.PIXELS)),
] + [
    # Each factory keeps its value beside its own unit.
    row("measurement %s: value" % name, "", "R.Measurement.%s(%r).value" % (name, value), value)
    for name, value in [("pixels", 1.5), ("points", 2.25), ("millimeters", 3.125), ("inches", 4.0625),
                        ("map_units", 5.5), ("meters_on_earth", 6.75)]
] + [
    row("measurement %s: unit" % name, "", "R.Measurement.%s(7.5).unit" % name, unit)
    for name, unit in [("pixels", R.Unit.PIXELS), ("points", R.Unit.POINTS), ("millimeters", R.Unit.MILLIMETERS),
                       ("inches", R.Unit.INCHES), ("map_units", R.Unit.MAP_UNITS),
                       ("meters_on_earth", R.Unit.METERS_ON_EARTH)]
]

NAMES = {"tt": tt, "R": R, "S": S, "L": L}
