"""Imports the package and prints its version and submodules."""
import types

import tarnex.terrava as terrava

print("tarnex.terrava", terrava.VERSION, "(compatible back to %s)" % terrava._BACKWARD_COMPATIBILITY_THRESHOLD)


def walk(module, depth=0):
    for name in sorted(vars(module)):
        value = getattr(module, name)
        if isinstance(value, types.ModuleType) and value.__name__.startswith(module.__name__ + "."):
            print("  " * depth + "  " + value.__name__)
            walk(value, depth + 1)


walk(terrava)
