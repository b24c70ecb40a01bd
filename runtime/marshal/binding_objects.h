/* What the generated bindings use of the object and value layers: the wrapper object and its slots,
 * result wrapping, the validity record and the "O&" converters. Kept to these, as every generated
 * translation unit parses them (the engine itself also uses the descriptors and the type map). */
#ifndef TARNEX_MARSHAL_BINDING_OBJECTS_H
#define TARNEX_MARSHAL_BINDING_OBJECTS_H

#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/host_state.h"
#include "runtime/marshal/result_wrapping.h"
#include "runtime/marshal/scalars.h"
#include "runtime/marshal/strings.h"

#endif
