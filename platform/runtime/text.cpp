#include "text.h"

namespace standin {

std::u16string utf16_of(std::string_view utf8) {
    std::u16string out;
    append_utf16_of(utf8, out);
    return out;
}

std::string utf8_of(const char16_t* data, size_t length) {
    std::string out;
    append_utf8_of(std::u16string_view(data, length), out);
    return out;
}

std::u16string message_text(std::u16string_view text) {
    static const char16_t HEX[] = u"0123456789abcdef";
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        char32_t c = code_point_at(text, &i);
        if (!is_surrogate(c)) {
            out.append(text.substr(at, i - at));
            continue;
        }
        out += u"\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += HEX[(c >> shift) & 0xF];
    }
    return out;
}

std::u16string utf16_of(const PyStringArg& arg, bool* is_null) {
    if (is_null)
        *is_null = arg.length < 0;
    std::u16string out;
    append_utf16_of(arg, out);
    return out;
}

}  // namespace standin
