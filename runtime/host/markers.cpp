/* Type marker attributes. */
#include "runtime/host/markers.h"

#include <cstdarg>
#include <vector>

#include "runtime/host/identifiers.h"
#include "runtime/marshal/clr_object.h"

namespace {

// Writes into the type's own dictionary; the type cache must then forget what it knew.
int set_own_entry(PyTypeObject* type, PyObject* key, PyObject* value)
{
    if (!type->tp_dict || PyDict_SetItem(type->tp_dict, key, value) < 0)
        return 0;
    PyType_Modified(type);
    return 1;
}

PyObject* own_entry(PyTypeObject* type, PyObject* key)
{
    return type->tp_dict ? PyDict_GetItem(type->tp_dict, key) : nullptr; // borrowed, never raises
}

// Whether instances of the type are wrapper objects (a handle after the header): the type or one of its
// bases deallocates as a wrapper. Any class can write the host mark into its dictionary; only a wrapper's
// memory may be read as a handle.
bool is_wrapper_type(PyTypeObject* type)
{
    for (; type; type = type->tp_base)
        if (type->tp_dealloc == wrapClrObject_tp_dealloc || type->tp_dealloc == wrapClrStruct_tp_dealloc)
            return true;
    return false;
}

// The host mark of the object's own type, or NULL when it has none or is no wrapper type.
PyObject* host_mark(PyObject* object)
{
    PyObject* mark = own_entry(Py_TYPE(object), PyWrpIdMarkattr_TarnexClrHost);
    return mark && is_wrapper_type(Py_TYPE(object)) ? mark : nullptr;
}

int set_ifcs(PyTypeObject* type, PyObject* key, int count, va_list args)
{
    std::vector<PyTypeObject*> types;
    for (int i = 0; i < count; ++i)
        types.push_back(va_arg(args, PyTypeObject*));
    return fn_set_any_ifcs_markattr(type, key, count, types.data());
}

// Only a set or a set subclass is an interface mark; a frozenset is not. The set is held during the test:
// comparing its items may run Python code that replaces the entry.
bool set_contains(PyObject* set, PyTypeObject* ifc)
{
    if (!set || !PySet_Check(set))
        return false;
    Py_INCREF(set);
    int found = PySet_Contains(set, (PyObject*)ifc);
    Py_DECREF(set);
    if (found < 0) {
        PyErr_Clear();
        return false;
    }
    return found == 1;
}

} // namespace

int fn_set_obj_type_host_markattr(PyTypeObject* type)
{
    return set_own_entry(type, PyWrpIdMarkattr_TarnexClrHost, Py_None);
}

int fn_set_stc_type_host_markattr(PyTypeObject* type)
{
    return set_own_entry(type, PyWrpIdMarkattr_TarnexClrHost, Py_Ellipsis);
}

int fn_set_castable_type_markattr(PyTypeObject* type, PyObject* value)
{
    return set_own_entry(type, PyWrpIdMarkattr_TarnexClrCastableObj, value);
}

int fn_set_any_ifcs_markattr(PyTypeObject* type, PyObject* key, int count, PyTypeObject* const* types)
{
    PyOwnedRef set(PySet_New(nullptr));
    if (!set)
        return 0;
    for (int i = 0; i < count; ++i) {
        if (PySet_Add(set.get(), (PyObject*)types[i]) < 0)
            return 0;
    }
    return set_own_entry(type, key, set.get());
}

int fn_set_additional_ifcs_markattr(PyTypeObject* type, int count, ...)
{
    va_list args;
    va_start(args, count);
    int ok = set_ifcs(type, PyWrpIdMarkattr_AdditionalInterfaces, count, args);
    va_end(args);
    return ok;
}

int fn_set_implicit_ifcs_markattr(PyTypeObject* type, int count, ...)
{
    va_list args;
    va_start(args, count);
    int ok = set_ifcs(type, PyWrpIdMarkattr_ImplicitInterfaces, count, args);
    va_end(args);
    return ok;
}

int fn_set_external_ancestor_markattr(PyTypeObject* type, PyTypeObject* ancestor)
{
    return set_own_entry(type, PyWrpIdMarkattr_ExternalAncestor, (PyObject*)ancestor);
}

bool fn_is_instance_has_host_markattr(PyObject* object, int* is_value_type)
{
    PyObject* mark = host_mark(object);
    if (mark == Py_None) {
        *is_value_type = 0;
        return true;
    }
    if (mark == Py_Ellipsis) {
        *is_value_type = 1;
        return true;
    }
    return false;
}

bool fn_is_refobj_has_host_markattr(PyObject* object)
{
    return host_mark(object) == Py_None;
}

bool fn_contains_additional_ifc_markattr(PyObject* object, PyTypeObject* ifc)
{
    return set_contains(own_entry(Py_TYPE(object), PyWrpIdMarkattr_AdditionalInterfaces), ifc);
}

bool fn_contains_implicit_ifc_markattr(PyTypeObject* type, PyTypeObject* ifc)
{
    return set_contains(own_entry(type, PyWrpIdMarkattr_ImplicitInterfaces), ifc);
}

bool fn_contains_any_ifc_markattr(PyTypeObject* type, PyObject* key, PyTypeObject* ifc)
{
    return set_contains(own_entry(type, key), ifc);
}

bool fn_has_external_ancestor_markattr(PyObject* object, PyTypeObject* ancestor)
{
    return own_entry(Py_TYPE(object), PyWrpIdMarkattr_ExternalAncestor) == (PyObject*)ancestor;
}
