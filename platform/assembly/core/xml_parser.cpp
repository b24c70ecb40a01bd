// One XML document through expat (xml_parser.h).
#include "core/xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include <strings.h>

#include "core/nesting.h"
#include "costs.h"
#include "text.h"

namespace standin {
namespace xml {

namespace {

const XML_Memory_Handling_Suite CHARGED_SUITE = {charged_malloc, charged_realloc, charged_free};

/* ---- the single-byte encodings expat does not know, from their definitions ------------------------ */

int32_t iso_8859_1(uint8_t b) { return b; }

// 0x80-0x9F; the five bytes the code page leaves undefined encode nothing.
constexpr int32_t WINDOWS_1252_HIGH[32] = {
    0x20AC, -1,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, -1,     0x017D, -1,
    -1,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, -1,     0x017E, 0x0178};

int32_t windows_1252(uint8_t b) { return b >= 0x80 && b < 0xA0 ? WINDOWS_1252_HIGH[b - 0x80] : b; }

// ISO-8859-1 but for eight bytes.
int32_t iso_8859_15(uint8_t b) {
    switch (b) {
    case 0xA4: return 0x20AC;
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    default: return b;
    }
}

struct SingleByte {
    const char* name;
    int32_t (*code)(uint8_t);
};

constexpr SingleByte SINGLE_BYTE[] = {
    {"windows-1252", windows_1252}, {"cp1252", windows_1252}, {"ISO-8859-15", iso_8859_15}, {"ISO_8859-15", iso_8859_15},
    {"latin-9", iso_8859_15}};

// Encoding names are case-insensitive.
bool same_name(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

/// Whether a declared name is one of the forms of Unicode a decoded text was decoded from.
bool names_unicode(const char* name) { return strncasecmp(name, "UTF-16", 6) == 0 || strncasecmp(name, "UTF-32", 6) == 0; }

/* ---- the handlers -------------------------------------------------------------------------------- */

/// What the expat handlers share: the caller's callbacks and the first exception one of them threw.
struct Run {
    const Callbacks& callbacks;
    Source source;
    XML_Parser parser = nullptr;
    std::exception_ptr failure;
    size_t depth = 0;
    bool deep = false;         ///< stopped at an element nested deeper than MAX_NESTING
    size_t deep_line = 0, deep_column = 0;  ///< where its start tag is
    std::string declared;      ///< the encoding the declaration names, if it names one
    std::string unknown;       ///< one it names that the reader does not know
    bool decoded_unicode = false;  ///< a decoded text declaring UTF-16 or UTF-32: to be read as UTF-8
    int32_t (*code)(uint8_t) = nullptr;
};

Tag tag_of(const Run& run, const XML_Char* name, XML_Index at) {
    const char* colon = std::strrchr(name, ':');
    return Tag{colon ? colon + 1 : name, static_cast<size_t>(at), static_cast<size_t>(XML_GetCurrentLineNumber(run.parser))};
}

/// Runs a callback; an exception stops the parser and waits for it to return.
template <class F>
void guarded(Run& run, F&& f) {
    if (run.failure || run.deep)
        return;  // expat may still report an event it had begun
    try {
        f();
    } catch (...) {
        run.failure = std::current_exception();
        XML_StopParser(run.parser, XML_FALSE);
    }
}

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char**) {
    Run& run = *static_cast<Run*>(data);
    if (++run.depth > MAX_NESTING + 1 && !run.deep && !run.failure) {
        run.deep = true;
        run.deep_line = static_cast<size_t>(XML_GetCurrentLineNumber(run.parser));
        run.deep_column = static_cast<size_t>(XML_GetCurrentColumnNumber(run.parser));
        XML_StopParser(run.parser, XML_FALSE);
    }
    guarded(run, [&] { run.callbacks.start(run.callbacks.self, tag_of(run, name, XML_GetCurrentByteIndex(run.parser))); });
}

// The end of an empty-element tag is reported with the event at its end and a count of 0.
void XMLCALL on_end(void* data, const XML_Char* name) {
    Run& run = *static_cast<Run*>(data);
    --run.depth;
    XML_Index end = XML_GetCurrentByteIndex(run.parser) + XML_GetCurrentByteCount(run.parser);
    guarded(run, [&] { run.callbacks.end(run.callbacks.self, tag_of(run, name, end)); });
}

void XMLCALL on_text(void* data, const XML_Char* chars, int length) {
    Run& run = *static_cast<Run*>(data);
    guarded(run, [&] { run.callbacks.text(run.callbacks.self, std::string_view(chars, static_cast<size_t>(length))); });
}

void XMLCALL on_declaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
    Run& run = *static_cast<Run*>(data);
    guarded(run, [&] { run.declared = encoding ? encoding : ""; });
}

int XMLCALL on_unknown_encoding(void* data, const XML_Char* name, XML_Encoding* info) {
    Run& run = *static_cast<Run*>(data);
    for (const SingleByte& e : SINGLE_BYTE)
        if (same_name(name, e.name)) {
            for (int b = 0; b < 256; ++b)
                info->map[b] = e.code(static_cast<uint8_t>(b));
            info->data = nullptr;
            info->convert = nullptr;
            info->release = nullptr;
            run.code = e.code;
            return XML_STATUS_OK;
        }
    if (run.source == Source::DECODED && names_unicode(name))
        run.decoded_unicode = true;
    else
        run.unknown = name;
    return XML_STATUS_ERROR;
}

struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

/// How the bytes of a text read: its mark or first character tells UTF-16, else its declaration names the
/// encoding (none: UTF-8).
Decoding decoding_of(std::string_view text, const Run& run) {
    auto starts = [&](const char* head) { return text.size() >= 2 && text.compare(0, 2, head, 2) == 0; };
    if (starts("\xFF\xFE") || starts("<\0"))
        return Decoding{Decoding::UTF16LE, nullptr};
    if (starts("\xFE\xFF") || starts("\0<"))
        return Decoding{Decoding::UTF16BE, nullptr};
    if (run.code)
        return Decoding{Decoding::SINGLE_BYTE, run.code};
    if (same_name(run.declared.c_str(), "ISO-8859-1"))
        return Decoding{Decoding::SINGLE_BYTE, iso_8859_1};
    return Decoding{};
}

/// One pass of expat over the text, the document's own encoding or `forced`.
Parsed parse_once(std::string_view text, Run& run, const char* forced) {
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate_MM(forced, &CHARGED_SUITE, nullptr));
    if (!parser)
        throw Exhausted();
    // No namespace processing, so that a prefix bound on an ancestor outside a record's text still reads.
    run.parser = parser.get();
    XML_SetUserData(run.parser, &run);
    XML_SetElementHandler(run.parser, on_start, on_end);
    XML_SetCharacterDataHandler(run.parser, on_text);
    XML_SetXmlDeclHandler(run.parser, on_declaration);
    XML_SetUnknownEncodingHandler(run.parser, on_unknown_encoding, &run);
    // Expat copies what it is given into a buffer of its own, grown to a power of two: given a piece at a
    // time, it holds a piece and the token left open, never a second copy of the whole text.
    constexpr size_t PIECE = size_t(1) << 16;
    XML_Status status = XML_STATUS_OK;
    for (size_t at = 0; status == XML_STATUS_OK;) {
        size_t n = std::min(text.size() - at, PIECE);
        bool last = at + n == text.size();
        status = XML_Parse(run.parser, text.data() + at, static_cast<int>(n), last);
        at += n;
        if (last)
            break;
    }
    if (run.failure)
        std::rethrow_exception(run.failure);
    Parsed parsed;
    parsed.decoding = decoding_of(text, run);
    if (status == XML_STATUS_OK)
        return parsed;
    XML_Error code = XML_GetErrorCode(run.parser);
    if (code == XML_ERROR_NO_MEMORY)
        throw_refused_block();
    parsed.well_formed = false;
    parsed.line = static_cast<size_t>(XML_GetCurrentLineNumber(run.parser));
    parsed.column = static_cast<size_t>(XML_GetCurrentColumnNumber(run.parser));
    bool at_end = code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                  code == XML_ERROR_UNCLOSED_CDATA_SECTION || code == XML_ERROR_PARTIAL_CHAR;
    if (run.deep) {
        parsed.fault = Fault::DEEP;
        parsed.line = run.deep_line;
        parsed.column = run.deep_column;
        parsed.what = "the elements nest deeper than " + std::to_string(MAX_NESTING) + " levels";
    } else if (!run.unknown.empty()) {
        parsed.fault = Fault::ENCODING;
        parsed.what = "the encoding \"" + run.unknown + "\" is not known";
    } else {
        parsed.fault = run.depth && (at_end || code == XML_ERROR_TAG_MISMATCH) ? Fault::OPEN : Fault::MALFORMED;
        parsed.what = XML_ErrorString(code);
    }
    return parsed;
}

}  // namespace

