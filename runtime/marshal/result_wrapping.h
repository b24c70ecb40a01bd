/* Managed results made into Python objects, and the type-object callbacks of the managed side.
 *
 * Every function returns a new reference, or NULL with an exception set. A null handle gives None. The
 * handle of a result belongs to the wrapper made for it; when the wrapper cannot be made the handle is
 * released at once. A new wrapper is made for every result (there is no identity cache). */
#ifndef TARNEX_MARSHAL_RESULT_WRAPPING_H
#define TARNEX_MARSHAL_RESULT_WRAPPING_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// A wrapper of `type` around `handle`, made by the type's `tp_new` (so its validity check runs) with an
/// empty argument tuple; takes the handle over in every case (released through the type's family when
/// `tp_new` fails). None for a null handle.
PyObject* fn_wrap_clr_handle(PyTypeObject* type, void* handle);

/// Results declared as a class or value type: a wrapper of the declared type.
PyObject* fn_conv_clr_clsobj_to_py_clsobj(void* handle, PyTypeObject* declared);
/// Interface-typed results: the recorded run-time class when its `_implicit_interfaces` lists the
/// declared interface, else the declared interface type.
PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl(const PyObjectOutArg& result, PyTypeObject* declared);
/// As above, plus kind 2 (the Python object itself) and kind 1 boxed when the declared type is used.
PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(const PyCollectionArg& result, PyTypeObject* declared);
/// List and array classes: for kind 1 the recorded run-time type when known, else the declared type.
PyObject* fn_conv_clr_btpobj_to_py_btpobj(const PyCollectionArg& result, PyTypeObject* declared);
/// Abstract classes: the recorded run-time type when known, else the declared type; kind 2 passes through.
PyObject* fn_conv_clr_absobj_to_py_absobj(const PyCollectionArg& result, PyTypeObject* declared);
/// Kind 0 wrapped as `reference_type`, any other kind as `value_type`.
PyObject* fn_conv_clr_vlarr_to_py_vlarr(const VariantArg& result, PyTypeObject* reference_type,
                                       PyTypeObject* value_type);

/// Write table entry 0: a wrapper of the type recorded for the run-time type id, or NULL with TypeError
/// "unknown wrapper type" (the handle is released).
PyObject* fn_write_py_tpo(void* handle, int64_t type_id);
/// Tpo table entry 0: 1 with *out set; 0 when no type is recorded (handle released, no error, *out
/// untouched); -1 with *out null and an error set when the wrapper cannot be made.
int fn_try_write_py_tpo(void* handle, int64_t type_id, PyObject** out);

#endif
