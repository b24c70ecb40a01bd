// The file geodatabase tables of the stand-in: tables and index files kept in memory by path; a table's
// fields a read-only list of descriptions, its rows its items. A row writer collects typed cells (int16,
// int32, floats, text, dates with their kind, GUIDs, bytes, shapes); adding it stores a row, and a row
// reader reads the cells of a row in order, telling a read of another type apart.
#include <cstring>
#include <string>
#include <type_traits>

#include "ascii.h"
#include "commonformats/common_formats_files.h"
#include "core/string_units.h"
#include "core/entry.h"
#include "core/refusals.h"
#include "core/adapters.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/object_values.h"

using standin::Held;
using standin::held_prop;
using standin::rt;
using standin::append;

namespace {

// The stand-in's own type of a row's cell, which no description names.
constexpr const char* CELL = "Tarnex.Terrava.Common.Formats.GdbTable.GdbTableFile+Cell";
enum Kind { NONE, INT16, INT32, FLOAT32, FLOAT64, TEXT, XML, DATE, GUID, BYTES, SHAPE, RASTER };
constexpr int32_t OBJECT_ID = 6, OFFSETS_IN_BLOCK = 1024;

int32_t count_of(void* h, const char* prop) {
    Held list = held_prop(h, prop);
    return list ? rt->item_count(list.get()) : 0;
}

/// Item `i` of `h` (its list property `prop`, when given), owned; none when there is none.
Held item(void* h, int32_t i, const char* prop = nullptr) {
    Held kept = prop ? held_prop(h, prop) : Held();
    void* list = prop ? kept.get() : h;
    return list && i >= 0 ? standin::held_item(list, i) : Held();
}

/* ---- table files ----------------------------------------------------------------------------------- */

void* create_table(const std::u16string& where) {
    Held h(rt->new_object(managed::Common_Formats_GdbTable_GdbTableFile));
    PyCollectionArg fields{0, {nullptr, 0}};
    standin::adapters::new_collection(managed::IReadOnlyList_Common_Formats_GdbTable_GdbFieldDescription, &fields);
    standin::set_handle(h.get(), "Fields", Held(fields.object.handle).get());
    standin::set_int(h.get(), "NextRowId", 1);
    standin::set_int(h.get(), "GdbTableVersion", 1);
    standin::files::keep("gdbtable", where, h.get());
    return h.release();
}

/// Reads the location a text path or a path object names; false after raising.
template <bool TEXT_PATH>
bool located(const void* path, std::u16string& where) {
    const PyStringArg* text = TEXT_PATH ? static_cast<const PyStringArg*>(path) : nullptr;
    void* object = TEXT_PATH ? nullptr : const_cast<void*>(path);
    return standin::files::location(text, object, where);
}

template <bool CREATE, bool TEXT_PATH>
void* OpenOrCreate(const void* path) {
    std::u16string where;
    if (!located<TEXT_PATH>(path, where))
        return nullptr;
    return CREATE ? create_table(where) : standin::files::find("gdbtable", where);
}

void* OpenText(const PyStringArg* p) { return OpenOrCreate<false, true>(p); }
void* OpenPath(void* p) { return OpenOrCreate<false, false>(p); }
void* CreateText(const PyStringArg* p) { return OpenOrCreate<true, true>(p); }
void* CreatePath(void* p) { return OpenOrCreate<true, false>(p); }

/// Why `name` is no valid field name, or empty: a letter first, then letters, digits and '_', 64 at most.
std::string invalid(const PyStringArg* name) {
    std::u16string units = standin::units_of(name);
    bool ok = name && name->length > 0 && units.size() <= 64;
    for (size_t i = 0; ok && i < units.size(); ++i) {
        char16_t c = units[i];
        ok = standin::ascii::is_alpha(c) || (i && (standin::ascii::is_digit(c) || c == u'_'));
    }
    return ok ? std::string() : "The field name '" + standin::utf8_of(units) + "' is not valid.";
}

bool has_field(void* h, const std::u16string& name) {
    for (int32_t i = 0;; ++i) {
        Held f = item(h, i, "Fields");
        if (!f)
            return false;
        bool kept = false;
        std::u16string field = standin::get_units(f.get(), "Name", &kept);
        if (kept && field == name)
            return true;
    }
}

/// The error output: a valid name leaves the output slot empty (no object at all), an invalid one gets
/// the reason as a new str.
int answer(const std::string& reason, PyObject** error) {
    *error = reason.empty() ? nullptr : standin::str_of(reason);
    return reason.empty();
}

int IsValidFieldName(const PyStringArg* name, const PyStringArg*, PyObject** error) {
    return answer(invalid(name), error);
}

int IsValidAndUnqiueFieldName(void* h, const PyStringArg* name, const PyStringArg*, PyObject** error) {
    std::string reason = invalid(name);
    std::u16string units = standin::units_of(name);
    if (reason.empty() && has_field(h, units))
        reason = "A field named '" + standin::utf8_of(units) + "' exists already.";
    return answer(reason, error);
}

int HasField(void* h, const PyStringArg* name) {
    return has_field(h, standin::units_of(name));
}

void AddField(void* h, void* field) {
    if (!field) {
        standin::null_argument("field");
        return;
    }
    append(held_prop(h, "Fields").get(), field);
    if (rt->is_a(field, managed::Common_Formats_GdbTable_GdbShapeFieldDescription))
        standin::set_handle(h, "ShapeField", field);
    else if (standin::get_int(field, "Type") == OBJECT_ID)
        standin::set_handle(h, "ObjectIdField", field);
    standin::set_bool(h, "IsDirty", true);
}

/// A new reader over the cells of row `row` of table `h`, from its first field.
void* reader_of(void* h, void* row) {
    Held r(rt->new_object(managed::Common_Formats_GdbTable_GdbTableRowReader));
    for (int32_t i = 0;; ++i) {
        Held cell = item(row, i);
        if (!cell)
            break;
        append(r.get(), cell.get());
    }
    standin::set_int(r.get(), "RowId", standin::get_int(row, "RowId"));
    standin::set_handle(r.get(), "Table", h);
    return r.release();
}

/// The index of the row with id `id`, or -1.
int32_t index_of_id(void* h, int32_t id) {
    for (int32_t i = 0;; ++i) {
        Held row = item(h, i);
        if (!row)
            return -1;
        if (standin::get_int(row.get(), "RowId") == id)
            return i;
    }
}

/// The row at `index` (by id, when `by_id`); null after raising ArgumentOutOfRangeException.
int32_t row_index(void* h, int32_t key, bool by_id) {
    int32_t i = by_id ? index_of_id(h, key) : key;
    if (i < 0 || i >= rt->item_count(h)) {
        standin::refuse(by_id ? standin::refusal::NO_ROW_WITH_ID : standin::refusal::ROW_INDEX_OUT_OF_RANGE);
        return -1;
    }
    return i;
}

template <bool BY_ID>
void* ReadRow(void* h, int32_t key) {
    int32_t i = row_index(h, key, BY_ID);
    Held row = i < 0 ? Held() : item(h, i);
    return row ? reader_of(h, row.get()) : nullptr;
}

template <bool BY_ID>
void DeleteRow(void* h, int32_t key) {
    int32_t i = row_index(h, key, BY_ID);
    if (i >= 0 && rt->item_erase(h, i))
        standin::set_bool(h, "IsDirty", true);
}

void* CreateRow(void* h) {
    Held w(rt->new_object(managed::Common_Formats_GdbTable_GdbTableRowWriter));
    standin::set_handle(w.get(), "Table", h);
    return w.release();
}

/// A stored row: the writer's cells, as a reader of the table whose cursor starts at the first field.
void* row_of(void* writer, int32_t id) {
    Held row(reader_of(nullptr, writer));
    standin::set_int(row.get(), "RowId", id);
    return row.release();
}

int32_t AddRow(void* h, void* writer) {
    if (rt->check(writer))
        return 0;
    int32_t id = standin::get_int(h, "NextRowId");
    append(h, Held(row_of(writer, id)).get());
    standin::set_int(h, "NextRowId", id + 1);
    standin::set_bool(h, "IsDirty", true);
    return id;
}

void UpdateRow(void* h, void* writer, int32_t index) {
    if (rt->check(writer))
        return;
    Held old = row_index(h, index, false) < 0 ? Held() : item(h, index);
    if (!old)
        return;
    Held row(row_of(writer, standin::get_int(old.get(), "RowId")));
    StandinValue v = standin::handle_value(row.get());
    rt->item_set(h, index, &v);
    row.reset();
    old.reset();
    standin::set_bool(h, "IsDirty", true);
}

int32_t Count(void* h) { return rt->item_count(h); }

/* ---- rows: a writer's cells, a reader's cursor ------------------------------------------------------ */

/// Appends a cell of `kind` holding `v` to the writer.
void cell(void* w, Kind kind, const StandinValue& v) {
    Held c(rt->new_object(CELL));
    rt->set_prop(c.get(), "V", &v);
    standin::set_int(c.get(), "K", kind);
    append(w, c.get());
}

void WriteNull(void* w) {
    cell(w, NONE, standin::value_of(STANDIN_V_EMPTY));
}

template <Kind KIND>
void WriteInt(void* w, int32_t x) {
    StandinValue v = standin::value_of(STANDIN_V_INT);
    v.i = x;
    cell(w, KIND, v);
}

template <Kind KIND, typename T>
void WriteFloat(void* w, T x) {
    StandinValue v = standin::value_of(STANDIN_V_DOUBLE);
    v.f = x;
    cell(w, KIND, v);
}

template <Kind KIND>
void WriteText(void* w, const PyStringArg* text) {
    StandinValue v = standin::value_of(STANDIN_V_PYSTR);
    v.ptr = text;
    cell(w, text && text->length >= 0 ? KIND : NONE, v);
}

void WriteDateTime(void* w, long long ticks) {
    StandinValue v = standin::value_of(STANDIN_V_RAW);
    v.length = 16;
    std::memcpy(v.raw, &ticks, 8);
    cell(w, DATE, v);
}

void WriteGuid(void* w, const uint8_t* guid) {
    StandinValue v = standin::value_of(STANDIN_V_RAW);
    v.length = 16;
    std::memcpy(v.raw, guid, 16);
    cell(w, GUID, v);
}

void WriteBinary(void* w, const PyBytesArg* bytes) {
    std::u16string units = standin::files::units_of_bytes(bytes);
    StandinValue v = standin::text_value(units);
    cell(w, bytes && bytes->length >= 0 ? BYTES : NONE, v);
}

void WriteShape(void* w, void* shape) {
    StandinValue v = standin::handle_value(shape);
    cell(w, shape ? SHAPE : NONE, v);
}

/// The next cell of the reader when it is of `kind` (NONE: any) or null; false after raising.
bool next(void* r, Kind kind, StandinValue* out, Kind* got) {
    if (rt->check(r))
        return false;
    int32_t at = standin::get_int(r, "At");
    Held c = item(r, at);
    if (!c) {
        standin::refuse(standin::refusal::NO_MORE_FIELDS);
        return false;
    }
    *got = static_cast<Kind>(standin::get_int(c.get(), "K"));
    rt->get_prop(c.get(), "V", out);
    c.reset();
    if (*got != NONE && kind != NONE && *got != kind) {
        Held dropped = standin::held_value(*out);
        standin::field_of_another_type(at);
        return false;
    }
    standin::set_int(r, "At", at + 1);
    return true;
}

void SkipField(void* r) {
    StandinValue v;
    Kind k;
    if (next(r, NONE, &v, &k))
        standin::held_value(v).reset();  // a skipped object is not kept
}

template <Kind KIND, typename T>
T ReadNumber(void* r) {
    StandinValue v;
    Kind k;
    if (!next(r, KIND, &v, &k) || k == NONE)
        return 0;
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(v.i);  // an integer cell holds an integer: a read of another type is refused above
    else
        return static_cast<T>(v.kind == STANDIN_V_DOUBLE ? v.f : v.i);
}

template <Kind KIND>
PyObject* ReadText(void* r) {
    StandinValue v;
    Kind k;
    if (!next(r, KIND, &v, &k))
        return nullptr;
    return k == NONE ? standin::none() : rt->str_utf16(static_cast<const char16_t*>(v.ptr), v.length);
}

template <Kind KIND, class Out>
void ReadRaw(void* r, Out* out) {
    StandinValue v;
    Kind k;
    std::memset(out, 0, 16);
    if (next(r, KIND, &v, &k) && k != NONE)
        std::memcpy(out, v.raw, 16);
}

PyObject* ReadBinary(void* r) {
    StandinValue v;
    Kind k;
    if (!next(r, BYTES, &v, &k))
        return nullptr;
    return k == NONE ? standin::none() : standin::files::bytes_of_units(static_cast<const char16_t*>(v.ptr), v.length);
}

void* ReadShape(void* r) {
    StandinValue v;
    Kind k;
    if (!next(r, SHAPE, &v, &k))
        return nullptr;
    return k == NONE ? nullptr : const_cast<void*>(v.ptr);
}

int has_field_at(void* r, const char*) {
    Held table = held_prop(r, "Table");
    int32_t fields = table ? count_of(table.get(), "Fields") : 0;
    return rt->is_a(r, managed::Common_Formats_GdbTable_GdbTableRowReader) ? standin::get_int(r, "At") < rt->item_count(r) : rt->item_count(r) < fields;
}
int ReaderHasField(void* r) { return has_field_at(r, cls::Common_Formats_GdbTable_GdbTableRowReader); }
int WriterHasField(void* w) { return has_field_at(w, cls::Common_Formats_GdbTable_GdbTableRowWriter); }

int IsFieldNull(void* r) {
    Held c = item(r, standin::get_int(r, "At"));
    return !c || standin::get_int(c.get(), "K") == NONE;
}

/// The description of the field at hand: the table's field at the reader's cursor, the writer's next.
void* FieldDescription(void* h, const char*) {
    Held table = held_prop(h, "Table");
    return table ? item(table.get(), rt->is_a(h, managed::Common_Formats_GdbTable_GdbTableRowReader) ? standin::get_int(h, "At") : rt->item_count(h), "Fields").release()
                 : nullptr;
}
void* ReaderField(void* r) { return FieldDescription(r, cls::Common_Formats_GdbTable_GdbTableRowReader); }
void* WriterField(void* w) { return FieldDescription(w, cls::Common_Formats_GdbTable_GdbTableRowWriter); }

/* ---- field descriptions ------------------------------------------------------------------------------ */

/// The type the constructor kept.
int32_t FieldType(void* h) {
    return standin::get_int(h, "Type");
}

uint32_t Width(void* h) {
    return static_cast<uint32_t>(standin::get_long(h, "Width"));
}

void SetWidth(void* h, uint32_t width) {
    standin::set_long(h, "Width", width);
}

void SetDefaultValue(void* h, const VariantArg* value) {
    void* boxed = nullptr;
    if (!standin::handle_of_variant(value, &boxed))
        return;
    Held kept(boxed);
    standin::set_handle(h, "DefaultValue", kept.get());
}

PyObject* GetDefaultValue(void* h) {
    return standin::python_of_handle(standin::held_prop(h, "DefaultValue").release());
}

PyObject* UnknownSrsString() {
    return rt->str_utf8("UNKNOWN");
}

/* ---- index files: the offsets of the rows, by id from 1 ---------------------------------------------- */

template <bool CREATE, bool TEXT_PATH>
void* IndexFile(const void* path) {
    std::u16string where;
    if (!located<TEXT_PATH>(path, where))
        return nullptr;
    if (!CREATE)
        return standin::files::find("gdbtable index", where);
    Held h(rt->new_object(managed::Common_Formats_GdbTable_GdbTableIndexFile));
    standin::files::keep("gdbtable index", where, h.get());
    return h.release();
}

void* IndexOpenText(const PyStringArg* p) { return IndexFile<false, true>(p); }
void* IndexOpenPath(void* p) { return IndexFile<false, false>(p); }
void* IndexCreateText(const PyStringArg* p) { return IndexFile<true, true>(p); }
void* IndexCreatePath(void* p) { return IndexFile<true, false>(p); }

int32_t Add(void* h, long long offset) {
    StandinValue v = standin::value_of(STANDIN_V_INT);
    v.i = offset;
    int32_t n = rt->item_count(h);
    standin::append(h, v);
    return n + 1;
}

/// The slot of row `id`; false after raising.
bool slot(void* h, int32_t id) {
    if (id >= 1 && id <= rt->item_count(h))
        return true;
    standin::no_row_with_id("rowId");
    return false;
}

void Delete(void* h, int32_t id) {
    if (!slot(h, id))
        return;
    StandinValue zero = standin::value_of(STANDIN_V_INT);
    rt->item_set(h, id - 1, &zero);
}

long long GetOffset(void* h, int32_t id) {
    StandinValue v;
    if (!slot(h, id))
        return 0;
    rt->item_get(h, id - 1, &v);
    return v.i;
}

int32_t blocks(void* h) { return (rt->item_count(h) + OFFSETS_IN_BLOCK - 1) / OFFSETS_IN_BLOCK; }

int IsBlockPresent(void* h, int32_t block) {
    return block >= 0 && block < blocks(h);
}

template <int WHAT>
int32_t Counter(void* h) {
    int32_t n = rt->item_count(h);
    return WHAT == 0 ? OFFSETS_IN_BLOCK : WHAT == 1 ? n : WHAT == 2 ? n + 1 : blocks(h);
}

}  // namespace

