/* The process-wide host of the .NET runtime: finds the runtime and assembly folders, loads the native
 * shim, creates or joins the application domain and binds managed entry points by name. */
#ifndef TARNEX_HOST_HOST_ENVIRONMENT_H
#define TARNEX_HOST_HOST_ENVIRONMENT_H

#include <string>

#include "runtime/host/dynamic_library.h"
#include "runtime/marshal/abi.h"

extern "C" const char* TarnexDomainName;
extern "C" const char* HostNotReady;

/// Domain creation failure; its text lists the domain name, the exe path and every property.
struct CoreClrInitException : HostFailure {
    using HostFailure::HostFailure;
};

/// The text every binder of managed entry points reports for a failed binding.
std::string missing_method_error_message(const char* assembly, const char* type, const char* method, int status);

class HostEnvironment {
public:
    /// The process-wide host. While no shim is loaded the call runs the start-up, which throws
    /// HostFailure; a start-up that failed after the shim was loaded throws its first failure again.
    static HostEnvironment& instance(const char* ignored, bool debug, const char* prefix, const char* ignored2,
                                     const char* runtime_override, const char* assembly_override);
    /// The host for binding: null arguments, no start-up side effects beyond the first one.
    static HostEnvironment& instance() { return instance(nullptr, false, nullptr, nullptr, nullptr, nullptr); }

    /// Status of coreclr_wrap_create_delegate; 0 means `out` holds the native entry.
    int try_create_delegate(const char* assembly, const char* type, const char* method, void** out) const;
    bool create_default_app_domain();
    int try_shutdown_default_app_domain();
    static const char* get_libcoreclr_wrap_name(bool debug);

    const std::string& exe_path() const { return exe_path_; }

    ~HostEnvironment();

private:
    HostEnvironment() = default;
    void start(bool debug, const char* prefix, const char* runtime_override, const char* assembly_override);
    void initialize_host(bool debug, const char* prefix, const char* runtime_override,
                         const char* assembly_override);

    std::string exe_path_;
    std::string runtime_folder_;
    std::string assembly_paths_;
    DynamicLibrary library_;
    coreclr_wrap_initialize_fn initialize_ = nullptr;
    coreclr_wrap_create_delegate_fn create_delegate_ = nullptr;
    coreclr_wrap_shutdown_fn shutdown_ = nullptr;
    coreclr_wrap_is_domain_initialized_fn is_domain_initialized_ = nullptr;
    bool domain_ready_ = false;
    bool debug_ = false;
    std::string failure_; ///< the first start-up failure once the shim is loaded; reported again later
};

#endif
