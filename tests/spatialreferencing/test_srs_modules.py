"""The spatial referencing, projections and EPSG modules: contents in order, marks, type-map entries, the
entries each type binds on first use, and the step code of a failing enumeration build."""
import enum

import pytest

import _standin_probe as probe
import standin
import tarnex.terrava as tt

SR, PJ, EP = tt.spatialreferencing, tt.projections, tt.epsg
HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]
ENUM_HELPERS = ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs", "btp_IsAssignable",
                "btp_GetType"]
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
    d = vars(e)
    assert issubclass(e, enum.IntEnum) and d["_tarnex_clr_castable_obj"] is Ellipsis
    assert "_tarnex_clr_host" not in d
    assert [k for k in d if k in ("_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum",
                                  "_cast_as", "_is_assignable", "get_type")] == [
        "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as", "_is_assignable",
        "get_type"]


def props(*names, settable=False):
    return [x for n in names for x in (["get_" + n] + (["set_" + n] if settable else []))]


def calls(*names):
    return ["call_000_" + n for n in names]


SRS_PROPS = ["Type", "DimensionsCount", "HasPrimeMeridian", "PrimeMeridian", "HasGeographicDatum", "GeographicDatum"]
W_SR = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_SpatialReferencing."
W_PJ = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Projections."
W_EP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Epsg."

