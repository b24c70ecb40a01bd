#include "entry.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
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

/// Why a hand-written entry is left out, or empty when it agrees with the descriptions (or has none).
std::string disagreement(const EntryDef& e) {
    check::Verdict v = check::verdict(e.cls, e.entry, e.fn.letters, e.fn.keywords);
    switch (v.kind) {
    case check::NoSuchEntry:
        return "no such described entry";
    case check::SignatureDiffers:
        return std::string("signature ") + e.fn.letters + ", described " + described::SIGS[v.described];
    case check::KeywordDiffers:
        return "keywords (" + std::string(e.fn.keywords) + "), described (" +
               described::ROWS[check::row_of(v.cls, v.entry)].keywords + ")";
    default:
        return {};
    }
}

}  // namespace

EntryList::EntryList(const EntryDef* defs, size_t count, bool generated) {
    pending(generated).insert(pending(generated).end(), defs, defs + count);
}

InitHook::InitHook(void (*fn)(), bool generated) { hooks(generated).push_back(fn); }

void pass_foreign_exception() {
    if (!std::current_exception())
        throw;
}

void raise_native_exception() noexcept {
    // A container asked to grow beyond what it can hold throws length_error: an allocation refused too.
    const char* out_of_memory = "Insufficient memory to continue the execution of the program.";
    try {
        // What the guard catches is a fault of the entry: logged, whatever the managed side answers.
        try {
            throw;
        } catch (const std::bad_alloc& e) {
            rt->guard_caught(e.what());
            rt->raise("OutOfMemoryException", out_of_memory);
        } catch (const std::length_error& e) {
            rt->guard_caught(e.what());
            rt->raise("OutOfMemoryException", out_of_memory);
        } catch (const std::exception& e) {
            rt->guard_caught(e.what());
            rt->raise("SEHException", "External component has thrown an exception.");
        } catch (...) {
            rt->guard_caught("a thrown value of no exception class");
            rt->raise("SEHException", "External component has thrown an exception.");
        }
    } catch (...) {
        // Raising allocates too; with no memory left the entry still returns its failure result.
    }
}

}  // namespace standin

extern "C" STANDIN_EXPORT void standin_assembly_register(const StandinServices* services) {
    standin::rt = services;
    try {
        for (bool generated : {true, false})
            for (auto fn : standin::hooks(generated))
                fn();
        for (bool generated : {true, false})
            for (const auto& e : standin::pending(generated)) {
                std::string why = generated ? std::string() : standin::disagreement(e);
                if (why.empty()) {
                    services->add_entry(e.cls, e.entry, e.fn.address());
                    continue;
                }
                std::string line = std::string("entry left out, it differs from its description\t") + e.cls +
                                   "\t" + e.entry + "\t" + e.fn.name + "\t" + why;
                services->event("error", line.c_str());
            }
    } catch (...) {
        // What is not registered stays unbound: its binding reports the entry missing.
        standin::pass_foreign_exception();
    }
}

static_assert(std::is_same_v<decltype(&standin_assembly_register), StandinAssemblyRegister>);
