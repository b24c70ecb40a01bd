"""The declared types of the common and I/O members, as tables: the exact type of every Boolean and wrapped result,
arguments of one type reaching their own parameters, 32- and 64-bit floating-point members, and the enumerations."""
import io
import struct

import tarnex.terrava as tt
from member_checks import (ANY, ONLY_DOUBLE, OTHER_DOUBLE, Handle, test_results_are_of_their_declared_type,
    test_double_properties_keep_every_bit, test_enumeration_names_and_values,
    test_arguments_of_one_type_read_back_in_order, test_arguments_of_one_type_reach_their_parameters,
    test_floating_point_arguments_keep_their_width, test_floating_point_results_keep_their_width,
    test_types_have_their_members_and_no_others)

C = tt.common
NAMES = {"C": C, "IO": C.io, "io": io, "struct": struct}
RECT = "o = C.BoundingRectangle(1.0, 2.0, 3.0, 4.0)"
BOX = "o = C.BoundingBox()"
MATRIX = "o = C.MatrixTransformation()"
ARC = "o = C.CircularArc(C.Coordinate(0, 0), C.Coordinate(1, 1), C.Coordinate(2, 0))"
ELLIPSE = "o = C.Ellipse(C.Coordinate(0, 0), 2.0, 1.0, 0.0)"
BEZIER = "o = C.BezierCurve(C.Coordinate(0, 0), C.Coordinate(1, 1), C.Coordinate(2, 1), C.Coordinate(3, 0))"
CONVERTER = "o = C.BinaryConverter.little_endian"
READER = "o = IO.BinaryDataReader.little_endian(io.BytesIO(bytes(16)), False)"
WRITER = "o = IO.BinaryDataWriter.little_endian(io.BytesIO(), False)"
PATH = "o = C.LocalFilePath('/nonexistent/tarnex/a.txt')"
OPS, STRINGS = "C.NumberOperations", "C.StringOperations"

# Results typed Boolean: (setup, expression).
BOOLEAN = [
    ("o = C.Coordinate(1, 2)", "o.equals(C.Coordinate(1, 2))"),
    ("o = C.Coordinate(1, 2)", "o.nearly_equal(C.Coordinate(1, 2))"),
    ("o = C.Size(1, 2)", "o.equals(C.Size(1, 2))"),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.equals(C.Rectangle(1, 2, 3, 4))"),
    (RECT, "o.contains(C.BoundingRectangle())"),
    (RECT, "o.contains(1.5, 2.5)"),
    (RECT, "o.contains(C.Coordinate(1.5, 2.5))"),
    (RECT, "o.intersects(C.BoundingRectangle())"),
    (RECT, "o.contains_x(1.5)"),
    (RECT, "o.contains_y(2.5)"),
    (RECT, "o.equals(C.BoundingRectangle())"),
    (RECT, "o.has_values"),
    (BOX, "o.has_values()"),
    (BOX, "o.has_z"),
    (BOX, "o.has_m"),
    (MATRIX, "o.equals(C.MatrixTransformation())"),
    (MATRIX, "o.is_editable"),
    (MATRIX, "o.is_null"),
    (ARC, "o.equal(o)"),
    (ARC, "o.equals(o)"),
    (ARC, "o.is_circle"),
    (ARC, "o.is_line"),
    (ARC, "o.is_point"),
    (ARC, "o.is_clockwise"),
    (ARC, "o.is_minor"),
    ("o = C.EllipticArc()", "o.clockwise"),
    (CONVERTER, "o.to_boolean(b'\\x01\\x00', 0)"),
    (PATH, "o.is_file()"),
    ("o = C.GlobOptions()", "o.match_case"),
    ("", OPS + ".nearly_equal(1.0, 2.0, 0.5)"),
    ("", OPS + ".nearly_equal_or_less(1.0, 2.0, 0.5)"),
    ("", OPS + ".nearly_equal_or_more(1.0, 2.0, 0.5)"),
    ("", OPS + ".strictly_more(1.0, 2.0, 0.5)"),
    ("", OPS + ".strictly_less(1.0, 2.0, 0.5)"),
    ("", STRINGS + ".is_ascii('abc')"),
    ("", STRINGS + ".matches('abc', 'a*', C.GlobOptions())"),
    (READER, "o.is_little_endian"),
    (WRITER, "o.is_little_endian"),
    ("o = IO.TextIndex(io.BytesIO(b'a\\nb\\n'), 16)", "o.end_of_stream"),
]


