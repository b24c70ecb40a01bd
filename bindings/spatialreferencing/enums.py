"""The enumerations of the spatial referencing module."""
from describe import enum

S = "Tarnex.Terrava.SpatialReferencing."

ENUMS = [
    enum(S + "AxisDirection", "DFE63519", "1F91A695", converters={"arg", "res"}, members=[
        ("Invalid", 0), ("North", 1), ("South", 2), ("East", 3), ("West", 4), ("Up", 5), ("Down", 6),
        ("Other", 7)]),
    enum(S + "GeocentricAxisesOrder", "ABFBF324", "EB76104E", converters={"arg", "res"}, members=[
        ("Invalid", -1), ("XYZ", 0), ("XZY", 1), ("YXZ", 2), ("YZX", 3), ("ZXY", 4), ("ZYX", 5)]),
    enum(S + "GeographicAxisesOrder", "B134F0CB", "F1D00E31", converters={"arg", "res"}, members=[
        ("Invalid", -1), ("LongitudeLatitude", 0), ("LatitudeLongitude", 1)]),
    enum(S + "ParameterType", "20D25D03", "60EA9BC0", converters={"arg"}, members=[
        ("Other", 0), ("Linear", 1), ("Angular", 2)]),
    enum(S + "ProjectedAxisesOrder", "5E0D5594", "1E6E14E9", converters={"arg", "res"}, members=[
        ("Invalid", -1), ("XY", 0), ("YX", 1)]),
    enum(S + "SpatialReferenceSystemType", "E5519A19", "A5B937E3", converters={"res"}, members=[
        ("Unknown", 0), ("Geographic", 1), ("Geocentric", 2), ("Projected", 3), ("Vertical", 4), ("Local", 5)]),
]
