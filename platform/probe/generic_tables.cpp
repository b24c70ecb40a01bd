// Probe area "generic_tables": the module's generic callback table, called directly the way managed code
// calls it (result code and the error left pending), and the stand-in's managed entries that read and
// change Python collections through it during a call (Tarnex.Standin.GenericCollections).
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <dlfcn.h>

#include <cstring>

#include "gen/generic_tables.h"
#include "platform/probe/pending_error.h"
#include "runtime/marshal/abi.h"

namespace {

constexpr int kTableCount = sizeof(generic_table_rows) / sizeof(generic_table_rows[0]);

void** generic_table(int index) {
    using Lookup = void* (*)(const char*);
    auto lookup = reinterpret_cast<Lookup>(::dlsym(RTLD_DEFAULT, "standin_handed_over"));
    auto list = lookup ? static_cast<void***>(lookup("generic_tables")) : nullptr;
    if (!list || index < 0 || index >= kTableCount || !list[index]) {
        PyErr_Format(PyExc_IndexError, "no generic callback table %d", index);
        return nullptr;
    }
    return list[index];
}

/// (status, error): the result code and the exception the callback left pending (taken away), or None.
PyObject* status_and_error(int status) {
    return Py_BuildValue("(iN)", status, probe::taken_error());
}

/// gn_status(index, obj, i): one get_item (lists, sequences) or iter_next (iterators) of table `index`;
/// an item handed over is released at once.
PyObject* gn_status(PyObject*, PyObject* args) {
    int index, i = 0;
    PyObject* object;
    if (!PyArg_ParseTuple(args, "iO|i", &index, &object, &i))
        return nullptr;
    void** table = generic_table(index);
    if (!table)
        return nullptr;
    const char* kind = generic_table_rows[index].table;
    alignas(16) unsigned char element[32] = {};
    PyObject* item = nullptr;
    int status;
    if (!std::strcmp(kind, "pylist"))
        status = reinterpret_cast<int (*)(PyObject*, int32_t, void*)>(table[0])(object, i, element);
    else if (!std::strcmp(kind, "pyseq"))
        status = reinterpret_cast<int (*)(PyObject*, int32_t, PyObject**, void*)>(table[0])(object, i, &item, element);
    else
        status = reinterpret_cast<int (*)(PyObject*, PyObject**, void*)>(table[0])(object, &item, element);
    PyObject* out = status_and_error(status);
    Py_XDECREF(item);
    return out;
}

void* managed_entry(const char* name) {
    using Bind = int (*)(const char*, const char*, const char*, void**);
    auto bind = reinterpret_cast<Bind>(::dlsym(RTLD_DEFAULT, "coreclr_wrap_create_delegate"));
    void* fn = nullptr;
    int status = bind ? bind("WrpInterop.Tarnex.Terrava", "Tarnex.Standin.GenericCollections", name, &fn) : -1;
    if (status != 0 || !fn)
        PyErr_Format(PyExc_RuntimeError, "cannot bind Tarnex.Standin.GenericCollections.%s (%d)", name, status);
    return status == 0 ? fn : nullptr;
}

/// gn_read(index, obj): the elements that managed code reads from `obj` through table `index`.
PyObject* gn_read(PyObject*, PyObject* args) {
    int index;
    PyObject* object;
    if (!PyArg_ParseTuple(args, "iO", &index, &object))
        return nullptr;
    auto fn = reinterpret_cast<int (*)(int32_t, PyObject*, PyObject**)>(managed_entry("ReadItems"));
    if (!fn)
        return nullptr;
    PyObject* out = nullptr;
    int ok = fn(index, object, &out);
    if (ok && !PyErr_Occurred())
        return out;
    Py_XDECREF(out);
    if (!PyErr_Occurred())
        PyErr_SetString(PyExc_SystemError, "the managed entry failed without an exception");
    return nullptr;
}

/// gn_axes(op, obj, position, axis handle or None): the callback's result code, through managed code.
PyObject* gn_axes(PyObject*, PyObject* args) {
    int op, position;
    PyObject *object, *axis;
    if (!PyArg_ParseTuple(args, "iOiO", &op, &object, &position, &axis))
        return nullptr;
    void* handle = axis == Py_None ? nullptr : PyLong_AsVoidPtr(axis);
    if (PyErr_Occurred())
        return nullptr;
    auto fn = reinterpret_cast<int (*)(int32_t, PyObject*, int32_t, void*, int32_t*)>(managed_entry("ChangeAxes"));
    if (!fn)
        return nullptr;
    int32_t result = 0;
    if (!fn(op, object, position, handle, &result) || PyErr_Occurred()) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_SystemError, "the managed entry failed without an exception");
        return nullptr;
    }
    return PyLong_FromLong(result);
}

/// gn_rows(): the table as the managed side sees it, [(table, element, category), ...].
PyObject* gn_rows(PyObject*, PyObject*) {
    PyObject* out = PyList_New(kTableCount);
    for (int k = 0; out && k < kTableCount; ++k) {
        const GenericTableRow& r = generic_table_rows[k];
        PyList_SET_ITEM(out, k, Py_BuildValue("(ssC)", r.table, r.element, r.category));
    }
    return out;
}

PyMethodDef generic_tables_methods[] = {
    {"gn_status", gn_status, METH_VARARGS, "gn_status(index, obj[, i]) -> (status, error)"},
    {"gn_read", gn_read, METH_VARARGS, "gn_read(index, obj) -> the elements read by managed code"},
    {"gn_axes", gn_axes, METH_VARARGS, "gn_axes(op, obj, position, axis) -> result code"},
    {"gn_rows", gn_rows, METH_NOARGS, "gn_rows() -> [(table, element, category)]"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int probe_init_generic_tables(PyObject* module) {
    return PyModule_AddFunctions(module, generic_tables_methods);
}
