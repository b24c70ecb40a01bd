/* The module of the typed wrappers of closed generic collections. */
#ifndef TARNEX_BINDINGS_GENERIC_MODULE_H
#define TARNEX_BINDINGS_GENERIC_MODULE_H

#include "runtime/host/py_compat.h"

/// Builds `_generic`: a new reference, or NULL with ImportError set.
PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers();

#endif
