"""What the first use of each wrapped type binds: the entries of its stub, in order, each bound. One
interpreter makes every first use; a stub binds once, whichever use reaches it first."""
import pytest

import standin
from support import ENUM_HELPERS, HELPERS, INTERFACE_HELPERS, STATIC_HELPERS, W, calls, ctors, props, rw

# Python path under tarnex.terrava -> (wrapper class, entries in binding order). A type is used through
# `_type_of()` unless USES gives another first use.
FIRST_USE = {}
USES = {"TerravaException": "tt.TerravaException()"}


def table(prefix, rows, ns=""):
    """Adds rows {name: (class under `ns`, entries)}; entries may be one space-separated string."""
    for name, (cls, entries) in rows.items():
        FIRST_USE[prefix + name] = (W + ns + cls, entries.split() if isinstance(entries, str) else entries)


# ---- generic wrappers --------------------------------------------------------------------------------------
# Used first: later types' checks consult these stubs, and a stub binds once. A generic first use binds its own
# stub's entries, then the entries of the stubs its check consults: (path, [(class, entries)] in binding order).
GEN = "Tarnex.WrpGen.Generic."
ENUMERATOR, ENUMERABLE = GEN + "SiApiEnumerator_", GEN + "SiApiEnumerable_"
ROCOL, ROLIST = GEN + "SiApiCntReadOnlyCollection_", GEN + "SiApiCntReadOnlyList_"
GENERIC_FIRST_USE = [
    ("_IterWrapper_770E650B", [(ENUMERATOR + "770E650B", ["MoveNext"] + INTERFACE_HELPERS)]),
    ("_IterableWrapper_62BB5C86", [(ENUMERABLE + "62BB5C86", ["GetEnumerator"] + INTERFACE_HELPERS)]),
    ("_IReadOnlyColWrapper_B9CAA82D", [(ROCOL + "B9CAA82D", ["SqLength", "SqContains", "CountOf"] + INTERFACE_HELPERS),
                                       (ENUMERABLE + "B9CAA82D", ["GetEnumerator", "btp_IsAssignable"])]),
    ("_IReadOnlyListWrapper_1272D393", [
        (ROLIST + "1272D393",
         ["SqGetItem", "SqGetItemNoCheck", "SqContains", "IndexBy", "CountOf"] + INTERFACE_HELPERS),
        (ROCOL + "1272D393", ["SqLength", "SqContains", "CountOf"]), (ENUMERABLE + "1272D393", ["GetEnumerator"])]),
]
for _name, _stubs in GENERIC_FIRST_USE:
    FIRST_USE["_wrpgen._generic." + _name] = _stubs[0]

# ---- the package root ------------------------------------------------------------------------------------
OPTION_PROPS = ["ValidateGeometriesOnWrite", "WritePolygonsAsLines", "CreateMidpoints", "CloseLinearRing",
                "DeleteNearPoints", "DeleteNearPointsDistance", "SimplifySegments", "SimplifySegmentsDistance",
                "XYPrecisionModel", "ZPrecisionModel", "MPrecisionModel", "LinearizationTolerance"]
DRIVER_FIELDS = ["EsriJson", "GDAL", "GeoJson", "GeoJsonSeq", "InMemory", "InFile", "Kml", "Shapefile", "OsmXml",
                 "Gpx", "Gml", "FileGdb", "TopoJson", "MapInfoInterchange", "MapInfoTab", "PostGis", "SqlServer",
                 "EsriAscii", "GeoTiff", "WorldRaster", "JpegW", "PngW", "BmpW", "TiffW", "XyzTiles", "Csv",
                 "GeoPackage"]
INDEXER_RW = ["btp_SqGetItem", "btp_SqGetItemNoCheck", "btp_SqSetItem", "btp_SqSetItemNoChek", "btp_MpSetItemsInfinite"]
table("", {
    "AttributeDataType": ("WrpCs_Attribut_9FEAD1D0", ENUM_HELPERS),
    "AutoIds": ("WrpCs_AutoIds_92EB98DC", ENUM_HELPERS),
    "PointFormats": ("WrpCs_PointFor_A7EE35DC", ENUM_HELPERS),
    "SpatialReferenceSystemMode": ("WrpCs_SpatialR_DC6DF1FB", ENUM_HELPERS),
    "Drivers": ("WrpCs_Drivers_6EF51735", ["getsa_" + f for f in DRIVER_FIELDS] + STATIC_HELPERS),
    "Driver": ("WrpCs_Driver_4DD0A1D9", HELPERS),
    "DatabaseDriver": ("WrpCs_Database_B8EC3822", HELPERS),
    "FileDriver": ("WrpCs_FileDriv_5BD10E08",
                   calls(("OpenLayer", 4), ("CreateLayer", 8), ("EditLayer", 2), ("OpenDataset", 4),
                         ("CreateDataset", 4), "SupportsSpatialReferenceSystem")
                   + props("CanCreateLayers", "CanOpenLayers", "CanOpenDatasets", "CanCreateDatasets") + HELPERS),
    "RasterDriver": ("WrpCs_RasterDr_76857D51", calls(("OpenLayer", 4)) + props("CanOpenLayers") + HELPERS),
    "DriverOptions": ("WrpCs_DriverOp_1DB1EEFC", rw(*OPTION_PROPS) + HELPERS),
    "DatabaseDriverOptions": ("WrpCs_Database_A08196BC", rw("SpatialReferenceSystemMode") + HELPERS),
    "RasterDriverOptions": ("WrpCs_RasterDr_6EB6AE14", HELPERS),
    "TerravaException": ("WrpCs_TerravaE_59103FE8", ctors("TerravaException", 2) + HELPERS),
    "Dataset": ("WrpCs_Dataset_F12B7572",
                calls(("Open", 4), ("Create", 4), ("CreateLayer", 5), "GetLayerName", "OpenLayer", "OpenLayerAt",
                      "EditLayer", "EditLayerAt", "RemoveLayer", "RemoveLayerAt", "HasLayerWithName", "RenameLayer")
                + props("CanCreateLayers", "CanRemoveLayers", "Driver", "LayersCount") + HELPERS),
    "VectorLayer": ("WrpCs_VectorLa_19CE0548",
                    calls(("Open", 4), ("Create", 8), ("Convert", 4), ("CopyAttributes", 2), ("Add", 2),
                          ("NearestTo", 2), ("UseAttributesIndex", 2), ("UseSpatialIndex", 2), "ConstructFeature",
                          "RemoveAt", "ReplaceAt", "Join", "JoinByGeometry", "IntersectionByGeometry", "AsInMemory")
                    + props("Count", "GeometryType", "Driver", "Attributes")
                    + ["btp_SqGetItem", "btp_SqGetItemNoCheck"] + HELPERS),
    "BaseFeatureAttributeCollection": ("WrpCs_BaseFeat_F8E1A2FE",
                                       calls(("Remove", 2), "Lock", "Contains", "IndexOf", "Add")
                                       + props("Count", "IsLocked") + INDEXER_RW + HELPERS),
    "FeatureAttributeCollection": ("WrpCs_FeatureA_3D7594AE",
                                   calls(("Remove", 2), "Lock", "Contains", "IndexOf", "Add") + HELPERS),
    "FeatureAttribute": ("WrpCs_FeatureA_33BE87A2",
                         ctors("FeatureAttribute", 2) + calls("Lock")
                         + props("Name", "DataType", "TypeName", "CanBeNull", "CanBeUnset", "DefaultValue",
                                 "HasCustomDefaultValue", "Width", "Precision", "IsLocked",
                                 settable={"Name", "DataType", "TypeName", "CanBeNull", "CanBeUnset",
                                           "DefaultValue", "Width", "Precision"}) + HELPERS),
    "Extent": ("WrpCs_Extent_FD1D736E",
               ctors("Extent", 3)
               + calls(("Grow", 2), ("Contains", 3), ("Intersects", 2), "GetTransformed", "Normalize", "Clone",
                       "ToPolygon", "GrowX", "GrowY", "Equals")
               + props("XMin", "XMax", "YMin", "YMax", "SpatialReferenceSystem", "Center", "Width", "Height",
                       "IsValid", settable={"XMin", "XMax", "YMin", "YMax", "SpatialReferenceSystem"}) + HELPERS),
    "GeoConvert": ("WrpCs_GeoConve_B1525751",
                   calls(("AsPointText", 2), "ParsePointText", "TryParsePointText") + STATIC_HELPERS),
    "ConversionOptions": ("WrpCs_Conversi_8B6B3B65", ctors("ConversionOptions") + rw(
        "SourceDriverOptions", "DestinationDriverOptions", "AttributesConverter",
        "DestinationSpatialReferenceSystem") + HELPERS),
    "SavingOptions": ("WrpCs_SavingOp_0F2574BE", ctors("SavingOptions") + rw(
        "DriverOptions", "SpatialReferenceSystem", "AttributesConverter") + HELPERS),
    "AttributesConverterActions": ("WrpCs_Attribut_117B9989",
                                   ctors("AttributesConverterActions") + rw("Exclude") + HELPERS),
    "IAttributesConverter": ("WrpCs_IAttribu_E52E3364", calls("ModifyAttribute") + INTERFACE_HELPERS),
    "NumericFormat": ("WrpCs_NumericF_03D66649", calls("General", "Flat") + ["getsa_RoundTrip"] + HELPERS),
    "PrecisionModel": ("WrpCs_Precisio_5A0B5BA3", calls("Rounding", "Equals")
                       + props("IsExact", "IsRounding", "SignificantDigits") + ["getsa_Exact"] + HELPERS),
    "FeatureStyle": ("WrpCs_FeatureS_009031DA", ["getsa_Null"] + HELPERS),
    "IFeatureStyle": ("WrpCs_IFeature_E9552F1D", INTERFACE_HELPERS),
    "AbstractPath": ("WrpCs_Abstract_EED2800E", calls(
        "FromLocalPath", "FromStream", "IsFile", "Delete", "Open", "ListDirectory", "Combine", "WithExtension",
        "GetFileName", "GetFileNameWithoutExtension", "GetExtension") + props("Location", "Separator") + HELPERS),
    "MultiStreamPath": ("WrpCs_MultiStr_5B067C50", ctors("MultiStreamPath")
                        + calls("Open", "IsFile", "ListDirectory", "Delete") + props("Location", "Separator")
                        + HELPERS),
    "NodeLink": ("WrpCs_NodeLink_C3CCC160", calls(
        "GetNodeByName", "GetNodesByName", "AsDouble", "AsInt", "AsBool", "GetNodeContent", "FindNodesByName",
        "AddChild") + rw("NodeName", "NodeValue") + props("Children") + HELPERS),
    "JsonNodeLink": ("WrpCs_JsonNode_630A1869", calls("FindNodesByName", "FindNodeByName") + rw("NodeValue")
                     + HELPERS),
    "XmlNodeLink": ("WrpCs_XmlNodeL_22AF9E07", calls("FindNodesByName") + props("NameWithoutPrefix", "Prefix")
                    + HELPERS),
    "Feature": ("WrpCs_Feature_77F1A941", calls(
        ("GetValues", 2), "GetValue", "GetValuesList", "GetValueOrDefault", "SetValue", "IsValueNull",
        "SetValueNull", "UnsetValue", "IsValueSet", "CopyValues", "GetValuesDump", "SetValues")
                + rw("Geometry") + HELPERS),
    "DynamicFeature": ("WrpCs_DynamicF_022C5186", calls(
        "GetValues", "GetAsNode", "GetValue", "GetValueOrDefault", "IsValueNull", "SetValueNull", "UnsetValue",
        "IsValueSet", "CopyValues", "GetValuesDump", "SetValues") + rw("Geometry") + HELPERS),
    "FeaturesSequence": ("WrpCs_Features_43D8EB53", calls(
        ("WhereIntersects", 3), ("SaveTo", 4), "GetExtent", "WhereGreater", "WhereGreaterOrEqual", "WhereSmaller",
        "WhereSmallerOrEqual", "WhereEqual", "WhereNotEqual", "WhereNull", "WhereNotNull", "WhereSet", "WhereUnset",
        "SplitTo") + props("SpatialReferenceSystem", "Attributes") + HELPERS),
})

# ---- geometries ------------------------------------------------------------------------------------------
CLASS = " ".join(HELPERS)
INTERFACE = " ".join(INTERFACE_HELPERS)
POINT_LIST = ("call_000_AddPoint call_001_AddPoint call_002_AddPoint call_003_AddPoint call_000_SetEmpty "
              "call_000_ToEditable call_000_Clone call_000_Equals call_000_Reverse get_GeometryType get_StartPoint "
              "get_EndPoint get_IsEmpty get_HasM set_HasM get_HasZ set_HasZ get_SpatialReferenceSystem "
              "set_SpatialReferenceSystem %s btp_SqSetItem btp_SqSetItemNoChek btp_MpSetItemsSizable " + CLASS)