# Wrapped results: (setup, expression, the exact Python type). A result declared as a base class gives the base
# wrapper whatever the managed object is. The stand-in answers null for the read-only value and class properties
# that nothing stores (the centres and corner coordinates of BoundingRectangle, BoundingBox and CircularArc, the
# ellipse and end coordinates of EllipticArc, BoundingBox.bounding_rectangle), so no row can show their type.
WRAPPED = [
    ("", "C.Coordinate.min_value", C.Coordinate),
    ("", "C.Coordinate.max_value", C.Coordinate),
    ("o = C.Size(1, 2)", "o.to_coordinate()", C.Coordinate),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.size", C.Size),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.top_left", C.Coordinate),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.bottom_left", C.Coordinate),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.bottom_right", C.Coordinate),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.top_right", C.Coordinate),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.center", C.Coordinate),
    (RECT, "o.intersection(C.BoundingRectangle(1.0, 2.0, 3.0, 4.0))", C.BoundingRectangle),
    (RECT, "o.clone()", C.BoundingRectangle),
    (BOX, "o.clone()", C.BoundingBox),
    (MATRIX, "o.transform(C.Coordinate(1, 2))", C.Coordinate),
    (MATRIX, "o.transform(1.0, 2.0)", C.Coordinate),
    (MATRIX, "o.clone()", C.MatrixTransformation),
    (BEZIER, "o.coordinate_at(0.5)", C.Coordinate),
    (BEZIER, "o.c0", C.Coordinate),
    (BEZIER, "o.c3", C.Coordinate),
    (ELLIPSE, "o.get_coordinate(0.5)", C.Coordinate),
    (ELLIPSE, "o.get_arc(C.Coordinate(2, 0), C.Coordinate(0, 1), True)", C.EllipticArc),
    (ELLIPSE, "o.center", C.Coordinate),
    ("", "C.CircularArc.from_center(C.Coordinate(0, 0), C.Coordinate(1, 0), C.Coordinate(0, 1), True)",
     C.CircularArc),
    ("", "C.CircularArc.from_center(C.Coordinate(0, 0), 1.0, 0.0, 1.5, True)", C.CircularArc),
    (ARC, "o.get_coordinate(0.5)", C.Coordinate),
    (ARC, "o.start", C.Coordinate),
    (ARC, "o.mid", C.Coordinate),
    (ARC, "o.end", C.Coordinate),
    ("", "C.BinaryConverter.little_endian", C.BinaryConverter),
    ("", "C.BinaryConverter.big_endian", C.BinaryConverter),
    (PATH, "o.combine('b.txt')", C.AbstractPathInternal),
    (PATH, "o.with_extension('.csv')", C.AbstractPathInternal),
    (PATH, "o.with_location('/nonexistent/other')", C.AbstractPathInternal),
    ("", "IO.BinaryDataReader.little_endian(io.BytesIO(bytes(4)), False)", C.io.BinaryDataReader),
    ("", "IO.BinaryDataReader.big_endian(io.BytesIO(bytes(4)), False)", C.io.BinaryDataReader),
    ("", "IO.BinaryDataReader.create(IO.ByteOrder.BIG_ENDIAN, io.BytesIO(bytes(4)), False)",
     C.io.BinaryDataReader),
    ("", "IO.BinaryDataWriter.little_endian(io.BytesIO(), False)", C.io.BinaryDataWriter),
    ("", "IO.BinaryDataWriter.big_endian(io.BytesIO(), False)", C.io.BinaryDataWriter),
]


