// The stand-in native shim, libtarnex.embed.coreclrwrap.so: loads the stand-in runtime by path and
// forwards to it. State is per process, so a second user of the shim (another module, or a test that
// preloaded it) finds the runtime and the domain the first one made.
//
// Test hooks, read on first use: TARNEX_STANDIN_LOAD_STATUS=0 makes coreclr_wrap_load fail;
// TARNEX_STANDIN_INIT_STATUS=<int> makes coreclr_wrap_initialize return that status without a domain.
// STANDIN_SHIM_WITHOUT_<entry> builds a variant lacking that export.
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <type_traits>

#include "event_log.h"
#include "numbers.h"
#include "standin_api.h"

using namespace standin;

namespace {

struct Hooks {
    bool load_fails = false;
    bool init_status_set = false;
    int init_status = 0;
};

const Hooks& hooks() {
    static const Hooks h = [] {
        Hooks out;
        const char* load = std::getenv("TARNEX_STANDIN_LOAD_STATUS");
        out.load_fails = load && *load && numbers::leading_integer(load) == 0;
        const char* init = std::getenv("TARNEX_STANDIN_INIT_STATUS");
        if (init && *init) {
            out.init_status = numbers::leading_integer(init);
            out.init_status_set = out.init_status != 0;
        }
        return out;
    }();
    return h;
}

struct Runtime {
    void* library = nullptr;
    decltype(&standin_runtime_initialize) initialize = nullptr;
    decltype(&standin_runtime_create_delegate) create_delegate = nullptr;
    decltype(&standin_runtime_shutdown) shutdown = nullptr;
    decltype(&standin_runtime_domain_exists) domain_exists = nullptr;
};

Runtime g_runtime;

[[maybe_unused]] int load(const char* path) {
    log_line({"shim", "coreclr_wrap_load", path ? path : ""});
    if (hooks().load_fails)
        return 0;
    if (g_runtime.library)
        return 1;
    void* library = path ? ::dlopen(path, RTLD_NOW | RTLD_GLOBAL) : nullptr;
    if (!library) {
        const char* why = ::dlerror();
        log_line({"error", "cannot load the runtime", path ? path : "", why ? why : ""});
        return 0;
    }
    Runtime r;
    r.library = library;
    r.initialize = reinterpret_cast<decltype(r.initialize)>(::dlsym(library, "standin_runtime_initialize"));
    r.create_delegate = reinterpret_cast<decltype(r.create_delegate)>(::dlsym(library, "standin_runtime_create_delegate"));
    r.shutdown = reinterpret_cast<decltype(r.shutdown)>(::dlsym(library, "standin_runtime_shutdown"));
    r.domain_exists = reinterpret_cast<decltype(r.domain_exists)>(::dlsym(library, "standin_runtime_domain_exists"));
    if (!r.initialize || !r.create_delegate || !r.shutdown || !r.domain_exists) {
        log_line({"error", "not a stand-in runtime", path});
        ::dlclose(library);
        return 0;
    }
    g_runtime = r;
    return 1;
}

[[maybe_unused]] int initialize(const char* exe, const char* domain, int count, const char** keys, const char** values) {
    std::string line = "shim\tcoreclr_wrap_initialize\t";
    line += exe ? exe : "";
    line += '\t';
    line += domain ? domain : "";
    for (int i = 0; i < count; ++i) {
        line += '\t';
        line += keys && keys[i] ? keys[i] : "";
        line += '=';
        line += values && values[i] ? values[i] : "";
    }
    log_line({line});
    if (hooks().init_status_set)
        return hooks().init_status;
    if (!g_runtime.library)
        return STANDIN_E_UNEXPECTED;
    return g_runtime.initialize(exe, domain, count, keys, values);
}

[[maybe_unused]] int create_delegate(const char* assembly, const char* cls, const char* method, void** delegate) {
    int status = g_runtime.library ? g_runtime.create_delegate(assembly, cls, method, delegate) : STANDIN_E_UNEXPECTED;
    if (status != 0 && delegate)
        *delegate = nullptr;
    log_line({"bind", cls ? cls : "", method ? method : "", std::to_string(status)});
    return status;
}

[[maybe_unused]] int shutdown() {
    log_line({"shim", "coreclr_wrap_shutdown"});
    return g_runtime.library ? g_runtime.shutdown() : STANDIN_E_UNEXPECTED;
}

[[maybe_unused]] int domain_exists() {
    int exists = g_runtime.library ? g_runtime.domain_exists() : 0;
    log_line({"shim", "coreclr_wrap_is_domain_initialized", std::to_string(exists)});
    return exists;
}

}  // namespace

extern "C" {

#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_load
STANDIN_EXPORT int coreclr_wrap_load(const char* libcoreclr_path) { return load(libcoreclr_path); }
#endif

#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_initialize
STANDIN_EXPORT int coreclr_wrap_initialize(const char* exe_path, const char* domain_name, int property_count,
                                           const char** property_keys, const char** property_values) {
    return initialize(exe_path, domain_name, property_count, property_keys, property_values);
}
#endif

#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_create_delegate
STANDIN_EXPORT int coreclr_wrap_create_delegate(const char* assembly_name, const char* type_name,
                                                const char* method_name, void** delegate) {
    return create_delegate(assembly_name, type_name, method_name, delegate);
}
#endif

#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_shutdown
STANDIN_EXPORT int coreclr_wrap_shutdown(void) { return shutdown(); }
#endif

#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_is_domain_initialized
STANDIN_EXPORT int coreclr_wrap_is_domain_initialized(void) { return domain_exists(); }
#endif

}  // extern "C"

// The exports must keep the signatures the module binds.
#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_load
static_assert(std::is_same_v<decltype(&coreclr_wrap_load), coreclr_wrap_load_fn>);
#endif
#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_initialize
static_assert(std::is_same_v<decltype(&coreclr_wrap_initialize), coreclr_wrap_initialize_fn>);
#endif
#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_create_delegate
static_assert(std::is_same_v<decltype(&coreclr_wrap_create_delegate), coreclr_wrap_create_delegate_fn>);
#endif
#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_shutdown
static_assert(std::is_same_v<decltype(&coreclr_wrap_shutdown), coreclr_wrap_shutdown_fn>);
#endif
#ifndef STANDIN_SHIM_WITHOUT_coreclr_wrap_is_domain_initialized
static_assert(std::is_same_v<decltype(&coreclr_wrap_is_domain_initialized), coreclr_wrap_is_domain_initialized_fn>);
#endif
