"""Spatial reference systems: the base class with its factories and well-known systems, the six concrete
systems (each re-lists, on its own entries, the base members its managed class offers), and the
transformation between two systems."""
from describe import cls, collection_of, field, method, ov, prop, ref

S = "Tarnex.Terrava.SpatialReferencing."
SRS = "SpatialReferenceSystem"
ID = "Identifier"
GEO, PRJ, GCC = "GeographicSpatialReferenceSystem", "ProjectedSpatialReferenceSystem", "GeocentricSpatialReferenceSystem"
VRT, CMP, LOC = "VerticalSpatialReferenceSystem", "CompoundSpatialReferenceSystem", "LocalSpatialReferenceSystem"
TRANSFORMATION = "SpatialReferenceSystemTransformation"

# The members the concrete systems re-list, by managed name.
METHODS = {
    "IsEquivalent": lambda: method("IsEquivalent", ov(other=SRS), result="Boolean", static_from=SRS),
    "GetAxis": lambda: method("GetAxis", ov(dimension="Int32"), result="Axis"),
    "GetUnit": lambda: method("GetUnit", ov(dimension="Int32"), result="Unit"),
    "Validate": lambda: method("Validate", ov(errorMessage=ref("String")), result="Boolean"),
}
PROPS = {
    "IsValid": "Boolean", "Type": "SpatialReferenceSystemType", "IsCompound": "Boolean", "IsSingle": "Boolean",
    "AsGeographic": GEO, "AsProjected": PRJ, "AsGeocentric": GCC, "AsVertical": VRT, "AsLocal": LOC,
    "AsCompound": CMP, "DimensionsCount": "Int32", "HasPrimeMeridian": "Boolean", "PrimeMeridian": "PrimeMeridian",
    "HasGeographicDatum": "Boolean", "GeographicDatum": "GeographicDatum",
}


def props(*names, **added):
    """Properties in order: re-listed ones by name, added ones as name=type (kept in keyword order)."""
    return [prop(n, PROPS[n]) for n in names] + [prop(n, t) for n, t in added.items()]


def concrete(name, id, hash, methods=(), props=(), converters=("res",)):
    return cls(S + name, id, hash, base=SRS, converters=set(converters),
               methods=[METHODS[m]() for m in methods], props=list(props))