# Constructors with several parameters of one type, called with distinct values (only doubles hold them) by position
# and by keyword: (the callee, the arguments by keyword, the members that read each value back, the values).
C0, C1, C2, C3 = ("C.Coordinate(%d, 0)" % n for n in (1, 2, 3, 4))
READ_BACK = [
    ("C.Coordinate", [("x", "1.1"), ("y", "2.2")], ["x", "y"], [1.1, 2.2]),
    ("C.Size", [("width", "1.1"), ("height", "2.2")], ["width", "height"], [1.1, 2.2]),
    ("C.Rectangle", [("x", "1.1"), ("y", "2.2"), ("width", "3.3"), ("height", "4.4")], ["x", "y", "width", "height"],
     [1.1, 2.2, 3.3, 4.4]),
    ("C.BoundingRectangle", [("x_min", "1.1"), ("y_min", "2.2"), ("x_max", "3.3"), ("y_max", "4.4")],
     ["x_min", "y_min", "x_max", "y_max"], [1.1, 2.2, 3.3, 4.4]),
    ("C.BezierCurve", [("c0", C0), ("c1", C1), ("c2", C2), ("c3", C3)], ["c0.x", "c1.x", "c2.x", "c3.x"],
     [1.0, 2.0, 3.0, 4.0]),
    ("C.Ellipse", [("center", "C.Coordinate(0, 0)"), ("x_radius", "1.1"), ("y_radius", "2.2"), ("rotation", "3.3")],
     ["x_radius", "y_radius", "rotation"], [1.1, 2.2, 3.3]),
    ("C.CircularArc", [("start", C0), ("mid", C1), ("end", C2)], ["start.x", "mid.x", "end.x"], [1.0, 2.0, 3.0]),
    ("C.CircularArc.from_center", [("center", "C.Coordinate(0, 0)"), ("start", C0), ("end", C1),
                                   ("clockwise", "True")], ["start.x", "end.x"], [1.0, 2.0]),
    ("C.CircularArc.from_center", [("center", "C.Coordinate(0, 0)"), ("radius", "1.1"), ("start_angle_rad", "2.2"),
                                   ("end_angle_rad", "3.3"), ("clockwise", "True")], ["radius"], [1.1]),
]


