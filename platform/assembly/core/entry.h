// What an entry-point file of the stand-in interop assembly needs: the runtime's services, and a
// constant list of its entries, registered when the runtime loads the assembly.
//
//   static int get_Name(void* h, PyObject** out) { ... }
//   static void* Find(void* h, const PyStringArg* name, int32_t start) { ... }
//   STANDIN_ENTRIES(feature, {CLS, "get_Name", STANDIN_METHOD(get_Name)},
//                   {CLS, "call_000_Find", STANDIN_METHOD(Find, name, start), "Feature(String, Int16)"}, ...);
//
// STANDIN_METHOD (STANDIN_CALL, STANDIN_HEADED with the listing's words, STANDIN_FN: the heads, below) names the
// function and, for a constructor or method, the Python keywords of its parameters in order, as the managed
// member's documentation gives them.
// The text after it states the managed types the entry stands for, `Result(Param, ...)` with described
// types by their own names: it is needed where the native signature leaves a type open (a Boolean, an
// Int16 or an enumeration crosses as an int32_t, every class as a handle, a String result as an object) and
// compared wherever it is given.
//
// Every entry is checked against the descriptions when its file is compiled (entry_check.h): its class
// must be one they give (or one of the runtime's own), its native signature the one the module calls,
// its keywords the ones the module parses, its managed types theirs. Class and entry names are constants.
//
// Every function listed is called through a guard: a C++ exception never leaves an entry, it becomes the
// managed exception a managed runtime raises in its place (OutOfMemoryException for a failed allocation).
// What the runtime makes for the entry is charged to the call's account (costs.h): past its bound the
// runtime throws Exhausted, which the guard answers with OutOfMemoryException, as an answer, not a fault.
// The guard opens the thread's scope for the entry: what is dropped meanwhile runs once the entry returns.
//
// Generated files, and only they, list theirs with STANDIN_GENERATED_ENTRIES: those are registered first,
// so a hand-written entry of the same class and name replaces the generated one. STANDIN_INIT (generated)
// and STANDIN_HAND_INIT name a function run at registration, after `rt` is set (type definitions, objects
// the entries hand out); one that fails leaves an `error` line naming it, and the others still run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

#include "gen/entry_letters.h"
#include "gen/standin_names.h"
#include "runtime/host/foreign_unwind.h"
#include "costs.h"
#include "scope.h"
#include "standin_api.h"

// The described types' wrapper classes, managed names and generic element ids, as every entry file names them
// (cls::Common_Coordinate, managed::List_Common_Coordinate, element::Common_Coordinate).
namespace cls = standin::cls;
namespace managed = standin::managed;
namespace element = standin::element;

namespace standin {

/// The runtime's services; set before any entry can be called.
extern const StandinServices* rt;

/// Raises the C++ exception being handled as the managed exception a managed runtime raises in its place,
/// and logs it against the entry listed with the guarded address `guard`.
void raise_native_exception(void* guard) noexcept;

/// The thread's scope head, kept per thread beside the runtime's (valid while the thread lives), so that
/// an entry opens and ends its scope without a call.
inline __attribute__((tls_model("initial-exec"))) thread_local StandinScopeHead* t_scope_head = nullptr;

inline StandinScopeHead& scope_head() noexcept {
    StandinScopeHead* h = t_scope_head;
    if (!h) [[unlikely]]
        h = t_scope_head = rt->thread_scope();
    return *h;
}

/// The thread's unit of work (scope.h), as every entry runs in one: what the entry and the services it
/// calls drop runs once the outermost entry returns, with nothing of the entry held any more. An entry
/// left by an unwinding (a thread the interpreter ends) leaves its drops to the next scope to end.
struct ServiceWorkCalls {
    static StandinScopeHead& head() noexcept { return scope_head(); }
    static void end() { rt->end_scope(); }
    static void enter(StandinPythonCall& saved) noexcept { rt->enter_python(&saved); }
    static void leave(const StandinPythonCall& saved) noexcept { rt->leave_python(&saved); }
};
using Scope = BasicScope<ServiceWorkCalls>;

/// Where a listed entry is listed: the class and entry its call line names and the short name of the managed
/// type the class stands for, set when the assembly is registered. Its guard hands it to the scope it opens, so
/// that a call refused at its bound is named by the member the outermost entry stands for.
using EntrySite = StandinEntrySite;

/// The signature letters of an entry's function type: "<result>_<arguments>" as in TxEntry_<result>_<arguments>.
/// The arguments' letters are the ones the call line is written with (StandinServices::call).
template <class T> struct Letters;
template <class R, class... A> struct Letters<R (*)(A...)> {
    static constexpr char value[] = {described::Letter<R>::value, '_', described::Letter<A>::value..., '\0'};
};
template <class R, class... A> struct Letters<R (*)(A...) noexcept> : Letters<R (*)(A...)> {};

/// The letter an argument of type T is logged with: its signature letter (a non-const pointer as its const
/// one, an integer by its width and sign), else, for a pointer no signature names, 'P' (its address); a
/// C text 's', which the log writes as "?".
template <class T> constexpr char log_letter() {
    using U = std::remove_cv_t<T>;
    if constexpr (described::Letter<U>::value != '?')
        return described::Letter<U>::value;
    else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
        return 's';
    else if constexpr (std::is_pointer_v<U>) {
        using Const = const std::remove_pointer_t<U>*;
        if constexpr (described::Letter<Const>::value != '?')
            return described::Letter<Const>::value;
        else
            return 'P';
    } else if constexpr (std::is_enum_v<U>)
        return log_letter<std::underlying_type_t<U>>();
    else if constexpr (std::is_integral_v<U> && sizeof(U) == 8)
        return std::is_signed_v<U> ? 'l' : 'q';
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) <= 4)
        return 'i';
    else {
        static_assert(std::is_integral_v<U> && sizeof(U) == 4, "an argument the log has no letter for");
        return 'u';
    }
}
template <class... A> struct LogLetters {
    static constexpr char value[] = {log_letter<A>()..., '\0'};
};

