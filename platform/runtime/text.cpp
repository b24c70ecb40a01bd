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

std::u16string utf16_of(const PyStringArg& arg, bool* is_null) {
    if (is_null)
        *is_null = arg.length < 0;
    std::u16string out;
    append_utf16_of(arg, out);
    return out;
}

}  // namespace standin