table("geometries.", {
    "GeometryDimension": ("WrpCs_Geometry_F3A2921A", ENUM_HELPERS),
    "GeometryType": ("WrpCs_Geometry_13D5ACAD", ENUM_HELPERS),
    "WkbVariant": ("WrpCs_WkbVaria_A0FD6251", ENUM_HELPERS),
    "WktVariant": ("WrpCs_WktVaria_36E29E5F", ENUM_HELPERS),
    "Point": ("WrpCs_Point_458F1F42", "ctor_000_Point ctor_001_Point ctor_002_Point ctor_003_Point ctor_004_Point "
              "call_000_ToEditable call_000_SetEmpty call_000_Clone call_000_Equals get_X set_X get_Y set_Y get_Z "
              "set_Z get_M set_M get_Dimension get_GeometryType get_HasZ set_HasZ get_HasM set_HasM "
              "get_SpatialReferenceSystem set_SpatialReferenceSystem " + CLASS),
    "IPoint": ("WrpCs_IPoint_D47525FD", "call_000_ToEditable get_X get_Y get_Z get_M " + INTERFACE),
    "Curve": ("WrpCs_Curve_16B7636B", "call_000_ToLinearGeometry call_001_ToLinearGeometry call_000_ToEditable "
              "call_000_Reverse get_Dimension get_StartPoint get_EndPoint get_IsClosed " + CLASS),
    "ICurve": ("WrpCs_ICurve_673294FF", "call_000_ToLinearGeometry call_001_ToLinearGeometry call_000_ToEditable "
               "get_StartPoint get_EndPoint get_IsClosed " + INTERFACE),
    "LineString": ("WrpCs_LineStri_D2951F4F", "ctor_000_LineString ctor_001_LineString ctor_002_LineString "
                   + POINT_LIST % ""),
    "CircularString": ("WrpCs_Circular_8DAE4852", "ctor_000_CircularString ctor_001_CircularString "
                       "ctor_002_CircularString " + POINT_LIST % "get_HasCurveGeometry"),
    "LinearRing": ("WrpCs_LinearRi_968F5E78", "ctor_000_LinearRing ctor_001_LinearRing ctor_002_LinearRing "
                   "call_000_IsClockwise call_000_ToEditable call_000_Clone get_GeometryType " + CLASS),
    # the point-list interfaces' own stubs gain nothing: their reads are the generic list's
    "ILineString": ("WrpCs_ILineStr_2BFA05AC", "call_000_ToEditable " + INTERFACE),
    "ILinearRing": ("WrpCs_ILinearR_0FAA222E", "call_000_IsClockwise call_000_ToEditable " + INTERFACE),
    "ICircularString": ("WrpCs_ICircula_C4D9EA72", "call_000_ToEditable " + INTERFACE),
    "Surface": ("WrpCs_Surface_9C101D3E", "call_000_ToLinearGeometry call_001_ToLinearGeometry "
                "call_000_GetPointOnSurface call_000_ToEditable get_Dimension " + CLASS),
    "ISurface": ("WrpCs_ISurface_4D9E7332", "call_000_ToLinearGeometry call_001_ToLinearGeometry "
                 "call_000_GetPointOnSurface call_000_ToEditable " + INTERFACE),
    "IPolygon": ("WrpCs_IPolygon_745B6871", "call_000_GetInteriorRing call_000_ToEditable get_ExteriorRing "
                 + INTERFACE),
    "ICurvePolygon": ("WrpCs_ICurvePo_BB905AEB", "call_000_GetInteriorRing get_ExteriorRing get_InteriorRingsCount "
                      + INTERFACE),
    "MultiPoint": ("WrpCs_MultiPoi_1CEE9290", "ctor_000_MultiPoint call_000_ToEditable call_000_Clone "
                   "get_GeometryType get_Dimension " + CLASS),
    "IMultiPoint": ("WrpCs_IMultiPo_15E27895", "call_000_ToEditable " + INTERFACE),
    "MultiCurve": ("WrpCs_MultiCur_1F459210", "ctor_000_MultiCurve call_000_ToLinearGeometry "
                   "call_001_ToLinearGeometry call_000_Clone call_000_ToEditable get_Dimension get_GeometryType "
                   "get_IsClosed " + CLASS),
    "MultiLineString": ("WrpCs_MultiLin_73FC5AC7", "ctor_000_MultiLineString call_000_Clone call_000_ToEditable "
                        "get_GeometryType " + CLASS),
    "IMultiCurve": ("WrpCs_IMultiCu_86812A52", "call_000_ToLinearGeometry call_001_ToLinearGeometry "
                    "call_000_ToEditable " + INTERFACE),
    "IMultiLineString": ("WrpCs_IMultiLi_42D5A1B9", "call_000_ToEditable " + INTERFACE),
    "MultiSurface": ("WrpCs_MultiSur_E5E9A90D", "ctor_000_MultiSurface call_000_ToLinearGeometry "
                     "call_001_ToLinearGeometry call_000_ToEditable call_000_Clone get_Dimension get_GeometryType "
                     + CLASS),
    "MultiPolygon": ("WrpCs_MultiPol_FCB3AE00", "ctor_000_MultiPolygon call_000_ToEditable call_000_Clone "
                     "get_GeometryType " + CLASS),
    "IMultiSurface": ("WrpCs_IMultiSu_CC751F3C", "call_000_ToLinearGeometry call_001_ToLinearGeometry "
                      "call_000_ToEditable " + INTERFACE),
    "IMultiPolygon": ("WrpCs_IMultiPo_95953E0E", "call_000_ToEditable " + INTERFACE),
}, "WrpNs_Geometries.")

# ---- common and common.io --------------------------------------------------------------------------------
PATH_ENTRIES = calls("IsFile", "Delete", "Open", "ListDirectory", "Combine", "WithExtension", "WithLocation") \
    + props("Location", "Separator") + HELPERS
table("common.", {
    "Coordinate": ("WrpCs_Coordina_62BB5C86", ctors("Coordinate", 2)
                   + calls("Equals", "CompareTo", "DistanceTo", "NearlyEqual")
                   + props("X", "Y") + ["getsa_MinValue", "getsa_MaxValue"] + HELPERS),
    "Size": ("WrpCs_Size_C5531421", ctors("Size", 2) + calls("ToCoordinate", "Equals") + props("Width", "Height")
             + HELPERS),
    "Rectangle": ("WrpCs_Rectangl_710AB7EA", ctors("Rectangle", 3) + calls("Equals")
                  + props("X", "Y", "Width", "Height", "Area", "Size", "TopLeft", "BottomLeft", "BottomRight",
                          "TopRight", "Center") + HELPERS),
    "Ensure": ("WrpCs_Ensure_0AED4CEA", calls(("InRange", 2), "NotSpecialDouble", "MultiplesTo") + STATIC_HELPERS),
    "IdSequence": ("WrpCs_IdSequen_1A1C9D86", ctors("IdSequence") + calls("GetNext") + HELPERS),
    "CharsetResolver": ("WrpCs_CharsetR_94CD47A3", calls("GetEncoding") + STATIC_HELPERS),
    "BoundingRectangle": ("WrpCs_Bounding_3B036BA6", ctors("BoundingRectangle", 2)
                          + calls(("Contains", 3), ("Grow", 3), ("Distance", 3), ("SquaredDistance", 3),
                                  "Intersects", "ContainsX", "ContainsY", "Intersection", "GrowX", "GrowY", "Clone",
                                  "Equals")
                          + props("HasValues", "XMin", "YMin", "XMax", "YMax", "Width", "Height", "Center", "Area",
                                  "MinCoordinate", "MaxCoordinate", settable={"XMin", "YMin", "XMax", "YMax"})
                          + HELPERS),
    "BoundingBox": ("WrpCs_Bounding_1F1DBD56", ctors("BoundingBox")
                    + calls("Clone", "Grow", "GrowX", "GrowY", "GrowZ", "GrowM", "HasValues", "Clear")
                    + rw(*[o + e for o in "XYZM" for e in ("Min", "Max")])
                    + props("BoundingRectangle", "XCenter", "YCenter", "ZCenter", "MCenter", "XYCenter", "HasZ",
                            "HasM", "XLength", "YLength", "ZLength", "MLength") + HELPERS),
    "MatrixTransformation": ("WrpCs_MatrixTr_424E992D", ctors("MatrixTransformation")
                             + calls(("Translate", 2), ("Rotate", 2), ("Transform", 2), "Scale", "Clone",
                                     "LockFromEditing", "Equals")
                             + props("IsEditable") + rw("M11", "M12", "M21", "M22", "Dx", "Dy")
                             + props("Rotation", "IsNull") + HELPERS),
    "GlobOptions": ("WrpCs_GlobOpti_DE581EAE", ctors("GlobOptions")
                    + rw("WildCard", "SingleChar", "EscapeChar", "MatchCase") + HELPERS),
    "NumberOperations": ("WrpCs_NumberOp_ED0B38A7",
                         calls(("DegreesToRadians", 2), "NearlyEqual", "NearlyEqualOrLess", "NearlyEqualOrMore",
                               "StrictlyMore", "StrictlyLess", "Clamp", "WrapLongitude", "RadiansToDegrees")
                         + ["getsa_Epsilon"] + STATIC_HELPERS),
    "StringOperations": ("WrpCs_StringOp_83A67F72", calls("IsAscii", "Matches") + STATIC_HELPERS),
    "BinaryConverter": ("WrpCs_BinaryCo_5FCB0FB6",
                        calls(("GetBytes", 10), "ToSByte", "ToBoolean", "ToInt16", "ToInt32", "ToInt64", "ToChar",
                              "ToDouble", "ToSingle", "ToUInt16", "ToUInt32", "ToUInt64")
                        + ["getsa_LittleEndian", "getsa_BigEndian"] + HELPERS),
    "BezierCurve": ("WrpCs_BezierCu_EC25F3A9", ctors("BezierCurve") + calls("Linearize", "CoordinateAt")
                    + props("C0", "C1", "C2", "C3") + HELPERS),
    "Ellipse": ("WrpCs_Ellipse_5AEBA728", ctors("Ellipse") + calls("GetAngle", "GetCoordinate", "GetArc", "Linearize")
                + props("Center", "XRadius", "YRadius", "Rotation") + HELPERS),
    "CircularArc": ("WrpCs_Circular_390BB588", ctors("CircularArc", 3)
                    + calls(("FromCenter", 2), ("Linearize", 2), "GetCoordinate", "GetNormalizedAngles",
                            "GrowBoundingRectangle", "Equal", "Equals")
                    + props("Start", "Mid", "End", "IsCircle", "IsLine", "IsPoint", "Radius", "CircleCenter",
                            "Length", "IsClockwise", "IsMinor") + HELPERS),
    "EllipticArc": ("WrpCs_Elliptic_D24469DB", ctors("EllipticArc") + calls("Linearize")
                    + props("Ellipse", "StartCoordinate", "EndCoordinate", "Clockwise") + HELPERS),
    "AbstractPathInternal": ("WrpCs_Abstract_D28DD3C5", PATH_ENTRIES),
    "LocalFilePath": ("WrpCs_LocalFil_36462617", ctors("LocalFilePath") + PATH_ENTRIES),
    "SingleStreamPath": ("WrpCs_SingleSt_5B58273E", ctors("SingleStreamPath") + PATH_ENTRIES),
    "AbstractPathInternalExtensions": ("WrpCs_Abstract_284729E0", calls("CreateOrOpen") + STATIC_HELPERS),
}, "WrpNs_Common.")
table("common.io.", {
    "BinaryDataReader": ("WrpCs_BinaryDa_6A36B528",
                         calls("LittleEndian", "BigEndian", "Create")
                         + calls(*["Read" + t for t in ("Byte", "SByte", "Int16", "Int32", "Int64", "UInt16",
                                                        "UInt32", "UInt64", "Single", "Double")])
                         + props("IsLittleEndian", "BaseStream") + HELPERS),
    "BinaryDataWriter": ("WrpCs_BinaryDa_38796D23", calls(("Write", 11), "LittleEndian", "BigEndian")
                         + props("BaseStream", "IsLittleEndian") + HELPERS),
    "BomStream": ("WrpCs_BomStrea_44949BE8", ctors("BomStream") + props("BomOffset") + HELPERS),
    "BufferingReadStream": ("WrpCs_Bufferin_2EC1E6D2", ctors("BufferingReadStream") + HELPERS),
    "EventableStream": ("WrpCs_Eventabl_72C6F91C", HELPERS),
    "IndexableStreamReader": ("WrpCs_Indexabl_552C56FF", ctors("IndexableStreamReader")
                              + calls("SetSplitSettings", "SetSymbolToReplaceIllegal") + props("OffsetsPos")
                              + HELPERS),
    "OutputBuffer": ("WrpCs_OutputBu_BFA82FE0", ctors("OutputBuffer")
                     + calls(("SetValueAt", 3), "ResetAndGrow", "ResetAndFixSize", "WriteToStream") + props("Size")
                     + HELPERS),
    "TextIndex": ("WrpCs_TextInde_6B2BF617", ctors("TextIndex") + calls("ReadLine")
                  + props("Position", "EndOfStream", settable={"Position"}) + HELPERS),
    "XmlReplacedStreamReader": ("WrpCs_XmlRepla_A0462A32", ctors("XmlReplacedStreamReader", 2)
                                + calls("SetSymbolToReplaceIllegal") + HELPERS),
}, "WrpNs_Common.WrpNs_IO.")

