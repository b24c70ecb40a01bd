"""The projections module: projection methods, ellipsoid properties, parameter sets, and projections that
convert single coordinates between geographic and projected form."""
from describe import cls, enum, method, nullable, ov, prop, ref

P = "Tarnex.Terrava.Projections."

METHODS = ["Invalid", "CylindricalEqualArea", "Bonne", "CassiniSoldner", "NewZealandMapGrid", "TransverseMercator",
           "TransverseMercatorSouthOriented", "MercatorOneStandardParallel", "MercatorTwoStandardParallels",
           "ObliqueStereographic", "Stereographic", "PolarStereographic", "Equirectangular", "Gnomonic",
           "Orthographic", "LambertAzimuthalEqualArea", "AzimuthalEquidistant", "AzimuthalEquidistantGuam",
           "Polyconic", "AlbersConicEqualArea", "LambertConformalConicOneStandardParallel",
           "LambertConformalConicTwoStandardParallels", "LambertConformalConicBelgium", "HotineObliqueMercator",
           "HotineObliqueMercatorAzimuthCenter", "Krovak", "TunisiaMiningGrid", "ColombiaUrban", "PseudoPlateCarree",
           "GoogleMercator", "LabordeObliqueMercator", "SwissObliqueCylindrical"]

ENUMS = [
    enum(P + "ProjectionMethodIdentifier", "9A7EC37D", "BA1572A3", converters={"arg"},
         members=[(name, value) for value, name in enumerate(METHODS)]),
]

TYPES = [
    cls(P + "EllipsoidProperties", "C7BB8917", "67A79801", converters={"arg", "res"},
        ctors=[ov(semiMajorAxis="Double", inverseFlattening="Double")],
        props=[prop("IsValid", "Boolean"), prop("IsSphere", "Boolean")] +
              [prop(n, "Double") for n in ("SemiMajorAxis", "SemiMinorAxis", "InverseFlattening",
                                           "FirstEccentricity", "FirstEccentricitySquared")]),
    cls(P + "Projection", "EE7D9F61", "0E07B4EC", converters={"res"},
        methods=[
            method("Create", ov(projectionMethodId="ProjectionMethodIdentifier", parameters="ProjectionParameters"),
                   result="Projection", static=True),
            method("ToProjected", ov(longitude="Double", latitude="Double", easting=ref("Double"),
                                     northing=ref("Double")), result="Boolean"),
            method("ToGeographic", ov(easting="Double", northing="Double", longitude=ref("Double"),
                                      latitude=ref("Double")), result="Boolean"),
        ]),
    cls(P + "ProjectionException", "919A92D1", "31857B3E", ctors=[ov(), ov(message="String")]),
    cls(P + "ProjectionParameters", "2C9733D8", "8C460640", converters={"arg"}, ctors=[ov()],
        props=[prop("EllipsoidProperties", "EllipsoidProperties", set=True)] +
              [prop(n, "Double", set=True) for n in ("FalseEasting", "FalseNorthing", "LatitudeOfOrigin",
                                                      "LongitudeOfOrigin")] +
              [prop(n, nullable("Double"), set=True) for n in (
                  "ScaleFactor", "LatitudeOfFirstStandardParallel", "LatitudeOfSecondStandardParallel",
                  "LatitudeOfPseudoStandardParallel", "Azimuth", "RectifiedGridAngle")] +
              [prop("HeightOfOrigin", "Double", set=True)]),
]
