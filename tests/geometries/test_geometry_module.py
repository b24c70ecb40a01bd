"""The geometry module: its attributes, the registry and marks of its types, and what a failing step of its
initialisation reports."""
import pytest

import tarnex.terrava as tt

g = tt.geometries
interop = tt._wrpgen._interop
generic = tt._wrpgen._generic

ENUMS = ["GeometryDimension", "GeometryType", "WkbVariant", "WktVariant"]
CLASSES = ["CircularString", "CompoundCurve", "Curve", "CurvePolygon", "Geometry", "GeometryCollection",
           "LineString", "LinearRing", "MultiCurve", "MultiLineString", "MultiPoint", "MultiPolygon", "MultiSurface",
           "Point", "Polygon", "Surface"]
INTERFACES = ["ICircularString", "ICompoundCurve", "ICurve", "ICurvePolygon", "IGeometry", "IGeometryCollection",
              "ILineString", "ILinearRing", "IMultiCurve", "IMultiLineString", "IMultiPoint", "IMultiPolygon",
              "IMultiSurface", "IPoint", "IPolygon", "ISurface"]


def test_the_module_holds_its_36_types_enumerations_first():
    own = [k for k in vars(g) if not k.startswith("__")]
    assert own == ENUMS + sorted(CLASSES + INTERFACES)
    assert g.__package__ == "tarnex.terrava" and "__path__" not in vars(g)
    assert all(isinstance(getattr(g, k), type) for k in own)


@pytest.mark.parametrize("text, cls", [
    ("POINT (1 2)", "Point"), ("LINESTRING (0 0, 1 1)", "LineString"), ("LINEARRING (0 0, 1 0, 0 0)", "LinearRing"),
    ("CIRCULARSTRING (0 0, 1 1, 2 0)", "CircularString"), ("COMPOUNDCURVE ((0 0, 1 1))", "CompoundCurve"),
    ("POLYGON ((0 0, 1 0, 0 1, 0 0))", "Polygon"), ("CURVEPOLYGON ((0 0, 1 0, 0 1, 0 0))", "CurvePolygon"),
    ("MULTIPOINT ((1 2))", "MultiPoint"), ("MULTICURVE ((0 0, 1 1))", "MultiCurve"),
    ("MULTILINESTRING ((0 0, 1 1))", "MultiLineString"), ("MULTISURFACE (((0 0, 1 0, 0 1, 0 0)))", "MultiSurface"),
    ("MULTIPOLYGON (((0 0, 1 0, 0 1, 0 0)))", "MultiPolygon"), ("GEOMETRYCOLLECTION (POINT (1 2))", "GeometryCollection"),
])
def test_geometry_results_come_back_as_their_registered_class(text, cls):
    # An IGeometry result: the registry names the class, whose implicit set holds IGeometry.
    assert type(g.Geometry.from_text(text)) is getattr(g, cls)


@pytest.mark.parametrize("name, sets", [
    ("LineString", ["IGeometry", "ICurve", "ILineString", "_IterableWrapper"]),
    ("LinearRing", ["IGeometry", "ICurve", "ILineString", "ILinearRing", "_IterableWrapper"]),
    ("Polygon", ["IGeometry", "ISurface", "IPolygon", "ICurvePolygon"]),
    ("MultiPolygon", ["IGeometry", "IGeometryCollection", "IMultiSurface", "IMultiPolygon", "_IterableWrapper_A2577A3F",
                      "_IterableWrapper"]),
    ("Point", ["IGeometry", "IPoint"]),
    ("ILinearRing", ["ILineString", "ICurve", "IGeometry", "_IterableWrapper"]),
    ("IPolygon", ["ICurvePolygon", "ISurface", "IGeometry"]),
    ("IMultiLineString", ["IMultiCurve", "IGeometryCollection", "IGeometry", "_IterableWrapper_A2577A3F",
                          "_IterableWrapper"]),
    ("IGeometry", None),
])
def test_interface_sets_in_the_own_dictionary(name, sets):
    d = vars(getattr(g, name))
    assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
    if sets is None:
        assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
        return
    expected = {getattr(g, n, None) or getattr(interop, n, None) or getattr(generic, n) for n in sets}
    assert d["_additional_interfaces"] == expected == d["_implicit_interfaces"]
    assert d["_additional_interfaces"] is not d["_implicit_interfaces"]


@pytest.mark.parametrize("name", ENUMS)
def test_enumerations_carry_the_castable_mark_only(name):
    d = vars(getattr(g, name))
    assert d["_tarnex_clr_castable_obj"] is Ellipsis
    assert "_tarnex_clr_host" not in d and "_additional_interfaces" not in d


def test_the_null_geometry_is_installed_on_geometry():
    assert type(vars(g.Geometry)["null"]) is tt._FieldDescrType
    assert g.Geometry.null.is_empty and g.Point.null.is_empty and g.Point(1, 2).null.is_empty
