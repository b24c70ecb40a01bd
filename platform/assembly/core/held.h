// A runtime handle with one owner: what a walk or a builder gets from the runtime (a new object, an item,
// a property) is freed by its owner's destructor on every path out, a throw included. Freeing a handle
// runs no Python code (the runtime drops what dies at the end of the entry), so a destructor may free one
// while unwinding.
#pragma once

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

    void* get() const noexcept { return h_; }
    /// The handle lent to a call that does not keep it (a read, an argument): it stays this owner's.
    void* borrow() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != nullptr; }
    /// A second owner of the same object: a new handle, freed by its own destructor.
    Held duplicate() const { return Held(h_ ? rt->dup_handle(h_) : nullptr); }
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

}  // namespace standin
