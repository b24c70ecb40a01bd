/* The root module's own function table (the generated root module initialisation uses it). */
#ifndef TARNEX_BINDINGS_ROOT_METHODS_H
#define TARNEX_BINDINGS_ROOT_METHODS_H

#include "runtime/host/py_compat.h"

extern PyMethodDef root_methods[];
extern PyModuleDef wrpPy_mlds_45DC25F3_terrava;

#endif
