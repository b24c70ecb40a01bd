// _standin_probe: a test-only extension that calls the callbacks the module handed over to the
// stand-in runtime, the way managed code would. It links nothing of the module or the runtime: the
// runtime is found at call time in the process.
//
// Every function returns its results plus a bool telling whether a Python error was left pending;
// that error is cleared and kept for last_error().
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <dlfcn.h>

#include "platform/probe/areas.h"
#include "platform/probe/pending_error.h"
#include "runtime/marshal/abi.h"

namespace {

PyObject* g_last_error = nullptr;

void* handed_over(const char* name) {
    using Lookup = void* (*)(const char*);
    auto lookup = reinterpret_cast<Lookup>(::dlsym(RTLD_DEFAULT, "standin_handed_over"));
    void* p = lookup ? lookup(name) : nullptr;
    if (!p)
        PyErr_Format(PyExc_RuntimeError, "the stand-in runtime holds no '%s' callback", name);
    return p;
}

/// Takes a pending error away (kept for last_error) and tells whether there was one.
bool take_pending() {
    Py_CLEAR(g_last_error);
    if (!PyErr_Occurred())
        return false;
    g_last_error = probe::taken_error();
    return true;
}

PyObject* result_pair(PyObject* result) {
    bool pending = take_pending();
    PyObject* out = Py_BuildValue("(OO)", result ? result : Py_None, pending ? Py_True : Py_False);
    Py_XDECREF(result);
    return out;
}

PyObject* catch_and_clear(PyObject*, PyObject* exc) {
    if (!PyExceptionInstance_Check(exc))
        return PyErr_Format(PyExc_TypeError, "an exception instance is required");
    auto collect = reinterpret_cast<PyClbk_CatchAndClearError>(handed_over("catch_and_clear"));
    auto api = static_cast<void**>(handed_over("obj_api"));
    if (!collect || !api)
        return nullptr;
    // Pending as if just raised: type, value and the traceback it carries.
#if PY_VERSION_HEX >= 0x030C0000
    PyErr_SetRaisedException(Py_NewRef(exc));
#else
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(exc));
    PyObject* tb = PyException_GetTraceback(exc);  // new reference or NULL
    Py_INCREF(type);
    Py_INCREF(exc);
    PyErr_Restore(type, exc, tb);
#endif

    PyObject* text = nullptr;
    PyStringArg arg{-1, 0, nullptr};
    int status = collect(&text, &arg);
    bool pending = take_pending();
    PyObject* copy = nullptr;
    if (status == 0 && arg.length >= 0 && arg.data)
        copy = PyUnicode_FromKindAndData(arg.kind, arg.data, arg.length);
    else if (status == 0 && arg.length == 0)
        copy = PyUnicode_FromString("");
    reinterpret_cast<PyClbk_XRef>(api[PyObjApi_XDecRef])(text);
    if (status == 0 && !copy)
        return nullptr;
    PyObject* out = Py_BuildValue("(iOO)", status, copy ? copy : Py_None, pending ? Py_True : Py_False);
    Py_XDECREF(copy);
    return out;
}

PyObject* call_str_builder(const char* name, PyObject* args) {
    Py_buffer view;
    if (!PyArg_ParseTuple(args, "y*", &view))
        return nullptr;
    auto build = reinterpret_cast<PyClbk_StrBuilder>(handed_over(name));
    if (!build) {
        PyBuffer_Release(&view);
        return nullptr;
    }
    PyObject* result = build(static_cast<const char16_t*>(view.buf), static_cast<int>(view.len / 2));
    PyBuffer_Release(&view);
    return result_pair(result);
}

PyObject* str_builder(PyObject*, PyObject* args) { return call_str_builder("str_builder", args); }
PyObject* unraisable_str_builder(PyObject*, PyObject* args) { return call_str_builder("unraisable_str_builder", args); }

PyObject* bytes_builder(PyObject*, PyObject* args) {
    Py_buffer view;
    if (!PyArg_ParseTuple(args, "y*", &view))
        return nullptr;
    auto build = reinterpret_cast<PyClbk_BytesBuilder>(handed_over("bytes_builder"));
    if (!build) {
        PyBuffer_Release(&view);
        return nullptr;
    }
    PyObject* result = build(view.buf, static_cast<int>(view.len));
    PyBuffer_Release(&view);
    return result_pair(result);
}

PyObject* last_error(PyObject*, PyObject*) {
    PyObject* e = g_last_error ? g_last_error : Py_None;
    Py_INCREF(e);
    return e;
}

PyMethodDef probe_methods[] = {
    {"catch_and_clear", catch_and_clear, METH_O,
     "catch_and_clear(exc) -> (status, text or None, error_pending): exc pending, through the error callback"},
    {"str_builder", str_builder, METH_VARARGS, "str_builder(utf16le) -> (str or None, error_pending)"},
    {"unraisable_str_builder", unraisable_str_builder, METH_VARARGS,
     "unraisable_str_builder(utf16le) -> (str or None, error_pending)"},
    {"bytes_builder", bytes_builder, METH_VARARGS, "bytes_builder(data) -> (bytearray or None, error_pending)"},
    {"last_error", last_error, METH_NOARGS, "the error the last call found pending, or None"},
    {nullptr, nullptr, 0, nullptr}};

PyModuleDef probe_module = {PyModuleDef_HEAD_INIT, "_standin_probe", "Test access to the handed-over callbacks.",
                            -1, probe_methods};

}  // namespace

#define PROBE_DECLARE_AREA(area) int probe_init_##area(PyObject* module);
PROBE_AREAS(PROBE_DECLARE_AREA)
#undef PROBE_DECLARE_AREA

// Spelled out: before 3.9 PyMODINIT_FUNC does not give the init function default visibility.
extern "C" __attribute__((visibility("default"))) PyObject* PyInit__standin_probe(void) {
    PyObject* module = PyModule_Create(&probe_module);
    if (!module)
        return nullptr;
#define PROBE_INIT_AREA(area)              \
    if (probe_init_##area(module) < 0) {   \
        Py_DECREF(module);                 \
        return nullptr;                    \
    }
    PROBE_AREAS(PROBE_INIT_AREA)
#undef PROBE_INIT_AREA
    return module;
}
