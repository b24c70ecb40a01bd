#include "entry_table.h"

#include <cstring>
#include <functional>

namespace standin {

namespace {

/// Room for the entries of the module's interop assembly (some nine thousand) with the table never grown.
constexpr size_t FIRST_SLOTS = 16 * 1024;
constexpr size_t FIRST_CLASSES = 4 * 1024;

size_t text_hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

std::string_view TextStore::keep(std::string_view text) {
    char* at;
    if (text.size() > BLOCK / 4) {  // a long text gets a block of its own; the current one stays
        at = blocks_.emplace_back(new char[text.size()]).get();
    } else {
        if (!current_ || text.size() > BLOCK - used_) {
            blocks_.emplace_back(new char[BLOCK]);
            current_ = blocks_.back().get();
            used_ = 0;
        }
        at = current_ + used_;
        used_ += text.size();
    }
    if (!text.empty())
        std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
}

size_t EntryTable::hash_of(size_t class_hash, std::string_view entry) {
    size_t h = text_hash(entry);
    return class_hash ^ (h + 0x9e3779b97f4a7c15ull + (class_hash << 6) + (class_hash >> 2));
}

size_t EntryTable::slot_of(size_t hash, std::string_view cls, std::string_view entry) const {
    size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].used &&
           !(slots_[i].hash == hash && slots_[i].entry == entry && slots_[i].cls == cls))
        i = (i + 1) & mask;
    return i;
}

void EntryTable::grow() {
    std::vector<Slot> previous(slots_.empty() ? FIRST_SLOTS : slots_.size() * 2);
    previous.swap(slots_);
    for (const Slot& s : previous)
        if (s.used)
            slots_[slot_of(s.hash, s.cls, s.entry)] = s;  // the names are unique: it lands on an empty slot
}

void EntryTable::put(std::string_view cls, std::string_view entry, void* fn) {
    if (!last_class_.data() || last_class_ != cls) {
        if (classes_.empty())
            classes_.reserve(FIRST_CLASSES);
        auto known = classes_.find(cls);
        last_class_ = known != classes_.end() ? *known : *classes_.insert(texts_.keep(cls)).first;
        last_class_hash_ = text_hash(cls);
    }
    if ((count_ + 1) * 4 > slots_.size() * 3)
        grow();
    size_t hash = hash_of(last_class_hash_, entry);
    Slot& s = slots_[slot_of(hash, cls, entry)];
    if (!s.used) {
        s = {last_class_, texts_.keep(entry), hash, fn, true};
        ++count_;
    }
    s.fn = fn;
}

bool EntryTable::find(std::string_view cls, std::string_view entry, void** fn) const {
    if (slots_.empty())
        return false;
    const Slot& s = slots_[slot_of(hash_of(text_hash(cls), entry), cls, entry)];
    if (s.used)
        *fn = s.fn;
    return s.used;
}

}  // namespace standin
