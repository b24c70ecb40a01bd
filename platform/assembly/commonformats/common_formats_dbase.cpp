// The dBase tables of the stand-in: kept in memory by path (a table created at a path is what Open and
// Edit find there), their fields a managed list of DBaseField values, their records the
// table's items, each field value kept with its type (text, 32- and 64-bit integers, doubles, dates with
// their kind, bools, raw bytes) so that a read of another type is told apart.
#include <cstring>
#include <string>
#include <string_view>

#include "commonformats/common_formats_files.h"
#include "core/string_units.h"
#include "core/entry.h"
#include "core/refusals.h"
#include "core/adapters.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/object_values.h"
#include "dates.h"

using standin::Held;
using standin::rt;

namespace {

// Type name that AddRecord passes to new_object; the objects made from it are the table's items
// and carry the field values as properties.
constexpr const char* RECORD = "Tarnex.Terrava.Common.Formats.DBase.DBase+Record";
// Numbering starts at 1 because 0 is taken twice: as a stored kind it marks a null field, and as
// the wanted kind in take it accepts a value of whatever kind. The number is written to the record
// beside each value, so put and take have to agree on it.
enum Kind { TEXT = 1, INT32, INT64, NUMBER, DATE, LOGICAL, BYTES };

// Makes a table with an empty field list and files it under its path, which is how find reaches it
// later. The caller receives its own reference through release.
void* create(const std::u16string& where) {
    Held h(rt->new_object(managed::Common_Formats_DBase_DBase));
    PyCollectionArg fields{0, {nullptr, 0}};
    standin::adapters::new_collection(managed::IList_Common_Formats_DBase_DBaseField, &fields);
    // The temporary Held owns the new list's handle until this statement ends, so the list has to
    // be set as Fields here; AddField and field_count both work from that property.
    standin::set_handle(h.get(), "Fields", Held(fields.object.handle).get());
    standin::files::keep("dbase", where, h.get());
    return h.release();
}

// Shared end of the Open and Edit calls. An empty result is handed on as null, and nothing is
// created. The encoding is set on the table at each successful lookup, so Encoding answers with
// the one given last.
void* find(const std::u16string& where, const PyStringArg* encoding) {
    Held h(standin::files::find("dbase", where));
    if (h)
        standin::set_text(h.get(), "EncodingName", encoding);
    return h.release();
}

// The text and path-object variants differ only in which argument of location they fill, leaving
// the other null. When location returns false there is no usable key, so the store isn't
// consulted.
void* OpenText(const PyStringArg* path, const PyStringArg* encoding) {
    std::u16string where;
    if (!standin::files::location(path, nullptr, where))
        return nullptr;
    return find(where, encoding);
}

void* OpenPath(void* path, const PyStringArg* encoding) {
    std::u16string where;
    if (!standin::files::location(nullptr, path, where))
        return nullptr;
    return find(where, encoding);
}

void* CreateText(const PyStringArg* path, void*) {
    std::u16string where;
    return !standin::files::location(path, nullptr, where) ? nullptr
                                                                                                    : create(where);
}

void* CreatePath(void* path, void*) {
    std::u16string where;
    return !standin::files::location(nullptr, path, where) ? nullptr
                                                                                                   : create(where);
}

// Same lookup as OpenPath: editing starts from the table kept at the path and never makes one.
void* Edit(void* path, void*, const PyStringArg* encoding) {
    std::u16string where;
    if (!standin::files::location(nullptr, path, where))
        return nullptr;
    return find(where, encoding);
}

// Upper bound for field indexes in the record check below; a table without a Fields list counts as
// having none, so each field index is then out of range.
int32_t field_count(void* h) {
    Held fields = standin::held_prop(h, "Fields");
    return fields ? rt->item_count(fields.get()) : 0;
}

// Appends a field at the end, so the indexes of earlier fields, and with them the slots of values
// already written, stay the same. Name, type, width and precision are recorded on the field; the
// reads and writes here go by the kind kept with each value instead.
void AddField(void* h, const PyStringArg* name, uint16_t type, int32_t width, int32_t precision) {
    Held fields = standin::held_prop(h, "Fields");
    // A field's offset is 1 plus the lengths of the fields before it, since a dBase record begins
    // with a one-byte deletion flag. After fields of width 10 and 4, the third gets offset 1 + 10
    // + 4 = 15.
    int32_t offset = 1;
    StandinValue item;
    // The loop has no count: it ends when item_get finds no item at index i.
    for (int32_t i = 0; rt->item_get(fields.get(), i, &item); ++i) {
        Held f = standin::held_value(item);
        offset += standin::get_int(f.get(), "Length");
    }
    Held field(rt->new_object(managed::Common_Formats_DBase_DBaseField));
    standin::set_text(field.get(), "Name", name);
    standin::set_char(field.get(), "Type", type);
    standin::set_int(field.get(), "Length", width);
    standin::set_int(field.get(), "Decimals", precision);
    standin::set_int(field.get(), "Offset", offset);
    standin::append(fields.get(), field.get());
}

/// Record `record`, owned, when it exists; none after raising.
Held record(void* h, long long record) {
    StandinValue v;
    if (rt->check(h))
        return Held();
    // The range is tested on the 64-bit index before the cast. Without that, 4294967296 would
    // narrow to 0 and reach the first record. An index at or past the end is caught by item_get.
    if (record < 0 || record > INT32_MAX || !rt->item_get(h, static_cast<int32_t>(record), &v)) {
        standin::table_index_out_of_range("record", "recordIndex");
        return Held();
    }
    return Held(const_cast<void*>(v.ptr));
}

/// Record `record`, owned, when it and its field `field` exist; none after raising.
Held record(void* h, long long rec, int32_t field) {
    // The record is checked before the field, so when both indexes are wrong the error names the
    // record, and only one error is raised.
    Held r = record(h, rec);
    if (r && (field < 0 || field >= field_count(h))) {
        r.reset();
        standin::table_index_out_of_range("field", "fieldIndex");
    }
    return r;
}

// Property name for a field's value on the record: field 3 is kept under "F3" and its kind under
// "F3k". It is built from the index, not the field's name, so two fields with one name don't share
// a value.
std::string slot(int32_t field) { return "F" + std::to_string(field); }

/// Keeps a value and its kind in field `field` of the record.
void put(void* h, long long rec, int32_t field, Kind kind, StandinValue value) {
    Held r = record(h, rec, field);
    if (!r)
        return;
    // Value and kind are written as a pair, because take trusts the kind to tell which part of the
    // value to read. The kind comes from the write call, not from the field's declared type.
    rt->set_prop(r.get(), slot(field).c_str(), &value);
    standin::set_int(r.get(), (slot(field) + "k").c_str(), kind);
}

/// The value of field `field` of the record, of kind `want` (0: any), and its kind (0 for null); false
/// after raising, also for a value of another kind unless `lenient` (it then reads as null).
bool take(void* h, long long rec, int32_t field, int want, bool lenient, StandinValue* out, int* kind) {
    Held r = record(h, rec, field);
    if (!r)
        return false;
    *kind = standin::get_int(r.get(), (slot(field) + "k").c_str());
    // A slot with no value to get counts as null, which covers a field of a new record and a field
    // added after the record was made.
    if (!rt->get_prop(r.get(), slot(field).c_str(), out))
        *kind = 0;
    r.reset();
    // Kinds must match exactly, with no widening. After WriteInteger puts 5 (kind 2),
    // ReadInteger64 wants kind 3: with the ignore flag it returns 0, not 5, and without it the
    // error is raised. A null passes for each wanted kind.
    if (*kind && want && *kind != want) {
        if (lenient) {
            *kind = 0;
            return true;
        }
        standin::field_of_another_type(field);
        return false;
    }
    return true;
}

// Body shared by the typed readers. They return 0 after an error, for a null and for an ignored
// mismatch, so 0 alone doesn't show that a zero was stored; IsNull tells a null apart. The
// expression is evaluated only when a value of the wanted kind is present.
#define READ(name, T, want, expr)                                                             \
    T name(void* h, long long rec, int32_t field, bool ignore) {                             \
        StandinValue v;                                                                       \
        int kind = 0;                                                                         \
        if (!take(h, rec, field, want, ignore, &v, &kind))                                    \
            return 0;                                                                         \
        return kind ? (expr) : 0;                                                             \
    }
// Each expression reads the member that the matching WRITE line fills: i for integers and bools, f
// for doubles. Change the two lists together.
READ(ReadInteger, int32_t, INT32, static_cast<int32_t>(v.i))
READ(ReadInteger64, long long, INT64, v.i)
READ(ReadNumber, double, NUMBER, v.f)
READ(ReadLogical, int32_t, LOGICAL, v.i != 0)
#undef READ

/// A date written as text, "YYYY-MM-DDTHH:MM:SS" with an optional "+HH:MM" or "-HH:MM", as the two words of
/// a DateTime: unspecified without an offset, local with its offset; false when the text is no such date.
bool date_of_text(const std::u16string& text, int64_t* out) {
    static constexpr standin::dates::Form FORM{'T', false, false, false, false, true};
    // The kept text is UTF-16 while the date reader takes UTF-8, hence the conversion.
    return standin::dates::read(standin::utf8_of(text), FORM, out);
}

/// A date field, or a text field holding a date (then with its kind and offset, see date_of_text).
void ReadDate(void* h, long long rec, int32_t field, bool ignore, int64_t* out) {
    StandinValue v;
    int kind = 0;
    // Both words are cleared first, so a null field or a failed take gives zeros rather than
    // whatever the caller's buffer held.
    out[0] = out[1] = 0;
    // Asks for any kind, because a date and a text are both acceptable; the mismatch is decided
    // below, where the ignore flag is applied.
    if (!take(h, rec, field, 0, false, &v, &kind))
        return;
    // The 16 bytes are the two words as WriteDate stored them. Text that doesn't parse falls
    // through to the last branch, so "abc" is reported as a field of another type, just as an
    // integer would be, unless the flag says to ignore it.
    if (kind == DATE)
        std::memcpy(out, v.raw, 16);
    else if (kind == TEXT && date_of_text(std::u16string(static_cast<const char16_t*>(v.ptr), v.length), out))
        return;
    else if (kind && !ignore)
        standin::field_of_another_type(field);
}

// There is no ignore flag in this signature, so a mismatch raises. WriteInteger and
// WriteBinaryInteger store the same kind, so this reads values from either.
int32_t ReadBinaryInteger(void* h, long long rec, int32_t field) {
    StandinValue v;
    int kind = 0;
    if (!take(h, rec, field, INT32, false, &v, &kind))
        return 0;
    return kind ? static_cast<int32_t>(v.i) : 0;
}

int IsNull(void* h, long long rec, int32_t field) {
    StandinValue v;
    int kind = 0;
    // kind is still 0 when take fails, so take's result has to be tested first; otherwise a bad
    // index would be answered as a null field.
    return take(h, rec, field, 0, false, &v, &kind) && !kind;
}

/// A text or raw-bytes value as a new str or bytearray; None for null; false after raising.
PyObject* text_or_bytes(const StandinValue& v, int kind, bool bytes) {
    // Raw bytes are held as UTF-16 units, like text, so these two kinds share one path. Numbers,
    // bools and dates have no units to read and come out as None.
    if (kind != TEXT && kind != BYTES)
        return standin::none();
    const char16_t* units = static_cast<const char16_t*>(v.ptr);
    // Only a text read as text becomes a str; raw bytes become a bytearray whatever the flag says.
    return !bytes && kind == TEXT ? rt->str_utf16(units, v.length) : standin::files::bytes_of_units(units, v.length);
}

// Accepts each kind, so a number gives None here, the same as a null, and no error.
PyObject* ReadRaw(void* h, long long rec, int32_t field) {
    StandinValue v;
    int kind = 0;
    if (!take(h, rec, field, 0, false, &v, &kind))
        return nullptr;
    return text_or_bytes(v, kind, true);
}

// Unlike ReadRaw, this insists on text: a number or raw bytes raise, and None means null.
PyObject* ReadCharacter(void* h, long long rec, int32_t field) {
    StandinValue v;
    int kind = 0;
    if (!take(h, rec, field, TEXT, false, &v, &kind))
        return nullptr;
    return text_or_bytes(v, kind, false);
}

/// The value as the Python object of its type: str, bytearray, int, float, bool; None for null or a date.
PyObject* ReadFieldValue(void* h, long long rec, int32_t field) {
    StandinValue v;
    int kind = 0;
    if (!take(h, rec, field, 0, false, &v, &kind))
        return nullptr;
    // The box type follows the stored kind. Text, bytes, dates and nulls get no box and go to
    // text_or_bytes, which turns the last two into None.
    const char* box = kind == INT32 ? "System.Int32" : kind == INT64 ? "System.Int64" : kind == NUMBER ? "System.Double"
                    : kind == LOGICAL ? "System.Boolean" : nullptr;
    return box ? standin::python_of_handle(rt->box(box, &v)) : text_or_bytes(v, kind, kind == BYTES);
}

void WriteCharacter(void* h, long long rec, int32_t field, const PyStringArg* text) {
    StandinValue v = standin::value_of(STANDIN_V_PYSTR);
    v.ptr = text;
    // A missing string or a negative length is stored as null. An empty string has length 0 and
    // stays a text value, so IsNull answers false for it.
    put(h, rec, field, text && text->length >= 0 ? TEXT : Kind(0), v);
}

// Body shared by the typed writers. The kind is what later reads compare; the last argument picks
// the member of the value that receives x.
#define WRITE(name, T, kind, standin_kind, member)                        \
    void name(void* h, long long rec, int32_t field, T x) {               \
        StandinValue v = standin::value_of(standin_kind);                 \
        v.member = x;                                                     \
        put(h, rec, field, kind, v);                                      \
    }
// The binary writers store the same kinds as the plain ones, so ReadNumber also reads what
// WriteBinaryFloat wrote, and ReadInteger64 what WriteBinaryInteger64 wrote.
WRITE(WriteInteger, int32_t, INT32, STANDIN_V_INT, i)
WRITE(WriteInteger64, long long, INT64, STANDIN_V_INT, i)
WRITE(WriteNumber, double, NUMBER, STANDIN_V_DOUBLE, f)
WRITE(WriteLogical, bool, LOGICAL, STANDIN_V_BOOL, i)
WRITE(WriteBinaryInteger, int32_t, INT32, STANDIN_V_INT, i)
WRITE(WriteBinaryInteger64, long long, INT64, STANDIN_V_INT, i)
WRITE(WriteBinaryFloat, double, NUMBER, STANDIN_V_DOUBLE, f)
#undef WRITE

/// A date keeps its ticks with the kind bits, and no offset: the local kind reads back at offset 0.
void WriteDate(void* h, long long rec, int32_t field, long long ticks) {
    StandinValue v = standin::value_of(STANDIN_V_RAW);
    // The length covers both words that ReadDate copies back; the ticks go into the first 8 bytes.
    v.length = 16;
    std::memcpy(v.raw, &ticks, 8);
    put(h, rec, field, DATE, v);
}

void WriteRawBytes(void* h, long long rec, int32_t field, const PyBytesArg* bytes) {
    std::u16string units = standin::files::units_of_bytes(bytes);
    StandinValue v = standin::text_value(units);
    // As with text, an empty array is kept as a value of length 0, and only a missing array or a
    // negative length becomes null.
    put(h, rec, field, bytes && bytes->length >= 0 ? BYTES : Kind(0), v);
}

void WriteNull(void* h, long long rec, int32_t field) {
    // Goes through put like the other writers, so a bad record or field index still raises, and
    // kind 0 replaces the earlier kind.
    put(h, rec, field, Kind(0), standin::value_of(STANDIN_V_EMPTY));
}

long long AddRecord(void* h) {
    // Counted before the append, so the result is the new record's own index: with 3 records
    // present it returns 3, ready for the write calls.
    int32_t n = rt->item_count(h);
    Held made(rt->new_object(RECORD));
    standin::append(h, made.get());
    return n;
}

// Only marks the record. It stays in the table, so later records keep their indexes and its fields
// can still be read and written.
void DeleteRecord(void* h, long long rec) {
    if (Held r = record(h, rec))
        standin::set_bool(r.get(), "Deleted", true);
}

int IsRecordDeleted(void* h, long long rec) {
    Held r = record(h, rec);
    // False also follows a bad index, where record has already raised.
    return r && standin::get_bool(r.get(), "Deleted");
}

// Includes records marked as deleted, so valid indexes run from 0 to this count minus 1.
long long RecordsCount(void* h) {
    return rt->item_count(h);
}

PyObject* Encoding(void* h) {
    return standin::get_text(h, "EncodingName");  // None while none was given
}

}  // namespace

