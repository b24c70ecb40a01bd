// Object values of the stand-in assembly: what an entry receives as an object variant becomes a managed
// value (a boxed value or an object reference), and a managed value goes back as a new Python object.
#pragma once

#include "core/entry.h"

namespace standin {

/// A new handle for an object variant (null for None), read through the module's value tables; false
/// after raising a managed exception.
bool handle_of_variant(const VariantArg* value, void** out);
/// A new Python object for a managed value (None for null, wrapped objects through the type-object
/// entry); consumes the handle; NULL after raising.
PyObject* python_of_handle(void* handle);
/// Orders two managed values (null first): numbers by value whatever their box, texts by content, bools;
/// other objects are only equal (0) or not (1), with `comparable` false.
int compare_values(void* a, void* b, bool* comparable);

}  // namespace standin
