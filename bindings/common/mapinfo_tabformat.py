"""The MapInfo TAB format: the TAB file data, the DAT and DBF row readers, and the MAP file's header,
constants, transform, reader and section records. The readers are obtained from their static methods (the
TAB and DAT ones) or constructors (the MAP one), a path as a str first, then as a path object."""
from describe import cls, enum, field, implements, indexer, method, nullable, ov, prop, ref, ro_list, static_class, struct

MI = "Tarnex.Terrava.Common.Formats.MapInfo."
T = MI + "TabFormat."
M = T + "Map."
C = "Tarnex.Terrava.Common."
PATH = C + "AbstractPathInternal"
COLUMNS = ro_list(MI + "Column")
ROWS_FILE = implements(MI + "IDataRowsFile", "_IterableWrapper", "_IDisposableWrapper")


def opening(name):
    return method(name, *[ov(path=p, encoding="String", columns=COLUMNS) for p in ("String", PATH)],
                  result="DatReader", static=True)


def settable(type, *names):
    return [prop(name, type, set=True) for name in names]


def constants(*names):
    return [field(name, "Int32", const=True) for name in names]


ENUMS = [
    # The digits stay with the V in the names of the versioned codes.
    enum(M + "MapObjectTypeCodes", "25D55C6B", "05916EA8", members=[
        ("None", 0), ("Point", 2), ("Line", 5), ("Polyline", 8), ("Arc", 11), ("Region", 14), ("Text", 17),
        ("Rectangle", 20), ("RoundedRectangle", 23), ("Ellipse", 26), ("MultiPolyline", 38), ("FontPoint", 41),
        ("CustomPoint", 44), ("V450_REGION", 47), ("V450_MULTI_POLYLINE", 50), ("MultiPoint", 53),
        ("Collection", 56), ("Unknown1", 59), ("V800_REGION", 62), ("V800_MULTI_POLYLINE", 65),
        ("V800_MULTI_POINT", 68), ("V800_COLLECTION", 71)]),
]

TYPES = [
    cls(T + "DatReader", "1442397A", "D4045CBC", converters={"res"}, disposable=True,
        sequence=indexer("ro_list", MI + "IDataRow"), methods=[opening("OpenNative"), opening("OpenDbf")],
        **ROWS_FILE),
    cls(T + "TabFileData", "C90B9708", "89DF480F", converters={"res"},
        methods=[method("Read", ov(tabFilePath="String"), ov(tabPath=PATH), result="TabFileData", static=True)],
        props=[prop("Fields", COLUMNS), prop("TableEncoding", "String"),
               prop("CoordinateSystem", MI + "CoordinateSystem"), prop("TableType", "String")]),
    static_class(M + "MapBlockTypes", "7494E4B4", "D49635CD", statics=constants(
        "RawBin", "Header", "SpatialIndex", "Objects", "Coordinates", "Garbage", "Tool")),
    # HeaderObjectSizes is a Python object the managed side makes, handed out unchanged.
    static_class(M + "MapHeaderConst", "74F74D7D", "94D1EFF3", statics=constants(
        "MapVersion", "TabVersion", "FileMagicNumber") + [field("HeaderObjectSizes", "Object", const=True)]),
    cls(M + "MapHeader", "7152756F", "11273B82", ctors=[ov()],
        props=settable("Int16", "MapFileVersion", "BlockSize") + [prop("FirstBlockSize", "Int32")] +
              settable("Double", "CoordinateSystemToDistanceUnits") + [prop("BoundingBox", C + "BoundingBox")] +
              settable("Int32", "FirstIndexBlockPosition", "FirstGarbageBlockPosition", "FirstToolBlockPosition",
                       "PointsCount", "LinesCount", "RegionsCount", "TextsCount", "MaximalCoordinatesBufferSize") +
              settable("Byte", "DistanceUnitsCode", "MaximalSpatialIndexDepth", "CoordinatePrecision",
                       "ReflectXAxisCoordinate", "ObjectsLengthArrayId") +
              settable("Int32", "PensCount", "BrushesCount", "SymbolsCount", "FontsCount", "ToolBlocksCount") +
              [prop("CoordinateSystem", MI + "CoordinateSystem"), prop("Transform", "MapTransform", set=True)]),
    cls(M + "MapTransform", "BA85003D", "1A8957F2", converters={"arg", "res"},
        ctors=[ov(xDisplacement="Double", yDisplacement="Double", xScale="Double", yScale="Double",
                  coordinatesOriginQuadrant=C + "Quadrant")],
        methods=[method("Apply", ov(ix="Int32", iy="Int32"), result=C + "Coordinate"),
                 method("ToIntCoordinate", ov(coordinate=C + "Coordinate", nX=ref("Int32"), nY=ref("Int32")))],
        props=[prop("CoordinatesOriginQuadrant", C + "Quadrant"), prop("CoordinatesOriginQuadrantByte", "Byte")] +
              [prop(name, "Double") for name in ("XDisplacement", "YDisplacement", "XScale", "YScale")]),
    cls(M + "MapReader", "5BA39C37", "FB66231E", disposable=True,
        sequence=indexer("ro_list", MI + "GraphicalObjects.GraphicalObject"),
        **implements(MI + "IGraphcialObjectsFile", "_IterableWrapper", "_IDisposableWrapper"),
        ctors=[ov(path=p, encoding="String") for p in ("String", PATH)],
        props=[prop("CoordinateSystem", MI + "CoordinateSystem"),
               prop("CommonGraphicalObjectsType", nullable(MI + "GraphicalObjects.GraphicalObjectType"))]),
    cls(M + "MapObjectsHeader", "3FE647ED", "DF8680AC", ctors=[ov()],
        props=settable("Int16", "Identifier", "UsedBytesCount") +
              settable("Int32", "CenterX", "CenterY", "LastCoordinateBlock", "FirstCoordinateBlock")),
    struct(M + "MapCoordinatesSection", "46FA6508", "A6DC85BD",
           ctors=[ov(coordinatesCount="Int32", holesCount="Int32"), ov()],
           props=[prop("CoordinatesCount", "Int32"), prop("HolesCount", "Int32")]),
]
