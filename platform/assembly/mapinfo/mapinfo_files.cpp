// The MapInfo readers of the stand-in. Each reads a small text fixture at its path (a str, or an
// AbstractPathInternal's Location) when it is made, and keeps what it read as the runtime's items and
// properties; later reads never go back to the file. A missing file throws FileNotFoundException, a null
// path ArgumentNullException.
//
// Graphical-object files (MifReader, MapReader) and TabFileData: one directive a line,
//   Version <n> | Charset <text> | Delimiter <one character> | CoordSys <projection id> |
//   Column <name> <type> <width> <precision> | Common <GraphicalObjectType value> |
//   Encoding <text> | TableType <text> | <class name of a graphical object, such as Point or Region>;
// another word (a section's, such as Data) makes nothing.
// Data-row files (MidReader with its separator, DatReader's OpenNative and OpenDbf with ","): one row a
// line, its fields split at the separator, an empty field being null. A row (a DataRow implementing IDataRow)
// reads its fields as typed: numbers in decimal, logicals as T/F, dates as "YYYY-MM-DD[ HH:MM:SS][Z]" or times
// as "HH:MM:SS" (Z: UTC; otherwise unspecified). A field that does not read as asked (a day the calendar does
// not have among them) throws FormatException, an index outside the row ArgumentOutOfRangeException. The columns given to DatReader are read whole, during the
// call, into its property Columns. Column.GetType names the column types as the columns do (Char, Integer,
// SmallInt, LargeInt, Decimal, Float, Date, Time, DateTime, Logical, in any case); another name throws
// ArgumentException.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ascii.h"
#include "core/string_units.h"
#include "costs.h"
#include "core/entry.h"
#include "dates.h"
#include "numbers.h"
#include "core/held.h"
#include "core/adapters.h"
#include "core/properties.h"
#include "mapinfo/mapinfo_files.h"
#include "core/refusals.h"
#include "core/streams.h"
#include "text.h"

using standin::Held;
using standin::rt;

namespace {

// The stand-in's own row type, which no description names.
constexpr const char* ROW = "Tarnex.Terrava.Common.Formats.MapInfo.DataRow";

const char* const COLUMN_TYPES[] = {"char", "integer", "smallint", "largeint", "decimal", "float", "date",
                                    "time", "datetime", "logical"};

/// The ColumnType value of a type name ("Char", "SmallInt", ...), -1 when none.
int column_type(std::string_view name) {
    for (size_t i = 0; i < std::size(COLUMN_TYPES); ++i)
        if (standin::ascii::equal_nocase(name, COLUMN_TYPES[i]))
            return static_cast<int>(i);
    return -1;
}

void put_text(void* h, const char* name, std::string_view utf8) {
    standin::set_text(h, name, standin::utf16_of(utf8));
}

/// Texts a reader keeps while it reads: the file, its lines, a line's words.
using Text = standin::ChargedString;
using Texts = standin::ChargedVector<Text>;

Texts split(std::string_view line, char separator);

/// The lines of a fixture (without their ends): false after raising.
template <typename Path>
bool read_lines(Path path, Texts* lines) {
    Text text;
    if (!standin::mapinfo::fixture_text(path, &text))
        return false;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty())
        for (Text& line : split(text, '\n')) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines->push_back(std::move(line));
        }
    return true;
}

Texts split(std::string_view line, char separator) {
    Texts out(1);
    for (char c : line)
        if (c == separator)
            out.emplace_back();
        else
            out.back().push_back(c);
    return out;
}

bool format_error() {
    standin::not_in_format();
    return false;
}

/// The whole number a directive's word gives (0 for a word left out); false after raising FormatException for
/// a word that is no whole number of 32 bits.
bool directive_number(const Texts& words, size_t at, int32_t* out) {
    *out = 0;
    return at >= words.size() || standin::numbers::read_all_integer(words[at], out) || format_error();
}

bool directive_number(const Text& text, int32_t* out) {
    return standin::numbers::read_all_integer(text, out) || format_error();
}

/// A new Column of the words "Column <name> <type> <width> <precision>"; none after raising.
Held new_column(const Texts& words) {
    int32_t width = 0, precision = 0;
    if (!directive_number(words, 3, &width) || !directive_number(words, 4, &precision))
        return Held();
    Held column(rt->new_object(managed::Common_Formats_MapInfo_Column));
    put_text(column.get(), "Name", words.size() > 1 ? words[1] : "");
    standin::set_int(column.get(), "ColumnType", words.size() > 2 ? column_type(words[2]) : 0);
    standin::set_int(column.get(), "Width", width);
    standin::set_int(column.get(), "Precision", precision);
    return column;
}