# Members with several parameters of one type, called with distinct values by position and by keyword: (setup, the
# callee, the arguments by keyword, the entry, the arguments that reach it).
REACHED = [
    ("", "C.CircularArc", [("x0", "1.1"), ("y0", "2.2"), ("x1", "3.3"), ("y1", "4.4"), ("x2", "5.5"), ("y2", "6.6")],
     "ctor_001_CircularArc", [1.1, 2.2, 3.3, 4.4, 5.5, 6.6]),
    ("c = C.Coordinate(0, 0)", "C.CircularArc.from_center",
     [("center", "c"), ("radius", "1.1"), ("start_angle_rad", "2.2"), ("end_angle_rad", "3.3"), ("clockwise", "True")],
     "call_001_FromCenter", [Handle("c"), 1.1, 2.2, 3.3, True]),
    ("c, s, e = C.Coordinate(0, 0), C.Coordinate(1, 0), C.Coordinate(0, 1)", "C.CircularArc.from_center",
     [("center", "c"), ("start", "s"), ("end", "e"), ("clockwise", "False")], "call_000_FromCenter",
     [Handle("c"), Handle("s"), Handle("e"), False]),
    (ARC, "o.get_normalized_angles", [("start_angle", "[1.1]"), ("mid_angle", "[2.2]"), ("end_angle", "[3.3]")],
     "call_000_GetNormalizedAngles", [ANY, 1.1, ANY, 2.2, ANY, 3.3, ANY]),
    (RECT, "o.contains", [("x", "1.1"), ("y", "2.2")], "call_001_Contains", [ANY, 1.1, 2.2]),
    (RECT, "o.grow", [("x", "1.1"), ("y", "2.2")], "call_001_Grow", [ANY, 1.1, 2.2]),
    (RECT, "o.distance", [("x", "1.1"), ("y", "2.2")], "call_001_Distance", [ANY, 1.1, 2.2]),
    (RECT, "o.squared_distance", [("x", "1.1"), ("y", "2.2")], "call_001_SquaredDistance", [ANY, 1.1, 2.2]),
    (BOX + "; b = C.BoundingBox()", "o.grow", [("other", "b"), ("has_z", "True"), ("has_m", "False")],
     "call_000_Grow", [ANY, Handle("b"), True, False]),
    (MATRIX, "o.translate", [("x", "1.1"), ("y", "2.2")], "call_001_Translate", [ANY, 1.1, 2.2]),
    (MATRIX, "o.rotate", [("cos", "0.6"), ("sin", "0.8")], "call_001_Rotate", [ANY, 0.6, 0.8]),
    (MATRIX, "o.transform", [("x", "1.1"), ("y", "2.2")], "call_001_Transform", [ANY, 1.1, 2.2]),
    (MATRIX, "o.scale", [("zoom_x", "1.1"), ("zoom_y", "2.2")], "call_000_Scale", [ANY, 1.1, 2.2]),
    (ELLIPSE + "; s, e = C.Coordinate(2, 0), C.Coordinate(0, 1)", "o.get_arc",
     [("start", "s"), ("end", "e"), ("clockwise", "True")], "call_000_GetArc", [ANY, Handle("s"), Handle("e"), True]),
] + [("", OPS + "." + name, [("a", "1.1"), ("b", "2.2"), ("epsilon", "3.3")], entry, [1.1, 2.2, 3.3])
     for name, entry in (("nearly_equal", "call_000_NearlyEqual"),
                         ("nearly_equal_or_less", "call_000_NearlyEqualOrLess"),
                         ("nearly_equal_or_more", "call_000_NearlyEqualOrMore"),
                         ("strictly_more", "call_000_StrictlyMore"), ("strictly_less", "call_000_StrictlyLess"))] + [
    ("", OPS + ".clamp", [("value", "2.2"), ("min", "1.1"), ("max", "3.3")], "call_000_Clamp", [2.2, 1.1, 3.3]),
    ("", OPS + ".wrap_longitude", [("longitude_in_radians", "1.1"), ("tolerance", "0.2")], "call_000_WrapLongitude",
     [1.1, 0.2]),
    ("g = C.GlobOptions()", STRINGS + ".matches", [("text", "'text'"), ("pattern", "'pat*'"), ("options", "g")],
     "call_000_Matches", ["text", "pat*", ANY]),
    ("", "C.Ensure.in_range", [("arg", "2"), ("min", "1"), ("max_exclusive", "5"), ("parameter_name", "'n'")],
     "call_000_InRange", [2, 1, 5, "n"]),
    ("", "C.Ensure.in_range",
     [("arg", "2**40 + 2"), ("min", "2**40 + 1"), ("max_exclusive", "2**40 + 5"), ("parameter_name", "'n'")],
     "call_001_InRange", [2**40 + 2, 2**40 + 1, 2**40 + 5, "n"]),
    ("", "C.Ensure.multiples_to", [("arg", "6"), ("multiplier", "3"), ("parameter_name", "'n'")],
     "call_000_MultiplesTo", [6, 3, "n"]),
]


# Floating-point properties: (setup, the owner, the property, 64-bit). A 64-bit one keeps a value only a double
# holds; none of these is 32-bit.
FLOAT_PROPERTIES = [(BOX, "o", name) for name in ("x_min", "x_max", "y_min", "y_max", "z_min", "z_max", "m_min",
                                                   "m_max")] + [
    (RECT, "o", name) for name in ("x_min", "y_min", "x_max", "y_max")] + [
    (MATRIX, "o", name) for name in ("m11", "m12", "m21", "m22", "dx", "dy")]


