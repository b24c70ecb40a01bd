#include "entry.h"

#include <new>
#include <stdexcept>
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

void raise_native_exception() noexcept {
    // A container asked to grow beyond what it can hold throws length_error: an allocation refused too.
    const char* out_of_memory = "Insufficient memory to continue the execution of the program.";
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            rt->raise("OutOfMemoryException", out_of_memory);
        } catch (const std::length_error&) {
            rt->raise("OutOfMemoryException", out_of_memory);
        } catch (...) {
            rt->raise("SEHException", "External component has thrown an exception.");
        }
    } catch (...) {
        // Raising allocates too; with no memory left the entry still returns its failure result.
    }
}

}  // namespace standin

extern "C" STANDIN_EXPORT void standin_assembly_register(const StandinServices* services) {
    standin::rt = services;
    for (bool generated : {true, false})
        for (auto fn : standin::hooks(generated))
            fn();
    for (bool generated : {true, false})
        for (const auto& e : standin::pending(generated))
            services->add_entry(e.cls, e.entry, e.fn.address());
}

static_assert(std::is_same_v<decltype(&standin_assembly_register), StandinAssemblyRegister>);
