// The well-known binary of the stand-in's geometries (model.h), written and read (wkb.cpp).
#pragma once

#include "core/entry.h"

namespace standin {
namespace geo {

/// The binary of `h` in the variant `variant` as a new bytes object, or null with a managed exception raised.
PyObject* to_wkb(void* h, int variant);
/// The geometry of `bytes` handed out through `out`, or a managed exception raised.
void from_wkb(const PyBytesArg* bytes, PyObjectOutArg* out);

}  // namespace geo
}  // namespace standin