/// The managed type of the graphical object a directive names by its class name ("Point", "Region"), null
/// for a word that names none.
const char* graphical_type(std::string_view name) {
    auto named = [name](const char* type) { return name == std::strrchr(type, '.') + 1; };
    for (const char* type : standin::mapinfo::KINDS)
        if (named(type))
            return type;
    for (const char* type : standin::mapinfo::UNVALUED_KINDS)
        if (named(type))
            return type;
    return nullptr;
}

/// Reads the directives of `lines` into `h`: properties, and graphical objects as its items; false after
/// raising for a number that is none.
bool load_directives(void* h, const Texts& lines) {
    Held columns;
    for (const Text& line : lines) {
        Texts words = split(line, ' ');
        const Text& key = words[0];
        Text rest = line.size() > key.size() ? line.substr(key.size() + 1) : Text();
        int32_t number = 0;
        if (key.empty())
            continue;
        if ((key == "Version" || key == "Common" || key == "CoordSys") && !directive_number(rest, &number))
            return false;
        if (key == "Version")
            standin::set_int(h, "Version", number);
        else if (key == "Charset")
            put_text(h, "CharsetEncoding", rest);
        else if (key == "Encoding")
            put_text(h, "TableEncoding", rest);
        else if (key == "TableType")
            put_text(h, "TableType", rest);
        else if (key == "Delimiter")
            standin::set_char(h, "Delimiter", static_cast<uint16_t>(standin::utf16_of(rest).c_str()[0]));
        else if (key == "Common")
            standin::set_nullable_int(h, "CommonGraphicalObjectsType", 1, number);
        else if (key == "CoordSys") {
            Held system(rt->new_object(managed::Common_Formats_MapInfo_CoordinateSystem));
            standin::set_int(system.get(), "ProjectionId", number);
            standin::set_handle(h, "CoordinateSystem", system.get());
        } else if (key == "Column") {
            if (!columns)
                columns.reset(rt->new_object(managed::IReadOnlyList_Common_Formats_MapInfo_Column));
            Held column = new_column(words);
            if (!column)
                return false;
            standin::append(columns.get(), column.get());
        } else if (const char* type = graphical_type(key)) {
            standin::append(h, Held(rt->new_object(type)).get());
        }
    }
    if (columns) {
        standin::set_handle(h, "Columns", columns.get());
        standin::set_handle(h, "Fields", columns.get());
    }
    return true;
}

/// A new reader of `type` over the lines of the file at `path`, which `load(h, lines)` reads into it (false
/// after raising); null after raising.
template <typename Path, typename Load>
void* lines_file(const char* type, Path path, Load load) {
    Texts lines;
    if (!read_lines(path, &lines))
        return nullptr;
    return standin::answering_bad_alloc([&] {
        Held h(rt->new_object(type));
        return load(h.get(), lines) ? h.release() : nullptr;
    });
}

template <typename Path>
void* directives_file(const char* type, Path path) {
    return lines_file(type, path, load_directives);
}

/// The rows of `lines` as DataRow items of `h`, their fields as texts.
void load_rows(void* h, const Texts& lines, char16_t separator) {
    std::string sep = standin::utf8_of(std::u16string(1, separator));
    int32_t number = 0;
    for (const Text& line : lines) {
        Texts fields = sep.size() == 1 ? split(line, sep[0]) : Texts{line};
        Held row(rt->new_object(ROW));
        standin::set_int(row.get(), "RowNumber", ++number);
        for (const Text& field : fields) {
            standin::append(row.get(), standin::text_value(standin::utf16_of(field)));
        }
        standin::append(h, row.get());
    }
}

/// A data-row file: one DataRow item per line, its fields as texts.
template <typename Path>
void* rows_file(const char* type, Path path, char16_t separator) {
    return lines_file(type, path, [&](void* h, const Texts& lines) {
        load_rows(h, lines, separator);
        return true;
    });
}

/* ---- the readers' constructors and factories --------------------------------------------------------- */

void* mif_from_text(const PyStringArg* path) {
    return directives_file(managed::Common_Formats_MapInfo_InterchangeFormat_MifReader, path);
}

void* mif_from_path(void* path) {
    return directives_file(managed::Common_Formats_MapInfo_InterchangeFormat_MifReader, path);
}

void* map_from_text(const PyStringArg* path, const PyStringArg*) {
    return directives_file(managed::Common_Formats_MapInfo_TabFormat_Map_MapReader, path);
}

void* map_from_path(void* path, const PyStringArg*) {
    return directives_file(managed::Common_Formats_MapInfo_TabFormat_Map_MapReader, path);
}

