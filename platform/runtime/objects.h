// The managed-object emulation: run-time types, reference-counted objects and the handle table.
//
// A handle is an opaque pointer-sized number (like a GCHandle); several handles may refer to one
// object, and handle numbers are never reused, so a second release of one is recognised.
#pragma once

#include <cstdint>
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
};

/// Objects that refer to each other (a tree and its parent links, a graph's nodes and stars), counted as one:
/// a handle or a reference from outside to any of them counts the structure, references among them count
/// nothing, and the structure frees all of them once nothing outside refers to one. The managed side's
/// collector frees such loops; plain reference counts never would.
struct Structure {
    long refs = 0;
    long handles = 0;
    std::vector<Object*> members;  // owned
};

/// Drops a Python reference an object keeps, through the module's object API table.
void drop_python(PyObject* object);

/// Holds the lock of every table here, which is never held while calling into the module (no other way to
/// take it is offered). What objects freed under it kept of Python objects and native data is collected, and
/// dropped only once the thread's outermost guard has let the lock go: dropping a Python reference runs
/// Python code (a `__del__`, a file's close that lets the interpreter lock go), which may call in again,
/// block on another thread, or free what a slot held under the lock points at.
class Guard {
public:
    Guard();
    ~Guard() noexcept(false);
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

/// Drops a Python reference, or native data, once the thread holds no guard (now when it holds none).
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
int live_objects();

/// True when `to` is `from`, in its structure, or held by a stored reference along a chain from it.
bool reaches(Object* from, Object* to);
/// Makes the objects along every chain from `target` back to `holder` one structure, when there is one.
void join_loop(Object* holder, Object* target);

void* new_handle(Object* object);
Object* object_of(void* handle);  // null for null, freed or unknown handles
bool handle_was_freed(void* handle);
bool free_handle(void* handle);   // false when it was not live
int live_handles();

Object* type_object(const Type* type);

/// Stores a value into `target`, a slot of `holder` (null for none): a reference to an object of the
/// holder's own structure is kept uncounted. A reference that closes a loop (the stored object reaches the
/// holder) first makes every object along the loop one structure, so that the loop is freed once nothing
/// outside refers to it.
void store(Value& target, const StandinValue& source, const Object* holder);
void load(const Value& source, StandinValue& target);  // HANDLE values come back as new handles
bool same_content(const Object* a, const Object* b);
std::string content_text(const Object* object);  // ToString of boxed values; empty when none

const char* behaviour(const Object* object, const std::string& key);
void set_behaviour(std::map<std::string, std::string>& target, const std::string& what);

}  // namespace standin
