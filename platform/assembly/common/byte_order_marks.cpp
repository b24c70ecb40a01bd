// Byte order marks and the text after them (core/byte_order_marks.h).
#include "core/byte_order_marks.h"

#include "text.h"

namespace standin {
namespace marks {

Mark mark_of(const uint8_t* h, size_t n) {
    if (n >= 4 && h[0] == 0xFF && h[1] == 0xFE && h[2] == 0 && h[3] == 0)
        return {4, 4, false};
    if (n >= 4 && h[0] == 0 && h[1] == 0 && h[2] == 0xFE && h[3] == 0xFF)
        return {4, 4, true};
    if (n >= 3 && h[0] == 0xEF && h[1] == 0xBB && h[2] == 0xBF)
        return {3, 1, false};
    if (n >= 2 && h[0] == 0xFF && h[1] == 0xFE)
        return {2, 2, false};
    if (n >= 2 && h[0] == 0xFE && h[1] == 0xFF)
        return {2, 2, true};
    return {0, 1, false};
}

size_t telling_length(const uint8_t* h, size_t n) {
    bool utf32 = n >= 3 && ((h[0] == 0xFF && h[1] == 0xFE && h[2] == 0) || (h[0] == 0 && h[1] == 0 && h[2] == 0xFE));
    return utf32 ? 4 : 3;
}

ChargedString utf8_text(const ChargedVector<uint8_t>& bytes) {
    Mark mark = mark_of(bytes.data(), bytes.size());
    size_t at = static_cast<size_t>(mark.length), unit = static_cast<size_t>(mark.unit);
    if (unit == 1)
        return ChargedString(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    size_t count = (bytes.size() - at) / unit;
    auto code_unit = [&](size_t k) {
        uint32_t c = 0;
        for (size_t b = 0; b < unit; ++b)
            c |= static_cast<uint32_t>(bytes[at + k * unit + b]) << (8 * (mark.big_endian ? unit - 1 - b : b));
        return c;
    };
    ChargedString out;
    out.reserve(bytes.size() - at);
    for (size_t k = 0; k < count;)
        append_decoded(out, unit == 2 ? code_point_at(count, code_unit, &k) : code_unit(k++));
    if (at + count * unit < bytes.size())
        append_utf8(out, 0xFFFD);
    return out;
}

}  // namespace marks
}  // namespace standin
