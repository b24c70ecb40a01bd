// The thread's unit of work, one type for the runtime and the assemblies: the runtime opens it around a
// service called from outside any entry, an assembly's guard around every entry. `Calls` opens and ends the
// thread's scope (the runtime's own work record, or the services an assembly reaches it by).
//
// What is dropped inside it (the Python references and native data of objects that die, the objects
// themselves) is collected, and dropped once the thread's outermost scope ends, with no lock held: dropping
// a Python reference runs Python code (a `__del__`, a file's close that lets the interpreter lock go), which
// may call in again, block on another thread, or free what the entry still uses. Opening one is a count
// and never throws; ending one that has nothing to drop is a count and a test, inline on the thread's head
// (StandinScopeHead), with no call. The outermost scope ended by an unwinding (a thread the interpreter
// ends) runs nothing: the drops wait for the next scope to end.
// `Calls` also sets the thread's work apart around a call into Python (BasicPythonCall, below).
#pragma once

#include "standin_api.h"

namespace standin {

/// `Calls::head()` is the thread's head, reached once a scope; `Calls::end()` runs what the end of the
/// outermost scope found due. The call's account is at zero whenever no scope is open: a charge makes the
/// end due, and the end closes the account.
template <class Calls>
class BasicScope {
public:
    /// `site` is the entry the scope runs, kept when the scope is the outermost: the call whose account it holds.
    explicit BasicScope(const StandinEntrySite* site = nullptr) noexcept : head_(Calls::head()) {
        if (head_.depth++ == 0)
            head_.site = site;
    }
    ~BasicScope() noexcept(false) {
        if (--head_.depth == 0 && head_.due) [[unlikely]]
            Calls::end();
    }
    BasicScope(const BasicScope&) = delete;
    BasicScope& operator=(const BasicScope&) = delete;

private:
    StandinScopeHead& head_;
};

}  // namespace standin

namespace standin {

/// A call into Python code from inside the thread's work: while it lasts, the code runs as if no work were
/// under way (its calls into the stand-in are outermost, so that what they drop runs as they return), and
/// the work is given back as it was when it ends (StandinServices::enter_python). `Calls` sets it apart.
template <class Calls>
class BasicPythonCall {
public:
    BasicPythonCall() noexcept { Calls::enter(saved_); }
    ~BasicPythonCall() { Calls::leave(saved_); }
    BasicPythonCall(const BasicPythonCall&) = delete;
    BasicPythonCall& operator=(const BasicPythonCall&) = delete;

private:
    StandinPythonCall saved_;
};

/// A function of the module's tables (a converter, an item read, a file's method, a decref) as the
/// stand-in calls it: every call made inside a `Call`, which sets the thread's work apart while the Python
/// code runs (StandinServices::enter_python), so that the rule is kept wherever a table is called.
template <class Call, class F>
class PythonFn;

template <class Call, class R, class... A>
class PythonFn<Call, R (*)(A...)> {
public:
    PythonFn() = default;
    explicit PythonFn(void* fn) : fn_(reinterpret_cast<R (*)(A...)>(fn)) {}
    explicit operator bool() const { return fn_ != nullptr; }
    R operator()(A... a) const {
        Call call;
        return fn_(a...);
    }

private:
    R (*fn_)(A...) = nullptr;
};

/// Table `position` of a list of tables the module handed over (null: none was); null when missing.
inline void** handed_table(void* list, int position) {
    auto tables = static_cast<void***>(list);
    return tables && position >= 0 ? tables[position] : nullptr;
}

/// The function at `index` of a table (null: none); none when the table is missing.
template <class Call, class F>
PythonFn<Call, F> table_fn(void** table, int index) {
    return PythonFn<Call, F>(table ? table[index] : nullptr);
}

}  // namespace standin
