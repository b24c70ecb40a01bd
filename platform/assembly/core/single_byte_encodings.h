// The single-byte encodings the XML readers read besides expat's own, by any name glibc's iconv knows them by
// (the names the IANA registry gives them among them): each byte's character, read once from iconv
// (single_byte_encodings.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace standin {
namespace encodings {

/// A byte's code point for each byte, -1 for a byte that encodes nothing.
using ByteMap = std::array<int32_t, 256>;

/// What iconv says of an encoding's name.
enum class Kind {
    UNKNOWN,      ///< no encoding of that name
    SINGLE_BYTE,  ///< one byte a character: the map holds each
    MULTI_BYTE,   ///< a character takes more than one byte, or a state (UTF-7, ISO-2022, Shift_JIS, ...)
};

/// Reads the map of the encoding `name` into `map`, where it is a single-byte one.
Kind single_byte_map(const char* name, ByteMap& map);

}  // namespace encodings
}  // namespace standin