// Each row ties a member name and signature to its function. Overloads are told apart by number:
// call_000_Open takes a text path and call_001_Open a path object. The listed arguments follow the
// order of the function's parameters after the table handle, and the C++ types have to fit the
// signature, as long long does for Int64.
STANDIN_ENTRIES(common_formats_dbase, {cls::Common_Formats_DBase_DBase, "call_000_Open", STANDIN_CALL(OpenText, path, encoding),
                                       "DBase(String, String)"},
                {cls::Common_Formats_DBase_DBase, "call_001_Open", STANDIN_CALL(OpenPath, path, encoding), "DBase(AbstractPathInternal, String)"},
                {cls::Common_Formats_DBase_DBase, "call_000_Create", STANDIN_CALL(CreateText, path, options), "DBase(String, DBaseOptions)"},
                {cls::Common_Formats_DBase_DBase, "call_001_Create", STANDIN_CALL(CreatePath, path, options),
                 "DBase(AbstractPathInternal, DBaseOptions)"},
                {cls::Common_Formats_DBase_DBase, "call_000_Edit", STANDIN_CALL(Edit, path, options, encoding),
                 "DBase(AbstractPathInternal, DBaseOptions, String)"},
                {cls::Common_Formats_DBase_DBase, "call_000_AddField", STANDIN_METHOD(AddField, name, type, width, precision),
                 "Void(String, Char, Int32, Int32)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadRaw", STANDIN_CALL(ReadRaw, record_index, field_index), "Object(Int64, Int32)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadCharacter", STANDIN_CALL(ReadCharacter, record_index, field_index),
                 "Object(Int64, Int32)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadInteger", STANDIN_CALL(ReadInteger, record_index, field_index, is_ignore_wrong_data),
                 "Int32(Int64, Int32, Boolean)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadInteger64",
                 STANDIN_CALL(ReadInteger64, record_index, field_index, is_ignore_wrong_data),
                 "Int64(Int64, Int32, Boolean)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadNumber", STANDIN_CALL(ReadNumber, record_index, field_index, is_ignore_wrong_data),
                 "Double(Int64, Int32, Boolean)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadDate", STANDIN_CALL(ReadDate, record_index, field_index, is_ignore_wrong_data),
                 "DateTime(Int64, Int32, Boolean)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadLogical", STANDIN_CALL(ReadLogical, record_index, field_index, is_ignore_wrong_data),
                 "Boolean(Int64, Int32, Boolean)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadBinaryInteger", STANDIN_CALL(ReadBinaryInteger, record_index, field_index),
                 "Int32(Int64, Int32)"},
                {cls::Common_Formats_DBase_DBase, "call_000_IsNull", STANDIN_CALL(IsNull, record_index, field_index), "Boolean(Int64, Int32)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteCharacter", STANDIN_CALL(WriteCharacter, record_index, field_index, value),
                 "Void(Int64, Int32, String)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteInteger", STANDIN_CALL(WriteInteger, record_index, field_index, value),
                 "Void(Int64, Int32, Int32)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteInteger64", STANDIN_CALL(WriteInteger64, record_index, field_index, value),
                 "Void(Int64, Int32, Int64)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteNumber", STANDIN_CALL(WriteNumber, record_index, field_index, value),
                 "Void(Int64, Int32, Double)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteDate", STANDIN_CALL(WriteDate, record_index, field_index, value),
                 "Void(Int64, Int32, DateTime)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteLogical", STANDIN_CALL(WriteLogical, record_index, field_index, value),
                 "Void(Int64, Int32, Boolean)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteBinaryInteger", STANDIN_CALL(WriteBinaryInteger, record_index, field_index, value),
                 "Void(Int64, Int32, Int32)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteBinaryInteger64",
                 STANDIN_CALL(WriteBinaryInteger64, record_index, field_index, value), "Void(Int64, Int32, Int64)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteBinaryFloat", STANDIN_CALL(WriteBinaryFloat, record_index, field_index, value),
                 "Void(Int64, Int32, Double)"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteRawBytes", STANDIN_CALL(WriteRawBytes, record_index, field_index, bytes),
                 "Void(Int64, Int32, Byte[])"},
                {cls::Common_Formats_DBase_DBase, "call_000_WriteNull", STANDIN_CALL(WriteNull, record_index, field_index), "Void(Int64, Int32)"},
                {cls::Common_Formats_DBase_DBase, "call_000_AddRecord", STANDIN_METHOD(AddRecord), "Int64"},
                {cls::Common_Formats_DBase_DBase, "call_000_DeleteRecord", STANDIN_CALL(DeleteRecord, record_index), "Void(Int64)"},
                {cls::Common_Formats_DBase_DBase, "call_000_IsRecordDeleted", STANDIN_CALL(IsRecordDeleted, record_index), "Boolean(Int64)"},
                {cls::Common_Formats_DBase_DBase, "call_000_ReadFieldValue", STANDIN_CALL(ReadFieldValue, record_index, field_index),
                 "Object(Int64, Int32)"},
                {cls::Common_Formats_DBase_DBase, "get_RecordsCount", STANDIN_METHOD(RecordsCount),
                 "Int64"}, {cls::Common_Formats_DBase_DBase, "get_Encoding", STANDIN_METHOD(Encoding), "Object"});
