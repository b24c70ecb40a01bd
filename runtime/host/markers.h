/* Type marker attributes: small entries of a wrapper type's own dictionary, by which converters
 * recognise wrapper objects. They are read from `tp_dict` only, never through the bases. */
#ifndef TARNEX_HOST_MARKERS_H
#define TARNEX_HOST_MARKERS_H

#include "runtime/host/py_compat.h"

// Writers: 1 on success, 0 on failure with the error set.
int fn_set_obj_type_host_markattr(PyTypeObject* type);
int fn_set_stc_type_host_markattr(PyTypeObject* type);
int fn_set_castable_type_markattr(PyTypeObject* type, PyObject* value);
int fn_set_additional_ifcs_markattr(PyTypeObject* type, int count, ...);
int fn_set_implicit_ifcs_markattr(PyTypeObject* type, int count, ...);
int fn_set_any_ifcs_markattr(PyTypeObject* type, PyObject* key, int count, PyTypeObject* const* types);
int fn_set_external_ancestor_markattr(PyTypeObject* type, PyTypeObject* ancestor);

// Readers: never raise. The host mark counts only on a wrapper type (a handle after the object header).
bool fn_is_instance_has_host_markattr(PyObject* object, int* is_value_type);
bool fn_is_refobj_has_host_markattr(PyObject* object);
bool fn_contains_additional_ifc_markattr(PyObject* object, PyTypeObject* ifc);
bool fn_contains_implicit_ifc_markattr(PyTypeObject* type, PyTypeObject* ifc);
bool fn_contains_any_ifc_markattr(PyTypeObject* type, PyObject* key, PyTypeObject* ifc);
bool fn_has_external_ancestor_markattr(PyObject* object, PyTypeObject* ancestor);

#endif
