#include "objects.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "text.h"

namespace standin {

namespace {

// Handles are never reused: one that was handed out and is no longer live was freed. Keeping no record of
// freed handles keeps a long run's memory flat.
constexpr uintptr_t kFirstHandle = 0x10000;
constexpr uintptr_t kHandleStep = 0x10;

struct HandleTable {
    std::unordered_map<uintptr_t, Object*> live;
    uintptr_t next = kFirstHandle;
};

HandleTable& table() {
    static auto* t = new HandleTable();  // handles may be released from static destructors
    return *t;
}

uint64_t g_serial = 0;

}  // namespace

Object* new_object(const Type* type) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    auto* o = new Object();
    o->type = type;
    o->serial = ++g_serial;
    return o;
}

void retain(Object* object) {
    if (object)
        ++object->refs;
}

void release(Object* object) {
    if (!object || --object->refs > 0)
        return;
    release(object->value.object);
    for (auto& p : object->properties)
        release(p.second.object);
    for (auto& item : object->items)
        release(item.object);
    drop_python(object->python);
    delete object;
}

void* new_handle(Object* object) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    auto& t = table();
    uintptr_t h = t.next;
    t.next += kHandleStep;
    retain(object);
    t.live.emplace(h, object);
    return reinterpret_cast<void*>(h);
}

Object* object_of(void* handle) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    auto& live = table().live;
    auto it = live.find(reinterpret_cast<uintptr_t>(handle));
    return it == live.end() ? nullptr : it->second;
}

bool handle_was_freed(void* handle) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    auto& t = table();
    auto h = reinterpret_cast<uintptr_t>(handle);
    return h >= kFirstHandle && h < t.next && (h - kFirstHandle) % kHandleStep == 0 && !t.live.count(h);
}

bool free_handle(void* handle) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    auto& t = table();
    auto it = t.live.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.live.end())
        return false;
    Object* o = it->second;
    t.live.erase(it);
    release(o);
    return true;
}

int live_handles() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    return static_cast<int>(table().live.size());
}

Object* type_object(const Type* type) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    auto* t = const_cast<Type*>(type);
    if (!t->type_object) {
        t->type_object = new_object(type_for("System.RuntimeType"));
        t->type_object->represented = type;
        retain(t->type_object);  // one per type, for the life of the process
    }
    return t->type_object;
}

void store(Value& target, const StandinValue& source) {
    Value v;
    v.kind = source.kind;
    switch (source.kind) {
    case STANDIN_V_BOOL:
    case STANDIN_V_INT: v.i = source.i; break;
    case STANDIN_V_UINT: v.u = source.u; break;
    case STANDIN_V_DOUBLE: v.f = source.f; break;
    case STANDIN_V_TEXT:
        v.text_null = source.ptr == nullptr;
        if (source.ptr)
            v.text.assign(static_cast<const char16_t*>(source.ptr), static_cast<size_t>(source.length));
        break;
    case STANDIN_V_PYSTR:
        v.kind = STANDIN_V_TEXT;
        if (source.ptr)
            v.text = utf16_of(*static_cast<const PyStringArg*>(source.ptr), &v.text_null);
        else
            v.text_null = true;
        break;
    case STANDIN_V_HANDLE:
        v.object = object_of(const_cast<void*>(source.ptr));
        retain(v.object);
        break;
    case STANDIN_V_RAW: {
        size_t n = source.length < 0 ? 0 : source.length > 16 ? 16 : static_cast<size_t>(source.length);
        v.raw.assign(source.raw, source.raw + n);
        break;
    }
    default: v.kind = STANDIN_V_EMPTY;
    }
    std::lock_guard<std::recursive_mutex> guard(lock());
    Object* old = target.object;
    target = std::move(v);
    release(old);
}

void load(const Value& source, StandinValue& target) {
    std::memset(&target, 0, sizeof target);
    target.kind = source.kind;
    target.i = source.i;
    target.u = source.u;
    target.f = source.f;
    switch (source.kind) {
    case STANDIN_V_TEXT:
        target.ptr = source.text_null ? nullptr : source.text.data();
        target.length = source.text_null ? -1 : static_cast<int32_t>(source.text.size());
        break;
    case STANDIN_V_HANDLE: target.ptr = source.object ? new_handle(source.object) : nullptr; break;
    case STANDIN_V_RAW:
        target.length = static_cast<int32_t>(source.raw.size());
        std::memcpy(target.raw, source.raw.data(), source.raw.size());
        break;
    }
}

namespace {

bool same_value(const Value& a, const Value& b) {
    return a.kind == b.kind && a.i == b.i && a.u == b.u && a.f == b.f && a.text == b.text &&
           a.text_null == b.text_null && a.raw == b.raw &&
           (a.object == b.object || (a.object && b.object && same_content(a.object, b.object)));
}

}  // namespace

bool same_content(const Object* a, const Object* b) {
    if (a == b)
        return true;
    if (!a || !b || a->type != b->type || a->type->kind != STANDIN_VALUE)
        return false;
    if (a->has_value != b->has_value || (a->has_value && !same_value(a->value, b->value)))
        return false;
    if (a->properties.size() != b->properties.size())
        return false;
    for (auto ia = a->properties.begin(), ib = b->properties.begin(); ia != a->properties.end(); ++ia, ++ib)
        if (ia->first != ib->first || !same_value(ia->second, ib->second))
            return false;
    return true;
}

std::string content_text(const Object* object) {
    if (!object->has_value)
        return {};
    const Value& v = object->value;
    char buffer[64];
    switch (v.kind) {
    case STANDIN_V_BOOL: return v.i ? "True" : "False";
    case STANDIN_V_INT: std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v.i)); return buffer;
    case STANDIN_V_UINT: std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(v.u)); return buffer;
    case STANDIN_V_DOUBLE: std::snprintf(buffer, sizeof buffer, "%.17g", v.f); return buffer;
    case STANDIN_V_TEXT: return utf8_of(v.text);
    default: return {};
    }
}

const char* behaviour(const Object* object, const std::string& key) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    auto it = object->behaviour.find(key);
    if (it != object->behaviour.end())
        return it->second.c_str();
    for (const Type* t = object->type; t; t = t->base) {
        auto jt = t->behaviour.find(key);
        if (jt != t->behaviour.end())
            return jt->second.c_str();
    }
    return nullptr;
}

void set_behaviour(std::map<std::string, std::string>& target, const std::string& what) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    if (what == "clear") {
        target.clear();
        return;
    }
    size_t eq = what.find('=');
    if (eq == std::string::npos)
        target[what] = "";
    else
        target[what.substr(0, eq)] = what.substr(eq + 1);
}

}  // namespace standin
