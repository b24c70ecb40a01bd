#include "objects.h"

#include <unordered_map>

namespace standin {

namespace {

std::unordered_map<std::string, Type*>& types() {
    static auto* map = new std::unordered_map<std::string, Type*>();  // lives past static destruction
    return *map;
}

int64_t derived_id(const std::string& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: stable across runs
    for (unsigned char c : name)
        h = (h ^ c) * 1099511628211ull;
    return static_cast<int64_t>(h & 0x7fffffffffffffffull);
}

Type* raw_define(const std::string& name, int64_t id, const char* base, const char* interfaces, int kind,
                 bool implicit);

void seed() {
    static bool done = false;
    if (done)
        return;
    done = true;
    raw_define("System.Object", 0, "", nullptr, STANDIN_REFERENCE, false);
    raw_define("System.ValueType", 0, "System.Object", nullptr, STANDIN_REFERENCE, false);
    raw_define("System.IDisposable", 0, "", nullptr, STANDIN_INTERFACE, false);
    raw_define("System.Reflection.MemberInfo", 0, "System.Object", nullptr, STANDIN_REFERENCE, false);
    raw_define("System.Type", 0, "System.Reflection.MemberInfo", nullptr, STANDIN_REFERENCE, false);
    raw_define("System.RuntimeType", 0, "System.Type", nullptr, STANDIN_REFERENCE, false);
    raw_define("System.String", 0, "System.Object", nullptr, STANDIN_REFERENCE, false);
    for (const char* name : {"System.Boolean", "System.Char", "System.SByte", "System.Byte", "System.Int16",
                             "System.UInt16", "System.Int32", "System.UInt32", "System.Int64", "System.UInt64",
                             "System.Single", "System.Double", "System.Decimal", "System.DateTime",
                             "System.DateTimeOffset", "System.TimeSpan", "System.Guid"})
        raw_define(name, 0, "System.ValueType", nullptr, STANDIN_VALUE, false);
    // The non-generic collection interfaces and classes the predefined adapters serve.
    raw_define("System.Collections.IEnumerable", 0, "", nullptr, STANDIN_INTERFACE, false);
    raw_define("System.Collections.IEnumerator", 0, "", nullptr, STANDIN_INTERFACE, false);
    raw_define("System.Collections.ICollection", 0, "", "System.Collections.IEnumerable", STANDIN_INTERFACE, false);
    raw_define("System.Collections.IList", 0, "", "System.Collections.ICollection", STANDIN_INTERFACE, false);
    raw_define("System.Array", 0, "System.Object", "System.Collections.IList", STANDIN_REFERENCE, false);
    raw_define("System.Collections.ArrayList", 0, "System.Object", "System.Collections.IList", STANDIN_REFERENCE, false);
    raw_define("System.Collections.CollectionBase", 0, "System.Object", "System.Collections.IList", STANDIN_REFERENCE,
               false);
    raw_define("System.Collections.ReadOnlyCollectionBase", 0, "System.Object", "System.Collections.ICollection",
               STANDIN_REFERENCE, false);
}

Type* raw_define(const std::string& name, int64_t id, const char* base, const char* interfaces, int kind,
                 bool implicit) {
    auto& map = types();
    Type*& slot = map[name];
    if (slot && !slot->implicit && implicit)
        return slot;
    if (!slot)
        slot = new Type();
    Type* t = slot;
    t->name = name;
    t->id = id ? id : derived_id(name);
    t->kind = kind;
    t->implicit = implicit;
    std::string base_name = base ? base : (kind == STANDIN_VALUE ? "System.ValueType" : "System.Object");
    if (kind == STANDIN_INTERFACE && !base)
        base_name.clear();
    t->base = base_name.empty() || base_name == name ? nullptr : type_for(base_name);
    t->interfaces.clear();
    if (interfaces) {
        std::string list = interfaces;
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(',', start);
            if (end == std::string::npos)
                end = list.size();
            std::string one = list.substr(start, end - start);
            while (!one.empty() && one.front() == ' ')
                one.erase(0, 1);
            if (!one.empty())
                t->interfaces.push_back(type_for(one));
            start = end + 1;
        }
    }
    return t;
}

}  // namespace

const Type* define_type(const std::string& name, int64_t id, const char* base, const char* interfaces, int kind) {
    TableLock lock;
    seed();
    return raw_define(name, id, base, interfaces, kind, false);
}

const Type* find_type(const std::string& name) {
    TableLock lock;
    seed();
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second;
}

const Type* type_for(const std::string& name) {
    TableLock lock;
    seed();
    auto it = types().find(name);
    if (it != types().end())
        return it->second;
    return raw_define(name, 0, nullptr, nullptr, STANDIN_REFERENCE, true);
}

bool is_a(const Type* type, const Type* target) {
    for (const Type* t = type; t; t = t->base) {
        if (t == target)
            return true;
        for (const Type* i : t->interfaces)
            if (is_a(i, target))
                return true;
    }
    return false;
}

}  // namespace standin
