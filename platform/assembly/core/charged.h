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
    static uint64_t charge(size_t bytes) noexcept { return rt->charge(account_bytes(bytes)); }
    static void give_back(size_t bytes, uint64_t mark) noexcept { rt->give_back(account_bytes(bytes), mark); }
};

template <class T>
using Charged = BlockAllocator<ServiceAccount, T>;
template <class T>
using ChargedVector = std::vector<T, Charged<T>>;
using ChargedString = std::basic_string<char, std::char_traits<char>, Charged<char>>;
using ChargedU16String = std::basic_string<char16_t, std::char_traits<char16_t>, Charged<char16_t>>;

/// Whether the thread's last block of the C form came back null because the account refused it (and raised
/// OutOfMemoryException) rather than for memory the process does not have: a C library reports only null.
inline thread_local bool t_block_refused = false;

/// Throws what the last null block of the C form meant: Exhausted when the account refused it, else
/// std::bad_alloc.
[[noreturn]] inline void throw_refused_block() {
    if (t_block_refused)
        throw Exhausted();
    throw std::bad_alloc();
}

inline void* charged_malloc(size_t size) noexcept { return charged_block<ServiceAccount>(size, &t_block_refused); }
inline void* charged_realloc(void* p, size_t size) noexcept {
    return recharged_block<ServiceAccount>(p, size, &t_block_refused);
}
inline void charged_free(void* p) noexcept { free_charged_block<ServiceAccount>(p); }

}  // namespace standin
