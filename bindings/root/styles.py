"""Feature styles: the interface that style parameters declare, and the class with the null style."""
from describe import cls, field, interface

TYPES = [
    cls("Tarnex.Terrava.FeatureStyle", "0016C0D3", "009031DA", additional=["IFeatureStyle"],
        implicit=["IFeatureStyle"], statics=[field("Null", "IFeatureStyle")]),
    interface("Tarnex.Terrava.IFeatureStyle", "E94B8070", "E9552F1D", converters={"arg", "res"}),
]