/// A head written in the entry itself, where its listing cannot say what it logs (a class or entry chosen
/// at run time, or values other than the entry's parameters): the call line of `cls` and `entry` with `a...`,
/// each by its letter (log_letter). True when a test armed the entry to throw (the managed exception is
/// then raised and the entry returns its failure result). The listed heads write theirs with it too.
template <class... A> bool head(const char* cls, const char* entry, A... a) {
    return rt->call(cls, entry, LogLetters<A...>::value, a...) != 0;
}

/// An argument logged by its address, not its value (a database builder's query text, which no log holds).
inline const void* by_address(const void* p) { return p; }

/// How a listed entry starts before its body runs (its head), as its listing says. `heads::call` writes the
/// call line of the class and entry it is listed under, with every argument, and stops when a test armed it
/// to throw; `heads::method` then also stops on an invalid receiver, its first argument (rt->check raises for
/// it). Two words say what else the line writes: `.first(k)`, only the first k arguments (a reader's out-pointer
/// left out); `.by_address(i, ...)`, the arguments at those positions by their address (a database builder's
/// query text, which no log may hold). A stopped entry returns `.failing(v)` (a cast's -1, an enumerator's 2),
/// else its empty value (0, null, nothing).
class Head {
  public:
    static constexpr int ALL = 255;
    constexpr explicit Head(bool logged = false, bool receiver = false) : logged_(logged), receiver_(receiver) {}
    constexpr Head first(int k) const {
        Head h = *this;
        h.first_ = k >= 0 && k < ALL ? k : throw "a head writes from 0 to 254 arguments";
        return h;
    }
    template <class... I> constexpr Head by_address(I... positions) const {
        Head h = *this;
        for (int i : {static_cast<int>(positions)...})
            h.addresses_ |= i >= 0 && i < 32 ? 1ull << i : throw "an argument position from 0 to 31";
        return h;
    }
    constexpr Head failing(long long fail) const {
        Head h = *this;
        h.fail_ = fail >= -128 && fail < 128 ? fail : throw "a stopped entry's result from -128 to 127";
        return h;
    }
    /// The head as one number, a template argument (C++17 takes no class there); 0 is `heads::none`.
    constexpr unsigned long long code() const {
        return (logged_ ? 1ull : 0) | (receiver_ ? 2ull : 0) | static_cast<unsigned long long>(ALL - first_) << 2 |
               addresses_ << 10 | static_cast<unsigned long long>(static_cast<uint8_t>(fail_)) << 42;
    }
    static constexpr Head of(unsigned long long code) {
        Head h(code & 1, code & 2);
        h.first_ = ALL - static_cast<int>(code >> 2 & 0xff);
        h.addresses_ = code >> 10 & 0xffffffffull;
        h.fail_ = static_cast<int8_t>(code >> 42 & 0xff);
        return h;
    }
    constexpr bool logged() const { return logged_; }
    constexpr bool receiver() const { return receiver_; }
    /// How many of `count` arguments the line writes.
    constexpr size_t written(size_t count) const { return first_ == ALL ? count : static_cast<size_t>(first_); }
    constexpr bool by_address_at(size_t i) const { return i < 32 && (addresses_ >> i & 1); }
    /// Whether every argument it writes by its address is among the first `n`.
    constexpr bool addresses_within(size_t n) const { return n >= 32 || (addresses_ >> n) == 0; }
    constexpr long long fail() const { return fail_; }

