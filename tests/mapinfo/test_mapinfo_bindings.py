"""The MapInfo types' host stubs: the entry list each type's first use binds, in order, and what a stub that
fails to bind poisons (each case in a fresh interpreter)."""
import pytest

import standin

W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo."
GO, IF, TF, MP = W + "WrpNs_GraphicalObjects.", W + "WrpNs_InterchangeFormat.", W + "WrpNs_TabFormat.", \
    W + "WrpNs_TabFormat.WrpNs_Map."
ST = W + "WrpNs_Styling."
CLASS = "btp_TypeOf btp_CastTo btp_ReInterpretObj btp_CastAs btp_IsAssignable"
INTERFACE = "btp_TypeOf btp_CastTo btp_CastAs btp_IsAssignable"
ENUM = "btp_TypeOf btp_CastTo btp_ReInterpretObj btp_AsUniEnum btp_CastAs btp_IsAssignable btp_GetType"


def rw(*names):
    return " ".join("get_%s set_%s" % (n, n) for n in names)


def graphical(name, props):
    return ("ctor_000_%s call_000_Equals call_001_Equals call_000_GetHashCode get_GraphicalObjectType %s %s"
            % (name, props, CLASS))


def style(name, props):
    return "ctor_000_%s ctor_001_%s call_000_Equals %s %s" % (name, name, props, CLASS)


