// Plain C baselines for the benchmarks: what the binding road is measured against in the same run. A
// getter that returns a constant, a function that parses one "O&" argument and returns None, and overload
// groups of the engine over four one-parameter attempts that parse and return None.
#include "gen/bindings.h"
#include "gen/generic.h"
#include "runtime/marshal/binding_engine.h"
#include "runtime/marshal/scalars.h"
#include "runtime/marshal/strings.h"
#include "tests/capi/capi_support.h"

namespace {

PyObject* plain_get(PyObject*, void*) { Py_RETURN_FALSE; }

PyGetSetDef plain_getset[] = {{"value", plain_get, nullptr, nullptr, nullptr}, {nullptr}};

PyTypeObject PlainObject = [] {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "_terrava_testcapi.PlainObject";
    type.tp_basicsize = sizeof(PyObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_getset = plain_getset;
    type.tp_new = PyType_GenericNew;
    return type;
}();

// As the first steps of a class converter given None or one of its own wrappers.
int handle_arg(PyObject* value, void** out)
{
    if (value == Py_None) {
        *out = nullptr;
        return 1;
    }
    PyErr_Format(PyExc_TypeError, "can't build Thing value from '%s'", Py_TYPE(value)->tp_name);
    return 0;
}

char kw_value[] = "value";
char* kwlist[] = {kw_value, nullptr};

PyObject* plain_parse(PyObject*, PyObject* args, PyObject* kwargs)
{
    void* handle = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&", kwlist, handle_arg, &handle))
        return nullptr;
    Py_RETURN_NONE;
}

template <typename T, int (*Conv)(PyObject*, T*)>
PyObject* attempt(PyObject*, PyObject* args, PyObject* kwargs, PyObject** failure)
{
    T value{};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&", kwlist, Conv, &value))
        return PyBnd_attempt_failed(failure);
    Py_RETURN_NONE;
}

PyObject* one_attempt(PyObject*, PyObject* args, PyObject* kwargs)
{
    int32_t value = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&", kwlist, fn_conv_py_long_to_clr_int32, &value))
        return nullptr;
    Py_RETURN_NONE;
}

const PyBndArgTest test_string[] = {{PyBndTest_String, PyBndForm_Plain, nullptr}};
const PyBndArgTest test_bool[] = {{PyBndTest_Bool, PyBndForm_Plain, nullptr}};
const PyBndArgTest test_char[] = {{PyBndTest_Char, PyBndForm_Plain, nullptr}};
const PyBndArgTest test_int32[] = {{PyBndTest_Int32, PyBndForm_Plain, nullptr}};

// String, Boolean, Char, then Int32: an int decides at the fourth attempt, the first three refused by type
// when the attempts carry their acceptance tests, parsed and failed when they do not.
template <bool tested>
PyObject* group4(PyObject* self, PyObject* args, PyObject* kwargs)
{
    static const PyBndAttempt attempts[] = {
        {attempt<PyStringArg, fn_conv_py_string_to_clr_string>, 1, kwlist, tested ? test_string : nullptr},
        {attempt<bool, fn_conv_py_bool_to_clr_bool>, 1, kwlist, tested ? test_bool : nullptr},
        {attempt<uint16_t, fn_conv_py_string_to_clr_char>, 1, kwlist, tested ? test_char : nullptr},
        {attempt<int32_t, fn_conv_py_long_to_clr_int32>, 1, kwlist, tested ? test_int32 : nullptr},
    };
    return PyBnd_call_group(attempts, 4, self, args, kwargs);
}

const PyBndArgTest test_enumerable[] = {{PyBndTest_Collection, PyBndForm_Plain, nullptr, &PyGn_E_1BA766B5}};
const PyBndArgTest test_ro_list[] = {{PyBndTest_Collection, PyBndForm_Plain, nullptr, &PyGn_RL_62BB5C86}};
const PyBndArgTest test_list[] = {{PyBndTest_Collection, PyBndForm_Plain, nullptr, &PyGn_L_62BB5C86}};

// An enumerable of doubles, a read-only list and a list of coordinates, then Int32: the same for generic
// collection parameters, which an int fails.
template <bool tested>
PyObject* group4_collections(PyObject* self, PyObject* args, PyObject* kwargs)
{
    static const PyBndAttempt attempts[] = {
        {attempt<VariantArg, wrpPygn_conv_py_to_clr_iterable_1BA766B5>, 1, kwlist, tested ? test_enumerable : nullptr},
        {attempt<VariantArg, wrpPygn_conv_py_to_clr_irolist_62BB5C86>, 1, kwlist, tested ? test_ro_list : nullptr},
        {attempt<VariantArg, wrpPygn_conv_py_to_clr_list_62BB5C86>, 1, kwlist, tested ? test_list : nullptr},
        {attempt<int32_t, fn_conv_py_long_to_clr_int32>, 1, kwlist, tested ? test_int32 : nullptr},
    };
    return PyBnd_call_group(attempts, 4, self, args, kwargs);
}

#define KW_FUNCTION(f) reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(f)), METH_VARARGS | METH_KEYWORDS

PyMethodDef baseline_methods[] = {
    {"plain_parse", KW_FUNCTION(plain_parse), "plain_parse(value): one \"O&\" argument parsed, None returned"},
    {"one_attempt", KW_FUNCTION(one_attempt), "one_attempt(value): an Int32 parsed, None returned"},
    {"group4", KW_FUNCTION(group4<true>), "group4(value): String, Boolean, Char, Int32 attempts with their tests"},
    {"group4_parsed", KW_FUNCTION(group4<false>), "group4_parsed(value): the same attempts without tests"},
    {"group4_collections", KW_FUNCTION(group4_collections<true>),
     "group4_collections(value): three generic collection attempts, then Int32, with their tests"},
    {"group4_collections_parsed", KW_FUNCTION(group4_collections<false>),
     "group4_collections_parsed(value): the same attempts without tests"},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

int testcapi_init_baseline(PyObject* module)
{
    if (PyType_Ready(&PlainObject) < 0 || PyModule_AddFunctions(module, baseline_methods) < 0)
        return -1;
    return tx_module_add_ref(module, "PlainObject", reinterpret_cast<PyObject*>(&PlainObject));
}
