"""The four enumerations of the package root."""
from describe import enum

ENUMS = [
    enum("Tarnex.Terrava.AttributeDataType", "9FA08BCF", "9FEAD1D0", converters={"arg", "res"}, members=[
        ("Integer", 0), ("Long", 1), ("Guid", 2), ("Boolean", 3), ("Double", 4), ("Date", 5), ("Time", 6),
        ("DateTime", 7), ("String", 8)]),
    enum("Tarnex.Terrava.AutoIds", "92C1A108", "92EB98DC", converters={"arg", "res"}, members=[
        ("None", 0), ("Number", 1), ("Guid", 2)]),
    enum("Tarnex.Terrava.PointFormats", "A774C4D5", "A7EE35DC", converters={"arg"}, members=[
        ("DecimalDegrees", 0), ("DegreeMinutesSeconds", 1), ("DegreeDecimalMinutes", 2), ("GeoRef", 3),
        ("MGRS", 4), ("USNG", 5), ("GARS", 6), ("PlusCode", 7), ("Maidenhead", 8), ("UTM", 9), ("UPS", 10)]),
    enum("Tarnex.Terrava.SpatialReferenceSystemMode", "DC930EC1", "DC6DF1FB", converters={"arg", "res"}, members=[
        ("ThrowException", 0), ("WriteInSystemTable", 1), ("SetupToZero", 2)]),
]