TYPES = [
    cls(S + SRS, "1DFB5993", "DD21683A", base="IdentifiableObject", converters={"arg", "res"},
        methods=[
            method("IsEquivalent", ov(srs1=SRS, srs2=SRS), ov(other=SRS), result="Boolean", static=[True, False]),
            method("TryCreateFromWkt", ov(wkt="String", value=ref(SRS, release=True)), result="Boolean",
                   static=True),
            method("CreateFromWkt", ov(wkt="String"), result=SRS, static=True),
            method("CreateFromEpsg", ov(epsg="Int32"), result=SRS, static=True),
            method("TryCreateFromEpsg", ov(epsg="Int32", value=ref(SRS, release=True)), result="Boolean",
                   static=True),
            method("CreateGeographic", ov(parameters="GeographicSpatialReferenceSystemParameters", identifier=ID),
                   result=GEO, static=True),
            method("CreateGeocentric", ov(parameters="GeocentricSpatialReferenceSystemParameters", identifier=ID),
                   result=GCC, static=True),
            method("CreateProjected", ov(parameters="ProjectedSpatialReferenceSystemParameters", identifier=ID),
                   result=PRJ, static=True),
            method("CreateVertical", ov(name="String", verticalDatum="VerticalDatum", verticalUnit="Unit",
                                        verticalAxis="Axis", identifier=ID), result=VRT, static=True),
            method("CreateCompound", ov(name="String", head=SRS, tail=SRS, identifier=ID), result=CMP,
                   static=True),
            method("CreateLocal", ov(name="String", datum="LocalDatum", unit="Unit", axises=collection_of("Axis"),
                                     identifier=ID), result=LOC, static=True),
            METHODS["Validate"](), METHODS["GetAxis"](), METHODS["GetUnit"](),
            method("ExportToWkt", ov(), result="String"),
            method("TryCreateTransformationTo", ov(targetSrs=SRS, value=ref(TRANSFORMATION, release=True)),
                   result="Boolean"),
            method("CreateTransformationTo", ov(targetSrs=SRS), result=TRANSFORMATION),
        ],
        props=props("IsValid", "Type", "IsCompound", "IsSingle", "AsGeographic", "AsProjected", "AsGeocentric",
                    "AsVertical", "AsLocal", "AsCompound", "DimensionsCount", "HasPrimeMeridian", "PrimeMeridian",
                    "HasGeographicDatum", "GeographicDatum"),
        statics=[field("Wgs84", GEO), field("WebMercator", PRJ), field("Wgs72", GEO), field("Nad83", GEO),
                 field("Etrs89", GEO), field("Etrs89LambertConformalConic", PRJ),
                 field("Etrs89LambertAzimuthalEqualArea", PRJ), field("Osgb36", GEO),
                 field("Osgb36BritishNationalGrid", PRJ)]),
    concrete(GEO, "060B93EC", "C60371CF", converters=("arg", "res"),
             props=props("Type", "AsGeographic", "DimensionsCount", "HasPrimeMeridian", "HasGeographicDatum",
                         AngularUnit="Unit", AxisesOrder="GeographicAxisesOrder")),
    concrete(PRJ, "719F0211", "B1854C60",
             props=props("Type", "AsProjected", "DimensionsCount", "HasPrimeMeridian", "HasGeographicDatum",
                         Base=GEO, Projection="Projection", LinearUnit="Unit", AngularUnit="Unit",
                         AxisesOrder="ProjectedAxisesOrder")),
    concrete(GCC, "CC93B2C7", "8C57ED13", methods=("GetAxis", "GetUnit", "Validate"),
             props=props(LinearUnit="Unit", AxisesOrder="GeocentricAxisesOrder") +
             props("Type", "AsGeocentric", "DimensionsCount", "HasGeographicDatum", "GeographicDatum",
                   "HasPrimeMeridian", "PrimeMeridian")),
    concrete(VRT, "BF6D92A8", "7F098C89", methods=("IsEquivalent", "GetAxis", "GetUnit", "Validate"),
             props=props(VerticalUnit="Unit", VerticalDatum="VerticalDatum") +
             props("Type", "AsVertical", "DimensionsCount", "HasGeographicDatum", "GeographicDatum",
                   "HasPrimeMeridian", "PrimeMeridian")),
    concrete(CMP, "1C36C583", "DCA22A62", methods=("IsEquivalent", "GetAxis", "GetUnit", "Validate"),
             props=props("Type", "AsGeographic", "AsProjected", "IsCompound", "AsCompound", Head=SRS, Tail=SRS) +
             props("DimensionsCount", "HasPrimeMeridian", "PrimeMeridian", "HasGeographicDatum",
                   "GeographicDatum")),
    concrete(LOC, "8081166D", "C043D534", methods=("IsEquivalent", "Validate", "GetAxis", "GetUnit"),
             props=props("Type", "AsLocal", LocalDatum="LocalDatum", Unit="Unit") +
             props("DimensionsCount", "HasPrimeMeridian", "PrimeMeridian", "HasGeographicDatum",
                   "GeographicDatum")),
    cls(S + TRANSFORMATION, "BC7501F3", "7CD46497", converters={"arg", "res"},
        ctors=[ov(sourceSrs=SRS, targetSrs=SRS)],
        methods=[method("Transform", ov(geometry="Tarnex.Terrava.Geometries.IGeometry"),
                        result="Tarnex.Terrava.Geometries.Geometry")],
        props=[prop("Source", SRS), prop("Target", SRS)]),
    cls(S + "TransformationException", "FF6254C3", "3FE44DA7", ctors=[ov(), ov(message="String")]),
]