# ---- spatial referencing, projections, EPSG --------------------------------------------------------------
table("spatialreferencing.", {
    "AxisDirection": ("WrpCs_AxisDire_1F91A695", ENUM_HELPERS),
    "GeocentricAxisesOrder": ("WrpCs_Geocentr_EB76104E", ENUM_HELPERS),
    "GeographicAxisesOrder": ("WrpCs_Geograph_F1D00E31", ENUM_HELPERS),
    "ParameterType": ("WrpCs_Paramete_60EA9BC0", ENUM_HELPERS),
    "ProjectedAxisesOrder": ("WrpCs_Projecte_1E6E14E9", ENUM_HELPERS),
    "SpatialReferenceSystemType": ("WrpCs_SpatialR_A5B937E3", ENUM_HELPERS),
    "Axis": ("WrpCs_Axis_5AAC0041", ctors("Axis") + props(
        "Name", "Direction", "IsEastWestAxis", "IsNorthSouthAxis", "IsUpDownAxis", "IsOtherAxis") + HELPERS),
    "BursaWolfParameters": ("WrpCs_BursaWol_FE55AB31", ctors("BursaWolfParameters", 2) + calls("Equals") + props(
        "Dx", "Dy", "Dz", "Rx", "Ry", "Rz", "Scale", "IsNull") + ["getsa_Null"] + HELPERS),
    "GeographicSpatialReferenceSystem": ("WrpCs_Geograph_C60371CF", props(
        "Type", "AsGeographic", "DimensionsCount", "HasPrimeMeridian", "HasGeographicDatum", "AngularUnit",
        "AxisesOrder") + HELPERS),
    "ProjectedSpatialReferenceSystem": ("WrpCs_Projecte_B1854C60", props(
        "Type", "AsProjected", "DimensionsCount", "HasPrimeMeridian", "HasGeographicDatum", "Base", "Projection",
        "LinearUnit", "AngularUnit", "AxisesOrder") + HELPERS),
    "GeocentricSpatialReferenceSystem": ("WrpCs_Geocentr_8C57ED13", calls("GetAxis", "GetUnit", "Validate") + props(
        "LinearUnit", "AxisesOrder", "Type", "AsGeocentric", "DimensionsCount", "HasGeographicDatum",
        "GeographicDatum", "HasPrimeMeridian", "PrimeMeridian") + HELPERS),
    "GeographicSpatialReferenceSystemParameters": ("WrpCs_Geograph_F41A808B", ctors(
        "GeographicSpatialReferenceSystemParameters") + rw(
        "Name", "Datum", "PrimeMeridian", "AngularUnit", "LongitudeAxis", "LatitudeAxis", "AxisesOrder") + HELPERS),
    "ProjectedSpatialReferenceSystemParameters": ("WrpCs_Projecte_4319A97E", ctors(
        "ProjectedSpatialReferenceSystemParameters") + calls("AddProjectionParameter", "GetProjectionParameter")
        + rw("Name", "LinearUnit", "Base", "XAxis", "YAxis", "AxisesOrder", "ProjectionMethodName",
             "ProjectionMethodIdentifier") + HELPERS),
    "SpatialReferenceSystem": ("WrpCs_SpatialR_DD21683A", calls(
        ("IsEquivalent", 2), "TryCreateFromWkt", "CreateFromWkt", "CreateFromEpsg", "TryCreateFromEpsg",
        "CreateGeographic", "CreateGeocentric", "CreateProjected", "CreateVertical", "CreateCompound", "CreateLocal",
        "Validate", "GetAxis", "GetUnit", "ExportToWkt", "TryCreateTransformationTo", "CreateTransformationTo")
        + props("IsValid", "Type", "IsCompound", "IsSingle", "AsGeographic", "AsProjected", "AsGeocentric",
                "AsVertical", "AsLocal", "AsCompound", "DimensionsCount", "HasPrimeMeridian", "PrimeMeridian",
                "HasGeographicDatum", "GeographicDatum")
        + ["getsa_" + f for f in ("Wgs84", "WebMercator", "Wgs72", "Nad83", "Etrs89", "Etrs89LambertConformalConic",
                                  "Etrs89LambertAzimuthalEqualArea", "Osgb36", "Osgb36BritishNationalGrid")]
        + HELPERS),
    "Projection": ("WrpCs_Projecti_AC85C2D4", calls("GetParameterValue", "TryGetParameterValue", "IsEquivalent")
                   + props("LinearParametersUnit", "AngularParametersUnit", "ParametersNames") + HELPERS),
    "VerticalSpatialReferenceSystem": ("WrpCs_Vertical_7F098C89", calls(
        "IsEquivalent", "GetAxis", "GetUnit", "Validate") + props(
        "VerticalUnit", "VerticalDatum", "Type", "AsVertical", "DimensionsCount", "HasGeographicDatum",
        "GeographicDatum", "HasPrimeMeridian", "PrimeMeridian") + HELPERS),
    "CompoundSpatialReferenceSystem": ("WrpCs_Compound_DCA22A62", calls(
        "IsEquivalent", "GetAxis", "GetUnit", "Validate") + props(
        "Type", "AsGeographic", "AsProjected", "IsCompound", "AsCompound", "Head", "Tail", "DimensionsCount",
        "HasPrimeMeridian", "PrimeMeridian", "HasGeographicDatum", "GeographicDatum") + HELPERS),
    "LocalSpatialReferenceSystem": ("WrpCs_LocalSpa_C043D534", calls(
        "IsEquivalent", "Validate", "GetAxis", "GetUnit") + props(
        "Type", "AsLocal", "LocalDatum", "Unit", "DimensionsCount", "HasPrimeMeridian", "PrimeMeridian",
        "HasGeographicDatum", "GeographicDatum") + HELPERS),
    "Ellipsoid": ("WrpCs_Ellipsoi_84CAA2E3", ctors("Ellipsoid") + calls(("IsEquivalent", 2)) + props(
        "IsValid", "IsSphere", "SemiMajorAxis", "InverseFlattening", "SemiMinorAxis")
        + ["getsa_Wgs84", "getsa_Wgs72", "getsa_Grs80", "getsa_Airy"] + HELPERS),
    "GeographicDatum": ("WrpCs_Geograph_1BEA45D6", ctors("GeographicDatum") + calls(("IsEquivalent", 2))
                        + props("Ellipsoid", "ToWgs84Parameters")
                        + ["getsa_Wgs84", "getsa_Wgs72", "getsa_Nad83", "getsa_Etrs89", "getsa_Osgb36"] + HELPERS),
    "GeocentricSpatialReferenceSystemParameters": ("WrpCs_Geocentr_2EA77D01", ctors(
        "GeocentricSpatialReferenceSystemParameters") + rw(
        "Name", "Datum", "PrimeMeridian", "LinearUnit", "XAxis", "YAxis", "ZAxis", "AxisesOrder") + HELPERS),
    "Unit": ("WrpCs_Unit_E793FA14", ctors("Unit") + calls("Apply", "Deapply") + props("Factor")
             + ["getsa_Meter", "getsa_Radian", "getsa_Degree"] + HELPERS),
    "LocalDatum": ("WrpCs_LocalDat_2DED716B", ctors("LocalDatum") + props("DatumType") + HELPERS),
    "VerticalDatum": ("WrpCs_Vertical_2A923AA1", ctors("VerticalDatum") + props("DatumType") + HELPERS),
    "PrimeMeridian": ("WrpCs_PrimeMer_A3E0ABAA", ctors("PrimeMeridian") + props("Longitude")
                      + ["getsa_Greenwich"] + HELPERS),
    "IdentifiableObject": ("WrpCs_Identifi_9A293719", props("Name", "EpsgCode", "Identifier") + HELPERS),
    "Identifier": ("WrpCs_Identifi_32EC6C09", ctors("Identifier") + calls("Epsg", "GetEpsgCode", "Equals")
                   + props("AuthorityName", "AuthorityUniqueIdentifier") + HELPERS),
    "SpatialReferenceSystemTransformation": ("WrpCs_SpatialR_7CD46497", ctors("SpatialReferenceSystemTransformation")
                                             + calls("Transform") + props("Source", "Target") + HELPERS),
    "TransformationException": ("WrpCs_Transfor_3FE44DA7", ctors("TransformationException", 2) + HELPERS),
}, "WrpNs_SpatialReferencing.")
table("projections.", {
    "ProjectionMethodIdentifier": ("WrpCs_Projecti_BA1572A3", ENUM_HELPERS),
    "EllipsoidProperties": ("WrpCs_Ellipsoi_67A79801", ctors("EllipsoidProperties") + props(
        "IsValid", "IsSphere", "SemiMajorAxis", "SemiMinorAxis", "InverseFlattening", "FirstEccentricity",
        "FirstEccentricitySquared") + HELPERS),
    "Projection": ("WrpCs_Projecti_0E07B4EC", calls("Create", "ToProjected", "ToGeographic") + HELPERS),
    "ProjectionException": ("WrpCs_Projecti_31857B3E", ctors("ProjectionException", 2) + HELPERS),
    "ProjectionParameters": ("WrpCs_Projecti_8C460640", ctors("ProjectionParameters") + rw(
        "EllipsoidProperties", "FalseEasting", "FalseNorthing", "LatitudeOfOrigin", "LongitudeOfOrigin",
        "ScaleFactor", "LatitudeOfFirstStandardParallel", "LatitudeOfSecondStandardParallel",
        "LatitudeOfPseudoStandardParallel", "Azimuth", "RectifiedGridAngle", "HeightOfOrigin") + HELPERS),
}, "WrpNs_Projections.")


EPSG_ENTRIES = {  # name: (class, constructor count, properties)
    "CompoundCrsEntry": ("WrpCs_Compound_331F3ED8", 1, ("Name", "HorizontalCrsCode", "VerticalCrsCode")),
    "GeocentricCrsEntry": ("WrpCs_Geocentr_439A1D57", 1, ("Name", "UnitCode", "DatumCode")),
    "GeographicCrsEntry": ("WrpCs_Geograph_B903ED86", 1, ("Name", "ToWgs84EntryIndex", "DatumCode", "UnitCode",
                                                          "ThreeDimensional", "Deprecated")),
    "ProjectedCrsEntry": ("WrpCs_Projecte_6673C7CA", 1, ("Name", "GeographicCrsCode", "UnitCode",
                                                         "ProjectionMethodCode", "ProjectionParametersValueCode",
                                                         "AxisesOrientation")),
    "VerticalCrsEntry": ("WrpCs_Vertical_4092EB10", 1, ("Name", "UnitCode", "DatumCode", "Up")),
    "EllipsoidEntry": ("WrpCs_Ellipsoi_F59E7D56", 2, ("Name", "SemiMajorAxis", "InverseFlattening")),
    "GeographicDatumEntry": ("WrpCs_Geograph_12948097", 1, ("Name", "EllipsoidCode", "PrimeMeridianCode")),
    "PrimeMeridianEntry": ("WrpCs_PrimeMer_6AD0443D", 2, ("Name", "LongitudeInDegrees")),
    "ProjectionMethodEntry": ("WrpCs_Projecti_3A14F5EF", 2, ("Name",)),
    "ProjectionParameterValueEntry": ("WrpCs_Projecti_9FF40910", 2, ("ParameterCode", "Value")),
    "ToWgs84Entry": ("WrpCs_ToWgs84E_3428A2F9", 1, ("Dx", "Dy", "Dz", "Rx", "Ry", "Rz", "Scale")),
    "UnitEntry": ("WrpCs_UnitEntr_769A328D", 2, ("Name", "Factor")),
    "VerticalDatumEntry": ("WrpCs_Vertical_FBCE73B8", 2, ("Name",)),
}
table("epsg.", dict({"EpsgDatabase": ("WrpCs_EpsgData_5878793B", STATIC_HELPERS)}, **{
    name: (cls, ctors(name, count) + calls("Create") + props(*properties) + HELPERS)
    for name, (cls, count, properties) in EPSG_ENTRIES.items()}), "WrpNs_Epsg.")

# ---- the driver modules ----------------------------------------------------------------------------------
CAPABILITIES = props("CanCreateLayers", "CanOpenLayers", "CanCreateDatasets")
BOX = rw("North", "South", "East", "West", "MinAltitude", "MaxAltitude", "Rotation") + HELPERS
RASTER_OPEN = calls(("OpenLayer", 3)) + props("CanOpenLayers") + HELPERS
ONE_RASTER_OPEN = calls("OpenLayer") + props("CanOpenLayers") + HELPERS


def driver(open_count=3, create_count=4, extra=()):
    """A text or file driver: its open and create groups, the reference system test and the capabilities."""
    return calls(("OpenLayer", open_count), ("CreateLayer", create_count), "SupportsSpatialReferenceSystem") \
        + list(extra) + CAPABILITIES + HELPERS


def ctor(name, *entries):
    """A type with one constructor, then its own entries."""
    return ctors(name) + list(entries) + HELPERS