# Python path below mapinfo -> (managed wrapper class, entries in binding order).
BINDINGS = {
    "Column": (W + "WrpCs_Column_049D6E78", "ctor_000_Column call_000_GetType %s %s" % (
        rw("Name", "ColumnType", "Width", "Precision"), CLASS)),
    "ColumnType": (W + "WrpCs_ColumnTy_CCB38377", ENUM),
    "MapInfoSizes": (W + "WrpCs_MapInfoS_E66E86ED", "ctor_000_MapInfoSizes getsa_HeaderSize getsa_ObjectsHeader "
                     "getsa_CoordinateHeader getsa_UncompressedCoordinate getsa_CompressedCoordinate "
                     "getsa_SegmentHeader getsa_SegmentHeader450 " + CLASS),
    "MapInfoException": (W + "WrpCs_MapInfoE_8F2FFE47", "ctor_000_MapInfoException ctor_001_MapInfoException " + CLASS),
    "CoordinateSystem": (W + "WrpCs_Coordina_F58FBEB1", "ctor_000_CoordinateSystem get_ProjectionId set_ProjectionId "
                         "get_ProjectionParameters get_UnitId set_UnitId get_Datum " + CLASS),
    "Datum": (W + "WrpCs_Datum_135AE437", "ctor_000_Datum %s %s" % (rw(
        "Id", "HasDatumParameters", "EllipsoidId", "ShiftX", "ShiftY", "ShiftZ", "RotationX", "RotationY",
        "RotationZ", "Scale", "PrimeMeridian"), CLASS)),
    "UnitId": (W + "WrpCs_UnitId_89A23204", ENUM),
    "IDataRow": (W + "WrpCs_IDataRow_3904285E", "call_000_IsNull call_000_ReadCharacter call_000_ReadInteger "
                 "call_000_ReadSmallInteger call_000_ReadLargeInteger call_000_ReadDecimal call_000_ReadFloat "
                 "call_000_ReadDateTime call_000_ReadDate call_000_ReadTime call_000_ReadLogical get_RowNumber "
                 "get_FieldsCount " + INTERFACE),
    "IDataRowsFile": (W + "WrpCs_IDataRow_1C3CB0A5", INTERFACE),
    "IGraphcialObjectsFile": (W + "WrpCs_IGraphci_805CC7B3", "get_CommonGraphicalObjectsType " + INTERFACE),
    "styling.Brush": (ST + "WrpCs_Brush_A820A035", style("Brush", "get_Pattern get_ForeColor get_BackColor")),
    "styling.Color": (ST + "WrpCs_Color_4B84F24F", style("Color", "get_Red get_Green get_Blue")),
    "styling.Pen": (ST + "WrpCs_Pen_D5CF7AD2", style("Pen", "get_Width get_Pattern get_Color")),
    "styling.Symbol": (ST + "WrpCs_Symbol_7022F5BD", style("Symbol", "get_Shape get_Color get_Size")),
    "graphicalobjects.GraphicalObjectType": (GO + "WrpCs_Graphica_9FAA957A", ENUM),
    "graphicalobjects.GraphicalObject": (GO + "WrpCs_Graphica_A7B36481",
                                         "call_000_Equals call_000_GetHashCode get_GraphicalObjectType " + CLASS),
    "graphicalobjects.None": (GO + "WrpCs_None_0B3A7E4F", "call_000_Equals call_001_Equals call_000_GetHashCode "
                              "get_GraphicalObjectType getsa_Instance " + CLASS),
    "graphicalobjects.Point": (GO + "WrpCs_Point_4D6700AE", graphical("Point", rw("Coordinate", "Symbol", "SymbolId"))),
    "graphicalobjects.MultiPoint": (GO + "WrpCs_MultiPoi_74E1E654",
                                    graphical("MultiPoint", rw("Coordinates", "Symbol"))),
    "graphicalobjects.Line": (GO + "WrpCs_Line_1F28F317", graphical("Line", rw("Start", "End", "Pen"))),
    "graphicalobjects.Text": (GO + "WrpCs_Text_F479A4D0",
                              graphical("Text", rw("TextString", "Coordinate1", "Coordinate2"))),
    "graphicalobjects.GraphicalCollection": (GO + "WrpCs_Graphica_24301122",
                                             graphical("GraphicalCollection", rw("Elements"))),
    "graphicalobjects.Arc": (GO + "WrpCs_Arc_E99BB374", graphical("Arc", rw(
        "EllipseCoordinate1", "EllipseCoordinate2", "StartAngle", "EndAngle", "Pen"))),
    "graphicalobjects.Ellipse": (GO + "WrpCs_Ellipse_E3CA2F39",
                                 graphical("Ellipse", rw("Coordinate1", "Coordinate2", "Pen", "Brush"))),
    "graphicalobjects.Rectangle": (GO + "WrpCs_Rectangl_689CAF1E",
                                   graphical("Rectangle", rw("Coordinate1", "Coordinate2", "Pen", "Brush"))),
    "graphicalobjects.RoundedRectangle": (GO + "WrpCs_RoundedR_F3360A52", graphical("RoundedRectangle", rw(
        "Coordinate1", "Coordinate2", "XRadius", "YRadius", "Pen", "Brush"))),
    "graphicalobjects.Polyline": (GO + "WrpCs_Polyline_E5296A81", graphical("Polyline", rw("Lines", "Pen", "Smooth"))),
    "graphicalobjects.Polygon": (GO + "WrpCs_Polygon_4D0B07CE", "ctor_000_Polygon call_000_Equals %s %s" % (
        rw("ExteriorRing", "InteriorRings"), CLASS)),
    "graphicalobjects.Region": (GO + "WrpCs_Region_994AB466",
                                graphical("Region", rw("Polygons", "Pen", "Brush", "Center"))),
    "interchangeformat.MifTokenType": (IF + "WrpCs_MifToken_B4E86040", ENUM),
    "interchangeformat.MifToken": (IF + "WrpCs_MifToken_BC239FFD", "ctor_000_MifToken call_000_Number call_000_String "
                                   "call_000_Keyword call_000_IsKeyword call_000_Equals get_TokenType get_Text "
                                   "getsa_Eof getsa_Open getsa_Close getsa_Comma getsa_Newline " + CLASS),
    "interchangeformat.MifTokenizer": (IF + "WrpCs_MifToken_18785FAD", "ctor_000_MifTokenizer ctor_001_MifTokenizer "
                                       "call_000_ReadToken call_001_ReadToken call_000_Seek call_000_ReadDouble "
                                       "call_000_ReadInt call_000_ReadChar call_000_ReadString call_000_ReadKeyword "
                                       "call_000_SkipToNewLine call_000_PeekToken get_LineNumber get_Position "
                                       "get_Encoding set_Encoding " + CLASS),
    "interchangeformat.MidReader": (IF + "WrpCs_MidReade_D8B988BF", "ctor_000_MidReader ctor_001_MidReader " + CLASS),
    "interchangeformat.MifReader": (IF + "WrpCs_MifReade_0AD5C560", "ctor_000_MifReader ctor_001_MifReader "
                                    "get_Version get_CharsetEncoding get_Delimiter get_CoordinateSystem get_Columns "
                                    "get_CommonGraphicalObjectsType " + CLASS),
    "tabformat.DatReader": (TF + "WrpCs_DatReade_D4045CBC", "call_000_OpenNative call_001_OpenNative "
                            "call_000_OpenDbf call_001_OpenDbf " + CLASS),
    "tabformat.TabFileData": (TF + "WrpCs_TabFileD_89DF480F", "call_000_Read call_001_Read get_Fields "
                              "get_TableEncoding get_CoordinateSystem get_TableType " + CLASS),
    "tabformat.map.MapObjectTypeCodes": (MP + "WrpCs_MapObjec_05916EA8", ENUM),
    "tabformat.map.MapBlockTypes": (MP + "WrpCs_MapBlock_D49635CD", "getsa_RawBin getsa_Header getsa_SpatialIndex "
                                    "getsa_Objects getsa_Coordinates getsa_Garbage getsa_Tool btp_TypeOf"),
    "tabformat.map.MapHeaderConst": (MP + "WrpCs_MapHeade_94D1EFF3", "getsa_MapVersion getsa_TabVersion "
                                     "getsa_FileMagicNumber getsa_HeaderObjectSizes btp_TypeOf"),
    "tabformat.map.MapHeader": (MP + "WrpCs_MapHeade_11273B82", "ctor_000_MapHeader %s get_FirstBlockSize %s "
                                "get_BoundingBox %s %s %s get_CoordinateSystem get_Transform set_Transform %s" % (
                                    rw("MapFileVersion", "BlockSize"), rw("CoordinateSystemToDistanceUnits"),
                                    rw("FirstIndexBlockPosition", "FirstGarbageBlockPosition",
                                       "FirstToolBlockPosition", "PointsCount", "LinesCount", "RegionsCount",
                                       "TextsCount", "MaximalCoordinatesBufferSize"),
                                    rw("DistanceUnitsCode", "MaximalSpatialIndexDepth", "CoordinatePrecision",
                                       "ReflectXAxisCoordinate", "ObjectsLengthArrayId"),
                                    rw("PensCount", "BrushesCount", "SymbolsCount", "FontsCount", "ToolBlocksCount"),
                                    CLASS)),
    "tabformat.map.MapTransform": (MP + "WrpCs_MapTrans_1A8957F2", "ctor_000_MapTransform call_000_Apply "
                                   "call_000_ToIntCoordinate get_CoordinatesOriginQuadrant "
                                   "get_CoordinatesOriginQuadrantByte get_XDisplacement get_YDisplacement get_XScale "
                                   "get_YScale " + CLASS),
    "tabformat.map.MapReader": (MP + "WrpCs_MapReade_FB66231E", "ctor_000_MapReader ctor_001_MapReader "
                                "get_CoordinateSystem get_CommonGraphicalObjectsType " + CLASS),
    "tabformat.map.MapObjectsHeader": (MP + "WrpCs_MapObjec_DF8680AC", "ctor_000_MapObjectsHeader %s %s" % (
        rw("Identifier", "UsedBytesCount", "CenterX", "CenterY", "LastCoordinateBlock", "FirstCoordinateBlock"), CLASS)),
    "tabformat.map.MapCoordinatesSection": (MP + "WrpCs_MapCoord_A6DC85BD", "ctor_000_MapCoordinatesSection "
                                            "ctor_001_MapCoordinatesSection get_CoordinatesCount get_HolesCount " + CLASS),
}
# Entry counts the tables number.
SIZES = {"tabformat.map.MapHeader": 53, "graphicalobjects.Point": 16, "graphicalobjects.MultiPoint": 14,
         "graphicalobjects.Line": 16, "graphicalobjects.Text": 16, "graphicalobjects.GraphicalCollection": 12,
         "graphicalobjects.Arc": 20, "graphicalobjects.RoundedRectangle": 22, "interchangeformat.MifTokenizer": 21,
         "Datum": 28, "IDataRow": 17}


