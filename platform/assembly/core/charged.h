// Native memory a maker keeps while it works (pieces, chords, parse trees, texts, lines, cells, index nodes),
// charged to the account of the call under way where it is allocated and given back where it is freed, so
// that the one bound of a call (costs.h) holds for it without a price of its own. A container is charged at
// the capacity it allocates, so the bound holds at a doubling too; what one call made and another frees gives
// the second nothing back (charged_block.h).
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
#include <string>
#include <vector>

#include "charged_block.h"
#include "core/entry.h"

namespace standin {

/// The call's account as the assembly reaches it.
struct ServiceAccount {
    static uint64_t charge(size_t bytes) noexcept {
        return rt->charge(bytes > size_t(MOST_BYTES) ? MOST_BYTES + 1 : static_cast<int64_t>(bytes));
    }
    static void give_back(size_t bytes, uint64_t mark) noexcept {
        rt->give_back(bytes > size_t(MOST_BYTES) ? MOST_BYTES : static_cast<int64_t>(bytes), mark);
    }
};

template <class T>
using Charged = BlockAllocator<ServiceAccount, T>;
template <class T>
using ChargedVector = std::vector<T, Charged<T>>;
using ChargedString = std::basic_string<char, std::char_traits<char>, Charged<char>>;
using ChargedU16String = std::basic_string<char16_t, std::char_traits<char16_t>, Charged<char16_t>>;

/// Throws what a null block of the C form means: Exhausted when the account refused it (and has raised
/// OutOfMemoryException), else std::bad_alloc for memory the process does not have.
[[noreturn]] inline void throw_refused_block() {
    if (!rt->affordable(0))
        throw Exhausted();
    throw std::bad_alloc();
}

inline void* charged_malloc(size_t size) noexcept { return charged_block<ServiceAccount>(size); }
inline void* charged_realloc(void* p, size_t size) noexcept { return recharged_block<ServiceAccount>(p, size); }
inline void charged_free(void* p) noexcept { free_charged_block<ServiceAccount>(p); }

}  // namespace standin