# Each type's wrapper class and its entries in binding order.
BINDINGS = {
    "spatialreferencing.AxisDirection": ("WrpCs_AxisDire_1F91A695", ENUM_HELPERS),
    "spatialreferencing.GeocentricAxisesOrder": ("WrpCs_Geocentr_EB76104E", ENUM_HELPERS),
    "spatialreferencing.GeographicAxisesOrder": ("WrpCs_Geograph_F1D00E31", ENUM_HELPERS),
    "spatialreferencing.ParameterType": ("WrpCs_Paramete_60EA9BC0", ENUM_HELPERS),
    "spatialreferencing.ProjectedAxisesOrder": ("WrpCs_Projecte_1E6E14E9", ENUM_HELPERS),
    "spatialreferencing.SpatialReferenceSystemType": ("WrpCs_SpatialR_A5B937E3", ENUM_HELPERS),
    "spatialreferencing.Axis": ("WrpCs_Axis_5AAC0041", ["ctor_000_Axis"] + props(
        "Name", "Direction", "IsEastWestAxis", "IsNorthSouthAxis", "IsUpDownAxis", "IsOtherAxis") + HELPERS),
    "spatialreferencing.BursaWolfParameters": ("WrpCs_BursaWol_FE55AB31", [
        "ctor_000_BursaWolfParameters", "ctor_001_BursaWolfParameters", "call_000_Equals"] + props(
        "Dx", "Dy", "Dz", "Rx", "Ry", "Rz", "Scale", "IsNull") + ["getsa_Null"] + HELPERS),
    "spatialreferencing.GeographicSpatialReferenceSystem": ("WrpCs_Geograph_C60371CF", props(
        "Type", "AsGeographic", "DimensionsCount", "HasPrimeMeridian", "HasGeographicDatum", "AngularUnit",
        "AxisesOrder") + HELPERS),
    "spatialreferencing.ProjectedSpatialReferenceSystem": ("WrpCs_Projecte_B1854C60", props(
        "Type", "AsProjected", "DimensionsCount", "HasPrimeMeridian", "HasGeographicDatum", "Base", "Projection",
        "LinearUnit", "AngularUnit", "AxisesOrder") + HELPERS),
    "spatialreferencing.GeocentricSpatialReferenceSystem": ("WrpCs_Geocentr_8C57ED13", calls(
        "GetAxis", "GetUnit", "Validate") + props("LinearUnit", "AxisesOrder", "Type", "AsGeocentric",
                                                  "DimensionsCount", "HasGeographicDatum", "GeographicDatum",
                                                  "HasPrimeMeridian", "PrimeMeridian") + HELPERS),
    "spatialreferencing.GeographicSpatialReferenceSystemParameters": ("WrpCs_Geograph_F41A808B", [
        "ctor_000_GeographicSpatialReferenceSystemParameters"] + props(
        "Name", "Datum", "PrimeMeridian", "AngularUnit", "LongitudeAxis", "LatitudeAxis", "AxisesOrder",
        settable=True) + HELPERS),
    "spatialreferencing.ProjectedSpatialReferenceSystemParameters": ("WrpCs_Projecte_4319A97E", [
        "ctor_000_ProjectedSpatialReferenceSystemParameters"] + calls(
        "AddProjectionParameter", "GetProjectionParameter") + props(
        "Name", "LinearUnit", "Base", "XAxis", "YAxis", "AxisesOrder", "ProjectionMethodName",
        "ProjectionMethodIdentifier", settable=True) + HELPERS),
    "spatialreferencing.SpatialReferenceSystem": ("WrpCs_SpatialR_DD21683A", [
        "call_000_IsEquivalent", "call_001_IsEquivalent"] + calls(
        "TryCreateFromWkt", "CreateFromWkt", "CreateFromEpsg", "TryCreateFromEpsg", "CreateGeographic",
        "CreateGeocentric", "CreateProjected", "CreateVertical", "CreateCompound", "CreateLocal", "Validate", "GetAxis",
        "GetUnit", "ExportToWkt", "TryCreateTransformationTo", "CreateTransformationTo") + props(
        "IsValid", "Type", "IsCompound", "IsSingle", "AsGeographic", "AsProjected", "AsGeocentric", "AsVertical",
        "AsLocal", "AsCompound", "DimensionsCount", "HasPrimeMeridian", "PrimeMeridian", "HasGeographicDatum",
        "GeographicDatum") + ["getsa_" + f for f in (
            "Wgs84", "WebMercator", "Wgs72", "Nad83", "Etrs89", "Etrs89LambertConformalConic",
            "Etrs89LambertAzimuthalEqualArea", "Osgb36", "Osgb36BritishNationalGrid")] + HELPERS),
    "spatialreferencing.Projection": ("WrpCs_Projecti_AC85C2D4", calls(
        "GetParameterValue", "TryGetParameterValue", "IsEquivalent") + props(
        "LinearParametersUnit", "AngularParametersUnit", "ParametersNames") + HELPERS),
    "spatialreferencing.VerticalSpatialReferenceSystem": ("WrpCs_Vertical_7F098C89", calls(
        "IsEquivalent", "GetAxis", "GetUnit", "Validate") + props(
        "VerticalUnit", "VerticalDatum", "Type", "AsVertical", "DimensionsCount", "HasGeographicDatum",
        "GeographicDatum", "HasPrimeMeridian", "PrimeMeridian") + HELPERS),
    "spatialreferencing.CompoundSpatialReferenceSystem": ("WrpCs_Compound_DCA22A62", calls(
        "IsEquivalent", "GetAxis", "GetUnit", "Validate") + props(
        "Type", "AsGeographic", "AsProjected", "IsCompound", "AsCompound", "Head", "Tail", "DimensionsCount",
        "HasPrimeMeridian", "PrimeMeridian", "HasGeographicDatum", "GeographicDatum") + HELPERS),
    "spatialreferencing.LocalSpatialReferenceSystem": ("WrpCs_LocalSpa_C043D534", calls(
        "IsEquivalent", "Validate", "GetAxis", "GetUnit") + props(
        "Type", "AsLocal", "LocalDatum", "Unit", "DimensionsCount", "HasPrimeMeridian", "PrimeMeridian",
        "HasGeographicDatum", "GeographicDatum") + HELPERS),
    "spatialreferencing.Ellipsoid": ("WrpCs_Ellipsoi_84CAA2E3", [
        "ctor_000_Ellipsoid", "call_000_IsEquivalent", "call_001_IsEquivalent"] + props(
        "IsValid", "IsSphere", "SemiMajorAxis", "InverseFlattening", "SemiMinorAxis") + [
        "getsa_Wgs84", "getsa_Wgs72", "getsa_Grs80", "getsa_Airy"] + HELPERS),
    "spatialreferencing.GeographicDatum": ("WrpCs_Geograph_1BEA45D6", [
        "ctor_000_GeographicDatum", "call_000_IsEquivalent", "call_001_IsEquivalent", "get_Ellipsoid",
        "get_ToWgs84Parameters", "getsa_Wgs84", "getsa_Wgs72", "getsa_Nad83", "getsa_Etrs89", "getsa_Osgb36"]
        + HELPERS),
    "spatialreferencing.GeocentricSpatialReferenceSystemParameters": ("WrpCs_Geocentr_2EA77D01", [
        "ctor_000_GeocentricSpatialReferenceSystemParameters"] + props(
        "Name", "Datum", "PrimeMeridian", "LinearUnit", "XAxis", "YAxis", "ZAxis", "AxisesOrder",
        settable=True) + HELPERS),
    "spatialreferencing.Unit": ("WrpCs_Unit_E793FA14", ["ctor_000_Unit"] + calls("Apply", "Deapply") + [
        "get_Factor", "getsa_Meter", "getsa_Radian", "getsa_Degree"] + HELPERS),
    "spatialreferencing.LocalDatum": ("WrpCs_LocalDat_2DED716B", ["ctor_000_LocalDatum", "get_DatumType"] + HELPERS),
    "spatialreferencing.VerticalDatum": ("WrpCs_Vertical_2A923AA1", ["ctor_000_VerticalDatum", "get_DatumType"]
                                         + HELPERS),
    "spatialreferencing.PrimeMeridian": ("WrpCs_PrimeMer_A3E0ABAA", [
        "ctor_000_PrimeMeridian", "get_Longitude", "getsa_Greenwich"] + HELPERS),
    "spatialreferencing.IdentifiableObject": ("WrpCs_Identifi_9A293719", props("Name", "EpsgCode", "Identifier")
                                              + HELPERS),
    "spatialreferencing.Identifier": ("WrpCs_Identifi_32EC6C09", ["ctor_000_Identifier"] + calls(
        "Epsg", "GetEpsgCode", "Equals") + props("AuthorityName", "AuthorityUniqueIdentifier") + HELPERS),
    "spatialreferencing.SpatialReferenceSystemTransformation": ("WrpCs_SpatialR_7CD46497", [
        "ctor_000_SpatialReferenceSystemTransformation", "call_000_Transform", "get_Source", "get_Target"]
        + HELPERS),
    "spatialreferencing.TransformationException": ("WrpCs_Transfor_3FE44DA7", [
        "ctor_000_TransformationException", "ctor_001_TransformationException"] + HELPERS),
    "projections.ProjectionMethodIdentifier": ("WrpCs_Projecti_BA1572A3", ENUM_HELPERS),
    "projections.EllipsoidProperties": ("WrpCs_Ellipsoi_67A79801", ["ctor_000_EllipsoidProperties"] + props(
        "IsValid", "IsSphere", "SemiMajorAxis", "SemiMinorAxis", "InverseFlattening", "FirstEccentricity",
        "FirstEccentricitySquared") + HELPERS),
    "projections.Projection": ("WrpCs_Projecti_0E07B4EC", calls("Create", "ToProjected", "ToGeographic") + HELPERS),
    "projections.ProjectionException": ("WrpCs_Projecti_31857B3E", [
        "ctor_000_ProjectionException", "ctor_001_ProjectionException"] + HELPERS),
    "projections.ProjectionParameters": ("WrpCs_Projecti_8C460640", ["ctor_000_ProjectionParameters"] + props(
        "EllipsoidProperties", "FalseEasting", "FalseNorthing", "LatitudeOfOrigin", "LongitudeOfOrigin",
        "ScaleFactor", "LatitudeOfFirstStandardParallel", "LatitudeOfSecondStandardParallel",
        "LatitudeOfPseudoStandardParallel", "Azimuth", "RectifiedGridAngle", "HeightOfOrigin", settable=True)
        + HELPERS),
    "epsg.EpsgDatabase": ("WrpCs_EpsgData_5878793B", ["btp_TypeOf"]),
}


