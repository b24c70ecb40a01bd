"""How each managed parameter and result type crosses the boundary: the tables the generator reads.

Signature letters name the native C types of entry arguments and results (CTYPES); the stand-in's call
lines write each argument by the same letter (gen/entry_letters.h).
"""

CTYPES = {"h": "void*", "S": "const PyStringArg*", "b": "bool", "i": "int32_t", "u": "uint32_t",
          "y": "uint8_t", "l": "long long", "q": "unsigned long long", "d": "double", "f": "float",
          "v": "const VariantArg*", "O": "PyObject*", "V": "void", "I": "int32_t*", "w": "uint16_t",
          "g": "const uint8_t*", "X": "const PySysVersionArg*", "B": "const PyBytesArg*",
          "o": "PyObjectOutArg*", "c": "PyCollectionArg*", "P": "void**", "D": "double*", "R": "PyObject**",
          "T": "int64_t*", "W": "uint32_t*", "G": "uint8_t*", "x": "PySysVersionArg*",
          "k": "const ShlColorObject*", "K": "ShlColorObject*", "n": "const ShlPointFObject*", "N": "ShlPointFObject*"}
# Companion value records: the parameter letter (the record's address) and the out-record letter.
RECORDS = {"ShlColorObject": ("k", "K"), "ShlPointFObject": ("n", "N")}

# Parameters of runtime types: letter, C type of the parsed local ("[n]" for an array), its initialiser
# (None: default-constructed), "O&" converter, what the entry receives ({} is the local), and the address
# handed to the converter when it is not the local's.
ARGS = {
    "String": ("S", "PyStringArg", "PYBND_NULL_STRING", "fn_conv_py_string_to_clr_string", "&{}"),
    "PathString": ("S", "PyEphStrArgBuilder", None, "fn_conv_py_strorpath_to_clr_string", "&{}.arg.value", "&{}.arg"),
    "Boolean": ("b", "bool", "false", "fn_conv_py_bool_to_clr_bool", "{}"),
    "SByte": ("i", "int8_t", "0", "fn_conv_py_long_to_clr_int8", "{}"),
    "Byte": ("i", "uint8_t", "0", "fn_conv_py_ulong_to_clr_uint8", "{}"),
    "Int16": ("i", "int16_t", "0", "fn_conv_py_long_to_clr_int16", "{}"),
    "UInt16": ("i", "uint16_t", "0", "fn_conv_py_ulong_to_clr_uint16", "{}"),
    "Int32": ("i", "int32_t", "0", "fn_conv_py_long_to_clr_int32", "{}"),
    "UInt32": ("u", "uint32_t", "0", "fn_conv_py_ulong_to_clr_uint32", "{}"),
    "Int64": ("l", "int64_t", "0", "fn_conv_py_long_to_clr_int64", "{}"),
    "UInt64": ("q", "uint64_t", "0", "fn_conv_py_ulong_to_clr_uint64", "{}"),
    "Single": ("f", "float", "0", "fn_conv_py_float_to_clr_float", "{}"),
    "Double": ("d", "double", "0", "fn_conv_py_float_to_clr_double", "{}"),
    "Char": ("w", "uint16_t", "0", "fn_conv_py_string_to_clr_char", "{}"),
    "DateTime": ("l", "int64_t", "0", "fn_conv_py_datetime_to_clr_datetime", "{}"),
    "TimeSpan": ("l", "int64_t", "0", "fn_conv_py_datetimedelta_to_clr_timespan", "{}"),
    "Guid": ("g", "uint8_t[16]", "{}", "fn_conv_py_uuid_to_clr_guid", "{}", "{}"),
    "Version": ("X", "PySysVersionArg", "{-1, {0, 0, 0, 0}}", "fn_conv_py_tuple_to_clr_version", "&{}"),
    "Byte[]": ("B", "PyBytesArgBuilder", None, "fn_conv_py_bytes_to_clr_bytes", "&{}.info"),
    "Object": ("v", "VariantArg", "{0, nullptr}", "fn_conv_py_variant_to_clr_variant", "&{}"),
    "Stream": ("v", "VariantArg", "{0, nullptr}", "wrpPye_conv_py_to_clr_stream", "&{}"),
}

