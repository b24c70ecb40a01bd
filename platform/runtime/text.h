// Conversions between the text forms that meet in the runtime: UTF-8 (C strings, the log), UTF-16
// (managed strings) and the 1/2/4-byte storage of a lent Python str.
#pragma once

#include <string>
#include <string_view>

#include "runtime/marshal/abi.h"

namespace standin {

/// Appends the UTF-8 form of one code point to `out` (any text), a lone surrogate as its 3-byte form.
template <class Out>
void append_utf8(Out& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// Appends one code point to a UTF-16 string (`Out`: any), as a surrogate pair beyond the first plane.
template <class Out>
void append_utf16(Out& out, char32_t c) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c);
    }
}

/// One step of reading UTF-8 at a byte: the code point of the well-formed sequence there, or, for bytes that
/// begin none (a stray continuation byte, C0, C1, F5..FF, an overlong or out-of-range start, a sequence cut
/// short), the length of the maximal run that cannot begin one. `surrogates`: whether a surrogate's 3-byte
/// form is well formed (the runtime writes lone ones so; the system's names hold none).
struct Utf8Step {
    char32_t c;
    size_t length;
    bool whole;
};
inline Utf8Step utf8_step(std::string_view utf8, size_t i, bool surrogates) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80)
        return {b, 1, true};
    int extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
    // The bounds of the second byte, which rule out overlong forms and code points beyond U+10FFFF.
    unsigned char low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80,
                  high = b == 0xF4 ? 0x8F : b == 0xED && !surrogates ? 0x9F : 0xBF;
    char32_t c = b & (0x3F >> extra);
    int k = 0;
    for (; k < extra && i + 1 + k < utf8.size(); ++k) {
        unsigned char next = static_cast<unsigned char>(utf8[i + 1 + k]);
        if (next < (k ? 0x80 : low) || next > (k ? 0xBF : high))
            break;
        c = (c << 6) | (next & 0x3F);
    }
    return {c, static_cast<size_t>(1 + k), extra && k == extra};
}

/// Appends the UTF-16 form of `utf8` to `out` (any UTF-16 string, a charged one among them).
template <class Out>
void append_utf16_of(std::string_view utf8, Out& out) {
    // As a managed decoder reads: each maximal run that cannot begin a well-formed sequence is one U+FFFD.
    // A surrogate's 3-byte form is read back as the surrogate.
    for (size_t i = 0; i < utf8.size();) {
        Utf8Step step = utf8_step(utf8, i, true);
        i += step.length;
        append_utf16(out, step.whole ? step.c : 0xFFFD);
    }
}

std::u16string utf16_of(std::string_view utf8);

/// The code point of `n` UTF-16 units (`unit(k)` the k-th) at `*i`, which moves past it: a surrogate pair
/// joined, a lone surrogate as itself. Every reading of UTF-16 as code points goes through it.
template <class UnitAt>
char32_t code_point_at(size_t n, UnitAt unit, size_t* i) {
    char32_t c = unit((*i)++);
    if (c >= 0xD800 && c < 0xDC00 && *i < n) {
        char32_t low = unit(*i);
        if (low >= 0xDC00 && low < 0xE000) {
            ++*i;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return c;
}

inline char32_t code_point_at(std::u16string_view units, size_t* i) {
    return code_point_at(units.size(), [&](size_t k) { return units[k]; }, i);
}

inline bool is_surrogate(char32_t c) { return c >= 0xD800 && c < 0xE000; }

/// Appends a code point decoded from a file's content (UTF-16 or UTF-32): a lone surrogate, or a value
/// beyond U+10FFFF, as U+FFFD, as a managed decoder reads it.
template <class Out>
void append_decoded(Out& out, char32_t c) {
    append_utf8(out, is_surrogate(c) || c > 0x10FFFF ? 0xFFFD : c);
}

/// Appends the UTF-8 form of UTF-16 units to `out` (any text, a charged one among them). A lone surrogate
/// keeps its 3-byte form, which utf16_of reads back as the surrogate: a text goes to UTF-8 and back whole.
template <class Out>
void append_utf8_of(std::u16string_view units, Out& out) {
    for (size_t i = 0; i < units.size();)
        append_utf8(out, code_point_at(units, &i));
}

/// A file name as the system is handed it, as Python's os.fsencode makes it, by the interpreter's own codec: its
/// file-system encoding (sys.getfilesystemencoding(): UTF-8, or the locale's own, Latin-1 under a Latin-1
/// locale) with its error handler, surrogateescape (each lone surrogate U+DC80..U+DCFF the byte it stands for, a byte the
/// system gave that the encoding does not decode). `bytes` are the name's; for a name that encoding cannot
/// encode (another lone surrogate; under a locale's encoding a character it lacks) `refused` holds the words
/// of the interpreter's UnicodeEncodeError for it, and `bytes` nothing. The three name functions are the
/// assembly's (assembly/core/file_names.cpp), which reaches the interpreter; the runtime names no file.
struct SystemName {
    std::string bytes;
    std::string refused;
};
SystemName system_name_of(std::u16string_view name);

/// The bytes of system_name_of, by which every file is opened; empty, which names no file, for a name the
/// encoding cannot encode (refused where a name is taken in, naming the file: usable_path).
std::string os_bytes_of(std::u16string_view name);

/// The name of a file the system lists (its bytes) as Python's os.fsdecode reads it, by the interpreter's own
/// codec, so that the name opens the same file again and is the name os.listdir gives: what the encoding reads
/// as characters, each byte it does not read as the lone surrogate U+DC80..U+DCFF that stands for it
/// (surrogateescape).
std::u16string text_of_os_bytes(std::string_view bytes);

/// A text as a message carries it to Python: the module decodes a message as UTF-16 with no error handler,
/// which no lone surrogate passes, so each is written as Python's backslashreplace writes it (a backslash, "udce9").
std::u16string message_text(std::u16string_view text);

std::string utf8_of(const char16_t* data, size_t length);
inline std::string utf8_of(std::u16string_view s) { return utf8_of(s.data(), s.size()); }
inline std::string utf8_of(const std::u16string& s) { return utf8_of(s.data(), s.size()); }

/// Appends the code points of a lent str to `out` as UTF-16 (a null string appends nothing).
template <class Out>
void append_utf16_of(const PyStringArg& arg, Out& out) {
    for (int32_t i = 0; arg.data && i < arg.length; ++i) {
        char32_t c = arg.kind == 1   ? static_cast<const uint8_t*>(arg.data)[i]
                     : arg.kind == 2 ? static_cast<const uint16_t*>(arg.data)[i]
                                     : static_cast<const uint32_t*>(arg.data)[i];
        append_utf16(out, c);
    }
}

/// The code points of a lent str as UTF-16; `is_null` tells a null string (length -1).
std::u16string utf16_of(const PyStringArg& arg, bool* is_null = nullptr);

}  // namespace standin
