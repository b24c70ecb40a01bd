"""The package's exception class: a plain wrapper, never raised."""
from describe import cls, ov

TYPES = [
    cls("Tarnex.Terrava.TerravaException", "5996CDE1", "59103FE8", ctors=[ov(), ov(message="String")]),
]
