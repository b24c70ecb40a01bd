// Tarnex.Terrava.NodeLink and its cls::JsonNodeLink and cls::XmlNodeLink kinds beyond the generic entries: a node has a name and a
// value (texts) and its children as its items. AsDouble, AsInt and AsBool read the value ("true"/"false"
// for a bool; a number as the managed Double.Parse reads it with the invariant culture, white space on either
// side, which a pretty-printed element's value has) and throw FormatException for any other text; AsInt rounds
// the number as the managed conversion to an Int32 does, a half to the even integer, and throws
// OverflowException for one no Int32 holds.
// GetNodeByName finds a direct child, and JsonNodeLink.FindNodeByName any descendant, by name (null when
// none); GetNodeContent is the value. AddChild refuses the node itself or one of its ancestors
// (ArgumentException), so that a tree never holds itself.
// Node arrays are new managed arrays: the children, the descendants of a name (FindNodesByName) or the
// children of any of the names (GetNodesByName, whose names come as a managed array of strings, or a
// Python list or sequence of str read through the module's collection callbacks).
#include <cstdlib>
#include <string>
#include <vector>

#include "core/string_units.h"
#include "core/charged.h"
#include "core/entry.h"
#include "numbers.h"
#include "core/refusals.h"
#include "core/properties.h"
#include "core/held.h"
#include "core/object_values.h"
#include "core/python_tables.h"
#include "text.h"

using standin::rt;

namespace {


/// The node's value as a number; false after raising.
bool number(void* node, double* out) {
    std::string value = standin::utf8_prop(node, "NodeValue");
    if (standin::numbers::read_managed(value, out))
        return true;
    standin::node_text_is_not(value, "a number");
    return false;
}

double AsDouble(void* node) {
    double d = 0;
    if (!number(node, &d))
        return 0;
    return d;
}

int32_t AsInt(void* node) {
    double d = 0;
    int32_t v = 0;
    return number(node, &d) && standin::int32_of(d, &v) ? v : 0;
}

int AsBool(void* node) {
    std::string value = standin::utf8_prop(node, "NodeValue");
    if (value == "true" || value == "false")
        return value == "true";
    standin::node_text_is_not(value, "a bool");
    return 0;
}

PyObject* GetNodeContent(void* node) {
    return standin::get_text(node, "NodeValue");
}

/// Calls `visit(child, item)` on every child of `node` in order, and, deep, on the descendants of each right
/// after it (depth first, by a work list: a tree built by hand may be as deep as memory allows), until it
/// answers true. The child's handle is lent for the visit; `visit` may keep it by answering true.
template <typename Visit>
void each_child(void* node, bool deep, Visit visit) {
    struct Frame {
        void* h;
        standin::Held own;  ///< the walk's own handle, null for `node`
        int32_t next, count;
    };
    standin::ChargedVector<Frame> work;
    work.push_back(Frame{node, standin::Held(), 0, rt->item_count(node)});
    while (!work.empty()) {
        Frame& f = work.back();
        if (f.next >= f.count) {
            work.pop_back();
            continue;
        }
        StandinValue v;
        if (!rt->item_get(f.h, f.next++, &v) || !v.ptr)
            continue;
        standin::Held child(const_cast<void*>(v.ptr));
        if (visit(child.get(), v)) {
            child.release();  // kept by `visit`
            return;
        }
        if (deep) {
            void* h = child.get();
            work.push_back(Frame{h, std::move(child), 0, rt->item_count(h)});
        }
    }
}

/// A new handle to the child (or, deep, the descendant) named `name`, or null.
void* find(void* node, const std::string& name, bool deep) {
    void* found = nullptr;
    each_child(node, deep, [&](void* child, const StandinValue&) {
        if (standin::utf8_prop(child, "NodeName") == name)
            found = child;
        return found != nullptr;
    });
    return found;
}

std::string name_of(const PyStringArg* name) {
    return name ? standin::utf8_of(standin::utf16_of(*name)) : std::string();
}

void* GetNodeByName(void* node, const PyStringArg* name) {
    return find(node, name_of(name), false);
}

void* FindNodeByName(void* node, const PyStringArg* name) {
    return find(node, name_of(name), true);
}

/// Appends to `array` every child (deep: every descendant) whose name is one of `names`.
void collect(void* node, const standin::ChargedVector<std::string>& names, bool deep, void* array) {
    each_child(node, deep, [&](void* child, const StandinValue& item) {
        std::string name = standin::utf8_prop(child, "NodeName");
        for (const std::string& wanted : names)
            if (name == wanted) {
                standin::append(array, item);
                break;
            }
        return false;
    });
}

void* nodes_named(void* node, const standin::ChargedVector<std::string>& names, bool deep) {
    standin::Held made(rt->new_object(managed::NodeLink_Array));
    void* array = made.get();
    collect(node, names, deep, array);
    return made.release();
}

void FindNodesByName(void* node, const PyStringArg* name, PyCollectionArg* out) {
    standin::hand_out(out, standin::Held(nodes_named(node, {name_of(name)}, true)));
}

/// The names given as a managed array of strings (kind 0) or a Python list (2) or sequence (3) of str;
/// false after raising.
bool names_of(const VariantArg* names, standin::ChargedVector<std::string>* out) {
    if (!names || !names->value) {
        standin::null_named("names");
        return false;
    }
    auto add = [out](standin::Held box) {
        StandinValue t;
        bool is_text = box && rt->unbox(box.get(), &t) && t.kind == STANDIN_V_TEXT;
        if (is_text)
            out->push_back(t.ptr ? standin::utf8_of(static_cast<const char16_t*>(t.ptr), t.length) : std::string());
        box.reset();
        if (!is_text)
            standin::refuse(standin::refusal::NAME_NOT_TEXT);
        return is_text;
    };
    if (names->kind == 2 || names->kind == 3) {
        standin::Tables t;
        return standin::tables(t) &&
               standin::for_each_item(t, static_cast<PyObject*>(names->value), names->kind == 2,
                                      [&](const VariantArg& item) {
                                          void* box = nullptr;
                                          bool read = standin::handle_of_variant(&item, &box);
                                          standin::Held held(box);
                                          return read && add(std::move(held)) ? 1 : -1;
                                      });
    }
    for (int32_t i = 0, n = rt->item_count(names->value); i < n; ++i)
        if (!add(standin::held_item(names->value, i)))
            return false;
    return true;
}

void GetNodesByName(void* node, const VariantArg* names, PyCollectionArg* out) {
    standin::ChargedVector<std::string> wanted;
    if (names_of(names, &wanted))
        standin::hand_out(out, standin::Held(nodes_named(node, wanted, false)));
}

void get_Children(void* node, PyCollectionArg* out) {
    standin::Held array(rt->new_object(managed::NodeLink_Array));
    for (int32_t i = 0, n = rt->item_count(node); i < n; ++i) {
        StandinValue v;
        if (rt->item_get(node, i, &v)) {
            standin::Held link = standin::held_value(v);
            standin::append(array.get(), v);
        }
    }
    standin::hand_out(out, standin::Held(array.release()));
}

void AddChild(void* node, void* child) {
    if (!child) {
        standin::null_named("child");
        return;
    }
    if (rt->reaches(child, node)) {  // the tree would hold itself
        standin::node_holds_itself("child");
        return;
    }
    standin::append(node, child);
}

}  // namespace

