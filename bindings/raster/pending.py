"""Raster-area types other areas need, with their identity only so far."""
from describe import cls

TYPES = [
]
