"""The builders of new spatial reference systems: every property read-write, all state managed."""
from describe import cls, method, ov, prop

S = "Tarnex.Terrava.SpatialReferencing."


def rw(**props):
    return [prop(n, t, set=True) for n, t in props.items()]


TYPES = [
    cls(S + "GeographicSpatialReferenceSystemParameters", "34585EA1", "F41A808B", converters={"arg"}, ctors=[ov()],
        props=rw(Name="String", Datum="GeographicDatum", PrimeMeridian="PrimeMeridian", AngularUnit="Unit",
                 LongitudeAxis="Axis", LatitudeAxis="Axis", AxisesOrder="GeographicAxisesOrder")),
    cls(S + "ProjectedSpatialReferenceSystemParameters", "03D2A1F8", "4319A97E", converters={"arg"}, ctors=[ov()],
        methods=[method("AddProjectionParameter", ov(parameterName="String", value="Double")),
                 method("GetProjectionParameter", ov(parameterName="String"), result="Double")],
        props=rw(Name="String", LinearUnit="Unit", Base="GeographicSpatialReferenceSystem", XAxis="Axis",
                 YAxis="Axis", AxisesOrder="ProjectedAxisesOrder", ProjectionMethodName="String",
                 ProjectionMethodIdentifier="Identifier")),
    cls(S + "GeocentricSpatialReferenceSystemParameters", "6E12B2A9", "2EA77D01", converters={"arg"}, ctors=[ov()],
        props=rw(Name="String", Datum="GeographicDatum", PrimeMeridian="PrimeMeridian", LinearUnit="Unit",
                 XAxis="Axis", YAxis="Axis", ZAxis="Axis", AxisesOrder="GeocentricAxisesOrder")),
]
