/* The first steps of the argument converters of wrapped classes, value types and interfaces (see
 * binding_engine.h), and beside them their acceptance tests. */
#include "runtime/marshal/binding_engine.h"

#include "runtime/host/errors.h"
#include "runtime/host/markers.h"
#include "runtime/marshal/clr_object.h"

int PyBnd_cannot_build(PyObject* value, const char* managed_name)
{
    return PyErr_Occurred() ? 0 : PyShlErr_CannotBuild(managed_name, value, PyShlBuilt_Value);
}

int PyBnd_class_arg(PyObject* value, PyTypeObject* type, const char* managed_name, void** out)
{
    if (value == Py_None) {
        *out = nullptr;
        return 1;
    }
    if (PyObject_TypeCheck(value, type)) {
        *out = PyBnd_handle(value);
        return 1;
    }
    if (fn_is_refobj_has_host_markattr(value)) {
        *out = PyBnd_handle(value);
        return -1;
    }
    *out = nullptr;
    return PyBnd_cannot_build(value, managed_name);
}

int PyBnd_struct_arg(PyObject* value, PyTypeObject* type, const char* managed_name, VariantArg* out)
{
    if (Py_TYPE(value) == type) {
        *out = {1, PyBnd_handle(value)};
        return 1;
    }
    int is_value = 0;
    if (value != Py_None && fn_is_instance_has_host_markattr(value, &is_value)) {
        *out = {is_value, PyBnd_handle(value)};
        return -1;
    }
    *out = {0, nullptr};
    return PyBnd_cannot_build(value, managed_name);
}

int PyBnd_interface_arg(PyObject* value, PyTypeObject* type, const char* managed_name, VariantArg* out)
{
    *out = {0, nullptr};
    if (value == Py_None)
        return 1;
    if (Py_TYPE(value) == type) {
        out->value = PyBnd_handle(value);
        return 1;
    }
    int is_value = 0;
    if (fn_is_this_module_clr_instance(value, &is_value) && fn_contains_additional_ifc_markattr(value, type)) {
        *out = {is_value, PyBnd_handle(value)};
        return 1;
    }
    if (fn_is_instance_has_host_markattr(value, &is_value)) {
        *out = {is_value, PyBnd_handle(value)};
        return -1;
    }
    return PyBnd_cannot_build(value, managed_name);
}

/* ---- acceptance tests ----------------------------------------------------------------------------- */

PyBndAccept PyBnd_test_class(PyObject* value, PyTypeObject* type)
{
    if (value == Py_None || PyObject_TypeCheck(value, type))
        return PyBndAccept_Accepted;
    return fn_is_refobj_has_host_markattr(value) ? PyBndAccept_Unknown : PyBndAccept_Refused;
}

PyBndAccept PyBnd_test_struct(PyObject* value, PyTypeObject* type)
{
    if (Py_TYPE(value) == type)
        return PyBndAccept_Accepted;
    int is_value = 0;
    return value != Py_None && fn_is_instance_has_host_markattr(value, &is_value) ? PyBndAccept_Unknown
                                                                                  : PyBndAccept_Refused;
}

PyBndAccept PyBnd_test_interface(PyObject* value, PyTypeObject* type)
{
    if (value == Py_None || Py_TYPE(value) == type)
        return PyBndAccept_Accepted;
    int is_value = 0;
    if (fn_is_this_module_clr_instance(value, &is_value) || fn_is_instance_has_host_markattr(value, &is_value))
        return PyBndAccept_Unknown;
    return PyBndAccept_Refused;
}
