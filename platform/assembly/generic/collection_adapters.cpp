// Tarnex.WrpGen.Interop.SiApi{Disposable,Enumerator,Enumerable,CntCollection,CntList,Array,ArrayList,
// CollectionBase,ReadOnlyCollectionBase}: the predefined adapters over real in-memory managed collections.
//
// A collection keeps its elements as the runtime's items (boxed values or object references; null for None).
// Elements arrive as object variants and are read through the module's value tables; they leave as Python
// objects made through the write table (wrapped objects through the type-object entry). Enumerators are
// objects of "Tarnex.Standin.Enumerator" over a collection, live like .NET's.
//
// Test objects steer the adapters with behaviours (standin_set_behaviour):
//   count=<n>          SqLength reports n whatever the items
//   decline_bulk       SqInplaceConcat and MpSetItems leave the work to the module (result 0)
//   enumerator_null    GetEnumerator gives a null handle
//   assignable=0       btp_IsAssignable answers no for this object
//   cast=<code>        btp_CastTo / btp_CastAs answer <code> with a new handle of the object
//   cast_null          ... answer 1 with a null handle;  cast_fail: throw, -1
//   reinterpret_null   btp_ReInterpretObj gives null;  reinterpret_fail: throw, 0

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/held.h"
#include "core/python_tables.h"
#include "core/object_values.h"
#include "core/properties.h"
#include "core/refusals.h"
#include "core/adapters.h"
#include "numbers.h"

using standin::Held;
using standin::rt;

