"""The file geodatabase table module: table files and their row index files, field descriptions, row
readers and writers, shapes and curve segments, two static extension classes, the exception class and
four enumerations."""
from _kinds import DISPOSABLE, disposable_class
from describe import array_of, cls, enum, field, iterable, method, nullable, ov, prop, ref, ro_list, static_class

G = "Tarnex.Terrava.Common.Formats.GdbTable."
C = "Tarnex.Terrava.Common."
PATH, BOX, COORDINATE = C + "AbstractPathInternal", C + "BoundingBox", C + "Coordinate"
TABLE, FIELD, SHAPE, SEGMENT = G + "GdbTableFile", G + "GdbFieldDescription", G + "GdbShape", G + "GdbCurveSegment"
READER, WRITER = G + "GdbTableRowReader", G + "GdbTableRowWriter"


def by_path(name, result):
    """A static factory by path text, then by path object (None takes the text form)."""
    return method(name, ov(path="String"), ov(path=PATH), result=result, static=True)


def rw(*pairs):
    return [prop(n, t, set=True) for n, t in pairs]


def flags(*names):
    return rw(*[(n, "Boolean") for n in names])


def arrays(*pairs):
    return rw(*[(n, array_of(t, by_handle=True)) for n, t in pairs])


def segment(name, id, hash, *props):
    return cls(G + name, id, hash, base=SEGMENT, ctors=[ov()],
               props=[prop("SegmentType", "GdbCurveSegmentType")] + list(props))


def shape(name, id, hash, *props):
    return cls(G + name, id, hash, base=SHAPE, ctors=[ov()], props=list(props))


def has_zm():
    return [prop("HasZ", "Boolean"), prop("HasM", "Boolean")]


def measures():
    return arrays(("Z", "Double"), ("M", "Double"))


ENUMS = [
    enum(G + "GdbCurveSegmentType", "9284B2F1", "52327803", converters={"res"}, members=[
        ("CircularArc", 1), ("Line", 2), ("Spiral", 3), ("Bezier", 4), ("EllipticArc", 5)]),
    enum(G + "GdbFieldType", "8C916770", "CC309A6B", converters={"arg", "res"}, members=[
        ("Int16", 0), ("Int32", 1), ("Float32", 2), ("Float64", 3), ("String", 4), ("DateTime", 5), ("ObjectId", 6),
        ("Shape", 7), ("Binary", 8), ("Raster", 9), ("Guid", 10), ("GlobalId", 11), ("Xml", 12)]),
    enum(G + "GdbTableShapeType", "A7E00E59", "674E6A6C", converters={"arg", "res"}, members=[
        ("None", 0), ("Point", 1), ("MultiPoint", 2), ("Polyline", 3), ("Polygon", 4), ("MultiPatch", 9)]),
    enum(G + "GdbTableVersion", "3A764C58", "FADC5369", converters={"res"},
         members=[("Version9", 0), ("Version10", 1)]),
]

