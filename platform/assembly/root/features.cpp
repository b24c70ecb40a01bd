// Features, feature attributes, attribute collections and the features of a vector layer, beyond the
// generic entries.
//
// A layer keeps its features as its items and its schema as a FeatureAttributeCollection (made on first
// use); a feature made by construct_feature is a DynamicFeature that refers to its layer's schema. A feature
// keeps its values as properties "value:<name>" (an object reference or a box; a property holding no value
// is an unset value) and checks each value against the data type of the schema's attribute of that name:
//   Integer Int32 | Long Int32, Int64 | Guid | Boolean | Double Double, Int32, Int64 | Date DateTime |
//   Time DateTime, TimeSpan | DateTime DateTime, DateTimeOffset | String
// A feature without a schema takes any value. Refusals are managed exceptions: ArgumentException for a
// name the schema lacks, InvalidCastException for a value of another type, ArgumentNullException for a
// null value of an attribute that cannot be null. A locked attribute or collection refuses changes with
// InvalidOperationException. The attribute filters of a sequence keep the features whose value is set
// and in the relation (numbers by value, texts by content); equality with None keeps the null values.
// CopyAttributes adds the attributes of the sequence's schema that the layer's lacks. NearestTo gives the
// layer's feature whose geometry has the vertex nearest the point (the first of equals), null when no
// feature has a vertex; a point that is no point geometry is an ArgumentException.
#include <cstring>
#include <string>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/properties.h"
#include "core/refusals.h"
#include "core/held.h"
#include "core/geometry/model.h"
#include "core/geometry/walk.h"
#include "core/object_values.h"
#include "core/python_tables.h"
#include "core/string_units.h"
#include "text.h"

using standin::Held;
using standin::held_item;
using standin::rt;