def test_the_tables_hold_every_type_with_its_entry_count():
    import tarnex.terrava as tt
    mi = tt.common.formats.mapinfo
    modules = {"": mi, "styling.": mi.styling, "graphicalobjects.": mi.graphicalobjects,
               "interchangeformat.": mi.interchangeformat, "tabformat.": mi.tabformat, "tabformat.map.": mi.tabformat.map}
    types = {p + k for p, m in modules.items() for k, v in vars(m).items() if isinstance(v, type)}
    assert types == set(BINDINGS) and len(types) == 44
    assert {n: len(BINDINGS[n][1].split()) for n in SIZES} == SIZES


def test_first_use_binds_each_stub_in_its_order(run):
    code = "import tarnex.terrava as tt\nmi = tt.common.formats.mapinfo\n" + "".join(
        "getattr(mi.%s, %r)._type_of()\n" % tuple(name.rpartition(".")[::2]) if "." in name else
        "mi.%s._type_of()\n" % name for name in sorted(BINDINGS))
    r = run(code)
    assert r.returncode == 0, r.stderr
    for name, (cls, entries) in BINDINGS.items():
        assert [(b[2], b[3]) for b in r.log.binds(cls)] == [(e, "0") for e in entries.split()], name


MISSING = ("While initializing the host for the '%s (Assembly=WrpInterop.Tarnex.Terrava)' type, an error occurred "
           "- Method '%s' not found (error=%d)")
