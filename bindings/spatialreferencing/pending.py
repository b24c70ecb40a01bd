"""Spatial reference types the root uses, with their identity only so far."""
from describe import cls, method, ov

TYPES = [
    cls("Tarnex.Terrava.SpatialReferencing.IdentifiableObject", "DA5B43AD", "9A293719"),
    cls("Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem", "1DFB5993", "DD21683A",
        base="IdentifiableObject", converters={"arg", "res"}, methods=[
            # A mixed name: static through the class, an instance method through an instance.
            method("IsEquivalent", ov(srs1="SpatialReferenceSystem", srs2="SpatialReferenceSystem"),
                   ov(other="SpatialReferenceSystem"), result="Boolean", static=[True, False]),
        ]),
    # Its own instance form, the base's static form.
    cls("Tarnex.Terrava.SpatialReferencing.CompoundSpatialReferenceSystem", "1C36C583", "DCA22A62",
        base="SpatialReferenceSystem", methods=[
            method("IsEquivalent", ov(other="SpatialReferenceSystem"), result="Boolean",
                   static_from="SpatialReferenceSystem"),
        ]),
]
