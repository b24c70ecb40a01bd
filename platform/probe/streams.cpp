// Probe area "streams": managed streams of the stand-in for tests, managed copies that drive a Python
// file object, and direct calls of the raw I/O entries the module handed over.
//
// Functions that run managed code or callbacks return (result, error): the exception they left pending
// (taken away), or None.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <dlfcn.h>

#include <vector>

#include "platform/probe/pending_error.h"
#include "runtime/marshal/abi.h"

namespace {

constexpr const char* ASSEMBLY = "WrpInterop.Tarnex.Terrava";
constexpr const char* TOOLS = "Tarnex.Standin.Streams";

/// A test entry of the stand-in assembly, bound through the runtime like any managed entry.
template <typename F>
F tool(const char* entry) {
    using Bind = int (*)(const char*, const char*, const char*, void**);
    auto bind = reinterpret_cast<Bind>(::dlsym(RTLD_DEFAULT, "standin_runtime_create_delegate"));
    void* fn = nullptr;
    if (!bind || bind(ASSEMBLY, TOOLS, entry, &fn) != 0 || !fn) {
        PyErr_Format(PyExc_RuntimeError, "the stand-in assembly has no entry %s.%s", TOOLS, entry);
        return nullptr;
    }
    return reinterpret_cast<F>(fn);
}

using probe::with_error;

PyObject* handle_or_none(void* handle) {
    return handle ? PyLong_FromVoidPtr(handle) : Py_NewRef(Py_None);
}

void* as_handle(PyObject* value) {
    return PyLong_AsVoidPtr(value);
}

PyObject* new_stream(PyObject*, PyObject* args) {
    int kind;
    Py_buffer data;
    if (!PyArg_ParseTuple(args, "iy*", &kind, &data))
        return nullptr;
    auto create = tool<void* (*)(int32_t, const void*, int32_t)>("New");
    void* handle = create ? create(kind, data.buf, static_cast<int32_t>(data.len)) : nullptr;
    PyBuffer_Release(&data);
    if (!handle) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_RuntimeError, "no stream was made");
        return nullptr;
    }
    return PyLong_FromVoidPtr(handle);
}

PyObject* stream_content(PyObject*, PyObject* handle_arg) {
    void* handle = as_handle(handle_arg);
    auto content = tool<int32_t (*)(void*, void*, int32_t)>("Content");
    if (PyErr_Occurred() || !content)
        return nullptr;
    int32_t size = content(handle, nullptr, 0);
    if (size < 0)
        return nullptr;
    PyObject* bytes = PyBytes_FromStringAndSize(nullptr, size);
    if (bytes)
        content(handle, PyBytes_AS_STRING(bytes), size);
    return bytes;
}

PyObject* stream_state(PyObject*, PyObject* handle_arg) {
    void* handle = as_handle(handle_arg);
    auto state = tool<int64_t (*)(void*, int32_t*)>("State");
    if (PyErr_Occurred() || !state)
        return nullptr;
    int32_t closed = 0;
    int64_t position = state(handle, &closed);
    if (position < 0)
        return nullptr;
    return Py_BuildValue("(LO)", static_cast<long long>(position), closed ? Py_True : Py_False);
}

PyObject* read_all(PyObject*, PyObject* file) {
    auto run = tool<void* (*)(const VariantArg*)>("ReadAll");
    if (!run)
        return nullptr;
    VariantArg arg = {PyStreamArg_PyFile, file};
    return with_error(handle_or_none(run(&arg)));
}

PyObject* write_all(PyObject*, PyObject* args) {
    PyObject *file, *handle_arg;
    if (!PyArg_ParseTuple(args, "OO", &file, &handle_arg))
        return nullptr;
    void* handle = as_handle(handle_arg);
    auto run = tool<int64_t (*)(const VariantArg*, void*)>("WriteAll");
    if (PyErr_Occurred() || !run)
        return nullptr;
    VariantArg arg = {PyStreamArg_PyFile, file};
    return with_error(PyLong_FromLongLong(run(&arg, handle)));
}

PyObject* round_trip(PyObject*, PyObject* args) {
    PyObject* file;
    int close_after = 0;
    if (!PyArg_ParseTuple(args, "O|p", &file, &close_after))
        return nullptr;
    auto run = tool<void* (*)(const VariantArg*, int32_t)>("RoundTrip");
    if (!run)
        return nullptr;
    VariantArg arg = {PyStreamArg_PyFile, file};
    return with_error(handle_or_none(run(&arg, close_after)));
}

