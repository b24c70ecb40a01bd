// The refusals a managed library answers with when a request leaves what it can index, compute in 32 bits,
// allocate or name as a file: each raises its managed exception before anything is allocated or opened.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>

#include "costs.h"
#include "core/entry.h"

namespace standin {

/// The most elements one managed array holds.
constexpr int64_t MOST_ELEMENTS = INT32_MAX;

/* ---- arguments and indexes refused ----------------------------------------------------------------- */

/// A managed exception's message, naming the parameter when one is given.
inline std::string naming(const char* message, const char* parameter) {
    return parameter ? std::string(message) + " (Parameter '" + parameter + "')" : std::string(message);
}

/// Raises ArgumentOutOfRangeException (naming `parameter`, when given) if `outside`; answers `outside`.
inline bool out_of_range(bool outside, const char* parameter = nullptr) {
    if (outside)
        rt->raise("ArgumentOutOfRangeException",
                  naming("Specified argument was out of the range of valid values.", parameter).c_str());
    return outside;
}

/// Raises ArgumentNullException for the null argument `parameter` (none: the text names no parameter).
inline void null_argument(const char* parameter = nullptr) {
    rt->raise("ArgumentNullException", naming("Value cannot be null.", parameter).c_str());
}

/// The two texts of ArgumentOutOfRangeException for an index outside a collection: the short one, and the one
/// a list gives that says what an index must be.
enum class IndexText { Short, Size };

/// Raises ArgumentOutOfRangeException for an index outside a collection, naming `parameter` when given.
inline void index_out_of_range(const char* parameter = nullptr, IndexText text = IndexText::Short) {
    const char* message = text == IndexText::Short ? "Index was out of range."
                                                   : "Index was out of range. Must be non-negative and less than the "
                                                     "size of the collection.";
    rt->raise("ArgumentOutOfRangeException", naming(message, parameter).c_str());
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
        rt->raise("OutOfMemoryException", "Array dimensions exceeded supported range.");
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
        rt->raise("OutOfMemoryException", INSUFFICIENT_MEMORY);
    return decltype(make())();
}

/// Whether a collection of `length` items can be repeated `count` times in place: the new length within what
/// one managed array holds and the memory given; otherwise OutOfMemoryException is raised.
inline bool repeatable(int64_t length, int64_t count) { return affordable(product({length, count}), ITEM_BYTES); }

/// Whether `value`, the result of size arithmetic, fits 32 bits; otherwise OverflowException is raised.
inline bool fits_int32(int64_t value) {
    if (value >= INT32_MIN && value <= INT32_MAX)
        return true;
    rt->raise("OverflowException", "Arithmetic operation resulted in an overflow.");
    return false;
}

/// Whether `path` (UTF-8 or UTF-16) can name a file: one holding a NUL would name another once it is made a C
/// string, and is refused with ArgumentException (naming `parameter`, when given).
template <typename Text>
bool usable_path(const Text& path, const char* parameter = nullptr) {
    if (path.find(typename Text::value_type(0)) == Text::npos)
        return true;
    rt->raise("ArgumentException", naming("Null character in path.", parameter).c_str());
    return false;
}

/// True for a value; otherwise raises ArgumentNullException naming the parameter.
inline bool present(const void* value, const char* parameter) {
    if (value)
        return true;
    null_argument(parameter);
    return false;
}

/// Raises ArgumentNullException whose text is the parameter's name alone, as some members word it.
inline void null_named(const char* parameter) { rt->raise("ArgumentNullException", parameter); }

/// True for a value; otherwise raises ArgumentNullException whose text is the parameter's name alone.
inline bool present_named(const void* value, const char* parameter) {
    if (value)
        return true;
    null_named(parameter);
    return false;
}

/// Raises `exception` with `message`, naming `parameter`, for an argument the member refuses.
inline void refuse_argument(const char* exception, const char* message, const char* parameter) {
    rt->raise(exception, naming(message, parameter).c_str());
}

/* ---- the texts a managed runtime gives ---------------------------------------------------------------- */

/// Raises FormatException for a number or value whose text does not read.
inline void not_in_format() { rt->raise("FormatException", "The input string was not in a correct format."); }

/// Raises NotSupportedException for a change of a collection that cannot change.
inline void read_only_collection() { rt->raise("NotSupportedException", "Collection is read-only."); }

/// Raises InvalidOperationException for a sort whose comparison failed.
inline void comparison_failed() {
    rt->raise("InvalidOperationException", "Failed to compare two elements in the array.");
}

/// Raises InvalidCastException for an object that is no managed stream.
inline void no_stream() { rt->raise("InvalidCastException", "Unable to cast object to type 'System.IO.Stream'."); }

/// Raises FormatException "Invalid <format> geometry on <where>" for a geometry of a file that does not read:
/// `where` is "line <n>[, column <c>]: <what>"; false.
inline bool invalid_geometry(const char* format, const std::string& where) {
    rt->raise("FormatException", ("Invalid " + std::string(format) + " geometry on " + where).c_str());
    return false;
}

/// ... at line `line`, for `what`.
inline bool invalid_geometry(const char* format, size_t line, const std::string& what) {
    return invalid_geometry(format, "line " + std::to_string(line) + ": " + what);
}

/// ... at line `line`, column `column`, for `what`.
inline bool invalid_geometry(const char* format, size_t line, size_t column, const std::string& what) {
    return invalid_geometry(format, "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

}  // namespace standin