# Floating-point parameters: (setup, expression, the entry, the argument's position, 64-bit).
FLOAT_ARGUMENTS = [
    ("", "C.Coordinate(%r, %r)" % (ONLY_DOUBLE, OTHER_DOUBLE), "ctor_000_Coordinate", 0, True),
    ("", "C.Size(%r, 1.0)" % ONLY_DOUBLE, "ctor_000_Size", 0, True),
    ("", "C.Rectangle(1.0, 1.0, 1.0, %r)" % ONLY_DOUBLE, "ctor_000_Rectangle", 3, True),
    ("", "C.BoundingRectangle(1.0, 1.0, 1.0, %r)" % ONLY_DOUBLE, "ctor_001_BoundingRectangle", 3, True),
    (RECT, "o.contains_x(%r)" % ONLY_DOUBLE, "call_000_ContainsX", 1, True),
    (RECT, "o.contains_y(%r)" % ONLY_DOUBLE, "call_000_ContainsY", 1, True),
    (RECT, "o.grow_x(%r)" % ONLY_DOUBLE, "call_000_GrowX", 1, True),
    (RECT, "o.grow_y(%r)" % ONLY_DOUBLE, "call_000_GrowY", 1, True),
    (BOX, "o.grow_z(%r)" % ONLY_DOUBLE, "call_000_GrowZ", 1, True),
    (BOX, "o.grow_m(%r)" % ONLY_DOUBLE, "call_000_GrowM", 1, True),
    (MATRIX, "o.rotate(%r)" % ONLY_DOUBLE, "call_000_Rotate", 1, True),
    (BEZIER, "o.coordinate_at(%r)" % ONLY_DOUBLE, "call_000_CoordinateAt", 1, True),
    (BEZIER, "o.linearize([], %r)" % ONLY_DOUBLE, "call_000_Linearize", 2, True),
    (ELLIPSE, "o.get_coordinate(%r)" % ONLY_DOUBLE, "call_000_GetCoordinate", 1, True),
    ("", "C.Ellipse(C.Coordinate(0, 0), %r, 1.0, 1.0)" % ONLY_DOUBLE, "ctor_000_Ellipse", 1, True),
    (ARC, "o.get_coordinate(%r)" % ONLY_DOUBLE, "call_000_GetCoordinate", 1, True),
    (ARC, "o.linearize([], %r, True)" % ONLY_DOUBLE, "call_000_Linearize", 2, True),
    ("", "C.Ensure.not_special_double(%r, 'n')" % ONLY_DOUBLE, "call_000_NotSpecialDouble", 0, True),
    ("", OPS + ".degrees_to_radians(%r)" % ONLY_DOUBLE, "call_000_DegreesToRadians", 0, True),
    ("", OPS + ".radians_to_degrees(%r)" % ONLY_DOUBLE, "call_000_RadiansToDegrees", 0, True),
    (CONVERTER, "o.get_bytes(%r)" % ONLY_DOUBLE, "call_008_GetBytes", 1, False),
    (WRITER, "o.write(%r)" % ONLY_DOUBLE, "call_005_Write", 1, False),
    ("o = IO.OutputBuffer(16)", "o.set_value_at(0, %r, True)" % ONLY_DOUBLE, "call_000_SetValueAt", 2, True),
]


# Floating-point results computed from bytes: (setup, expression, 64-bit).
FLOAT_RESULTS = [
    (CONVERTER, "o.to_double(struct.pack('<d', %r), 0)" % ONLY_DOUBLE, True),
    (CONVERTER, "o.to_single(struct.pack('<f', %r), 0)" % ONLY_DOUBLE, False),
    ("o = IO.BinaryDataReader.little_endian(io.BytesIO(struct.pack('<d', %r)), False)" % ONLY_DOUBLE,
     "o.read_double()", True),
    ("o = IO.BinaryDataReader.little_endian(io.BytesIO(struct.pack('<f', %r)), False)" % ONLY_DOUBLE,
     "o.read_single()", False),
]


ENUMERATIONS = [
    (C.Quadrant, [("NORTH_EAST", 0), ("NORTH_WEST", 1), ("SOUTH_WEST", 2), ("SOUTH_EAST", 3)]),
    (C.io.ByteOrder, [("LITTLE_ENDIAN", 0), ("BIG_ENDIAN", 1)]),
]

# A by-reference Boolean output: the list it fills.
CREATED = "created = []; C.AbstractPathInternalExtensions.create_or_open(C.LocalFilePath(T + '/a.bin'), created).close()"

