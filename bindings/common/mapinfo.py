"""The MapInfo package: table columns and size constants, coordinate systems and datums, and the three
interfaces of what the MapInfo files deliver (a data row, a file of rows, a file of graphical objects). The
two file interfaces carry the list, iteration and disposal behaviour of the readers that have them."""
from describe import array_of, cls, enum, field, implements, indexer, interface, method, nullable, ov, prop, struct

MI = "Tarnex.Terrava.Common.Formats.MapInfo."
GRAPHICAL_OBJECT = MI + "GraphicalObjects.GraphicalObject"
FILE_SETS = implements("_IterableWrapper", "_IDisposableWrapper")


def settable(*pairs):
    return [prop(name, type, set=True) for name, type in pairs]


def read(name, result):
    return method(name, ov(fieldIndex="Int32"), result=result)


ENUMS = [
    enum(MI + "ColumnType", "CC576FA6", "CCB38377", converters={"arg", "res"}, members=[
        ("Char", 0), ("Integer", 1), ("SmallInteger", 2), ("LargeInteger", 3), ("Decimal", 4), ("Float", 5),
        ("Date", 6), ("Time", 7), ("DateTime", 8), ("Logical", 9)]),
    enum(MI + "UnitId", "89C65D27", "89A23204", converters={"arg", "res"}, members=[
        ("Unknown", -1), ("Mile", 0), ("Kilometer", 1), ("Inch", 2), ("InternationalFoot", 3), ("Yard", 4),
        ("Millimeter", 5), ("Centimeter", 6), ("Meter", 7), ("UsSurveyFoot", 8), ("NauticalMile", 9),
        ("Empty", 13), ("Link", 30), ("Chain", 31), ("Rod", 32), ("Degree", 33)]),
]

TYPES = [
    # Its static GetType(typeName) stands where the get_type helper would.
    struct(MI + "Column", "04C1999B", "049D6E78", converters={"arg", "res"}, ctors=[ov()],
           methods=[method("GetType", ov(typeName="String"), result="ColumnType", static=True)],
           props=settable(("Name", "String"), ("ColumnType", "ColumnType"), ("Width", "Int32"),
                          ("Precision", "Int32"))),
    cls(MI + "MapInfoSizes", "E6528838", "E66E86ED", ctors=[ov()],
        statics=[field(name, "Int32", const=True) for name in (
            "HeaderSize", "ObjectsHeader", "CoordinateHeader", "UncompressedCoordinate", "CompressedCoordinate",
            "SegmentHeader", "SegmentHeader450")]),
    # A plain wrapper of the managed exception: not a Python exception class.
    cls(MI + "MapInfoException", "8F93D80A", "8F2FFE47", ctors=[ov(), ov(message="String")]),
    cls(MI + "CoordinateSystem", "F5F39874", "F58FBEB1", converters={"res"}, ctors=[ov()],
        props=[prop("ProjectionId", "Byte", set=True),
               prop("ProjectionParameters", array_of("Double", by_handle=True)),
               prop("UnitId", "UnitId", set=True), prop("Datum", "Datum")]),
    cls(MI + "Datum", "13DEE9EF", "135AE437", converters={"res"}, ctors=[ov()],
        props=settable(("Id", "Int16"), ("HasDatumParameters", "Boolean"), ("EllipsoidId", "Byte"),
                       *[(name, "Double") for name in ("ShiftX", "ShiftY", "ShiftZ", "RotationX", "RotationY",
                                                       "RotationZ", "Scale", "PrimeMeridian")])),
    interface(MI + "IDataRow", "3968E181", "3904285E", converters={"arg", "res"},
              methods=[read("IsNull", "Boolean"), read("ReadCharacter", "String"), read("ReadInteger", "Int32"),
                       read("ReadSmallInteger", "Int16"), read("ReadLargeInteger", "Int64"),
                       read("ReadDecimal", "Double"), read("ReadFloat", "Double"),
                       read("ReadDateTime", "DateTime"), read("ReadDate", "DateTime"),
                       read("ReadTime", "DateTime"), read("ReadLogical", "Boolean")],
              props=[prop("RowNumber", "Int32"), prop("FieldsCount", "Int32")]),
    interface(MI + "IDataRowsFile", "1CC01E18", "1C3CB0A5", disposable=True,
              sequence=indexer("ro_list", "IDataRow"), **FILE_SETS),
    # "Graphcial" as the managed library spells it.
    interface(MI + "IGraphcialObjectsFile", "80E0DECC", "805CC7B3", disposable=True,
              sequence=indexer("ro_list", GRAPHICAL_OBJECT),
              props=[prop("CommonGraphicalObjectsType", nullable(MI + "GraphicalObjects.GraphicalObjectType"))],
              **FILE_SETS),
]
