// Byte order marks, and what they say of the text after them (core/byte_order_marks.h).
#include "core/byte_order_marks.h"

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

}  // namespace marks
}  // namespace standin