# Every member of the rectangles, boxes and arcs with a class, value or floating-point result, by keyword. The
# corners, centres and arc ends the stand-in does not compute are new default values, never None.
C0, C1, C2 = "C.Coordinate(0, 0)", "C.Coordinate(1, 1)", "C.Coordinate(2, 0)"
SHAPES = (
    [(RECT, "o." + name, float) for name in ("width", "height", "area")]
    + [(RECT, "o." + name, C.Coordinate) for name in ("min_coordinate", "max_coordinate")]
    + [(BOX, "o." + name, float)
       for name in ("x_center", "y_center", "z_center", "m_center", "x_length", "y_length", "z_length", "m_length")]
    + [(BOX, "o.bounding_rectangle", C.BoundingRectangle), (BOX, "o.xy_center", C.Coordinate)]
    + [("", "C.CircularArc(start=%s, mid=%s, end=%s)" % (C0, C1, C2), C.CircularArc),
       ("", "C.CircularArc(x0=0.0, y0=0.0, x1=1.0, y1=1.0, x2=2.0, y2=0.0)", C.CircularArc),
       ("", "C.CircularArc()", C.CircularArc),
       ("", "C.CircularArc.from_center(center=%s, start=%s, end=%s, clockwise=True)" % (C1, C0, C2), C.CircularArc),
       ("", "C.CircularArc.from_center(center=%s, radius=1.0, start_angle_rad=0.5, end_angle_rad=1.5, "
            "clockwise=False)" % C1, C.CircularArc),
       (ARC, "o.get_coordinate(angle=0.5)", C.Coordinate),
       (ARC, "o.equal(other=o)", bool), (ARC, "o.equals(other=o)", bool)]
    + [(ARC, "o." + name, C.Coordinate) for name in ("start", "mid", "end")]
    + [(ARC, "o.circle_center", C.Coordinate)]
    + [(ARC, "o." + name, float) for name in ("radius", "length")]
    + [(ELLIPSE + "; o = o.get_arc(start=%s, end=%s, clockwise=True)" % (C1, C2), "o.ellipse", C.Ellipse),
       ("o = C.EllipticArc()", "o.start_coordinate", C.Coordinate),
       ("o = C.EllipticArc()", "o.end_coordinate", C.Coordinate),
       (ELLIPSE, "o.get_angle(coordinate=%s)" % C1, float)])


