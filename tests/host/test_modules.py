"""The package tree built at start-up."""
import os
import sys

import tarnex.terrava as terrava


def test_root_is_a_package():
    assert terrava.__package__ == "tarnex.terrava"
    assert terrava.__path__ == []


def test_wrpgen_modules_are_attributes_only():
    wrpgen = terrava._wrpgen
    assert wrpgen.__name__ == "tarnex.terrava._wrpgen"
    assert wrpgen._interop.__name__ == "tarnex.terrava._wrpgen._interop"
    assert wrpgen._generic.__name__ == "tarnex.terrava._wrpgen._generic"
    for name in ("tarnex.terrava._wrpgen", "tarnex.terrava._wrpgen._interop", "tarnex.terrava._wrpgen._generic"):
        assert name not in sys.modules


def test_pyinstaller_hook_dirs():
    folder = os.path.dirname(terrava.__file__)
    expected = [os.path.join(folder, "__pyinstaller")] + [
        os.path.join(folder, name, "__pyinstaller")
        for name in ("terrava", "kestrine", "morvane", "taskel", "brunol", "dravel")
    ]
    assert terrava.get_pyinstaller_hook_dirs() == expected
    assert terrava.get_pyinstaller_hook_dirs.__doc__.startswith("Function required by PyInstaller.")
