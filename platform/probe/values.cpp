// Boxed values through the module's value tables: the stand-in runtime reads Python objects into
// managed boxes and makes Python objects of boxes (runtime/values.cpp); these wrappers show tests
// what the box holds. Every handle made here is released here.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <dlfcn.h>

#include <cstddef>
#include <cstring>

#include "platform/runtime/standin_api.h"

namespace {

template <typename Fn>
Fn runtime_fn(const char* name) {
    auto fn = reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, name));
    if (!fn)
        PyErr_Format(PyExc_RuntimeError, "the stand-in runtime is not loaded (no %s)", name);
    return fn;
}

const StandinServices* services() {
    auto get = runtime_fn<const StandinServices* (*)()>("standin_services");
    return get ? get() : nullptr;
}

PyObject* utf16_text(const StandinValue& v) {
    int byteorder = -1;
    return PyUnicode_DecodeUTF16(static_cast<const char*>(v.ptr), Py_ssize_t(v.length) * 2, "surrogatepass",
                                 &byteorder);
}

/// What a box holds, as a Python value.
PyObject* content(const StandinServices* rt, void* handle) {
    StandinValue v;
    if (!rt->unbox(handle, &v))
        Py_RETURN_NONE;
    switch (v.kind) {
    case STANDIN_V_BOOL: return PyBool_FromLong(v.i != 0);
    case STANDIN_V_INT: return PyLong_FromLongLong(v.i);
    case STANDIN_V_UINT: return PyLong_FromUnsignedLongLong(v.u);
    case STANDIN_V_DOUBLE: return PyFloat_FromDouble(v.f);
    case STANDIN_V_RAW: return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(v.raw), v.length);
    case STANDIN_V_TEXT: {
        if (!v.ptr)
            Py_RETURN_NONE;
        if (std::strcmp(rt->type_name(handle), "System.Byte[]") != 0)
            return utf16_text(v);
        PyObject* bytes = PyBytes_FromStringAndSize(nullptr, v.length); // one byte per unit
        if (bytes)
            for (int32_t i = 0; i < v.length; ++i)
                PyBytes_AS_STRING(bytes)[i] = static_cast<char>(static_cast<const char16_t*>(v.ptr)[i]);
        return bytes;
    }
    default: Py_RETURN_NONE;
    }
}

/// A new handle to a box read from `object`, or NULL with the error the read left.
void* read_box(const char* what, PyObject* object) {
    auto read = runtime_fn<void* (*)(const char*, PyObject*)>("standin_read_value");
    const StandinServices* rt = services();
    if (!read || !rt)
        return nullptr;
    void* handle = read(what, object);
    if (handle && PyErr_Occurred()) { // an entry without a failure result left its error
        rt->free_handle(handle);
        return nullptr;
    }
    if (!handle && !PyErr_Occurred())
        PyErr_SetString(PyExc_SystemError, "the stand-in read nothing and raised nothing");
    return handle;
}

PyObject* write_box(void* handle) {
    auto write = runtime_fn<PyObject* (*)(void*)>("standin_write_value");
    PyObject* result = write ? write(handle) : nullptr;
    services()->free_handle(handle);
    if (result && PyErr_Occurred()) {
        Py_DECREF(result);
        return nullptr;
    }
    return result;
}

PyObject* read(PyObject*, PyObject* args) {
    const char* what;
    PyObject* object;
    if (!PyArg_ParseTuple(args, "sO", &what, &object))
        return nullptr;
    void* handle = read_box(what, object);
    if (!handle)
        return nullptr;
    const StandinServices* rt = services();
    PyObject* value = content(rt, handle);
    StandinValue info;
    bool has_info = rt->get_prop(handle, "Info", &info);
    PyObject* result = nullptr;
    if (value)
        result = has_info ? Py_BuildValue("(sOL)", rt->type_name(handle), value, static_cast<long long>(info.i))
                          : Py_BuildValue("(sOO)", rt->type_name(handle), value, Py_None);
    Py_XDECREF(value);
    rt->free_handle(handle);
    return result;
}

