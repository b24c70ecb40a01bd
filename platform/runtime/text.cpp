#include "text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include "ascii.h"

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

namespace {

/// How the interpreter encodes file names: the encodings it writes by its own encoders, and any other codeset
/// of the locale through iconv, as its codec families refuse a character: a charmap codec the whole run of
/// what it cannot write, a multibyte (CJK) codec one character at a time.
enum class Codec { Utf8, Latin1, Ascii, Charmap, Multibyte };
struct FileSystemEncoding {
    Codec codec;
    std::string name;     ///< as the interpreter's refusal names its codec
    std::string codeset;  ///< the locale's, for iconv
};

/// The interpreter's multibyte codecs by the codesets a locale names them with (lower case, no '-' or '_'),
/// each under its own name, which its refusals give.
const char* multibyte_codec(const std::string& key) {
    static const char* const CODECS[][2] = {
        {"eucjp", "euc_jp"},         {"ujis", "euc_jp"},        {"gb18030", "gb18030"},
        {"gbk", "gbk"},              {"cp936", "gbk"},          {"gb2312", "gb2312"},
        {"euccn", "gb2312"},         {"euckr", "euc_kr"},       {"big5", "big5"},
        {"big5hkscs", "big5hkscs"},  {"shiftjis", "shift_jis"}, {"sjis", "shift_jis"},
        {"cp932", "cp932"},          {"cp949", "cp949"},        {"uhc", "cp949"},
        {"cp950", "cp950"},          {"johab", "johab"},        {"eucjisx0213", "euc_jisx0213"},
        {"eucjis2004", "euc_jis_2004"}, {"shiftjisx0213", "shift_jisx0213"}, {"shiftjis2004", "shift_jis_2004"},
    };
    for (const auto& codec : CODECS)
        if (key == codec[0])
            return codec[1];
    return nullptr;
}

/// The interpreter's own options (the runtime runs inside it): whether `-X utf8` (1) or `-X utf8=0` (0) was
/// given, else PYTHONUTF8 unless -E or -I ignores the environment; -1 when neither says.
int utf8_mode_asked() {
    std::string line;
    if (std::FILE* f = std::fopen("/proc/self/cmdline", "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            line.append(buffer, n);
        std::fclose(f);
    }
    std::vector<std::string> args;
    for (size_t at = 0; at < line.size();) {
        size_t end = line.find('\0', at);
        end = end == std::string::npos ? line.size() : end;
        args.emplace_back(line, at, end - at);
        at = end + 1;
    }
    int asked = -1;
    bool environment = true;
    // The options stop at the script, "-" or "--"; "-c" and "-m" end them with the program's own arguments.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-' || a == "--")
            break;
        if (a[1] == '-') {
            if (a == "--check-hash-based-pycs")
                ++i;
            continue;
        }
        for (size_t k = 1; k < a.size(); ++k) {
            char c = a[k];
            if (c == 'c' || c == 'm') {
                i = args.size();
                break;
            }
            if (c == 'E' || c == 'I')
                environment = false;
            if (c == 'W' || c == 'X') {
                std::string value = k + 1 < a.size() ? a.substr(k + 1) : i + 1 < args.size() ? args[++i] : "";
                if (c == 'X' && (value == "utf8" || value == "utf8=1"))
                    asked = 1;
                else if (c == 'X' && value == "utf8=0")
                    asked = 0;
                break;
            }
        }
    }
    const char* variable = environment ? std::getenv("PYTHONUTF8") : nullptr;
    if (asked < 0 && variable && (std::strcmp(variable, "0") == 0 || std::strcmp(variable, "1") == 0))
        asked = variable[0] - '0';
    return asked;
}

/// As the interpreter chose it at its start: UTF-8 in its UTF-8 mode, which the C and POSIX locales turn on
/// unless it is turned off (a C locale it coerced is C.UTF-8 by now); otherwise the codeset of the LC_CTYPE
/// locale it set from the environment and kept.
FileSystemEncoding learnt() {
    int asked = utf8_mode_asked();
    const char* ctype = setlocale(LC_CTYPE, nullptr);
    bool c_locale = ctype && (std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0);
    if (asked == 1 || (asked < 0 && c_locale))
        return {Codec::Utf8, "utf-8", "UTF-8"};
    std::string codeset = nl_langinfo(CODESET), key;
    for (char c : codeset)
        if (c != '-' && c != '_')
            key += ascii::lower(c);
    if (key == "utf8")
        return {Codec::Utf8, "utf-8", codeset};
    if (key == "iso88591" || key == "latin1")
        return {Codec::Latin1, "latin-1", codeset};
    if (key == "ansix3.41968" || key == "ascii" || key == "usascii")
        return {Codec::Ascii, "ascii", codeset};
    if (const char* multibyte = multibyte_codec(key))
        return {Codec::Multibyte, multibyte, codeset};
    return {Codec::Charmap, "charmap", codeset};
}

const FileSystemEncoding& file_system_encoding() {
    static const FileSystemEncoding encoding = learnt();  // fixed at the interpreter's start, as its own is
    return encoding;
}

/// The locale's bytes of one code point through iconv; false when the codeset has none for it.
bool append_by_iconv(iconv_t cd, char32_t c, std::string& out) {
    char32_t in[1] = {c};
    char* from = reinterpret_cast<char*>(in);
    size_t left = sizeof in;
    char bytes[16];
    char* to = bytes;
    size_t room = sizeof bytes;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &from, &left, &to, &room) == static_cast<size_t>(-1) ||
        iconv(cd, nullptr, nullptr, &to, &room) == static_cast<size_t>(-1))
        return false;
    out.append(bytes, static_cast<size_t>(to - bytes));
    return true;
}

