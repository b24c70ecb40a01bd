/* The process-wide type map and the two lookups by run-time type. */
#include "runtime/marshal/types_map.h"

#include <memory>

#include "runtime/host/exchange_host.h"

namespace {

/// Enters `type` (a new strong reference) under `key`; the reference it replaces is returned for release
/// outside any lock, since releasing may run arbitrary code.
template <typename Map, typename Key>
PyObject* put(Map& map, const Key& key, PyTypeObject* type)
{
    Py_XINCREF(type);
    auto found = map.find(key);
    if (found == map.end()) {
        map.emplace(key, type);
        return nullptr;
    }
    PyObject* old = reinterpret_cast<PyObject*>(found->second);
    found->second = type;
    return old;
}

using IdMap = std::unordered_map<int64_t, PyTypeObject*>;

/// `put` under the cache's mutex; the replaced reference is released by the caller, after the lock.
PyObject* locked_put(IdMap& map, std::mutex& mutex, int64_t type_id, PyTypeObject* type)
{
    std::lock_guard<std::mutex> guard(mutex);
    return put(map, type_id, type);
}

bool locked_find(IdMap& map, std::mutex& mutex, int64_t type_id, PyTypeObject*& type)
{
    std::lock_guard<std::mutex> guard(mutex);
    auto found = map.find(type_id);
    if (found == map.end())
        return false;
    type = found->second;
    return true;
}

/// The managed full type name of a handle; false when the managed side gave none.
bool managed_type_name(void* handle, std::u16string& name)
{
    std::unique_ptr<U16Buffer> buffer(ExchangeHost::get_instance().get_type_name(handle));
    if (!buffer)
        return false;
    name = *buffer;
    return true;
}

/// The outcome of a lookup by name, or the failure of the name query.
PyWrpLookup lookup_by_name(void* handle, PyTypeObject*& type, bool& asked)
{
    std::u16string name;
    asked = managed_type_name(handle, name);
    if (!asked)
        return PyErr_Occurred() ? PyWrpLookup::Failed : PyWrpLookup::NotFound;
    return PyWrpTypesMap::get_instance().find(name, type) ? PyWrpLookup::Found : PyWrpLookup::NotFound;
}

} // namespace

PyWrpTypesMap& PyWrpTypesMap::get_instance()
{
    // Never destroyed: the references it holds must not be released after the interpreter has gone.
    static PyWrpTypesMap* map = new PyWrpTypesMap();
    return *map;
}

PyWrpTypesMap::PyWrpTypesMap()
{
    names_.max_load_factor(1.0f);
    exact_.max_load_factor(1.0f);
    weak_.max_load_factor(1.0f);
}

void PyWrpTypesMap::add(const std::u16string& name, PyTypeObject* type)
{
    Py_XDECREF(put(names_, name, type));
}

bool PyWrpTypesMap::find(const std::u16string& name, PyTypeObject*& type) const
{
    auto found = names_.find(name);
    if (found == names_.end())
        return false;
    type = found->second;
    return true;
}

void PyWrpTypesMap::add(int64_t type_id, PyTypeObject* type)
{
    Py_XDECREF(locked_put(exact_, exact_mutex_, type_id, type));
}

bool PyWrpTypesMap::find(int64_t type_id, PyTypeObject*& type)
{
    return locked_find(exact_, exact_mutex_, type_id, type);
}

void PyWrpTypesMap::add_weak(int64_t type_id, PyTypeObject* type)
{
    Py_XDECREF(locked_put(weak_, weak_mutex_, type_id, type));
}

bool PyWrpTypesMap::find_weak(int64_t type_id, PyTypeObject*& type)
{
    return locked_find(weak_, weak_mutex_, type_id, type);
}

void PyWrpTypesMap::reserve(size_t count)
{
    names_.reserve(count);
    std::lock_guard<std::mutex> guard(exact_mutex_);
    exact_.reserve(count);
}

PyWrpLookup get_py_type_weak_object_by_arg(const PyObjectOutArg& object, PyTypeObject*& type)
{
    PyWrpTypesMap& map = PyWrpTypesMap::get_instance();
    type = nullptr;
    if (map.find_weak(object.type_id, type))
        return type ? PyWrpLookup::Found : PyWrpLookup::NotFound;
    bool asked = false;
    PyWrpLookup outcome = lookup_by_name(object.handle, type, asked);
    // A failed name query says nothing about the type: caching it would hide the type for good.
    if (asked)
        map.add_weak(object.type_id, outcome == PyWrpLookup::Found ? type : nullptr);
    return outcome;
}

PyWrpLookup get_py_type_object_by_obj(void* handle, int64_t type_id, PyTypeObject*& type)
{
    PyWrpTypesMap& map = PyWrpTypesMap::get_instance();
    type = nullptr;
    if (map.find(type_id, type))
        return PyWrpLookup::Found;
    bool asked = false;
    PyWrpLookup outcome = lookup_by_name(handle, type, asked);
    if (outcome == PyWrpLookup::Found)
        map.add(type_id, type);
    return outcome;
}

void PyBnd_type_map_add(const char16_t* managed_name, PyTypeObject* type)
{
    PyWrpTypesMap::get_instance().add(std::u16string(managed_name), type);
}
