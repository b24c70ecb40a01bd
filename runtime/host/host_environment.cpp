/* The process-wide host of the .NET runtime. */
#include "runtime/host/host_environment.h"

#include <vector>

#include "runtime/host/pal.h"
#include "runtime/host/py_compat.h"
#include "runtime/host/trace.h"

extern "C" {
// Starts and holds the one .NET runtime host of the process. The first instance call picks the
// runtime and assembly folders, maps the native shim, binds its entry points, then creates the
// default domain or, if the shim was mapped already, asks whether a domain is up. Later calls
// return the same object, and try_create_delegate resolves managed methods through it. The state
// of library_ steers this: while nothing is mapped a call starts over, and once it is mapped the
// outcome is kept, good or failed.
TARNEX_VISIBLE const char* TarnexDomainName = "TarnexCLRHostDomain";
TARNEX_VISIBLE const char* HostNotReady = "CLR Host is not ready";
}

namespace {

const char shim_release_name[] = "libtarnex.embed.coreclrwrap.so";
const char shim_debug_name[] = "libtarnex.embed.coreclrwrap.debug.so";
const char libcoreclr_name[] = "libcoreclr.so";

const char* property_keys[] = {"TRUSTED_PLATFORM_ASSEMBLIES", "APP_PATHS", "APP_NI_PATHS",
                               "NATIVE_DLL_SEARCH_DIRECTORIES", "AppDomainCompatSwitch"};
// Also sizes the values array in create_default_app_domain, where each value must sit at the index
// of its key here.
constexpr int property_count = 5;

} // namespace

// The type comes before the assembly in the text: ("A", "T", "M", -1) gives "While initializing
// the host for the 'T (Assembly=A)' type, an error occurred - Method 'M' not found (error=-1)".
std::string missing_method_error_message(const char* assembly, const char* type, const char* method, int status)
{
    return std::string("While initializing the host for the '") + type + " (Assembly=" + assembly +
           ")' type, an error occurred - Method '" + method + "' not found (error=" + std::to_string(status) + ")";
}

HostEnvironment& HostEnvironment::instance(const char*, bool debug, const char* prefix, const char*,
                                           const char* runtime_override, const char* assembly_override)
{
    static HostEnvironment host;
    // The arguments matter only to a call that runs the start-up; once the shim is mapped they are
    // ignored. A null prefix becomes an empty string because initialize_host appends it to a
    // std::string, which must not be given null.
    if (!host.library_.is_loaded())
        host.start(debug, prefix ? prefix : "", runtime_override, assembly_override);
    else if (!host.failure_.empty())
        throw HostFailure(host.failure_);
    return host;
}

const char* HostEnvironment::get_libcoreclr_wrap_name(bool debug)
{
    return debug ? shim_debug_name : shim_release_name;
}

void HostEnvironment::start(bool debug, const char* prefix, const char* runtime_override,
                            const char* assembly_override)
{
    trace::initialize();
    try {
        initialize_host(debug, prefix, runtime_override, assembly_override);
        // Only the host that mapped the shim first creates the domain; any other just records
        // whether one is already initialized.
        if (library_.is_first_load())
            create_default_app_domain();
        else
            domain_ready_ = is_domain_initialized_() != 0;
    } catch (const HostFailure& failure) {
        // Before the shim is mapped a later request may start again; after it, the host keeps the
        // shim without a usable state, so later requests get this failure again.
        if (library_.is_loaded())
            failure_ = failure.what();
        // Rethrows the original type, while failure_ keeps only the text: a CoreClrInitException
        // comes back as a plain HostFailure on later calls.
        throw;
    }
}

