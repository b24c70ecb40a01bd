#include "entry.h"

#include <vector>

namespace standin {

const StandinServices* rt = nullptr;

namespace {

// [0] generated, [1] hand-written
std::vector<EntryDef>& pending(bool generated) {
    static std::vector<EntryDef> defs[2];
    return defs[generated ? 0 : 1];
}

std::vector<void (*)()>& hooks(bool generated) {
    static std::vector<void (*)()> fns[2];
    return fns[generated ? 0 : 1];
}

}  // namespace

EntryList::EntryList(const EntryDef* defs, size_t count, bool generated) {
    pending(generated).insert(pending(generated).end(), defs, defs + count);
}

InitHook::InitHook(void (*fn)(), bool generated) { hooks(generated).push_back(fn); }

}  // namespace standin

extern "C" STANDIN_EXPORT void standin_assembly_register(const StandinServices* services) {
    standin::rt = services;
    for (bool generated : {true, false})
        for (auto fn : standin::hooks(generated))
            fn();
    for (bool generated : {true, false})
        for (const auto& e : standin::pending(generated))
            services->add_entry(e.cls, e.entry, e.fn);
}

static_assert(std::is_same_v<decltype(&standin_assembly_register), StandinAssemblyRegister>);
