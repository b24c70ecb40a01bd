/* What the binding engine and the generated bindings use of the object and value layers: the wrapper
 * object and its slots, result wrapping, the member descriptors, the type map and the "O&" converters. */
#ifndef TARNEX_MARSHAL_BINDING_OBJECTS_H
#define TARNEX_MARSHAL_BINDING_OBJECTS_H

#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/descriptors.h"
#include "runtime/marshal/host_state.h"
#include "runtime/marshal/result_wrapping.h"
#include "runtime/marshal/scalars.h"
#include "runtime/marshal/strings.h"
#include "runtime/marshal/types_map.h"

#endif
