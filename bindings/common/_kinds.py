"""Shapes the common area's descriptions share."""
from describe import cls

DISPOSABLE = ["_IDisposableWrapper"]


def disposable_class(full_name, id, hash, **shape):
    """A disposable class that lists the disposable interface in both its sets."""
    return cls(full_name, id, hash, disposable=True, additional=DISPOSABLE, implicit=DISPOSABLE, **shape)
