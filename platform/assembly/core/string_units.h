// Strings the stand-in entries receive, as UTF-16 units and as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "core/properties.h"
#include "runtime/marshal/abi.h"
#include "text.h"

namespace standin {

/// The UTF-16 units of a lent string (widths 1, 2 and 4; characters beyond the BMP as surrogate pairs);
/// empty for a null string.
inline std::u16string units_of(const PyStringArg* s) { return s ? utf16_of(*s) : std::u16string(); }

/// The text of a lent str as UTF-8, every code point kept; empty for a null string.
inline std::string utf8(const PyStringArg* text) {
    // Through UTF-16, as a managed string holds the text: every code point survives, at any storage width.
    return text ? utf8_of(utf16_of(*text)) : std::string();
}

/// A new Python str of a UTF-8 text read whole, a NUL in it kept (a message or answer that names a value).
inline PyObject* str_of(std::string_view utf8) {
    std::u16string units = utf16_of(utf8);
    return rt->str_utf16(units.data(), static_cast<int>(units.size()));
}

/// A text property of a managed object as UTF-8, every code point kept (empty when it holds none).
inline std::string utf8_prop(void* h, const char* prop) { return utf8_of(get_units(h, prop)); }

}  // namespace standin
