// Native memory charged to the account of the call under way where it is allocated, and given back where it
// is freed when that is the same call: the one form for the runtime's own containers (an object's items) and
// the assemblies' (core/charged.h). Each block keeps, in front of it, the mark of the call it was charged to
// and its size, as a C library's free and realloc are given no size; memory made in one call and freed in
// another gives the second nothing back.
//
// `Account` gives `static uint64_t charge(size_t bytes) noexcept` (the call's mark, never 0, once `bytes` are
// charged; 0 once the call's bound is passed; 0 bytes charge nothing) and
// `static void give_back(size_t bytes, uint64_t mark) noexcept`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "costs.h"

namespace standin {

struct BlockHeader {
    uint64_t mark;  // the call the block is charged to
    size_t bytes;   // what it was charged, its header too
};
constexpr size_t BLOCK_HEADER = alignof(std::max_align_t);
static_assert(sizeof(BlockHeader) <= BLOCK_HEADER);

/// `bytes` as an account counts them: past what one call may make, one byte more than that, so that a charge
/// of more is refused whole and a give-back of more gives back all (the one clamp of every account).
constexpr int64_t account_bytes(size_t bytes) noexcept {
    return bytes > size_t(MOST_BYTES) ? MOST_BYTES + 1 : static_cast<int64_t>(bytes);
}

inline BlockHeader& header_of(void* p) noexcept {
    return *reinterpret_cast<BlockHeader*>(static_cast<char*>(p) - BLOCK_HEADER);
}

/// `size` bytes charged to the call under way; null past the bound or when malloc fails (`refused` tells).
template <class Account>
void* charged_block(size_t size, bool* refused = nullptr) noexcept {
    if (refused)
        *refused = false;
    if (size > SIZE_MAX - BLOCK_HEADER)
        return nullptr;
    size_t bytes = size + BLOCK_HEADER;
    uint64_t mark = Account::charge(bytes);
    if (!mark) {
        if (refused)
            *refused = true;
        return nullptr;
    }
    void* block = std::malloc(bytes);
    if (!block) {
        Account::give_back(bytes, mark);
        return nullptr;
    }
    *static_cast<BlockHeader*>(block) = BlockHeader{mark, bytes};
    return static_cast<char*>(block) + BLOCK_HEADER;
}

template <class Account>
void free_charged_block(void* p) noexcept {
    if (!p)
        return;
    BlockHeader h = header_of(p);
    std::free(static_cast<char*>(p) - BLOCK_HEADER);
    Account::give_back(h.bytes, h.mark);
}

/// As realloc: the block grown or shrunk to `size`, charged to the call under way (a block of another call is
/// charged whole); null past the bound or when realloc fails (`refused` tells), the old block left as it was.
template <class Account>
void* recharged_block(void* p, size_t size, bool* refused = nullptr) noexcept {
    if (!p)
        return charged_block<Account>(size, refused);
    if (refused)
        *refused = false;
    if (size > SIZE_MAX - BLOCK_HEADER)
        return nullptr;
    BlockHeader old = header_of(p);
    size_t bytes = size + BLOCK_HEADER;
    // What the call takes on: the growth of a block of its own, or the whole of one made in another call.
    uint64_t mark = Account::charge(0);
    bool own = mark == old.mark;
    size_t added = own ? (bytes > old.bytes ? bytes - old.bytes : 0) : bytes;
    if (added && !(mark = Account::charge(added))) {
        if (refused)
            *refused = true;
        return nullptr;
    }
    void* moved = std::realloc(static_cast<char*>(p) - BLOCK_HEADER, bytes);
    if (!moved) {
        Account::give_back(added, mark);
        return nullptr;
    }
    if (own && bytes < old.bytes)
        Account::give_back(old.bytes - bytes, mark);
    else if (!own)
        Account::give_back(old.bytes, old.mark);
    *static_cast<BlockHeader*>(moved) = BlockHeader{mark, bytes};
    return static_cast<char*>(moved) + BLOCK_HEADER;
}

/// An allocator for the standard containers over charged blocks: past the bound it throws Exhausted, which
/// unwinds as a failed allocation does (the owners free what was made) and the entry's guard answers with
/// OutOfMemoryException. A container is charged at the capacity it allocates, so the bound holds at a
/// doubling too.
template <class Account, class T>
struct BlockAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = BlockAllocator<Account, U>;
    };
    BlockAllocator() noexcept = default;
    template <class U>
    BlockAllocator(const BlockAllocator<Account, U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > (SIZE_MAX - BLOCK_HEADER) / sizeof(T))
            throw std::bad_array_new_length();
        bool refused = false;
        void* p = charged_block<Account>(n * sizeof(T), &refused);
        if (!p) {
            if (refused)
                throw Exhausted();
            throw std::bad_alloc();
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { free_charged_block<Account>(p); }
    template <class U>
    bool operator==(const BlockAllocator<Account, U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const BlockAllocator<Account, U>&) const noexcept { return false; }
};

}  // namespace standin