/// rawio(entry, file, *args) -> (result, error, data): one raw I/O entry called directly. Write entries
/// take the bytes to lend, read entries a count and give the bytes found in the lent memory.
PyObject* rawio(PyObject*, PyObject* args) {
    Py_ssize_t n = PyTuple_GET_SIZE(args);
    if (n < 2) {
        PyErr_SetString(PyExc_TypeError, "rawio(entry, file, *args)");
        return nullptr;
    }
    int entry = static_cast<int>(PyLong_AsLong(PyTuple_GET_ITEM(args, 0)));
    PyObject* file = PyTuple_GET_ITEM(args, 1);
    if (entry == -1 && PyErr_Occurred())
        return nullptr;
    PyObject* rest = PyTuple_GetSlice(args, 2, n);
    if (!rest)
        return nullptr;
    auto list = static_cast<void***>(
        reinterpret_cast<void* (*)(const char*)>(::dlsym(RTLD_DEFAULT, "standin_handed_over"))("static_tables"));
    if (!list || !list[PyStaticTable_RawIo] || entry < 0 || entry > PyRawIoEntry_Length) {
        Py_DECREF(rest);
        return PyErr_Format(PyExc_RuntimeError, "no raw I/O entry %d was handed over", entry);
    }
    void* fn = list[PyStaticTable_RawIo][entry];
    std::vector<unsigned char> memory;
    long long a = 0, b = 0;
    Py_buffer data{};
    bool parsed = true;
    long long result = 0;
    switch (entry) {
    case PyRawIoEntry_Write:
        if ((parsed = PyArg_ParseTuple(rest, "y*", &data))) {
            memory.assign(static_cast<unsigned char*>(data.buf), static_cast<unsigned char*>(data.buf) + data.len);
            PyBuffer_Release(&data);
        }
        break;
    case PyRawIoEntry_Read:
        if ((parsed = PyArg_ParseTuple(rest, "L", &a)))
            memory.assign(static_cast<size_t>(a > 0 ? a : 0), 0);
        break;
    case PyRawIoEntry_WriteByte:
    case PyRawIoEntry_Truncate:
        parsed = PyArg_ParseTuple(rest, "L", &a);
        break;
    case PyRawIoEntry_Seek:
        parsed = PyArg_ParseTuple(rest, "LL", &a, &b);
        break;
    default:
        parsed = PyArg_ParseTuple(rest, "");
    }
    Py_DECREF(rest);
    if (!parsed)
        return nullptr;
    PyObject* f = file;
    switch (entry) {
    case PyRawIoEntry_Write:
        result = reinterpret_cast<PyClbkRawIo_Write>(fn)(f, memory.data(), static_cast<int32_t>(memory.size()));
        break;
    case PyRawIoEntry_WriteByte: result = reinterpret_cast<PyClbkRawIo_WriteByte>(fn)(f, static_cast<int32_t>(a)); break;
    case PyRawIoEntry_Read:
        result = reinterpret_cast<PyClbkRawIo_Read>(fn)(f, memory.data(), static_cast<int32_t>(a));
        break;
    case PyRawIoEntry_ReadByte: result = reinterpret_cast<PyClbkRawIo_ReadByte>(fn)(f); break;
    case PyRawIoEntry_Seek:
        result = reinterpret_cast<PyClbkRawIo_Seek>(fn)(f, a, static_cast<int32_t>(b));
        break;
    case PyRawIoEntry_Truncate: result = reinterpret_cast<PyClbkRawIo_Truncate>(fn)(f, a); break;
    case PyRawIoEntry_Flush: result = reinterpret_cast<PyClbkRawIo_Flush>(fn)(f); break;
    case PyRawIoEntry_Close: reinterpret_cast<PyClbkRawIo_Close>(fn)(f); break;
    case PyRawIoEntry_Tell:
    case PyRawIoEntry_Length: result = reinterpret_cast<PyClbkRawIo_Position>(fn)(f); break;
    default: result = reinterpret_cast<PyClbkRawIo_Query>(fn)(f);
    }
    PyObject* pair = with_error(entry == PyRawIoEntry_Close ? nullptr : PyLong_FromLongLong(result));
    if (!pair)
        return nullptr;
    PyObject* bytes = PyBytes_FromStringAndSize(reinterpret_cast<const char*>(memory.data()),
                                                static_cast<Py_ssize_t>(memory.size()));
    if (!bytes) {
        Py_DECREF(pair);
        return nullptr;
    }
    PyObject* out = Py_BuildValue("(OON)", PyTuple_GET_ITEM(pair, 0), PyTuple_GET_ITEM(pair, 1), bytes);
    Py_DECREF(pair);
    return out;
}

/// handle(obj): the handle stored after the object header of a wrapper.
PyObject* handle_of(PyObject*, PyObject* object) {
    return PyLong_FromVoidPtr(*reinterpret_cast<void**>(reinterpret_cast<char*>(object) + sizeof(PyObject)));
}

PyMethodDef stream_methods[] = {
    {"new_stream", new_stream, METH_VARARGS,
     "new_stream(kind, data) -> handle: 0 memory stream, 1 not seekable, 2 CanSeek throws"},
    {"stream_content", stream_content, METH_O, "stream_content(handle) -> bytes"},
    {"stream_state", stream_state, METH_O, "stream_state(handle) -> (position, closed)"},
    {"read_all", read_all, METH_O, "read_all(file) -> (handle of a memory stream with its content, error)"},
    {"write_all", write_all, METH_VARARGS, "write_all(file, handle) -> (bytes written, error)"},
    {"round_trip", round_trip, METH_VARARGS,
     "round_trip(file, close_after=False) -> (handle, error): into a memory stream and back, every raw I/O entry"},
    {"rawio", rawio, METH_VARARGS, "rawio(entry, file, *args) -> (result, error, lent memory)"},
    {"handle", handle_of, METH_O, "handle(wrapper) -> its handle"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int probe_init_streams(PyObject* module) {
    return PyModule_AddFunctions(module, stream_methods);
}
