/* Callbacks handed to the managed side that are neither value converters nor collection callbacks:
 * managed exceptions, Python errors as text, string and bytes builders, the object API table. */
#ifndef TARNEX_HOST_CLR_CALLBACKS_H
#define TARNEX_HOST_CLR_CALLBACKS_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// Raises RuntimeError "Proxy error(%U): %U"; consumes both texts (either may be NULL).
void on_clr_exception(PyObject* first, PyObject* second);
/// The pending Python error as text for the managed side; never leaves an error pending. 0 or -1.
int fn_catch_and_clear_py_error(PyObject** text, PyStringArg* out);
void* fn_create_u16_buffer(const char16_t* data, int length);
PyObject* fn_conv_clr_string_to_py_string(const char16_t* data, int length);
PyObject* fn_conv_clr_string_to_py_unraisable(const char16_t* data, int length);
PyObject* fn_conv_clr_bytes_to_py_bytes(const void* data, int length);
PyObject* fn_conv_clr_string_to_py_string_value(const char16_t* data, int64_t length);

PyObject* fn_get_py_none();
void fn_xinc_ref(PyObject* object);
void fn_xdec_ref(PyObject* object);
extern void* m_py_obj_api_callbacks[PyObjApi_Count];

#endif
