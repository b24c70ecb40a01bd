"""An entry is found by its class and its name exactly, as the module asks for it when it binds a managed method:
a registered pair gives its function, a name one character short (of the class or of the entry) or an entry of
another class is not found, and an unknown class is told apart from an unknown entry of a known one."""
import ctypes

import pytest

import standin
import tarnex.terrava  # noqa: F401 -- the domain is running and the interop assembly registered

ASSEMBLY = b"WrpInterop.Tarnex.Terrava"
TYPE_LOAD = -2146233054  # 0x80131522: no class of that name


def create_delegate(cls, entry):
    """The status and the function the runtime answers for `cls` and `entry`."""
    lookup = ctypes.CDLL(standin.runtime_path()).standin_runtime_create_delegate
    lookup.argtypes = [ctypes.c_char_p] * 3 + [ctypes.POINTER(ctypes.c_void_p)]
    fn = ctypes.c_void_p(1)  # any answer but a found one leaves null here
    status = lookup(ASSEMBLY, cls.encode(), entry.encode(), ctypes.byref(fn))
    return status, fn.value


@pytest.mark.parametrize("cls, entry, status", [
    (standin.EXCHANGE_HOST, "GetTypeName", 0),
    (standin.OBJECT_HOST, "Dispose", 0),
    (standin.EXCHANGE_HOST, "GetTypeNam", standin.MISSING_METHOD),
    (standin.EXCHANGE_HOST, "GetTypeNameX", standin.MISSING_METHOD),
    (standin.EXCHANGE_HOST, "", standin.MISSING_METHOD),
    (standin.OBJECT_HOST, "BoxStcTarget", standin.MISSING_METHOD),
    (standin.EXCHANGE_HOST[:-1], "GetTypeName", TYPE_LOAD),
    (standin.EXCHANGE_HOST + "GetTypeName", "", TYPE_LOAD),
    ("", "", TYPE_LOAD),
])
def test_entry_found_only_by_its_exact_names(cls, entry, status):
    got, fn = create_delegate(cls, entry)
    assert got == status
    assert (fn is not None) is (status == 0)


def test_entries_of_one_name_in_two_classes_are_two_functions():
    (a, fa), (b, fb) = create_delegate(standin.EXCHANGE_HOST, "GetTypeName"), create_delegate(standin.OBJECT_HOST,
                                                                                                "GetTypeName")
    assert (a, b) == (0, 0)
    assert fa != fb
    assert create_delegate(standin.EXCHANGE_HOST, "GetTypeName") == (0, fa)
