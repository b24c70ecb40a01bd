#include "entry.h"

#include <vector>

namespace standin {

const StandinServices* rt = nullptr;

namespace {

std::vector<EntryDef>& pending() {
    static std::vector<EntryDef> defs;
    return defs;
}

}  // namespace

EntryList::EntryList(const EntryDef* defs, size_t count) { pending().insert(pending().end(), defs, defs + count); }

}  // namespace standin

extern "C" STANDIN_EXPORT void standin_assembly_register(const StandinServices* services) {
    standin::rt = services;
    for (const auto& e : standin::pending())
        services->add_entry(e.cls, e.entry, e.fn);
}

static_assert(std::is_same_v<decltype(&standin_assembly_register), StandinAssemblyRegister>);
