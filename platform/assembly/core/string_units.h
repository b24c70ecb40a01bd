// Strings the stand-in entries receive, as UTF-16 units and as UTF-8.
#pragma once

#include <string>

#include "runtime/marshal/abi.h"
#include "text.h"

namespace standin {

/// The UTF-16 units of a lent string (widths 1, 2 and 4; characters beyond the BMP as surrogate pairs);
/// empty for a null string.
inline std::u16string units_of(const PyStringArg* s) {
    std::u16string out;
    for (int32_t i = 0; s && i < s->length; ++i) {
        uint32_t c = s->kind == 1 ? static_cast<const uint8_t*>(s->data)[i]
                   : s->kind == 2 ? static_cast<const uint16_t*>(s->data)[i]
                                  : static_cast<const uint32_t*>(s->data)[i];
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

/// The text of a lent str as UTF-8, every code point kept; empty for a null string.
inline std::string utf8(const PyStringArg* text) {
    // Through UTF-16, as a managed string holds the text: every code point survives, at any storage width.
    return text ? utf8_of(utf16_of(*text)) : std::string();
}

}  // namespace standin