  private:
    bool logged_, receiver_;
    int first_ = ALL;
    unsigned long long addresses_ = 0;
    long long fail_ = 0;
};
namespace heads {
inline constexpr Head none;
inline constexpr Head call(true);
inline constexpr Head method(true, true);
}  // namespace heads

template <class R, long long Fail> R stopped() {
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_pointer_v<R>) {
        static_assert(Fail == 0, "a pointer result stops as null");
        return nullptr;
    } else
        return static_cast<R>(Fail);
}

/// A listed entry `F` as another entry calls it: with the head of its first listing, so that its call line is
/// written there too, by the names its listing gives (set when the assembly is registered; unregistered, F alone).
template <auto F> struct Listed;
template <class R, class... A, R (*F)(A...)> struct Listed<F> {
    static inline R (*headed)(A...) = nullptr;
};
template <auto F, class... A> auto as_listed(A... a) { return Listed<F>::headed ? Listed<F>::headed(a...) : F(a...); }

/// The entry `F` behind the guard, in a scope of its own: what it returns, or after a C++ exception the
/// failure result of the entry protocols (-1 for a signed integer, else zero or null) with the managed
/// exception raised. `Listing` tells apart the places one function is listed at, so that each has its site;
/// `Form` is its head (Head::code).
template <auto F, int Listing = 0, unsigned long long Form = 0> struct Guarded;
template <class R, class... A, R (*F)(A...), int Listing, unsigned long long Form>
struct Guarded<F, Listing, Form> {
    static constexpr Head form = Head::of(Form);
    static_assert(form.written(sizeof...(A)) <= sizeof...(A), "a head writes at most the entry's arguments");
    static_assert(form.addresses_within(form.written(sizeof...(A))),
                  "an argument logged by its address is one the head writes");
    static inline EntrySite site;
    static R call(A... a) {
        Scope scope(&site);
        return guarded(a...);
    }
    /// An argument as the head writes it: its value, or its address where the listing says so.
    template <size_t I, class T> static auto logged_as(T value) {
        if constexpr (form.by_address_at(I)) {
            static_assert(std::is_pointer_v<T>, "an argument logged by its address is a pointer");
            return by_address(value);
        } else
            return value;
    }
    template <size_t... I> static bool written(std::index_sequence<I...>, A... a) {
        std::tuple<A...> args(a...);
        (void)args;  // none written
        return head(site.cls, site.entry, logged_as<I>(std::get<I>(args))...);
    }
    /// The head: true when the entry stops before its body.
    static bool stops(A... a) {
        if constexpr (form.logged()) {
            if (written(std::make_index_sequence<form.written(sizeof...(A))>(), a...))
                return true;
            if constexpr (form.receiver())
                return rt->check(first(a...)) != 0;
        }
        return false;
    }
    /// The head, then the body unless it stopped.
    static R headed(A... a) { return stops(a...) ? stopped<R, form.fail()>() : F(a...); }
    static R guarded(A... a) {
        bool bound = false;
        try {
            return headed(a...);
        } catch (const Exhausted&) {
            bound = true;  // the call reached its bound: an answer, never a fault
        } catch (...) {
            tarnex::pass_foreign_unwind();
            raise_native_exception(address());
        }
        if (bound)
            rt->refuse();  // once the handler let go, with what the entry made freed by its owners
        if constexpr (std::is_integral_v<R> && std::is_signed_v<R>)
            return R(-1);
        else
            return R();
    }
    template <class First, class... Rest> static void* first(First f, Rest...) {
        static_assert(std::is_same_v<First, void*>, "an entry that checks its receiver takes it first, as a handle");
        return f;
    }
    static void* address() { return reinterpret_cast<void*>(&call); }
    static EntrySite* site_of() {
        if (form.logged() && !Listed<F>::headed)
            Listed<F>::headed = &headed;
        return &site;
    }
};
template <class R, class... A, R (*F)(A...) noexcept, int Listing, unsigned long long Form>
struct Guarded<F, Listing, Form> {
    static_assert(!Head::of(Form).logged(), "an entry with a head may throw from it: it is no noexcept function");
    static inline EntrySite site;
    static R call(A... a) {
        Scope scope(&site);
        return F(a...);
    }
    static void* address() { return reinterpret_cast<void*>(&call); }
    static EntrySite* site_of() { return &site; }
};