namespace {

/* ---- texts --------------------------------------------------------------------------------------- */

std::u16string u16_of(const PyStringArg* s) {
    return s ? standin::utf16_of(*s) : std::u16string();
}

using standin::utf8_of;

bool refuse_locked(void* h, const char* what) {
    if (!standin::get_long(h, "IsLocked", 0))
        return false;
    standin::locked(what);
    return true;
}

/* ---- attributes and collections ------------------------------------------------------------------ */

void* new_attribute(const PyStringArg* name, int32_t type, bool can_be_null) {
    Held a(rt->new_object(managed::FeatureAttribute));
    standin::set_text(a.get(), "Name", name);
    standin::set_int(a.get(), "DataType", type);
    standin::set_bool(a.get(), "CanBeNull", can_be_null);
    standin::set_bool(a.get(), "CanBeUnset", true);
    return a.release();
}

void* ctor_000_FeatureAttribute(const PyStringArg* name, int32_t type) {
    return new_attribute(name, type, true);
}

void* ctor_001_FeatureAttribute(const PyStringArg* name, int32_t type, bool can_be_null) {
    return new_attribute(name, type, can_be_null);
}

void attribute_Lock(void* a) {
    standin::set_bool(a, "IsLocked", true);
}

void attribute_set_Name(void* a, const PyStringArg* name) {
    if (refuse_locked(a, "attribute"))
        return;
    standin::set_text(a, "Name", name);
}

void attribute_set_DataType(void* a, int32_t type) {
    if (refuse_locked(a, "attribute"))
        return;
    standin::set_int(a, "DataType", type);
}

/// The position of the attribute named `name` in a collection, or -1.
int32_t index_of(void* collection, const std::u16string& name) {
    int32_t n = rt->item_count(collection);
    for (int32_t i = 0; i < n; ++i) {
        Held a = held_item(collection, i);
        if (a && standin::get_units(a.get(), "Name") == name)
            return i;
    }
    return -1;
}

/// The attribute named `name` in a collection, owned, or none.
Held attribute_named(void* collection, const std::u16string& name) {
    int32_t i = index_of(collection, name);
    return i >= 0 ? held_item(collection, i) : Held();
}

void Add(void* c, void* attribute) {
    if (refuse_locked(c, "collection"))
        return;
    if (!attribute) {
        standin::null_named("attribute");
        return;
    }
    std::u16string name = standin::get_units(attribute, "Name");
    if (index_of(c, name) >= 0) {
        standin::attribute_exists(utf8_of(name));
        return;
    }
    standin::append(c, attribute);
}

void remove_at(void* c, int32_t index) {
    if (!rt->item_erase(c, index))
        standin::index_out_of_range("index", standin::IndexText::Size);
}

void RemoveByName(void* c, const PyStringArg* name) {
    if (refuse_locked(c, "collection"))
        return;
    int32_t i = index_of(c, u16_of(name));
    if (i < 0)
        standin::no_attribute_named(utf8_of(u16_of(name)));
    else
        remove_at(c, i);
}

void RemoveAt(void* c, int32_t index) {
    if (refuse_locked(c, "collection"))
        return;
    remove_at(c, index);
}

int Contains(void* c, const PyStringArg* name) {
    return index_of(c, u16_of(name)) >= 0;
}

int32_t IndexOf(void* c, const PyStringArg* name) {
    return index_of(c, u16_of(name));
}

void Lock(void* c) {
    standin::set_bool(c, "IsLocked", true);
}

int32_t collection_get_Count(void* c) {
    return rt->item_count(c);
}

/* ---- feature values ------------------------------------------------------------------------------ */

std::string value_key(const PyStringArg* name) {
    return "value:" + utf8_of(u16_of(name));
}

/// Whether a value of the managed type `type` fits an attribute of data type `data_type`.
bool fits(int64_t data_type, const std::string& type) {
    static const char* const allowed[9][3] = {
        {"System.Int32"}, {"System.Int32", "System.Int64"}, {"System.Guid"}, {"System.Boolean"},
        {"System.Double", "System.Int32", "System.Int64"}, {"System.DateTime"}, {"System.DateTime", "System.TimeSpan"},
        {"System.DateTime", "System.DateTimeOffset"}, {"System.String"}};
    if (data_type < 0 || data_type > 8)
        return false;
    for (const char* t : allowed[data_type])
        if (t && type == t)
            return true;
    return false;
}

/// Checks a value (a handle, null for null) against the feature's schema; false after raising.
bool check_named(void* feature, const std::u16string& name, void* value) {
    Held schema = standin::held_prop(feature, "Attributes");
    if (!schema)
        return true;
    Held attribute = attribute_named(schema.get(), name);
    schema.reset();
    std::string text = utf8_of(name);
    if (!attribute) {
        standin::no_attribute_named(text);
        return false;
    }
    int64_t data_type = standin::get_long(attribute.get(), "DataType", 8);
    bool can_be_null = standin::get_long(attribute.get(), "CanBeNull", 1) != 0;
    attribute.reset();
    if (!value) {
        if (can_be_null)
            return true;
        standin::attribute_not_null(text);
        return false;
    }
    std::string type = rt->type_name(value);
    if (fits(data_type, type))
        return true;
    static const char* const names[] = {"Integer", "Long", "Guid", "Boolean", "Double", "Date", "Time", "DateTime", "String"};
    standin::attribute_refuses(type, data_type >= 0 && data_type <= 8 ? names[data_type] : "unknown", text);
    return false;
}

bool check_value(void* feature, const PyStringArg* name, void* value) {
    return check_named(feature, u16_of(name), value);
}

/// Stores a value (none for null).
void store(void* feature, const PyStringArg* name, Held value) {
    standin::set_reference(feature, value_key(name).c_str(), value.get());
}

/// 1 set to a value, 0 set to null, -1 unset.
int state_of(void* feature, const PyStringArg* name, Held* value) {
    StandinValue v;
    value->reset();
    if (!rt->get_prop(feature, value_key(name).c_str(), &v) || v.kind != STANDIN_V_HANDLE)
        return -1;
    *value = standin::held_value(v);
    return *value ? 1 : 0;
}

constexpr const char* PYTHON_VALUE = "Tarnex.Standin.PythonValue";

/// A value as its owner (none for None): lists and tuples are kept as the Python object itself, held
/// by a managed object; false after raising.
bool value_of_variant(const VariantArg* value, Held* out) {
    if (value && (value->kind == PyOTC_List || value->kind == PyOTC_Tuple)) {
        out->reset(rt->new_object(PYTHON_VALUE));
        rt->hold_python(out->get(), static_cast<PyObject*>(value->value));
        return true;
    }
    void* made = nullptr;
    bool ok = standin::handle_of_variant(value, &made);
    out->reset(made);
    return ok;
}

/// A stored value as a new Python object.
PyObject* python_of_value(Held value) {
    if (!value || std::strcmp(rt->type_name(value.get()), PYTHON_VALUE) != 0)
        return standin::python_of_handle(value.release());
    PyObject* object = rt->held_python(value.get());
    standin::object_api<PyClbk_XRef>(PyObjApi_XIncRef)(object);
    return object;
}

void SetValue(void* f, const PyStringArg* name, const VariantArg* value) {
    Held h;
    if (!value_of_variant(value, &h) || !check_value(f, name, h.get()))
        return;
    store(f, name, std::move(h));
}

PyObject* GetValue(void* f, const PyStringArg* name) {
    Held value;
    state_of(f, name, &value);
    return python_of_value(std::move(value));
}

PyObject* GetValueOrDefault(void* f, const PyStringArg* name, const VariantArg* fallback) {
    Held value;
    if (state_of(f, name, &value) == 1)
        return python_of_value(std::move(value));
    Held h;
    if (!value_of_variant(fallback, &h))
        return nullptr;
    return python_of_value(std::move(h));
}

int IsValueNull(void* f, const PyStringArg* name) {
    Held value;
    return state_of(f, name, &value) == 0;
}

int IsValueSet(void* f, const PyStringArg* name) {
    Held value;
    return state_of(f, name, &value) >= 0;
}

void SetValueNull(void* f, const PyStringArg* name) {
    if (!check_value(f, name, nullptr))
        return;
    store(f, name, Held());
}

void UnsetValue(void* f, const PyStringArg* name) {
    StandinValue v = standin::value_of(STANDIN_V_EMPTY);
    rt->set_prop(f, value_key(name).c_str(), &v);
}

/// The names a feature has values for: those of its schema (a feature without one copies nothing).
void CopyValues(void* f, void* input) {
    if (!input) {
        standin::null_named("inputFeature");
        return;
    }
    Held schema = standin::held_prop(input, "Attributes");
    if (!schema)
        return;
    for (int32_t i = 0, n = rt->item_count(schema.get()); i < n; ++i) {
        Held a = held_item(schema.get(), i);
        if (!a)
            continue;
        std::string key = "value:" + standin::utf8_prop(a.get(), "Name");
        a.reset();
        StandinValue v;
        if (rt->get_prop(input, key.c_str(), &v)) {
            Held value = standin::held_value(v);
            rt->set_prop(f, key.c_str(), &v);
        }
    }
}

/// The node behind a dynamic feature: none for the features of these layers (null).
void* GetAsNode(void* f) {
    return standin::held_prop(f, "Node").release();
}

/* ---- value arrays ------------------------------------------------------------------------------ */
// Object arrays cross as managed arrays (kind 0, their items), or as Python lists (kind 2) and other
// sequences (kind 3) read and written through the module's collection callbacks. Values go in the order of the
// feature's schema; an unset or null value reads as the default.

using standin::static_table;

/// The attribute names of the feature's schema, in order.
standin::ChargedVector<std::u16string> schema_names(void* feature) {
    standin::ChargedVector<std::u16string> names;
    Held schema = standin::held_prop(feature, "Attributes");
    for (int32_t i = 0, n = schema ? rt->item_count(schema.get()) : 0; i < n; ++i)
        if (Held a = held_item(schema.get(), i))
            names.push_back(standin::get_units(a.get(), "Name"));
    return names;
}

/// The value of `name`, or the default (both none for None), owned; false after raising.
bool value_or_default(void* feature, const std::u16string& name, const VariantArg* fallback, Held* out) {
    std::string key = "value:" + utf8_of(name);
    if (Held value = standin::held_prop(feature, key.c_str())) {
        *out = std::move(value);
        return true;
    }
    return value_of_variant(fallback, out);
}

/// A new managed array of the first `count` values (all when count < 0); null after raising.
void* values_array(void* feature, int32_t count, const VariantArg* fallback) {
    standin::ChargedVector<std::u16string> names = schema_names(feature);
    Held array(rt->new_object(managed::Object_Array));
    for (size_t i = 0; i < names.size() && (count < 0 || i < size_t(count)); ++i) {
        Held value;
        if (!value_or_default(feature, names[i], fallback, &value))
            return nullptr;
        standin::append(array.get(), value.get());
    }
    return array.release();
}

constexpr int32_t kManaged = 0, kPyList = 2, kPySequence = 3;

int32_t python_length(const VariantArg* values) {
    auto length = standin::entry<PyClbkUcol_Length>(
        static_table(PyStaticTable_Ucol), values->kind == kPyList ? PyUcolEntry_ListLength : PyUcolEntry_SequenceLength);
    int32_t n = length(static_cast<PyObject*>(values->value));
    if (n < 0)
        standin::fail_callback();
    return n;
}

void GetValuesCounted(void* f, int32_t count, const VariantArg* fallback, PyCollectionArg* out) {
    standin::hand_out(out, Held(values_array(f, count, fallback)));
}

/// Writes the values into `values` (a managed array or a Python list); the number written, -1 after raising.
int32_t fill(void* f, const VariantArg* values, const VariantArg* fallback) {
    if (!values || !values->value) {
        standin::null_named("values");
        return -1;
    }
    standin::ChargedVector<std::u16string> names = schema_names(f);
    bool python = values->kind == kPyList;
    if (!python && values->kind != kManaged) {
        standin::refuse(standin::refusal::VALUES_ARRAY_LIST);
        return -1;
    }
    int32_t n = python ? python_length(values) : rt->item_count(values->value);
    if (n < 0)
        return -1;
    int32_t written = 0;
    for (; written < n && size_t(written) < names.size(); ++written) {
        Held value;
        if (!value_or_default(f, names[written], fallback, &value))
            return -1;
        if (python) {
            PyObject* item = python_of_value(std::move(value));
            auto set = standin::entry<PyClbkOlist_SetItem>(static_table(PyStaticTable_Olist), PyOlistEntry_SetItem);
            if (!item || set(static_cast<PyObject*>(values->value), written, item) != 0) {
                standin::fail_callback();
                return -1;
            }
        } else {
            StandinValue v = standin::handle_value(value.get());
            rt->item_set(values->value, written, &v);
        }
    }
    return written;
}

int32_t GetValuesInto(void* f, const VariantArg* values, const VariantArg* fallback) {
    int32_t n = fill(f, values, fallback);
    return n < 0 ? 0 : n;
}

void GetValuesDump(void* f, const VariantArg* fallback, PyCollectionArg* out) {
    standin::hand_out(out, Held(values_array(f, -1, fallback)));
}

/// The value of `name` as a text split at `separator`, at most `count` parts (all when count < 0).
void GetValuesList(void* f, const PyStringArg* name, const PyStringArg* separator, int32_t count, PyCollectionArg* out) {
    Held value;
    state_of(f, name, &value);
    StandinValue text;
    bool is_text = value && rt->unbox(value.get(), &text) && text.kind == STANDIN_V_TEXT;
    std::u16string whole = is_text && text.ptr ? std::u16string(static_cast<const char16_t*>(text.ptr), text.length)
                                               : std::u16string();
    value.reset();
    if (!is_text) {
        standin::refuse(standin::refusal::VALUE_TEXT);
        return;
    }
    std::u16string sep = u16_of(separator);
    Held array(rt->new_object(managed::Object_Array));
    for (size_t start = 0; count < 0 || rt->item_count(array.get()) < count;) {
        size_t end = sep.empty() ? std::u16string::npos : whole.find(sep, start);
        std::u16string part = whole.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        StandinValue v = standin::text_value(part);
        standin::append(array.get(), Held(rt->box("System.String", &v)).get());
        if (end == std::u16string::npos)
            break;
        start = end + sep.size();
    }
    standin::hand_out(out, Held(array.release()));
}

/// Sets the values in schema order from a managed array, a Python list or sequence; the number set.
int32_t SetValues(void* f, const VariantArg* values) {
    if (!values || !values->value) {
        standin::null_named("values");
        return 0;
    }
    standin::ChargedVector<std::u16string> names = schema_names(f);
    int32_t done = 0;
    auto set = [&](Held value) { // 1 go on, 0 every name set, -1 after raising
        bool checked = check_named(f, names[done], value.get());
        if (checked)
            standin::set_reference(f, ("value:" + utf8_of(names[done])).c_str(), value.get());
        return !checked ? -1 : size_t(++done) < names.size() ? 1 : 0;
    };
    if (names.empty())
        return 0;
    if (values->kind == kPyList || values->kind == kPySequence) {
        standin::Tables t;
        bool read = standin::tables(t) &&
                    standin::for_each_item(t, static_cast<PyObject*>(values->value), values->kind == kPyList,
                                           [&](const VariantArg& item) {
                                               Held value;
                                               return value_of_variant(&item, &value) ? set(std::move(value)) : -1;
                                           });
        return read ? done : 0;
    }
    for (int32_t n = rt->item_count(values->value); done < n;) {
        int status = set(held_item(values->value, done));
        if (status <= 0)
            return status < 0 ? 0 : done;
    }
    return done;
}

/* ---- filters ----------------------------------------------------------------------------------- */

/// A new sequence of the features of `source` that `keep` accepts, sharing its schema.
template <typename Keep>
void* filtered(void* source, const PyStringArg* name, Keep keep) {
    Held out(rt->new_object(managed::FeaturesSequence));
    standin::set_reference(out.get(), "Attributes", standin::held_prop(source, "Attributes").get());
    for (int32_t i = 0, n = rt->item_count(source); i < n; ++i) {
        StandinValue v;
        if (!rt->item_get(source, i, &v))
            continue;
        Held feature = standin::held_value(v);
        if (!v.ptr)
            continue;
        Held value;
        int state = state_of(feature.get(), name, &value);
        if (keep(state, value.get()))
            standin::append(out.get(), v);
    }
    return out.release();
}

/// The comparisons: a feature is kept when its value is set, not null, comparable and in the relation.
template <int RELATION>
bool related(int order) {
    switch (RELATION) {
    case 0: return order > 0;
    case 1: return order >= 0;
    case 2: return order < 0;
    case 3: return order <= 0;
    case 4: return order == 0;
    default: return order != 0;
    }
}

template <int RELATION>
void* WhereCompare(void* s, const PyStringArg* name, const VariantArg* value) {
    Held wanted;
    if (!value_of_variant(value, &wanted))
        return nullptr;
    return filtered(s, name, [&](int state, void* v) {
        if (state < 0)
            return false;  // unset values are never kept
        if (state == 0 || !wanted) {  // a null on either side: only (in)equality answers
            bool equal = state == 0 && !wanted;
            return RELATION == 4 ? equal : RELATION == 5 && !equal;
        }
        bool comparable = true;
        int order = standin::compare_values(v, wanted.get(), &comparable);
        return (comparable || RELATION >= 4) && related<RELATION>(order);
    });
}

/// 0 null, 1 not null (set to a value), 2 set, 3 unset.
template <int WHICH>
void* WhereState(void* s, const PyStringArg* name) {
    return filtered(s, name, [](int state, void*) {
        return WHICH == 0 ? state == 0 : WHICH == 1 ? state == 1 : WHICH == 2 ? state >= 0 : state < 0;
    });
}

/* ---- layers -------------------------------------------------------------------------------------- */

/// The schema of a layer or sequence, owned, made on first use.
Held schema_of(void* layer) {
    Held schema = standin::held_prop(layer, "Attributes");
    if (!schema) {
        schema.reset(rt->new_object(managed::FeatureAttributeCollection));
        standin::set_reference(layer, "Attributes", schema.get());
    }
    return schema;
}

void* get_Attributes(void* layer) {
    return schema_of(layer).release();
}

/// Adds the attributes of the sequence's schema that the layer's lacks (the converter is not applied).
void copy_attributes(void* layer, void* sequence) {
    if (!sequence) {
        standin::null_named("featuresSequence");
        return;
    }
    Held from = standin::held_prop(sequence, "Attributes");
    Held to = schema_of(layer);
    for (int32_t i = 0, n = from ? rt->item_count(from.get()) : 0; i < n; ++i) {
        StandinValue v;
        if (!rt->item_get(from.get(), i, &v))
            continue;
        Held a = standin::held_value(v);
        if (!v.ptr)
            continue;
        if (index_of(to.get(), standin::get_units(a.get(), "Name")) < 0)
            standin::append(to.get(), v);
    }
}

void CopyAttributes(void* layer, void* sequence) {
    copy_attributes(layer, sequence);
}

void CopyAttributesConverted(void* layer, void* sequence, const VariantArg*) {
    copy_attributes(layer, sequence);
}

void* ConstructFeature(void* layer) {
    Held f(rt->new_object(managed::DynamicFeature));
    standin::set_reference(f.get(), "Attributes", schema_of(layer).get());
    return f.release();
}

int32_t layer_get_Count(void* layer) {
    return rt->item_count(layer);
}

void layer_Add(void* layer, void* feature) {
    if (!feature)
        standin::null_named("feature");
    else
        standin::append(layer, feature);
}

void AddStyled(void* layer, void* feature, const VariantArg*) {
    if (!feature)
        standin::null_named("feature");
    else
        standin::append(layer, feature);
}

void layer_RemoveAt(void* layer, int32_t index) {
    remove_at(layer, index);
}

void ReplaceAt(void* layer, int32_t index, void* feature) {
    StandinValue v = standin::handle_value(feature);
    if (!feature)
        standin::null_named("feature");
    else if (!rt->item_set(layer, index, &v))
        standin::index_out_of_range("index", standin::IndexText::Size);
}

/* ---- the nearest feature -------------------------------------------------------------------------- */

namespace geo = standin::geo;

/// The least squared distance from (x, y) to a vertex of `geometry`; false when it has none.
bool nearest_vertex(void* geometry, double x, double y, double* best) {
    bool found = false;
    auto consider = [&](const geo::Coord& c) {
        double d = (c.x - x) * (c.x - x) + (c.y - y) * (c.y - y);
        if (!found || d < *best)
            *best = d;
        found = true;
    };
    // Every part is walked (a geometry holds no part that holds it, so the walk ends), a member repeated slot
    // after slot once: its vertices are the same.
    geo::Repeats repeats;
    geo::walk(geometry, [&](const geo::Part& p) {
        if (repeats.again(p))
            return geo::Next::over;
        if (p.shape == geo::POINT && !geo::point_empty(p.h))
            consider(geo::coords(p.h));
        if (geo::is_point_list(p.shape))
            for (const geo::Coord& c : geo::point_list_coords(p.h))
                consider(c);
        bool into = geo::is_polygon(p.shape) || geo::is_collection(p.shape);
        if (into)
            repeats.entering(p);
        return geo::next_of(into);
    });
    return found;
}

void* nearest(void* layer, double x, double y) {
    Held chosen;
    double least = 0;
    StandinValue item{};
    for (int32_t i = 0, n = rt->item_count(layer); i < n && rt->item_get(layer, i, &item); ++i) {
        Held feature = standin::held_value(item);
        double d = 0;
        if (!feature)
            continue;
        Held g = standin::held_prop(feature.get(), "Geometry");
        if (g && nearest_vertex(g.get(), x, y, &d) && (!chosen || d < least))
            chosen = std::move(feature), least = d;
    }
    return chosen.release();
}

void* NearestTo(void* layer, double x, double y) {
    return nearest(layer, x, y);
}

void* NearestToPoint(void* layer, const VariantArg* point) {
    void* p = geo::arg(point);
    if (!p) {
        standin::null_argument("point");
        return nullptr;
    }
    if (rt->check(p))
        return nullptr;
    if (geo::shape_of(p) != geo::POINT) {
        standin::no_point_geometry("point");
        return nullptr;
    }
    if (geo::point_empty(p))
        return nullptr;
    geo::Coord c = geo::coords(p);
    return nearest(layer, c.x, c.y);
}

}  // namespace

