/* tarnex.taskel stand-in: the FileAccess enumeration and its converter capsule. */
#include "companion.h"

#define MODULE_NAME "tarnex.taskel"

static PyObject *file_access;   /* the IntEnum class, kept for the converters */

/* Members and plain ints in the INT32 range, as a managed enumeration value. */
static int file_access_to_clr(PyObject *object, void *out)
{
    if (!PyLong_Check(object)) {
        PyErr_Format(PyExc_TypeError, "can't build FileAccess value from '%s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    int overflow;
    long value = PyLong_AsLongAndOverflow(object, &overflow);
    if (value == -1 && PyErr_Occurred())
        return 0;
    if (overflow != 0 || value < INT32_MIN || value > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "value '%R' is out of the INT32 range", object);
        return 0;
    }
    *(int32_t *)out = (int32_t)value;
    return 1;
}

/* A member for a known value, a plain int for any other (managed enumerations are open). */
static PyObject *file_access_to_py(void *record)
{
    int32_t value = *(const int32_t *)record;
    PyObject *member = PyObject_CallFunction(file_access, "i", (int)value);
    if (member == NULL && PyErr_ExceptionMatches(PyExc_ValueError)) {
        PyErr_Clear();
        return PyLong_FromLong(value);
    }
    return member;
}

static const companion_converters file_access_api = {file_access_to_clr, file_access_to_py, companion_transfer_never};

static PyObject *make_file_access(void)
{
    PyObject *enum_module = PyImport_ImportModule("enum");
    if (enum_module == NULL)
        return NULL;
    PyObject *int_enum = PyObject_GetAttrString(enum_module, "IntEnum");
    Py_DECREF(enum_module);
    if (int_enum == NULL)
        return NULL;
    PyObject *result = NULL;
    PyObject *args = Py_BuildValue("(s[(si)(si)(si)])", "FileAccess", "Read", 1, "Write", 2, "ReadWrite", 3);
    PyObject *kwds = args ? Py_BuildValue("{ss}", "module", MODULE_NAME) : NULL;
    if (kwds != NULL)
        result = PyObject_Call(int_enum, args, kwds);
    Py_XDECREF(kwds);
    Py_XDECREF(args);
    Py_DECREF(int_enum);
    return result;
}

static struct PyModuleDef taskel_def = {
    PyModuleDef_HEAD_INIT, MODULE_NAME, "Stand-in for the tarnex I/O companion module.", -1, NULL,
};

static int taskel_fill(PyObject *module)
{
    if (companion_add_versions(module, MODULE_NAME, "taskel") < 0)
        return -1;
    if (file_access == NULL && (file_access = make_file_access()) == NULL)
        return -1;
    if (PyModule_AddObjectRef(module, "FileAccess", file_access) < 0)
        return -1;
    return companion_add_capsule(module, MODULE_NAME "._C_APIT_FileAccess", &file_access_api);
}

COMPANION_INIT(taskel) { return companion_create(&taskel_def, "taskel", taskel_fill); }