void HostEnvironment::initialize_host(bool debug, const char* prefix, const char* runtime_override,
                                      const char* assembly_override)
{
    trace::info("Initializing .NET Core host...");
    exe_path_ = pal::get_entry_point_exe();
    debug_ = debug;
    const std::string shim_name = get_libcoreclr_wrap_name(debug);
    const std::string exe_folder = pal::path_get_directory(exe_path_);

    pal::string_t value;
    if (runtime_override) {
        runtime_folder_ = runtime_override;
    } else {
        // The folder of the executable is the fallback. It is replaced only when the variable is
        // set and a runtime is found under it; prefix "X" reads NETCORE_WRAPPER_NETCORE_DIR_X.
        runtime_folder_ = exe_folder;
        pal::string_t found;
        if (pal::getenv((std::string("NETCORE_WRAPPER_NETCORE_DIR_") + prefix).c_str(), value) &&
            pal::get_major_netcore_path(value, shim_release_name, found))
            runtime_folder_ = found;
    }
    trace::info("NETCORE_DIR: '%s'", runtime_folder_.c_str());

    // The first source present wins: the override, then the environment variable, then the folder
    // of the executable.
    std::vector<std::string> folders;
    if (assembly_override)
        folders.push_back(assembly_override);
    else if (pal::getenv((std::string("NETCORE_WRAPPER_ASSEMBLY_DIR_") + prefix).c_str(), value))
        pal::get_app_folders(value, debug, folders);
    else
        folders.push_back(exe_folder);
    bool has_runtime_folder = false;
    for (const auto& folder : folders)
        has_runtime_folder = has_runtime_folder || folder == runtime_folder_;
    // The runtime folder goes last, after the product folders, and is not added twice: "/app" with
    // runtime "/rt" gives "/app", "/rt". The comparison is by exact text, so "/rt/" and "/rt"
    // count as different.
    if (!has_runtime_folder)
        folders.push_back(runtime_folder_);
    assembly_paths_ = pal::join(folders, ':', false);
    trace::info("PRODUCT_ASSEMBLY_DIR: '%s'", assembly_paths_.c_str());

    const std::string shim_path = runtime_folder_ + "/" + shim_name;
    trace::verbose("Loading: '%s'", shim_path.c_str());
    library_ = DynamicLibrary::load(shim_path, shim_name);
    trace::info("wrap dll loaded");
    // Set before the steps below, which can still fail with the shim mapped; start relies on the
    // mapping staying in that case.
    library_.set_can_free(false);

    initialize_ = library_.get_symbol<coreclr_wrap_initialize_fn>("coreclr_wrap_initialize");
    create_delegate_ = library_.get_symbol<coreclr_wrap_create_delegate_fn>("coreclr_wrap_create_delegate");
    shutdown_ = library_.get_symbol<coreclr_wrap_shutdown_fn>("coreclr_wrap_shutdown");
    is_domain_initialized_ =
        library_.get_symbol<coreclr_wrap_is_domain_initialized_fn>("coreclr_wrap_is_domain_initialized");

    if (library_.is_first_load()) {
        auto load = library_.get_symbol<coreclr_wrap_load_fn>("coreclr_wrap_load");
        const std::string runtime_path = runtime_folder_ + "/" + libcoreclr_name;
        trace::verbose("Loading2: '%s'", runtime_path.c_str());
        // Zero means failure here, unlike coreclr_wrap_initialize and
        // coreclr_wrap_create_delegate, where zero is success.
        if (load(runtime_path.c_str()) == 0)
            throw HostFailure("init coreclr wap");
    }
    trace::info(".NET Core host ready.");
}

bool HostEnvironment::create_default_app_domain()
{
    if (domain_ready_)
        return false;
    trace::info("Creating default AppDomain...");
    trace::verbose("APP_PATH: '%s'", assembly_paths_.c_str());
    trace::verbose("APP_NI_PATHS: '%s'", assembly_paths_.c_str());
    trace::verbose("NATIVE_DLL_SEARCH_DIRECTORIES: '%s'", assembly_paths_.c_str());
    trace::verbose("HOST_EXE_PATH: '%s'", exe_path_.c_str());

    // Same order as property_keys. The pointers borrow from assembly_paths_, which must not change
    // until the call and the error text below are done.
    const char* values[property_count] = {"", assembly_paths_.c_str(), assembly_paths_.c_str(),
                                          assembly_paths_.c_str(), "UseLatestBehaviorWhenTFMNotSpecified"};
    int status = initialize_(exe_path_.c_str(), TarnexDomainName, property_count, property_keys, values);
    if (status != 0) {
        char hex[16];
        // The status is shown as its 32-bit pattern, so -2147467259 prints as 80004005; eight
        // digits and the terminator fit the buffer.
        snprintf(hex, sizeof hex, "%x", (unsigned)(uint32_t)status);
        std::string message = std::string("coreclr_initialize failed (0x") + hex + ")" + " [<APP_DOMAIN_NAME>='" +
                              TarnexDomainName + "',<HOST_EXE_PATH>='" + exe_path_ + "'";
        for (int i = 0; i < property_count; ++i)
            message += std::string(",<") + property_keys[i] + ">='" + values[i] + "'";
        message += "]";
        throw CoreClrInitException(message);
    }
    // Set only after success, since it makes further calls return false and permits the shutdown.
    domain_ready_ = true;
    trace::info("Default AppDomain ready.");
    return true;
}

int HostEnvironment::try_create_delegate(const char* assembly, const char* type, const char* method,
                                         void** out) const
{
    // A host whose start-up failed is never handed out, but a null entry must not be called anyway.
    if (!create_delegate_)
        return -1;
    return create_delegate_(assembly, type, method, out);
}

int HostEnvironment::try_shutdown_default_app_domain()
{
    // A host that joined an already mapped shim must not shut down a runtime it did not start, so
    // it gets -1, as does a second shutdown.
    if (!shutdown_ || !domain_ready_ || !library_.is_loaded() || !library_.is_first_load())
        return -1;
    trace::info("Shutdowning .NET Core host...");
    int status = shutdown_();
    trace::info(".NET Core host is down: %d", status);
    domain_ready_ = false;
    return 0;
}

HostEnvironment::~HostEnvironment()
{
    // The host is a function-local static, so this runs at process exit; library_ is still alive
    // here because members are destroyed after the body.
    try_shutdown_default_app_domain();
}
