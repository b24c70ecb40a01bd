"""Names the rendering descriptions share: namespaces, the drawing companion's colour, and the property
shapes every symbolizer, labeling and placement repeats."""
from describe import iterable, ov, prop

R = "Tarnex.Terrava.Rendering."
SYM = R + "Symbolizers."
LAB = R + "Labelings."
COL = R + "Colorizers."
BOTH = {"arg", "res"}

COLOR = "System.Drawing.Color"
MEASUREMENT = R + "Measurement"
DASH_PATTERN = iterable(MEASUREMENT)
SYMBOLIZER = SYM + "VectorSymbolizer"
LABELING = LAB + "Labeling"
PATH = "Tarnex.Terrava.AbstractPath"


def settable(*pairs):
    """Read-write properties, (managed name, type) each, in declaration order."""
    return [prop(name, t, set=True) for name, t in pairs]


def copyable(name):
    """The constructor without arguments, then the copy constructor taking `other` of the same class."""
    return [ov(), ov(other=name)]


def members(*names):
    """Enumeration members valued 0, 1, 2, ... in declaration order."""
    return [(n, i) for i, n in enumerate(names)]
