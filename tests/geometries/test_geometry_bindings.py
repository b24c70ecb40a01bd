"""What the first use of each geometry type binds, and the validity of types whose stubs or dependencies
failed to bind."""
import pytest

import standin

NS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries."
CLASS_HELPERS = "btp_TypeOf btp_CastTo btp_ReInterpretObj btp_CastAs btp_IsAssignable"
INTERFACE_HELPERS = "btp_TypeOf btp_CastTo btp_CastAs btp_IsAssignable"
ENUM_HELPERS = "btp_TypeOf btp_CastTo btp_ReInterpretObj btp_AsUniEnum btp_CastAs btp_IsAssignable btp_GetType"

# Each type: its wrapper class and the entries it binds, in order.
BINDINGS = {
    "Point": ("WrpCs_Point_458F1F42", "ctor_000_Point ctor_001_Point ctor_002_Point ctor_003_Point ctor_004_Point "
              "call_000_ToEditable call_000_SetEmpty call_000_Clone call_000_Equals get_X set_X get_Y set_Y get_Z "
              "set_Z get_M set_M get_Dimension get_GeometryType get_HasZ set_HasZ get_HasM set_HasM "
              "get_SpatialReferenceSystem set_SpatialReferenceSystem " + CLASS_HELPERS),
    "IPoint": ("WrpCs_IPoint_D47525FD", "call_000_ToEditable get_X get_Y get_Z get_M " + INTERFACE_HELPERS),
    "Curve": ("WrpCs_Curve_16B7636B", "call_000_ToLinearGeometry call_001_ToLinearGeometry call_000_ToEditable "
              "call_000_Reverse get_Dimension get_StartPoint get_EndPoint get_IsClosed " + CLASS_HELPERS),
    "ICurve": ("WrpCs_ICurve_673294FF", "call_000_ToLinearGeometry call_001_ToLinearGeometry call_000_ToEditable "
               "get_StartPoint get_EndPoint get_IsClosed " + INTERFACE_HELPERS),
    "ILineString": ("WrpCs_ILineStr_2BFA05AC", "call_000_ToEditable " + INTERFACE_HELPERS),
    "ILinearRing": ("WrpCs_ILinearR_0FAA222E", "call_000_IsClockwise call_000_ToEditable " + INTERFACE_HELPERS),
    "ICircularString": ("WrpCs_ICircula_C4D9EA72", "call_000_ToEditable " + INTERFACE_HELPERS),
    "Surface": ("WrpCs_Surface_9C101D3E", "call_000_ToLinearGeometry call_001_ToLinearGeometry "
                "call_000_GetPointOnSurface call_000_ToEditable get_Dimension " + CLASS_HELPERS),
    "ISurface": ("WrpCs_ISurface_4D9E7332", "call_000_ToLinearGeometry call_001_ToLinearGeometry "
                 "call_000_GetPointOnSurface call_000_ToEditable " + INTERFACE_HELPERS),
    "IPolygon": ("WrpCs_IPolygon_745B6871", "call_000_GetInteriorRing call_000_ToEditable get_ExteriorRing "
                 + INTERFACE_HELPERS),
    "ICurvePolygon": ("WrpCs_ICurvePo_BB905AEB", "call_000_GetInteriorRing get_ExteriorRing get_InteriorRingsCount "
                      + INTERFACE_HELPERS),
    "MultiPoint": ("WrpCs_MultiPoi_1CEE9290", "ctor_000_MultiPoint call_000_ToEditable call_000_Clone "
                   "get_GeometryType get_Dimension " + CLASS_HELPERS),
    "IMultiPoint": ("WrpCs_IMultiPo_15E27895", "call_000_ToEditable " + INTERFACE_HELPERS),
    "MultiCurve": ("WrpCs_MultiCur_1F459210", "ctor_000_MultiCurve call_000_ToLinearGeometry "
                   "call_001_ToLinearGeometry call_000_Clone call_000_ToEditable get_Dimension get_GeometryType "
                   "get_IsClosed " + CLASS_HELPERS),
    "MultiLineString": ("WrpCs_MultiLin_73FC5AC7", "ctor_000_MultiLineString call_000_Clone call_000_ToEditable "
                        "get_GeometryType " + CLASS_HELPERS),
    "IMultiCurve": ("WrpCs_IMultiCu_86812A52", "call_000_ToLinearGeometry call_001_ToLinearGeometry "
                    "call_000_ToEditable " + INTERFACE_HELPERS),
    "IMultiLineString": ("WrpCs_IMultiLi_42D5A1B9", "call_000_ToEditable " + INTERFACE_HELPERS),
    "MultiSurface": ("WrpCs_MultiSur_E5E9A90D", "ctor_000_MultiSurface call_000_ToLinearGeometry "
                     "call_001_ToLinearGeometry call_000_ToEditable call_000_Clone get_Dimension get_GeometryType "
                     + CLASS_HELPERS),
    "MultiPolygon": ("WrpCs_MultiPol_FCB3AE00", "ctor_000_MultiPolygon call_000_ToEditable call_000_Clone "
                     "get_GeometryType " + CLASS_HELPERS),
    "IMultiSurface": ("WrpCs_IMultiSu_CC751F3C", "call_000_ToLinearGeometry call_001_ToLinearGeometry "
                      "call_000_ToEditable " + INTERFACE_HELPERS),
    "IMultiPolygon": ("WrpCs_IMultiPo_95953E0E", "call_000_ToEditable " + INTERFACE_HELPERS),
}
ENUMS = {"GeometryDimension": "WrpCs_Geometry_F3A2921A", "GeometryType": "WrpCs_Geometry_13D5ACAD",
         "WkbVariant": "WrpCs_WkbVaria_A0FD6251", "WktVariant": "WrpCs_WktVaria_36E29E5F"}


