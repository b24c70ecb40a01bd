// The application domain: the assembly search path, the loaded interop assemblies and their entries,
// and the entries a test asked to leave out (TARNEX_STANDIN_MISSING).
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "event_log.h"
#include "objects.h"
#include "runtime/host/foreign_unwind.h"
#include "standin_api.h"

namespace standin {

const StandinServices* services();

namespace {

using EntryKey = std::pair<std::string, std::string>;

/// Texts kept for the life of the process, in blocks that never move: the tables below look them up by view,
/// so that a name is copied once, with no allocation of its own.
class TextStore {
public:
    /// `first`, then a zero byte and `second` when there is one: kept together.
    std::string_view keep(std::string_view first, const std::string_view* second = nullptr) {
        size_t size = first.size() + (second ? 1 + second->size() : 0);
        char* at;
        if (size > BLOCK / 4) {  // a long text gets a block of its own; the current one stays
            at = blocks_.emplace_back(new char[size]).get();
        } else {
            if (!current_ || size > BLOCK - used_) {
                blocks_.emplace_back(new char[BLOCK]);
                current_ = blocks_.back().get();
                used_ = 0;
            }
            at = current_ + used_;
            used_ += size;
        }
        std::memcpy(at, first.data(), first.size());
        if (second) {
            at[first.size()] = '\0';
            std::memcpy(at + first.size() + 1, second->data(), second->size());
        }
        return {at, size};
    }

private:
    static constexpr size_t BLOCK = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* current_ = nullptr;
    size_t used_ = BLOCK;
};

/// An entry's key: its class and its name joined by a zero byte, which neither holds, so that one view and
/// one hash serve both (TextStore::keep joins them so too). Made in `buffer` (the domain's, reused) for a
/// look-up.
std::string_view probe_key(std::string& buffer, std::string_view cls, std::string_view entry) {
    buffer.assign(cls).push_back('\0');
    buffer.append(entry);
    return buffer;
}

struct Assembly {
    std::string name;
    TextStore texts;
    std::unordered_set<std::string_view> classes;
    std::unordered_map<std::string_view, void*> entries;
    std::string_view last_class;  // the class of the entry registered last: entries come grouped by class
};

struct Domain {
    bool ready = false;
    std::vector<std::string> app_paths;
    std::map<std::string, Assembly*> assemblies;
    Assembly* loading = nullptr;
    std::string probe;  // the key of the entry looked up, its room kept from one look-up to the next
};

Domain& domain() {
    static auto* d = new Domain();
    return *d;
}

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
                status = std::atoi(entry.c_str() + eq + 1);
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
        if (end > start)
            out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

Assembly* load_assembly(const std::string& name) {
    Domain& d = domain();
    auto it = d.assemblies.find(name);
    if (it != d.assemblies.end())
        return it->second;
    for (const std::string& folder : d.app_paths) {
        std::string path = folder + (folder.back() == '/' ? "" : "/") + name + ".so";
        if (::access(path.c_str(), R_OK) != 0)
            continue;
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
        d.assemblies[name] = a;
        Assembly* outer = d.loading;
        d.loading = a;
        enter(services());
        d.loading = outer;
        log_line({"assembly", name, path});
        return a;
    }
    return nullptr;
}

/// Room for the entries of the module's interop assembly (some nine thousand) with their tables never grown.
constexpr size_t ENTRIES_EXPECTED = 16 * 1024;

}  // namespace

void add_entry(const char* cls, const char* entry, void* fn) {
    TableLock lock;
    Assembly* a = domain().loading;
    if (!a) {
        log_line({"error", "entry registered outside an assembly load", cls, entry});
        return;
    }
    std::string_view c = cls, e = entry;
    if (a->entries.empty()) {
        // An assembly registers thousands of entries in one go: the tables are sized once for them.
        a->entries.reserve(ENTRIES_EXPECTED);
        a->classes.reserve(ENTRIES_EXPECTED / 4);
    }
    if (a->last_class.data() == nullptr || a->last_class != c) {
        auto known = a->classes.find(c);
        a->last_class = known != a->classes.end() ? *known : *a->classes.insert(a->texts.keep(c)).first;
    }
    // The key kept first, so that it is hashed once; an entry registered again (the last one holds) leaves
    // its second key unused.
    auto [it, added] = a->entries.try_emplace(a->texts.keep(c, &e), fn);
    if (!added)
        it->second = fn;
}

/// Runs the body of an entry the shim calls, so that no C++ exception leaves it: a failed allocation (or any
/// other C++ exception) gives E_OUTOFMEMORY. The unwinding of a thread the interpreter ends goes on.
template <typename Body>
int guarded(Body body) {
    try {
        return body();
    } catch (...) {
        tarnex::pass_foreign_unwind();
        return STANDIN_E_OUTOFMEMORY;
    }
}

}  // namespace standin

using namespace standin;

extern "C" int standin_runtime_initialize(const char* exe_path, const char* domain_name, int property_count,
                                          const char** keys, const char** values) {
    return guarded([&] {
        Scope scope;  // the assembly's registration makes objects
        TableLock lock;
        Domain& d = domain();
        if (d.ready)
            return STANDIN_E_FAIL;
        missing();
        d.app_paths.clear();
        for (int i = 0; i < property_count; ++i)
            if (keys && keys[i] && std::string(keys[i]) == "APP_PATHS")
                d.app_paths = split_paths(values ? values[i] : nullptr);
        d.ready = true;
        log_line({"domain", domain_name ? domain_name : ""});
        load_assembly("WrpInterop.Tarnex.Terrava");
        return 0;
    });
}

extern "C" int standin_runtime_create_delegate(const char* assembly, const char* cls, const char* method,
                                               void** delegate) {
    return guarded([&] {
        Scope scope;  // loading an assembly runs its registration
        TableLock lock;
        if (delegate)
            *delegate = nullptr;
        Domain& d = domain();
        if (!d.ready)
            return STANDIN_E_UNEXPECTED;
        Assembly* a = load_assembly(assembly ? assembly : "");
        if (!a)
            return STANDIN_E_FILE_NOT_FOUND;
        std::string c = cls ? cls : "", m = method ? method : "";
        auto left_out = missing().find({c, m});
        if (left_out != missing().end())
            return left_out->second;
        if (!a->classes.count(c))
            return STANDIN_E_TYPE_LOAD;
        auto it = a->entries.find(probe_key(d.probe, c, m));
        if (it == a->entries.end())
            return STANDIN_E_MISSING_METHOD;
        if (delegate)
            *delegate = it->second;
        return 0;
    });
}

extern "C" int standin_runtime_shutdown(void) {
    return guarded([&] {
        {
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
