// The application domain: the assembly search path, the loaded interop assemblies and their entries,
// and the entries a test asked to leave out (TARNEX_STANDIN_MISSING).
#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "entry_table.h"
#include "event_log.h"
#include "numbers.h"
#include "objects.h"
#include "runtime/host/foreign_unwind.h"
#include "standin_api.h"

namespace standin {

// Keeps the process's one domain and answers the host's requests for entry points by assembly,
// class and method name. Initialization sets the search path and loads a first assembly; later
// requests load others on demand. Loading runs a library's registration function, during which
// add_entry files function pointers under the assembly marked as loading, and delegate requests
// then look them up there. Initialization has to come before delegate requests, and the shared
// state is used under TableLock. Failures go back as status codes.
const StandinServices* services();

namespace {

using EntryKey = std::pair<std::string, std::string>;

// One loaded library under the name it was requested by, with the entries its registration filed
// through add_entry.
struct Assembly {
    std::string name;
    EntryTable entries;
};

struct Domain {
    bool ready = false;
    // Searched in this order; the first folder with a usable library wins.
    std::vector<std::string> app_paths;
    std::map<std::string, Assembly*> assemblies;
    // Set only while a registration function runs; it tells add_entry which assembly the entries
    // belong to.
    Assembly* loading = nullptr;
};

// Allocated once and not destroyed at process exit, so code that runs late in the exit can still
// use it.
Domain& domain() {
    static auto* d = new Domain();
    return *d;
}

// Parses the variable on the first call only; later changes to the environment have no effect.
// Items are "class:entry" or "class:entry=status", separated by commas: "A:get_X=5,B:get_Y" maps
// {A, get_X} to 5 and {B, get_Y} to STANDIN_E_MISSING_METHOD. An item without a colon is skipped,
// and a repeated one takes the last status.
const std::map<EntryKey, int>& missing() {
    static const auto* map = [] {
        auto* m = new std::map<EntryKey, int>();
        const char* text = std::getenv("TARNEX_STANDIN_MISSING");
        std::string list = text ? text : "";
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find(',', start);
            if (end == std::string::npos)
                end = list.size();
            std::string item = list.substr(start, end - start);
            start = end + 1;
            size_t colon = item.find(':');
            if (colon == std::string::npos)
                continue;
            std::string cls = item.substr(0, colon), entry = item.substr(colon + 1);
            int status = STANDIN_E_MISSING_METHOD;
            size_t eq = entry.find('=');
            if (eq != std::string::npos) {
                // Read before the resize below, which cuts the status off the entry's name.
                status = numbers::leading_integer(std::string_view(entry).substr(eq + 1));
                entry.resize(eq);
            }
            (*m)[{cls, entry}] = status;
        }
        return m;
    }();
    return *map;
}

std::vector<std::string> split_paths(const char* text) {
    std::vector<std::string> out;
    std::string s = text ? text : "";
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(':', start);
        if (end == std::string::npos)
            end = s.size();
        // Empty parts are dropped: "/a::/b" gives "/a" and "/b". load_assembly relies on this, as
        // it calls back() on each folder.
        if (end > start)
            out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Returns the assembly already loaded under this name, or searches the folders for it; null when
// none has a usable library. A failed search is not remembered, so the next request looks again.
// Callers hold TableLock.
Assembly* load_assembly(const std::string& name) {
    Domain& d = domain();
    auto it = d.assemblies.find(name);
    if (it != d.assemblies.end())
        return it->second;
    for (const std::string& folder : d.app_paths) {
        std::string path = folder + (folder.back() == '/' ? "" : "/") + name + ".so";
        // A folder without a readable file is passed over silently; only a file that is there but
        // cannot be used is logged.
        if (::access(path.c_str(), R_OK) != 0)
            continue;
        // RTLD_NOW makes an unresolved function fail here instead of at its first call. RTLD_LOCAL
        // keeps the library's symbols out of the lookup of libraries loaded later, as each exports
        // the same registration name.
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = ::dlerror();
            log_line({"error", "cannot load assembly", path, why ? why : ""});
            continue;
        }
        auto enter = reinterpret_cast<StandinAssemblyRegister>(::dlsym(library, STANDIN_ASSEMBLY_REGISTER));
        if (!enter) {
            log_line({"error", "assembly without " STANDIN_ASSEMBLY_REGISTER, path});
            continue;
        }
        auto* a = new Assembly();
        a->name = name;
        // Entered before registration runs, so that a request for the same name from inside it
        // finds this assembly instead of loading it again.
        d.assemblies[name] = a;
        // A registration may itself load another assembly; restoring the outer one afterwards
        // sends its remaining entries to the right table.
        Assembly* outer = d.loading;
        d.loading = a;
        enter(services());
        d.loading = outer;
        log_line({"assembly", name, path});
        return a;
    }
    return nullptr;
}

}  // namespace

