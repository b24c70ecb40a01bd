"""Join options the root's layers take, with their identity only so far."""
from describe import cls

J = "Tarnex.Terrava.Relationship.Joins."

TYPES = [
    cls(J + "JoinByGeometryOptions", "A50671ED", "E51250F7", converters={"arg"}),
    cls(J + "JoinOptions", "4C34FACA", "8CDEA4CC", converters={"arg"}),
]
