"""The raster module: band types, the band, cell-size and cell-value interfaces with the classes that stand
behind them, rectangles and statistics, and the raster layer with its expression contexts and warping."""
from describe import array_of, cls, enum, implements, interface, method, nullable, ov, prop, struct
from describe import indexer

R = "Tarnex.Terrava.Raster."
EXTENT = "Tarnex.Terrava.Extent"
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"
GEOMETRY = "Tarnex.Terrava.Geometries.IGeometry"
BOTH = {"arg", "res"}
BAND = ov(bandIndex="Int32")
CELL = ov(cellX="Int32", cellY="Int32")
# The value of one band of a cell, as each reading gives it.
READINGS = [("IsNull", "Boolean"), ("EqualsNoData", "Boolean"), ("AsBoolean", "Boolean"), ("AsByte", "Byte"),
            ("AsShort", "Int16"), ("AsInteger", "Int32"), ("AsLong", "Int64"), ("AsFloat", "Single"),
            ("AsDouble", "Double"), ("GetDataType", "BandTypes")]
CELL_SHAPE = ["ScaleX", "ScaleY", "SkewX", "SkewY"]

ENUMS = [
    enum(R + "BandTypes", "6C65968A", "4C312121", converters=BOTH, members=[
        ("RAW_BITS", 0), ("BIT", 1), ("S_BYTE", 2), ("BYTE", 3), ("SHORT", 4), ("U_SHORT", 5), ("INTEGER", 6),
        ("U_INTEGER", 7), ("LONG", 8), ("U_LONG", 9), ("FLOAT", 10), ("DOUBLE", 11)]),
]

TYPES = [
    interface(R + "IRasterBand", "5D225370", "FD09AF34", converters={"res"}, props=[prop("DataType", "BandTypes")]),
    interface(R + "IRasterCellSize", "779FF0F1", "D7BC82B5", converters={"res"},
              props=[prop(p, "Double") for p in ["Height", "Width"] + CELL_SHAPE]),
    interface(R + "IRasterValues", "BC9BE07C", "5C19B3B2", converters=BOTH,
              methods=[method(name, BAND, result=result) for name, result in READINGS],
              sequence=indexer("ro_infinite", "Double")),
    cls(R + "RasterBand", "0C728674", "ACE95F8C", ctors=[ov(dataType="BandTypes")],
        props=[prop("DataType", "BandTypes")], **implements("IRasterBand")),
    cls(R + "RasterCellSize", "466A1147", "26B24782", ctors=[ov()],
        props=[prop("Height", "Double"), prop("Width", "Double")] + [prop(p, "Double", set=True) for p in CELL_SHAPE],
        **implements("IRasterCellSize")),
    struct(R + "RasterExpressionContext", "781629B3", "18951A8B", converters={"arg"}, ctors=[CELL, ov()],
           methods=[method("Equals", ov(other="RasterExpressionContext"), result="Boolean")],
           props=[prop("CellX", "Int32"), prop("CellY", "Int32")]),
    cls(R + "RasterLayer", "4EFC176D", "AE3CC76A", converters=BOTH, disposable=True,
        **implements("_IDisposableWrapper"),
        methods=[method("Crop", ov(geometry=GEOMETRY, masks=array_of("Double")), ov(masks=array_of("Double")),
                        result="RasterLayer"),
                 method("GetBand", ov(index="Int32"), result="IRasterBand"),
                 method("GetExtent", ov(), result=EXTENT),
                 method("GetSpatialPoint", CELL, result="Tarnex.Terrava.Geometries.IPoint"),
                 method("GetStatistics", ov(bandIndex="Int32", excludeNodataValue="Boolean"), result="RasterStatistics"),
                 method("GetValuesDump", ov(rect="RasterRect"), result=array_of("IRasterValues", by_handle=True)),
                 method("GetValues", CELL, result="IRasterValues"),
                 method("Warp", ov(options="WarpOptions"), result="RasterLayer")],
        props=[prop("BandCount", "Int32"), prop("NoDataValues", "IRasterValues"), prop("Width", "Int32"),
               prop("Height", "Int32"), prop("UpperLeftX", "Double"), prop("UpperLeftY", "Double"),
               prop("CellSize", "IRasterCellSize"), prop("SpatialReferenceSystem", SRS),
               prop("Driver", "Tarnex.Terrava.Driver"), prop("Bounds", "RasterRect")]),
    cls(R + "RasterRect", "155F2AF3", "B5C5C4DE", converters=BOTH,
        ctors=[ov(x="Int32", y="Int32", width="Int32", height="Int32")],
        props=[prop(p, "Int32") for p in ("X", "Y", "Width", "Height")]),
    cls(R + "RasterStatistics", "C0E35C67", "6052FD65", converters={"res"},
        props=[prop(p, nullable("Double")) for p in ("Min", "Max", "Mean", "Sum", "Count")]),
    cls(R + "WarpOptions", "E2FFC3FF", "4237EC2E", converters={"arg"}, ctors=[ov()],
        props=[prop("Width", "Int32", set=True), prop("Height", "Int32", set=True),
               prop("CellWidth", "Double", set=True), prop("CellHeight", "Double", set=True),
               prop("TargetExtent", EXTENT, set=True), prop("TargetSpatialReferenceSystem", SRS, set=True),
               prop("DefaultSpatialReferenceSystem", SRS, set=True)]),
]
