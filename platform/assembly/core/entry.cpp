#include "core/entry.h"
#include "core/refusals.h"

#include <cstring>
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

struct Hook {
    void (*fn)();
    const char* name;
};

std::vector<Hook>& hooks(bool generated) {
    static std::vector<Hook> fns[2];
    return fns[generated ? 0 : 1];
}

/// The text of the C++ exception being handled, for an `error` line.
const char* what_is_handled() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

/// Runs a registration hook: one that fails is reported, and registration goes on without what it made.
void run(const Hook& hook, const StandinServices* services) {
    try {
        hook.fn();
    } catch (...) {
        tarnex::pass_foreign_unwind();
        try {
            services->event("error", (std::string("registration hook failed\t") + hook.name + "\t" +
                                      what_is_handled()).c_str());
        } catch (...) {
            // With no memory left for the line the hook still counts as failed; the others run.
        }
    }
}

/// Why a hand-written entry is left out, or empty when it agrees with the descriptions (or has none).
std::string disagreement(const EntryDef& e) {
    check::Verdict v = check::verdict(e.cls, e.entry, e.fn.letters, e.fn.keywords, e.managed);
    switch (v.kind) {
    case check::Undescribed:
        return "no described class";
    case check::NoSuchEntry:
        return "no such described entry";
    case check::SignatureDiffers:
        return std::string("signature ") + e.fn.letters + ", described " + described::SIGS[v.described];
    case check::ManagedDiffers:
        return std::string("managed types ") + (e.managed ? e.managed : "(none)") + ", described " +
               check::text_or_blank(described::ROWS[check::row_of(v.cls, v.entry)].managed);
    case check::KeywordDiffers:
        return "keywords (" + std::string(e.fn.keywords) + "), described (" +
               described::ROWS[check::row_of(v.cls, v.entry)].keywords + ")";
    default:
        return {};
    }
}

/// The short name of the managed type `cls` stands for: the descriptions' for a class they give, else (the
/// runtime's own classes, named as managed types are) the last part of its name.
const char* type_named(const char* cls) {
    int32_t i = check::position(described::CLASSES, cls);
    if (i >= 0)
        return described::TYPE_NAMES[i];
    const char* dot = std::strrchr(cls, '.');
    return dot ? dot + 1 : cls;
}

}  // namespace

EntryList::EntryList(const EntryDef* defs, size_t count) {
    pending(false).insert(pending(false).end(), defs, defs + count);
}

EntryList::EntryList(const EntryDef* defs, size_t count, GeneratedFile<true>) {
    pending(true).insert(pending(true).end(), defs, defs + count);
}

InitHook::InitHook(void (*fn)(), const char* name, bool generated) { hooks(generated).push_back({fn, name}); }

namespace {

/// The entry listed with a guarded address, hand-written first; null when none lists it.
const EntryDef* listed_at(void* guard) {
    for (bool generated : {false, true})
        for (const auto& e : pending(generated))
            if (e.fn.address() == guard)
                return &e;
    return nullptr;
}

}  // namespace

void raise_native_exception(void* guard) noexcept {
    const EntryDef* listed = listed_at(guard);
    const char* cls = listed ? listed->cls : "(unlisted)";
    const char* entry = listed ? listed->entry : "(unlisted)";
    try {
        // What the guard catches is a fault of the entry: logged, whatever the managed side answers.
        try {
            throw;
        } catch (const std::bad_alloc& e) {
            rt->guard_caught(cls, entry, e.what());
            insufficient_memory();
        } catch (const std::length_error& e) {
            // A container asked to grow beyond what it can hold: an allocation refused too.
            rt->guard_caught(cls, entry, e.what());
            insufficient_memory();
        } catch (const std::exception& e) {
            rt->guard_caught(cls, entry, e.what());
            standin::refuse(standin::refusal::EXTERNAL_COMPONENT_THREW);
        } catch (...) {
            rt->guard_caught(cls, entry, "a thrown value of no exception class");
            standin::refuse(standin::refusal::EXTERNAL_COMPONENT_THREW);
        }
    } catch (...) {
        // Raising allocates too; with no memory left the entry still returns its failure result.
    }
}

}  // namespace standin

extern "C" STANDIN_EXPORT void standin_assembly_register(const StandinServices* services) {
    standin::rt = services;
    for (bool generated : {true, false})
        for (const auto& hook : standin::hooks(generated))
            standin::run(hook, services);
    try {
        for (bool generated : {true, false})
            for (const auto& e : standin::pending(generated)) {
                std::string why = generated ? std::string() : standin::disagreement(e);
                if (why.empty()) {
                    if (standin::EntrySite* site = e.fn.site())
                        *site = {e.cls, e.entry, standin::type_named(e.cls)};  // the names its head writes
                    services->add_entry(e.cls, e.entry, e.fn.address());
                    continue;
                }
                std::string line = std::string("entry left out, it differs from its description\t") + e.cls +
                                   "\t" + e.entry + "\t" + e.fn.name + "\t" + why;
                services->event("error", line.c_str());
            }
    } catch (...) {
        // What is not registered stays unbound: its binding reports the entry missing.
        tarnex::pass_foreign_unwind();
    }
}

static_assert(std::is_same_v<decltype(&standin_assembly_register), StandinAssemblyRegister>);
