"""The raster colorizers: the null colorizer, the multi-band and single-band colorizers and the band
they assign to a channel."""
from describe import cls, field, ov
from _shared import BOTH, COL, settable

COLORIZER = COL + "RasterColorizer"
BAND = COL + "BandColor"

TYPES = [
    cls(COLORIZER, "C12FC78C", "015C704C", converters=BOTH, statics=[field("Null", "NullColorizer")]),
    cls(COL + "NullColorizer", "19195DB6", "59C337D8", base=COLORIZER, converters={"res"},
        statics=[field("Instance", "NullColorizer")]),
    cls(COL + "MultiBandColor", "463E55C9", "0653CF2C", base=COLORIZER, ctors=[ov()],
        props=settable(("AlphaBand", BAND), ("RedBand", BAND), ("GreenBand", BAND), ("BlueBand", BAND))),
    cls(COL + "SingleBandColor", "6D588FEB", "ADD376D2", base=COLORIZER, ctors=[ov()],
        props=settable(("GrayBand", BAND))),
    cls(BAND, "DF6B7705", "1F77C513", converters=BOTH, ctors=[ov()],
        props=settable(("BandIndex", "Int32"), ("Min", "Double"), ("Max", "Double"))),
]
