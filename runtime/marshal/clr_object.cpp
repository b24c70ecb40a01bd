/* Slot functions shared by the wrapper types, and the wrapper argument helpers. */
#include "runtime/marshal/clr_object.h"

#include "runtime/host/companion_capsules.h"
#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/markers.h"

namespace {

/// The operations that differ between the two families.
struct Family {
    void (ExchangeHost::*free)(void*) const;
    int (ObjectHost::*hash)(void*) const;
    int (ObjectHost::*equals)(void*, VariantArg*) const;
    int (ObjectHost::*to_string)(void*, PyObject**) const;
    int (ObjectHost::*get_type)(void*, void**) const;
};

const Family reference_family = {&ExchangeHost::free_instance, &ObjectHost::get_hash_code_of_obj,
                                 &ObjectHost::equals_of_obj, &ObjectHost::to_string_of_obj,
                                 &ObjectHost::get_obj_type};
const Family value_family = {&ExchangeHost::free_struct, &ObjectHost::get_hash_code_of_stc,
                             &ObjectHost::equals_of_stc, &ObjectHost::to_string_of_stc, &ObjectHost::get_stc_type};

void dealloc(PyObject* self, const Family& family)
{
    auto* object = reinterpret_cast<PyClrObject*>(self);
    if (void* handle = object->handle) {
        object->handle = nullptr;
        // Deallocation may run while an exception propagates: a release that raises must not replace it.
        PyObject *type, *value, *tb;
        PyErr_Fetch(&type, &value, &tb);
        (ExchangeHost::get_instance().*family.free)(handle);
        if (PyErr_Occurred())
            PyErr_WriteUnraisable(self);
        PyErr_Restore(type, value, tb);
    }
    PyTypeObject* tp = Py_TYPE(self);
    tp->tp_free(self);
    if (tp->tp_flags & Py_TPFLAGS_HEAPTYPE)
        Py_DECREF(tp);
}

Py_hash_t hash(PyObject* self, const Family& family)
{
    try {
        Py_hash_t code = (ObjectHost::get_instance().*family.hash)(PyClrObject_Handle(self));
        if (PyErr_Occurred())
            return -1;
        return code == -1 ? -2 : code;
    }
    TARNEX_CATCH_ALL(-1)
}

PyObject* richcompare(PyObject* self, PyObject* other, int op, const Family& family)
{
    if (op != Py_EQ && op != Py_NE)
        Py_RETURN_NOTIMPLEMENTED;
    if (self == other)
        return PyBool_FromLong(op == Py_EQ);
    VariantArg operand{0, nullptr};
    if (other != Py_None) {
        int is_value = 0;
        if (!fn_is_instance_has_host_markattr(other, &is_value))
            Py_RETURN_NOTIMPLEMENTED;
        operand.kind = is_value;
        operand.value = PyClrObject_Handle(other);
    }
    try {
        int equal = (ObjectHost::get_instance().*family.equals)(PyClrObject_Handle(self), &operand);
        if (PyErr_Occurred())
            return nullptr;
        return PyBool_FromLong((equal != 0) == (op == Py_EQ));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* to_string(PyObject* self, const Family& family)
{
    // The string form may be asked for while an error is being reported: keep that error aside.
    PyObject *saved_type, *saved_value, *saved_tb;
    PyErr_Fetch(&saved_type, &saved_value, &saved_tb);
    PyObject* result = nullptr;
    try {
        PyObject* text = nullptr;
        int status = (ObjectHost::get_instance().*family.to_string)(PyClrObject_Handle(self), &text);
        if (status == 1 && text)
            result = text;
        else {
            Py_XDECREF(text);
            if (!PyErr_Occurred())
                result = PyUnicode_FromFormat("<%s object at %p>", Py_TYPE(self)->tp_name, self);
        }
    }
    TARNEX_CATCH_ANY(PyShlErr_FromCxxException();)
    if (saved_type) {
        if (PyErr_Occurred())
            PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
        PyErr_Restore(saved_type, saved_value, saved_tb);
    }
    return result;
}

PyObject* get_type(PyObject* self, const Family& family)
{
    try {
        void* type_handle = nullptr;
        int status = (ObjectHost::get_instance().*family.get_type)(PyClrObject_Handle(self), &type_handle);
        if (status == 0 && PyErr_Occurred())
            return nullptr;
        return fn_capsule_clr_to_py(wrpPyl_convcaps_clr_to_py_C08ECFAB_Type, type_handle, "Type");
    }
    TARNEX_CATCH_ALL(nullptr)
}

} // namespace

void wrapClrObject_tp_dealloc(PyObject* self)
{
    dealloc(self, reference_family);
}

void wrapClrStruct_tp_dealloc(PyObject* self)
{
    dealloc(self, value_family);
}

Py_hash_t wrapClrObject_hash(PyObject* self)
{
    return hash(self, reference_family);
}

Py_hash_t wrapClrStruct_hash(PyObject* self)
{
    return hash(self, value_family);
}

PyObject* wrapClrObject_tp_richcompare(PyObject* self, PyObject* other, int op)
{
    return richcompare(self, other, op, reference_family);
}

PyObject* wrapClrStruct_tp_richcompare(PyObject* self, PyObject* other, int op)
{
    return richcompare(self, other, op, value_family);
}

PyObject* wrapClrObject_str(PyObject* self)
{
    return to_string(self, reference_family);
}

PyObject* wrapClrStruct_str(PyObject* self)
{
    return to_string(self, value_family);
}

int wrapClrObject_tp_init_fault(PyObject*, PyObject*, PyObject*)
{
    PyErr_SetString(PyExc_TypeError, "type has no available constructor");
    return -1;
}

PyObject* wrapClrObject_get_type(PyObject* self, PyObject*)
{
    return get_type(self, reference_family);
}

PyObject* wrapClrStruct_get_type(PyObject* self, PyObject*)
{
    return get_type(self, value_family);
}

int fn_conv_py_obj_to_clr_gen_handle(PyObject* object, VariantArg* out)
{
    if (object == Py_None) {
        out->value = nullptr;
        return 1;
    }
    return fn_conv_py_obj_to_clr_gen_not_null_handle(object, out);
}

int fn_conv_py_obj_to_clr_gen_not_null_handle(PyObject* object, VariantArg* out)
{
    int is_value = 0;
    if (!fn_is_instance_has_host_markattr(object, &is_value))
        return 0;
    out->kind = is_value;
    out->value = PyClrObject_Handle(object);
    return 1;
}

int fn_conv_py_obj_to_clr_refobj_not_null_handle(PyObject* object, void** out)
{
    if (!fn_is_refobj_has_host_markattr(object))
        return 0;
    *out = PyClrObject_Handle(object);
    return 1;
}

int fn_is_this_module_clr_instance(PyObject* object, int* is_value_type)
{
    destructor dealloc = Py_TYPE(object)->tp_dealloc;
    if (dealloc == wrapClrObject_tp_dealloc) {
        *is_value_type = 0;
        return 1;
    }
    if (dealloc == wrapClrStruct_tp_dealloc) {
        *is_value_type = 1;
        return 1;
    }
    return 0;
}

int fn_is_this_module_clr_object(PyObject* object)
{
    return Py_TYPE(object)->tp_dealloc == wrapClrObject_tp_dealloc ? 1 : 0;
}

int fn_py_unknown_to_clr_unknown(PyObject* object, void** out)
{
    // Reading the handle field of anything else would read foreign memory.
    int is_value = 0;
    if (!fn_is_this_module_clr_instance(object, &is_value) && !fn_is_instance_has_host_markattr(object, &is_value)) {
        PyErr_Format(PyExc_TypeError, "expected a wrapped managed object, not '%.200s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    *out = PyClrObject_Handle(object);
    return 1;
}

PyObject* fn_py_return_none()
{
    Py_RETURN_NONE;
}

bool fn_is_value_family_type(PyTypeObject* type)
{
    if (type->tp_dealloc == wrapClrStruct_tp_dealloc)
        return true;
    if (type->tp_dealloc == wrapClrObject_tp_dealloc || !type->tp_dict)
        return false;
    return PyDict_GetItem(type->tp_dict, PyWrpIdMarkattr_TarnexClrHost) == Py_Ellipsis;
}
