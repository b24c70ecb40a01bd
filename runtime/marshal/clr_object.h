/* The Python object of a wrapped managed object, the slot functions every wrapper type shares, and the
 * helpers that recognise a wrapper argument and take its handle.
 *
 * Two families of wrapper types exist: managed reference types (deallocator `wrapClrObject_tp_dealloc`,
 * host mark None) and managed value types (`wrapClrStruct_tp_dealloc`, host mark Ellipsis). A wrapper
 * owns its handle and releases it exactly once, when it is deallocated. */
#ifndef TARNEX_MARSHAL_CLR_OBJECT_H
#define TARNEX_MARSHAL_CLR_OBJECT_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// A wrapped managed object: the object header, then the handle it owns (null only before the wrapping
/// function stores it, in objects made by `T.__new__(T)`, and after deallocation).
struct PyClrObject {
    PyObject_HEAD
    void* handle;
};

/// The handle of an object known to be a wrapper (no check).
inline void* PyClrObject_Handle(PyObject* object) { return reinterpret_cast<PyClrObject*>(object)->handle; }

/* ---- slots of the reference family (classes, interfaces, predefined interop wrappers) ---------------- */

/// Releases the handle through ExchangeHost::free_instance, then frees the object.
void wrapClrObject_tp_dealloc(PyObject* self);
/// The managed hash code (ObjectHost::get_hash_code_of_obj), -1 mapped to -2; -1 with an error.
Py_hash_t wrapClrObject_hash(PyObject* self);
/// == and != through ObjectHost::equals_of_obj; NotImplemented for other operators and operands.
PyObject* wrapClrObject_tp_richcompare(PyObject* self, PyObject* other, int op);
/// `tp_repr`: the managed ToString, or "<%s object at %p>" when it reports failure without raising.
PyObject* wrapClrObject_str(PyObject* self);
/// `tp_init` of types without public constructors: TypeError "type has no available constructor".
int wrapClrObject_tp_init_fault(PyObject* self, PyObject* args, PyObject* kwargs);
/// `get_type()` (METH_NOARGS): the managed run-time type as the reflection companion's Type object.
PyObject* wrapClrObject_get_type(PyObject* self, PyObject* unused);

/* ---- slots of the value family (structures) ------------------------------------------------------ */

void wrapClrStruct_tp_dealloc(PyObject* self);                           ///< through ExchangeHost::free_struct
Py_hash_t wrapClrStruct_hash(PyObject* self);                            ///< ObjectHost::get_hash_code_of_stc
PyObject* wrapClrStruct_tp_richcompare(PyObject* self, PyObject* other, int op); ///< ObjectHost::equals_of_stc
PyObject* wrapClrStruct_str(PyObject* self);                             ///< ObjectHost::to_string_of_stc
PyObject* wrapClrStruct_get_type(PyObject* self, PyObject* unused);      ///< ObjectHost::get_stc_type

/* ---- argument helpers: 1 with the output filled, or 0 without raising (the caller raises) ---------- */

/// None: value null, kind as preset; a wrapper (own host mark None or Ellipsis): kind 0 or 1 and its handle.
int fn_conv_py_obj_to_clr_gen_handle(PyObject* object, VariantArg* out);
/// As `fn_conv_py_obj_to_clr_gen_handle` without the None case.
int fn_conv_py_obj_to_clr_gen_not_null_handle(PyObject* object, VariantArg* out);
/// Only wrappers of the reference family (own host mark None): their handle.
int fn_conv_py_obj_to_clr_refobj_not_null_handle(PyObject* object, void** out);
/// 1 when the object's type has one of the two deallocators, with 0 (reference) or 1 (value) stored.
int fn_is_this_module_clr_instance(PyObject* object, int* is_value_type);
/// 1 when the object's type has the reference-family deallocator.
int fn_is_this_module_clr_object(PyObject* object);
/// "O&" converter taking the handle of a wrapper; 0 with TypeError for an object that is no wrapper.
int fn_py_unknown_to_clr_unknown(PyObject* object, void** out);
/// A new reference to None: the result of generated methods that return nothing.
PyObject* fn_py_return_none();

/// True when `type` belongs to the value family (value deallocator, or own host mark Ellipsis).
bool fn_is_value_family_type(PyTypeObject* type);

#endif
