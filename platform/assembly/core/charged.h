// Native memory a maker keeps while it works (pieces, chords, parse trees, texts, lines, cells, index nodes),
// charged to the account of the call under way where it is allocated and given back where it is freed, so
// that the one bound of a call (costs.h) holds for it without a price of its own. A container is charged at
// the capacity it allocates, so the bound holds at a doubling too.
//
//   Charged<T>                 an allocator for the standard containers: past the bound it throws Exhausted,
//                              which unwinds as a failed allocation and the entry's guard answers with
//                              OutOfMemoryException
//   ChargedVector<T>, ChargedString, ChargedU16String
//   charged_malloc/_realloc/_free
//                              the same for a C library's memory suite (a parser's): null past the bound,
//                              as malloc answers, never a throw through C code
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/entry.h"

namespace standin {

/// Charges `bytes` to the call's account; false once the call's bound is passed (OutOfMemoryException is
/// raised for the call then, once).
inline bool charge_bytes(size_t bytes) noexcept {
    return bytes == 0 || (bytes <= size_t(INT64_MAX) && rt->charge(static_cast<int64_t>(bytes)) != 0);
}
/// Gives back `bytes` charged by charge_bytes.
inline void give_back_bytes(size_t bytes) noexcept {
    if (bytes > 0 && bytes <= size_t(INT64_MAX))
        rt->charge(-static_cast<int64_t>(bytes));
}

template <class T>
struct Charged {
    using value_type = T;
    Charged() noexcept = default;
    template <class U>
    Charged(const Charged<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_array_new_length();
        size_t bytes = n * sizeof(T);
        if (!charge_bytes(bytes))
            throw Exhausted();
        try {
            return static_cast<T*>(::operator new(bytes));
        } catch (...) {
            give_back_bytes(bytes);
            throw;
        }
    }
    void deallocate(T* p, size_t n) noexcept {
        ::operator delete(p);
        give_back_bytes(n * sizeof(T));
    }
    template <class U>
    bool operator==(const Charged<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const Charged<U>&) const noexcept { return false; }
};

template <class T>
using ChargedVector = std::vector<T, Charged<T>>;
using ChargedString = std::basic_string<char, std::char_traits<char>, Charged<char>>;
using ChargedU16String = std::basic_string<char16_t, std::char_traits<char16_t>, Charged<char16_t>>;

// The C form keeps each block's size in front of it, as the suite's free and realloc are given no size.
constexpr size_t CHARGED_HEADER = alignof(std::max_align_t);

inline void* charged_malloc(size_t size) noexcept {
    if (size > SIZE_MAX - CHARGED_HEADER)
        return nullptr;
    size_t bytes = size + CHARGED_HEADER;
    if (!charge_bytes(bytes))
        return nullptr;
    void* block = std::malloc(bytes);
    if (!block) {
        give_back_bytes(bytes);
        return nullptr;
    }
    *static_cast<size_t*>(block) = bytes;
    return static_cast<char*>(block) + CHARGED_HEADER;
}

inline void charged_free(void* p) noexcept {
    if (!p)
        return;
    void* block = static_cast<char*>(p) - CHARGED_HEADER;
    size_t bytes = *static_cast<size_t*>(block);
    std::free(block);
    give_back_bytes(bytes);
}

inline void* charged_realloc(void* p, size_t size) noexcept {
    if (!p)
        return charged_malloc(size);
    if (size > SIZE_MAX - CHARGED_HEADER)
        return nullptr;
    void* block = static_cast<char*>(p) - CHARGED_HEADER;
    size_t old_bytes = *static_cast<size_t*>(block), bytes = size + CHARGED_HEADER;
    if (bytes > old_bytes && !charge_bytes(bytes - old_bytes))
        return nullptr;  // the old block stays as it was, as realloc leaves it
    void* moved = std::realloc(block, bytes);
    if (!moved) {
        if (bytes > old_bytes)
            give_back_bytes(bytes - old_bytes);
        return nullptr;
    }
    if (bytes < old_bytes)
        give_back_bytes(old_bytes - bytes);
    *static_cast<size_t*>(moved) = bytes;
    return static_cast<char*>(moved) + CHARGED_HEADER;
}

}  // namespace standin
