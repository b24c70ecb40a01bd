"""The MapInfo styles: colours, pens, brushes and symbols, read-only value types made by their
constructors. None is no style value: the optional background colour of a brush, and the optional pens,
brushes and symbols of the graphical objects, take it as no value."""
from describe import method, nullable, ov, prop, struct

S = "Tarnex.Terrava.Common.Formats.MapInfo.Styling."


def style(name, id, hash, params, props):
    return struct(S + name, id, hash, converters={"arg", "res"}, ctors=[ov(*params), ov()],
                  methods=[method("Equals", ov(other=name), result="Boolean")],
                  props=[prop(n, t) for n, t in props])


TYPES = [
    style("Brush", "C8080D62", "A820A035",
          [("pattern", "Int32"), ("foreColor", "Color"), ("backColor", nullable("Color"))],
          [("Pattern", "Int32"), ("ForeColor", "Color"), ("BackColor", nullable("Color"))]),
    style("Color", "6BC49A52", "4B84F24F", [("r", "Byte"), ("g", "Byte"), ("b", "Byte")],
          [("Red", "Byte"), ("Green", "Byte"), ("Blue", "Byte")]),
    style("Pen", "F540FEE2", "D5CF7AD2", [("width", "Int32"), ("pattern", "Int32"), ("color", "Color")],
          [("Width", "Int32"), ("Pattern", "Int32"), ("Color", "Color")]),
    style("Symbol", "50368724", "7022F5BD", [("shape", "Int32"), ("color", "Color"), ("size", "Int32")],
          [("Shape", "Int32"), ("Color", "Color"), ("Size", "Int32")]),
]
