// RapidJSON over the call's account: its readers and documents allocate through the charged C suite
// (core/charged.h), so that what a parse holds is bounded with everything else the call makes. RapidJSON
// does not check for a null block, so a refused allocation throws as Charged<T> does: Exhausted past the
// bound (OutOfMemoryException for the call), std::bad_alloc when the system has no memory left.
#pragma once

#include <cstddef>
#include <new>

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "core/charged.h"

namespace standin {
namespace formats {

/// RapidJSON's allocator concept over charged_malloc, charged_realloc and charged_free.
struct ChargedJsonAllocator {
    static const bool kNeedFree = true;

    void* Malloc(size_t size) { return size ? granted(charged_malloc(size)) : nullptr; }
    void* Realloc(void* block, size_t, size_t size) {
        if (size == 0) {
            charged_free(block);
            return nullptr;
        }
        return granted(charged_realloc(block, size));
    }
    static void Free(void* block) { charged_free(block); }

private:
    static void* granted(void* block) {
        if (!block)
            throw_refused_block();
        return block;
    }
};

using JsonReader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ChargedJsonAllocator>;
/// A document's values live in pooled chunks, freed all at once: no value is destroyed one by one, so
/// freeing a tree never recurses as deep as it nests.
using JsonDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<ChargedJsonAllocator>,
                                                ChargedJsonAllocator>;
using JsonValue = JsonDocument::ValueType;

}  // namespace formats
}  // namespace standin
