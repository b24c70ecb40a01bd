"""The options of layer joins, which the root's VectorLayer.join and join_by_geometry take."""
from describe import cls, list_of, ov, prop

J = "Tarnex.Terrava.Relationship.Joins."

TYPES = [
    cls(J + "JoinByGeometryOptions", "A50671ED", "E51250F7", converters={"arg"}, ctors=[ov()],
        props=[prop("Radius", "Double", set=True), prop("JoinedAttributesPrefix", "String", set=True)]),
    cls(J + "JoinOptions", "4C34FACA", "8CDEA4CC", converters={"arg"}, ctors=[ov()],
        props=[prop("JoinAttributeName", "String", set=True), prop("TargetAttributeName", "String", set=True),
               prop("JoinAttributeNames", list_of("String"), set=True),
               prop("JoinedAttributesPrefix", "String", set=True)]),
]
