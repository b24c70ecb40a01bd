// Probe area "managed_collections": managed test collections for the predefined wrapper types. Makes a
// managed object and fills its items (boxed values) directly in the stand-in runtime, reads them back,
// wraps a handle as a given wrapper type the way the module does (tp_new with no arguments, then the
// handle stored after the object header), and calls the list writers of the handed-over list table.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <dlfcn.h>

#include <string>

#include "platform/runtime/standin_api.h"

namespace {

const StandinServices* services() {
    using Get = const StandinServices* (*)();
    auto get = reinterpret_cast<Get>(::dlsym(RTLD_DEFAULT, "standin_services"));
    const StandinServices* s = get ? get() : nullptr;
    if (!s)
        PyErr_SetString(PyExc_RuntimeError, "the stand-in runtime is not loaded");
    return s;
}

PyObject* none() {  // Py_NewRef(Py_None), which CPython 3.8 lacks
    Py_INCREF(Py_None);
    return Py_None;
}

void* handle_arg(PyObject* value) {
    return value == Py_None ? nullptr : PyLong_AsVoidPtr(value);
}

/// A new handle to a box of `value` (None: null); false with TypeError for other kinds.
bool box_of(const StandinServices* rt, PyObject* value, void** out) {
    StandinValue v{};
    const char* type = nullptr;
    std::u16string text;
    if (value == Py_None) {
        *out = nullptr;
        return true;
    }
    if (PyBool_Check(value)) {
        v.kind = STANDIN_V_BOOL;
        v.i = value == Py_True;
        type = "System.Boolean";
    } else if (PyLong_Check(value)) {
        v.kind = STANDIN_V_INT;
        v.i = PyLong_AsLongLong(value);
        if (v.i == -1 && PyErr_Occurred())
            return false;
        type = v.i >= INT32_MIN && v.i <= INT32_MAX ? "System.Int32" : "System.Int64";
    } else if (PyFloat_Check(value)) {
        v.kind = STANDIN_V_DOUBLE;
        v.f = PyFloat_AsDouble(value);
        type = "System.Double";
    } else if (PyUnicode_Check(value)) {
        Py_ssize_t n = 0;
        PyObject* bytes = PyUnicode_AsUTF16String(value);
        if (!bytes)
            return false;
        n = (PyBytes_GET_SIZE(bytes) - 2) / 2;  // without the byte-order mark
        text.assign(reinterpret_cast<const char16_t*>(PyBytes_AS_STRING(bytes)) + 1, static_cast<size_t>(n));
        Py_DECREF(bytes);
        v.kind = STANDIN_V_TEXT;
        v.ptr = text.data();
        v.length = static_cast<int32_t>(text.size());
        type = "System.String";
    } else {
        PyErr_Format(PyExc_TypeError, "no managed item for '%s'", Py_TYPE(value)->tp_name);
        return false;
    }
    *out = rt->box(type, &v);
    return true;
}

PyObject* python_of(const StandinServices* rt, void* h) {
    StandinValue v{};
    if (!rt->unbox(h, &v))
        return PyLong_FromVoidPtr(h);  // an object: its (new) handle
    PyObject* result = nullptr;
    switch (v.kind) {
    case STANDIN_V_BOOL: result = PyBool_FromLong(static_cast<long>(v.i)); break;
    case STANDIN_V_INT: result = PyLong_FromLongLong(v.i); break;
    case STANDIN_V_UINT: result = PyLong_FromUnsignedLongLong(v.u); break;
    case STANDIN_V_DOUBLE: result = PyFloat_FromDouble(v.f); break;
    case STANDIN_V_TEXT:
        result = v.ptr ? PyUnicode_DecodeUTF16(static_cast<const char*>(v.ptr), v.length * 2, nullptr, nullptr)
                       : none();
        break;
    default: result = PyUnicode_FromString("<value>"); break;
    }
    rt->free_handle(h);
    return result;
}

/// collection_new(type_name, items) -> handle: a new managed object holding the items.
PyObject* collection_new(PyObject*, PyObject* args) {
    const char* type;
    PyObject* items;
    if (!PyArg_ParseTuple(args, "sO", &type, &items))
        return nullptr;
    const StandinServices* rt = services();
    PyObject* fast = rt ? PySequence_Fast(items, "items must be a sequence") : nullptr;
    if (!fast)
        return nullptr;
    void* h = rt->new_object(type);
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(fast); ++i) {
        void* box = nullptr;
        if (!box_of(rt, PySequence_Fast_GET_ITEM(fast, i), &box)) {
            Py_DECREF(fast);
            rt->free_handle(h);
            return nullptr;
        }
        StandinValue v{};
        v.kind = box ? STANDIN_V_HANDLE : STANDIN_V_EMPTY;
        v.ptr = box;
        rt->item_insert(h, static_cast<int32_t>(i), &v);
        if (box)
            rt->free_handle(box);
    }
    Py_DECREF(fast);
    return PyLong_FromVoidPtr(h);
}