# Every overload of the members with a class, value, Boolean, floating-point or enumeration result, called once with
# its parameters by keyword, the arguments of another overload being of other types.
CO = "C.Coordinate(x=1.5, y=2.5)"
STREAM = "io.BytesIO(bytes(16))"
KEYWORDS = [
    ("", CO, C.Coordinate),
    ("", "C.Coordinate()", C.Coordinate),
    ("o = C.Coordinate(1, 2)", "o.equals(other=%s)" % CO, bool),
    ("o = C.Coordinate(1, 2)", "o.nearly_equal(other=%s)" % CO, bool),
    ("o = C.Coordinate(1, 2)", "o.distance_to(other=%s)" % CO, float),
    ("o = C.Coordinate(1, 2)", "o.x", float),
    ("", "C.Size(width=1.5, height=2.5)", C.Size),
    ("", "C.Size()", C.Size),
    ("o = C.Size(1, 2)", "o.equals(other=C.Size(1, 2))", bool),
    ("o = C.Size(1, 2)", "o.width", float),
    ("", "C.Rectangle(x=1.0, y=2.0, width=3.0, height=4.0)", C.Rectangle),
    ("", "C.Rectangle(top_left=%s, size=C.Size(1, 2))" % CO, C.Rectangle),
    ("", "C.Rectangle()", C.Rectangle),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.equals(other=C.Rectangle())", bool),
    ("o = C.Rectangle(1, 2, 3, 4)", "o.area", float),
    ("", "C.BoundingRectangle(x_min=1.0, y_min=2.0, x_max=3.0, y_max=4.0)", C.BoundingRectangle),
    ("", "C.BoundingRectangle()", C.BoundingRectangle),
    (RECT, "o.contains(other=C.BoundingRectangle())", bool),
    (RECT, "o.contains(x=1.5, y=2.5)", bool),
    (RECT, "o.contains(c=%s)" % CO, bool),
    (RECT, "o.distance(other=C.BoundingRectangle())", float),
    (RECT, "o.distance(x=1.5, y=2.5)", float),
    (RECT, "o.distance(coordinate=%s)" % CO, float),
    (RECT, "o.squared_distance(other=C.BoundingRectangle())", float),
    (RECT, "o.squared_distance(x=1.5, y=2.5)", float),
    (RECT, "o.squared_distance(c=%s)" % CO, float),
    (RECT, "o.intersects(other=C.BoundingRectangle())", bool),
    (RECT, "o.contains_x(x=1.5)", bool),
    (RECT, "o.contains_y(y=2.5)", bool),
    (RECT, "o.intersection(other=C.BoundingRectangle(1.0, 2.0, 3.0, 4.0))", C.BoundingRectangle),
    (RECT, "o.equals(other=C.BoundingRectangle())", bool),
    (MATRIX, "o.transform(coordinate=%s)" % CO, C.Coordinate),
    (MATRIX, "o.transform(x=1.5, y=2.5)", C.Coordinate),
    (MATRIX, "o.equals(other=C.MatrixTransformation())", bool),
    (MATRIX, "o.rotation", float),
    ("", "C.MatrixTransformation()", C.MatrixTransformation),
    (BEZIER, "o.coordinate_at(t=0.5)", C.Coordinate),
    ("", "C.BezierCurve(c0=%s, c1=%s, c2=%s, c3=%s)" % ((CO,) * 4), C.BezierCurve),
    (ELLIPSE, "o.get_coordinate(parametric_angle=0.5)", C.Coordinate),
    (ELLIPSE, "o.get_arc(start=C.Coordinate(2, 0), end=C.Coordinate(0, 1), clockwise=True)", C.EllipticArc),
    ("", "C.Ellipse(center=%s, x_radius=2.0, y_radius=1.0, rotation=0.5)" % CO, C.Ellipse),
    (ELLIPSE, "o.x_radius", float),
    ("", "C.BinaryConverter.little_endian.to_boolean(value=b'\\x01', start_index=0)", bool),
    ("", "C.BinaryConverter.big_endian.to_double(value=bytes(8), start_index=0)", float),
    ("", "C.BinaryConverter.big_endian.to_single(value=bytes(4), start_index=0)", float),
    (PATH, "o.combine(filename='b.txt')", C.AbstractPathInternal),
    (PATH, "o.with_extension(new_extension='.csv')", C.AbstractPathInternal),
    (PATH, "o.with_location(new_location='/nonexistent/other')", C.AbstractPathInternal),
    ("o = C.GlobOptions(); o.match_case = True", "o.match_case", True),
    ("", OPS + ".degrees_to_radians(degrees=1.5)", float),
    ("", OPS + ".degrees_to_radians(degrees=2)", float),
    ("", OPS + ".radians_to_degrees(radians=1.5)", float),
    ("", OPS + ".clamp(value=2.5, min=1.5, max=3.5)", float),
    ("", OPS + ".wrap_longitude(longitude_in_radians=1.5, tolerance=0.5)", float),
    ("", STRINGS + ".is_ascii(text='abc')", bool),
    ("", STRINGS + ".matches(text='abc', pattern='a*', options=C.GlobOptions())", bool),
] + [("", OPS + ".%s(a=1.5, b=2.5, epsilon=0.5)" % name, bool)
     for name in ("nearly_equal", "nearly_equal_or_less", "nearly_equal_or_more", "strictly_more", "strictly_less")] + [
    ("", "IO.BinaryDataReader.little_endian(input=%s, leave_open=False)" % STREAM, C.io.BinaryDataReader),
    ("", "IO.BinaryDataReader.big_endian(input=%s, leave_open=False)" % STREAM, C.io.BinaryDataReader),
    ("", "IO.BinaryDataReader.create(byte_order=IO.ByteOrder.LITTLE_ENDIAN, input=%s, leave_open=True)" % STREAM,
     C.io.BinaryDataReader),
    ("", "IO.BinaryDataWriter.little_endian(output=io.BytesIO(), leave_open=False)", C.io.BinaryDataWriter),
    ("", "IO.BinaryDataWriter.big_endian(output=io.BytesIO(), leave_open=False)", C.io.BinaryDataWriter),
    (READER, "o.read_single()", float),
    (READER, "o.read_double()", float),
    ("", "IO.TextIndex(stream=io.BytesIO(b'a\\n'), buffer_size=16)", C.io.TextIndex),
    ("", "IO.OutputBuffer(initial_size=16)", C.io.OutputBuffer),
]


