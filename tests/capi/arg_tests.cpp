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

int wrapped(int status) { return status < 0 ? 2 : status; } // 2: the managed side would be asked

// The converters of the families of wrapped and generic types: 1 converted, 0 failed (error set), 2 the
// managed side would be asked, -1 no such family.
int convert_wrapped(int family, PyObject* value)
{
    switch (family) {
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
    case PyBndTest_Collection: {
        VariantArg out{};
        return g_collection->convert(value, &out);
    }
    default:
        PyErr_SetString(PyExc_ValueError, "no such family");
        return -1;
    }
}

#include "gen/arg_test_converters.h" // family_names, convert_family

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
        converted = convert_family(family, value);
    }
    if (converted < 0)
        return nullptr;
    if (converted == 0 && !PyErr_Occurred())
        return PyErr_Format(PyExc_SystemError, "the converter failed without an error");
    PyErr_Clear();
    fn_forget_py_integer_read(); // as a group ends
    return Py_BuildValue("(ss)", outcomes[answer], conversions[converted]);
}

/// arg_families() -> the acceptance test families' names, in their numbering.
PyObject* arg_families(PyObject*, PyObject*)
{
    const Py_ssize_t count = sizeof(family_names) / sizeof(family_names[0]);
    PyObject* names = PyList_New(count);
    for (Py_ssize_t i = 0; names && i < count; ++i) {
        PyObject* name = PyUnicode_FromString(family_names[i]);
        if (!name) {
            Py_CLEAR(names);
            break;
        }
        PyList_SET_ITEM(names, i, name);
    }
    return names;
}

char kw_a[] = "a";
char kw_b[] = "b";
char* kw_ab[] = {kw_a, kw_b, nullptr};

// An attempt of two integer parameters of the types A and B, answering its number.
template <typename A, int (*ConvA)(PyObject*, A*), typename B, int (*ConvB)(PyObject*, B*), int number>
PyObject* int_attempt(PyObject*, PyObject* args, PyObject* kwargs, PyObject** failure)
{
    A a{};
    B b{};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&", kw_ab, ConvA, &a, ConvB, &b))
        return PyBnd_attempt_failed(failure);
    return PyLong_FromLong(number);
}

const PyBndArgTest test_16_16[] = {{PyBndTest_Int16, PyBndForm_Plain, nullptr}, {PyBndTest_Int16, PyBndForm_Plain, nullptr}};
const PyBndArgTest test_64_16[] = {{PyBndTest_Int64, PyBndForm_Plain, nullptr}, {PyBndTest_Int16, PyBndForm_Plain, nullptr}};
const PyBndArgTest test_16_64[] = {{PyBndTest_Int16, PyBndForm_Plain, nullptr}, {PyBndTest_Int64, PyBndForm_Plain, nullptr}};
const PyBndArgTest test_64_64[] = {{PyBndTest_Int64, PyBndForm_Plain, nullptr}, {PyBndTest_Int64, PyBndForm_Plain, nullptr}};

/// int_group(a, b) -> the number of the attempt that took the pair: (Int16, Int16) 1, (Int64, Int16) 2,
/// (Int16, Int64) 3, (Int64, Int64) 4; a group of the engine whose tests read two arguments in turn.
PyObject* int_group(PyObject* self, PyObject* args, PyObject* kwargs)
{
    using I16 = int16_t;
    using I64 = int64_t;
    static const PyBndAttempt attempts[] = {
        {int_attempt<I16, fn_conv_py_long_to_clr_int16, I16, fn_conv_py_long_to_clr_int16, 1>, 2, kw_ab, test_16_16},
        {int_attempt<I64, fn_conv_py_long_to_clr_int64, I16, fn_conv_py_long_to_clr_int16, 2>, 2, kw_ab, test_64_16},
        {int_attempt<I16, fn_conv_py_long_to_clr_int16, I64, fn_conv_py_long_to_clr_int64, 3>, 2, kw_ab, test_16_64},
        {int_attempt<I64, fn_conv_py_long_to_clr_int64, I64, fn_conv_py_long_to_clr_int64, 4>, 2, kw_ab, test_64_64},
    };
    return PyBnd_call_group(attempts, 4, self, args, kwargs);
}

PyMethodDef arg_tests_methods[] = {
    {"accept_test", accept_test, METH_VARARGS, "accept_test(family, form, value, type) -> (outcome, conversion)"},
    {"arg_families", arg_families, METH_NOARGS, "arg_families() -> the acceptance test families, in their numbering"},
    {"int_group", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(int_group)), METH_VARARGS | METH_KEYWORDS,
     "int_group(a, b) -> the attempt of (Int16, Int16), (Int64, Int16), (Int16, Int64), (Int64, Int64) that took it"},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

int testcapi_init_arg_tests(PyObject* module)
{
    return PyModule_AddFunctions(module, arg_tests_methods);
}
