// Conversions between the text forms that meet in the runtime: UTF-8 (C strings, the log), UTF-16
// (managed strings) and the 1/2/4-byte storage of a lent Python str.
#pragma once

#include <string>

#include "runtime/marshal/abi.h"

namespace standin {

/// Appends the UTF-8 form of one code point (a lone surrogate as its 3-byte form).
void append_utf8(std::string& out, char32_t c);
std::u16string utf16_of(const std::string& utf8);
std::string utf8_of(const char16_t* data, size_t length);
inline std::string utf8_of(const std::u16string& s) { return utf8_of(s.data(), s.size()); }

/// The code points of a lent str as UTF-16; `is_null` tells a null string (length -1).
std::u16string utf16_of(const PyStringArg& arg, bool* is_null = nullptr);

}  // namespace standin
