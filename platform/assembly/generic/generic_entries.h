// Generic behaviour of generated stand-in entries: a constructor makes an object of its type and keeps
// its arguments, a setter stores, a getter returns what was stored or the type's default (a new default value
// for a value type), an interface result is a new object of the class the interface names, a static property
// of a class type hands out one object of that class, casts and assignability follow the type hierarchy.
// Every function here runs after the entry logged its call and passed its handle check.
#pragma once

#include <cstdint>
#include <string>

#include "core/entry.h"
#include "core/properties.h"
#include "core/statics.h"

namespace standin {
namespace generic {

/// A described managed type: full name, base (NULL for none), kind and interfaces.
struct TypeDef {
    const char* name;
    const char* base;
    int kind;
    const char* interfaces; ///< the managed interfaces it implements, comma-separated (NULL: none)
};

void define_types(const TypeDef* types, int count);

/// A new object of `type`; `sig` and the arguments as for rt->call, each kept as the property `names[i]`
/// (a value-type argument by a reference to its value), so that getters of the same name read them back.
void* construct(const char* type, const char* const* names, const char* sig, ...);
/// A new object of the declared result type.
void* new_result(const char* type);
/// A result declared as an interface: a new object of `type`, a class that implements it, in `*out`.
void new_interface_result(const char* type, PyObjectOutArg* out);
using standin::get_or_new;

/// Equals(other): the managed equality of the two objects (a value type by its content).
int equals(void* h, void* other);
int equals(void* h, const VariantArg* other);

/// Indexers over the object's elements (the runtime's items): btp_SqGetItem gives 0 and a new handle, or 2
/// out of range; btp_SqGetItemNoCheck throws out of range; the setters likewise; btp_MpSetItemsInfinite
/// takes the whole slice (1) from another object of the same type, else declines (0).
int item_get(void* h, int32_t index, void** out);
void* item_get_nocheck(void* h, int32_t index);
int item_set(void* h, int32_t index, void* value);
void item_set_nocheck(void* h, int32_t index, void* value);
int items_set(void* h, const VariantArg* source, int32_t start, int32_t length, int32_t step);
/// The reads of indexers over interface elements: the element's handle and run-time type id in `*out`;
/// btp_SqGetItem gives 0, or 2 out of range; btp_SqGetItemNoCheck throws out of range.
int item_get_record(void* h, int32_t index, PyObjectOutArg* out);
int item_get_record_nocheck(void* h, int32_t index, PyObjectOutArg* out);
/// btp_SqGetItemNoCheck over doubles: the item as a number (item_get_double), thrown out of range.
double item_get_double_nocheck(void* h, int32_t index);

/// btp_TypeOf: a new handle to the System.Type of `type`; 1.
int type_of(const char* type, void** out);
/// btp_CastTo / btp_CastAs / btp_ReInterpretObj: 1 and a new handle when `object` is a `type`, else 0.
int cast(const char* type, void* object, void** out);
/// btp_IsAssignable: whether `object` is a `type`.
int is_assignable(const char* type, void* object);

/// Enumeration casts: 1 and the boxed value when `object` is a boxed `type`, else 0. A type behaviour
/// "cast_value=<n>" on the enumeration answers n instead (to return a value no member has).
int enum_cast_value(const char* type, void* object, int64_t* value);
template <typename V>
int enum_cast(const char* type, void* object, V* out) {
    int64_t v = 0;
    int status = enum_cast_value(type, object, &v);
    if (status)
        *out = static_cast<V>(v);
    return status;
}
/// btp_AsUniEnum: a boxed value of the enumeration; btp_GetType: the System.Type of the enumeration.
int enum_box(const char* type, int64_t value, void** out);
int enum_type(const char* type, int64_t value, void** out);

}  // namespace generic
}  // namespace standin
