// Each byte of a single-byte encoding through glibc's iconv (single_byte_encodings.h).
#include "core/single_byte_encodings.h"

#include <cerrno>

#include <iconv.h>

namespace standin {
namespace encodings {

namespace {

/// Closes the descriptor as the read ends, however it ends.
struct Descriptor {
    iconv_t cd;
    ~Descriptor() {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
};

/// What one byte alone decodes to: its code point, -1 for none, -2 for the start of a longer sequence (or a
/// byte that decodes to no character or to more than one).
int32_t decoded(iconv_t cd, uint8_t byte) {
    char in[1] = {static_cast<char>(byte)};
    uint8_t out[16];
    char* from = in;
    char* to = reinterpret_cast<char*>(out);
    size_t left = 1, room = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // the initial state, as for a byte between two others
    if (iconv(cd, &from, &left, &to, &room) == static_cast<size_t>(-1))
        return errno == EILSEQ ? -1 : -2;
    // A decoder that holds a character back (windows-1258 waits for a combining mark) gives it at the flush.
    if (iconv(cd, nullptr, nullptr, &to, &room) == static_cast<size_t>(-1))
        return -2;
    if (sizeof out - room != 4)
        return -2;
    return static_cast<int32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24);
}

}  // namespace

Kind single_byte_map(const char* name, ByteMap& map) {
    Descriptor d{iconv_open("UTF-32LE", name)};
    if (d.cd == reinterpret_cast<iconv_t>(-1))
        return Kind::UNKNOWN;
    for (int b = 0; b < 256; ++b) {
        int32_t c = decoded(d.cd, static_cast<uint8_t>(b));
        if (c == -2)
            return Kind::MULTI_BYTE;
        map[static_cast<size_t>(b)] = c;
    }
    return Kind::SINGLE_BYTE;
}

}  // namespace encodings
}  // namespace standin
