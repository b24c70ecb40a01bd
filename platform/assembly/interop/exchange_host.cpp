// Tarnex.WrpGen.Interop.ExchangeHost: receives the module's callbacks and serves type names, handle
// release and boxing.
#include "core/entry.h"
#include "core/held.h"

using standin::rt;

namespace {

constexpr const char* CLS = "Tarnex.WrpGen.Interop.ExchangeHost";

void* GetTypeName(void* handle) {
    return rt->u16_buffer(rt->type_name(handle));
}

// Each setter keeps what it is given under the name tests ask for (standin_handed_over).
#define STANDIN_SETTER(entry, key, type)                  \
    void entry(type pointer) {                            \
        rt->hand_over(key, reinterpret_cast<void*>(pointer)); \
    }
STANDIN_SETTER(SetExceptionCallback, "exception", PyClbk_ClrException)
STANDIN_SETTER(SetCatchAndClearErrorCallback, "catch_and_clear", PyClbk_CatchAndClearError)
STANDIN_SETTER(SetU16StrBuilderCallback, "u16_builder", PyClbk_U16Builder)
STANDIN_SETTER(SetPyStrBuilderCallback, "str_builder", PyClbk_StrBuilder)
STANDIN_SETTER(SetPyUnraisableStrBuilderCallback, "unraisable_str_builder", PyClbk_StrBuilder)
STANDIN_SETTER(SetPyBytesBuilderCallback, "bytes_builder", PyClbk_BytesBuilder)
STANDIN_SETTER(SetPyObjApiCallbacks, "obj_api", void**)
STANDIN_SETTER(SetPyStaticCallbacks, "static_tables", void***)
STANDIN_SETTER(SetPyGenericCallbacks, "generic_tables", void***)
#undef STANDIN_SETTER

void FreePendingArgs(VariantArg*, int) {}

void FreeInstance(void* handle) {
    standin::Held(handle).reset();  // the module gives its handle back
}

void InitServices() {}

void* BoxStcTarget(void* value_handle) {
    return standin::Held::dup(value_handle).release();
}

static_assert(std::is_same_v<decltype(&GetTypeName), ExH_GetTypeName>);
static_assert(std::is_same_v<decltype(&SetExceptionCallback), ExH_SetExceptionCallback>);
static_assert(std::is_same_v<decltype(&SetCatchAndClearErrorCallback), ExH_SetCatchAndClearErrorCallback>);
static_assert(std::is_same_v<decltype(&SetU16StrBuilderCallback), ExH_SetU16StrBuilderCallback>);
static_assert(std::is_same_v<decltype(&SetPyStrBuilderCallback), ExH_SetPyStrBuilderCallback>);
static_assert(std::is_same_v<decltype(&SetPyUnraisableStrBuilderCallback), ExH_SetPyStrBuilderCallback>);
static_assert(std::is_same_v<decltype(&SetPyBytesBuilderCallback), ExH_SetPyBytesBuilderCallback>);
static_assert(std::is_same_v<decltype(&SetPyObjApiCallbacks), ExH_SetPyObjApiCallbacks>);
static_assert(std::is_same_v<decltype(&SetPyStaticCallbacks), ExH_SetPyTableList>);
static_assert(std::is_same_v<decltype(&SetPyGenericCallbacks), ExH_SetPyTableList>);
static_assert(std::is_same_v<decltype(&FreePendingArgs), ExH_FreePendingArgs>);
static_assert(std::is_same_v<decltype(&FreeInstance), ExH_FreeInstance>);
static_assert(std::is_same_v<decltype(&InitServices), ExH_InitServices>);
static_assert(std::is_same_v<decltype(&BoxStcTarget), ExH_BoxStcTarget>);

}  // namespace

STANDIN_ENTRIES(exchange_host,
    {CLS, "GetTypeName", STANDIN_METHOD(GetTypeName)},
    {CLS, "SetExceptionCallback", STANDIN_CALL(SetExceptionCallback)},
    {CLS, "SetCatchAndClearErrorCallback", STANDIN_CALL(SetCatchAndClearErrorCallback)},
    {CLS, "SetU16StrBuilderCallback", STANDIN_CALL(SetU16StrBuilderCallback)},
    {CLS, "SetPyUnraisableStrBuilderCallback", STANDIN_CALL(SetPyUnraisableStrBuilderCallback)},
    {CLS, "SetPyStrBuilderCallback", STANDIN_CALL(SetPyStrBuilderCallback)},
    {CLS, "SetPyBytesBuilderCallback", STANDIN_CALL(SetPyBytesBuilderCallback)},
    {CLS, "SetPyObjApiCallbacks", STANDIN_CALL(SetPyObjApiCallbacks)},
    {CLS, "SetPyStaticCallbacks", STANDIN_CALL(SetPyStaticCallbacks)},
    {CLS, "SetPyGenericCallbacks", STANDIN_CALL(SetPyGenericCallbacks)},
    {CLS, "FreePendingArgs", STANDIN_HEADED(call.by_address(0), FreePendingArgs)},
    {CLS, "FreeInstance", STANDIN_CALL(FreeInstance)},
    {CLS, "InitServices", STANDIN_CALL(InitServices)},
    {CLS, "BoxStcTarget", STANDIN_METHOD(BoxStcTarget)});