/// The words of the interpreter's UnicodeEncodeError for the code points [start, end) of a name.
std::string cannot_encode(const std::string& codec, const std::u32string& points, size_t start, size_t end,
                          const char* reason) {
    std::string out = "'" + codec + "' codec can't encode ";
    if (end - start > 1)
        return out + "characters in position " + std::to_string(start) + "-" + std::to_string(end - 1) + ": " + reason;
    static const char HEX[] = "0123456789abcdef";
    char32_t c = points[start];
    int digits = c <= 0xFF ? 2 : c <= 0xFFFF ? 4 : 8;
    out += "character '\\";
    out += digits == 2 ? 'x' : digits == 4 ? 'u' : 'U';
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += HEX[(c >> shift) & 0xF];
    return out + "' in position " + std::to_string(start) + ": " + reason;
}

/// Whether the interpreter's codec has the character iconv reads of `bytes` (or writes as them): its multibyte
/// codecs but cp932 read no byte of 0x80..0x9F alone, which glibc reads as a C1 control (EUC-JP, EUC-KR, BIG5)
/// or the euro sign (GBK).
bool codec_has(const FileSystemEncoding& e, std::string_view bytes) {
    unsigned char b = bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
    return e.codec != Codec::Multibyte || e.name == "cp932" || b < 0x80 || b > 0x9F;
}

