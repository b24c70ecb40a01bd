/* Strings lent to the managed side without copying. */
#ifndef TARNEX_MARSHAL_STRINGS_H
#define TARNEX_MARSHAL_STRINGS_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// Fills the record from a str (no None or type test): 1, or 0 with TypeError.
int fn_read_py_string(PyObject* text, PyStringArg* out);

#endif
