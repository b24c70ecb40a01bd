// The objects static properties hand out (see statics.h).
#include "core/statics.h"

#include <map>
#include <string>

#include "core/held.h"

namespace standin {

namespace {

// Objects handed out by static properties, by owner and entry; one handle each, kept for the process.
std::map<std::string, void*>& static_objects() {
    static auto* objects = new std::map<std::string, void*>();
    return *objects;
}

// One object per static class, on whose type tests set behaviours.
std::map<std::string, void*>& holders() {
    static auto* objects = new std::map<std::string, void*>();
    return *objects;
}

}  // namespace

void define_statics(const StaticDef* statics, int count) {
    for (int i = 0; i < count; ++i) {
        const StaticKey& key = statics[i].key;
        std::string name = std::string(key.owner) + "\t" + key.entry;
        if (!static_objects().count(name))
            static_objects()[name] = rt->new_object(statics[i].type);
        if (!holders().count(key.owner))
            holders()[key.owner] = rt->new_object(key.owner);
    }
}

void* static_object(const StaticKey& key) {
    auto holder = holders().find(key.owner);
    if (holder != holders().end() && rt->behaviour(holder->second, (std::string("null_") + key.entry).c_str()))
        return nullptr;
    void* kept = kept_static(key);
    return kept ? standin::Held::dup(kept).release() : nullptr;
}

void* kept_static(const StaticKey& key) {
    auto it = static_objects().find(std::string(key.owner) + "\t" + key.entry);
    return it == static_objects().end() ? nullptr : it->second;
}

}  // namespace standin
