// The refusals a managed library answers with when a request leaves what it can index, compute in 32 bits,
// allocate or name as a file: each raises its managed exception before anything is allocated or opened.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "costs.h"
#include "core/entry.h"
#include "numbers.h"
#include "text.h"

namespace standin {

/// The most elements one managed array holds.
constexpr int64_t MOST_ELEMENTS = INT32_MAX;

/// Raises `exception` with `text`, carried whole with its length: a NUL that a name in it holds stays in the
/// message, with what follows it.
inline void raise(const char* exception, std::string_view text) {
    rt->raise_text(exception, text.data(), text.size());
}

/* ---- arguments and indexes refused ----------------------------------------------------------------- */

/// A managed exception's message, naming the parameter when one is given.
inline std::string naming(std::string_view message, const char* parameter) {
    std::string text(message);
    return parameter ? text + " (Parameter '" + parameter + "')" : text;
}

/// Raises ArgumentOutOfRangeException (naming `parameter`, when given) if `outside`; answers `outside`.
inline bool out_of_range(bool outside, const char* parameter = nullptr) {
    if (outside)
        raise("ArgumentOutOfRangeException",
              naming("Specified argument was out of the range of valid values.", parameter));
    return outside;
}

/// Raises ArgumentNullException for the null argument `parameter` (none: the text names no parameter).
inline void null_argument(const char* parameter = nullptr) {
    raise("ArgumentNullException", naming("Value cannot be null.", parameter));
}

/// The two texts of ArgumentOutOfRangeException for an index outside a collection: the short one, and the one
/// a list gives that says what an index must be.
enum class IndexText { Short, Size };

/// Raises ArgumentOutOfRangeException for an index outside a collection, naming `parameter` when given.
inline void index_out_of_range(const char* parameter = nullptr, IndexText text = IndexText::Short) {
    const char* message = text == IndexText::Short ? "Index was out of range."
                                                   : "Index was out of range. Must be non-negative and less than the "
                                                     "size of the collection.";
    raise("ArgumentOutOfRangeException", naming(message, parameter));
}

/// The product of the factors, or INT64_MAX once it leaves 64 bits; a factor below 1 makes it 0.
inline int64_t product(std::initializer_list<int64_t> factors) {
    for (int64_t f : factors)
        if (f < 1)
            return 0;
    int64_t p = 1;
    for (int64_t f : factors) {
        if (p > INT64_MAX / f)
            return INT64_MAX;
        p *= f;
    }
    return p;
}

/// OutOfMemoryException for memory the process does not have.
inline void insufficient_memory() { raise("OutOfMemoryException", INSUFFICIENT_MEMORY); }

// ---- memory: what one call may make (costs.h) ----
//
// The runtime charges every object, property, item and text it makes to the account of the call under way
// and refuses past MOST_BYTES by throwing Exhausted, which the entry's guard answers with
// OutOfMemoryException: a maker is bounded without a charge of its own, and what it keeps beside the
// runtime's objects is charged where it is allocated (core/charged.h). What a maker may add is its count
// before it makes anything (`affordable`, so that a refused input makes nothing).

/// Whether `count` elements of `each` bytes more fit what the call may still make; otherwise
/// OutOfMemoryException is raised, as a managed runtime raises it for an array beyond its bounds or for
/// memory it does not have.
inline bool affordable(int64_t count, int64_t each = 1) {
    if (count > MOST_ELEMENTS) {
        raise("OutOfMemoryException", "Array dimensions exceeded supported range.");
        return false;
    }
    return count <= 0 || rt->affordable(product({count, each})) != 0;
}

/// Runs `make`, a walk that makes objects or text it has counted within what one call is given, and
/// answers a failed allocation meanwhile (the call's bound reached, Exhausted, or memory the process does not
/// have) as a managed runtime does: OutOfMemoryException, and `make`'s failure result (zero or null), what it
/// held freed by its owners on the way out.
template <typename Make>
auto answering_bad_alloc(Make&& make) -> decltype(make()) {
    bool bound = false;
    try {
        return make();
    } catch (const Exhausted&) {
        bound = true;
    } catch (const std::bad_alloc&) {
    }
    // Raised once the handler has let the exception go, with the memory the walk held given back.
    if (bound)
        rt->refuse();
    else
        insufficient_memory();
    return decltype(make())();
}

/// Whether a collection of `length` items can be repeated `count` times in place: the new length within what
/// one managed array holds and the memory given; otherwise OutOfMemoryException is raised.
inline bool repeatable(int64_t length, int64_t count) { return affordable(product({length, count}), ITEM_BYTES); }

/// Whether `value`, the result of size arithmetic, fits 32 bits; otherwise OverflowException is raised.
inline bool fits_int32(int64_t value) {
    if (value >= INT32_MIN && value <= INT32_MAX)
        return true;
    raise("OverflowException", "Arithmetic operation resulted in an overflow.");
    return false;
}

/// `v` rounded as the managed conversion of a double to an Int32 rounds it (a half to the even integer): false
/// after raising that conversion's OverflowException where no Int32 holds it (NaN and the infinities among them).
inline bool int32_of(double v, int32_t* out) {
    if (numbers::nearest_integer(v, out))
        return true;
    raise("OverflowException", "Value was either too large or too small for an Int32.");
    return false;
}

/// Whether the system can be handed the file name `name` (UTF-16, as the program passed it): one the
/// interpreter's file-system encoding cannot encode is refused as its own open refuses it, with
/// ArgumentException in the words of its UnicodeEncodeError, naming the file.
inline bool nameable(std::u16string_view name) {
    SystemName system = system_name_of(name);
    if (system.refused.empty())
        return true;
    raise("ArgumentException", system.refused + ": '" + utf8_of(name) + "'");
    return false;
}

/// Whether `path` (UTF-8 or UTF-16) can name a file: one holding a NUL would name another once it is made a C
/// string, and is refused with ArgumentException (naming `parameter`, when given); then whether it is
/// nameable.
template <typename Text>
bool usable_path(const Text& path, const char* parameter = nullptr) {
    if (path.find(typename Text::value_type(0)) != Text::npos) {
        raise("ArgumentException", naming("Null character in path.", parameter));
        return false;
    }
    if constexpr (std::is_same_v<typename Text::value_type, char16_t>)
        return nameable(path);
    else
        return nameable(utf16_of(path));
}

/// True for a value; otherwise raises ArgumentNullException naming the parameter.
inline bool present(const void* value, const char* parameter) {
    if (value)
        return true;
    null_argument(parameter);
    return false;
}

/// Raises ArgumentNullException whose text is the parameter's name alone, as some members word it.
inline void null_named(const char* parameter) { raise("ArgumentNullException", parameter); }

/// True for a value; otherwise raises ArgumentNullException whose text is the parameter's name alone.
inline bool present_named(const void* value, const char* parameter) {
    if (value)
        return true;
    null_named(parameter);
    return false;
}

// Arguments a member refuses, each naming its parameter.

/// ArgumentException for a geometry given where a point geometry is asked for.
inline void no_point_geometry(const char* parameter) {
    raise("ArgumentException", naming("The point is no point geometry.", parameter));
}
/// ArgumentException for a container given as its own member, or one holding it.
inline void geometry_holds_itself(const char* parameter) {
    raise("ArgumentException",
          naming("A geometry cannot contain itself: the geometry given is this one or holds it.", parameter));
}
/// ArgumentException for a node added below itself.
inline void node_holds_itself(const char* parameter) {
    raise("ArgumentException", naming("The node to add is this node or one of its ancestors.", parameter));
}
/// ArgumentException for an empty path.
inline void empty_path(const char* parameter) { raise("ArgumentException", naming("The path is empty.", parameter)); }
/// ArgumentException for an edge end that its star does not hold.
inline void edge_end_not_in_star(const char* parameter) {
    raise("ArgumentException", naming("The edge end is not in the star.", parameter));
}
/// ArgumentException for a seek origin that is none of Begin, Current and End.
inline void invalid_seek_origin(const char* parameter) {
    raise("ArgumentException", naming("Invalid seek origin.", parameter));
}
/// ArgumentOutOfRangeException for a count or size below zero.
inline void negative_number(const char* parameter) {
    raise("ArgumentOutOfRangeException", naming("Non-negative number required.", parameter));
}
/// ArgumentOutOfRangeException for a size that must be above zero.
inline void not_positive_number(const char* parameter) {
    raise("ArgumentOutOfRangeException", naming("Positive number required.", parameter));
}
/// ArgumentOutOfRangeException for a value that is none of its enumeration's.
inline void enum_value_out_of_range(const char* parameter) {
    raise("ArgumentOutOfRangeException", naming("Enum value was out of legal range.", parameter));
}
/// ArgumentOutOfRangeException for a byte order that is neither big- nor little-endian.
inline void unknown_byte_order(const char* parameter) {
    raise("ArgumentOutOfRangeException", naming("Unknown byte order.", parameter));
}
/// ArgumentOutOfRangeException for a stream length beyond what a managed stream holds.
inline void stream_length_out_of_range(const char* parameter) {
    raise("ArgumentOutOfRangeException",
          naming("Stream length must be non-negative and less than 2^31 - 1 - origin.", parameter));
}
/// ArgumentOutOfRangeException for an index beyond the `what` ("record", "field") a table holds.
inline void table_index_out_of_range(const char* what, const char* parameter) {
    raise("ArgumentOutOfRangeException", naming("The " + std::string(what) + " index is out of range.", parameter));
}
/// ArgumentOutOfRangeException for an id no row of a table has.
inline void no_row_with_id(const char* parameter) {
    raise("ArgumentOutOfRangeException", naming("No row has that id.", parameter));
}
/// ArgumentOutOfRangeException for a tree node that would hold fewer than two values.
inline void too_few_values_per_node(const char* parameter) {
    raise("ArgumentOutOfRangeException", naming("A node holds at least 2 values.", parameter));
}

/* ---- the texts a managed runtime gives ---------------------------------------------------------------- */

/// Raises FormatException for a number or value whose text does not read.
inline void not_in_format() { raise("FormatException", "The input string was not in a correct format."); }

/// Raises NotSupportedException for a change of a collection that cannot change.
inline void read_only_collection() { raise("NotSupportedException", "Collection is read-only."); }

/// Raises InvalidOperationException for a sort whose comparison failed.
inline void comparison_failed() {
    raise("InvalidOperationException", "Failed to compare two elements in the array.");
}

/// Raises InvalidCastException for an object that is no managed stream.
inline void no_stream() { raise("InvalidCastException", "Unable to cast object to type 'System.IO.Stream'."); }

/// Raises FormatException "Invalid <format> geometry on <where>" for a geometry of a file that does not read:
/// `where` is "line <n>[, column <c>]: <what>"; false.
inline bool invalid_geometry(const char* format, const std::string& where) {
    raise("FormatException", "Invalid " + std::string(format) + " geometry on " + where);
    return false;
}

/// ... at line `line`, for `what`.
inline bool invalid_geometry(const char* format, size_t line, const std::string& what) {
    return invalid_geometry(format, "line " + std::to_string(line) + ": " + what);
}

/// ... at line `line`, column `column`, for `what`.
inline bool invalid_geometry(const char* format, size_t line, size_t column, const std::string& what) {
    return invalid_geometry(format,
                            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

/* ---- refusals whose text names what was refused --------------------------------------------------- */

/// InvalidOperationException with `text`.
inline void invalid_operation(const char* text) { raise("InvalidOperationException", text); }

/// ArgumentException with `text`.
inline void invalid_argument(const std::string& text) { raise("ArgumentException", text); }

/// IOException with the system's text of `err`.
inline void io_error(int err) { raise("IOException", std::strerror(err)); }

/// "<the system's text of err>: '<path>'": a file that cannot be opened (FileNotFoundException for a missing
/// one, UnauthorizedAccessException for one not allowed, else IOException).
inline void file_refused(int err, const std::string& path) {
    raise(err == ENOENT ? "FileNotFoundException" : err == EACCES ? "UnauthorizedAccessException" : "IOException",
          std::string(std::strerror(err)) + ": '" + path + "'");
}

/// ... a file that cannot be made or written (UnauthorizedAccessException for one not allowed, else IOException).
inline void write_refused(int err, const std::string& path) {
    raise(err == EACCES || err == EPERM ? "UnauthorizedAccessException" : "IOException",
          std::string(std::strerror(err)) + ": '" + path + "'");
}

/// ... a folder that cannot be listed (DirectoryNotFoundException for a missing one, else IOException).
inline void folder_refused(int err, const std::string& path) {
    raise(err == ENOENT || err == ENOTDIR ? "DirectoryNotFoundException" : "IOException",
          std::string(std::strerror(err)) + ": '" + path + "'");
}

inline void part_of_path_not_found(const std::string& path) {
    raise("DirectoryNotFoundException", "Could not find a part of the path '" + path + "'.");
}
inline void could_not_write(const std::string& path) {
    raise("IOException", "Could not write '" + path + "'.");
}
inline void could_not_create(const std::string& path) {
    raise("IOException", "Could not create the file '" + path + "'.");
}
inline void not_ascii_grid(const std::string& path) {
    raise("FormatException", "The file '" + path + "' is not an ASCII grid.");
}
inline void format_not_supported(long long format) {
    raise("NotSupportedException", "The format " + std::to_string(format) + " is not supported.");
}

inline void no_layer_named(const std::string& name) {
    raise("ArgumentException", "no layer named '" + name + "'");
}
inline void layer_exists(const std::string& name) {
    raise("ArgumentException", "a layer named '" + name + "' exists already");
}
inline void no_stream_named(const std::string& name) {
    raise("FileNotFoundException", "no stream named '" + name + "'");
}
/// InvalidOperationException for a change of a locked `what` (an attribute, a collection).
inline void locked(const std::string& what) {
    raise("InvalidOperationException", "the " + what + " is locked");
}
inline void attribute_exists(const std::string& name) {
    raise("ArgumentException", "an attribute named '" + name + "' exists already");
}
inline void no_attribute_named(const std::string& name) {
    raise("ArgumentException", "no attribute named '" + name + "'");
}
inline void attribute_not_null(const std::string& name) {
    raise("ArgumentNullException", "the attribute '" + name + "' cannot be null");
}
/// InvalidCastException for a value of managed type `type` stored in an attribute of data type `kind`.
inline void attribute_refuses(const std::string& type, const std::string& kind, const std::string& name) {
    raise("InvalidCastException",
          "a " + type + " cannot be stored in the " + kind + " attribute '" + name + "'");
}
/// FormatException for a node's text that is no `what` ("a number", "a bool").
inline void node_text_is_not(const std::string& value, const char* what) {
    raise("FormatException", "'" + value + "' is not " + what);
}

inline void unknown_epsg_code(long long code) {
    raise("ArgumentException", "Unknown EPSG code " + std::to_string(code) + ".");
}
inline void no_such_dimension(long long dimension) {
    raise("ArgumentOutOfRangeException", "dimension " + std::to_string(dimension));
}
inline void no_parameter(const std::string& name) {
    raise("ArgumentException", "No parameter " + name + ".");
}

inline void expected_at_line(const std::string& what, long long line) {
    raise("InvalidDataException", what + " expected at line " + std::to_string(line));
}
inline void labels_inconsistent(const std::string& left, const std::string& right) {
    raise("TopologyException", "The labels of " + left + " and " + right + " are not consistent");
}
inline void not_wkt_geometry(const std::string& text) {
    raise("FormatException", "the text is no well-known text geometry: " + text);
}
inline void cannot_cast(const std::string& from, const std::string& to) {
    raise("InvalidCastException",
          "Unable to cast an object of type '" + from + "' to type '" + to + "'.");
}
inline void field_of_another_type(long long field) {
    raise("InvalidCastException", "Field " + std::to_string(field) + " holds another type.");
}
inline void not_well_formed_xml(size_t line, const std::string& what) {
    raise("XmlException", "The text is no well-formed XML on line " + std::to_string(line) + ": " + what);
}
inline void wkt_not_a_number(const std::string& digits) {
    raise("FormatException", "'" + digits + "' is not a number.");
}
inline void unexpected_token(long long position) {
    raise("FormatException", "Unexpected token at position " + std::to_string(position) + ".");
}
inline void value_is_no(long long index, const std::string& type) {
    raise("InvalidCastException", "The value at " + std::to_string(index) + " is no " + type + ".");
}

/* ---- streams, readers and writers ------------------------------------------------------------------- */

namespace streams {

/// The texts of a stream operation the stream does not support.
constexpr const char* NOT_READABLE = "Stream does not support reading.";
constexpr const char* NOT_WRITABLE = "Stream does not support writing.";
constexpr const char* NOT_SEEKABLE = "Stream does not support seeking.";

/// Raises NotSupportedException with one of the texts above.
inline void unsupported(const char* text) { raise("NotSupportedException", text); }
/// Raises ObjectDisposedException for a stream closed, a file closed, or a reader or writer disposed.
inline void closed_stream() { raise("ObjectDisposedException", "Cannot access a closed Stream."); }
inline void closed_file() { raise("ObjectDisposedException", "Cannot access a closed file."); }
inline void disposed_object() { raise("ObjectDisposedException", "Cannot access a disposed object."); }
/// Raises FileNotFoundException for the file `name`, named whole as the program passed it.
inline void file_not_found(std::u16string_view name) {
    raise("FileNotFoundException", "Could not find file '" + utf8_of(name) + "'.");
}

/// ArgumentException for a stream argument that is no Python file object.
inline void no_python_file() { raise("ArgumentException", "A Python file object was expected."); }
/// InvalidOperationException for a Python file met before the module handed over its raw I/O table.
inline void no_raw_io_table() { raise("InvalidOperationException", "The raw I/O callbacks were not handed over."); }
/// IOException for a Python file whose write took none of the bytes it was given.
inline void python_file_took_nothing() { raise("IOException", "The Python file object accepted no bytes."); }
/// IOException for a Python file that reports more bytes than the buffer it was lent.
inline void python_file_beyond_loan() {
    raise("IOException", "The Python file object reported more bytes than the buffer it was given.");
}

}  // namespace streams

/// InvalidOperationException for a call that needs the module's tables before they were handed over.
inline void no_callback_tables() { raise("InvalidOperationException", "no callback tables"); }

/* ---- the stand-in's own refusals ----------------------------------------------------------------- */

/// A managed exception and its text.
struct Refusal {
    const char* exception;
    const char* text;
};

/// Raises the refusal's exception with its text.
inline void refuse(const Refusal& r) { raise(r.exception, r.text); }

namespace refusal {
inline constexpr Refusal NO_ROW_WITH_ID{"ArgumentOutOfRangeException", "No row has that id."};
inline constexpr Refusal ROW_INDEX_OUT_OF_RANGE{"ArgumentOutOfRangeException", "The row index is out of range."};
inline constexpr Refusal STACK_EXHAUSTED{"InsufficientExecutionStackException",
                                  "Insufficient stack to continue executing the program safely. This can happen "
                                  "from having too many functions on the call stack or function using too much "
                                  "stack space."};
inline constexpr Refusal BRACKET_OR_COMMA_EXPECTED{"FormatException", "']' or ',' expected."};
inline constexpr Refusal CAPACITY{"ArgumentOutOfRangeException", "capacity"};
inline constexpr Refusal CAST_REFUSED_TEST_OBJECT{"InvalidCastException", "cast refused by the test object"};
inline constexpr Refusal CHARACTER_SET_NOT_SUPPORTED{"ArgumentException", "The character set is not supported."};
inline constexpr Refusal COLLECTION_MODIFIED{"InvalidOperationException",
                                  "Collection was modified; enumeration operation may not execute."};
inline constexpr Refusal COMPOSITE_VALUE_EXPECTED{"FormatException", "A composite value expected."};
inline constexpr Refusal COUNT_NEGATIVE{"ArgumentOutOfRangeException", "Count must not be negative."};
inline constexpr Refusal DATASET_DISPOSED{"ObjectDisposedException", "the dataset is disposed"};
inline constexpr Refusal ELEMENT_KIND_NOT_STORED{"NotSupportedException",
                                  "this element kind cannot be stored in a collection"};
inline constexpr Refusal END_OF_STREAM{"EndOfStreamException", "Unable to read beyond the end of the stream."};
inline constexpr Refusal ENTRY_NEVER_CALLED{"NotSupportedException", "the module never calls this entry"};
inline constexpr Refusal ENUMERATION_FAILED{"InvalidOperationException", "the enumeration failed"};
inline constexpr Refusal ENUMERATOR_WITHOUT_COLLECTION{"InvalidOperationException",
                                  "the enumerator has no collection"};
inline constexpr Refusal EXTENT_COVERS_TOO_MANY_TILES{"NotSupportedException",
                                  "The extent covers too many tiles at this zoom."};
inline constexpr Refusal EXTERNAL_COMPONENT_THREW{"SEHException", "External component has thrown an exception."};
inline constexpr Refusal LATE_CALL{"InvalidOperationException", "late"};
inline constexpr Refusal LAYER_THAT_NAME_EXISTS_ALREADY{"ArgumentException", "a layer of that name exists already"};
inline constexpr Refusal LOCAL_FILE_LENGTH_NOT_SETTABLE{"NotSupportedException",
                                  "Setting the length of a local file is not supported."};
inline constexpr Refusal MIN_GREATER_THAN_MAX{"ArgumentException", "'min' cannot be greater than 'max'."};
inline constexpr Refusal NAME_NOT_TEXT{"InvalidCastException", "a name is not a text"};
inline constexpr Refusal NOT_A_LOCATION{"ArgumentOutOfRangeException",
                                  "The location must be exterior, boundary or interior."};
inline constexpr Refusal NOT_A_POINT_LIST{"InvalidCastException", "not a point list"};
inline constexpr Refusal NOT_BENCHMARK_ENUMERATOR{"InvalidOperationException",
                                  "not an enumerator of the benchmark"};
inline constexpr Refusal NOT_COORDINATE_LIST{"InvalidCastException", "The list is no list of Coordinate."};
inline constexpr Refusal NOT_PNG_IMAGE{"FormatException", "The image is not a PNG image."};
inline constexpr Refusal NOT_SPATIAL_REFERENCE_WKT{"ArgumentException",
                                  "The text is no spatial reference system WKT."};
inline constexpr Refusal NOT_WELL_KNOWN_BINARY{"FormatException", "the bytes are no well-known binary geometry"};
inline constexpr Refusal NO_CALLBACK_TABLE_FOR_SHAPE{"NotSupportedException",
                                  "no callback table for this element and shape"};
inline constexpr Refusal NO_CELLS_TO_WARP{"InvalidOperationException", "The raster holds no cells to warp."};
inline constexpr Refusal NO_MORE_FIELDS{"InvalidOperationException", "The row has no more fields."};
inline constexpr Refusal NO_POINT_TO_START_ARC{"InvalidOperationException",
                                  "The curve has no point to start the arc from."};
inline constexpr Refusal NO_STREAM_TABLE{"InvalidOperationException", "no stream table"};
inline constexpr Refusal NO_SUCH_GENERIC_CALLBACK_TABLE{"ArgumentOutOfRangeException",
                                  "no such generic callback table"};
inline constexpr Refusal ONE_STREAM_PER_FILE_NAME{"ArgumentException", "one stream per file name"};
inline constexpr Refusal ONLY_WRAPPED_OBJECTS_KEPT{"NotSupportedException",
                                  "only wrapped objects are kept as objects here"};
inline constexpr Refusal PATH_KIND_NOT_SUPPORTED{"NotSupportedException", "The path kind is not supported."};
inline constexpr Refusal PYTHON_COLLECTION_NOT_ELEMENT{"NotSupportedException",
                                  "a Python collection cannot be an element of a managed list here"};
inline constexpr Refusal PYTHON_OBJECT_NOT_ELEMENT{"NotSupportedException",
                                  "a Python object cannot be an element here"};
inline constexpr Refusal PYTHON_VALUE_NOT_ELEMENT{"NotSupportedException",
                                  "this Python value cannot be an element here"};
inline constexpr Refusal REINTERPRETATION_REFUSED_TEST_OBJECT{"InvalidCastException",
                                  "reinterpretation refused by the test object"};
inline constexpr Refusal RENDERING_PATH_NOT_ABSOLUTE{"ArgumentException",
                                  "The stand-in writes to absolute paths without null characters only."};
inline constexpr Refusal RENDERING_WRITES_LOCAL_FILES_ONLY{"NotSupportedException",
                                  "Rendering writes to local files only."};
inline constexpr Refusal SEEK_BEFORE_BEGINNING{"IOException",
                                  "An attempt was made to move the position before the beginning of the stream."};
inline constexpr Refusal SEEK_UNKNOWN{"IOException", "The device cannot tell whether it can seek."};
inline constexpr Refusal SEGMENT_LIES_OUTSIDE_LINE{"ArgumentOutOfRangeException",
                                  "The segment lies outside the line."};
inline constexpr Refusal SEQUENCE_EMPTY{"InvalidOperationException", "Sequence contains no elements"};
inline constexpr Refusal SIGNIFICANT_DIGITS{"ArgumentOutOfRangeException", "significantDigits"};
inline constexpr Refusal SINGLE_STREAM_PATH_NO_TARGET{"NotSupportedException",
                                  "A single-stream path has no file-system target."};
inline constexpr Refusal SIZE_NEGATIVE{"ArgumentOutOfRangeException", "The size cannot be negative."};
inline constexpr Refusal SPECIFIED_CAST_VALID{"InvalidCastException", "Specified cast is not valid."};
inline constexpr Refusal STEP_NOT_POSITIVE{"ArgumentException", "the step must not be positive"};
inline constexpr Refusal STREAMS_NOT_DELETED{"NotSupportedException", "streams cannot be deleted"};
inline constexpr Refusal TEXT_NO_POINT{"FormatException", "the text is no point"};
inline constexpr Refusal TILE_SIZE{"ArgumentOutOfRangeException", "tileSize"};
inline constexpr Refusal UNIT_WITHOUT_FACTOR{"DivideByZeroException", "The unit has no factor."};
inline constexpr Refusal UNKNOWN_COLUMN_TYPE{"ArgumentException", "Unknown column type."};
inline constexpr Refusal UNKNOWN_STREAM_KIND_NEGATIVE_LENGTH{"ArgumentException",
                                  "Unknown stream kind or negative length."};
inline constexpr Refusal VALUES_ARRAY_LIST{"NotSupportedException", "the values must be an array or a list"};
inline constexpr Refusal VALUE_TEXT{"InvalidCastException", "the value is not a text"};
inline constexpr Refusal WRAPPED_MANAGED_ITEMS{"NotSupportedException", "wrapped managed items"};
inline constexpr Refusal ZOOM{"ArgumentOutOfRangeException", "zoom"};
}  // namespace refusal

}  // namespace standin
