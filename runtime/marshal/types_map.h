/* The process-wide type map: managed full type name and managed run-time type id to Python wrapper type.
 *
 * Owner and guards: one function-local static, created empty on first use and left in place at process
 * exit. The name map is written only while modules initialise (under the interpreter lock) and read
 * without a lock. The exact-id cache (hits only) and the weak-id cache (hits and misses) are each guarded
 * by their own mutex; a lookup and the later insertion are separate critical sections, so two racing
 * misses insert the same outcome twice, which is harmless. Every type held in any of the three maps is a
 * strong reference, kept until process exit (never released after the interpreter has gone). */
#ifndef TARNEX_MARSHAL_TYPES_MAP_H
#define TARNEX_MARSHAL_TYPES_MAP_H

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

class PyWrpTypesMap {
public:
    static PyWrpTypesMap& get_instance();

    /// Enters or replaces the wrapper type of a managed full type name (module initialisation only).
    void add(const std::u16string& name, PyTypeObject* type);
    /// The wrapper type of a managed full type name (borrowed); false when none is recorded.
    bool find(const std::u16string& name, PyTypeObject*& type) const;

    /// Exact-id cache: enters a found type; `find` gives it back (borrowed).
    void add(int64_t type_id, PyTypeObject* type);
    bool find(int64_t type_id, PyTypeObject*& type);

    /// Weak-id cache: enters an outcome, null for "no wrapper type"; `find_weak` is true when one is cached.
    void add_weak(int64_t type_id, PyTypeObject* type);
    bool find_weak(int64_t type_id, PyTypeObject*& type);

    /// Pre-sizes the name map and the exact-id cache for `count` entries.
    void reserve(size_t count);

private:
    PyWrpTypesMap();
    ~PyWrpTypesMap() = default; // the references die with the process, not with the interpreter

    std::unordered_map<std::u16string, PyTypeObject*> names_;
    std::unordered_map<int64_t, PyTypeObject*> exact_;
    std::unordered_map<int64_t, PyTypeObject*> weak_;
    std::mutex exact_mutex_;
    std::mutex weak_mutex_;
};

/// Outcome of a lookup by run-time type: found, no wrapper type recorded, or failure (error set).
enum class PyWrpLookup { Found, NotFound, Failed };

/// Weak lookup: the weak-id cache, else the managed type name (asked once per type id) in the name map.
/// A managed name query that fails is not cached: Failed when an error is pending, NotFound otherwise.
PyWrpLookup get_py_type_weak_object_by_arg(const PyObjectOutArg& object, PyTypeObject*& type);
/// Exact lookup: the exact-id cache, else the name map by the managed type name (asked on every miss);
/// only hits are cached.
PyWrpLookup get_py_type_object_by_obj(void* handle, int64_t type_id, PyTypeObject*& type);

/// The name-map entry as generated module initialisations make it: `add` with a UTF-16 literal.
void PyBnd_type_map_add(const char16_t* managed_name, PyTypeObject* type);

#endif