/// collection_items(handle) -> list of the managed items (objects as new handles).
PyObject* collection_items(PyObject*, PyObject* arg) {
    const StandinServices* rt = services();
    if (!rt)
        return nullptr;
    void* h = handle_arg(arg);
    int32_t n = rt->item_count(h);
    PyObject* list = PyList_New(0);
    for (int32_t i = 0; list && i < n; ++i) {
        StandinValue v{};
        rt->item_get(h, i, &v);
        PyObject* item = v.kind == STANDIN_V_HANDLE ? python_of(rt, const_cast<void*>(v.ptr)) : none();
        if (!item || PyList_Append(list, item) < 0)
            Py_CLEAR(list);
        Py_XDECREF(item);
    }
    return list;
}

/// wrap_collection(type, handle) -> a wrapper of `type` that owns the handle (released when it cannot be made).
PyObject* wrap(PyObject*, PyObject* args) {
    PyTypeObject* type;
    PyObject* handle;
    if (!PyArg_ParseTuple(args, "O!O", &PyType_Type, &type, &handle))
        return nullptr;
    void* h = handle_arg(handle);
    if (PyErr_Occurred())
        return nullptr;
    PyObject* empty = PyTuple_New(0);
    PyObject* object = empty ? type->tp_new(type, empty, nullptr) : nullptr;
    Py_XDECREF(empty);
    if (!object) {
        if (const StandinServices* rt = services())
            rt->free_handle(h);
        return nullptr;
    }
    reinterpret_cast<void**>(reinterpret_cast<char*>(object) + sizeof(PyObject))[0] = h;
    return object;
}

/// olist_write(entry, handle) -> (object or None, error pending): list table entries 8 to 10.
PyObject* olist_write(PyObject*, PyObject* args) {
    int entry;
    PyObject* handle;
    if (!PyArg_ParseTuple(args, "iO", &entry, &handle))
        return nullptr;
    using Lookup = void* (*)(const char*);
    auto lookup = reinterpret_cast<Lookup>(::dlsym(RTLD_DEFAULT, "standin_handed_over"));
    auto list = lookup ? static_cast<void***>(lookup("static_tables")) : nullptr;
    if (!list || entry < PyOlistEntry_WriteIList || entry > PyOlistEntry_WriteArray)
        return PyErr_Format(PyExc_ValueError, "no list writer %d", entry);
    auto write = reinterpret_cast<PyClbkOlist_WriteClr>(list[PyStaticTable_Olist][entry]);
    PyObject* result = write(handle_arg(handle));
    int pending = PyErr_Occurred() != nullptr;
    PyErr_Clear();
    PyObject* out = Py_BuildValue("(OO)", result ? result : Py_None, pending ? Py_True : Py_False);
    Py_XDECREF(result);
    return out;
}

PyMethodDef methods[] = {
    {"collection_new", collection_new, METH_VARARGS, "collection_new(type_name, items) -> handle"},
    {"collection_items", collection_items, METH_O, "collection_items(handle) -> list of the managed items"},
    {"wrap_collection", wrap, METH_VARARGS, "wrap_collection(type, handle) -> wrapper owning the handle"},
    {"olist_write", olist_write, METH_VARARGS, "olist_write(entry, handle) -> (object, error_pending)"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int probe_init_managed_collections(PyObject* module) {
    return PyModule_AddFunctions(module, methods);
}
