/* The object-variant converter: parameters of the managed object type, collection elements and searched
 * values. The Python object itself crosses for every kind but the two wrapper kinds (whose handle
 * crosses); the managed side reads it through the callback tables while the call is in progress. */
#ifndef TARNEX_MARSHAL_OBJECT_VARIANT_H
#define TARNEX_MARSHAL_OBJECT_VARIANT_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// "O&": fills kind (a PyObjectTypeCode) and value (borrowed object, or a wrapper's handle); 1, or 0 with
/// an error (TypeError "unknown variant type", or the failure of a type lookup).
int fn_conv_py_variant_to_clr_variant(PyObject* object, VariantArg* out);

#endif
