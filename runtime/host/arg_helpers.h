/* Argument-count and index helpers of the list-like wrappers. */
#ifndef TARNEX_HOST_ARG_HELPERS_H
#define TARNEX_HOST_ARG_HELPERS_H

#include "runtime/host/py_compat.h"

/// 0 when min <= given <= max; otherwise raises the interpreter's arity TypeError and returns 1.
int fn_check_args_count_out_of_range(int64_t given, const char* name, int64_t min, int64_t max);
/// An index-protocol object into a Py_ssize_t: 1, or 0 with TypeError / OverflowError.
int fn_conv_py_obj_to_ssize_t(PyObject* object, Py_ssize_t* out);
/// Element 0 of a non-empty argument tuple: None leaves `out` alone; 1 or 0.
int fn_conv_py_optional_to_ssize_t(PyObject* args, Py_ssize_t* out);
/// A new iterator over an argument; NULL with the error its iteration raised, or with ValueError "argument
/// must be iterable" when it failed without one.
PyObject* fn_iterator_of(PyObject* argument);

#endif