/// An iconv descriptor closed as its holder goes; `cd` is (iconv_t)-1 where none opened (or none was asked for).
struct Iconv {
    iconv_t cd;
    Iconv(const char* to, const char* from) : cd(to ? iconv_open(to, from) : reinterpret_cast<iconv_t>(-1)) {}
    ~Iconv() {
        if (opened())
            iconv_close(cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool opened() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

bool is_escape(char32_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

}  // namespace

SystemName system_name_of(std::u16string_view name) {
    const FileSystemEncoding& e = file_system_encoding();
    std::u32string points;
    for (size_t i = 0; i < name.size();)
        points += code_point_at(name, &i);
    bool by_iconv = e.codec == Codec::Charmap || e.codec == Codec::Multibyte;
    Iconv converter(by_iconv ? e.codeset.c_str() : nullptr, "UTF-32LE");
    SystemName out;
    // Appends to `to` what the encoding writes for `c`; false when it has nothing for it.
    auto write = [&](char32_t c, std::string& to) {
        switch (e.codec) {
        case Codec::Utf8:
            if (is_surrogate(c))
                return false;
            append_utf8(to, c);
            return true;
        case Codec::Latin1:
        case Codec::Ascii:
            if (c >= (e.codec == Codec::Latin1 ? 0x100u : 0x80u))
                return false;
            to += static_cast<char>(c);
            return true;
        default: {
            size_t before = to.size();
            if (converter.opened() && !is_surrogate(c) && append_by_iconv(converter.cd, c, to) &&
                codec_has(e, std::string_view(to).substr(before)))
                return true;
            to.resize(before);
            return false;
        }
        }
    };
    std::string tried;
    for (size_t i = 0; i < points.size();) {
        if (write(points[i], out.bytes)) {
            ++i;
            continue;
        }
        // As the interpreter's encoders go: the run of what the encoding cannot write (one character for a
        // multibyte codec) is handed to surrogateescape, which writes its escapes of bytes. Its own encoders
        // refuse from the first other character on; a charmap codec's refusal names the whole run.
        size_t end = i + 1;
        while (e.codec != Codec::Multibyte && end < points.size() && !write(points[end], tried))
            ++end;
        size_t k = i;
        while (k < end && is_escape(points[k]))
            ++k;
        if (k < end) {
            const char* reason = e.codec == Codec::Utf8      ? "surrogates not allowed"
                                 : e.codec == Codec::Latin1  ? "ordinal not in range(256)"
                                 : e.codec == Codec::Ascii   ? "ordinal not in range(128)"
                                 : e.codec == Codec::Charmap ? "character maps to <undefined>"
                                                             : "illegal multibyte sequence";
            out.refused = cannot_encode(e.name, points, e.codec == Codec::Charmap ? i : k, end, reason);
            out.bytes.clear();
            return out;
        }
        for (; i < end; ++i)
            out.bytes += static_cast<char>(points[i] - 0xDC00);
    }
    return out;
}

std::string os_bytes_of(std::u16string_view name) { return system_name_of(name).bytes; }

namespace {

void append_escape(std::u16string& out, char b) {
    out += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(b));
}

/// Appends a byte read as the character of its value below `limit` (0x100 for Latin-1, 0x80 for ASCII), else as
/// its escape.
void append_byte(std::u16string& out, char b, unsigned limit) {
    if (static_cast<unsigned char>(b) < limit)
        out += static_cast<char16_t>(static_cast<unsigned char>(b));
    else
        append_escape(out, b);
}

/// Appends what the codeset reads of `bytes` through iconv, a character at a time, each byte that begins no
/// character the interpreter's codec reads as its escape, and, as its multibyte decoders do, each byte of a
/// character cut short at the end (all but ASCII's bytes where iconv does not know the codeset).
void append_read_by_iconv(const FileSystemEncoding& e, std::string_view bytes, std::u16string& out) {
    Iconv converter("UTF-32LE", e.codeset.c_str());
    std::string in(bytes);
    for (size_t at = 0; at < in.size();) {
        if (!converter.opened()) {
            append_byte(out, in[at++], 0x80);
            continue;
        }
        // The fewest bytes that make a character: more while iconv says the character is cut short.
        char points[32];
        char* to = points;
        size_t n = 0, left = 0;
        int error = 0;
        bool read = false;
        while (!read && n < 8 && at + n < in.size()) {
            ++n;
            char* from = &in[at];
            left = n;
            to = points;
            size_t room = sizeof points;
            iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
            errno = 0;
            read = iconv(converter.cd, &from, &left, &to, &room) != static_cast<size_t>(-1) && left == 0;
            error = errno;
            if (error != EINVAL)
                break;
        }
        if (read && codec_has(e, std::string_view(&in[at], n))) {
            for (const char* p = points; p + 3 < to; p += 4) {
                char32_t c = 0;
                for (int b = 3; b >= 0; --b)
                    c = c << 8 | static_cast<unsigned char>(p[b]);
                append_utf16(out, c);
            }
            at += n;
            continue;
        }
        for (size_t end = !read && error == EINVAL && at + n == in.size() ? in.size() : at + 1; at < end; ++at)
            append_escape(out, in[at]);
    }
}

}  // namespace

std::u16string text_of_os_bytes(std::string_view bytes) {
    const FileSystemEncoding& e = file_system_encoding();
    std::u16string out;
    switch (e.codec) {
    case Codec::Latin1:
    case Codec::Ascii:
        for (char b : bytes)
            append_byte(out, b, e.codec == Codec::Latin1 ? 0x100 : 0x80);
        break;
    case Codec::Utf8:
        for (size_t i = 0; i < bytes.size();) {
            Utf8Step step = utf8_step(bytes, i, false);
            if (step.whole)
                append_utf16(out, step.c);
            for (size_t k = 0; !step.whole && k < step.length; ++k)
                append_escape(out, bytes[i + k]);
            i += step.length;
        }
        break;
    default:
        append_read_by_iconv(e, bytes, out);
    }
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
