/* Native bindings of the two fixed managed classes of the interop assembly: the exchange class, which
 * receives the Python-side callbacks and releases handles, and the object class, which gives every
 * wrapped object its string form, hash, equality, type and disposal. */
#ifndef TARNEX_HOST_EXCHANGE_HOST_H
#define TARNEX_HOST_EXCHANGE_HOST_H

#include <string>

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// The heap UTF-16 string object made for the managed side; its receiver owns it.
using U16Buffer = std::u16string;

class ExchangeHost {
public:
    static ExchangeHost& get_instance();

    /// Binds the exchange entries; false with `error_msg` set at the first one missing.
    bool initialize(const char* assembly_name);
    const char* get_assembly_name() const { return assembly_name_; }
    const std::string& error_msg() const { return error_msg_; }

    U16Buffer* get_type_name(void* handle) const { return static_cast<U16Buffer*>(get_type_name_(handle)); }
    void free_instance(void* handle) const { free_instance_(handle); }
    void free_struct(void* handle) const { free_struct_(handle); }
    void* box_stc_target(void* handle) const { return box_stc_target_(handle); }
    void init_services() const { init_services_(); }

    void set_exception_callback(PyClbk_ClrException f) const { set_exception_callback_(f); }
    void set_catch_and_clear_error_callback(PyClbk_CatchAndClearError f) const { set_catch_and_clear_(f); }
    void set_u16_bytes_builder_callback(PyClbk_U16Builder f) const { set_u16_builder_(f); }
    void set_py_str_builder_callback(PyClbk_StrBuilder f) const { set_str_builder_(f); }
    void set_py_unraisable_str_builder(PyClbk_StrBuilder f) const { set_unraisable_builder_(f); }
    void set_py_bytes_builder_callback(PyClbk_BytesBuilder f) const { set_bytes_builder_(f); }
    void set_py_obj_api_callbacks(void** table) const { set_obj_api_(table); }
    void set_py_static_callbacks(void*** list) const { set_static_(list); }
    void set_py_generic_callbacks(void*** list) const { set_generic_(list); }

private:
    ExchangeHost() = default;

    ExH_GetTypeName get_type_name_ = nullptr;
    ExH_SetExceptionCallback set_exception_callback_ = nullptr;
    ExH_SetCatchAndClearErrorCallback set_catch_and_clear_ = nullptr;
    ExH_SetU16StrBuilderCallback set_u16_builder_ = nullptr;
    ExH_SetPyStrBuilderCallback set_str_builder_ = nullptr;
    ExH_SetPyStrBuilderCallback set_unraisable_builder_ = nullptr;
    ExH_SetPyBytesBuilderCallback set_bytes_builder_ = nullptr;
    ExH_SetPyObjApiCallbacks set_obj_api_ = nullptr;
    ExH_SetPyTableList set_static_ = nullptr;
    ExH_SetPyTableList set_generic_ = nullptr;
    ExH_FreePendingArgs free_pending_args_ = nullptr;
    ExH_FreeInstance free_instance_ = nullptr;
    ExH_FreeInstance free_struct_ = nullptr;
    ExH_InitServices init_services_ = nullptr;
    ExH_BoxStcTarget box_stc_target_ = nullptr;
    const char* assembly_name_ = nullptr;
    std::string error_msg_;
};

class ObjectHost {
public:
    /// Built, and bound, on first use; `is_not_valid` tells whether every entry was found.
    static ObjectHost& get_instance();

    bool is_not_valid() const { return not_valid_; }
    const std::string& error_msg() const { return error_msg_; }

    int to_string_of_obj(void* h, PyObject** out) const { return to_string_of_obj_(h, out); }
    int to_string_of_stc(void* h, PyObject** out) const { return to_string_of_stc_(h, out); }
    int get_hash_code_of_obj(void* h) const { return get_hash_of_obj_(h); }
    int get_hash_code_of_stc(void* h) const { return get_hash_of_stc_(h); }
    int equals_of_obj(void* h, VariantArg* other) const { return is_equals_of_obj_(h, other); }
    int equals_of_stc(void* h, VariantArg* other) const { return is_equals_of_stc_(h, other); }
    int get_type_name(VariantArg* object, void** out) const { return get_type_name_(object, out); }
    int get_obj_type(void* h, void** out) const { return get_obj_type_(h, out); }
    int get_stc_type(void* h, void** out) const { return get_stc_type_(h, out); }
    void dispose(void* h) const { dispose_(h); }

private:
    ObjectHost();

    ObH_ToStringOf to_string_of_obj_ = nullptr;
    ObH_ToStringOf to_string_of_stc_ = nullptr;
    ObH_GetHashOf get_hash_of_obj_ = nullptr;
    ObH_GetHashOf get_hash_of_stc_ = nullptr;
    ObH_IsEqualsOf is_equals_of_obj_ = nullptr;
    ObH_IsEqualsOf is_equals_of_stc_ = nullptr;
    ObH_IsTypeOf is_type_of_ = nullptr;
    ObH_GetTypeName get_type_name_ = nullptr;
    ObH_GetType get_obj_type_ = nullptr;
    ObH_GetType get_stc_type_ = nullptr;
    ObH_Dispose dispose_ = nullptr;
    const char* assembly_name_ = nullptr;
    bool not_valid_ = false;
    std::string error_msg_;
};

/// Brings the host up, binds the exchange, hands the callbacks over, starts the managed services and
/// binds the object class: 0, or -1 with TypeError set. Runs its work once per process.
int initialize_clr_host(const char* first, const char* assembly, bool debug, const char* prefix,
                        const char* product);

#endif