namespace {

// These names are arrays rather than plain literals because the templates below take them as
// `const char*` arguments, and C++ allows a named static array there but no string literal. Code
// under a template may therefore compare C with one of them by address.
constexpr char kDisposable[] = "Tarnex.WrpGen.Interop.SiApiDisposable";
constexpr char kEnumerator[] = "Tarnex.WrpGen.Interop.SiApiEnumerator";
constexpr char kEnumerable[] = "Tarnex.WrpGen.Interop.SiApiEnumerable";
constexpr char kCollection[] = "Tarnex.WrpGen.Interop.SiApiCntCollection";
constexpr char kList[] = "Tarnex.WrpGen.Interop.SiApiCntList";
constexpr char kArray[] = "Tarnex.WrpGen.Interop.SiApiArray";
constexpr char kArrayList[] = "Tarnex.WrpGen.Interop.SiApiArrayList";
constexpr char kColBase[] = "Tarnex.WrpGen.Interop.SiApiCollectionBase";
constexpr char kRoColBase[] = "Tarnex.WrpGen.Interop.SiApiReadOnlyCollectionBase";

// The objects GetEnumerator makes carry this type name; MoveNext finds its state in their
// properties Source and Position.
constexpr const char* ENUMERATOR_TYPE = "Tarnex.Standin.Enumerator";

/// The managed type each adapter stands for.
const char* target_type(const char* cls) {
    // The names are matched by content, so a class name from elsewhere with the same text finds
    // its row too. A new adapter that uses the btp templates needs a row here, or it is treated as
    // System.Object.
    static const std::pair<const char*, const char*> targets[] = {
        {kDisposable, "System.IDisposable"},          {kEnumerator, "System.Collections.IEnumerator"},
        {kEnumerable, "System.Collections.IEnumerable"}, {kCollection, "System.Collections.ICollection"},
        {kList, "System.Collections.IList"},          {kArray, "System.Array"},
        {kArrayList, "System.Collections.ArrayList"}, {kColBase, "System.Collections.CollectionBase"},
        {kRoColBase, "System.Collections.ReadOnlyCollectionBase"}};
    for (auto& t : targets)
        if (std::strcmp(t.first, cls) == 0)
            return t.second;
    return "System.Object";
}

/* ---- elements ------------------------------------------------------------------------------------ */

/// The readers of the value tables, by object type code (3 to 14).
const char* reader_for(int code) {
    // The order must follow the type codes, as the code less PyOTC_Str is the index: code 5 less 3
    // is 2, "bool". A code outside the range gives null, which element_of turns into a refusal.
    static const char* names[] = {"string", "bytes", "bool", "integer", "double", "decimal", "decimal_tuple",
                                  "datetime", "date", "time", "timespan", "guid"};
    return code >= PyOTC_Str && code <= PyOTC_Uuid ? names[code - PyOTC_Str] : nullptr;
}

/// A new handle for an element given as an object variant (null for None); false after raising.
bool element_of(const VariantArg* v, Held& out) {
    // None is a success that leaves `out` as it came, so callers pass a fresh Held and read null
    // as None. The return value alone tells None from a failure.
    if (!v || v->kind == PyOTC_None)
        return true;
    // For the two wrapper kinds `value` is an object handle; for the kinds handled further down it
    // is a Python object that a reader has to convert.
    if (v->kind == PyOTC_RefWrapper || v->kind == PyOTC_ValWrapper) {
        if (rt->check(v->value))
            return false;
        // The variant keeps its own handle, so `out` takes a duplicate that it can release by
        // itself.
        out = Held::dup(v->value);
        return true;
    }
    const char* reader = reader_for(v->kind);
    if (!reader) {
        standin::refuse(standin::refusal::ELEMENT_KIND_NOT_STORED);
        return false;
    }
    // A reader that gives null has failed: None was dealt with above, so null cannot mean an
    // element here.
    out.reset(rt->read_value(reader, static_cast<PyObject*>(v->value)));
    return bool(out);
}

/// The element as a new Python object; consumes the handle. NULL after raising.
PyObject* python_of(void* h) {
    if (!h) {
        return standin::object_api<PyClbk_GetNone>(PyObjApi_GetNone)();
    }
    // Owning the handle from here on releases it on the paths that do not pass it to the
    // type-object entry.
    Held owned(h);
    StandinValue v;
    // What unboxes is a plain value and leaves through the write table; an object that does not
    // unbox goes on to the type-object entry.
    if (rt->unbox(h, &v))
        return rt->write_value(owned.get());
    auto tpo = standin::entry<PyClbkWrite_Tpo>(standin::static_table(PyStaticTable_Write), PyWriteEntry_Tpo);
    // The type is asked for before the call below, because that call takes the handle away.
    int64_t type = rt->type_id(h);
    PyObject* result = tpo(owned.release(), type);  // takes the handle over
    if (!result)
        standin::fail_callback();
    return result;
}

/// Numbers compare by value whatever their box; texts by content; other objects by managed Equals.
int compare(void* a, void* b, bool* comparable) {
    *comparable = true;
    // Null equals null and sorts before everything else, and this counts as comparable, so Sort
    // accepts a list that holds None.
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    StandinValue x, y;
    if (rt->unbox(a, &x) && rt->unbox(b, &y)) {
        // A bool is not numeric here, so true beside the number 1 is not compared by value but
        // falls through to the managed Equals at the end.
        auto numeric = [](const StandinValue& v) {
            return v.kind == STANDIN_V_INT || v.kind == STANDIN_V_UINT || v.kind == STANDIN_V_DOUBLE;
        };
        auto number = [](const StandinValue& v) {
            return v.kind == STANDIN_V_DOUBLE ? v.f : v.kind == STANDIN_V_UINT ? double(v.u) : double(v.i);
        };
        if (numeric(x) && numeric(y)) {
            double p = number(x), q = number(y);
            return p < q ? -1 : p > q ? 1 : 0;
        }
        if (x.kind == STANDIN_V_TEXT && y.kind == STANDIN_V_TEXT) {
            // A null pointer is read as the empty text. The order goes by UTF-16 code unit and
            // knows no culture: "Z" (90) comes before "a" (97).
            std::u16string s(static_cast<const char16_t*>(x.ptr), x.ptr ? size_t(x.length) : 0);
            std::u16string t(static_cast<const char16_t*>(y.ptr), y.ptr ? size_t(y.length) : 0);
            return s.compare(t) < 0 ? -1 : s == t ? 0 : 1;
        }
        if (x.kind == STANDIN_V_BOOL && y.kind == STANDIN_V_BOOL)
            return int(x.i) - int(y.i);
    }
    *comparable = false;
    // For this pair there is no order: 0 means equal and 1 only means different. A caller that
    // needs an order must look at `comparable` first, as Sort does.
    return rt->equals(a, b) ? 0 : 1;
}

// Equality is all that is wanted here, so the flag is dropped: two objects without an order can
// still be the same.
bool same(void* a, void* b) {
    bool comparable;
    return compare(a, b, &comparable) == 0;
}

// Only SqLength asks here; the other methods ask the runtime itself. With count=7 on a list of
// two, the length reads 7 while index 2 is still out of range.
int32_t item_count(void* h) {
    const char* fixed = rt->behaviour(h, "count");
    return fixed ? standin::numbers::leading_integer(fixed) : rt->item_count(h);
}

// The handle the runtime writes into `v` passes to the Held, which releases it. A stored None
// comes back as another kind and gives a null Held.
Held item_at(void* h, int32_t i) {
    StandinValue v;
    rt->item_get(h, i, &v);
    return Held(v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr);
}

// The element is only lent: callers pass `get()` and their own Held still releases the handle
// afterwards.
void put(void* h, int32_t i, void* element) {
    StandinValue v = standin::handle_or_empty(element);
    rt->item_set(h, i, &v);
}

void insert_at(void* h, int32_t i, void* element) {
    StandinValue v = standin::handle_or_empty(element);
    rt->item_insert(h, i, &v);
}

// Holds a handle of every item as it stands now, so that a caller can change the collection while
// it walks the copy. It goes by the runtime's count, not by the one a test object may pretend to
// have.
standin::ChargedVector<Held> snapshot(void* h) {
    standin::ChargedVector<Held> items;
    int32_t n = rt->item_count(h);
    for (int32_t i = 0; i < n; ++i)
        items.push_back(item_at(h, i));
    return items;
}

/// Whether a source handed over whole is a managed collection this adapter can read itself.
bool bulk_source(void* target, const VariantArg* source) {
    // The tests run in this order because is_a needs a handle. False makes the callers answer 0,
    // which tells the module to go through the elements itself.
    return source && source->value && !rt->behaviour(target, "decline_bulk") &&
           rt->is_a(source->value, "System.Collections.ICollection");
}

/* ---- btp entries, shared by every adapter -------------------------------------------------------- */

/// The test object's own answer, else whether it is of the adapter's type.
int assignable(const char* cls, void* h) {
    // Null is an instance of no type and answers 0 here, although cast below lets null through.
    if (!h)
        return 0;
    const char* answer = rt->behaviour(h, "assignable");
    return answer ? standin::numbers::leading_integer(answer) : rt->is_a(h, target_type(cls));
}

template <const char* C>
int IsAssignableVar(const VariantArg* object) {
    // A missing variant counts as a null object and so gives 0.
    return assignable(C, object ? object->value : nullptr);
}

template <const char* C>
int IsAssignableObj(void* h) {
    return assignable(C, h);
}

template <const char* C>
int TypeOf(void** out) {
    // The type object is reached through an instance, so a throwaway one is made; the Held
    // releases it on return.
    Held probe(rt->new_object(target_type(C)));
    *out = rt->type_object(probe.get());
    return 1;
}

template <const char* C>
int cast(const VariantArg* source, void** out) {
    void* h = source ? source->value : nullptr;
    // Null is settled first, since the calls below ask the runtime about the handle.
    if (!h) {
        *out = nullptr;
        return 1;  // a null reference casts to anything
    }
    if (rt->check(h))
        return -1;
    // The failing and null answers come before `cast`, so an object with several of these
    // behaviours fails first, then gives null, and only then uses its code.
    if (rt->behaviour(h, "cast_fail")) {
        standin::refuse(standin::refusal::CAST_REFUSED_TEST_OBJECT);
        return -1;
    }
    if (rt->behaviour(h, "cast_null")) {
        *out = nullptr;
        return 1;
    }
    const char* code = rt->behaviour(h, "cast");
    // A code set by the test replaces the type test: with cast=5 an object of an unrelated type
    // still gives a new handle and the result 5. Without a code an unrelated type gives 0.
    if (!code && !rt->is_a(h, target_type(C)))
        return 0;
    *out = standin::Held::dup(h).release();
    return code ? standin::numbers::leading_integer(code) : 1;
}

// CastTo and CastAs share one body, so a type that does not fit answers 0 from both, with no error
// raised here; -1 is kept for refusals.
template <const char* C>
int CastTo(const VariantArg* source, void** out) {
    return cast<C>(source, out);
}

template <const char* C>
int CastAs(const VariantArg* source, void** out) {
    return cast<C>(source, out);
}

// No type is tested: the caller gets a new handle of the same object, which it has to release. The
// 0 goes with a raised refusal, while a null handle comes with 1.
int ReInterpretObj(void* h, void** out) {
    if (rt->behaviour(h, "reinterpret_fail")) {
        standin::refuse(standin::refusal::REINTERPRETATION_REFUSED_TEST_OBJECT);
        return 0;
    }
    *out = rt->behaviour(h, "reinterpret_null") ? nullptr : standin::Held::dup(h).release();
    return 1;
}

template <const char* C>
void* CreateInstance(void* source) {
    // The refusal is raised only where standin::head answers false; the result is null either way.
    if (!standin::head(C, "CreateInstance", source))
        standin::refuse(standin::refusal::ENTRY_NEVER_CALLED);
    return nullptr;
}

/* ---- enumerables and enumerators ------------------------------------------------------------------- */

int GetEnumerator(void* h, PyObjectOutArg* out) {
    // The output is emptied first, so the enumerator_null return and a failure further down leave
    // null in it.
    hand_out(out, Held());
    if (rt->behaviour(h, "enumerator_null"))
        return 0;
    Held e(rt->new_object(ENUMERATOR_TYPE));
    // The enumerator refers to the collection itself, not to a copy, so MoveNext sees items added
    // after this call.
    StandinValue source = standin::handle_or_empty(h);
    rt->set_prop(e.get(), "Source", &source);
    // The position is that of the last item given, so -1 stands before the first: MoveNext adds
    // one and starts at 0.
    standin::set_int(e.get(), "Position", -1);
    hand_out(out, std::move(e));
    return 0;
}

// The result is 0 with an item in `out`, 1 at the end, and 2 after raising.
int MoveNext(void* h, PyObject** out) {
    StandinValue source, position;
    rt->get_prop(h, "Source", &source);
    rt->get_prop(h, "Position", &position);
    Held collection(source.kind == STANDIN_V_HANDLE ? const_cast<void*>(source.ptr) : nullptr);
    if (!collection) {
        standin::refuse(standin::refusal::ENUMERATOR_WITHOUT_COLLECTION);
        return 2;
    }
    int32_t next = static_cast<int32_t>(position.i) + 1;
    // The position is not moved at the end. With three items and position 2 the next index 3 gives
    // 1; if a fourth item is then added, the following call gives it.
    if (next >= rt->item_count(collection.get()))
        return 1;  // stays at the end
    position.i = next;
    // The new position is stored before the item is converted, so a failed conversion does not
    // make the next call try the same item again.
    rt->set_prop(h, "Position", &position);
    PyObject* item = python_of(item_at(collection.get(), next).release());
    if (!item)
        return 2;
    *out = item;
    return 0;
}

/* ---- collections ------------------------------------------------------------------------------------ */

int32_t SqLength(void* h) {
    return item_count(h);
}

int32_t SqContains(void* h, VariantArg* value) {
    Held wanted;
    // A value that cannot be read answers 0 like one that is not found; the error raised by
    // element_of is what tells them apart.
    if (!element_of(value, wanted))
        return 0;
    for (const Held& item : snapshot(h))
        if (same(item.get(), wanted.get()))
            return 1;
    return 0;
}

int32_t CountOf(void* h, VariantArg* value) {
    Held wanted;
    if (!element_of(value, wanted))
        return 0;
    int32_t n = 0;
    // Equality is that of compare, so an integer 1 and a double 1.0 count as the same value.
    for (const Held& item : snapshot(h))
        n += same(item.get(), wanted.get()) ? 1 : 0;
    return n;
}

/* ---- lists, arrays and array lists ----------------------------------------------------------------------- */

int32_t SqGetItem(void* h, int32_t i, PyObject** out) {
    // The 2 reports an index out of range without raising here, while -1 means the conversion
    // failed and has raised. A negative index is not counted from the end: -1 is out of range.
    if (i < 0 || i >= rt->item_count(h))
        return 2;
    PyObject* item = python_of(item_at(h, i).release());
    if (!item)
        return -1;
    *out = item;
    return 0;
}

PyObject* SqGetItemNoCheck(void* h, int32_t i) {
    // The index is tested here in spite of the name. This form has no result code to report it
    // with, so it raises the error itself and returns null.
    if (i < 0 || i >= rt->item_count(h)) {
        standin::index_out_of_range();
        return nullptr;
    }
    return python_of(item_at(h, i).release());
}

int32_t SqSetItem(void* h, int32_t i, VariantArg* value) {
    Held element;
    // The value is read before the index is tested, so with both wrong the answer is -1 for the
    // value and not 2 for the index.
    if (!element_of(value, element))
        return -1;
    if (i < 0 || i >= rt->item_count(h))
        return 2;
    put(h, i, element.get());
    return 0;
}

void SqSetItemNoCheck(void* h, int32_t i, VariantArg* value) {
    Held element;
    if (!element_of(value, element))
        return;
    // With no result to return, a wrong index is raised as an error and the list stays as it was.
    if (i < 0 || i >= rt->item_count(h))
        standin::index_out_of_range();
    else
        put(h, i, element.get());
}

constexpr char kNoCheck[] = "SqSetItemNoCheck";
constexpr char kNoChek[] = "SqSetItemNoChek";

void Add(void* h, VariantArg* value) {
    Held element;
    if (!element_of(value, element))
        return;
    // Inserting at the count, one past the last item, appends.
    insert_at(h, rt->item_count(h), element.get());
}

void Insert(void* h, int32_t i, VariantArg* value) {
    Held element;
    if (!element_of(value, element))
        return;
    int32_t n = rt->item_count(h);  // positions as list.insert takes them
    // With three items, -1 becomes 2 and inserts before the last, -9 becomes -6 and is raised to
    // 0, and 10 is cut to 3 and appends. No index is refused.
    if (i < 0)
        i = std::max(0, i + n);
    insert_at(h, std::min(i, n), element.get());
}

int32_t Remove(void* h, VariantArg* value) {
    Held wanted;
    if (!element_of(value, wanted))
        return 0;
    int32_t n = rt->item_count(h);
    for (int32_t i = 0; i < n; ++i) {
        // Only the first match goes. Returning at once also matters because `n` no longer holds
        // after the erase.
        if (same(item_at(h, i).get(), wanted.get())) {
            rt->item_erase(h, i);
            return 1;
        }
    }
    return 0;
}

int32_t RemoveAt(void* h, int32_t i) {
    // The range is left to the runtime: an erase that answers false becomes 2, the same code the
    // other methods use for a wrong index.
    return rt->item_erase(h, i) ? 0 : 2;
}

int32_t Pop(void* h, int32_t nargs, int32_t i, PyObject** out) {
    int32_t n = rt->item_count(h);
    // An empty list has a code of its own, 1, tested before the index so that it is not reported
    // as out of range.
    if (n == 0)
        return 1;
    // Without an argument the last item is taken and `i` is ignored. With four items, -1 becomes
    // 3, while -5 becomes -1 and answers 2.
    int32_t at = nargs == 0 ? n - 1 : (i < 0 ? i + n : i);
    if (at < 0 || at >= n)
        return 2;
    // The handle is taken before the erase, so the item outlives its place in the list until it is
    // converted.
    Held item = item_at(h, at);
    rt->item_erase(h, at);
    PyObject* result = python_of(item.release());
    if (!result)
        return -1;
    *out = result;
    return 0;
}

// One per class, though its body reads no class: as_listed writes the call line of a function's listing, and
// each class's repeat clears through the Clear listed under that class.
template <const char* C>
void Clear(void* h) {
    // Going from the end, no remaining item changes its index, and the count is read afresh each
    // time round.
    while (rt->item_count(h) > 0)
        rt->item_erase(h, rt->item_count(h) - 1);
}

int32_t SqInplaceConcat(void* h, VariantArg* source) {
    if (!bulk_source(h, source))
        return 0;
    // The copy is what lets a list be added to itself: [a, b] gets two more items and ends as [a,
    // b, a, b], instead of chasing its own growing end.
    for (Held& item : snapshot(source->value))
        insert_at(h, rt->item_count(h), item.get());
    return 1;
}

template <const char* C>
void SqInplaceRepeat(void* h, int32_t count) {
    // The items are copied before anything is added, so each round appends the original ones only.
    standin::ChargedVector<Held> items = snapshot(h);
    // A count of zero or less empties the list, and the loop below then does not run. The size
    // check is needed only where the list would grow.
    if (count <= 0)
        standin::as_listed<Clear<C>>(h);
    else if (!standin::repeatable(int64_t(items.size()), count))
        return;
    // The list already holds the first copy, so the rounds start at 1: [a, b] with count 3 gets
    // two rounds and has six items. A count of 1 changes nothing.
    for (int32_t k = 1; k < count && !items.empty(); ++k)  // an empty list stays empty at once
        for (Held& item : items)
            insert_at(h, rt->item_count(h), item.get());
}

int32_t MpSetItems(void* h, VariantArg* source, int32_t start, int32_t m, int32_t step) {
    if (!bulk_source(h, source))
        return 0;
    // The copy allows the source to be the target. Writing [1, 2, 3] over itself from index 2 by
    // step -1 gives [3, 2, 1]; reading live, the last read would meet the 1 already written there.
    standin::ChargedVector<Held> items = snapshot(source->value);
    // The slice has exactly `m` places. A source of another length is left to the module, before
    // anything is written.
    if (static_cast<int32_t>(items.size()) != m)
        return 0;
    // Start 8 with step -2 and three items writes the indices 8, 6 and 4.
    for (int32_t j = 0; j < m; ++j)
        put(h, start + j * step, items[j].get());
    return 1;
}

/// Removes m items from start going by step (never positive); the array list takes a contiguous range
/// (step -1) by its lowest index.
template <const char* C>
void MpRemoveItems(void* h, int32_t start, int32_t m, int32_t step) {
    if (step > 0) {
        standin::refuse(standin::refusal::STEP_NOT_POSITIVE);
        return;
    }
    // The comparison is by address, which holds because C is the very array this template was
    // instantiated with; another array of the same text would not match.
    standin::adapters::remove_items(h, start, m, step, C == kArrayList);
}

void Reverse(void* h) {
    // Without the copy the second half would read places the first half has already overwritten.
    standin::ChargedVector<Held> items = snapshot(h);
    for (size_t i = 0; i < items.size(); ++i)
        put(h, static_cast<int32_t>(i), items[items.size() - 1 - i].get());
}

void Sort(void* h, int32_t reverse) {
    // The sort works on a copy, and the list is written only after every comparison made has
    // proved comparable. On failure the list keeps its order.
    standin::ChargedVector<Held> items = snapshot(h);
    bool comparable = true;
    std::stable_sort(items.begin(), items.end(), [&](const Held& a, const Held& b) {
        bool ok;
        int c = compare(a.get(), b.get(), &ok);
        comparable = comparable && ok;
        // Turning the test round, rather than reversing the sorted result, keeps equal items in
        // their first order: [1, 1.0, 2] sorted in reverse is [2, 1, 1.0].
        return reverse ? c > 0 : c < 0;
    });
    if (!comparable) {
        standin::comparison_failed();
        return;
    }
    for (size_t i = 0; i < items.size(); ++i)
        put(h, static_cast<int32_t>(i), items[i].get());
}

int32_t IndexBy(void* h, int32_t start_given, int32_t start, int32_t stop_given, int32_t stop, VariantArg* value) {
    Held wanted;
    // The result is -1 both for a value that cannot be read, with the error raised, and for one
    // that is not found, with none raised here.
    if (!element_of(value, wanted))
        return -1;
    int32_t n = rt->item_count(h);  // the bounds as list.index takes them
    // With five items a start of -2 becomes 3, -9 becomes 0, and a stop of 9 becomes 5. A start at
    // or past the stop leaves nothing to search and gives -1.
    auto clamp = [n](int32_t i) { return i < 0 ? std::max(0, i + n) : std::min(i, n); };
    // The flags decide, not the numbers: a stop of 0 that was given means an empty range, while
    // one not given means the end of the list.
    int32_t from = start_given ? clamp(start) : 0;
    int32_t to = stop_given ? clamp(stop) : n;
    for (int32_t i = from; i < to; ++i)
        if (same(item_at(h, i).get(), wanted.get()))
            return i;
    return -1;
}

void EnsureCapacity(void* h, int32_t count) {
    StandinValue capacity{};
    capacity.kind = STANDIN_V_INT;
    // The count is the room wanted beyond the present items: ten items and a count of 5 set
    // Capacity to 15. The sum is made in 64 bits, so it cannot overflow.
    capacity.i = rt->item_count(h) + static_cast<int64_t>(count);
    rt->set_prop(h, "Capacity", &capacity);
}

// These hold the functions to the pointer types of the adapter interface: a parameter or result
// changed on one side alone stops the build here.
static_assert(std::is_same_v<decltype(&MoveNext), SiIter_MoveNext>);
static_assert(std::is_same_v<decltype(&GetEnumerator), SiIterable_GetEnumerator>);
static_assert(std::is_same_v<decltype(&SqLength), SiCol_Length>);
static_assert(std::is_same_v<decltype(&SqContains), SiCol_Search>);
static_assert(std::is_same_v<decltype(&SqGetItem), SiList_GetItem>);
static_assert(std::is_same_v<decltype(&SqGetItemNoCheck), SiList_GetItemNoCheck>);
static_assert(std::is_same_v<decltype(&SqSetItem), SiList_SetItem>);
static_assert(std::is_same_v<decltype(&SqSetItemNoCheck), SiList_SetItemNoCheck>);
static_assert(std::is_same_v<decltype(&Add), SiList_Add>);
static_assert(std::is_same_v<decltype(&Insert), SiList_Insert>);
static_assert(std::is_same_v<decltype(&Remove), SiList_Remove>);
static_assert(std::is_same_v<decltype(&RemoveAt), SiList_RemoveAt>);
static_assert(std::is_same_v<decltype(&Pop), SiList_Pop>);
// One instantiation stands for the others, since C appears in no parameter or result type.
static_assert(std::is_same_v<decltype(&Clear<kList>), SiList_Action>);
static_assert(std::is_same_v<decltype(&SqInplaceConcat), SiList_InplaceConcat>);
static_assert(std::is_same_v<decltype(&SqInplaceRepeat<kList>), SiList_Count>);
static_assert(std::is_same_v<decltype(&MpSetItems), SiList_SetItems>);
static_assert(std::is_same_v<decltype(&MpRemoveItems<kList>), SiList_RemoveItems>);
static_assert(std::is_same_v<decltype(&Sort), SiList_Sort>);
static_assert(std::is_same_v<decltype(&IndexBy), SiList_IndexBy>);
static_assert(std::is_same_v<decltype(&EnsureCapacity), SiList_Count>);
static_assert(std::is_same_v<decltype(&CreateInstance<kList>), SiCol_CreateInstance>);
static_assert(std::is_same_v<decltype(&IsAssignableVar<kList>), Btp_IsAssignableVar>);
static_assert(std::is_same_v<decltype(&IsAssignableObj<kArray>), Btp_IsAssignableObj>);
static_assert(std::is_same_v<decltype(&TypeOf<kList>), Btp_TypeOf>);
static_assert(std::is_same_v<decltype(&CastTo<kList>), Btp_CastTo>);
static_assert(std::is_same_v<decltype(&CastAs<kList>), Btp_CastAsVar>);
static_assert(std::is_same_v<decltype(&ReInterpretObj), Btp_ReInterpretObj>);

}  // namespace

