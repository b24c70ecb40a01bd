"""Measured lines at the edges of their points: a segment from a start index to an end index, read back where
both lie on the line (an end at the last point), refused where the end equals the number of points or the
range runs backwards."""

import tarnex.terrava as tt
from edge_checks import INT32, Raises, check
from tables import reads

LL = tt.labeling.line
C = tt.common.Coordinate
OUTSIDE = Raises(RuntimeError, "Proxy error(ArgumentOutOfRangeException): The segment lies outside the line.")


def segment(start, end, points=((0.0, 0.0), (3.0, 4.0), (6.0, 8.0))):
    """The length and the along-line ends of the segment of a line of three points 5 apart."""
    def call():
        s = LL.MeasuredLineSegment(LL.MeasuredLine([C(x, y) for x, y in points]), start, end)
        return s.length, s.along_line_start, s.along_line_end
    return call


TABLE = [
    ("the whole line, ending at the last point", segment(0, 2), (10.0, 0.0, 10.0)),
    ("the last segment", segment(1, 2), (5.0, 5.0, 10.0)),
    ("the last point alone", segment(2, 2), (0.0, 10.0, 10.0)),
    ("ending at the number of points", segment(0, 3), OUTSIDE),
    ("starting and ending at the number of points", segment(3, 3), OUTSIDE),
    ("starting at -1", segment(-1, 1), OUTSIDE),
    ("running backwards", segment(2, 1), OUTSIDE),
    ("ending at the 32-bit maximum", segment(0, INT32), OUTSIDE),
    ("ending at 2**31", segment(0, 2 ** 31), Raises(OverflowError, "value '2147483648' is out of the INT32 range")),
    ("a line of no point", segment(0, 0, ()), OUTSIDE),
]


@reads("TABLE", "name, call, expected")
def test_measured_segments_at_the_edges_of_their_line(name, call, expected):
    check(call, expected)
