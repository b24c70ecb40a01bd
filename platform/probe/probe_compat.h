// Included first in every probe file (by the build): the few C API helpers CPython 3.8 and 3.9 lack.
#ifndef TARNEX_PROBE_COMPAT_H
#define TARNEX_PROBE_COMPAT_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#if PY_VERSION_HEX < 0x030A0000
static inline PyObject* probe_new_ref(PyObject* o) { Py_INCREF(o); return o; }
static inline PyObject* probe_xnew_ref(PyObject* o) { Py_XINCREF(o); return o; }
#define Py_NewRef(o) probe_new_ref((PyObject*)(o))
#define Py_XNewRef(o) probe_xnew_ref((PyObject*)(o))
#endif

#if PY_VERSION_HEX < 0x03090000
static inline PyObject* PyObject_CallNoArgs(PyObject* f) { return PyObject_CallFunctionObjArgs(f, NULL); }
static inline PyObject* PyObject_CallOneArg(PyObject* f, PyObject* a) { return PyObject_CallFunctionObjArgs(f, a, NULL); }
#endif

#endif
