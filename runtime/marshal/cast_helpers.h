/* What the cast helpers of wrapped types and of enumerations share. */
#ifndef TARNEX_MARSHAL_CAST_HELPERS_H
#define TARNEX_MARSHAL_CAST_HELPERS_H

#include "runtime/marshal/binding_engine.h"

/// A cast's answer object: `code` (0 not castable) and the value (None when null); NULL with SystemError
/// when the reflection companion's factory is missing.
PyObject* PyBnd_cast_result(int code, PyObject* value);
/// The managed System.Type handle (taken over) as the reflection companion's Type object; None for null.
PyObject* PyBnd_type_object(void* handle);

#endif