void add_entry(const char* cls, const char* entry, void* fn) {
    // Registration already runs under the lock its caller took, so TableLock has to be re-entrant
    // on one thread.
    TableLock lock;
    Assembly* a = domain().loading;
    if (!a) {
        log_line({"error", "entry registered outside an assembly load", cls, entry});
        return;
    }
    a->entries.put(cls, entry, fn);
}

/// Runs the body of an entry the shim calls, so that no C++ exception leaves it: a failed allocation (or any
/// other C++ exception) gives E_OUTOFMEMORY. The unwinding of a thread the interpreter ends goes on.
template <typename Body>
int guarded(Body body) {
    try {
        return body();
    } catch (...) {
        // Has to run before the return: catch (...) also catches the forced unwinding of a thread
        // that is being ended, and swallowing that makes the C library abort the process.
        tarnex::pass_foreign_unwind();
        return STANDIN_E_OUTOFMEMORY;
    }
}

}  // namespace standin

using namespace standin;

// Fails with STANDIN_E_FAIL while a domain is ready; after a shutdown it may run again with a new
// search path. Null keys and keys other than APP_PATHS are ignored.
extern "C" int standin_runtime_initialize(const char*, const char* domain_name, int property_count,
                                          const char** keys, const char** values) {
    return guarded([&] {
        Scope scope;  // the assembly's registration makes objects
        TableLock lock;
        Domain& d = domain();
        if (d.ready)
            return STANDIN_E_FAIL;
        // Called for its effect: the list of left-out entries is read from the environment now.
        missing();
        d.app_paths.clear();
        for (int i = 0; i < property_count; ++i)
            if (keys && keys[i] && std::string(keys[i]) == "APP_PATHS")
                d.app_paths = split_paths(values ? values[i] : nullptr);
        d.ready = true;
        log_line({"domain", domain_name ? domain_name : ""});
        // The result is not checked, so initialization succeeds without this assembly; a later
        // delegate request searches for it again.
        load_assembly("WrpInterop.Tarnex.Terrava");
        return 0;
    });
}

extern "C" int standin_runtime_create_delegate(const char* assembly, const char* cls, const char* method,
                                               void** delegate) {
    return guarded([&] {
        Scope scope;  // loading an assembly runs its registration
        TableLock lock;
        // Cleared first, so that the failures below leave the caller a null pointer.
        if (delegate)
            *delegate = nullptr;
        Domain& d = domain();
        if (!d.ready)
            return STANDIN_E_UNEXPECTED;
        Assembly* a = load_assembly(assembly ? assembly : "");
        if (!a)
            return STANDIN_E_FILE_NOT_FOUND;
        std::string c = cls ? cls : "", m = method ? method : "";
        // Looked up before the entry tables, so a left-out entry answers with its chosen status
        // even when the assembly has no such class.
        auto left_out = missing().find({c, m});
        if (left_out != missing().end())
            return left_out->second;
        if (!a->entries.has_class(c))
            return STANDIN_E_TYPE_LOAD;
        void* fn = nullptr;
        if (!a->entries.find(c, m, &fn))
            return STANDIN_E_MISSING_METHOD;
        if (delegate)
            *delegate = fn;
        return 0;
    });
}

// Only marks the domain as not ready. Loaded assemblies and their entries stay, so after another
// initialization they are found again without a second registration.
extern "C" int standin_runtime_shutdown(void) {
    return guarded([&] {
        {
            // The inner block releases the lock before the handles are counted and logged.
            TableLock lock;
            domain().ready = false;
        }
        log_line({"live", std::to_string(live_handles())});  // counted once the garbage is freed
        return 0;
    });
}

extern "C" int standin_runtime_domain_exists(void) {
    TableLock lock;
    return domain().ready ? 1 : 0;
}
