// The acceptance tests of overload groups beside the converters they stand for: `accept_test` runs both on
// one value, so a table can check that a test never promises what its converter does not do.
#include <cstring>

#include "gen/bindings.h"
#include "gen/generic.h"
#include "runtime/interop/stream_wrapper.h"
#include "runtime/marshal/arg_records.h"
#include "runtime/marshal/arg_tests.h"
#include "runtime/marshal/binding_engine.h"
#include "runtime/marshal/bytes.h"
#include "runtime/marshal/datetime.h"
#include "runtime/marshal/guid_version_char.h"
#include "runtime/marshal/scalars.h"
#include "runtime/marshal/strings.h"
#include "tests/capi/capi_support.h"

namespace {

PyTypeObject* g_type = nullptr; // the wrapper type of the class, value-type and interface families
PyObject* g_enum = nullptr;     // the enumeration class of the Enum family

// The generic collection converters of the Collection family, one of each kind with a converter (and a
// class kind over an interface element), named as `type`.
struct Collection {
    const char* name;
    const PyGnStub* record;
    int (*convert)(PyObject*, VariantArg*);
};
const Collection collections[] = {
    {"iterable", &PyGn_E_1BA766B5, wrpPygn_conv_py_to_clr_iterable_1BA766B5},
    {"irolist", &PyGn_RL_62BB5C86, wrpPygn_conv_py_to_clr_irolist_62BB5C86},
    {"icol", &PyGn_C_5AAC0041, wrpPygn_conv_py_to_clr_icol_5AAC0041},
    {"list", &PyGn_L_62BB5C86, wrpPygn_conv_py_to_clr_list_62BB5C86},
    {"array", &PyGn_A_CBE911FC, wrpPygn_conv_py_to_clr_array_CBE911FC},
    {"list_of_interface", &PyGn_L_A2577A3F, wrpPygn_conv_py_to_clr_list_A2577A3F},
};
const Collection* g_collection = nullptr; // of the Collection family

const Collection* collection_named(PyObject* name)
{
    const char* text = PyUnicode_Check(name) ? PyUnicode_AsUTF8(name) : nullptr;
    for (const Collection& c : collections)
        if (text && std::strcmp(c.name, text) == 0)
            return &c;
    return nullptr;
}

template <typename T, typename Conv>
int run(PyObject* value, Conv conv)
{
    T out{};
    return conv(value, &out);
}

int wrapped(int status) { return status < 0 ? 2 : status; } // 2: the managed side would be asked

// 1 converted, 0 failed (error set), 2 the managed side would be asked.
int convert(int family, PyObject* value)
{
    switch (family) {
    case PyBndTest_String:
        return run<PyStringArg>(value, fn_conv_py_string_to_clr_string);
    case PyBndTest_Path: {
        PyEphStrArgBuilder b;
        return fn_conv_py_strorpath_to_clr_string(value, &b.arg);
    }
    case PyBndTest_Bool:
        return run<bool>(value, fn_conv_py_bool_to_clr_bool);
    case PyBndTest_Int8:
        return run<int8_t>(value, fn_conv_py_long_to_clr_int8);
    case PyBndTest_UInt8:
        return run<uint8_t>(value, fn_conv_py_ulong_to_clr_uint8);
    case PyBndTest_Int16:
        return run<int16_t>(value, fn_conv_py_long_to_clr_int16);
    case PyBndTest_UInt16:
        return run<uint16_t>(value, fn_conv_py_ulong_to_clr_uint16);
    case PyBndTest_Int32:
        return run<int32_t>(value, fn_conv_py_long_to_clr_int32);
    case PyBndTest_UInt32:
        return run<uint32_t>(value, fn_conv_py_ulong_to_clr_uint32);
    case PyBndTest_Int64:
        return run<int64_t>(value, fn_conv_py_long_to_clr_int64);
    case PyBndTest_UInt64:
        return run<uint64_t>(value, fn_conv_py_ulong_to_clr_uint64);
    case PyBndTest_Float:
        return run<double>(value, fn_conv_py_float_to_clr_double);
    case PyBndTest_Char:
        return run<uint16_t>(value, fn_conv_py_string_to_clr_char);
    case PyBndTest_DateTime:
        return run<int64_t>(value, fn_conv_py_datetime_to_clr_datetime);
    case PyBndTest_TimeSpan:
        return run<int64_t>(value, fn_conv_py_datetimedelta_to_clr_timespan);
    case PyBndTest_Guid: {
        uint8_t bytes[16];
        return fn_conv_py_uuid_to_clr_guid(value, bytes);
    }
    case PyBndTest_Version:
        return run<PySysVersionArg>(value, fn_conv_py_tuple_to_clr_version);
    case PyBndTest_Bytes: {
        PyBytesArgBuilder b;
        return fn_conv_py_bytes_to_clr_bytes(value, &b);
    }
    case PyBndTest_Stream:
        return run<VariantArg>(value, wrpPye_conv_py_to_clr_stream);
    case PyBndTest_Class: {
        void* handle = nullptr;
        return wrapped(PyBnd_class_arg(value, g_type, "Test", &handle));
    }
    case PyBndTest_Struct: {
        VariantArg out{};
        return wrapped(PyBnd_struct_arg(value, g_type, "Test", &out));
    }
    case PyBndTest_Interface: {
        VariantArg out{};
        return wrapped(PyBnd_interface_arg(value, g_type, "Test", &out));
    }
    case PyBndTest_Enum: {
        PyBndEnumInfo info{};
        info.name = "Test";
        info.slot = &g_enum;
        int32_t out = 0;
        return PyBnd_enum_arg(&info, value, &out);
    }
    case PyBndTest_Collection:
        return run<VariantArg>(value, g_collection->convert);
    default:
        PyErr_SetString(PyExc_ValueError, "no such family");
        return -1;
    }
}

const char* const outcomes[] = {"refused", "accepted", "unknown"};
const char* const conversions[] = {"failed", "converted", "asks"};

/// accept_test(family, form, value, type) -> (test outcome, conversion): the group's acceptance test and
/// the converter on one value. `family` is the PyBndTest number, `form` the PyBndForm number; `type` is
/// the wrapper type or the enumeration class of those families, the converter's name for the Collection
/// family (None otherwise).
PyObject* accept_test(PyObject*, PyObject* args)
{
    int family, form;
    PyObject *value, *type;
    if (!joined() || !PyArg_ParseTuple(args, "iiOO", &family, &form, &value, &type))
        return nullptr;
    g_type = PyType_Check(type) ? reinterpret_cast<PyTypeObject*>(type) : nullptr;
    g_enum = type;
    g_collection = collection_named(type);
    if (family == PyBndTest_Collection && !g_collection)
        return PyErr_Format(PyExc_ValueError, "no collection converter %R", type);
    PyBndArgTest test = {static_cast<uint8_t>(family), static_cast<uint8_t>(form), g_type,
                         g_collection ? g_collection->record : nullptr};
    PyBndAccept answer = PyBnd_test_arg(test, value);
    if (PyErr_Occurred())
        return PyErr_Format(PyExc_SystemError, "the acceptance test left an error set");
    int converted;
    if (form == PyBndForm_ByRef) {
        // The element converts as the family's (an Int32 for the others).
        PyParamByRef record = {nullptr, nullptr, nullptr};
        int32_t element = 0;
        VariantArg collection{};
        record.converter = [](PyObject* v, void* out) -> int {
            return fn_conv_py_long_to_clr_int32(v, static_cast<int32_t*>(out));
        };
        record.out = &element;
        if (family == PyBndTest_Collection) {
            record.converter = reinterpret_cast<PyShArgConverter>(g_collection->convert);
            record.out = &collection;
        }
        converted = fn_conv_py_parbyref_to_clr_parbyref(value, &record);
    } else if (form == PyBndForm_Nullable && value == Py_None) {
        converted = 1;
    } else {
        converted = convert(family, value);
    }
    if (converted < 0)
        return nullptr;
    if (converted == 0 && !PyErr_Occurred())
        return PyErr_Format(PyExc_SystemError, "the converter failed without an error");
    PyErr_Clear();
    return Py_BuildValue("(ss)", outcomes[answer], conversions[converted]);
}

PyMethodDef arg_tests_methods[] = {
    {"accept_test", accept_test, METH_VARARGS, "accept_test(family, form, value, type) -> (outcome, conversion)"},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

int testcapi_init_arg_tests(PyObject* module)
{
    return PyModule_AddFunctions(module, arg_tests_methods);
}
