/* The root module `tarnex.terrava` and its submodule tree. */
#ifndef TARNEX_BINDINGS_ROOT_MODULE_H
#define TARNEX_BINDINGS_ROOT_MODULE_H

#include "runtime/host/py_compat.h"

/// Creates the root module with all its submodules: a new reference, or NULL with ImportError set.
PyObject* wrpPy_mlit_45DC25F3_terrava();

#endif