def entry_type(name, cls, ctors, *props_):
    BINDINGS["epsg." + name] = (cls, ["ctor_%03d_%s" % (i, name) for i in range(ctors)] + ["call_000_Create"]
                                + props(*props_) + HELPERS)


entry_type("CompoundCrsEntry", "WrpCs_Compound_331F3ED8", 1, "Name", "HorizontalCrsCode", "VerticalCrsCode")
entry_type("GeocentricCrsEntry", "WrpCs_Geocentr_439A1D57", 1, "Name", "UnitCode", "DatumCode")
entry_type("GeographicCrsEntry", "WrpCs_Geograph_B903ED86", 1, "Name", "ToWgs84EntryIndex", "DatumCode", "UnitCode",
           "ThreeDimensional", "Deprecated")
entry_type("ProjectedCrsEntry", "WrpCs_Projecte_6673C7CA", 1, "Name", "GeographicCrsCode", "UnitCode",
           "ProjectionMethodCode", "ProjectionParametersValueCode", "AxisesOrientation")
entry_type("VerticalCrsEntry", "WrpCs_Vertical_4092EB10", 1, "Name", "UnitCode", "DatumCode", "Up")
entry_type("EllipsoidEntry", "WrpCs_Ellipsoi_F59E7D56", 2, "Name", "SemiMajorAxis", "InverseFlattening")
entry_type("GeographicDatumEntry", "WrpCs_Geograph_12948097", 1, "Name", "EllipsoidCode", "PrimeMeridianCode")
entry_type("PrimeMeridianEntry", "WrpCs_PrimeMer_6AD0443D", 2, "Name", "LongitudeInDegrees")
entry_type("ProjectionMethodEntry", "WrpCs_Projecti_3A14F5EF", 2, "Name")
entry_type("ProjectionParameterValueEntry", "WrpCs_Projecti_9FF40910", 2, "ParameterCode", "Value")
entry_type("ToWgs84Entry", "WrpCs_ToWgs84E_3428A2F9", 1, "Dx", "Dy", "Dz", "Rx", "Ry", "Rz", "Scale")
entry_type("UnitEntry", "WrpCs_UnitEntr_769A328D", 2, "Name", "Factor")
entry_type("VerticalDatumEntry", "WrpCs_Vertical_FBCE73B8", 2, "Name")


