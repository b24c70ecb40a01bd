// Entries that do the least work, for bench/: with TARNEX_STANDIN_BENCH=1 they replace the generated
// entries and the enumerable adapters the benchmark calls, so that it measures the binding rather than
// the stand-in's log and item store. Each call counts (standin_bench_calls), and none writes to the log:
// the benchmark checks by both that what it times reaches these entries and no other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/entry.h"
#include "core/held.h"
#include "core/python_tables.h"
#include "core/refusals.h"
#include "gen/entry_sigs.h"

using standin::rt;

namespace {

// The GeoJSON driver's own getter and method, which its wrapper reaches before FileDriver's.
constexpr const char* EXCHANGE_HOST = "Tarnex.WrpGen.Interop.ExchangeHost";
constexpr const char* ENUMERABLE = "Tarnex.WrpGen.Interop.SiApiEnumerable";
constexpr const char* ENUMERATOR = "Tarnex.WrpGen.Interop.SiApiEnumerator";
constexpr const char* COLLECTION = "Tarnex.WrpGen.Interop.SiApiCntCollection";
constexpr const char* LIST = "Tarnex.WrpGen.Interop.SiApiCntList";
// The generic adapters of doubles (bench/bench_generic.py).
constexpr const char* DOUBLES_ENUMERABLE = "Tarnex.WrpGen.Generic.SiApiEnumerable_1BA766B5";
constexpr const char* DOUBLES_ENUMERATOR = "Tarnex.WrpGen.Generic.SiApiEnumerator_1BA766B5";
constexpr const char* DOUBLES_COLLECTION = "Tarnex.WrpGen.Generic.SiApiCntReadOnlyCollection_1BA766B5";
constexpr const char* DOUBLES_LIST = "Tarnex.WrpGen.Generic.SiApiCntReadOnlyList_1BA766B5";
// The generic list of Int32s (bench/bench_generic_collections.py).
constexpr const char* INTS_ENUMERABLE = "Tarnex.WrpGen.Generic.SiApiEnumerable_A4A29720";
constexpr const char* INTS_ENUMERATOR = "Tarnex.WrpGen.Generic.SiApiEnumerator_A4A29720";
constexpr const char* INTS_LIST = "Tarnex.WrpGen.Generic.SiApiList_A4A29720";

uint64_t calls = 0;  // calls of the entries below; the GIL serialises them

int32_t get_CanCreateLayers(void*) { return ++calls, 1; }
int32_t call_000_SupportsSpatialReferenceSystem(void*, void*) { return ++calls, 1; }
void* call_000_OpenLayer(void*, const PyStringArg*) { return ++calls, nullptr; }  // the lent text is not read
void* call_003_OpenLayer(void*, void*, void*) { return ++calls, nullptr; }
// The release of what the timed members hand out (enumerators), without the call line.
void FreeInstance(void* handle) {
    ++calls;
    standin::Held(handle).reset();
}

// A group of one-parameter overloads: the Boolean overload is its first attempt, the Int64 overload its
// fourth, after Boolean, Int16 and Int32; both make their result alike, so that the pair times the attempts.
// The write table's int builder, looked up once the tables are handed over (at the first call).
PyObject* write_long(int32_t value) {
    static auto write = standin::entry<PyClbkWrite_Long>(standin::static_table(PyStaticTable_Write), PyWriteEntry_Long);
    return write(value);
}

PyObject* call_000_GetBytes(void*, bool) { return ++calls, write_long(0); }
PyObject* call_003_GetBytes(void*, long long) { return ++calls, write_long(0); }

static_assert(std::is_same_v<decltype(&FreeInstance), ExH_FreeInstance>);

// An enumerator walks positions only: the benchmark fills its lists with 0..n-1, so position i is item i,
// handed over through the write table as a managed Int32 would be. Cursors live here, not in properties,
// so that a step costs no lookup by name.
struct Cursor {
    void* enumerator;
    int32_t next;
    int32_t count;
};
std::vector<Cursor> cursors;  // the enumerators being walked, newest last; the GIL serialises them

int GetEnumerator(void* h, PyObjectOutArg* out) {
    ++calls;
    standin::Held e(rt->new_object("Tarnex.Standin.Enumerator"));
    cursors.push_back({e.get(), 0, rt->item_count(h)});
    standin::hand_out(out, std::move(e));
    return 0;
}

/// One step of `e`: 0 with the position, 1 at the end (the cursor dropped), 2 after throwing.
int step(void* e, int32_t* position) {
    ++calls;
    for (size_t i = cursors.size(); i-- > 0;) {
        Cursor& c = cursors[i];
        if (c.enumerator != e)
            continue;
        if (c.next >= c.count) {
            cursors.erase(cursors.begin() + static_cast<std::ptrdiff_t>(i));
            return 1;
        }
        *position = c.next++;
        return 0;
    }
    standin::refuse(standin::refusal::NOT_BENCHMARK_ENUMERATOR);
    return 2;
}

int MoveNext(void* e, PyObject** out) {
    int32_t position = 0;
    int status = step(e, &position);
    if (status == 0)
        *out = write_long(position);
    return status != 0 ? status : *out ? 0 : 2;
}

static_assert(std::is_same_v<decltype(&GetEnumerator), SiIterable_GetEnumerator>);
static_assert(std::is_same_v<decltype(&MoveNext), SiIter_MoveNext>);

/// The item count of the last collection asked (the benchmark reads one collection at a time).
int32_t count_of(void* h) {
    static void* last = nullptr;
    static int32_t count = 0;
    if (h != last) {
        last = h;
        count = rt->item_count(h);
    }
    return count;
}

// Indexed reads hand out the index: the item the benchmark stored there.
int32_t SqLength(void* h) { return ++calls, count_of(h); }
int32_t SqGetItem(void* h, int32_t i, PyObject** out) {
    ++calls;
    if (i < 0 || i >= count_of(h))
        return 2;
    *out = write_long(i);
    return *out ? 0 : -1;
}
PyObject* SqGetItemNoCheck(void*, int32_t i) { return ++calls, write_long(i); }

// The same over doubles and Int32s, which cross as plain values.
template <typename T>
int MoveNextValue(void* e, T* out) {
    int32_t position = 0;
    int status = step(e, &position);
    if (status == 0)
        *out = static_cast<T>(position);
    return status;
}
template <typename T>
int32_t SqGetItemValue(void* h, int32_t i, T* out) {
    ++calls;
    if (i < 0 || i >= count_of(h))
        return 2;
    *out = static_cast<T>(i);
    return 0;
}
template <typename T>
T SqGetItemNoCheckValue(void*, int32_t i) { return ++calls, static_cast<T>(i); }

// Writes and appends of the generic list of Int32s store nothing: the reads above give the positions.
int32_t SqSetItemInt(void* h, int32_t i, int32_t) { return ++calls, i < 0 || i >= count_of(h) ? 2 : 0; }
int32_t SqSetItemNoChekInt(void*, int32_t, int32_t) { return ++calls, 0; }
int32_t AddInt(void*, int32_t) { return ++calls, 0; }

static_assert(std::is_same_v<decltype(&SqLength), SiCol_Length>);
static_assert(std::is_same_v<decltype(&SqGetItem), SiList_GetItem>);
static_assert(std::is_same_v<decltype(&SqGetItemNoCheck), SiList_GetItemNoCheck>);

STANDIN_ENTRY_LIST(bench_defs,
    {cls::FileDriver, "get_CanCreateLayers", STANDIN_FN(get_CanCreateLayers), "Boolean"},
    {cls::FileDriver, "call_000_SupportsSpatialReferenceSystem",
     STANDIN_FN(call_000_SupportsSpatialReferenceSystem, spatial_reference_system), "Boolean(SpatialReferenceSystem)"},
    {cls::FileDriver, "call_000_OpenLayer", STANDIN_FN(call_000_OpenLayer, path), "VectorLayer(String)"},
    {cls::FileDriver, "call_003_OpenLayer", STANDIN_FN(call_003_OpenLayer, path, options),
     "VectorLayer(AbstractPath, DriverOptions)"},
    {cls::Formats_GeoJson_GeoJsonDriver, "get_CanCreateLayers", STANDIN_FN(get_CanCreateLayers), "Boolean"},
    {cls::Formats_GeoJson_GeoJsonDriver, "call_000_SupportsSpatialReferenceSystem",
     STANDIN_FN(call_000_SupportsSpatialReferenceSystem, spatial_reference_system), "Boolean(SpatialReferenceSystem)"},
    {EXCHANGE_HOST, "FreeInstance", STANDIN_FN(FreeInstance)},
    {cls::Common_BinaryConverter, "call_000_GetBytes", STANDIN_FN(call_000_GetBytes, value), "Byte[](Boolean)"},
    {cls::Common_BinaryConverter, "call_003_GetBytes", STANDIN_FN(call_003_GetBytes, value), "Byte[](Int64)"},
    {ENUMERABLE, "GetEnumerator", STANDIN_FN(GetEnumerator)},
    {ENUMERATOR, "MoveNext", STANDIN_FN(MoveNext)},
    {COLLECTION, "SqLength", STANDIN_FN(SqLength)},
    {LIST, "SqGetItem", STANDIN_FN(SqGetItem)},
    {LIST, "SqGetItemNoCheck", STANDIN_FN(SqGetItemNoCheck)},
    {DOUBLES_ENUMERABLE, "GetEnumerator", STANDIN_FN(GetEnumerator)},
    {DOUBLES_ENUMERATOR, "MoveNext", STANDIN_FN(MoveNextValue<double>)},
    {DOUBLES_COLLECTION, "SqLength", STANDIN_FN(SqLength)},
    {DOUBLES_LIST, "SqGetItem", STANDIN_FN(SqGetItemValue<double>)},
    {DOUBLES_LIST, "SqGetItemNoCheck", STANDIN_FN(SqGetItemNoCheckValue<double>)},
    {INTS_ENUMERABLE, "GetEnumerator", STANDIN_FN(GetEnumerator)},
    {INTS_ENUMERATOR, "MoveNext", STANDIN_FN(MoveNextValue<int32_t>)},
    {INTS_LIST, "SqLength", STANDIN_FN(SqLength)},
    {INTS_LIST, "SqGetItem", STANDIN_FN(SqGetItemValue<int32_t>)},
    {INTS_LIST, "SqGetItemNoCheck", STANDIN_FN(SqGetItemNoCheckValue<int32_t>)},
    {INTS_LIST, "SqSetItem", STANDIN_FN(SqSetItemInt)},
    {INTS_LIST, "SqSetItemNoChek", STANDIN_FN(SqSetItemNoChekInt)},
    {INTS_LIST, "Add", STANDIN_FN(AddInt)});

// Listed from a hook, which runs after every static list: these come last and replace hand-written
// entries too, whatever order the files are linked in.
void register_bench_entries() {
    if (!std::getenv("TARNEX_STANDIN_BENCH"))
        return;
    new standin::EntryList(bench_defs, sizeof bench_defs / sizeof bench_defs[0]);
}

}  // namespace

STANDIN_HAND_INIT(bench, register_bench_entries);

/// How many times the bench entries have been called in this process.
extern "C" STANDIN_EXPORT uint64_t standin_bench_calls() { return calls; }
