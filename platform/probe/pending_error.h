// The probe's one way of handing back what a call left pending: taken away as an exception object, so that
// tests see it as a value beside the result.
#ifndef TARNEX_PROBE_PENDING_ERROR_H
#define TARNEX_PROBE_PENDING_ERROR_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

namespace probe {

/// The pending exception taken away as a new reference with its traceback on it; None when none is pending.
inline PyObject* taken_error() {
    if (!PyErr_Occurred())
        return Py_NewRef(Py_None);
#if PY_VERSION_HEX >= 0x030C0000
    PyObject* value = PyErr_GetRaisedException();
#else
    PyObject *type, *value, *tb;
    PyErr_Fetch(&type, &value, &tb);
    PyErr_NormalizeException(&type, &value, &tb);
    if (value && tb)
        PyException_SetTraceback(value, tb);
    Py_XDECREF(type);
    Py_XDECREF(tb);
#endif
    return value ? value : Py_NewRef(Py_None);
}

/// (result, error): takes `result` over (NULL counts as None).
inline PyObject* with_error(PyObject* result) {
    PyObject* error = taken_error();
    return Py_BuildValue("(NN)", result ? result : Py_NewRef(Py_None), error);
}

}  // namespace probe

#endif
