// A runtime handle with one owner: what a walk or a builder gets from the runtime (a new object, an item,
// a property) is freed by its owner's destructor on every path out, a throw included. Freeing a handle
// runs no Python code (the runtime drops what dies at the end of the entry), so a destructor may free one
// while unwinding. Native data a maker gives an object is owned the same way until the object takes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/entry.h"

namespace standin {

class Held {
public:
    Held() noexcept = default;
    explicit Held(void* h) noexcept : h_(h) {}
    Held(Held&& other) noexcept : h_(other.release()) {}
    Held& operator=(Held&& other) noexcept {
        reset(other.release());
        return *this;
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { reset(); }

    /// An owner of a new handle to what `h` refers to: `h` is lent (an argument, an item a call reads, another
    /// owner's handle) and stays its owner's. None for null, without asking the runtime.
    static Held dup(void* h) { return Held(h ? rt->dup_handle(h) : nullptr); }

    /// The handle, lent to a call that does not keep it (a read, an argument): it stays this owner's.
    void* get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != nullptr; }
    /// Gives the handle away: the caller owns it now.
    void* release() noexcept {
        void* h = h_;
        h_ = nullptr;
        return h;
    }
    /// Frees the handle held, if any, and holds `h` instead.
    void reset(void* h = nullptr) noexcept {
        void* old = h_;
        h_ = h;
        if (old)
            rt->free_handle(old);
    }

private:
    void* h_ = nullptr;
};

/// The handle a value read from the runtime carries (an item, a property), owned; none for another kind.
inline Held held_value(const StandinValue& v) noexcept {
    return Held(v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr);
}

/// Item `i` of `h` as its owner: none out of range or for an item that is no handle.
inline Held held_item(void* h, int32_t i) {
    StandinValue v{};
    return rt->item_get(h, i, &v) ? held_value(v) : Held();
}

/// The handle property `name` of `h` keeps, as its owner: none when never set or not a handle.
inline Held held_prop(void* h, const char* name) {
    StandinValue v{};
    return rt->get_prop(h, name, &v) ? held_value(v) : Held();
}

/// The handle items of `h` in order, each owned (items that are no handle, or null, are left out).
inline std::vector<Held> held_items(void* h) {
    std::vector<Held> out;
    int32_t n = rt->item_count(h);
    if (n > 0)
        out.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        if (Held item = held_item(h, i))
            out.push_back(std::move(item));
    return out;
}

/// Gives `data` to the object `h` as its native data of `drop`, dropped when the object dies. It stays owned
/// here until the runtime has taken it, so that a failure before then frees it.
template <typename T>
void keep_native(void* h, void (*drop)(void*), std::unique_ptr<T> data) {
    rt->keep_native(h, drop, data.get());
    data.release();
}

/// Gives `h` to the module as an object result in a collection's out-argument: the module owns it now.
inline void hand_out(PyCollectionArg* out, Held h) {
    int64_t type = h ? rt->type_id(h.get()) : 0;
    *out = {0, {h.release(), type}};
}

/// Gives the module the Python object `file` (borrowed: the module takes its own reference) as a collection's
/// or stream's out-argument of kind 2, the shape it was given in.
inline void hand_out_python(PyCollectionArg* out, PyObject* file) { *out = {2, {file, 0}}; }

/// Gives `h` to the module as an object out-argument (none for an empty owner): the module owns it now.
inline void hand_out(PyObjectOutArg* out, Held h) {
    out->type_id = h ? rt->type_id(h.get()) : 0;
    out->handle = h.release();
}

}  // namespace standin
