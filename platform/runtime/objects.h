// The managed-object emulation: run-time types, reference-counted objects and the handle table.
//
// A handle is an opaque pointer-sized number (like a GCHandle); several handles may refer to one
// object, and handle numbers are never reused, so a second release of one is recognised.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "charged_block.h"
#include "scope.h"
#include "standin_api.h"

namespace standin {

struct Object;
struct Value;

/// The runtime's own account, for its containers (charged_block.h).
struct RuntimeAccount {
    static uint64_t charge(size_t bytes) noexcept;
    static void give_back(size_t bytes, uint64_t mark) noexcept;
};
using ItemBlocks = BlockAllocator<RuntimeAccount, Value>;

struct Type {
    std::string name;
    int64_t id = 0;
    const Type* base = nullptr;
    std::vector<const Type*> interfaces;
    int kind = STANDIN_REFERENCE;
    bool implicit = false;  // made on the fly; a later definition replaces its shape
    std::map<std::string, std::string> behaviour;
    Object* type_object = nullptr;  // the one System.Type object representing this type
};

/// A stored managed value (property or box content).
struct Value {
    int32_t kind = STANDIN_V_EMPTY;
    int64_t i = 0;
    uint64_t u = 0;
    double f = 0;
    std::u16string text;
    bool text_null = false;
    Object* object = nullptr;  // a counted reference
    std::vector<uint8_t> raw;
};

/// Native data an object keeps, dropped when it dies (keep_native).
struct Native {
    void (*drop)(void* data);
    void* data;
};

struct Object {
    long refs = 0;
    long handles = 0;                 // how many of `refs` are handles (the rest: stored references)
    const Type* type = nullptr;
    uint64_t serial = 0;
    uint64_t made_in = 0;   // the mark of the call that made it: what it frees gives back to that call only
    // Made by Python code inside a call (a generator's point): the mark of that call, which is charged for
    // the object once it keeps it (claim, objects.cpp); 0 once charged, or for one made at a call's own level.
    uint64_t claimer = 0;
    bool has_value = false;
    Value value;
    std::map<std::string, Value> properties;
    std::map<std::string, std::string> behaviour;
    int disposed = 0;
    const Type* represented = nullptr;  // for System.Type objects
    std::vector<Value, ItemBlocks> items;  // the elements of a collection object, charged at their capacity
    PyObject* python = nullptr;         // a counted reference the object keeps (hold_python)
    std::vector<Native> natives;
    Object* next_dead = nullptr;        // the list `release` threads the objects it frees on
    bool dying = false;                 // on such a list: its count means nothing any more
    Object* suspect_prev = nullptr;     // the loop collector's candidates (loops.cpp), while `suspected`
    Object* suspect_next = nullptr;
    bool suspected = false;
    // A loop pass's mark (loops.cpp), under the lock and cleared when the pass ends: the object's count less
    // the references from inside the set the pass walks, and whether it is in the set and found live. Kept
    // here, as CPython keeps its collector's counts in the object's header: a pass touches only what it walks.
    long trial_refs = 0;
    uint8_t trial = 0;
};

/// Drops a Python reference now, through the module's object API table, unless the thread may no longer use
/// Python (the interpreter has ended, or is ending this thread): the reference is then left, never dropped.
void drop_python_now(PyObject* object);

/// The lock of every table here: a plain lock (no other way to take it is offered), never held while Python
/// code can run: no drop runs under it, and the one call into the module made under it is the incref of a
/// Python object an object comes to hold (sv_hold_python), which runs none.
class TableLock {
public:
    TableLock();
    ~TableLock();
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
};

/// The thread's scope head (scope.h), and what ends its outermost scope when something is due: loops looked
/// for when enough suspects gathered, then the collected drops run. A scope with nothing due takes no lock
/// and makes no call.
StandinScopeHead* thread_scope();
void end_scope();
/// Marks the end of the thread's outermost scope due (a pass over loops is due).
void mark_due();

/// The account of the call under way (costs.h), kept on the thread's scope head: the runtime charges every
/// object, property and text it makes there, before it makes it, and its containers where they allocate
/// (an object's items, ItemBlocks); a dead object's memory is freed when the scope ends, and is held until
/// then. `charge` throws Exhausted once the call would pass MOST_BYTES, and for every charge after that;
/// nothing is charged with no scope open (registration, a drop run). It answers the call's mark, which a
/// give-back names: only what was charged to the call under way is given back to it, so that memory made in
/// one call and freed in another never raises the second call's bound. A charge, a give-back or a refusal
/// makes the end of the outermost scope due, and that end closes the account: it is at zero whenever no call
/// is under way, so that opening a scope only counts it.
uint64_t charge(int64_t bytes);
void give_back(int64_t bytes, uint64_t mark);
/// The mark of the call under way (NO_CALL when none is): what its charges answer.
uint64_t call_mark();
constexpr uint64_t NO_CALL = 1;
/// Whether `bytes` more fit the call's account (a maker's count before it makes anything); raises nothing.
bool fits_account(int64_t bytes);
/// Marks the call refused; true the first time, when OutOfMemoryException is to be raised for it.
bool refused_once();
/// What OutOfMemoryException says for the call under way once it reached its bound: its entry's member and
/// what it held then (bound_text.h). Allocates.
std::string bound_reached_text();
/// Arms the calling thread's account to refuse the k-th charge of some bytes from now on (0 disarms); the
/// charges made since the last arming (standin_refuse_charge).
int64_t arm_refusal(int64_t k);

/// Python code called from inside the thread's work (a converter, an item read, a file's method, a decref)
/// runs as if no work were under way: the thread's scope and what it collected are set apart for the call,
/// so that the entries the code calls are outermost and what they drop runs as they return; what the call
/// leaves (an entry left by an unwinding) joins the work again when it returns. Every call into Python goes
/// through one (the assemblies through StandinServices::enter_python).
void enter_python(StandinPythonCall& saved) noexcept;
void leave_python(const StandinPythonCall& saved) noexcept;

struct WorkCalls {
    static StandinScopeHead& head() noexcept { return *thread_scope(); }
    static void end() { end_scope(); }
    static void enter(StandinPythonCall& saved) noexcept { enter_python(saved); }
    static void leave(const StandinPythonCall& saved) noexcept { leave_python(saved); }
};
using Scope = BasicScope<WorkCalls>;
using PythonCall = BasicPythonCall<WorkCalls>;

/// A function of the module's tables, called inside a PythonCall.
template <class F>
using PyFn = PythonFn<PythonCall, F>;

/// An entry of the module's object API table (incref, decref, None), or null before it was handed over.
void* object_api(int which);

/// Drops a Python reference, or native data, once the thread's outermost scope ends (now, in a scope of its
/// own, when none is open).
void drop_later(PyObject* object);
void drop_later(const Native& native);

const Type* define_type(const std::string& name, int64_t id, const char* base, const char* interfaces, int kind);
const Type* find_type(const std::string& name);
const Type* type_for(const std::string& name);  // defines a reference type on the fly when unknown
bool is_a(const Type* type, const Type* target);

Object* new_object(const Type* type);
void retain(Object* object);
void release(Object* object);
/// Objects alive, after the garbage loops are freed and the drops of the thread have run.
int live_objects();
/// Objects alive this moment: loops not looked for, drops not run (what a thread's work keeps meanwhile).
int objects_now();

/// True when `to` is `from` or held along a chain of stored references from it.
bool reaches(Object* from, Object* to);

/// The loop collector (loops.cpp). Objects whose count was dropped but stays above zero while stored
/// references hold them may be what is left of a loop: they are suspected, and the collector frees what
/// nothing outside the objects they reach holds. Called with the lock held.
void suspect(Object* object);
void clear_suspicion(Object* object);
bool loops_due();       // enough suspects gathered to look for loops
void collect_loops();   // frees the loops among what the suspects reach (allocating; on failure, nothing)
/// Frees the garbage of loops and runs the thread's drops, before something counts what is alive.
void settle();

/// Frees the objects threaded on `doomed` (by `next_dead`, each marked dying):
/// drops their references, frees what they held last, and hands all to the thread's drops. Allocates nothing.
void free_doomed(Object* doomed);

void* new_handle(Object* object);
Object* object_of(void* handle);  // null for null, freed or unknown handles
bool handle_was_freed(void* handle);
bool free_handle(void* handle);   // false when it was not live
int live_handles();  // after settle()

Object* type_object(const Type* type);

/// Stores a value into `target`, counting the object it refers to; a text it replaces is given back to the
/// call `owner_mark` names (the mark of the call that made the object `target` belongs to).
void store(Value& target, const StandinValue& source, uint64_t owner_mark);
void load(const Value& source, StandinValue& target);  // HANDLE values come back as new handles
bool same_content(const Object* a, const Object* b);
std::string content_text(const Object* object);  // ToString of boxed values; empty when none

const char* behaviour(const Object* object, const std::string& key);
/// Sets a behaviour from its text "<key>=<text>" (a key alone for an empty text; "clear" clears them all), or
/// from its key and text apart; the one copy it keeps is charged to the call under way.
void set_behaviour(std::map<std::string, std::string>& target, std::string_view what);
void set_behaviour(std::map<std::string, std::string>& target, std::string_view key, std::string_view text);

}  // namespace standin
