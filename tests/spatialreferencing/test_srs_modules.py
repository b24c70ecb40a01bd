"""The spatial referencing, projections and EPSG modules: contents in order, marks and type-map entries."""
import enum

import pytest

import _standin_probe as probe
import standin
import tarnex.terrava as tt
from support import check_enumeration_marks, missing_message

SR, PJ, EP = tt.spatialreferencing, tt.projections, tt.epsg
SR_ENUMS = ["AxisDirection", "GeocentricAxisesOrder", "GeographicAxisesOrder", "ParameterType", "ProjectedAxisesOrder",
            "SpatialReferenceSystemType"]
SR_CLASSES = ["Axis", "BursaWolfParameters", "CompoundSpatialReferenceSystem", "Ellipsoid",
              "GeocentricSpatialReferenceSystem", "GeocentricSpatialReferenceSystemParameters", "GeographicDatum",
              "GeographicSpatialReferenceSystem", "GeographicSpatialReferenceSystemParameters", "IdentifiableObject",
              "Identifier", "LocalDatum", "LocalSpatialReferenceSystem", "PrimeMeridian",
              "ProjectedSpatialReferenceSystem", "ProjectedSpatialReferenceSystemParameters", "Projection",
              "SpatialReferenceSystem", "SpatialReferenceSystemTransformation", "TransformationException", "Unit",
              "VerticalDatum", "VerticalSpatialReferenceSystem"]
PJ_CLASSES = ["EllipsoidProperties", "Projection", "ProjectionException", "ProjectionParameters"]
EP_CLASSES = ["CompoundCrsEntry", "EllipsoidEntry", "EpsgDatabase", "GeocentricCrsEntry", "GeographicCrsEntry",
              "GeographicDatumEntry", "PrimeMeridianEntry", "ProjectedCrsEntry", "ProjectionMethodEntry",
              "ProjectionParameterValueEntry", "ToWgs84Entry", "UnitEntry", "VerticalCrsEntry", "VerticalDatumEntry"]
EP_VALUES = {"EllipsoidEntry", "PrimeMeridianEntry", "ProjectionMethodEntry", "ProjectionParameterValueEntry",
             "UnitEntry", "VerticalDatumEntry"}
MANAGED = {SR: "Tarnex.Terrava.SpatialReferencing.", PJ: "Tarnex.Terrava.Projections.", EP: "Tarnex.Terrava.Epsg."}


def own_names(m):
    return [k for k in vars(m) if not k.startswith("__")]


@pytest.mark.parametrize("m, names", [
    (SR, SR_ENUMS + SR_CLASSES),
    (PJ, ["ProjectionMethodIdentifier"] + PJ_CLASSES),
    (EP, EP_CLASSES),
])
def test_leaf_module_contents_in_order(m, names):
    assert own_names(m) == names
    assert m.__package__ == "tarnex.terrava" and "__path__" not in vars(m)
    for name in names:
        assert getattr(m, name).__module__ == m.__name__ or issubclass(getattr(m, name), enum.IntEnum)


@pytest.mark.parametrize("m, name", [(SR, n) for n in SR_CLASSES] + [(PJ, n) for n in PJ_CLASSES] +
                         [(EP, n) for n in EP_CLASSES])
def test_class_marks_and_type_map(m, name):
    t = getattr(m, name)
    d = vars(t)
    assert d["_tarnex_clr_host"] is (Ellipsis if name in EP_VALUES else None)
    assert d["_tarnex_clr_castable_obj"] is None
    assert "_additional_interfaces" not in d and "_implicit_interfaces" not in d
    h = standin.new_object(MANAGED[m] + name)
    (status, wrapper), error = probe.try_write_tpo(h, standin.control().standin_type_id(h))
    assert (status, type(wrapper), error) == (1, t, None)
    del wrapper


@pytest.mark.parametrize("e", [getattr(SR, n) for n in SR_ENUMS] + [PJ.ProjectionMethodIdentifier])
def test_enumeration_marks(e):
    assert issubclass(e, enum.IntEnum)
    check_enumeration_marks(e)


W_SR = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_SpatialReferencing."


def test_an_unusable_identifiable_object_poisons_every_named_class(run):
    cls = W_SR + "WrpCs_Identifi_9A293719"
    code = """
import tarnex.terrava as tt
SR = tt.spatialreferencing
for use in (lambda: SR.SpatialReferenceSystem.wgs84, lambda: SR.GeographicSpatialReferenceSystem._type_of(),
            lambda: SR.Ellipsoid("e", 1, 1, None), lambda: SR.Unit.meter,
            lambda: SR.GeographicDatum.is_equivalent(None, None)):
    try:
        use()
    except TypeError as e:
        print(e, "|", e.__cause__)
print(SR.BursaWolfParameters(1, 2, 3).dz, SR.Identifier.epsg(1).authority_name)
"""
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":get_Identifier"})
    assert r.returncode == 0, r.stderr
    own = missing_message(cls, "get_Identifier")
    assert r.stdout.splitlines() == ["one or more refereced type is not initialized | " + own] * 5 + ["3.0 EPSG"]
