"""The EPSG module: the database class and the entry records, built by their constructors or `create` and
read through read-only properties."""
from describe import cls, method, ov, prop, static_class, struct

E = "Tarnex.Terrava.Epsg."


def entry(kind, name, id, hash, params, props=None):
    """An entry type: `create` takes `params` (managed name, type) pairs; the properties are the same
    names capitalised unless `props` gives them. A class is built without arguments, a value type with
    `params` (then without arguments)."""
    props = props or [(n[0].upper() + n[1:], t) for n, t in params]
    ctors = [ov(*params)] if kind is struct else [ov()]
    return kind(E + name, id, hash, converters={"res"}, ctors=ctors,
                methods=[method("Create", ov(*params), result=name, static=True)],
                props=[prop(n, t) for n, t in props])


NAME = ("name", "String")

TYPES = [
    entry(cls, "CompoundCrsEntry", "5355BC24", "331F3ED8",
          [NAME, ("horizontalCrsCode", "Int32"), ("verticalCrsCode", "Int32")]),
    entry(struct, "EllipsoidEntry", "D5567C93", "F59E7D56",
          [NAME, ("semiMajorAxis", "Double"), ("inverseFlattening", "Double")]),
    static_class(E + "EpsgDatabase", "38D12953", "5878793B"),
    entry(cls, "GeocentricCrsEntry", "63C48EBF", "439A1D57", [NAME, ("unitCode", "Int32"), ("datumCode", "Int32")]),
    entry(cls, "GeographicCrsEntry", "59CA9A63", "B903ED86",
          [NAME, ("toWgs84EntryIndex", "Int32"), ("datumCode", "Int32"), ("unitCode", "Int32"),
           ("threeDimensional", "Boolean"), ("deprecated", "Boolean")]),
    entry(cls, "GeographicDatumEntry", "B2ABD1EA", "12948097",
          [NAME, ("ellipsoidCode", "Int32"), ("primeMeridianCode", "Int32")]),
    entry(struct, "PrimeMeridianEntry", "0ADECAAD", "6AD0443D", [NAME, ("longitudeInDegrees", "Double")]),
    entry(cls, "ProjectedCrsEntry", "C6C6CF70", "6673C7CA",
          [NAME, ("geogCrsCode", "Int32"), ("unitCode", "Int32"), ("projectionMethodCode", "Int32"),
           ("projectionParametersValueCode", "Int32"), ("axisesOrientation", "String")],
          props=[("Name", "String"), ("GeographicCrsCode", "Int32"), ("UnitCode", "Int32"),
                 ("ProjectionMethodCode", "Int32"), ("ProjectionParametersValueCode", "Int32"),
                 ("AxisesOrientation", "String")]),
    entry(struct, "ProjectionMethodEntry", "1A6015FA", "3A14F5EF", [NAME]),
    entry(struct, "ProjectionParameterValueEntry", "3F416697", "9FF40910",
          [("parameterCode", "Int32"), ("value", "Double")]),
    entry(cls, "ToWgs84Entry", "D47CDA0F", "3428A2F9",
          [(n, "Single") for n in ("dx", "dy", "dz", "rx", "ry", "rz", "scale")]),
    entry(struct, "UnitEntry", "96303D5B", "769A328D", [NAME, ("factor", "Double")]),
    entry(cls, "VerticalCrsEntry", "E0826098", "4092EB10",
          [NAME, ("unitCode", "Int32"), ("datumCode", "Int32"), ("up", "Boolean")]),
    entry(struct, "VerticalDatumEntry", "9BF83B1F", "FBCE73B8", [NAME]),
]
