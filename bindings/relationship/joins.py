"""Join options the root's layers take. JoinOptions is described whole (its attribute names are a list
of str); JoinByGeometryOptions has its identity only so far."""
from describe import cls, list_of, ov, prop

J = "Tarnex.Terrava.Relationship.Joins."

TYPES = [
    cls(J + "JoinByGeometryOptions", "A50671ED", "E51250F7", converters={"arg"}),
    cls(J + "JoinOptions", "4C34FACA", "8CDEA4CC", converters={"arg"}, ctors=[ov()],
        props=[prop("JoinAttributeName", "String", set=True), prop("TargetAttributeName", "String", set=True),
               prop("JoinAttributeNames", list_of("String"), set=True),
               prop("JoinedAttributesPrefix", "String", set=True)]),
]