STANDIN_ENTRIES(common_formats_gdbtable,
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_Open", STANDIN_CALL(OpenText, path), "GdbTableFile(String)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_001_Open", STANDIN_CALL(OpenPath, path), "GdbTableFile(AbstractPathInternal)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_Create", STANDIN_CALL(CreateText, path), "GdbTableFile(String)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_001_Create", STANDIN_CALL(CreatePath, path), "GdbTableFile(AbstractPathInternal)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_IsValidFieldName", STANDIN_CALL(IsValidFieldName, name, error), "Boolean(String, ref String)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_AddField", STANDIN_METHOD(AddField, field), "Void(GdbFieldDescription)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_HasField", STANDIN_METHOD(HasField, name), "Boolean(String)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_IsValidAndUnqiueFieldName", STANDIN_METHOD(IsValidAndUnqiueFieldName, name, error),
     "Boolean(String, ref String)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_ReadRow", STANDIN_METHOD(ReadRow<true>, row_id), "GdbTableRowReader(Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_ReadRowAt", STANDIN_METHOD(ReadRow<false>, row_index), "GdbTableRowReader(Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_DeleteRow", STANDIN_METHOD(DeleteRow<true>, row_id), "Void(Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_DeleteRowAt", STANDIN_METHOD(DeleteRow<false>, row_index), "Void(Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_CreateRow", STANDIN_METHOD(CreateRow),
     "GdbTableRowWriter"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_AddRow", STANDIN_METHOD(AddRow, row), "Int32(GdbTableRowWriter)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "call_000_UpdateRow", STANDIN_METHOD(UpdateRow, row, row_index), "Void(GdbTableRowWriter, Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableFile, "get_Count", STANDIN_METHOD(Count), "Int32"},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteNull", STANDIN_METHOD(WriteNull)},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteInt16", STANDIN_METHOD((WriteInt<INT16>), value), "Void(Int16)"},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteInt32", STANDIN_METHOD((WriteInt<INT32>), value), "Void(Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteFloat32", STANDIN_METHOD((WriteFloat<FLOAT32, float>), value)},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteFloat64", STANDIN_METHOD((WriteFloat<FLOAT64, double>), value)},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteString", STANDIN_METHOD((WriteText<TEXT>), value), "Void(String)"},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteXml", STANDIN_METHOD((WriteText<XML>), xml), "Void(String)"},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteDateTime", STANDIN_METHOD(WriteDateTime, date_time), "Void(DateTime)"},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteShape", STANDIN_METHOD(WriteShape, shape), "Void(GdbShape)"},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteBinary", STANDIN_METHOD(WriteBinary, bytes)},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteGlobalId", STANDIN_METHOD(WriteGuid, guid)},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "call_000_WriteGuid", STANDIN_METHOD(WriteGuid, guid)},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "get_HasField", STANDIN_METHOD(WriterHasField), "Boolean"},
    {cls::Common_Formats_GdbTable_GdbTableRowWriter, "get_FieldDescription", STANDIN_METHOD(WriterField), "GdbFieldDescription"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_SkipField", STANDIN_CALL(SkipField)},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadInt16", STANDIN_CALL((ReadNumber<INT16, int32_t>)), "Int16"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadInt32", STANDIN_CALL((ReadNumber<INT32, int32_t>)), "Int32"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadFloat32", STANDIN_CALL((ReadNumber<FLOAT32, float>))},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadFloat64", STANDIN_CALL((ReadNumber<FLOAT64, double>))},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadRaster", STANDIN_CALL((ReadNumber<INT32, int32_t>)), "Int32"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadString", STANDIN_CALL((ReadText<TEXT>)), "String"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadXml", STANDIN_CALL((ReadText<XML>)), "String"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadGuid", STANDIN_CALL((ReadRaw<GUID, uint8_t>)), "Guid"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadGlobalId", STANDIN_CALL((ReadRaw<GUID, uint8_t>)), "Guid"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadDateTime", STANDIN_CALL((ReadRaw<DATE, int64_t>)), "DateTime"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadBinary", STANDIN_CALL(ReadBinary),
     "Object"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "call_000_ReadShape", STANDIN_CALL(ReadShape), "GdbShape"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "get_HasField", STANDIN_METHOD(ReaderHasField),
     "Boolean"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "get_IsFieldNull", STANDIN_METHOD(IsFieldNull), "Boolean"},
    {cls::Common_Formats_GdbTable_GdbTableRowReader, "get_FieldDescription", STANDIN_METHOD(ReaderField), "GdbFieldDescription"},
    {cls::Common_Formats_GdbTable_GdbFieldDescription, "get_FieldType", STANDIN_METHOD(FieldType),
     "GdbFieldType"},
    {cls::Common_Formats_GdbTable_GdbFieldDescription, "get_Width", STANDIN_METHOD(Width), "UInt32"},
    {cls::Common_Formats_GdbTable_GdbFieldDescription, "set_Width", STANDIN_METHOD(SetWidth), "Void(UInt32)"},
    {cls::Common_Formats_GdbTable_GdbFieldDescription, "set_DefaultValue", STANDIN_METHOD(SetDefaultValue), "Void(Object)"},
    {cls::Common_Formats_GdbTable_GdbFieldDescription, "get_DefaultValue", STANDIN_METHOD(GetDefaultValue), "Object"},
    {cls::Common_Formats_GdbTable_GdbShapeFieldDescription, "getsa_UnknownSrsString", STANDIN_CALL(UnknownSrsString), "String"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "call_000_Open", STANDIN_CALL(IndexOpenText, path), "GdbTableIndexFile(String)"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "call_001_Open", STANDIN_CALL(IndexOpenPath, path), "GdbTableIndexFile(AbstractPathInternal)"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "call_000_Create", STANDIN_CALL(IndexCreateText, path), "GdbTableIndexFile(String)"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "call_001_Create", STANDIN_CALL(IndexCreatePath, path), "GdbTableIndexFile(AbstractPathInternal)"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "call_000_Add", STANDIN_METHOD(Add, offset), "Int32(Int64)"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "call_000_Delete", STANDIN_METHOD(Delete, row_id), "Void(Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "call_000_GetOffset", STANDIN_METHOD(GetOffset, row_id), "Int64(Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "call_000_IsBlockPresent", STANDIN_METHOD(IsBlockPresent, block_number), "Boolean(Int32)"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "get_NumberOfOffsetsInBlock", STANDIN_METHOD(Counter<0>),
     "Int32"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "get_LastRowId", STANDIN_METHOD(Counter<1>), "Int32"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "get_NextRowId", STANDIN_METHOD(Counter<2>),
     "Int32"},
    {cls::Common_Formats_GdbTable_GdbTableIndexFile, "get_BlocksCount", STANDIN_METHOD(Counter<3>), "Int32"});
