// Tarnex.WrpGen.Interop.ObjectHost: string form, hash, equality, type and disposal of any object.
// Tests steer an object or its type with behaviours (standin_set_behaviour):
//   tostring=<text>, tostring_zero (report failure without raising), tostring_throw,
//   hash=<n>, hash_throw, equals_throw, gettype_throw, dispose_throw.
#include <string>

#include "core/entry.h"
#include "core/refusals.h"
#include "core/streams.h"
#include "numbers.h"

using standin::rt;

namespace {

constexpr const char* CLS = "Tarnex.WrpGen.Interop.ObjectHost";

bool thrown_by_behaviour(void* handle, const char* key, const char* what) {
    if (!rt->behaviour(handle, key))
        return false;
    standin::invalid_operation(what);
    return true;
}

int to_string(void* handle, PyObject** out) {
    if (thrown_by_behaviour(handle, "tostring_throw", "ToString failed") || rt->behaviour(handle, "tostring_zero"))
        return 0;
    const char* text = rt->behaviour(handle, "tostring");
    PyObject* result = rt->str_utf8(text ? text : rt->default_text(handle));
    if (!result)
        return 0;
    *out = result;
    return 1;
}

int hash(void* handle) {
    if (thrown_by_behaviour(handle, "hash_throw", "GetHashCode failed"))
        return 0;
    const char* fixed = rt->behaviour(handle, "hash");
    return fixed ? standin::numbers::leading_integer(fixed) : rt->hash(handle);
}

int equals(void* handle, VariantArg* other) {
    if (thrown_by_behaviour(handle, "equals_throw", "Equals failed"))
        return 0;
    return other && other->value ? rt->equals(handle, other->value) : 0;
}

int get_type(void* handle, void** out) {
    if (thrown_by_behaviour(handle, "gettype_throw", "GetType failed"))
        return 0;
    *out = rt->type_object(handle);
    return 1;
}

int IsTypeOf(void* handle, VariantArg* type) {
    const char* name = type ? rt->represented_type(type->value) : nullptr;
    return name ? rt->is_a(handle, name) : 0;
}

int GetTypeName(VariantArg* object, void** out) {
    void* handle = object ? object->value : nullptr;
    if (rt->check(handle))
        return 0;
    *out = rt->u16_buffer(rt->type_name(handle));
    return *out ? 1 : 0;
}

void Dispose(void* handle) {
    if (thrown_by_behaviour(handle, "dispose_throw", "Dispose failed"))
        return;
    rt->count_dispose(handle);
    standin::streams::disposed(handle);
}

static_assert(std::is_same_v<decltype(&to_string), ObH_ToStringOf>);
static_assert(std::is_same_v<decltype(&hash), ObH_GetHashOf>);
static_assert(std::is_same_v<decltype(&equals), ObH_IsEqualsOf>);
static_assert(std::is_same_v<decltype(&IsTypeOf), ObH_IsTypeOf>);
static_assert(std::is_same_v<decltype(&GetTypeName), ObH_GetTypeName>);
static_assert(std::is_same_v<decltype(&get_type), ObH_GetType>);
static_assert(std::is_same_v<decltype(&Dispose), ObH_Dispose>);

}  // namespace

STANDIN_ENTRIES(object_host,
    {CLS, "ToStringOfObj", STANDIN_HEADED(method.first(1), to_string)},
    {CLS, "ToStringOfStc", STANDIN_HEADED(method.first(1), to_string)},
    {CLS, "GetHashOfObj", STANDIN_METHOD(hash)},
    {CLS, "GetHashOfStc", STANDIN_METHOD(hash)},
    {CLS, "IsEqualsOfObj", STANDIN_METHOD(equals)},
    {CLS, "IsEqualsOfStc", STANDIN_METHOD(equals)},
    {CLS, "IsTypeOf", STANDIN_METHOD(IsTypeOf)},
    {CLS, "GetTypeName", STANDIN_HEADED(call.first(1), GetTypeName)},
    {CLS, "GetObjType", STANDIN_HEADED(method.first(1), get_type)},
    {CLS, "GetStcType", STANDIN_HEADED(method.first(1), get_type)},
    {CLS, "Dispose", STANDIN_METHOD(Dispose)});