// The adapters of interfaces take the object to test as a variant. The -1 for the casts is the
// value cast itself returns after a refusal.
#define BTP_INTERFACE(C)                                             \
    {C, "btp_IsAssignable", STANDIN_CALL(IsAssignableVar<C>)},       \
        {C, "btp_TypeOf", STANDIN_CALL(TypeOf<C>)}, {C, "btp_CastTo", STANDIN_CALL_FAILING(-1, CastTo<C>)}, \
        {C, "btp_CastAs", STANDIN_CALL_FAILING(-1, CastAs<C>)}
// The adapters of classes take the object to test as a bare handle and have btp_ReInterpretObj
// besides; the other entries are those of the interfaces.
#define BTP_CLASS(C)                                                                        \
    {C, "btp_IsAssignable", STANDIN_CALL(IsAssignableObj<C>)},                              \
        {C, "btp_TypeOf", STANDIN_CALL(TypeOf<C>)}, {C, "btp_CastTo", STANDIN_CALL_FAILING(-1, CastTo<C>)}, \
        {C, "btp_ReInterpretObj", STANDIN_METHOD(ReInterpretObj)}, {C, "btp_CastAs", STANDIN_CALL_FAILING(-1, CastAs<C>)}
// The names differ by the kind of Python source, but all lead to the one CreateInstance of the
// class.
#define CREATE(C, name) {C, name, STANDIN_FN(CreateInstance<C>)}
#define E(form, C, name, fn) {C, name, STANDIN_HEADED(form, fn)}
// For functions that are templates over the class: it instantiates `fn` with the class it is
// listed under, where E takes the function as it is.
#define EC(form, C, name, fn) {C, name, STANDIN_HEADED(form, fn<C>)}