#define FEATURE_ENTRIES(CLS)                                                                                \
    {CLS, "call_000_GetValue", STANDIN_METHOD(GetValue, attribute_name), "Object(String)"},                    \
        {CLS, "call_000_GetValueOrDefault", STANDIN_METHOD(GetValueOrDefault, attribute_name, default_value),  \
         "Object(String, Object)"},                                                                            \
        {CLS, "call_000_IsValueNull", STANDIN_METHOD(IsValueNull, attribute_name), "Boolean(String)"},         \
        {CLS, "call_000_SetValueNull", STANDIN_METHOD(SetValueNull, attribute_name), "Void(String)"},          \
        {CLS, "call_000_UnsetValue", STANDIN_METHOD(UnsetValue, attribute_name), "Void(String)"},              \
        {CLS, "call_000_IsValueSet", STANDIN_METHOD(IsValueSet, attribute_name), "Boolean(String)"},           \
        {CLS, "call_000_CopyValues", STANDIN_METHOD(CopyValues, input_feature), "Void(Feature)"}
#define COLLECTION_ENTRIES(CLS)                                                                             \
    {CLS, "call_000_Remove", STANDIN_METHOD(RemoveByName, name), "Void(String)"},                              \
        {CLS, "call_001_Remove", STANDIN_METHOD(RemoveAt, index), "Void(Int32)"},                              \
        {CLS, "call_000_Lock", STANDIN_METHOD(Lock)},                                                          \
        {CLS, "call_000_Contains", STANDIN_METHOD(Contains, name), "Boolean(String)"},                         \
        {CLS, "call_000_IndexOf", STANDIN_METHOD(IndexOf, name), "Int32(String)"},                             \
        {CLS, "call_000_Add", STANDIN_METHOD(Add, attribute), "Void(FeatureAttribute)"}

