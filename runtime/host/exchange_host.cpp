/* Native bindings of the exchange and object classes, and the start-up of the exchange. */
#include "runtime/host/exchange_host.h"

#include "runtime/host/callback_tables.h"
#include "runtime/host/clr_callbacks.h"
#include "runtime/host/errors.h"
#include "runtime/host/host_environment.h"

namespace {

const char exchange_class[] = "Tarnex.WrpGen.Interop.ExchangeHost";
const char object_class[] = "Tarnex.WrpGen.Interop.ObjectHost";

/// One entry to bind: its managed method name and the field it fills.
struct EntryBinding {
    const char* method;
    void** slot;
};

// Binds in the given order and stops at the first failure, whose text goes to `error`.
template <size_t N>
bool bind_entries(const char* assembly, const char* type, const EntryBinding (&entries)[N], std::string& error)
{
    const HostEnvironment& host = HostEnvironment::instance();
    for (const EntryBinding& entry : entries) {
        int status = host.try_create_delegate(assembly, type, entry.method, entry.slot);
        if (status != 0) {
            *entry.slot = nullptr;
            error = missing_method_error_message(assembly, type, entry.method, status);
            return false;
        }
    }
    return true;
}

template <typename F>
void** slot(F& field)
{
    return reinterpret_cast<void**>(&field);
}

} // namespace

ExchangeHost& ExchangeHost::get_instance()
{
    static ExchangeHost host;
    return host;
}

bool ExchangeHost::initialize(const char* assembly_name)
{
    assembly_name_ = assembly_name;
    // The unraisable builder's setter is bound before the str builder's: the order is the managed side's.
    const EntryBinding entries[] = {
        {"GetTypeName", slot(get_type_name_)},
        {"SetExceptionCallback", slot(set_exception_callback_)},
        {"SetCatchAndClearErrorCallback", slot(set_catch_and_clear_)},
        {"SetU16StrBuilderCallback", slot(set_u16_builder_)},
        {"SetPyUnraisableStrBuilderCallback", slot(set_unraisable_builder_)},
        {"SetPyStrBuilderCallback", slot(set_str_builder_)},
        {"SetPyBytesBuilderCallback", slot(set_bytes_builder_)},
        {"SetPyObjApiCallbacks", slot(set_obj_api_)},
        {"SetPyStaticCallbacks", slot(set_static_)},
        {"SetPyGenericCallbacks", slot(set_generic_)},
        {"FreePendingArgs", slot(free_pending_args_)},
        {"FreeInstance", slot(free_instance_)},
        {"FreeInstance", slot(free_struct_)},
        {"InitServices", slot(init_services_)},
        {"BoxStcTarget", slot(box_stc_target_)},
    };
    error_msg_.clear();
    return bind_entries(assembly_name, exchange_class, entries, error_msg_);
}

ObjectHost& ObjectHost::get_instance()
{
    static ObjectHost host;
    return host;
}

ObjectHost::ObjectHost() : assembly_name_(ExchangeHost::get_instance().get_assembly_name())
{
    const EntryBinding entries[] = {
        {"ToStringOfObj", slot(to_string_of_obj_)},
        {"ToStringOfStc", slot(to_string_of_stc_)},
        {"GetHashOfObj", slot(get_hash_of_obj_)},
        {"GetHashOfStc", slot(get_hash_of_stc_)},
        {"IsEqualsOfObj", slot(is_equals_of_obj_)},
        {"IsEqualsOfStc", slot(is_equals_of_stc_)},
        {"IsTypeOf", slot(is_type_of_)},
        {"GetTypeName", slot(get_type_name_)},
        {"GetObjType", slot(get_obj_type_)},
        {"GetStcType", slot(get_stc_type_)},
        {"Dispose", slot(dispose_)},
    };
    try {
        not_valid_ = !bind_entries(assembly_name_, object_class, entries, error_msg_);
    } catch (const HostFailure& failure) {
        not_valid_ = true;
        error_msg_ = failure.what();
    }
}

int initialize_clr_host(const char* first, const char* assembly, bool debug, const char* prefix,
                        const char* product)
{
    try {
        HostEnvironment::instance(first, debug, prefix, product, nullptr, nullptr);
    } catch (const HostFailure& failure) {
        PyErr_SetString(PyExc_TypeError, failure.what());
        return -1;
    }

    // The exchange is bound and handed over once per process; a later import reuses it.
    ExchangeHost& exchange = ExchangeHost::get_instance();
    static bool handed_over = false;
    if (!handed_over) {
        if (!exchange.initialize(assembly)) {
            PyErr_SetString(PyExc_TypeError, exchange.error_msg().c_str());
            return -1;
        }
        exchange.set_exception_callback(on_clr_exception);
        exchange.set_catch_and_clear_error_callback(fn_catch_and_clear_py_error);
        exchange.set_u16_bytes_builder_callback(fn_create_u16_buffer);
        exchange.set_py_str_builder_callback(fn_conv_clr_string_to_py_string);
        exchange.set_py_unraisable_str_builder(fn_conv_clr_string_to_py_unraisable);
        exchange.set_py_obj_api_callbacks(m_py_obj_api_callbacks);
        exchange.set_py_static_callbacks(get_all_py_wrapper_callbacks());
        exchange.set_py_generic_callbacks(get_all_pygn_generic_callbacks());
        exchange.set_py_bytes_builder_callback(fn_conv_clr_bytes_to_py_bytes);
        exchange.init_services();
        handed_over = true;
    }

    ObjectHost& objects = ObjectHost::get_instance();
    if (objects.is_not_valid()) {
        PyErr_SetString(PyExc_TypeError, objects.error_msg().c_str());
        return -1;
    }
    return 0;
}
