"""The validity of geometry types whose stubs or dependencies failed to bind."""
import pytest

from support import missing_message

NS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries."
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
    message = missing_message(cls, entry)
    r = run(VALIDITY % (own + poisoned + valid), {"TARNEX_STANDIN_MISSING": cls + ":" + entry})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == (["%s own %s" % (n, message) for n in own]
                                     + ["%s dependency %s" % (n, message) for n in poisoned]
                                     + ["%s valid" % n for n in valid])
