"""Spatial reference types the root uses, with their identity only so far."""
from describe import cls

TYPES = [
    cls("Tarnex.Terrava.SpatialReferencing.IdentifiableObject", "DA5B43AD", "9A293719"),
    cls("Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem", "1DFB5993", "DD21683A",
        base="IdentifiableObject", converters={"arg", "res"}),
]