@pytest.mark.parametrize("name", sorted(BINDINGS) + sorted(ENUMS))
def test_first_use_binds_the_entries_in_order(run, name):
    cls, entries = BINDINGS[name] if name in BINDINGS else (ENUMS[name], ENUM_HELPERS)
    r = run("import tarnex.terrava as tt\ntt.geometries.%s._type_of()" % name)
    assert r.returncode == 0, r.stderr
    assert [b[2] for b in r.log.binds(NS + cls)] == entries.split()
    assert {b[3] for b in r.log.binds(NS + cls)} == {"0"}


MISSING = ("While initializing the host for the '%s (Assembly=WrpInterop.Tarnex.Terrava)' type, an error occurred "
           "- Method '%s' not found (error=%d)")
VALIDITY = """
import tarnex.terrava as tt
for name in %r:
    try:
        getattr(tt.geometries, name)._type_of()
        print(name, "valid")
    except TypeError as e:
        print(name, "dependency" if e.__cause__ else "own", e.__cause__ or e)
"""


# A stub that fails to bind poisons the types whose validity lists it, and only those. Interfaces list the
# stubs of their base interfaces flat and not uniformly: ILinearRing does not list ILineString, IPolygon
# lists ICurvePolygon last.
@pytest.mark.parametrize("missing, own, poisoned, valid", [
    ("IGeometr_A2577A3F", ["IGeometry"],
     ["IPoint", "ICurve", "ILineString", "ILinearRing", "ISurface", "IPolygon", "IMultiPolygon"], ["Point", "Geometry"]),
    ("ILineStr_2BFA05AC", ["ILineString"], [], ["ILinearRing", "LineString", "LinearRing"]),
    ("ICurvePo_BB905AEB", ["ICurvePolygon"], ["IPolygon"], ["ISurface", "Polygon"]),
    ("IMultiSu_CC751F3C", ["IMultiSurface"], ["IMultiPolygon"], ["IMultiPoint", "MultiSurface"]),
    ("Geometry_8BD2869A", ["Geometry"], ["Point", "Curve", "LineString", "LinearRing", "MultiPolygon"],
     ["IGeometry", "IPoint"]),
    ("Geometry_95F77D7A", ["GeometryCollection"], ["MultiPoint", "MultiCurve", "MultiLineString", "MultiPolygon"],
     ["IGeometryCollection", "Polygon"]),
    # The enumerable host of an element: part of the validity of each type that iterates through it.
    ("Tarnex.WrpGen.Generic.SiApiEnumerable_A2577A3F:GetEnumerator", [],
     ["GeometryCollection", "MultiPoint", "MultiPolygon", "IGeometryCollection", "IMultiPolygon"],
     ["CompoundCurve", "Polygon", "IGeometry"]),
    ("Tarnex.WrpGen.Generic.SiApiEnumerable_673294FF:GetEnumerator", [], ["CompoundCurve", "ICompoundCurve"],
     ["GeometryCollection", "CurvePolygon", "ICurve"]),
])
def test_a_missing_entry_poisons_the_types_that_list_its_stub(run, missing, own, poisoned, valid):
    cls, _, entry = missing.partition(":")
    cls = cls if cls.startswith("Tarnex.") else NS + "WrpCs_" + cls
    entry = entry or "btp_TypeOf"
    message = MISSING % (cls, entry, standin.MISSING_METHOD)
    r = run(VALIDITY % (own + poisoned + valid), {"TARNEX_STANDIN_MISSING": cls + ":" + entry})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == (["%s own %s" % (n, message) for n in own]
                                     + ["%s dependency %s" % (n, message) for n in poisoned]
                                     + ["%s valid" % n for n in valid])
