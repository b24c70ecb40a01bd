/* The few C API helpers newer than CPython 3.8 that the companions use. */
#ifndef TARNEX_STANDIN_COMPAT_H
#define TARNEX_STANDIN_COMPAT_H

#include <Python.h>
#include <string.h>

#if PY_VERSION_HEX < 0x030A0000
static inline PyObject *compat_new_ref(PyObject *object)
{
    Py_INCREF(object);
    return object;
}
#define Py_NewRef(object) compat_new_ref((PyObject *)(object))

static inline int PyModule_AddObjectRef(PyObject *module, const char *name, PyObject *value)
{
    if (value == NULL) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_SystemError, "PyModule_AddObjectRef() must be called with an exception raised if value is NULL");
        return -1;
    }
    Py_INCREF(value);
    if (PyModule_AddObject(module, name, value) < 0) {
        Py_DECREF(value);
        return -1;
    }
    return 0;
}
#endif

#if PY_VERSION_HEX < 0x03090000
static inline int PyModule_AddType(PyObject *module, PyTypeObject *type)
{
    if (PyType_Ready(type) < 0)
        return -1;
    const char *name = strrchr(type->tp_name, '.');
    return PyModule_AddObjectRef(module, name ? name + 1 : type->tp_name, (PyObject *)type);
}
#endif

/* A type's own dictionary as a new reference; NULL without an error when it has none. Static builtin types
   keep theirs per interpreter from 3.12 on, so tp_dict may be NULL there. */
static inline PyObject *compat_type_own_dict(PyTypeObject *type)
{
#if PY_VERSION_HEX >= 0x030C0000
    return PyType_GetDict(type);
#else
    PyObject *dict = type->tp_dict;
    Py_XINCREF(dict);
    return dict;
#endif
}

#endif
