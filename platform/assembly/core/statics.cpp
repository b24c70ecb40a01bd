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
        std::string key = std::string(statics[i].owner) + "\t" + statics[i].entry;
        if (!static_objects().count(key))
            static_objects()[key] = rt->new_object(statics[i].type);
        if (!holders().count(statics[i].owner))
            holders()[statics[i].owner] = rt->new_object(statics[i].owner);
    }
}

void* static_object(const char* owner, const char* entry) {
    auto holder = holders().find(owner);
    if (holder != holders().end() && rt->behaviour(holder->second, (std::string("null_") + entry).c_str()))
        return nullptr;
    auto it = static_objects().find(std::string(owner) + "\t" + entry);
    return it == static_objects().end() ? nullptr : standin::Held::dup(it->second).release();
}

void* kept_static(const char* owner, const char* entry) {
    auto it = static_objects().find(std::string(owner) + "\t" + entry);
    return it == static_objects().end() ? nullptr : it->second;
}

}  // namespace standin
