/* What the generated bindings use of the object and value layers: the wrapper object and its slots,
 * result wrapping, the validity record, the "O&" converters and records. Kept to these, as every generated
 * translation unit parses them (the engine itself also uses the descriptors and the type map). */
#ifndef TARNEX_MARSHAL_BINDING_OBJECTS_H
#define TARNEX_MARSHAL_BINDING_OBJECTS_H

#include "runtime/marshal/arg_records.h"
#include "runtime/marshal/bytes.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/datetime.h"
#include "runtime/marshal/decimal.h"
#include "runtime/marshal/guid_version_char.h"
#include "runtime/marshal/host_state.h"
#include "runtime/marshal/object_variant.h"
#include "runtime/marshal/result_wrapping.h"
#include "runtime/marshal/scalars.h"
#include "runtime/marshal/strings.h"

#endif