STANDIN_ENTRIES(features, FEATURE_ENTRIES(cls::Feature), FEATURE_ENTRIES(cls::DynamicFeature),
                {cls::Feature, "call_000_SetValue", STANDIN_METHOD(SetValue, attribute_name, value),
                 "Void(String, Object)"},
                {cls::DynamicFeature, "call_000_GetAsNode", STANDIN_METHOD(GetAsNode), "NodeLink"},
                {cls::Feature, "call_000_GetValues", STANDIN_METHOD(GetValuesCounted, values_count, default_value),
                 "Object[](Int32, Object)"},
                {cls::Feature, "call_001_GetValues",
                 STANDIN_METHOD((GetValuesInto), values, default_value),
                 "Int32(Object[], Object)"},
                {cls::DynamicFeature, "call_000_GetValues",
                 STANDIN_METHOD((GetValuesInto), values, default_value),
                 "Int32(Object[], Object)"},
                {cls::Feature, "call_000_GetValuesList", STANDIN_METHOD(GetValuesList, attribute_name, separator, count),
                 "Object[](String, String, Int32)"},
                {cls::Feature, "call_000_GetValuesDump", STANDIN_METHOD(GetValuesDump, default_value),
                 "Object[](Object)"},
                {cls::DynamicFeature, "call_000_GetValuesDump", STANDIN_METHOD(GetValuesDump, default_value),
                 "Object[](Object)"},
                {cls::Feature, "call_000_SetValues", STANDIN_METHOD(SetValues, values), "Int32(Object[])"},
                {cls::DynamicFeature, "call_000_SetValues", STANDIN_METHOD(SetValues, values), "Int32(Object[])"},
                {cls::FeatureAttribute, "ctor_000_FeatureAttribute", STANDIN_CALL(ctor_000_FeatureAttribute, name, data_type),
                 "FeatureAttribute(String, AttributeDataType)"},
                {cls::FeatureAttribute, "ctor_001_FeatureAttribute",
                 STANDIN_CALL(ctor_001_FeatureAttribute, name, data_type, can_be_null),
                 "FeatureAttribute(String, AttributeDataType, Boolean)"},
                {cls::FeatureAttribute, "call_000_Lock", STANDIN_METHOD(attribute_Lock)},
                {cls::FeatureAttribute, "set_Name", STANDIN_METHOD(attribute_set_Name), "Void(String)"},
                {cls::FeatureAttribute, "set_DataType", STANDIN_METHOD(attribute_set_DataType), "Void(AttributeDataType)"},
                COLLECTION_ENTRIES(cls::BaseFeatureAttributeCollection), COLLECTION_ENTRIES(cls::FeatureAttributeCollection),
                {cls::BaseFeatureAttributeCollection, "get_Count", STANDIN_METHOD(collection_get_Count), "Int32"},
                {cls::VectorLayer, "get_Attributes", STANDIN_METHOD(get_Attributes), "BaseFeatureAttributeCollection"},
                {cls::FeaturesSequence, "get_Attributes", STANDIN_METHOD(get_Attributes), "BaseFeatureAttributeCollection"},
                {cls::VectorLayer, "call_000_ConstructFeature", STANDIN_METHOD(ConstructFeature), "Feature"},
                {cls::VectorLayer, "get_Count", STANDIN_METHOD(layer_get_Count), "Int32"},
                {cls::VectorLayer, "call_000_Add", STANDIN_METHOD(layer_Add, feature), "Void(Feature)"},
                {cls::VectorLayer, "call_001_Add", STANDIN_METHOD(AddStyled, feature, style), "Void(Feature, IFeatureStyle)"},
                {cls::VectorLayer, "call_000_RemoveAt", STANDIN_METHOD(layer_RemoveAt, index), "Void(Int32)"},
                {cls::VectorLayer, "call_000_ReplaceAt", STANDIN_METHOD(ReplaceAt, index, feature), "Void(Int32, Feature)"},
                {cls::VectorLayer, "call_000_CopyAttributes", STANDIN_METHOD(CopyAttributes, features_sequence),
                 "Void(FeaturesSequence)"},
                {cls::VectorLayer, "call_001_CopyAttributes", STANDIN_METHOD(CopyAttributesConverted, features_sequence, converter),
                 "Void(FeaturesSequence, IAttributesConverter)"},
                {cls::FeaturesSequence, "call_000_WhereGreater", STANDIN_METHOD(WhereCompare<0>, attribute_name, value),
                 "FeaturesSequence(String, Object)"},
                {cls::FeaturesSequence, "call_000_WhereGreaterOrEqual", STANDIN_METHOD(WhereCompare<1>, attribute_name, value),
                 "FeaturesSequence(String, Object)"},
                {cls::FeaturesSequence, "call_000_WhereSmaller", STANDIN_METHOD(WhereCompare<2>, attribute_name, value),
                 "FeaturesSequence(String, Object)"},
                {cls::FeaturesSequence, "call_000_WhereSmallerOrEqual", STANDIN_METHOD(WhereCompare<3>, attribute_name, value),
                 "FeaturesSequence(String, Object)"},
                {cls::FeaturesSequence, "call_000_WhereEqual", STANDIN_METHOD(WhereCompare<4>, attribute_name, value),
                 "FeaturesSequence(String, Object)"},
                {cls::FeaturesSequence, "call_000_WhereNotEqual", STANDIN_METHOD(WhereCompare<5>, attribute_name, value),
                 "FeaturesSequence(String, Object)"},
                {cls::FeaturesSequence, "call_000_WhereNull", STANDIN_METHOD(WhereState<0>, attribute_name), "FeaturesSequence(String)"},
                {cls::FeaturesSequence, "call_000_WhereNotNull", STANDIN_METHOD(WhereState<1>, attribute_name),
                 "FeaturesSequence(String)"},
                {cls::FeaturesSequence, "call_000_WhereSet", STANDIN_METHOD(WhereState<2>, attribute_name), "FeaturesSequence(String)"},
                {cls::FeaturesSequence, "call_000_WhereUnset", STANDIN_METHOD(WhereState<3>, attribute_name),
                 "FeaturesSequence(String)"},
                {cls::VectorLayer, "call_000_NearestTo", STANDIN_METHOD(NearestTo, x, y), "Feature(Double, Double)"},
                {cls::VectorLayer, "call_001_NearestTo", STANDIN_METHOD(NearestToPoint, point), "Feature(IPoint)"});