Parsed parse(std::string_view text, const Callbacks& callbacks, Source source) {
    Run run{callbacks, source};
    Parsed parsed = parse_once(text, run, nullptr);
    bool declared_unicode = parsed.fault == Fault::MALFORMED && names_unicode(run.declared.c_str()) &&
                            XML_ErrorString(XML_ERROR_INCORRECT_ENCODING) == std::string_view(parsed.what);
    if (source == Source::DECODED && (run.decoded_unicode || declared_unicode)) {
        // The declaration names the text's encoding before it was decoded; nothing was reported before it.
        Run again{callbacks, source};
        return parse_once(text, again, "UTF-8");
    }
    return parsed;
}

void append_utf8(std::string_view bytes, const Decoding& d, ChargedString& out) {
    if (d.form == Decoding::UTF8) {
        out.append(bytes.data(), bytes.size());
        return;
    }
    if (d.form == Decoding::SINGLE_BYTE) {
        for (char c : bytes) {
            int32_t code = d.code(static_cast<uint8_t>(c));
            standin::append_utf8(out, static_cast<char32_t>(code < 0 ? 0xFFFD : code));
        }
        return;
    }
    bool big = d.form == Decoding::UTF16BE;
    auto unit = [&](size_t i) {
        auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<uint8_t>(bytes[i + k])); };
        return big ? b(0) << 8 | b(1) : b(1) << 8 | b(0);
    };
    size_t count = bytes.size() / 2;
    for (size_t k = 0; k < count;)
        standin::append_decoded(out, standin::code_point_at(count, [&](size_t at) { return unit(2 * at); }, &k));
}

}  // namespace xml
}  // namespace standin