void* tab_from_text(const PyStringArg* path) {
    return directives_file(managed::Common_Formats_MapInfo_TabFormat_TabFileData, path);
}

void* tab_from_path(void* path) {
    return directives_file(managed::Common_Formats_MapInfo_TabFormat_TabFileData, path);
}

void* mid_from_text(const PyStringArg* path, uint16_t separator, const PyStringArg*) {
    return rows_file(managed::Common_Formats_MapInfo_InterchangeFormat_MidReader, path, separator);
}

void* mid_from_path(void* path, uint16_t separator, const PyStringArg*) {
    return rows_file(managed::Common_Formats_MapInfo_InterchangeFormat_MidReader, path, separator);
}

/// DatReader.OpenNative and OpenDbf: the rows, and the columns read during the call.
template <typename Path>
void* open_dat(Path path, const PyStringArg*, const VariantArg* columns) {
    Held h(rows_file(managed::Common_Formats_MapInfo_TabFormat_DatReader, path, u','));
    if (h && !standin::adapters::store_collection(h.get(), "Columns", columns, element::Common_Formats_MapInfo_Column, managed::IReadOnlyList_Common_Formats_MapInfo_Column))
        return nullptr;  // raised: the reader goes
    return h.release();
}

/* ---- Column.GetType ---------------------------------------------------------------------------------- */

int32_t column_get_type(const PyStringArg* name) {
    int value = name && name->length >= 0 ? column_type(standin::utf8_of(standin::units_of(name))) : -1;
    if (value < 0)
        standin::refuse(standin::refusal::UNKNOWN_COLUMN_TYPE);
    return value < 0 ? 0 : value;
}

/* ---- the rows ---------------------------------------------------------------------------------------- */

/// The text of field `index` of a row: false after raising.
bool field(void* h, int32_t index, std::string* out, bool* null = nullptr) {
    StandinValue v;
    if (index < 0 || !rt->item_get(h, index, &v) || v.kind != STANDIN_V_TEXT) {
        standin::index_out_of_range("index");
        return false;
    }
    *out = standin::utf8_of(static_cast<const char16_t*>(v.ptr), static_cast<size_t>(v.length));
    if (null)
        *null = out->empty();
    return true;
}

bool whole(const std::string& text, long long lo, long long hi, long long* out) {
    return (standin::numbers::read_all_integer(text, out) && *out >= lo && *out <= hi) || format_error();
}

template <long long Lo, long long Hi, typename R>
R read_whole(void* h, int32_t index) {
    std::string text;
    long long v = 0;
    return field(h, index, &text) && whole(text, Lo, Hi, &v) ? static_cast<R>(v) : 0;
}

double read_real(void* h, int32_t index) {
    std::string text;
    if (!field(h, index, &text))
        return 0;
    double v = 0;
    return standin::numbers::read_all(text, &v) ? v : (format_error(), 0.0);
}

int32_t is_null(void* h, int32_t index) {
    std::string text;
    bool null = false;
    return field(h, index, &text, &null) && null;
}

PyObject* read_character(void* h, int32_t index) {
    std::string text;
    return field(h, index, &text) ? standin::str_of(text) : nullptr;
}

int32_t read_logical(void* h, int32_t index) {
    std::string text;
    if (!field(h, index, &text))
        return 0;
    if (text == "T" || text == "F")
        return text == "T";
    return format_error();
}

/// "YYYY-MM-DD[ HH:MM:SS][Z]" or "HH:MM:SS" as the two date-time words (ticks with the kind, offset); false
/// after raising FormatException when the field is no such date or time.
bool date_time(const std::string& text, int64_t* out) {
    static constexpr standin::dates::Form FORM{' ', true, true, false, true, false};
    return standin::dates::read(text, FORM, out) || format_error();
}

void read_date_time(void* h, int32_t index, int64_t* out) {
    std::string text;
    if (field(h, index, &text))
        date_time(text, out);
}

int32_t row_number(void* h) {
    return standin::get_int(h, "RowNumber");
}

int32_t fields_count(void* h) {
    return rt->item_count(h);
}

void define() {
    rt->define_type(ROW, 0, nullptr, managed::Common_Formats_MapInfo_IDataRow, STANDIN_REFERENCE);
}

/// The file a path names: false after raising.
bool file_of(const PyStringArg* path, std::u16string* out) {
    if (!path || path->length < 0) {
        standin::null_argument("path");
        return false;
    }
    *out = standin::units_of(path);
    return true;
}

bool file_of(void* path, std::u16string* out) {
    if (!path) {
        standin::null_argument("path");
        return false;
    }
    if (rt->check(path))
        return false;
    *out = standin::get_units(path, "Location");
    return true;
}