table("formats.", {
    "topojson.TopoJsonDriver": ("WrpNs_TopoJson.WrpCs_TopoJson_D5E4964E", driver()),
    "topojson.TopoJsonOptions": ("WrpNs_TopoJson.WrpCs_TopoJson_5B87EEF9", ctor(
        "TopoJsonOptions", *rw("NestedPropertiesSeparator", "ObjectNameAttribute", "DefaultObjectName", "Transform",
                               "QuantizationNumber"))),
    "topojson.TopoJsonTransform": ("WrpNs_TopoJson.WrpCs_TopoJson_4F083900", ctor(
        "TopoJsonTransform", *rw("XTranslate", "YTranslate", "XScale", "YScale"))),
    "geojson.GeoJsonDriver": ("WrpNs_GeoJson.WrpCs_GeoJsonD_75329FB2",
                              calls(("OpenLayer", 3), ("OpenAsGeoJsonLayer", 2), ("CreateLayer", 4),
                                    "SupportsSpatialReferenceSystem") + CAPABILITIES + HELPERS),
    "geojson.GeoJsonLayer": ("WrpNs_GeoJson.WrpCs_GeoJsonL_58021170",
                             props("GeometryType", "Driver", "SpatialReferenceSystem", "Root") + HELPERS),
    "geojson.GeoJsonOptions": ("WrpNs_GeoJson.WrpCs_GeoJsonO_BB1D4D88", ctor(
        "GeoJsonOptions", *rw("AttributesSkip", "GeometryAsCollection", "NestedPropertiesSeparator",
                              "WriteBoundingBoxes", "ReadBoundingBoxes", "AutoId", "Name", "Description",
                              "ArrayAsString", "DateAsString", "WriteUnsetAttribute"))),
    "geojsonseq.GeoJsonSeqDriver": ("WrpNs_GeoJsonSeq.WrpCs_GeoJsonS_05C24772", driver()),
    "geojsonseq.GeoJsonSeqOptions": ("WrpNs_GeoJsonSeq.WrpCs_GeoJsonS_CB8C5D1E", ctor(
        "GeoJsonSeqOptions", *rw("AttributesSkip", "GeometryAsCollection", "NestedPropertiesSeparator", "AutoId",
                                 "ArrayAsString", "DateAsString", "WriteUnsetAttribute"))),
    "esrijson.EsriJsonDriver": ("WrpNs_EsriJson.WrpCs_EsriJson_ED73F1B2",
                                calls(("CreateLayer", 4), ("OpenLayer", 3), "SupportsSpatialReferenceSystem")
                                + CAPABILITIES + HELPERS),
    "esrijson.EsriJsonOptions": ("WrpNs_EsriJson.WrpCs_EsriJson_837BBA1C",
                                 ctor("EsriJsonOptions", *rw("NestedPropertiesSeparator"))),
    "gml.GmlDriver": ("WrpNs_Gml.WrpCs_GmlDrive_45440B74", driver(create_count=5)),
    "gml.GmlOptions": ("WrpNs_Gml.WrpCs_GmlOptio_8B34BF36", ctor(
        "GmlOptions", *rw("LoadSchemasFromInternet", "NestedPropertiesSeparator", "SchemaLocation",
                          "ApplicationNamespace", "RestoreSchema"))),
    "gpx.GpxDriver": ("WrpNs_Gpx.WrpCs_GpxDrive_3582B3DB", driver()),
    "gpx.GpxOptions": ("WrpNs_Gpx.WrpCs_GpxOptio_FBE588D4", ctor(
        "GpxOptions", *rw("ZAttribute", "MAttribute", "ReadNestedAttributes"), *props("NestedAttributeSeparator"))),
    "osmxml.OsmXmlDriver": ("WrpNs_OsmXml.WrpCs_OsmXmlDr_D5B1CF9C", driver()),
    "osmxml.OsmXmlOptions": ("WrpNs_OsmXml.WrpCs_OsmXmlOp_5B9CECBA", ctor(
        "OsmXmlOptions", *rw("ReportAllNodes", "ReportAllWays", "ReportCommonAttributes", "WriteCommonAttributes"))),
    "kml.KmlDriver": ("WrpNs_Kml.WrpCs_KmlDrive_D5E046F4", driver(extra=calls("OpenAsKmlLayer"))),
    "kml.KmlLayer": ("WrpNs_Kml.WrpCs_KmlLayer_F8A7066B",
                     props("Root", "RegionList", "GroundOverlayList", "NetworkLinkList", "GeometryType", "Driver",
                           "SpatialReferenceSystem", "Features", "Count")
                     + ["btp_SqGetItem", "btp_SqGetItemNoCheck"] + HELPERS),
    "kml.KmlOptions": ("WrpNs_Kml.WrpCs_KmlOptio_5BE334C5", ctor(
        "KmlOptions", *rw("SymbolToReplaceInvalidChars", "DocumentId", "AutoId", "AltitudeMode"))),
    "kml.AltitudeModes": ("WrpNs_Kml.WrpCs_Altitude_61D100D9", ENUM_HELPERS),
    "csv.CsvDriver": ("WrpNs_Csv.WrpCs_CsvDrive_05B71FE7", ctors("CsvDriver") + driver()),
    "csv.CsvOptions": ("WrpNs_Csv.WrpCs_CsvOptio_CB09B3DF", ctor(
        "CsvOptions", *rw("Delimiter", "DoubleQuoteEscape", "StartLineNumber", "HasAttributeNames", "ColumnX",
                          "ColumnY", "ColumnZ", "ColumnM", "ColumnWkt"))),
    "shapefile.ShapefileDriver": ("WrpNs_Shapefile.WrpCs_Shapefil_45844230", driver()),
    "shapefile.ShapefileOptions": ("WrpNs_Shapefile.WrpCs_Shapefil_8B74E83D",
                                   ctor("ShapefileOptions", *rw("IsIgnoreWrongData"))),
    "mapinfotab.MapInfoTabDriver": ("WrpNs_MapInfoTab.WrpCs_MapInfoT_5D5FECD8", driver()),
    "mapinfotab.MapInfoTabOptions": ("WrpNs_MapInfoTab.WrpCs_MapInfoT_F319C588", ctor(
        "MapInfoTabOptions", *rw("TextStringAttribute", "BlockSize", "IsIgnoreWrongData"))),
    "mapinfointerchange.MapInfoInterchangeDriver": ("WrpNs_MapInfoInterchange.WrpCs_MapInfoI_D50970C4", driver()),
    "mapinfointerchange.MapInfoInterchangeOptions": ("WrpNs_MapInfoInterchange.WrpCs_MapInfoI_5BB4A015", ctor(
        "MapInfoInterchangeOptions", *rw("TextStringAttribute", "Delimiter", "Charset"))),
    "infile.InFileDriver": ("WrpNs_InFile.WrpCs_InFileDr_0DFC1CC1", driver()),
    "infile.InFileOptions": ("WrpNs_InFile.WrpCs_InFileOp_6370CF29", ctor(
        "InFileOptions", *rw("CountOfFeatureInPart", "AttributesSkip", "GeometryAsCollection",
                             "NestedPropertiesSeparator", "AutoId", "ArrayAsString", "DateAsString",
                             "WriteUnsetAttribute"))),
    "inmemory.InMemoryDriver": ("WrpNs_InMemory.WrpCs_InMemory_A5502022",
                                calls(("CreateLayer", 4), "OpenLayer", "SupportsSpatialReferenceSystem")
                                + CAPABILITIES + HELPERS),
    "gdal.GdalDriver": ("WrpNs_GDAL.WrpCs_GdalDriv_D55DDE8A",
                        calls(("OpenLayer", 2), "CreateLayer", "SupportsSpatialReferenceSystem")
                        + CAPABILITIES + HELPERS),
    "gdal.GdalOptions": ("WrpNs_GDAL.WrpCs_GdalOpti_5B28E9B4",
                         ctor("GdalOptions", *props("PathToTempFile"), *rw("FileName"))),
    "worldfile.WorldRasterDriver": ("WrpNs_WorldFile.WrpCs_WorldRas_987818E3",
                                    calls(("OpenLayer", 2)) + props("CanOpenLayers") + HELPERS),
    "tiffw.TiffWDriver": ("WrpNs_TiffW.WrpCs_TiffWDri_9565DBDD", ONE_RASTER_OPEN),
    "bmpw.BmpWDriver": ("WrpNs_BmpW.WrpCs_BmpWDriv_65DB7ECF", ONE_RASTER_OPEN),
    "jpegw.JpegWDriver": ("WrpNs_JpegW.WrpCs_JpegWDri_C556A25B", ONE_RASTER_OPEN),
    "pngw.PngWDriver": ("WrpNs_PngW.WrpCs_PngWDriv_A507E187", ONE_RASTER_OPEN),
    "esriascii.EsriAsciiDriver": ("WrpNs_EsriAscii.WrpCs_EsriAsci_2573CBA6", RASTER_OPEN),
    "esriascii.EsriAsciiOptions": ("WrpNs_EsriAscii.WrpCs_EsriAsci_ABA7E85A", ctor("EsriAsciiOptions")),
    "geotiff.GeoTiffDriver": ("WrpNs_GeoTiff.WrpCs_GeoTiffD_C532D6B5", RASTER_OPEN),
    "geotiff.GeoTiffOptions": ("WrpNs_GeoTiff.WrpCs_GeoTiffO_0B07A4C5", ctor("GeoTiffOptions")),
    "filegdb.FileGdbCoordinatePrecisionGrid": ("WrpNs_FileGdb.WrpCs_FileGdbC_2760C934", ctor(
        "FileGdbCoordinatePrecisionGrid", *calls("CreateFromRectangle"),
        *rw("XOrigin", "YOrigin", "ZOrigin", "MOrigin", "XYScale", "ZScale", "MScale"))),
    "filegdb.FileGdbDriver": ("WrpNs_FileGdb.WrpCs_FileGdbD_C580744F",
                              calls(("OpenDataset", 3), ("OpenLayer", 3), "EditLayer", ("CreateLayer", 4),
                                    ("CreateDataset", 3), "SupportsSpatialReferenceSystem")
                              + props("CanOpenDatasets", "CanCreateDatasets", "CanCreateLayers", "CanOpenLayers")
                              + HELPERS),
    "filegdb.FileGdbOptions": ("WrpNs_FileGdb.WrpCs_FileGdbO_0B05BED4", ctor(
        "FileGdbOptions", *rw("ObjectIdFieldName", "GeometryFieldName", "ExpectedGeometryType", "HasZ", "HasM",
                              "XYTolerance", "ZTolerance", "MTolerance", "CoordinatePrecisionGrid",
                              "EnsureValidCoordinatesRange"))),
    "geopackage.GeoPackageDataset": ("WrpNs_GeoPackage.WrpCs_GeoPacka_E180511F", ctor(
        "GeoPackageDataset", *calls(("OpenLayerAt", 2), "Open", ("CreateLayer", 2), "EditLayer", "EditLayerAt",
                                    "GetLayerName", "GetTileLayerName", "OpenLayer", "OpenTileLayer",
                                    "OpenTileLayerAt", "CreateGeoPackage", "CreateTileLayer"),
        *props("Driver", "LayersCount", "TileLayersCount", "CanCreateLayers", "CanRemoveLayers"))),
    "geopackage.GeoPackageDriver": ("WrpNs_GeoPackage.WrpCs_GeoPacka_3D4DA578", ctor(
        "GeoPackageDriver", *calls("CreateLayer", "OpenLayer", ("OpenDataset", 2), ("CreateDataset", 2),
                                   "SupportsSpatialReferenceSystem"), *CAPABILITIES, *props("CanOpenDatasets"))),
    "geopackage.GeoPackageOptions": ("WrpNs_GeoPackage.WrpCs_GeoPacka_139CDFC6", ctor("GeoPackageOptions")),
    "geopackage.GeoPackageTileMatrixSet": ("WrpNs_GeoPackage.WrpCs_GeoPacka_0EA4C337",
                                           ctors("GeoPackageTileMatrixSet", 2) + rw("SrsId") + HELPERS),
    "geopackage.GeoPackageTileOptions": ("WrpNs_GeoPackage.WrpCs_GeoPacka_B715F39A",
                                         ctors("GeoPackageTileOptions", 2) + props("TileMatrixSet") + HELPERS),
    "xyztile.XyzConnection": ("WrpNs_XyzTile.WrpCs_XyzConne_71479D21", ctor("XyzConnection", *props("Url"))),
    "xyztile.XyzTiles": ("WrpNs_XyzTile.WrpCs_XyzTiles_48DD03D0", ctor(
        "XyzTiles", *calls(("GetTiles", 2), ("GetTile", 2)))),
    "xyztile.XyzTilesDriver": ("WrpNs_XyzTile.WrpCs_XyzTiles_F6BC2C66", ctor("XyzTilesDriver", *calls("OpenLayer"))),
    "database.DatabaseDataSourceBuilder": ("WrpNs_Database.WrpCs_Database_C76D8177",
                                           ctor("DatabaseDataSourceBuilder", *calls("FromQuery"))),
    "database.DatabaseExternalSrsSettingsBuilder": ("WrpNs_Database.WrpCs_Database_704CA018",
                                                    calls("ExternalSrsFields", "EndExternalSrs") + HELPERS),
    "database.DatabaseQueryDataSourceBuilder": ("WrpNs_Database.WrpCs_Database_3D03A11A", calls(
        "GeometryField", "AddAttribute", "SridField", "AsTrackableForChanges", "UseExternalSrsFromQuery", "Build")
        + HELPERS),
    "database.IDatabaseDataSource": ("WrpNs_Database.WrpCs_IDatabas_BF14F1D1", INTERFACE_HELPERS),
    "database.dataediting.DatabaseEditableDataSourceBuilder": (
        "WrpNs_Database.WrpNs_DataEditing.WrpCs_Database_0B774D5F", calls("Build") + HELPERS),
    "database.dataediting.IDatabaseEditableDataSource": (
        "WrpNs_Database.WrpNs_DataEditing.WrpCs_IDatabas_034ABD6C", INTERFACE_HELPERS),
    "database.fromdefinition.FromDefinitionDataSourceBuilder": (
        "WrpNs_Database.WrpNs_FromDefinition.WrpCs_FromDefi_BCFE8935",
        calls("AddAttribute", "GeometryField", "IdentityAttribute", "Build") + HELPERS),
    "database.fromdefinition.IFromDefinitionDataSource": (
        "WrpNs_Database.WrpNs_FromDefinition.WrpCs_IFromDef_D404E4BA", calls("GetEmptyLayer") + INTERFACE_HELPERS),
    "database.fromdefinition.QueryableLayerExtension": (
        "WrpNs_Database.WrpNs_FromDefinition.WrpCs_Queryabl_79FC3807", STATIC_HELPERS),
    "postgis.PostGisDriver": ("WrpNs_PostGis.WrpCs_PostGisD_1536CBD2", calls("FromQuery", "FromDefinition") + HELPERS),
    "postgis.PostGisOptions": ("WrpNs_PostGis.WrpCs_PostGisO_1B9FF97A", ctor("PostGisOptions")),
    "sqlserver.SqlServerDriver": ("WrpNs_SqlServer.WrpCs_SqlServe_25B3AA5E", HELPERS),
    "sqlserver.SqlServerOptions": ("WrpNs_SqlServer.WrpCs_SqlServe_ABE7F9A9", ctor("SqlServerOptions")),
}, "WrpNs_Formats.")
table("formats.kml.specificfields.", {
    "IconInfo": ("WrpCs_IconInfo_5BDD3682", ctor("IconInfo", *rw("Href"))),
    "KmlGroundOverlayInfo": ("WrpCs_KmlGroun_3DC83356",
                             rw("Name", "Visibility", "Icon", "LatLonBox", "DrawOrder") + HELPERS),
    "KmlLatLonAltBox": ("WrpCs_KmlLatLo_1CB199D7", BOX),
    "KmlLatLonBox": ("WrpCs_KmlLatLo_35384B2E", BOX),
    "KmlLodSettings": ("WrpCs_KmlLodSe_8E2080E8",
                       rw("MinLodPixels", "MaxLodPixels", "MinFadeExtent", "MaxFadeExtent") + HELPERS),
    "KmlNetworkLinkInfo": ("WrpCs_KmlNetwo_44B4EBA9", rw("Link", "Region") + HELPERS),
    "KmlRegionInfo": ("WrpCs_KmlRegio_B2A0BAD5", rw("LatLonAltBox", "Lod", "Id") + HELPERS),
    "LinkInfo": ("WrpCs_LinkInfo_181235D1", rw("Href") + HELPERS),
}, "WrpNs_Formats.WrpNs_Kml.WrpNs_SpecificFields.")
table("formats.kml.styles.", {
    "KmlAbstractColorStyle": ("WrpCs_KmlAbstr_FB305F06", ctor("KmlAbstractColorStyle", *rw("Color", "ColorMode"))),
    "KmlBalloonStyle": ("WrpCs_KmlBallo_93BE0E98", ctor(
        "KmlBalloonStyle", *rw("BackgroundColor", "TextColor", "Text", "DisplayMode"))),
    "KmlCoordinate": ("WrpCs_KmlCoord_631D31E4", ctor("KmlCoordinate", *rw("X", "Y", "XUnits", "YUnits"))),
    "KmlFeatureStyle": ("WrpCs_KmlFeatu_62C8BF78", ctor(
        "KmlFeatureStyle", *rw("Line", "Polygon", "Icon", "Label", "Balloon", "List"))),
    "KmlIconResource": ("WrpCs_KmlIconR_E01BA7A5", ctor("KmlIconResource", *rw("Href"))),
    "KmlIconStyle": ("WrpCs_KmlIconS_FDD49B2F", ctor("KmlIconStyle", *rw("Scale", "Heading", "Resource", "HotSpot"))),
    "KmlItemIcon": ("WrpCs_KmlItemI_EF4B6B6A", ctor("KmlItemIcon", *rw("State", "SubState", "Href"))),
    "KmlLabelStyle": ("WrpCs_KmlLabel_380AD726", ctor("KmlLabelStyle", *rw("Scale"))),
    "KmlLineStyle": ("WrpCs_KmlLineS_A859668A", ctor("KmlLineStyle", *rw("Width"))),
    "KmlListStyle": ("WrpCs_KmlListS_9C03AE10", ctor(
        "KmlListStyle", *rw("ItemType", "BackgroundColor", "ItemIcons", "MaxSnippetLines"))),
    "KmlPolygonStyle": ("WrpCs_KmlPolyg_2ACDD875", ctor("KmlPolygonStyle", *rw("Fill", "Outline"))),
    "KmlColorModes": ("WrpCs_KmlColor_5C968783", ENUM_HELPERS),
    "KmlDisplayModes": ("WrpCs_KmlDispl_1B32E03B", ENUM_HELPERS),
    "KmlItemIconStates": ("WrpCs_KmlItemI_D3C3499E", ENUM_HELPERS),
    "KmlItemTypes": ("WrpCs_KmlItemT_0F93DC3D", ENUM_HELPERS),
    "KmlUnits": ("WrpCs_KmlUnits_F4859F7C", ENUM_HELPERS),
}, "WrpNs_Formats.WrpNs_Kml.WrpNs_Styles.")


