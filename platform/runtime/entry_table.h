// An interop assembly's entries, looked up by class and name when the module binds a managed method.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace standin {

/// Texts kept for the life of their owner, in blocks that never move: a table holds views of them, so that a
/// name is copied once, with no allocation of its own.
class TextStore {
public:
    std::string_view keep(std::string_view text);

private:
    static constexpr size_t BLOCK = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* current_ = nullptr;
    size_t used_ = 0;
};

/// The entries of one assembly by their class and name, exactly (names compared whole, byte for byte), and
/// the classes that have any. An assembly registers its thousands of entries in one go, grouped by class: the
/// table is an open-addressed array sized once for them, each class's name kept and hashed once, each entry
/// costing a copy of its name and no allocation. The caller holds the table lock.
class EntryTable {
public:
    /// Registers `fn` as `entry` of `cls`; a pair registered again takes the new function.
    void put(std::string_view cls, std::string_view entry, void* fn);
    /// Whether `entry` of `cls` is registered, and then its function in `*fn`.
    bool find(std::string_view cls, std::string_view entry, void** fn) const;
    bool has_class(std::string_view cls) const { return classes_.count(cls) != 0; }

private:
    struct Slot {
        std::string_view cls, entry;
        size_t hash = 0;
        void* fn = nullptr;
        bool used = false;
    };
    static size_t hash_of(size_t class_hash, std::string_view entry);
    /// The slot of `cls` and `entry`, or the empty one where they would go.
    size_t slot_of(size_t hash, std::string_view cls, std::string_view entry) const;
    void grow();

    std::vector<Slot> slots_;  // a power of two long, at most three quarters used
    size_t count_ = 0;
    std::unordered_set<std::string_view> classes_;
    std::string_view last_class_;  // the class of the entry registered last, and its hash
    size_t last_class_hash_ = 0;
    TextStore texts_;
};

}  // namespace standin
