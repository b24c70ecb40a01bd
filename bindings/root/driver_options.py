"""The options classes every driver takes."""
from describe import cls, prop

TYPES = [
    cls("Tarnex.Terrava.DriverOptions", "1DA73F50", "1DB1EEFC", converters={"arg", "res"}, props=[
        prop("ValidateGeometriesOnWrite", "Boolean", set=True),
        prop("WritePolygonsAsLines", "Boolean", set=True),
        prop("CreateMidpoints", "Boolean", set=True),
        prop("CloseLinearRing", "Boolean", set=True),
        prop("DeleteNearPoints", "Boolean", set=True),
        prop("DeleteNearPointsDistance", "Double", set=True),
        prop("SimplifySegments", "Boolean", set=True),
        prop("SimplifySegmentsDistance", "Double", set=True),
        prop("XYPrecisionModel", "PrecisionModel", set=True),
        prop("ZPrecisionModel", "PrecisionModel", set=True),
        prop("MPrecisionModel", "PrecisionModel", set=True),
        prop("LinearizationTolerance", "Double", set=True),
    ]),
    cls("Tarnex.Terrava.DatabaseDriverOptions", "A0F71073", "A08196BC", base="DriverOptions", props=[
        prop("SpatialReferenceSystemMode", "SpatialReferenceSystemMode", set=True),
    ]),
    cls("Tarnex.Terrava.RasterDriverOptions", "6ECCCDFA", "6EB6AE14", base="DriverOptions", converters={"arg"}),
]