VALIDITY = """
import tarnex.terrava as tt
mi = tt.common.formats.mapinfo
for path in %r:
    owner, _, name = path.rpartition(".")
    t = getattr(eval("mi." + owner) if owner else mi, name)
    try:
        t._type_of()
        print(name, "valid")
    except TypeError as e:
        print(name, "dependency" if e.__cause__ else "own", e.__cause__ or e)
"""


# A stub that fails to bind poisons the types whose validity lists it: GraphicalObject its derived classes,
# the generic read-only list of graphical objects the two graphical-object readers and their interface.
@pytest.mark.parametrize("cls, entry, own, poisoned, valid", [
    (GO + "WrpCs_Graphica_A7B36481", "get_GraphicalObjectType", ["graphicalobjects.GraphicalObject"],
     ["graphicalobjects.None", "graphicalobjects.Point", "graphicalobjects.Region", "graphicalobjects.Arc"],
     ["graphicalobjects.Polygon", "interchangeformat.MifReader", "styling.Pen"]),
    ("Tarnex.WrpGen.Generic.SiApiCntReadOnlyList_A7B36481", "SqGetItem", [],
     ["IGraphcialObjectsFile", "interchangeformat.MifReader", "tabformat.map.MapReader"],
     ["IDataRowsFile", "interchangeformat.MidReader", "graphicalobjects.GraphicalObject"]),
    (ST + "WrpCs_Color_4B84F24F", "btp_IsAssignable", ["styling.Color"], [], ["styling.Brush", "styling.Pen"]),
])
def test_a_missing_entry_poisons_the_types_that_list_its_stub(run, cls, entry, own, poisoned, valid):
    message = MISSING % (cls, entry, standin.MISSING_METHOD)
    r = run(VALIDITY % (own + poisoned + valid), {"TARNEX_STANDIN_MISSING": cls + ":" + entry})
    assert r.returncode == 0, r.stderr
    name = lambda p: p.rpartition(".")[2]  # noqa: E731
    assert r.stdout.splitlines() == (["%s own %s" % (name(n), message) for n in own]
                                     + ["%s dependency %s" % (name(n), message) for n in poisoned]
                                     + ["%s valid" % name(n) for n in valid])