PyObject* write(PyObject*, PyObject* args) {
    const char* type;
    PyObject* value;
    PyObject* name = Py_None;
    if (!PyArg_ParseTuple(args, "sO|O", &type, &value, &name))
        return nullptr;
    const StandinServices* rt = services();
    if (!rt)
        return nullptr;
    StandinValue v{};
    PyObject* keep = nullptr; // holds encoded text while it is stored
    if (PyBool_Check(value)) {
        v.kind = STANDIN_V_BOOL;
        v.i = value == Py_True;
    } else if (PyLong_Check(value)) {
        bool is_unsigned = !std::strcmp(type, "System.UInt64") || !std::strcmp(type, "System.UInt32") ||
                           !std::strcmp(type, "System.Char");
        v.kind = is_unsigned ? STANDIN_V_UINT : STANDIN_V_INT;
        if (is_unsigned)
            v.u = PyLong_AsUnsignedLongLong(value);
        else
            v.i = PyLong_AsLongLong(value);
        if (PyErr_Occurred())
            return nullptr;
    } else if (PyFloat_Check(value)) {
        v.kind = STANDIN_V_DOUBLE;
        v.f = PyFloat_AsDouble(value);
    } else if (PyBytes_Check(value) && PyBytes_GET_SIZE(value) <= 16) {
        v.kind = STANDIN_V_RAW;
        v.length = static_cast<int32_t>(PyBytes_GET_SIZE(value));
        std::memcpy(v.raw, PyBytes_AS_STRING(value), static_cast<size_t>(v.length));
    } else if (PyUnicode_Check(value)) {
        if (!(keep = PyUnicode_AsEncodedString(value, "utf-16-le", "surrogatepass")))
            return nullptr;
        v.kind = STANDIN_V_TEXT;
        v.ptr = PyBytes_AS_STRING(keep);
        v.length = static_cast<int32_t>(PyBytes_GET_SIZE(keep) / 2);
    } else {
        return PyErr_Format(PyExc_TypeError, "no box for a '%s'", Py_TYPE(value)->tp_name);
    }
    void* handle = rt->box(type, &v);
    Py_XDECREF(keep);
    if (PyUnicode_Check(name)) {
        PyObject* encoded = PyUnicode_AsEncodedString(name, "utf-16-le", "surrogatepass");
        if (!encoded) {
            rt->free_handle(handle);
            return nullptr;
        }
        StandinValue text{};
        text.kind = STANDIN_V_TEXT;
        text.ptr = PyBytes_AS_STRING(encoded);
        text.length = static_cast<int32_t>(PyBytes_GET_SIZE(encoded) / 2);
        rt->set_prop(handle, "Name", &text);
        Py_DECREF(encoded);
    }
    return write_box(handle);
}

PyObject* roundtrip(PyObject*, PyObject* args) {
    const char* what;
    PyObject* object;
    if (!PyArg_ParseTuple(args, "sO", &what, &object))
        return nullptr;
    void* handle = read_box(what, object);
    return handle ? write_box(handle) : nullptr;
}

/// lend_view(obj) -> byte count: a view lent through the buffer table into a record of this frame and
/// released, as the managed side reads a Byte[] in place (for bench/: nothing is copied or boxed).
PyObject* lend_view(PyObject*, PyObject* object) {
    static void** table = nullptr;  // looked up once: the bench times the lending, not dlsym
    if (!table) {
        auto lookup = runtime_fn<void* (*)(const char*)>("standin_handed_over");
        auto list = lookup ? static_cast<void***>(lookup("static_tables")) : nullptr;
        if (!list)
            return PyErr_Occurred() ? nullptr : PyErr_Format(PyExc_RuntimeError, "no static tables handed over");
        table = list[PyStaticTable_Buffer];
    }
    alignas(std::max_align_t) char memory[256];
    if (reinterpret_cast<PyClbkBuf_GetSize>(table[PyBufferEntry_GetSize])() > static_cast<int>(sizeof memory))
        return PyErr_Format(PyExc_RuntimeError, "the view record does not fit");
    void* view = reinterpret_cast<PyClbkBuf_Create>(table[PyBufferEntry_Create])(memory);
    PyBytesArg arg{0, -1, nullptr};
    int ok = reinterpret_cast<PyClbkBuf_ReadView>(table[PyBufferEntry_ReadView])(object, view, &arg);
    if (arg.acquired)
        reinterpret_cast<PyClbkBuf_Release>(table[PyBufferEntry_Release])(view);
    return ok ? PyLong_FromLong(arg.length) : nullptr;
}

PyMethodDef values_methods[] = {
    {"read", read, METH_VARARGS,
     "read(what, obj) -> (managed type, boxed value, info): the runtime reads obj through the value tables"},
    {"write", write, METH_VARARGS,
     "write(managed type, value[, zone name]) -> obj: a box made into a Python object through the write table"},
    {"roundtrip", roundtrip, METH_VARARGS, "roundtrip(what, obj) -> obj: read into a box, written back"},
    {"lend_view", lend_view, METH_O, "lend_view(obj) -> byte count: a view lent through the buffer table, released"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int probe_init_values(PyObject* module) { return PyModule_AddFunctions(module, values_methods); }