template <typename Path>
bool read_text(Path path, standin::ChargedString* out) {
    std::u16string file;
    if (!file_of(path, &file) || !standin::usable_path(file, "path"))
        return false;
    out->clear();
    return standin::streams::read_local(file, *out);
}

}  // namespace

bool standin::mapinfo::fixture_text(const PyStringArg* path, ChargedString* out) { return read_text(path, out); }
bool standin::mapinfo::fixture_text(void* path, ChargedString* out) { return read_text(path, out); }

STANDIN_HAND_INIT(mapinfo_files, define);
STANDIN_ENTRIES(mapinfo_files,
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifReader, "ctor_000_MifReader", STANDIN_CALL(mif_from_text, path), "MifReader(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifReader, "ctor_001_MifReader", STANDIN_CALL(mif_from_path, path), "MifReader(AbstractPathInternal)"},
    {cls::Common_Formats_MapInfo_TabFormat_Map_MapReader, "ctor_000_MapReader", STANDIN_CALL(map_from_text, path, encoding), "MapReader(String, String)"},
    {cls::Common_Formats_MapInfo_TabFormat_Map_MapReader, "ctor_001_MapReader", STANDIN_CALL(map_from_path, path, encoding),
     "MapReader(AbstractPathInternal, String)"},
    {cls::Common_Formats_MapInfo_TabFormat_TabFileData, "call_000_Read", STANDIN_CALL(tab_from_text, tab_file_path), "TabFileData(String)"},
    {cls::Common_Formats_MapInfo_TabFormat_TabFileData, "call_001_Read", STANDIN_CALL(tab_from_path, tab_path), "TabFileData(AbstractPathInternal)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MidReader, "ctor_000_MidReader", STANDIN_CALL(mid_from_text, path, separator, encoding),
     "MidReader(String, Char, String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MidReader, "ctor_001_MidReader", STANDIN_CALL(mid_from_path, path, separator, encoding),
     "MidReader(AbstractPathInternal, Char, String)"},
    {cls::Common_Formats_MapInfo_TabFormat_DatReader, "call_000_OpenNative", STANDIN_CALL(open_dat<const PyStringArg*>, path, encoding, columns),
     "DatReader(String, String, IReadOnlyList`1[Column])"},
    {cls::Common_Formats_MapInfo_TabFormat_DatReader, "call_001_OpenNative", STANDIN_CALL(open_dat<void*>, path, encoding, columns),
     "DatReader(AbstractPathInternal, String, IReadOnlyList`1[Column])"},
    {cls::Common_Formats_MapInfo_TabFormat_DatReader, "call_000_OpenDbf", STANDIN_CALL(open_dat<const PyStringArg*>, path, encoding, columns),
     "DatReader(String, String, IReadOnlyList`1[Column])"},
    {cls::Common_Formats_MapInfo_TabFormat_DatReader, "call_001_OpenDbf", STANDIN_CALL(open_dat<void*>, path, encoding, columns),
     "DatReader(AbstractPathInternal, String, IReadOnlyList`1[Column])"},
    {cls::Common_Formats_MapInfo_Column, "call_000_GetType", STANDIN_CALL(column_get_type, type_name), "ColumnType(String)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_IsNull", STANDIN_METHOD(is_null, field_index), "Boolean(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadCharacter", STANDIN_METHOD(read_character, field_index), "String(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadInteger",
     STANDIN_METHOD((read_whole<INT32_MIN, INT32_MAX, int32_t>), field_index), "Int32(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadSmallInteger",
     STANDIN_METHOD((read_whole<INT16_MIN, INT16_MAX, int32_t>), field_index), "Int16(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadLargeInteger",
     STANDIN_METHOD((read_whole<INT64_MIN, INT64_MAX, long long>), field_index), "Int64(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadDecimal", STANDIN_METHOD(read_real, field_index), "Double(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadFloat", STANDIN_METHOD(read_real, field_index), "Double(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadDateTime", STANDIN_HEADED(method.first(2), read_date_time, field_index), "DateTime(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadDate", STANDIN_HEADED(method.first(2), read_date_time, field_index), "DateTime(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadTime", STANDIN_HEADED(method.first(2), read_date_time, field_index), "DateTime(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "call_000_ReadLogical", STANDIN_METHOD(read_logical, field_index), "Boolean(Int32)"},
    {cls::Common_Formats_MapInfo_IDataRow, "get_RowNumber", STANDIN_METHOD(row_number), "Int32"},
    {cls::Common_Formats_MapInfo_IDataRow, "get_FieldsCount", STANDIN_METHOD(fields_count), "Int32"});
