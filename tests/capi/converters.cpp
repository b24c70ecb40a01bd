// The argument converters of the predefined interop wrappers, of Stream parameters and of generic
// collection parameters, over this copy's own `_interop` types (`interop`) and a subtype of each (`subtypes`, keyed by the base): the copy's
// converters recognise only the copy's type objects.
#include <cstdio>
#include <cstring>

#include "gen/bindings.h"
#include "runtime/host/markers.h"
#include "runtime/interop/interop_wrappers.h"
#include "runtime/interop/stream_wrapper.h"
#include "runtime/interop/wrpgen_modules.h"
#include "tests/capi/capi_support.h"

namespace {

struct Converter {
    const char* name;
    int (*convert)(PyObject*, VariantArg*);
};

const Converter converters[] = {
    {"idisposable", wrpPye_conv_py_to_clr_idisposable}, {"iter", wrpPye_conv_py_to_clr_iter},
    {"iterable", wrpPye_conv_py_to_clr_iterable},       {"icollection", wrpPye_conv_py_to_clr_icollection},
    {"ilist", wrpPye_conv_py_to_clr_ilist},             {"array", wrpPye_conv_py_to_clr_array},
    {"arrlist", wrpPye_conv_py_to_clr_arrlist},         {"colbase", wrpPye_conv_py_to_clr_colbase},
    {"rocolbase", wrpPye_conv_py_to_clr_rocolbase},     {"stream", wrpPye_conv_py_to_clr_stream},
    // generic collection parameters: one of each converter kind, and a class kind over an interface
    {"gn_iterable", wrpPygn_conv_py_to_clr_iterable_1BA766B5}, {"gn_irolist", wrpPygn_conv_py_to_clr_irolist_62BB5C86},
    {"gn_icol", wrpPygn_conv_py_to_clr_icol_5AAC0041},         {"gn_list", wrpPygn_conv_py_to_clr_list_62BB5C86},
    {"gn_array", wrpPygn_conv_py_to_clr_array_CBE911FC},
    {"gn_list_of_interface", wrpPygn_conv_py_to_clr_list_A2577A3F},
};

/// interop_arg(converter, obj) -> (kind, "null" | "object" | handle): what crosses for `obj`.
PyObject* interop_arg(PyObject*, PyObject* args)
{
    const char* name;
    PyObject* value;
    if (!PyArg_ParseTuple(args, "sO", &name, &value) || !joined())
        return nullptr;
    for (const Converter& c : converters) {
        if (std::strcmp(c.name, name) != 0)
            continue;
        VariantArg out{-1, nullptr};
        if (!parse(value, c.convert, &out))
            return nullptr;
        if (!out.value || out.value == value)
            return Py_BuildValue("(is)", out.kind, out.value ? "object" : "null");
        return Py_BuildValue("(iN)", out.kind, PyLong_FromVoidPtr(out.value));
    }
    return PyErr_Format(PyExc_ValueError, "no converter '%s'", name);
}

PyMethodDef converters_methods[] = {
    {"interop_arg", interop_arg, METH_VARARGS, "interop_arg(converter, obj) -> (kind, 'null', 'object' or handle)"},
    {nullptr, nullptr, 0, nullptr},
};

// As generated classes derive from a predefined type: the base's layout and tp_new, and a host mark of
// their own (marks are read from a type's own dictionary only).
PyTypeObject* const bases[] = {&PyShIDisposableType, &PyShIterType,      &PyShIterableType, &PyShIColType,
                               &PyShIListType,       &PyShArrayType,     &PyShArrListType,  &PyShColBaseType,
                               &PyShRoColBaseType,   &PyShStreamType};
constexpr int base_count = sizeof(bases) / sizeof(bases[0]);
PyTypeObject subtypes[base_count];
char subtype_names[base_count][80];

int add_subtypes(PyObject* module)
{
    PyObject* table = PyDict_New();
    if (!table || tx_module_add_ref(module, "subtypes", table) < 0) {
        Py_XDECREF(table);
        return -1;
    }
    Py_DECREF(table); // the module holds it
    for (int i = 0; i < base_count; ++i) {
        PyTypeObject* base = bases[i];
        std::snprintf(subtype_names[i], sizeof(subtype_names[i]), "_terrava_testcapi.Sub%s",
                      std::strrchr(base->tp_name, '.') + 1);
        PyTypeObject& sub = subtypes[i];
        sub = PyTypeObject{PyVarObject_HEAD_INIT(nullptr, 0)};
        sub.tp_name = subtype_names[i];
        sub.tp_basicsize = base->tp_basicsize;
        sub.tp_flags = Py_TPFLAGS_DEFAULT;
        sub.tp_base = base;
        sub.tp_new = base->tp_new;
        if (PyType_Ready(&sub) < 0 || !fn_set_obj_type_host_markattr(&sub) ||
            PyDict_SetItem(table, reinterpret_cast<PyObject*>(base), reinterpret_cast<PyObject*>(&sub)) < 0)
            return -1;
    }
    return 0;
}

} // namespace

int testcapi_init_converters(PyObject* module)
{
    if (fn_intern_identifiers() < 0 || PyModule_AddFunctions(module, converters_methods) < 0)
        return -1;
    PyObject* interop = wrpPye_mlit_FFFFFFFF_interop_wrappers(); // readies and marks the copy's types
    if (!interop || tx_module_add_ref(module, "interop", interop) < 0) {
        Py_XDECREF(interop);
        return -1;
    }
    Py_DECREF(interop);
    return add_subtypes(module);
}
