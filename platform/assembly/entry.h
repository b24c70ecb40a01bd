// What an entry-point file of the stand-in interop assembly needs: the runtime's services, and a
// static list of its entries, registered when the runtime loads the assembly.
//
//   static int get_Name(void* h, PyObject** out) { if (rt->call(CLS, "get_Name", "h", h)) return 0; ... }
//   static void* Find(void* h, const PyStringArg* name, int32_t start) { ... }
//   STANDIN_ENTRIES(feature, {CLS, "get_Name", STANDIN_FN(get_Name)},
//                   {CLS, "call_000_Find", STANDIN_FN(Find, name, start)}, ...);
//
// STANDIN_FN names the function and, for a constructor or method, the Python keywords of its parameters
// in order, as the managed member's documentation gives them. Every entry of a class the descriptions
// give is checked against them (entry_check.h): its native signature must be the one the module calls,
// its keywords the ones the module parses. STANDIN_ENTRIES checks them when the file is compiled (its
// class names must be constants); STANDIN_RUNTIME_ENTRIES, for class names made at run time, when the
// assembly is registered: an entry that differs is then left out, with an `error` line in the log.
//
// Every function listed is called through a guard: a C++ exception never leaves an entry, it becomes the
// managed exception a managed runtime raises in its place (OutOfMemoryException for a failed allocation).
//
// Generated files list theirs with STANDIN_GENERATED_ENTRIES: those are registered first, so a
// hand-written entry of the same class and name replaces the generated one. STANDIN_INIT names a
// function run at registration, after `rt` is set (type definitions, objects the entries hand out).
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "gen/entry_letters.h"
#include "standin_api.h"

namespace standin {

/// The runtime's services; set before any entry can be called.
extern const StandinServices* rt;

/// Raises the C++ exception being handled as the managed exception a managed runtime raises in its place.
void raise_native_exception() noexcept;

/// Rethrows what is being handled when it is no C++ exception: the interpreter ends a thread that it will
/// not let run again (a daemon thread at exit) by unwinding its stack (`abi::__forced_unwind`, which has
/// no C++ object). That is no error of the entry, and it must go on.
void pass_foreign_exception();

/// The entry `F` behind the guard: what it returns, or after a C++ exception the failure result of the
/// entry protocols (-1 for a signed integer, else zero or null) with the managed exception raised.
template <auto F> struct Guarded;
template <class R, class... A, R (*F)(A...)> struct Guarded<F> {
    static R call(A... a) {
        try {
            return F(a...);
        } catch (...) {
            pass_foreign_exception();
            raise_native_exception();
        }
        if constexpr (std::is_integral_v<R> && std::is_signed_v<R>)
            return R(-1);
        else
            return R();
    }
    static void* address() { return reinterpret_cast<void*>(&call); }
};
template <class R, class... A, R (*F)(A...) noexcept> struct Guarded<F> {
    static void* address() { return reinterpret_cast<void*>(F); }
};

/// The signature letters of an entry's function type: "<result>_<arguments>" as in TxEntry_<result>_<arguments>.
template <class T> struct Letters;
template <class R, class... A> struct Letters<R (*)(A...)> {
    static constexpr char value[] = {described::Letter<R>::value, '_', described::Letter<A>::value..., '\0'};
};
template <class R, class... A> struct Letters<R (*)(A...) noexcept> : Letters<R (*)(A...)> {};

/// A listed function: its guarded address, its signature letters, the keywords it declares (as written, or
/// empty) and its name in the list.
struct EntryFn {
    void* (*address)();
    const char* letters;
    const char* keywords;
    const char* name;
};

struct EntryDef {
    const char* cls;
    const char* entry;
    EntryFn fn;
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

#include "entry_check.h"

#define STANDIN_FN(fn, ...)                                                                           \
    ::standin::EntryFn {                                                                              \
        &::standin::Guarded<&(fn)>::address, ::standin::Letters<decltype(&(fn))>::value, #__VA_ARGS__, #fn \
    }
/// A constant list of entries, checked when compiled (registered with an EntryList where it is needed).
#define STANDIN_ENTRY_LIST(defs, ...)                                                                 \
    static constexpr ::standin::EntryDef defs[] = {__VA_ARGS__};                                     \
    static_assert(::standin::check::all<defs>())
#define STANDIN_ENTRIES(name, ...)                                                                    \
    STANDIN_ENTRY_LIST(name##_entry_defs, __VA_ARGS__);                                              \
    static const ::standin::EntryList name##_entry_list(name##_entry_defs, std::size(name##_entry_defs))
#define STANDIN_RUNTIME_ENTRIES(name, ...)                                                            \
    static const ::standin::EntryDef name##_entry_defs[] = {__VA_ARGS__};                            \
    static const ::standin::EntryList name##_entry_list(name##_entry_defs, std::size(name##_entry_defs))
#define STANDIN_GENERATED_ENTRIES(name, ...)                                                          \
    static const ::standin::EntryDef name##_entry_defs[] = {__VA_ARGS__};                            \
    static const ::standin::EntryList name##_entry_list(name##_entry_defs, std::size(name##_entry_defs), true)
#define STANDIN_INIT(name, fn) static const ::standin::InitHook name##_init_hook(fn)
#define STANDIN_HAND_INIT(name, fn) static const ::standin::InitHook name##_init_hook(fn, false)
