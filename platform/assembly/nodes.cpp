// Tarnex.Terrava.NodeLink and its JSON and XML kinds beyond the generic entries: a node has a name and a
// value (texts) and its children as its items. AsDouble, AsInt and AsBool read the value ("true"/"false"
// for a bool) and throw FormatException for any other text; GetNodeByName finds a direct child, and
// JsonNodeLink.FindNodeByName any descendant, by name (null when none); GetNodeContent is the value.
#include <cstdlib>
#include <string>
#include <type_traits>

#include "entry.h"
#include "gen/entry_sigs.h"
#include "generic_entries.h"
#include "text.h"

using standin::rt;

namespace {

constexpr const char* NODE = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_NodeLink_C3CCC160";
constexpr const char* JSON = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_JsonNode_630A1869";

std::string text(void* node, const char* name) {
    StandinValue v;
    bool has = rt->get_prop(node, name, &v) && v.kind == STANDIN_V_TEXT && v.ptr;
    return has ? standin::utf8_of(static_cast<const char16_t*>(v.ptr), v.length) : std::string();
}

/// The node's value as a number; false after raising.
bool number(void* node, double* out) {
    std::string value = text(node, "NodeValue");
    char* end = nullptr;
    *out = std::strtod(value.c_str(), &end);
    if (!value.empty() && end && *end == '\0')
        return true;
    rt->raise("FormatException", ("'" + value + "' is not a number").c_str());
    return false;
}

double AsDouble(void* node) {
    double d = 0;
    if (rt->call(NODE, "call_000_AsDouble", "h", node) || rt->check(node) || !number(node, &d))
        return 0;
    return d;
}

int32_t AsInt(void* node) {
    double d = 0;
    if (rt->call(NODE, "call_000_AsInt", "h", node) || rt->check(node) || !number(node, &d))
        return 0;
    return static_cast<int32_t>(d);
}

int AsBool(void* node) {
    if (rt->call(NODE, "call_000_AsBool", "h", node) || rt->check(node))
        return 0;
    std::string value = text(node, "NodeValue");
    if (value == "true" || value == "false")
        return value == "true";
    rt->raise("FormatException", ("'" + value + "' is not a bool").c_str());
    return 0;
}

PyObject* GetNodeContent(void* node) {
    if (rt->call(NODE, "call_000_GetNodeContent", "h", node) || rt->check(node))
        return nullptr;
    return standin::generic::get_text(node, "NodeValue");
}

/// A new handle to the child (or, deep, the descendant) named `name`, or null.
void* find(void* node, const std::string& name, bool deep) {
    for (int32_t i = 0, n = rt->item_count(node); i < n; ++i) {
        StandinValue v;
        if (!rt->item_get(node, i, &v) || !v.ptr)
            continue;
        void* child = const_cast<void*>(v.ptr);
        if (text(child, "NodeName") == name)
            return child;
        void* found = deep ? find(child, name, true) : nullptr;
        rt->free_handle(child);
        if (found)
            return found;
    }
    return nullptr;
}

std::string name_of(const PyStringArg* name) {
    return name ? standin::utf8_of(standin::utf16_of(*name)) : std::string();
}

void* GetNodeByName(void* node, const PyStringArg* name) {
    if (rt->call(NODE, "call_000_GetNodeByName", "hS", node, name) || rt->check(node))
        return nullptr;
    return find(node, name_of(name), false);
}

void* FindNodeByName(void* node, const PyStringArg* name) {
    if (rt->call(JSON, "call_000_FindNodeByName", "hS", node, name) || rt->check(node))
        return nullptr;
    return find(node, name_of(name), true);
}

void AddChild(void* node, void* child) {
    if (rt->call(NODE, "call_000_AddChild", "hh", node, child) || rt->check(node))
        return;
    if (!child) {
        rt->raise("ArgumentNullException", "child");
        return;
    }
    StandinValue v{};
    v.kind = STANDIN_V_HANDLE;
    v.ptr = child;
    rt->item_insert(node, rt->item_count(node), &v);
}

static_assert(std::is_same_v<decltype(&AsDouble), TxEntry_d_h>);
static_assert(std::is_same_v<decltype(&GetNodeContent), TxEntry_O_h>);
static_assert(std::is_same_v<decltype(&FindNodeByName), TxEntry_h_hS>);
static_assert(std::is_same_v<decltype(&AddChild), TxEntry_V_hh>);

}  // namespace

STANDIN_ENTRIES(nodes, {NODE, "call_000_AsDouble", STANDIN_FN(AsDouble)}, {NODE, "call_000_AsInt", STANDIN_FN(AsInt)},
                {NODE, "call_000_AsBool", STANDIN_FN(AsBool)}, {NODE, "call_000_GetNodeContent", STANDIN_FN(GetNodeContent)},
                {NODE, "call_000_GetNodeByName", STANDIN_FN(GetNodeByName)}, {NODE, "call_000_AddChild", STANDIN_FN(AddChild)},
                {JSON, "call_000_FindNodeByName", STANDIN_FN(FindNodeByName)});
