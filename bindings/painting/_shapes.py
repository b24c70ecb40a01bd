"""Names the painting descriptions share: the common types they take and the drawing companion's."""
C = "Tarnex.Terrava.Common."
COORDINATE, RECTANGLE, SIZE = C + "Coordinate", C + "Rectangle", C + "Size"
PATH, MATRIX, BOUNDS = C + "AbstractPathInternal", C + "MatrixTransformation", C + "BoundingRectangle"
COLOR, FONT = "System.Drawing.Color", "System.Drawing.Font"
BOTH = {"arg", "res"}
DISPOSABLE = {"disposable": True, "additional": ["_IDisposableWrapper"], "implicit": ["_IDisposableWrapper"]}