def wrapper_class(name):
    cls = BINDINGS[name][0]
    return {"spatialreferencing": W_SR, "projections": W_PJ, "epsg": W_EP}[name.partition(".")[0]] + cls


@pytest.fixture(scope="module")
def first_uses(run):
    code = "import tarnex.terrava as tt\n" + "".join(
        "tt.%s._type_of()\n" % name for name in BINDINGS)
    r = run(code)
    assert r.returncode == 0, r.stderr
    return r.log


@pytest.fixture(scope="module")
def run():
    return standin.run


def test_import_binds_none_of_these_types(run):
    r = run("import tarnex.terrava")
    assert r.returncode == 0, r.stderr
    assert [b for b in r.log.binds() if b[1].startswith((W_SR, W_PJ, W_EP))] == []


@pytest.mark.parametrize("name", sorted(BINDINGS))
def test_first_use_binds_the_type_entries_in_order(first_uses, name):
    assert [(b[2], b[3]) for b in first_uses.binds(wrapper_class(name))] == [(e, "0") for e in BINDINGS[name][1]]


# A failing enumeration build ends the import with its step code and the full name of the enumeration.
@pytest.mark.parametrize("enum_name, full", [
    ("GeographicAxisesOrder", "tarnex.terrava.spatialreferencing.GeographicAxisesOrder"),
    ("ProjectionMethodIdentifier", "tarnex.terrava.projections.ProjectionMethodIdentifier"),
])
def test_a_failing_enumeration_build_fails_the_import(run, enum_name, full):
    code = """
import enum
real = enum.IntEnum
class Refusing(type(real)):
    def __call__(cls, name, *args, **kwargs):
        if name == %r:
            raise LookupError("no such enumeration")
        return real(name, *args, **kwargs)
class IntEnum(real, metaclass=Refusing):
    pass
enum.IntEnum = IntEnum
try:
    import tarnex.terrava
except ImportError as e:
    step = e.__cause__
    print(step.args[0])
    print(repr(step.__cause__), step.__cause__ is step.__context__)
""" % enum_name
    r = run(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["Type initialization internal error (-1013) <%s>" % full,
                                     "LookupError('no such enumeration') True"]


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
    own = ("While initializing the host for the '%s (Assembly=WrpInterop.Tarnex.Terrava)' type, an error occurred "
           "- Method 'get_Identifier' not found (error=%d)" % (cls, standin.MISSING_METHOD))
    assert r.stdout.splitlines() == ["one or more refereced type is not initialized | " + own] * 5 + ["3.0 EPSG"]

