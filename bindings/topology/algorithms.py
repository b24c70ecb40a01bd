"""Clipping of chains."""
from describe import method, ov, ro_list, static_class

TYPES = [
    static_class("Tarnex.Terrava.Topology.Algorithms.Clipper", "0FF31961", "8FDE3326", methods=[
        method("Clip", ov(input="Tarnex.Terrava.Topology.Chain", clipRect="Tarnex.Terrava.Common.BoundingRectangle"),
               result=ro_list("Tarnex.Terrava.Topology.Chain"), static=True)]),
]