STANDIN_ENTRIES(nodes, {cls::NodeLink, "call_000_AsDouble", STANDIN_METHOD(AsDouble)}, {cls::NodeLink, "call_000_AsInt", STANDIN_METHOD(AsInt),
                                                                           "Int32"},
                {cls::NodeLink, "call_000_AsBool", STANDIN_METHOD(AsBool),
                 "Boolean"}, {cls::NodeLink, "call_000_GetNodeContent", STANDIN_METHOD(GetNodeContent), "String"},
                {cls::NodeLink, "call_000_GetNodeByName", STANDIN_METHOD(GetNodeByName, name), "NodeLink(String)"},
                {cls::NodeLink, "call_000_AddChild", STANDIN_METHOD(AddChild, child), "Void(NodeLink)"},
                {cls::JsonNodeLink, "call_000_FindNodeByName", STANDIN_METHOD(FindNodeByName, name), "JsonNodeLink(String)"},
                {cls::NodeLink, "call_000_FindNodesByName", STANDIN_METHOD(FindNodesByName, name), "NodeLink[](String)"},
                {cls::JsonNodeLink, "call_000_FindNodesByName", STANDIN_METHOD(FindNodesByName, name), "NodeLink[](String)"},
                {cls::XmlNodeLink, "call_000_FindNodesByName", STANDIN_METHOD(FindNodesByName, name), "NodeLink[](String)"},
                {cls::NodeLink, "call_000_GetNodesByName", STANDIN_METHOD(GetNodesByName, names), "NodeLink[](String[])"},
                {cls::NodeLink, "get_Children", STANDIN_METHOD(get_Children), "NodeLink[]"});
