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

#include "standin_api.h"

namespace standin {

struct Object;
struct Structure;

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
    Object* object = nullptr;  // counted reference, unless `internal`
    bool internal = false;     // a link between two objects of one structure: not counted
    std::vector<uint8_t> raw;
};

/// Native data an object keeps, dropped when it dies (keep_native).
struct Native {
    void (*drop)(void* data);
    void* data;
};

struct Object {
    long refs = 0;                    // unused while the object belongs to a structure
    long handles = 0;                 // how many of `refs` are handles (the rest: stored references)
    Structure* structure = nullptr;   // the structure the object belongs to, if any
    const Type* type = nullptr;
    uint64_t serial = 0;
    bool has_value = false;
    Value value;
    std::map<std::string, Value> properties;
    std::map<std::string, std::string> behaviour;
    int disposed = 0;
    const Type* represented = nullptr;  // for System.Type objects
    std::vector<Value> items;           // the elements of a collection object
    PyObject* python = nullptr;         // a counted reference the object keeps (hold_python)
    std::vector<Native> natives;
    Object* next_dead = nullptr;        // the list `release` threads the objects it frees on
    bool dying = false;                 // on such a list: its count means nothing any more
    Object* suspect_prev = nullptr;     // the loop collector's candidates (loops.cpp), while `suspected`
    Object* suspect_next = nullptr;
    bool suspected = false;
};

/// Objects that refer to each other (a tree and its parent links, a graph's nodes and stars), counted as one:
/// a handle or a reference from outside to any of them counts the structure, references among them count
/// nothing, and the structure frees all of them once nothing outside refers to one. Made so from the start, a
/// structure costs the loop collector nothing; loops that stored references close later are its work.
struct Structure {
    long refs = 0;
    long handles = 0;
    std::vector<Object*> members;  // owned
};

/// Drops a Python reference now, through the module's object API table, unless the thread may no longer use
/// Python (the interpreter has ended, or is ending this thread): the reference is then left, never dropped.
void drop_python_now(PyObject* object);

/// The lock of every table here: a plain lock, never held while calling into the module (no other way to
/// take it is offered) and never while a drop runs.
class Guard {
public:
    Guard();
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

/// The unit of work of a thread: an entry, or a service called from outside any entry. What is dropped
/// inside it (the Python references and native data of objects that die, the objects themselves) is
/// collected, and dropped once the thread's outermost scope ends, with no lock held: dropping a Python
/// reference runs Python code (a `__del__`, a file's close that lets the interpreter lock go), which may
/// call in again, block on another thread, or free what the entry still uses. Opening one is a count and
/// never throws. A scope that ends by an unwinding leaves its drops to the outer scope, or the next one to end.
class Scope {
public:
    Scope() noexcept;
    ~Scope() noexcept(false);
    /// Ends the scope now: the outermost one runs the collected drops.
    void close();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    bool open_ = true;
    int unwinding_;
};

/// The scope as a pair of calls, for the entries' barrier: `close_scope(false)` ends it without dropping.
void open_scope() noexcept;
void close_scope(bool run_drops);

/// Drops a Python reference, or native data, once the thread's outermost scope ends (now, in a scope of its
/// own, when none is open).
void drop_later(PyObject* object);
void drop_later(const Native& native);

const Type* define_type(const std::string& name, int64_t id, const char* base, const char* interfaces, int kind);
const Type* find_type(const std::string& name);
const Type* type_for(const std::string& name);  // defines a reference type on the fly when unknown
bool is_a(const Type* type, const Type* target);

Object* new_object(const Type* type);
/// A new object in the structure of `of` (which becomes one when it is in none yet); a plain new object
/// when `of` is null.
Object* new_member(const Type* type, Object* of);
void retain(Object* object);
void release(Object* object);
/// Objects alive, after the garbage loops are freed and the drops of the thread have run.
int live_objects();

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

/// Frees the objects threaded on `doomed` (by `next_dead`, each marked dying, none in a structure any more):
/// drops their references, frees what they held last, and hands all to the thread's drops. Allocates nothing.
void free_doomed(Object* doomed);

void* new_handle(Object* object);
Object* object_of(void* handle);  // null for null, freed or unknown handles
bool handle_was_freed(void* handle);
bool free_handle(void* handle);   // false when it was not live
int live_handles();  // after settle()

Object* type_object(const Type* type);

/// Stores a value into `target`, a slot of `holder` (null for none): a reference to an object of the
/// holder's own structure is kept uncounted.
void store(Value& target, const StandinValue& source, const Object* holder);
void load(const Value& source, StandinValue& target);  // HANDLE values come back as new handles
bool same_content(const Object* a, const Object* b);
std::string content_text(const Object* object);  // ToString of boxed values; empty when none

const char* behaviour(const Object* object, const std::string& key);
void set_behaviour(std::map<std::string, std::string>& target, const std::string& what);

}  // namespace standin
