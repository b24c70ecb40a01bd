// Byte order marks, as the managed readers detect them: UTF-8, UTF-16 and UTF-32 in either byte order
// (common/byte_order_marks.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace standin {
namespace marks {

/// What a mark says of the text after it: how long a code unit is, and in which byte order.
struct Mark {
    int32_t length;  ///< bytes of the mark, 0 when the text starts with none
    int unit;        ///< bytes a code unit has: 1 (UTF-8), 2 or 4
    bool big_endian;
};

/// How many of the first bytes tell the mark, given the `n` at `head` read so far: three, or four when those
/// three start a UTF-32 mark (fewer only at the end of the text). A reader reads no further ahead than that.
size_t telling_length(const uint8_t* head, size_t n);

/// The mark the `n` bytes at `head` start with. FF FE 00 00 is UTF-32 little-endian, as the managed readers
/// take it, not UTF-16 text starting with U+0000.
Mark mark_of(const uint8_t* head, size_t n);

}  // namespace marks
}  // namespace standin