TYPES = [
    segment("GdbBezierSegment", "6EBB85E1", "AEE6BE9C", *rw(("C1", COORDINATE), ("C2", COORDINATE))),
    static_class(G + "GdbBinaryReaderExtensions", "CE116560", "8EE02D8C"),
    static_class(G + "GdbBinaryWriterExtensions", "8C469BDE", "4CB1F05F"),
    # The circular arc lists is_line before is_point and is_minor before is_counter_clockwise; the elliptic
    # arc the other way round.
    segment("GdbCircularArcSegment", "F468270F", "B42695F5", *rw(("Coordinate", COORDINATE)) + flags(
        "CoordinateIsInterior", "IsEmpty", "IsLine", "IsPoint", "IsMinor", "IsCounterClockwise")),
    cls(SEGMENT, "FAB16F4F", "BAA65561", converters={"arg", "res"},
        props=rw(("StartPointIndex", "Int32")) + [prop("SegmentType", "GdbCurveSegmentType")]),
    segment("GdbEllipticArcSegment", "77E21837", "3743667D", *rw(("Center", COORDINATE)) + rw(
        *[(n, "Double") for n in ("Angle", "AngleDelta", "Rotation", "SemiMajorRadius", "MinorMajorRatio")]) + flags(
        "IsEmpty", "IsPoint", "IsLine", "IsCircular", "CenterTo", "CenterFrom", "IsCounterClockwise", "IsMinor",
        "IsComplete")),
    cls(FIELD, "528A2975", "1272D393", converters={"arg", "res"}, ctors=[ov(type="GdbFieldType")],
        props=rw(("Name", "String"), ("Alias", "String")) + [prop("FieldType", "GdbFieldType")]
        + rw(("IsNullable", "Boolean"), ("DefaultValue", "Object"), ("Width", "UInt32"))),
    shape("GdbMultiPartShape", "8F1CA0CB", "4F2BF491",
          *arrays(("PartsSizes", "Int32"), ("XY", COORDINATE)) + measures() + arrays(("Curves", SEGMENT))
          + has_zm() + [prop("HasCurves", "Boolean")]),
    shape("GdbMultiPointShape", "E4CD0DAF", "241C580D", *arrays(("XY", COORDINATE)) + measures() + has_zm()),
    shape("GdbPointShape", "5D50B0C1", "1D7D3A92", *has_zm() + rw(("X", "Double"), ("Y", "Double"))
          + rw(("Z", nullable("Double")), ("M", nullable("Double")))),
    cls(SHAPE, "E962676A", "2934A8E4", converters={"arg", "res"}, props=has_zm() + rw(("BoundingBox", BOX))),
    cls(G + "GdbShapeFieldDescription", "65CF863C", "A5D141BC", base=FIELD, converters={"res"}, ctors=[ov()],
        props=flags("HasZ", "HasM") + rw(("SrsWkt", "String")) + rw(
            *[(n, "Double") for n in ("XOrigin", "YOrigin", "XYScale", "MOrigin", "MScale", "ZOrigin", "ZScale",
                                      "XYTolerance", "MTolerance", "ZTolerance")]) + [prop("BoundingBox", BOX)],
        statics=[field("UnknownSrsString", "String")]),
    cls(G + "GdbTableException", "A7DAFDF5", "67407DE5", ctors=[ov(), ov(message="String")]),
    cls(TABLE, "EE4C83E0", "2E9DA51E", converters={"res"}, disposable=True, enumerable_of=READER,
        additional=DISPOSABLE + ["_IterableWrapper"], implicit=DISPOSABLE + ["_IterableWrapper"],
        methods=[by_path("Open", TABLE), by_path("Create", TABLE),
                 method("IsValidFieldName", ov(name="String", error=ref("String")), result="Boolean", static=True),
                 method("AddField", ov(field=FIELD)), method("HasField", ov(name="String"), result="Boolean"),
                 method("IsValidAndUnqiueFieldName", ov(name="String", error=ref("String")), result="Boolean"),
                 method("ReadRow", ov(rowId="Int32"), result=READER),
                 method("ReadRowAt", ov(rowIndex="Int32"), result=READER),
                 method("DeleteRow", ov(rowId="Int32")), method("DeleteRowAt", ov(rowIndex="Int32")),
                 method("CreateRow", ov(), result=WRITER), method("AddRow", ov(row=WRITER), result="Int32"),
                 method("UpdateRow", ov(row=WRITER, rowIndex="Int32"))],
        props=[prop("IsDirty", "Boolean"), prop("GdbTableVersion", "GdbTableVersion"), prop("Count", "Int32"),
               prop("ShapeType", "GdbTableShapeType", set=True), prop("Fields", ro_list(FIELD)),
               prop("ShapeField", "GdbShapeFieldDescription"), prop("ObjectIdField", FIELD),
               prop("NextRowId", "Int32")]),
    disposable_class(G + "GdbTableIndexFile", "C8846A6F", "8884D152", converters={"res"},
                     methods=[by_path("Open", G + "GdbTableIndexFile"), by_path("Create", G + "GdbTableIndexFile"),
                              method("IsBlockPresent", ov(blockNumber="Int32"), result="Boolean"),
                              method("Add", ov(offset="Int64"), result="Int32"), method("Delete", ov(rowId="Int32")),
                              method("GetOffset", ov(rowId="Int32"), result="Int64")],
                     props=[prop(n, "Int32") for n in ("NumberOfOffsetsInBlock", "LastRowId", "NextRowId",
                                                        "BlocksCount")]),
    cls(READER, "B7F99D6C", "770E650B", converters={"res"}, methods=[method("SkipField", ov())] + [
        method("Read" + n, ov(), result=t) for n, t in (
            ("Int16", "Int16"), ("Int32", "Int32"), ("Float32", "Single"), ("Float64", "Double"), ("Raster", "Int32"),
            ("String", "String"), ("Xml", "String"), ("Guid", "Guid"), ("GlobalId", "Guid"), ("DateTime", "DateTime"),
            ("Binary", "Object"), ("Shape", SHAPE))],
        props=[prop("Table", TABLE), prop("RowId", "Int32"), prop("FieldDescription", FIELD),
               prop("HasField", "Boolean"), prop("IsFieldNull", "Boolean")]),
    cls(WRITER, "E54C83EF", "A5FB4742", converters={"arg", "res"}, methods=[method("WriteNull", ov())] + [
        method("Write" + n, ov((k, t))) for n, k, t in (
            ("Int16", "value", "Int16"), ("Int32", "value", "Int32"), ("Float32", "value", "Single"),
            ("Float64", "value", "Double"), ("String", "value", "String"), ("DateTime", "dateTime", "DateTime"),
            ("Shape", "shape", SHAPE), ("Xml", "xml", "String"), ("Binary", "bytes", "Byte[]"),
            ("GlobalId", "guid", "Guid"), ("Guid", "guid", "Guid"))],
        props=[prop("HasField", "Boolean"), prop("FieldDescription", FIELD)]),
]
