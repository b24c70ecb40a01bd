/* The private package `_wrpgen` with its `_interop` and `_generic` submodules. */
#ifndef TARNEX_INTEROP_WRPGEN_MODULES_H
#define TARNEX_INTEROP_WRPGEN_MODULES_H

#include "runtime/host/py_compat.h"

/// Builds `_wrpgen` and attaches it to the root module; the result is borrowed from the root module.
PyObject* wrpPye_mlit_FFFFFFFF_common_wrappers(PyObject* root);
/// Builds `_interop` with the predefined wrapper types: a new reference or NULL.
PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers();

#endif
