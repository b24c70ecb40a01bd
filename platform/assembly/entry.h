// What an entry-point file of the stand-in interop assembly needs: the runtime's services, and a
// static list of its entries, registered when the runtime loads the assembly.
//
//   static int get_Name(void* h, PyObject** out) { if (rt->call(CLS, "get_Name", "h", h)) return 0; ... }
//   STANDIN_ENTRIES(feature, {CLS, "get_Name", STANDIN_FN(get_Name)}, ...);
//
// Generated files list theirs with STANDIN_GENERATED_ENTRIES: those are registered first, so a
// hand-written entry of the same class and name replaces the generated one. STANDIN_INIT names a
// function run at registration, after `rt` is set (type definitions, objects the entries hand out).
#pragma once

#include <cstddef>
#include <type_traits>

#include "standin_api.h"

namespace standin {

/// The runtime's services; set before any entry can be called.
extern const StandinServices* rt;

struct EntryDef {
    const char* cls;
    const char* entry;
    void* fn;
};

/// Collects entry definitions from static initialisers; the registration function hands them all over.
struct EntryList {
    EntryList(const EntryDef* defs, size_t count, bool generated = false);
};

/// A function run at registration, generated ones first.
struct InitHook {
    InitHook(void (*fn)(), bool generated = true);
};

}  // namespace standin

#define STANDIN_FN(fn) reinterpret_cast<void*>(&(fn))
#define STANDIN_ENTRIES(name, ...)                                                                    \
    static const ::standin::EntryDef name##_entry_defs[] = {__VA_ARGS__};                            \
    static const ::standin::EntryList name##_entry_list(name##_entry_defs,                           \
                                                        sizeof(name##_entry_defs) / sizeof(::standin::EntryDef))
#define STANDIN_GENERATED_ENTRIES(name, ...)                                                          \
    static const ::standin::EntryDef name##_entry_defs[] = {__VA_ARGS__};                            \
    static const ::standin::EntryList name##_entry_list(                                             \
        name##_entry_defs, sizeof(name##_entry_defs) / sizeof(::standin::EntryDef), true)
#define STANDIN_INIT(name, fn) static const ::standin::InitHook name##_init_hook(fn)
#define STANDIN_HAND_INIT(name, fn) static const ::standin::InitHook name##_init_hook(fn, false)