// Functions are found by class and entry name, so one body serves several classes. The value in a
// failing form is the method's own code for an error, such as 2 for MoveNext. kList has no length
// entry, which stands under kCollection, and kArray has none that would change its length.
// SqSetItemNoCheck is listed as SqSetItemNoChek for kArray and kArrayList, so the spelling depends
// on the class.
STANDIN_ENTRIES(collection_adapters,
    BTP_INTERFACE(kDisposable),
    {kEnumerator, "MoveNext", STANDIN_METHOD_FAILING(2, MoveNext)}, BTP_INTERFACE(kEnumerator),
    {kEnumerable, "GetEnumerator", STANDIN_METHOD_FAILING(-1, GetEnumerator)}, CREATE(kEnumerable, "CreateInstanceFromPyIterable"),
    BTP_INTERFACE(kEnumerable),
    E(method.failing(-1), kCollection, "SqLength", SqLength), E(method, kCollection, "SqContains", SqContains), E(method, kCollection, "CountOf", CountOf),
    CREATE(kCollection, "CreateInstanceFromPyList"), CREATE(kCollection, "CreateInstanceFromPyIterable"),
    BTP_INTERFACE(kCollection),
    E(method.failing(-1), kList, "SqGetItem", SqGetItem), E(method, kList, "SqGetItemNoCheck", SqGetItemNoCheck), E(method.failing(-1), kList, "SqSetItem", SqSetItem),
    {kList, "SqSetItemNoCheck", STANDIN_METHOD((SqSetItemNoCheck))}, E(method, kList, "Add", Add),
    E(method, kList, "Insert", Insert), E(method, kList, "Remove", Remove), E(method.failing(-1), kList, "RemoveAt", RemoveAt), E(method.failing(-1), kList, "Pop", Pop),
    EC(method, kList, "Clear", Clear), E(method, kList, "SqInplaceConcat", SqInplaceConcat),
    EC(method, kList, "SqInplaceRepeat", SqInplaceRepeat),
    E(method, kList, "MpSetItems", MpSetItems), EC(method, kList, "MpRemoveItems", MpRemoveItems), E(method, kList, "Reverse", Reverse),
    E(method, kList, "Sort", Sort), E(method.failing(-1), kList, "IndexBy", IndexBy), E(method, kList, "SqContains", SqContains),
    E(method, kList, "CountOf", CountOf),
    CREATE(kList, "CreateInstanceFromPyList"), CREATE(kList, "CreateInstanceFromPySequence"), BTP_INTERFACE(kList),
    E(method.failing(-1), kArray, "SqLength", SqLength), E(method, kArray, "SqContains", SqContains), E(method.failing(-1), kArray, "SqGetItem", SqGetItem),
    E(method, kArray, "SqGetItemNoCheck", SqGetItemNoCheck), E(method.failing(-1), kArray, "SqSetItem", SqSetItem),
    {kArray, "SqSetItemNoChek", STANDIN_METHOD((SqSetItemNoCheck))}, E(method, kArray, "MpSetItems", MpSetItems),
    E(method, kArray, "Reverse", Reverse), E(method, kArray, "Sort", Sort), E(method.failing(-1), kArray, "IndexBy", IndexBy),
    E(method, kArray, "CountOf", CountOf),
    CREATE(kArray, "CreateInstanceFromPyList"), CREATE(kArray, "CreateInstanceFromPySequence"), BTP_CLASS(kArray),
    E(method.failing(-1), kArrayList, "SqLength", SqLength), E(method, kArrayList, "Add", Add), E(method, kArrayList, "Remove", Remove),
    EC(method, kArrayList, "Clear", Clear), E(method, kArrayList, "SqContains", SqContains), E(method.failing(-1), kArrayList, "SqGetItem", SqGetItem),
    E(method, kArrayList, "SqGetItemNoCheck", SqGetItemNoCheck), E(method.failing(-1), kArrayList, "SqSetItem", SqSetItem),
    {kArrayList, "SqSetItemNoChek", STANDIN_METHOD((SqSetItemNoCheck))},
    E(method, kArrayList, "Insert", Insert), E(method.failing(-1), kArrayList, "RemoveAt", RemoveAt), E(method.failing(-1), kArrayList, "Pop", Pop),
    E(method, kArrayList, "SqInplaceConcat", SqInplaceConcat), EC(method, kArrayList, "SqInplaceRepeat", SqInplaceRepeat),
    E(method, kArrayList, "MpSetItems", MpSetItems), EC(method, kArrayList, "MpRemoveItems", MpRemoveItems),
    E(method, kArrayList, "Reverse", Reverse), E(method, kArrayList, "Sort", Sort), E(method.failing(-1), kArrayList, "IndexBy", IndexBy),
    E(method, kArrayList, "CountOf", CountOf), {kArrayList, "EnsureCapacity", STANDIN_METHOD(EnsureCapacity)},
    CREATE(kArrayList, "CreateInstanceFromPyList"), CREATE(kArrayList, "CreateInstanceFromPySequence"),
    BTP_CLASS(kArrayList),
    CREATE(kColBase, "CreateInstanceFromPyList"), CREATE(kColBase, "CreateInstanceFromPySequence"), BTP_CLASS(kColBase),
    CREATE(kRoColBase, "CreateInstanceFromPyList"), CREATE(kRoColBase, "CreateInstanceFromPySequence"),
    BTP_CLASS(kRoColBase));

// Opens element_of to other sources. `out` is written only on success, and the caller then owns
// the handle; a null handle with true stands for None.
bool standin::handle_of_variant(const VariantArg* value, void** out) {
    Held held;
    if (!element_of(value, held))
        return false;
    *out = held.release();
    return true;
}

// Takes over the handle, so the caller must not release it afterwards, even when the result is
// null.
PyObject* standin::python_of_handle(void* handle) {
    return python_of(handle);
}

// The sign of the result is an order only where `comparable` comes back true; otherwise it tells
// equal from different and no more.
int standin::compare_values(void* a, void* b, bool* comparable) {
    return compare(a, b, comparable);
}