# The own members of every common and I/O class: methods in method-table order, properties in property-table order,
# static fields in their order.
PATHS = ("is_file delete open list_directory combine with_extension with_location", "location separator")
MEMBER_LISTS = [
    (C.Coordinate, "equals compare_to distance_to nearly_equal", "x y", "min_value max_value"),
    (C.Size, "to_coordinate equals", "width height"),
    (C.Rectangle, "equals", "x y width height area size top_left bottom_left bottom_right top_right center"),
    (C.Ensure, "in_range not_special_double multiples_to", ""),
    (C.IdSequence, "get_next", ""),
    (C.CharsetResolver, "get_encoding", ""),
    (C.BoundingRectangle, "contains grow distance squared_distance intersects contains_x contains_y intersection "
                          "grow_x grow_y clone equals",
     "has_values x_min y_min x_max y_max width height center area min_coordinate max_coordinate"),
    (C.BoundingBox, "clone grow grow_x grow_y grow_z grow_m has_values clear",
     "x_min x_max y_min y_max z_min z_max m_min m_max bounding_rectangle x_center y_center z_center m_center "
     "xy_center has_z has_m x_length y_length z_length m_length"),
    (C.MatrixTransformation, "translate rotate transform scale clone lock_from_editing equals",
     "is_editable m11 m12 m21 m22 dx dy rotation is_null"),
    (C.BezierCurve, "linearize coordinate_at", "c0 c1 c2 c3"),
    (C.Ellipse, "get_angle get_coordinate get_arc linearize", "center x_radius y_radius rotation"),
    (C.CircularArc, "from_center linearize get_coordinate get_normalized_angles grow_bounding_rectangle equal equals",
     "start mid end is_circle is_line is_point radius circle_center length is_clockwise is_minor"),
    (C.EllipticArc, "linearize", "ellipse start_coordinate end_coordinate clockwise"),
    (C.BinaryConverter, "get_bytes to_s_byte to_boolean to_int16 to_int32 to_int64 to_char to_double to_single "
                        "to_u_int16 to_u_int32 to_u_int64", "", "little_endian big_endian"),
    (C.AbstractPathInternal,) + PATHS,
    (C.LocalFilePath,) + PATHS,
    (C.SingleStreamPath,) + PATHS,
    (C.AbstractPathInternalExtensions, "create_or_open", ""),
    (C.GlobOptions, "", "wild_card single_char escape_char match_case"),
    (C.NumberOperations, "degrees_to_radians nearly_equal nearly_equal_or_less nearly_equal_or_more strictly_more "
                         "strictly_less clamp wrap_longitude radians_to_degrees", "", "EPSILON"),
    (C.StringOperations, "is_ascii matches", ""),
    (C.io.BinaryDataReader, "little_endian big_endian create read_byte read_s_byte read_int16 read_int32 read_int64 "
                            "read_u_int16 read_u_int32 read_u_int64 read_single read_double",
     "is_little_endian base_stream"),
    (C.io.BinaryDataWriter, "write little_endian big_endian", "base_stream is_little_endian"),
    (C.io.BomStream, "", "bom_offset"),
    (C.io.BufferingReadStream, "", ""),
    (C.io.EventableStream, "", ""),
    (C.io.IndexableStreamReader, "set_split_settings set_symbol_to_replace_illegal", "offsets_pos"),
    (C.io.TextIndex, "read_line", "position end_of_stream"),
    (C.io.XmlReplacedStreamReader, "set_symbol_to_replace_illegal", ""),
    (C.io.OutputBuffer, "set_value_at reset_and_grow reset_and_fix_size write_to_stream", "size"),
]

RESULTS = ([(setup, expression, bool) for setup, expression in BOOLEAN] + [(CREATED, "created[0]", bool)] + WRAPPED
           + SHAPES + KEYWORDS)
DOUBLES = FLOAT_PROPERTIES