# ---- the common formats package -------------------------------------------------------------------------
table("common.formats.", {
    "DelayedReadWriteStream": ("WrpCs_DelayedR_41397169", calls("Create") + HELPERS),
}, "WrpNs_Common.WrpNs_Formats.")
table("common.formats.wkb.", {
    "EWkbFlags": ("WrpCs_EWkbFlag_22CA5B78", ENUM_HELPERS),
    "WkbByteOrder": ("WrpCs_WkbByteO_7C966C43", ENUM_HELPERS),
    "WkbType": ("WrpCs_WkbType_88307F90", ENUM_HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_Wkb.")
table("common.formats.xml.", {
    "PurifyingXmlReader": ("WrpCs_Purifyin_ACDD9A03", HELPERS),
    "TrackingXmlReader": ("WrpCs_Tracking_82DAFC27", ctors("TrackingXmlReader") + calls("HasLineInfo")
                          + props("FileOffset", "LineNumber", "LinePosition") + HELPERS),
    "XmlIndex": ("WrpCs_XmlIndex_86CD0E27", props("Count") + HELPERS),
    "XmlIndex2": ("WrpCs_XmlIndex_D4268266", ctors("XmlIndex2") + calls(("Build", 2)) + props("Count", "OffsetsPos")
                  + HELPERS),
    "XmlName": ("WrpCs_XmlName_7781FAA9", ctors("XmlName") + calls("EqualsName") + props("LocalName") + HELPERS),
    "XmlNamespacesBuilder": ("WrpCs_XmlNames_A97FAEB7", STATIC_HELPERS),
    "XmlQualifiedNamespace": ("WrpCs_XmlQuali_3D17B513", ctors("XmlQualifiedNamespace") + rw("Prefix", "Uri") + HELPERS),
    "XmlReaderExtensions": ("WrpCs_XmlReade_77918A52", STATIC_HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_Xml.")
LEAF = calls(("Equals", 2), "ToString", "GetHashCode") + props("Value") + HELPERS
table("common.formats.wkt.", {
    "WktTokenType": ("WrpCs_WktToken_FB90F597", ENUM_HELPERS),
    "WktCompositeValue": ("WrpCs_WktCompo_F613816D",
                          calls(("GetCompositeValue", 4), ("TryGetCompositeValue", 3), ("Equals", 3), "GetString",
                                "GetDouble", "GetInteger", "GetOrDefaultInteger", "GetKeyword", "TryGetDouble",
                                "GetCompositeValueIndex", "ToString", "GetHashCode")
                          + props("Name", "Count") + ["btp_SqGetItem", "btp_SqGetItemNoCheck"] + HELPERS),
    "WktDateTime": ("WrpCs_WktDateT_11FAF829", ctors("WktDateTime") + LEAF),
    "WktKeyword": ("WrpCs_WktKeywo_91A55DBB", ctors("WktKeyword") + LEAF),
    "WktNumber": ("WrpCs_WktNumbe_0BF41649", ctors("WktNumber") + LEAF),
    "WktString": ("WrpCs_WktStrin_45528857", ctors("WktString") + LEAF),
    "WktToken": ("WrpCs_WktToken_03699DD8", ctors("WktToken", 2) + calls("IsKeywordWithText", "Equals")
                 + props("Type", "Text", "Position") + HELPERS),
    "WktTokenizer": ("WrpCs_WktToken_B7554E95", ctors("WktTokenizer") + calls("ExtractNextToken")
                     + props("CurrentToken") + HELPERS),
    "WktValue": ("WrpCs_WktValue_C3A04634", calls(("Equals", 2), "Create", "GetHashCode", "ToString") + props("Parent")
                 + HELPERS),
    "WktWriter": ("WrpCs_WktWrite_CF87E0B3", calls(("WriteNumber", 2), "WriteCompositeStart", "WriteCompositeEnd",
                                                   "WriteKeyword", "WriteString") + props("Options") + HELPERS),
    "WktWriterOptions": ("WrpCs_WktWrite_CF2989DA", ctors("WktWriterOptions")
                         + rw("UseSquareBrackets", "ForceUppercaseKeywords", "DisposeWriter") + HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_Wkt.")
AT = ["call_000_" + n for n in ("ReadRaw", "ReadCharacter", "ReadInteger", "ReadInteger64", "ReadNumber", "ReadDate",
                                 "ReadLogical", "ReadBinaryInteger", "IsNull", "WriteCharacter", "WriteInteger",
                                 "WriteInteger64", "WriteNumber", "WriteDate", "WriteLogical", "WriteBinaryInteger",
                                 "WriteBinaryInteger64", "WriteBinaryFloat", "WriteRawBytes", "WriteNull")]
table("common.formats.dbase.", {
    "DBase": ("WrpCs_DBase_C090C332", calls(("Open", 2), ("Create", 2), "Edit", "AddField") + AT
              + calls("AddRecord", "DeleteRecord", "IsRecordDeleted", "ReadFieldValue")
              + props("Fields", "Encoding", "RecordsCount") + HELPERS),
    "DBaseException": ("WrpCs_DBaseExc_9FAEA66B", ctors("DBaseException", 2) + HELPERS),
    "DBaseField": ("WrpCs_DBaseFie_AAA43266", ctors("DBaseField", 2)
                   + props("Name", "Type", "Length", "Decimals", "Offset") + HELPERS),
    "DBaseOptions": ("WrpCs_DBaseOpt_C8B5D577", ctors("DBaseOptions") + rw("WriteCodePageFile", "IsTrimLongData")
                     + HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_DBase.")
SEGMENT_FLAGS = ["IsEmpty", "IsPoint", "IsLine", "IsCircular", "CenterTo", "CenterFrom", "IsCounterClockwise",
                 "IsMinor", "IsComplete"]
table("common.formats.gdbtable.", {
    "GdbCurveSegmentType": ("WrpCs_GdbCurve_52327803", ENUM_HELPERS),
    "GdbFieldType": ("WrpCs_GdbField_CC309A6B", ENUM_HELPERS),
    "GdbTableShapeType": ("WrpCs_GdbTable_674E6A6C", ENUM_HELPERS),
    "GdbTableVersion": ("WrpCs_GdbTable_FADC5369", ENUM_HELPERS),
    "GdbBezierSegment": ("WrpCs_GdbBezie_AEE6BE9C", ctors("GdbBezierSegment") + props("SegmentType")
                         + rw("C1", "C2") + HELPERS),
    "GdbBinaryReaderExtensions": ("WrpCs_GdbBinar_8EE02D8C", STATIC_HELPERS),
    "GdbBinaryWriterExtensions": ("WrpCs_GdbBinar_4CB1F05F", STATIC_HELPERS),
    "GdbCircularArcSegment": ("WrpCs_GdbCircu_B42695F5", ctors("GdbCircularArcSegment") + props("SegmentType")
                              + rw("Coordinate", "CoordinateIsInterior", "IsEmpty", "IsLine", "IsPoint", "IsMinor",
                                   "IsCounterClockwise") + HELPERS),
    "GdbCurveSegment": ("WrpCs_GdbCurve_BAA65561", rw("StartPointIndex") + props("SegmentType") + HELPERS),
    "GdbEllipticArcSegment": ("WrpCs_GdbEllip_3743667D", ctors("GdbEllipticArcSegment") + props("SegmentType")
                              + rw("Center", "Angle", "AngleDelta", "Rotation", "SemiMajorRadius", "MinorMajorRatio",
                                   *SEGMENT_FLAGS) + HELPERS),
    "GdbFieldDescription": ("WrpCs_GdbField_1272D393", ctors("GdbFieldDescription") + rw("Name", "Alias")
                            + props("FieldType") + rw("IsNullable", "DefaultValue", "Width") + HELPERS),
    "GdbMultiPartShape": ("WrpCs_GdbMulti_4F2BF491", ctors("GdbMultiPartShape")
                          + rw("PartsSizes", "XY", "Z", "M", "Curves") + props("HasZ", "HasM", "HasCurves") + HELPERS),
    "GdbMultiPointShape": ("WrpCs_GdbMulti_241C580D", ctors("GdbMultiPointShape") + rw("XY", "Z", "M")
                           + props("HasZ", "HasM") + HELPERS),
    "GdbPointShape": ("WrpCs_GdbPoint_1D7D3A92", ctors("GdbPointShape") + props("HasZ", "HasM")
                      + rw("X", "Y", "Z", "M") + HELPERS),
    "GdbShape": ("WrpCs_GdbShape_2934A8E4", props("HasZ", "HasM") + rw("BoundingBox") + HELPERS),
    "GdbShapeFieldDescription": ("WrpCs_GdbShape_A5D141BC", ctors("GdbShapeFieldDescription")
                                 + rw("HasZ", "HasM", "SrsWkt", "XOrigin", "YOrigin", "XYScale", "MOrigin", "MScale",
                                      "ZOrigin", "ZScale", "XYTolerance", "MTolerance", "ZTolerance")
                                 + props("BoundingBox") + ["getsa_UnknownSrsString"] + HELPERS),
    "GdbTableException": ("WrpCs_GdbTable_67407DE5", ctors("GdbTableException", 2) + HELPERS),
    "GdbTableFile": ("WrpCs_GdbTable_2E9DA51E", calls(("Open", 2), ("Create", 2), "IsValidFieldName", "AddField",
                                                      "HasField", "IsValidAndUnqiueFieldName", "ReadRow", "ReadRowAt",
                                                      "DeleteRow", "DeleteRowAt", "CreateRow", "AddRow", "UpdateRow")
                     + props("IsDirty", "GdbTableVersion", "Count") + rw("ShapeType")
                     + props("Fields", "ShapeField", "ObjectIdField", "NextRowId") + HELPERS),
    "GdbTableIndexFile": ("WrpCs_GdbTable_8884D152", calls(("Open", 2), ("Create", 2), "IsBlockPresent", "Add",
                                                           "Delete", "GetOffset")
                          + props("NumberOfOffsetsInBlock", "LastRowId", "NextRowId", "BlocksCount") + HELPERS),
    "GdbTableRowReader": ("WrpCs_GdbTable_770E650B", calls("SkipField", *["Read" + n for n in (
        "Int16", "Int32", "Float32", "Float64", "Raster", "String", "Xml", "Guid", "GlobalId", "DateTime", "Binary",
        "Shape")]) + props("Table", "RowId", "FieldDescription", "HasField", "IsFieldNull") + HELPERS),
    "GdbTableRowWriter": ("WrpCs_GdbTable_A5FB4742", calls("WriteNull", *["Write" + n for n in (
        "Int16", "Int32", "Float32", "Float64", "String", "DateTime", "Shape", "Xml", "Binary", "GlobalId", "Guid")])
        + props("HasField", "FieldDescription") + HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_GdbTable.")

# ---- painting, labeling and labeling along lines -----------------------------------------------------------
ENGINE_CALLS = calls("Close", "StartNewLayer", "UpdateState", "DrawEllipse", "DrawShape", "DrawCharacters", "DrawText",
                     "DrawImage", "MeasureText", "MeasureTextCharacters", "DrawRectangle", "DrawPolyline")
BRUSH_CALLS = calls("GetHashCode", "Equals")
table("painting.", {
    "BrushStyle": ("WrpCs_BrushSty_664EC303", ENUM_HELPERS),
    "PenCapStyle": ("WrpCs_PenCapSt_19C2FF8B", ENUM_HELPERS),
    "PenLineJoin": ("WrpCs_PenLineJ_08AAFF40", ENUM_HELPERS),
    "PenStyle": ("WrpCs_PenStyle_E3D2D2DB", ENUM_HELPERS),
    "PaintEngine": ("WrpCs_PaintEng_035BB9A2", ENGINE_CALLS + props("RoundedWidth", "RoundedHeight") + HELPERS),
    "PaintEngineOptions": ("WrpCs_PaintEng_C32FAE61", ctors("PaintEngineOptions") + calls("Clone")
                           + rw("Width", "Height", "Resolution", "BackgroundColor") + HELPERS),
    "PaintEngineState": ("WrpCs_PaintEng_840A922D", ctors("PaintEngineState") + calls(("Rotate", 2), "Translate", "Scale")
                         + rw("Pen", "Brush", "Font", "Transformation")
                         + props("IsDirty", "IsPenDirty", "IsBrushDirty", "IsFontDirty", "IsTransfromationDirty")
                         + HELPERS),
    "PaintEngines": ("WrpCs_PaintEng_F0E0796A", calls("GSvg", "Svg", "Png", "Bmp", "Jpeg") + STATIC_HELPERS),
    "PaintLayerOptions": ("WrpCs_PaintLay_36B08374", calls("WithOpacity", "WithScale", "AllowCrispEdges", "Clone",
                                                           "NearlyEqual")
                          + props("Opacity", "ScaleX", "ScaleY", "CrispEdges") + ["getsa_ByDefault"] + HELPERS),
    "Painter": ("WrpCs_Painter_8A08F341", ctors("Painter") + calls(
        ("StartNewLayer", 2), ("Translate", 2), ("Rotate", 2), "Scale", "DrawEllipse", "DrawLine", "DrawPolyline",
        "DrawRectangle", "DrawShape", "DrawText", "DrawCharacters", "DrawImage", "MeasureText", "MeasureTextCharacters")
        + rw("Pen", "Brush", "Font", "Tranformation") + props("RoundedWidth", "RoundedHeight") + HELPERS),
    "PainterBrush": ("WrpCs_PainterB_4C870384", BRUSH_CALLS + HELPERS),
    "PainterPen": ("WrpCs_PainterP_F1C8E9B7", ctors("PainterPen", 3) + calls("Equals")
                   + props("Color", "Width", "Style", "LineJoin", "CapStyle", "DashPattern", "DashOffset")
                   + ["getsa_NoPen"] + HELPERS),
    "PainterPenOptions": ("WrpCs_PainterP_E19ECFEE", ctors("PainterPenOptions") + rw(
        "Color", "Width", "Style", "LineJoin", "CapStyle", "DashPattern", "DashOffset") + HELPERS),
    "PaintingExtensions": ("WrpCs_Painting_8F94E3D5", calls("CustomizeBackgroundToWhite") + STATIC_HELPERS),
    "PlacedCharacter": ("WrpCs_PlacedCh_89AB50BB", ctors("PlacedCharacter") + rw("Symbol", "BottomLeft", "Rotate")
                        + HELPERS),
    "PolylinesShape": ("WrpCs_Polyline_CF07A56D", ctors("PolylinesShape") + calls("AddRectangle", "AddPolyline")
                       + props("Polylines") + HELPERS),
    "SolidPainterBrush": ("WrpCs_SolidPai_5107D5C4", ctors("SolidPainterBrush", 2) + BRUSH_CALLS
                          + props("Color", "Style") + ["getsa_NoBrush"] + HELPERS),
    "StrokeTemplates": ("WrpCs_StrokeTe_1055AB72", ctors("StrokeTemplates") + calls("IsEqualPattern")
                        + ["getsa_%sMultipliers" % n for n in ("Dot", "Dash", "DashDot", "DashDotDot")] + HELPERS),
    "SvgGeometryOptions": ("WrpCs_SvgGeome_D760B2A4", ctors("SvgGeometryOptions") + rw("BackgroundColor") + HELPERS),
    "SvgOptions": ("WrpCs_SvgOptio_F52D2301", ctors("SvgOptions") + rw(
        "Width", "Height", "ViewBox", "BackgroundColor", "PixelHeight", "PixelWidth") + HELPERS),
    "SvgTextureBrush": ("WrpCs_SvgTextu_F448F477", ctors("SvgTextureBrush") + BRUSH_CALLS + props("UrlPatternId")
                        + HELPERS),
    "SystemDrawingAdapter": ("WrpCs_SystemDr_B53E01F7", calls(
        "ConvertBrush", "ConvertPen", "ConvertShape", "ConvertTransformation", "ConvertCoordinate", "GetCellAscent",
        "GetCellDescent", "FontDesignUnitsToPixels", "MeasureText") + ["getsa_StringFormat"] + STATIC_HELPERS),
    "SystemDrawingPaintEngine": ("WrpCs_SystemDr_26033F13", calls(
        "StartNewLayer", "Close", "UpdateState", "DrawEllipse", "DrawShape", "DrawText", "DrawImage", "DrawCharacters",
        "MeasureText", "MeasureTextCharacters") + props("RoundedWidth", "RoundedHeight") + HELPERS),
    "SystemDrawingTextureBrush": ("WrpCs_SystemDr_23511925", ctors("SystemDrawingTextureBrush") + BRUSH_CALLS
                                  + props("Brush") + HELPERS),
}, "WrpNs_Painting.")
table("labeling.", {
    "ILabelStyle": ("WrpCs_ILabelSt_53D452C6", calls("MeasureText", "MeasureTextCharacters") + INTERFACE_HELPERS),
    "Label": ("WrpCs_Label_4DADCCC0", ctors("Label") + props("Text", "Style", "PossiblePositions", "Priority")
              + HELPERS),
    "LabelPosition": ("WrpCs_LabelPos_7C72DEFA", props("BoundingRectangle", "Cost") + HELPERS),
    "LabelPositionIntersector": ("WrpCs_LabelPos_24F498EC", calls("Intersects") + STATIC_HELPERS),
    "LabelsIndex": ("WrpCs_LabelsIn_B8F2321E", ctors("LabelsIndex") + calls("AddLabel", "HasIntersections")
                    + props("Count", "Labels") + HELPERS),
    "LabelsPlacer": ("WrpCs_LabelsPl_DF99156D", ctors("LabelsPlacer", 2) + calls(("AddLabelToPlace", 2), "PlaceLabels")
                     + HELPERS),
    "PlacedLabel": ("WrpCs_PlacedLa_8284A69D", ctors("PlacedLabel") + props("Label", "Position") + HELPERS),
    "SimpleLabelPosition": ("WrpCs_SimpleLa_12A69B31", ctors("SimpleLabelPosition") + props(
        "BoundingRectangle", "Cost", "BottomLeft", "Rotation", "BoundingTetragon") + HELPERS),
    "Tetragon": ("WrpCs_Tetragon_8312B58E", ctors("Tetragon", 3) + calls("Translate", "Intersects")
                 + props("C0", "C1", "C2", "C3", "Angle", "BoundingRectangle") + HELPERS),
}, "WrpNs_Labeling.")
table("labeling.line.", {
    "CompoundLabelPosition": ("WrpCs_Compound_CDBD1F6D", ctors("CompoundLabelPosition")
                              + props("Parts", "BoundingRectangle", "Cost") + HELPERS),
    "CurvedLinePlacer": ("WrpCs_CurvedLi_2F5F87B2", ctors("CurvedLinePlacer") + calls("AccumulateCandidates") + HELPERS),
    "IAlongLinePlacer": ("WrpCs_IAlongLi_BE74E2E5", calls("AccumulateCandidates") + INTERFACE_HELPERS),
    "LineGeometryUtils": ("WrpCs_LineGeom_60587B92", calls("NormalizedAngle", "Angle", "AngleAnti",
                                                           "FindLineCircleIntersection") + STATIC_HELPERS),
    "LinePlacerContext": ("WrpCs_LinePlac_4B80E2EA", ctors("LinePlacerContext") + rw(
        "CandidatesLimit", "LabelWidth", "LabelHeight", "MaxAngleInside", "MaxAngleOutside", "LineOffset") + HELPERS),
    "MeasuredLine": ("WrpCs_Measured_19E613CB", ctors("MeasuredLine") + calls("GetPointByDistance", "GetSegmentIndex")
                     + props("Line", "SegmentLengths", "DistanceToSegment", "MiddleOfLine", "IsClosed",
                             "TotalLineLength") + HELPERS),
    "MeasuredLineSegment": ("WrpCs_Measured_BA60D2E5", ctors("MeasuredLineSegment") + props(
        "Angle", "AlongLineStart", "AlongLineEnd", "AlongLineCenter", "Length") + HELPERS),
    "ParallelLinePlacer": ("WrpCs_Parallel_7F4E36B7", ctors("ParallelLinePlacer") + calls("AccumulateCandidates")
                           + HELPERS),
    "StraightenSegments": ("WrpCs_Straight_AE00D82F", ctors("StraightenSegments") + props("Segments", "LongestLength")
                           + HELPERS),
    "SymbolTetragon": ("WrpCs_SymbolTe_353B2460", ctors("SymbolTetragon") + calls("Translate")
                       + props("Angle", "SymbolIndex", "Tetragon") + HELPERS),
}, "WrpNs_Labeling.WrpNs_Line.")


# ---- the MapInfo package -----------------------------------------------------------------------------------
def graphical(name, *settable):
    """A graphical object: constructor, typed and any-object equality, hash, kind, its settable properties."""
    return ctors(name) + calls(("Equals", 2), "GetHashCode") + props("GraphicalObjectType") + rw(*settable) + HELPERS


def style(name, *getters):
    return ctors(name, 2) + calls("Equals") + props(*getters) + HELPERS


USES["common.formats.mapinfo.graphicalobjects.None"] = \
    'getattr(tt.common.formats.mapinfo.graphicalobjects, "None")._type_of()'
table("common.formats.mapinfo.", {
    "Column": ("WrpCs_Column_049D6E78", ctors("Column") + calls("GetType") + rw("Name", "ColumnType", "Width",
                                                                                  "Precision") + HELPERS),
    "ColumnType": ("WrpCs_ColumnTy_CCB38377", ENUM_HELPERS),
    "MapInfoSizes": ("WrpCs_MapInfoS_E66E86ED", ctors("MapInfoSizes") + ["getsa_" + n for n in (
        "HeaderSize", "ObjectsHeader", "CoordinateHeader", "UncompressedCoordinate", "CompressedCoordinate",
        "SegmentHeader", "SegmentHeader450")] + HELPERS),
    "MapInfoException": ("WrpCs_MapInfoE_8F2FFE47", ctors("MapInfoException", 2) + HELPERS),
    "CoordinateSystem": ("WrpCs_Coordina_F58FBEB1", ctors("CoordinateSystem") + props(
        "ProjectionId", "ProjectionParameters", "UnitId", "Datum", settable={"ProjectionId", "UnitId"}) + HELPERS),
    "Datum": ("WrpCs_Datum_135AE437", ctors("Datum") + rw(
        "Id", "HasDatumParameters", "EllipsoidId", "ShiftX", "ShiftY", "ShiftZ", "RotationX", "RotationY",
        "RotationZ", "Scale", "PrimeMeridian") + HELPERS),
    "UnitId": ("WrpCs_UnitId_89A23204", ENUM_HELPERS),
    "IDataRow": ("WrpCs_IDataRow_3904285E", calls(
        "IsNull", "ReadCharacter", "ReadInteger", "ReadSmallInteger", "ReadLargeInteger", "ReadDecimal", "ReadFloat",
        "ReadDateTime", "ReadDate", "ReadTime", "ReadLogical") + props("RowNumber", "FieldsCount") + INTERFACE_HELPERS),
    "IDataRowsFile": ("WrpCs_IDataRow_1C3CB0A5", INTERFACE_HELPERS),
    "IGraphcialObjectsFile": ("WrpCs_IGraphci_805CC7B3", props("CommonGraphicalObjectsType") + INTERFACE_HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo.")
table("common.formats.mapinfo.styling.", {
    "Brush": ("WrpCs_Brush_A820A035", style("Brush", "Pattern", "ForeColor", "BackColor")),
    "Color": ("WrpCs_Color_4B84F24F", style("Color", "Red", "Green", "Blue")),
    "Pen": ("WrpCs_Pen_D5CF7AD2", style("Pen", "Width", "Pattern", "Color")),
    "Symbol": ("WrpCs_Symbol_7022F5BD", style("Symbol", "Shape", "Color", "Size")),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo.WrpNs_Styling.")
table("common.formats.mapinfo.graphicalobjects.", {
    "GraphicalObjectType": ("WrpCs_Graphica_9FAA957A", ENUM_HELPERS),
    "GraphicalObject": ("WrpCs_Graphica_A7B36481", calls("Equals", "GetHashCode") + props("GraphicalObjectType")
                        + HELPERS),
    "None": ("WrpCs_None_0B3A7E4F", calls(("Equals", 2), "GetHashCode") + props("GraphicalObjectType")
             + ["getsa_Instance"] + HELPERS),
    "Point": ("WrpCs_Point_4D6700AE", graphical("Point", "Coordinate", "Symbol", "SymbolId")),
    "MultiPoint": ("WrpCs_MultiPoi_74E1E654", graphical("MultiPoint", "Coordinates", "Symbol")),
    "Line": ("WrpCs_Line_1F28F317", graphical("Line", "Start", "End", "Pen")),
    "Text": ("WrpCs_Text_F479A4D0", graphical("Text", "TextString", "Coordinate1", "Coordinate2")),
    "GraphicalCollection": ("WrpCs_Graphica_24301122", graphical("GraphicalCollection", "Elements")),
    "Arc": ("WrpCs_Arc_E99BB374", graphical("Arc", "EllipseCoordinate1", "EllipseCoordinate2", "StartAngle",
                                            "EndAngle", "Pen")),
    "Ellipse": ("WrpCs_Ellipse_E3CA2F39", graphical("Ellipse", "Coordinate1", "Coordinate2", "Pen", "Brush")),
    "Rectangle": ("WrpCs_Rectangl_689CAF1E", graphical("Rectangle", "Coordinate1", "Coordinate2", "Pen", "Brush")),
    "RoundedRectangle": ("WrpCs_RoundedR_F3360A52", graphical("RoundedRectangle", "Coordinate1", "Coordinate2",
                                                              "XRadius", "YRadius", "Pen", "Brush")),
    "Polyline": ("WrpCs_Polyline_E5296A81", graphical("Polyline", "Lines", "Pen", "Smooth")),
    "Polygon": ("WrpCs_Polygon_4D0B07CE", ctors("Polygon") + calls("Equals") + rw("ExteriorRing", "InteriorRings")
                + HELPERS),
    "Region": ("WrpCs_Region_994AB466", graphical("Region", "Polygons", "Pen", "Brush", "Center")),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo.WrpNs_GraphicalObjects.")
table("common.formats.mapinfo.interchangeformat.", {
    "MifTokenType": ("WrpCs_MifToken_B4E86040", ENUM_HELPERS),
    "MifToken": ("WrpCs_MifToken_BC239FFD", ctors("MifToken") + calls("Number", "String", "Keyword", "IsKeyword",
                                                                      "Equals") + props("TokenType", "Text")
                 + ["getsa_" + n for n in ("Eof", "Open", "Close", "Comma", "Newline")] + HELPERS),
    "MifTokenizer": ("WrpCs_MifToken_18785FAD", ctors("MifTokenizer", 2) + calls(
        ("ReadToken", 2), "Seek", "ReadDouble", "ReadInt", "ReadChar", "ReadString", "ReadKeyword", "SkipToNewLine",
        "PeekToken") + props("LineNumber", "Position", "Encoding", settable={"Encoding"}) + HELPERS),
    "MidReader": ("WrpCs_MidReade_D8B988BF", ctors("MidReader", 2) + HELPERS),
    "MifReader": ("WrpCs_MifReade_0AD5C560", ctors("MifReader", 2) + props(
        "Version", "CharsetEncoding", "Delimiter", "CoordinateSystem", "Columns", "CommonGraphicalObjectsType")
        + HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo.WrpNs_InterchangeFormat.")
table("common.formats.mapinfo.tabformat.", {
    "DatReader": ("WrpCs_DatReade_D4045CBC", calls(("OpenNative", 2), ("OpenDbf", 2)) + HELPERS),
    "TabFileData": ("WrpCs_TabFileD_89DF480F", calls(("Read", 2)) + props(
        "Fields", "TableEncoding", "CoordinateSystem", "TableType") + HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo.WrpNs_TabFormat.")
table("common.formats.mapinfo.tabformat.map.", {
    "MapObjectTypeCodes": ("WrpCs_MapObjec_05916EA8", ENUM_HELPERS),
    "MapBlockTypes": ("WrpCs_MapBlock_D49635CD", ["getsa_" + n for n in (
        "RawBin", "Header", "SpatialIndex", "Objects", "Coordinates", "Garbage", "Tool")] + STATIC_HELPERS),
    "MapHeaderConst": ("WrpCs_MapHeade_94D1EFF3", ["getsa_" + n for n in (
        "MapVersion", "TabVersion", "FileMagicNumber", "HeaderObjectSizes")] + STATIC_HELPERS),
    "MapHeader": ("WrpCs_MapHeade_11273B82", ctors("MapHeader") + rw("MapFileVersion", "BlockSize")
                  + props("FirstBlockSize") + rw("CoordinateSystemToDistanceUnits") + props("BoundingBox")
                  + rw("FirstIndexBlockPosition", "FirstGarbageBlockPosition", "FirstToolBlockPosition", "PointsCount",
                       "LinesCount", "RegionsCount", "TextsCount", "MaximalCoordinatesBufferSize", "DistanceUnitsCode",
                       "MaximalSpatialIndexDepth", "CoordinatePrecision", "ReflectXAxisCoordinate",
                       "ObjectsLengthArrayId", "PensCount", "BrushesCount", "SymbolsCount", "FontsCount",
                       "ToolBlocksCount")
                  + props("CoordinateSystem", "Transform", settable={"Transform"}) + HELPERS),
    "MapTransform": ("WrpCs_MapTrans_1A8957F2", ctors("MapTransform") + calls("Apply", "ToIntCoordinate") + props(
        "CoordinatesOriginQuadrant", "CoordinatesOriginQuadrantByte", "XDisplacement", "YDisplacement", "XScale",
        "YScale") + HELPERS),
    "MapReader": ("WrpCs_MapReade_FB66231E", ctors("MapReader", 2) + props("CoordinateSystem",
                                                                           "CommonGraphicalObjectsType") + HELPERS),
    "MapObjectsHeader": ("WrpCs_MapObjec_DF8680AC", ctors("MapObjectsHeader") + rw(
        "Identifier", "UsedBytesCount", "CenterX", "CenterY", "LastCoordinateBlock", "FirstCoordinateBlock") + HELPERS),
    "MapCoordinatesSection": ("WrpCs_MapCoord_A6DC85BD", ctors("MapCoordinatesSection", 2)
                              + props("CoordinatesCount", "HolesCount") + HELPERS),
}, "WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo.WrpNs_TabFormat.WrpNs_Map.")


# ---- rendering -------------------------------------------------------------------------------------------
RW = "WrpNs_Rendering."
SYM, LAB, COL, FMT = RW + "WrpNs_Symbolizers.", RW + "WrpNs_Labelings.", RW + "WrpNs_Colorizers.", RW + "WrpNs_Formats."
table("rendering.", {
    "Map": (RW + "WrpCs_Map_F350FA7A", ctors("Map", 2) + calls(("Add", 9), ("Render", 2)) + rw(
        "Extent", "Padding", "Width", "Height", "Resolution", "BackgroundColor", "SpatialReferenceSystem") + HELPERS),
    "MapLayer": (RW + "WrpCs_MapLayer_10D4F22B", rw("Opacity") + HELPERS),
    "VectorMapLayer": (RW + "WrpCs_VectorMa_B1CB7D68", ["ctor_%03d_VectorMapLayer" % i for i in range(7)] + calls(
        ("ImportSld", 2)) + ["call_000_ImportSldFromString", "get_FeaturesSequence"] + rw("Symbolizer", "Labeling")
        + HELPERS),
    "RasterMapLayer": (RW + "WrpCs_RasterMa_ABE768BA", ["ctor_000_RasterMapLayer"] + rw("Colorizer", "Resampling")
                       + HELPERS),
    "Measurement": (RW + "WrpCs_Measurem_D5792BD7", ["ctor_000_Measurement", "ctor_001_Measurement"] + [
        "call_000_" + n for n in ("Pixels", "Points", "Millimeters", "Inches", "MapUnits", "MetersOnEarth")] + [
        "get_Value", "get_Unit", "getsa_Zero"] + HELPERS),
    "RasterMapResampling": (RW + "WrpCs_RasterMa_A48CCC0C", ["ctor_000_RasterMapResampling"] + rw("Width", "Height")
                            + HELPERS),
    "Renderer": (RW + "WrpCs_Renderer_5AAC7EDE", calls(("Render", 2)) + HELPERS),
    "Renderers": (RW + "WrpCs_Renderer_D126520E", ["getsa_Svg", "getsa_Png", "getsa_Jpeg", "getsa_Bmp", "btp_TypeOf"]),
    "formats.bmp.BmpRenderer": (FMT + "WrpNs_Bmp.WrpCs_BmpRende_52933E61", HELPERS),
    "formats.jpeg.JpegRenderer": (FMT + "WrpNs_Jpeg.WrpCs_JpegRend_A2F16F2E", HELPERS),
    "formats.png.PngRenderer": (FMT + "WrpNs_Png.WrpCs_PngRende_D296D567", HELPERS),
    "formats.svg.SvgRenderer": (FMT + "WrpNs_Svg.WrpCs_SvgRende_9230099F", HELPERS),
    "symbolizers.VectorSymbolizer": (SYM + "WrpCs_VectorSy_63B332B2", ["getsa_Null"] + HELPERS),
    "symbolizers.NullVectorSymbolizer": (SYM + "WrpCs_NullVect_E041CD29", ["getsa_Instance"] + HELPERS),
    "symbolizers.MixedGeometrySymbolizer": (SYM + "WrpCs_MixedGeo_65E207EB", ["ctor_000_MixedGeometrySymbolizer"] + rw(
        "PointSymbolizer", "LineSymbolizer", "PolygonSymbolizer") + HELPERS),
    "symbolizers.GeometryGenerator": (SYM + "WrpCs_Geometry_611B3B97", ["ctor_000_GeometryGenerator"] + rw(
        "Symbolizer") + HELPERS),
    "symbolizers.SimpleLine": (SYM + "WrpCs_SimpleLi_183DFD8C", ["ctor_000_SimpleLine", "ctor_001_SimpleLine",
                                                                "call_000_Clone"] + rw(
        "Color", "Width", "LineJoin", "Style", "DashPattern", "DashOffset", "CapStyle", "Offset") + HELPERS),
    "symbolizers.SimpleFill": (SYM + "WrpCs_SimpleFi_01495FD1", ["ctor_000_SimpleFill", "ctor_001_SimpleFill",
                                                                "call_000_Clone"] + rw(
        "FillColor", "StrokeColor", "StrokeWidth", "StrokeLineJoin", "StrokeStyle", "StrokeDashPattern",
        "StrokeDashOffset", "FillStyle", "HorizontalOffset", "VerticalOffset") + HELPERS),
    "symbolizers.SimpleMarker": (SYM + "WrpCs_SimpleMa_543C5955", ["ctor_000_SimpleMarker", "ctor_001_SimpleMarker",
                                                                  "call_000_Clone"] + rw(
        "FillColor", "Size", "StrokeColor", "StrokeWidth", "StrokeLineJoin", "StrokeStyle", "StrokeDashPattern",
        "StrokeDashOffset", "ShapeType", "HorizontalAnchorPoint", "VerticalAnchorPoint", "HorizontalOffset",
        "VerticalOffset", "Rotation") + HELPERS),
    "symbolizers.LayeredSymbolizer": (SYM + "WrpCs_LayeredS_28DCC2F5", [
        "ctor_000_LayeredSymbolizer", "ctor_001_LayeredSymbolizer", "call_000_Add"] + rw("RenderingOrder") + HELPERS),
    "symbolizers.RuleBasedSymbolizer": (SYM + "WrpCs_RuleBase_F5DB23E6", [
        "ctor_000_RuleBasedSymbolizer", "call_000_AddElseRule", "call_000_Add"] + HELPERS),
    "symbolizers.Rule": (SYM + "WrpCs_Rule_864EEFBD", ["call_000_CreateElseRule", "get_IsElseRule", "get_IsFilterRule",
                                                       "get_Symbolizer"] + HELPERS),
    "symbolizers.MarkerCluster": (SYM + "WrpCs_MarkerCl_4091CA22", ["ctor_000_MarkerCluster", "ctor_001_MarkerCluster"]
                                  + rw("Marker", "NestedMarker") + HELPERS),
    "symbolizers.MarkerLine": (SYM + "WrpCs_MarkerLi_447D9F11", ["ctor_000_MarkerLine", "ctor_001_MarkerLine"] + rw(
        "Marker", "Interval", "OffsetAlongLine", "Offset", "RotateMarkers") + HELPERS),
    "symbolizers.MarkerPatternFill": (SYM + "WrpCs_MarkerPa_AD9B9431", [
        "ctor_000_MarkerPatternFill", "ctor_001_MarkerPatternFill"] + rw(
        "Marker", "HorizontalInterval", "VerticalInterval", "HorizontalDisplacement", "VerticalDisplacement")
        + HELPERS),
    "symbolizers.RasterImageMarker": (SYM + "WrpCs_RasterIm_76D708A0", [
        "ctor_000_RasterImageMarker", "ctor_001_RasterImageMarker", "ctor_002_RasterImageMarker", "call_000_Clone"]
        + rw("Width", "Height", "Opacity", "HorizontalAnchorPoint", "VerticalAnchorPoint", "HorizontalOffset",
             "VerticalOffset", "Rotation") + HELPERS),
    "labelings.Labeling": (LAB + "WrpCs_Labeling_92136AAD", ["getsa_Null"] + HELPERS),
    "labelings.NullLabeling": (LAB + "WrpCs_NullLabe_E134F78B", ["getsa_Instance"] + HELPERS),
    "labelings.SimpleLabeling": (LAB + "WrpCs_SimpleLa_8CFACCED", [
        "ctor_000_SimpleLabeling", "ctor_001_SimpleLabeling", "ctor_002_SimpleLabeling", "call_000_Clone"] + rw(
        "LabelAttribute", "FontFamily", "FontStyle", "FontSize", "FontColor", "HaloSize", "HaloColor",
        "MultipartMode", "Placement", "Priority") + HELPERS),
    "labelings.LabelPlacement": (LAB + "WrpCs_LabelPla_63F4C67D", ["call_000_Clone"] + HELPERS),
    "labelings.PointLabelPlacement": (LAB + "WrpCs_PointLab_97E7E202", [
        "ctor_000_PointLabelPlacement", "ctor_001_PointLabelPlacement", "call_000_Clone"] + rw(
        "HorizontalAnchorPoint", "VerticalAnchorPoint", "HorizontalOffset", "VerticalOffset", "Rotation") + HELPERS),
    "labelings.LineLabelPlacement": (LAB + "WrpCs_LineLabe_BDFD634E", [
        "ctor_000_LineLabelPlacement", "ctor_001_LineLabelPlacement", "call_000_Clone"] + rw(
        "Offset", "Alignment", "MaxAngleDelta") + HELPERS),
    "labelings.LabelingRule": (LAB + "WrpCs_Labeling_BCCDDA91", [
        "call_000_CreateElseRule", "get_IsElseRule", "get_IsFilterRule", "get_Labeling"] + HELPERS),
    "labelings.RuleBasedLabeling": (LAB + "WrpCs_RuleBase_4506165B", [
        "ctor_000_RuleBasedLabeling", "call_000_AddElseRule", "call_000_Add"] + HELPERS),
    "colorizers.RasterColorizer": (COL + "WrpCs_RasterCo_015C704C", ["getsa_Null"] + HELPERS),
    "colorizers.NullColorizer": (COL + "WrpCs_NullColo_59C337D8", ["getsa_Instance"] + HELPERS),
    "colorizers.MultiBandColor": (COL + "WrpCs_MultiBan_0653CF2C", ["ctor_000_MultiBandColor"] + rw(
        "AlphaBand", "RedBand", "GreenBand", "BlueBand") + HELPERS),
    "colorizers.SingleBandColor": (COL + "WrpCs_SingleBa_ADD376D2", ["ctor_000_SingleBandColor"] + rw("GrayBand")
                                   + HELPERS),
    "colorizers.BandColor": (COL + "WrpCs_BandColo_1F77C513", ["ctor_000_BandColor"] + rw("BandIndex", "Min", "Max")
                             + HELPERS),
    "sld.SldImportOptions": (RW + "WrpNs_Sld.WrpCs_SldImpor_6C9EC0EC", ["ctor_000_SldImportOptions"] + rw(
        "LoadInternetResources") + HELPERS),
    "CapStyle": (RW + "WrpCs_CapStyle_0A9B0AD3", ENUM_HELPERS),
    "FillStyle": (RW + "WrpCs_FillStyl_D792936F", ENUM_HELPERS),
    "LineJoin": (RW + "WrpCs_LineJoin_4BFB748F", ENUM_HELPERS),
    "StrokeStyle": (RW + "WrpCs_StrokeSt_5C91F00B", ENUM_HELPERS),
    "Unit": (RW + "WrpCs_Unit_A92652F6", ENUM_HELPERS),
    "labelings.FontStyle": (LAB + "WrpCs_FontStyl_E8C76082", ENUM_HELPERS),
    "labelings.LineLabelAlignment": (LAB + "WrpCs_LineLabe_CBFC7D56", ENUM_HELPERS),
    "labelings.MultipartMode": (LAB + "WrpCs_Multipar_D12F1B8D", ENUM_HELPERS),
    "symbolizers.HorizontalAnchor": (SYM + "WrpCs_Horizont_77B67462", ENUM_HELPERS),
    "symbolizers.MarkerShapeType": (SYM + "WrpCs_MarkerSh_55139C0D", ENUM_HELPERS),
    "symbolizers.RenderingOrder": (SYM + "WrpCs_Renderin_FC205898", ENUM_HELPERS),
    "symbolizers.VerticalAnchor": (SYM + "WrpCs_Vertical_B3C0A067", ENUM_HELPERS),
})

# ---- geotools and its leaf modules -------------------------------------------------------------------------
def options(name, *props):
    """An options class: its constructor, clone and read-write properties."""
    return ctors(name) + calls("Clone") + rw(*props) + HELPERS


table("geotools.", {
    "GeneratorPlaces": ("WrpCs_Generato_E09F3C8C", ENUM_HELPERS),
    "GeneratorTiles": ("WrpCs_Generato_976BC9FA", calls(("GenerateTiles", 4)) + STATIC_HELPERS),
    "GeneratorTilesRenderOptions": ("WrpCs_Generato_C5AE91C9", ctors("GeneratorTilesRenderOptions") + rw(
        "TileSize", "TileNameTemplate", "BackgroundColor", "GeometrySymbolizer") + HELPERS),
    "GeoGenerator": ("WrpCs_GeoGener_75F4C22D",
                     calls("ProducePoints", "ProduceLines", "ProducePolygons", "ProduceStars") + STATIC_HELPERS),
    "GeometryOperations": ("WrpCs_Geometry_5FAEAECC", calls(
        ("BuildCenterline", 2), ("GetCenterlineLength", 2), "CreateMidpoints", "CloseLinearRing", "DeleteNearPoints",
        "SimplifySegments", "OrderGeometryCollection", "ExtractGeometryCollection", "MakeVoronoiGraph")
                           + STATIC_HELPERS),
    "LineGeneratorOptions": ("WrpCs_LineGene_2E2F71BA", options("LineGeneratorOptions", "Count", "Seed", "Place")),
    "NearPointsCleanerOptions": ("WrpCs_NearPoin_4EF6DB8F", ctors("NearPointsCleanerOptions", 2) + calls("Clone")
                                 + rw("Distance") + HELPERS),
    "PointGeneratorOptions": ("WrpCs_PointGen_CC174C8F", options("PointGeneratorOptions", "Count", "Seed", "Place")),
    "PolygonGeneratorOptions": ("WrpCs_PolygonG_4C81FED9", options(
        "PolygonGeneratorOptions", "Count", "MinimumPolygonPoints", "MaximumPolygonPoints", "Seed", "Place")),
    "SimplifySegmentsOptions": ("WrpCs_Simplify_AEF034B5", ctors("SimplifySegmentsOptions", 2) + calls("Clone")
                                + rw("Distance") + HELPERS),
    "StarGeneratorOptions": ("WrpCs_StarGene_D430F391", options(
        "StarGeneratorOptions", "Count", "MinimumStarVertex", "MaximumStarVertex", "Seed", "Place")),
}, "WrpNs_GeoTools.")
table("geotools.extensions.", {
    "VectorLayerExtention": ("WrpCs_VectorLa_DB046BFE", calls("AddFeatures", "ReadGeometries") + STATIC_HELPERS),
}, "WrpNs_GeoTools.WrpNs_Extensions.")
table("geotools.mapbuilder.", {
    "MapGeneratorOptions": ("WrpCs_MapGener_4798D7D8", options("MapGeneratorOptions", "Width", "Height")),
    "MapLayersGenerator": ("WrpCs_MapLayer_6F4B9714", ctors("MapLayersGenerator")
                           + calls("GetListOfLayers", "ProduceMap") + HELPERS),
}, "WrpNs_GeoTools.WrpNs_MapBuilder.")
table("geotools.layersmap.", {
    "MapSizeModes": ("WrpCs_MapSizeM_E0C395F5", ENUM_HELPERS),
    "LayersMapBuilder": ("WrpCs_LayersMa_6C45D385", ctors("LayersMapBuilder") + HELPERS),
    "MapLayerOptions": ("WrpCs_MapLayer_CE783AEB", ctors("MapLayerOptions")
                        + rw("Layer", "Symbolyzer", "Labeling", "LayerSpatialRefSys") + HELPERS),
    "MapOptions": ("WrpCs_MapOptio_B5687761", ctors("MapOptions") + rw(
        "Layers", "Rasters", "Tiles", "SizeMode", "Width", "Height", "BackgroundColor", "Renderer",
        "SpatialReference") + HELPERS),
    "MapRasterOptions": ("WrpCs_MapRaste_C6417A95", ctors("MapRasterOptions")
                         + rw("Raster", "PixelPerRow", "PixelPerColumn", "LayerSpatialRefSys") + HELPERS),
    "MapTilesOptions": ("WrpCs_MapTiles_1A43B35E", ctors("MapTilesOptions") + rw("Url", "Level") + HELPERS),
}, "WrpNs_GeoTools.WrpNs_LayersMap.")
table("geotools.wayanalyzer.", {
    "WayLayerGenerator": ("WrpCs_WayLayer_63EC2373", ctors("WayLayerGenerator")
                          + calls("AddRoad", "AddBlock", "FindTheWay") + HELPERS),
    "WayOptions": ("WrpCs_WayOptio_6B390F19", ctors("WayOptions") + calls("Clone") + rw(
        "StartPoint", "GoalPoint", "Scale", "Radius", "IsMoveOnlyRoad") + props("IsScaleFixed") + HELPERS),
}, "WrpNs_GeoTools.WrpNs_WayAnalyzer.")

# ---- raster, web tiles and image metadata ------------------------------------------------------------------
READINGS = ["IsNull", "EqualsNoData", "AsBoolean", "AsByte", "AsShort", "AsInteger", "AsLong", "AsFloat", "AsDouble",
            "GetDataType"]
table("raster.", {
    "BandTypes": ("WrpCs_BandType_4C312121", ENUM_HELPERS),
    "IRasterBand": ("WrpCs_IRasterB_FD09AF34", props("DataType") + INTERFACE_HELPERS),
    "IRasterCellSize": ("WrpCs_IRasterC_D7BC82B5", props("Height", "Width", "ScaleX", "ScaleY", "SkewX", "SkewY")
                        + INTERFACE_HELPERS),
    "IRasterValues": ("WrpCs_IRasterV_5C19B3B2", calls(*READINGS) + ["btp_SqGetItem", "btp_SqGetItemNoCheck"]
                      + INTERFACE_HELPERS),
    "RasterBand": ("WrpCs_RasterBa_ACE95F8C", ctors("RasterBand") + props("DataType") + HELPERS),
    "RasterCellSize": ("WrpCs_RasterCe_26B24782", ctors("RasterCellSize") + props(
        "Height", "Width", "ScaleX", "ScaleY", "SkewX", "SkewY", settable=("ScaleX", "ScaleY", "SkewX", "SkewY"))
        + HELPERS),
    "RasterExpressionContext": ("WrpCs_RasterEx_18951A8B", ctors("RasterExpressionContext", 2) + calls("Equals")
                                + props("CellX", "CellY") + HELPERS),
    "RasterLayer": ("WrpCs_RasterLa_AE3CC76A", calls(
        ("Crop", 2), "GetBand", "GetExtent", "GetSpatialPoint", "GetStatistics", "GetValuesDump", "GetValues", "Warp")
        + props("BandCount", "NoDataValues", "Width", "Height", "UpperLeftX", "UpperLeftY", "CellSize",
                "SpatialReferenceSystem", "Driver", "Bounds") + HELPERS),
    "RasterRect": ("WrpCs_RasterRe_B5C5C4DE", ctors("RasterRect") + props("X", "Y", "Width", "Height") + HELPERS),
    "RasterStatistics": ("WrpCs_RasterSt_6052FD65", props("Min", "Max", "Mean", "Sum", "Count") + HELPERS),
    "WarpOptions": ("WrpCs_WarpOpti_4237EC2E", ctors("WarpOptions") + rw(
        "Width", "Height", "CellWidth", "CellHeight", "TargetExtent", "TargetSpatialReferenceSystem",
        "DefaultSpatialReferenceSystem") + HELPERS),
}, "WrpNs_Raster.")
table("raster.web.", {
    "WebTile": ("WrpCs_WebTile_BC7FD20C", calls("GetExtent", "AsBinary", "AsRaster", "AsPath")
                + props("CellX", "CellY") + HELPERS),
    "WebTiles": ("WrpCs_WebTiles_E711DD4C", HELPERS),
}, "WrpNs_Raster.WrpNs_Web.")
table("imagemetadata.", {
    "ImageFormat": ("WrpCs_ImageFor_8BFF261F", ENUM_HELPERS),
    "GeoLocation": ("WrpCs_GeoLocat_8FB9577A", props("Latitude", "Longitude") + HELPERS),
    "ImageData": ("WrpCs_ImageDat_F86BD8BA", props("Artist", "Description", "ModifyDate", "ImageSize", "GeoLocation")
                  + HELPERS),
    "ImageMetadataReader": ("WrpCs_ImageMet_982635A1", calls(
        ("Save", 4), ("GetReader", 2), "TryGetArtist", "SetArtist", "TryGetDescription", "SetDescription",
        "TryGetModifyDate", "SetModifyDate", "TryGetImageSize", "SetImageSize", "TryGetGeoLocation", "SetGeoLocation",
        "ReadData") + HELPERS),
    "ImageSize": ("WrpCs_ImageSiz_0DD4C5D8", props("Width", "Height") + HELPERS),
}, "WrpNs_ImageMetadata.")


# ---- topology, indexing, relationship --------------------------------------------------------------------
ENUM = " ".join(ENUM_HELPERS)
TOP, BUF, ALG, GRA = "WrpNs_Topology.", "WrpNs_Topology.WrpNs_Buffer.", "WrpNs_Topology.WrpNs_Algorithms.", \
    "WrpNs_Topology.WrpNs_Graph."
IDX, JOI = "WrpNs_Indexing.", "WrpNs_Relationship.WrpNs_Joins."
table("", {
    "topology.IntersectionMatrixDimension": (TOP + "WrpCs_Intersec_AA3558BF", ENUM),
    "topology.IntersectionType": (TOP + "WrpCs_Intersec_4147B2FC", ENUM),
    "topology.Location": (TOP + "WrpCs_Location_F1D33851", ENUM),
    "topology.Orientation": (TOP + "WrpCs_Orientat_E29C2635", ENUM),
    "topology.IntersectionMatrix": (TOP + "WrpCs_Intersec_EAD870D2",
                                    "ctor_000_IntersectionMatrix ctor_001_IntersectionMatrix call_000_IsValidPattern "
                                    "call_000_Matches call_000_IncreaseCanChangeMatches call_000_Get call_000_Set "
                                    "call_000_SetAtLeast " + CLASS),
    "topology.TopologyException": (TOP + "WrpCs_Topology_DA728E06",
                                   "ctor_000_TopologyException ctor_001_TopologyException " + CLASS),
    "topology.TopologyGeometry": (TOP + "WrpCs_Topology_EF88FE1E",
                                  "ctor_000_TopologyGeometry call_000_IsExteriorRing call_000_AddLineString "
                                  "call_000_AddPolygonExteriorRing call_000_AddPolygonInteriorRing call_000_AddPoint "
                                  "call_000_HasValidRingsNesting call_000_GetIntersections call_000_Buffer "
                                  "get_ExteriorRings get_InteriorRings get_Lines get_Points " + CLASS),
    "topology.Intersection": (TOP + "WrpCs_Intersec_F9DFB34C",
                              "get_IntersectionType get_HasSegment2 get_Segment1 get_Segment2 get_Chain1 get_Chain2 "
                              "get_Coordinate get_EndCoordinate " + CLASS),
    "topology.Chain": (TOP + "WrpCs_Chain_B9CAA82D",
                       "ctor_000_Chain ctor_001_Chain ctor_002_Chain call_000_ComputeIsClockwise call_000_SegmentAt "
                       "call_000_Locate call_000_TakeCoordinatesDangerous get_StartCoordinate get_EndCoordinate "
                       "get_SegmentsCount get_IsClosed get_IsClockwise " + CLASS),
    "topology.ChainSegment": (TOP + "WrpCs_ChainSeg_5A16B857",
                              "ctor_000_ChainSegment call_000_Contains call_000_IsSubsequentTo call_000_Equals get_C1 "
                              "get_C2 get_Chain get_IsUpward get_Index " + CLASS),
    "topology.ContainmentTree": (TOP + "WrpCs_Containm_20EC7086",
                                 "ctor_000_ContainmentTree call_000_GetTreeNodeOf get_IsValid get_TopLevelNodes "
                                 "get_Nodes " + CLASS),
    "topology.ContainmentTreeNode": (TOP + "WrpCs_Containm_604FE355", "get_Chain get_Children get_Depth " + CLASS),
    "topology.CoordinateExtensions": (TOP + "WrpCs_Coordina_9CC9C09C",
                                      "call_000_IsOnSegment call_000_IsInsideBoundingBox call_000_DistanceTo "
                                      "call_000_GetOrientation btp_TypeOf"),
    "topology.buffer.BufferEndCapStyle": (BUF + "WrpCs_BufferEn_F8D009B4", ENUM),
    "topology.buffer.BufferJoinStyle": (BUF + "WrpCs_BufferJo_EFEA3AE9", ENUM),
    "topology.buffer.BufferOptions": (BUF + "WrpCs_BufferOp_623C24D9",
                                      "ctor_000_BufferOptions call_000_AllRound get_JoinStyle set_JoinStyle "
                                      "get_EndCapStyle set_EndCapStyle get_QuadrantSegments set_QuadrantSegments "
                                      "get_MiterLimit set_MiterLimit " + CLASS),
    "topology.buffer.BufferLineSimplifier": (BUF + "WrpCs_BufferLi_06C18E6B",
                                             "call_000_SimplifyInside call_000_SimplifyOutside call_000_SimplifyLeft "
                                             "call_000_SimplifyRight btp_TypeOf"),
    "topology.buffer.CurveBuilder": (BUF + "WrpCs_CurveBui_74F5C9E5",
                                     "ctor_000_CurveBuilder call_000_AddCoordinate call_001_AddCoordinate "
                                     "call_000_BuildCircle call_000_ArcTo get_Curve " + CLASS),
    "topology.buffer.OffsetCurveBuilder": (BUF + "WrpCs_OffsetCu_F1395526",
                                           "call_000_BuildOneSideForLine call_001_BuildOneSideForLine "
                                           "call_000_BuildForLine call_001_BuildForLine call_000_BuildForRing "
                                           "call_001_BuildForRing " + CLASS),
    "topology.algorithms.Clipper": (ALG + "WrpCs_Clipper_8FDE3326", "call_000_Clip btp_TypeOf"),
    "topology.graph.OverlayCode": (GRA + "WrpCs_OverlayC_B962F3E1", ENUM),
    "topology.graph.Label": (GRA + "WrpCs_Label_10600594",
                             "call_000_LeftLocation call_000_OnLocation call_000_RightLocation call_000_IsArea "
                             + CLASS),
    "topology.graph.Node": (GRA + "WrpCs_Node_E66332DD",
                            "call_000_Location get_Coordinate get_EdgeEndStar get_IsIsolated get_Label " + CLASS),
    "topology.graph.NodeMap": (GRA + "WrpCs_NodeMap_32D215C6",
                               "call_000_GetNodeAt call_001_GetNodeAt get_Coordinates " + CLASS),
    "topology.graph.Edge": (GRA + "WrpCs_Edge_FD95F768",
                            "call_000_InnerLocation call_000_OuterLocation get_Label " + CLASS),
    "topology.graph.EdgeEnd": (GRA + "WrpCs_EdgeEnd_320151C8",
                               "get_Origin set_Origin get_Destination get_Opposite get_Edge get_StartCoordinate "
                               "get_EndCoordinate get_IsForward get_Label " + CLASS),
    "topology.graph.EdgeEndStar": (GRA + "WrpCs_EdgeEndS_E676337E",
                                   "call_000_GetIndexOf call_000_EnumerateClockwise call_000_EnumerateCounterClockwise "
                                   "call_000_EnumerateClockwiseFrom call_000_EnumerateCounterClockwiseFrom get_Node "
                                   "get_Coordinate get_Count btp_SqGetItem btp_SqGetItemNoCheck " + CLASS),
    "topology.graph.PlanarGraph": (GRA + "WrpCs_PlanarGr_5AC98684",
                                   "call_000_Build call_001_Build call_002_Build call_000_IsAreaLabelsConsistent "
                                   "call_001_IsAreaLabelsConsistent call_000_GetIntersectionMatrix "
                                   "call_000_HasSplittedEdges call_000_ThrowIsNotConsistent call_000_SelectOverlay "
                                   "call_000_SelectIntersection call_000_SelectUnion call_000_SelectDifference "
                                   "call_000_SelectSymDifference call_000_BuildGeometry call_000_Relate "
                                   "call_000_CompleteLabeling get_Edges get_EdgeEnds get_Nodes "
                                   "get_IntersectorEventsCount " + CLASS),
    "indexing.ValuesFilterType": (IDX + "WrpCs_ValuesFi_A30408D7", ENUM),
    "indexing.IndexingException": (IDX + "WrpCs_Indexing_129CB5A0",
                                   "ctor_000_IndexingException ctor_001_IndexingException " + CLASS),
    "indexing.bplustree.BPlusTreeOptions": (IDX + "WrpNs_BPlusTree.WrpCs_BPlusTre_9550D781",
                                            "ctor_000_BPlusTreeOptions get_MaxValuesPerNode set_MaxValuesPerNode "
                                            "get_CacheSize set_CacheSize get_DirtyNodesCapacity "
                                            "set_DirtyNodesCapacity " + CLASS),
    "indexing.qixtree.QixTree": (IDX + "WrpNs_QixTree.WrpCs_QixTree_25A027E3",
                                 "call_000_Open call_001_Open call_000_WhereIntersectsCandidates "
                                 "call_000_NearestCandidateTo " + CLASS),
    "indexing.qixtree.QixTreeOptions": (IDX + "WrpNs_QixTree.WrpCs_QixTreeO_55DE697E",
                                        "ctor_000_QixTreeOptions get_CacheSize set_CacheSize " + CLASS),
    "indexing.rtree.RTree": (IDX + "WrpNs_RTree.WrpCs_RTree_C591B95E",
                             "call_000_Open call_001_Open call_002_Open call_000_OpenInMemory call_000_Insert "
                             "call_000_WhereIntersects call_000_NearestCandidateTo get_IsNew " + CLASS),
    "indexing.rtree.RTreeOptions": (IDX + "WrpNs_RTree.WrpCs_RTreeOpt_7574CEED",
                                    "ctor_000_RTreeOptions get_MaxValuesPerNode set_MaxValuesPerNode get_CacheSize "
                                    "set_CacheSize get_DirtyNodesCapacity set_DirtyNodesCapacity " + CLASS),
    "relationship.joins.JoinByGeometryOptions": (JOI + "WrpCs_JoinByGe_E51250F7",
                                                 "ctor_000_JoinByGeometryOptions get_Radius set_Radius "
                                                 "get_JoinedAttributesPrefix set_JoinedAttributesPrefix " + CLASS),
    "relationship.joins.JoinOptions": (JOI + "WrpCs_JoinOpti_8CDEA4CC",
                                       "ctor_000_JoinOptions get_JoinAttributeName set_JoinAttributeName "
                                       "get_TargetAttributeName set_TargetAttributeName get_JoinAttributeNames "
                                       "set_JoinAttributeNames get_JoinedAttributesPrefix set_JoinedAttributesPrefix "
                                       + CLASS),
})


@pytest.fixture(scope="module")
def first_uses():
    """The log of one interpreter that used every type of the table once, in table order."""
    r = standin.run("import tarnex.terrava as tt\n" + "".join(
        USES.get(name, "tt.%s._type_of()" % name) + "\n" for name in FIRST_USE))
    assert r.returncode == 0, r.stderr
    return r.log


def test_import_binds_nothing(run):
    r = run("import tarnex.terrava")
    assert r.returncode == 0, r.stderr
    assert [b for b in r.log.binds() if b[1].startswith(W)] == []


@pytest.mark.parametrize("name", list(FIRST_USE))
def test_first_use_binds_the_entries_in_order(first_uses, name):
    cls, entries = FIRST_USE[name]
    assert [(b[2], b[3]) for b in first_uses.binds(cls)] == [(e, "0") for e in entries]


def test_the_generic_first_uses_bind_the_stubs_they_consult_in_order_and_no_other(first_uses):
    binds = first_uses.binds()
    first_other = FIRST_USE[next(n for n in FIRST_USE if not n.startswith("_wrpgen."))][0]
    end = next(i for i, b in enumerate(binds) if b[1] == first_other)
    assert [(b[1], b[2], b[3]) for b in binds[:end] if b[1].startswith(GEN)] == [
        (cls, e, "0") for _, stubs in GENERIC_FIRST_USE for cls, entries in stubs for e in entries]