/// A listed function: its guarded address, its site, its signature letters, the keywords it declares (as written, or
/// empty) and its name in the list.
struct EntryFn {
    void* (*address)();
    EntrySite* (*site)();  ///< where its head's call line and its refusals take their names from
    const char* letters;
    const char* keywords;
    const char* name;
};

/// The listing of `F` at place `Listing` of its file, with its head.
template <auto F, int Listing, unsigned long long Form>
constexpr EntryFn listed_fn(const char* keywords, const char* name) {
    using G = Guarded<F, Listing, Form>;
    return {&G::address, &G::site_of, Letters<decltype(F)>::value, keywords, name};
}

/// A listed entry; `managed` the managed types it stands for, `Result(Param, ...)` as the descriptions write
/// them, stated where the signature letters leave one open (a Boolean or Int16 crosses as an int32_t, every
/// class as a handle, a String result as an object).
struct EntryDef {
    const char* cls;
    const char* entry;
    EntryFn fn;
    const char* managed = nullptr;
};

/// What lets a list be registered as generated: only a generated file can name one.
template <bool InGeneratedFile> struct GeneratedFile {
    static_assert(InGeneratedFile, "only generated files list generated entries; a hand-written file lists its "
                                   "entries with STANDIN_ENTRIES");
};

/// Collects entry definitions from static initialisers; the registration function hands them all over.
/// A hand-written list is checked again when it is registered (an entry that differs is left out, with an
/// `error` line); a generated one is the descriptions' own.
struct EntryList {
    EntryList(const EntryDef* defs, size_t count);
    EntryList(const EntryDef* defs, size_t count, GeneratedFile<true>);
};

/// A function run at registration, generated ones first; `name` is what an `error` line calls it.
struct InitHook {
    InitHook(void (*fn)(), const char* name, bool generated);
};

}  // namespace standin

#include "core/entry_check.h"

#define STANDIN_LISTED_FN(form, fn, ...) \
    ::standin::listed_fn<&(fn), __COUNTER__, (form).code()>(#__VA_ARGS__, #fn)
/// A function listed as it is: its body does all (the hosts' and the benchmark's entries write no call line).
#define STANDIN_FN(fn, ...) STANDIN_LISTED_FN(::standin::heads::none, fn, __VA_ARGS__)
/// An entry whose head writes its call line and answers an armed throw; a stopped entry returns its empty
/// value (0, null, nothing).
#define STANDIN_CALL(fn, ...) STANDIN_LISTED_FN(::standin::heads::call, fn, __VA_ARGS__)
/// ... and then checks its receiver, its first argument.
#define STANDIN_METHOD(fn, ...) STANDIN_LISTED_FN(::standin::heads::method, fn, __VA_ARGS__)
/// An entry with a head whose stop returns `fail` (a cast's -1, an enumerator's 2): CALL or METHOD.
#define STANDIN_CALL_FAILING(fail, fn, ...) STANDIN_LISTED_FN(::standin::heads::call.failing(fail), fn, __VA_ARGS__)
#define STANDIN_METHOD_FAILING(fail, fn, ...) \
    STANDIN_LISTED_FN(::standin::heads::method.failing(fail), fn, __VA_ARGS__)
/// An entry with the head `form` of the listing's words (Head): `heads::method.first(1)`,
/// `heads::call.by_address(1).failing(-1)`.
#define STANDIN_HEADED(form, fn, ...) STANDIN_LISTED_FN(::standin::heads::form, fn, __VA_ARGS__)
/// A constant list of entries, checked when compiled (registered with an EntryList where it is needed).
#define STANDIN_ENTRY_LIST(defs, ...)                                                                 \
    static constexpr ::standin::EntryDef defs[] = {__VA_ARGS__};                                     \
    static_assert(::standin::check::all<defs>())
#define STANDIN_ENTRIES(name, ...)                                                                    \
    STANDIN_ENTRY_LIST(name##_entry_defs, __VA_ARGS__);                                              \
    static const ::standin::EntryList name##_entry_list(name##_entry_defs, std::size(name##_entry_defs))
#define STANDIN_GENERATED_ENTRIES(name, ...)                                                          \
    static const ::standin::EntryDef name##_entry_defs[] = {__VA_ARGS__};                            \
    static const ::standin::EntryList name##_entry_list(                                              \
        name##_entry_defs, std::size(name##_entry_defs),                                              \
        ::standin::GeneratedFile<::standin::check::generated_file(__FILE__)>())
#define STANDIN_INIT(name, fn) static const ::standin::InitHook name##_init_hook(fn, #name, true)
#define STANDIN_HAND_INIT(name, fn) static const ::standin::InitHook name##_init_hook(fn, #name, false)