# The acceptance test families (PyBndTest_<family>), in their numbering: what an overload group asks of an
# argument before it lets an attempt parse. Each row: the family, its test (a C expression of `value` and the
# parameter's record `test`; None: no test, converting tells), the runtime
# parameter types it stands for (the first one's converter is the one a test module runs beside the test) and
# a note. Families without runtime types are those of wrapped and generic types, which the generator picks by
# the parameter's kind. Types not listed are left to their converter.
FAMILIES = [
    ("Any", None, (), "no test: converting tells (companions, object variants, new kinds)"),
    ("String", "fn_test_py_string(value)", ("String",), None),
    ("Path", "fn_test_py_strorpath(value)", ("PathString",), None),
    ("Bool", "fn_test_py_scalar(value, PyBndTest_Bool, false)", ("Boolean",), None),
    ("Int8", "fn_test_py_scalar(value, PyBndTest_Int8, false)", ("SByte",), None),
    ("UInt8", "fn_test_py_scalar(value, PyBndTest_UInt8, false)", ("Byte",), None),
    ("Int16", "fn_test_py_scalar(value, PyBndTest_Int16, false)", ("Int16",), None),
    ("UInt16", "fn_test_py_scalar(value, PyBndTest_UInt16, false)", ("UInt16",), None),
    ("Int32", "fn_test_py_scalar(value, PyBndTest_Int32, false)", ("Int32",), None),
    ("UInt32", "fn_test_py_scalar(value, PyBndTest_UInt32, false)", ("UInt32",), None),
    ("Int64", "fn_test_py_scalar(value, PyBndTest_Int64, false)", ("Int64",), None),
    ("UInt64", "fn_test_py_scalar(value, PyBndTest_UInt64, false)", ("UInt64",), None),
    ("Float", "fn_test_py_scalar(value, PyBndTest_Float, false)", ("Double", "Single"), "Single and Double"),
    ("Char", "fn_test_py_char(value)", ("Char",), None),
    ("DateTime", "fn_test_py_datetime(value)", ("DateTime",), None),
    ("TimeSpan", "fn_test_py_timedelta(value)", ("TimeSpan",), None),
    ("Guid", "fn_test_py_uuid(value)", ("Guid",), None),
    ("Version", "fn_test_py_version(value)", ("Version",), None),
    ("Bytes", "fn_test_py_bytes(value)", ("Byte[]",), None),
    ("Stream", "wrpPye_test_py_stream(value)", ("Stream",), None),
    ("Class", "PyBnd_test_class(value, test.type)", (), "`type`: the class"),
    ("Struct", "PyBnd_test_struct(value, test.type)", (), "`type`: the value type"),
    ("Interface", "PyBnd_test_interface(value, test.type)", (), "`type`: the interface wrapper type"),
    ("Enum", "PyBnd_test_enum(value)", (), None),
    ("Collection", "PyGn_test(test.collection, value)", (), "`collection`: a generic collection converter"),
]
# The family of each runtime parameter type that has one.
ARG_TESTS = {managed: family for family, _, types, _ in FAMILIES for managed in types}

# Results of runtime types: entry result letter, out-record letter (None: the value is returned), the
# record's C type and initialiser, and the conversion ({r} the returned value, {o} the record).
CHECKED = "PyErr_Occurred() ? nullptr : "
RESULTS = {
    "Void": ("V", None, None, None, "PyBnd_result_none()"),
    "String": ("O", None, None, None, "PyBnd_result_object({r})"),
    "Byte[]": ("O", None, None, None, "PyBnd_result_object({r})"),
    "Object": ("O", None, None, None, "PyBnd_result_object({r})"),
    "Boolean": ("i", None, None, None, "PyBnd_result_bool({r})"),
    "SByte": ("i", None, None, None, "PyBnd_result_long({r})"),
    "Byte": ("i", None, None, None, "PyBnd_result_long({r})"),
    "Int16": ("i", None, None, None, "PyBnd_result_long({r})"),
    "UInt16": ("i", None, None, None, "PyBnd_result_long({r})"),
    "Int32": ("i", None, None, None, "PyBnd_result_long({r})"),
    "UInt32": ("u", None, None, None, "PyBnd_result_ulong({r})"),
    "Int64": ("l", None, None, None, "PyBnd_result_longlong({r})"),
    "UInt64": ("q", None, None, None, "PyBnd_result_ulonglong({r})"),
    "Single": ("f", None, None, None, "PyBnd_result_double({r})"),
    "Double": ("d", None, None, None, "PyBnd_result_double({r})"),
    "Char": ("w", None, None, None, CHECKED + "fn_conv_clr_char_to_py_string({r})"),
    "TimeSpan": ("l", None, None, None, CHECKED + "fn_conv_clr_timespan_to_py_datetimedelta({r})"),
    "DateTime": ("V", "T", "int64_t[2]", "{}", CHECKED + "fn_conv_clr_datetime_to_py_datetime({o})"),
    "Decimal": ("V", "W", "uint32_t[4]", "{}", CHECKED + "fn_conv_clr_decimal_to_py_decimal({o})"),
    "Guid": ("V", "G", "uint8_t[16]", "{}", CHECKED + "fn_conv_clr_guid_to_py_uuid({o})"),
    "Version": ("V", "x", "PySysVersionArg", "{-1, {0, 0, 0, 0}}", CHECKED + "fn_conv_clr_version_to_py_tuple({o})"),
    "Stream": ("V", "c", "PyCollectionArg", "{0, {nullptr, 0}}", "PyBnd_result_stream(&{o})"),
}

# By-reference outputs, by the element's result letter or kind: out-slot letter, C type, initialiser,
# conversion to Python ({o} the slot; {conv} the element's result converter) and release when unused.
BYREF_OUT = {
    "class": ("P", "void*", "nullptr", "PyBnd_result_handle({o}, {conv})", "PyBnd_release({o})"),
    "struct": ("P", "void*", "nullptr", "PyBnd_result_value({o}, {conv})", "PyBnd_release_value({o})"),
    "interface": ("o", "PyObjectOutArg", "{nullptr, 0}", "PyBnd_result_interface(&{o}, {conv})",
                  "PyBnd_release({o}.handle)"),
    "Int32": ("I", "int32_t", "0", "PyBnd_result_long({o})", None),
    "Boolean": ("I", "int32_t", "0", "PyBnd_result_bool({o})", None),
    "Double": ("D", "double", "0", "PyBnd_result_double({o})", None),
    "String": ("R", "PyObject*", "nullptr", "PyBnd_result_object({o})", "Py_XDECREF({o})"),
    "DateTime": ("T", "int64_t[2]", "{}", "fn_conv_clr_datetime_to_py_datetime({o})", None),
}


def array_decl(ctype, name, init):
    """`ctype name = init;` with an array suffix moved after the name."""
    base, bracket, size = ctype.partition("[")
    decl = "%s %s%s" % (base, name, bracket + size if bracket else "")
    return decl + (";" if init is None else " = %s;" % init)
