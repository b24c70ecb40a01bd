// One XML document through expat (xml_parser.h).
#include "core/xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>

#include "ascii.h"
#include "core/nesting.h"
#include "costs.h"
#include "text.h"

namespace standin {
namespace xml {

namespace {

const XML_Memory_Handling_Suite CHARGED_SUITE = {charged_malloc, charged_realloc, charged_free};

// Encoding names are case-insensitive, by ASCII alone: "iso-8859-1" is ISO-8859-1 under any locale.
bool same_name(const char* a, const char* b) { return ascii::equal_nocase(a, b); }

/* ---- the encoding a text starts in --------------------------------------------------------------- */

/// How expat reads a text's first bytes (as XML's appendix on detecting encodings has it): by its byte
/// order mark, else by its first character, `<` in UTF-16 or in 8-bit units (UTF-8 or the declaration's).
/// FF FE 00 00 is a UTF-16 mark to expat, which then refuses the U+0000 after it.
struct Start {
    Decoding::Form form;
    bool mark;
};

Start start_of(std::string_view text) {
    auto starts = [&](const char* head, size_t n) { return text.size() >= n && text.compare(0, n, head, n) == 0; };
    if (starts("\xEF\xBB\xBF", 3))
        return {Decoding::UTF8, true};
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2))
        return {text[0] == '\xFF' ? Decoding::UTF16LE : Decoding::UTF16BE, true};
    if (starts("<\0", 2))
        return {Decoding::UTF16LE, false};
    if (starts("\0<", 2))
        return {Decoding::UTF16BE, false};
    return {Decoding::UTF8, false};
}

/// What the start of a text says its encoding is, for a refusal that names it beside the declaration's.
std::string said_by(Start s) {
    std::string form = s.form == Decoding::UTF16LE ? "UTF-16LE" : s.form == Decoding::UTF16BE ? "UTF-16BE" : s.mark ? "UTF-8" : "8-bit";
    return form + (s.mark ? " by its byte order mark" : " by its first character");
}

/* ---- a single-byte text read as UTF-8 ------------------------------------------------------------ */

/// The UTF-8 form of each byte of a single-byte encoding expat does not know itself (every one but ISO-8859-1
/// and US-ASCII): one road for all, whether or not expat would take its map (it does not take one whose high
/// byte stands for a character of the markup, ARMSCII-8's 0xA5 is '(', ISIRI-3342's 0xBC is '<', or whose low
/// one stands for another character than ASCII's, ISO 646's national letters). Such a text is read as UTF-8,
/// a byte at a time made its character (a byte that encodes nothing made 0xFF, which no UTF-8 text holds, so
/// that expat refuses it where it stands). One byte stays one character, so that lines and columns count as
/// in the original text; byte indices are taken back to the original's (original_at).
struct Recoding {
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<uint8_t, 256> width{};

    explicit Recoding(const encodings::ByteMap& map) {
        for (size_t b = 0; b < map.size(); ++b) {
            std::string form;
            if (map[b] < 0)
                form = "\xFF";
            else
                standin::append_utf8(form, static_cast<char32_t>(map[b]));
            std::copy(form.begin(), form.end(), utf8[b].begin());
            width[b] = static_cast<uint8_t>(form.size());
        }
    }
    void append(std::string_view bytes, ChargedString& out) const {
        for (char c : bytes) {
            const uint8_t b = static_cast<uint8_t>(c);
            out.append(utf8[b].data(), width[b]);
        }
    }
};

/* ---- the handlers -------------------------------------------------------------------------------- */

/// What the expat handlers share: the caller's callbacks and the first exception one of them threw.
struct Run {
    const Callbacks& callbacks;
    std::string_view text;
    XML_Parser parser = nullptr;
    std::exception_ptr failure;
    size_t depth = 0;
    bool deep = false;         ///< stopped at an element nested deeper than MAX_NESTING
    size_t deep_line = 0, deep_column = 0;  ///< where its start tag is
    std::string declared;      ///< the encoding the declaration names, if it names one
    std::string unknown;       ///< one it names that the reader does not know
    bool mismatch = false;     ///< the declaration names another encoding than the text's start
    size_t mismatch_line = 0, mismatch_column = 0;  ///< where the name is, where the reader stopped expat
    bool mapped = false;       ///< `map` holds the single-byte encoding the declaration names
    encodings::ByteMap map{};
    size_t declaration_end = 0;  ///< the byte index just past the declaration
    const Recoding* recoding = nullptr;  ///< set while the text is read as UTF-8 (Recoding)
    size_t original = 0, converted = 0;  ///< the same place, as a byte index of the text and of its UTF-8 form
};

/// The byte index of the text at `at`, a byte index of what expat reads: the same, or, for a text read as
/// UTF-8 (Recoding), the original's, counted from the last place asked (the events come in order).
size_t original_at(Run& run, size_t at) {
    if (!run.recoding)
        return at;
    const std::array<uint8_t, 256>& width = run.recoding->width;
    while (run.converted < at && run.original < run.text.size())
        run.converted += width[static_cast<uint8_t>(run.text[run.original++])];
    while (run.converted > at && run.original > 0)
        run.converted -= width[static_cast<uint8_t>(run.text[--run.original])];
    return run.original;
}

Tag tag_of(Run& run, const XML_Char* name, XML_Index at) {
    const char* colon = std::strrchr(name, ':');
    return Tag{colon ? colon + 1 : name, original_at(run, static_cast<size_t>(at)),
               static_cast<size_t>(XML_GetCurrentLineNumber(run.parser)),
               static_cast<size_t>(XML_GetCurrentColumnNumber(run.parser))};
}

/// Runs a callback; an exception stops the parser and waits for it to return.
template <class F>
void guarded(Run& run, F&& f) {
    if (run.failure || run.deep || run.mismatch)
        return;  // expat may still report an event it had begun
    try {
        f();
    } catch (...) {
        run.failure = std::current_exception();
        XML_StopParser(run.parser, XML_FALSE);
    }
}

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    Run& run = *static_cast<Run*>(data);
    if (++run.depth > MAX_NESTING + 1 && !run.deep && !run.failure) {
        run.deep = true;
        run.deep_line = static_cast<size_t>(XML_GetCurrentLineNumber(run.parser));
        run.deep_column = static_cast<size_t>(XML_GetCurrentColumnNumber(run.parser));
        XML_StopParser(run.parser, XML_FALSE);
    }
    guarded(run, [&] {
        Tag t = tag_of(run, name, XML_GetCurrentByteIndex(run.parser));
        t.attributes = attributes;
        run.callbacks.start(run.callbacks.self, t);
    });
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

/// Where the declaration's encoding name starts, `at` the byte index of its `<?xml` in a text of 8-bit units
/// (its characters ASCII up to the name) at `line` and `column`: as expat names the place of its own check.
void name_place(std::string_view text, size_t at, size_t& line, size_t& column) {
    size_t name = text.find("encoding", at);
    name = name == std::string_view::npos ? at : text.find_first_of("\"'", name);
    name = name == std::string_view::npos ? at : name + 1;
    for (size_t i = at; i < name; ++i, ++column)
        if (text[i] == '\n') {
            ++line;
            column = size_t(-1);
        }
}

void XMLCALL on_declaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
    Run& run = *static_cast<Run*>(data);
    guarded(run, [&] {
        run.declared = encoding ? encoding : "";
        size_t end = run.text.find("?>", static_cast<size_t>(XML_GetCurrentByteIndex(run.parser)));
        run.declaration_end = end == std::string_view::npos ? run.text.size() : end + 2;
        // Expat reads on in ISO-8859-1 or US-ASCII after a UTF-8 mark; it checks a declaration against a
        // UTF-16 text itself, and a name it does not know comes to on_unknown_encoding.
        Start s = start_of(run.text);
        if (encoding && s.mark && s.form == Decoding::UTF8 && !same_name(encoding, "UTF-8")) {
            run.mismatch = true;
            run.mismatch_line = static_cast<size_t>(XML_GetCurrentLineNumber(run.parser));
            run.mismatch_column = static_cast<size_t>(XML_GetCurrentColumnNumber(run.parser));
            name_place(run.text, static_cast<size_t>(XML_GetCurrentByteIndex(run.parser)), run.mismatch_line,
                       run.mismatch_column);
            XML_StopParser(run.parser, XML_FALSE);
        }
    });
}

// A name expat does not know: the single-byte encoding iconv reads by it, in a text that starts in 8-bit units
// without a mark (expat would read a UTF-16 text on as single bytes). Expat is refused it, and so stops at the
// declaration, before any element: the text is then read as UTF-8 (Recoding).
int XMLCALL on_unknown_encoding(void* data, const XML_Char* name, XML_Encoding*) {
    Run& run = *static_cast<Run*>(data);
    if (run.mismatch)
        return XML_STATUS_ERROR;
    if (encodings::single_byte_map(name, run.map) != encodings::Kind::SINGLE_BYTE) {
        run.unknown = name;
        return XML_STATUS_ERROR;
    }
    Start s = start_of(run.text);
    if (s.mark || s.form != Decoding::UTF8) {
        run.mismatch = true;
        return XML_STATUS_ERROR;
    }
    run.mapped = true;
    return XML_STATUS_ERROR;
}

struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
using Parser = std::unique_ptr<XML_ParserStruct, ParserFree>;

/// A parser whose handlers report to `run`, reading the text in `encoding` (null: the one it says it is in,
/// its declaration then ignored).
Parser new_parser(Run& run, const XML_Char* encoding) {
    Parser parser(XML_ParserCreate_MM(encoding, &CHARGED_SUITE, nullptr));
    if (!parser)
        throw Exhausted();
    // No namespace processing, so that a prefix bound on an ancestor outside a record's text still reads.
    run.parser = parser.get();
    XML_SetUserData(run.parser, &run);
    XML_SetElementHandler(run.parser, on_start, on_end);
    XML_SetCharacterDataHandler(run.parser, on_text);
    XML_SetXmlDeclHandler(run.parser, on_declaration);
    XML_SetUnknownEncodingHandler(run.parser, on_unknown_encoding, &run);
    return parser;
}

/// Gives the parser the text, converted where run.recoding says.
XML_Status feed(Run& run) {
    // Expat copies what it is given into a buffer of its own, grown to a power of two: given a piece at a
    // time, it holds a piece and the token left open, never a second copy of the whole text.
    constexpr size_t PIECE = size_t(1) << 16;
    ChargedString converted;
    XML_Status status = XML_STATUS_OK;
    for (size_t at = 0; status == XML_STATUS_OK;) {
        size_t n = std::min(run.text.size() - at, PIECE);
        bool last = at + n == run.text.size();
        std::string_view piece = run.text.substr(at, n);
        if (run.recoding) {
            converted.clear();
            run.recoding->append(piece, converted);
            piece = std::string_view(converted.data(), converted.size());
        }
        status = XML_Parse(run.parser, piece.data(), static_cast<int>(piece.size()), last);
        at += n;
        if (last)
            break;
    }
    return status;
}

/// Whether expat stopped at the single-byte encoding the declaration names, in a text whose declaration reads
/// alike in that encoding: then the text reads in it as UTF-8 (Recoding). Where the declaration's own bytes stand for
/// other characters (EBCDIC's '<' is 0x4C), the text cannot say what it is in, and its encoding is not known.
bool to_recode(const Run& run, XML_Status status) {
    if (status == XML_STATUS_OK || run.failure || !run.mapped || XML_GetErrorCode(run.parser) != XML_ERROR_UNKNOWN_ENCODING)
        return false;
    for (size_t i = 0; i < run.declaration_end; ++i)
        if (run.map[static_cast<uint8_t>(run.text[i])] != static_cast<uint8_t>(run.text[i]))
            return false;
    return true;
}

/// How the bytes of a text read: its mark or first character tells UTF-16, else its declaration names the
/// encoding (none: UTF-8).
Decoding decoding_of(const Run& run) {
    Decoding d;
    Start s = start_of(run.text);
    if (s.form != Decoding::UTF8) {
        d.form = s.form;
    } else if (run.mapped) {
        d.form = Decoding::SINGLE_BYTE;
        d.map = run.map;
    } else if (same_name(run.declared.c_str(), "ISO-8859-1") &&
               encodings::single_byte_map("ISO-8859-1", d.map) == encodings::Kind::SINGLE_BYTE) {
        d.form = Decoding::SINGLE_BYTE;  // expat's own, read alike by iconv's table
    }
    return d;
}

}  // namespace

Parsed parse(std::string_view text, const Callbacks& callbacks) {
    Run run{callbacks, text};
    Parser parser = new_parser(run, nullptr);
    XML_Status status = feed(run);
    // Expat stops at the declaration of a single-byte encoding it does not know, before any element: the text
    // is read again as UTF-8, the declaration's name then ignored.
    std::unique_ptr<Recoding> recoding;
    if (to_recode(run, status)) {
        recoding = std::make_unique<Recoding>(run.map);
        run.recoding = recoding.get();
        parser = new_parser(run, "UTF-8");
        status = feed(run);
    }
    if (run.failure)
        std::rethrow_exception(run.failure);
    Parsed parsed;
    parsed.decoding = decoding_of(run);
    if (status == XML_STATUS_OK)
        return parsed;
    XML_Error code = XML_GetErrorCode(run.parser);
    if (code == XML_ERROR_NO_MEMORY)
        throw_refused_block();
    parsed.well_formed = false;
    parsed.line = static_cast<size_t>(XML_GetCurrentLineNumber(run.parser));
    parsed.column = static_cast<size_t>(XML_GetCurrentColumnNumber(run.parser));
    // Only the end of the text leaves an element open; an end tag that closes another is expat's mismatch.
    bool at_end = code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                  code == XML_ERROR_UNCLOSED_CDATA_SECTION || code == XML_ERROR_PARTIAL_CHAR;
    if (run.deep) {
        parsed.fault = Fault::DEEP;
        parsed.line = run.deep_line;
        parsed.column = run.deep_column;
        parsed.what = "the elements nest deeper than " + std::to_string(MAX_NESTING) + " levels";
    } else if (run.mismatch || code == XML_ERROR_INCORRECT_ENCODING) {
        parsed.fault = Fault::MALFORMED;
        if (run.mismatch_line) {
            parsed.line = run.mismatch_line;
            parsed.column = run.mismatch_column;
        }
        parsed.what = std::string(XML_ErrorString(XML_ERROR_INCORRECT_ENCODING)) + ": " + said_by(start_of(text)) +
                      ", \"" + run.declared + "\" by its declaration";
    } else if (!run.unknown.empty() || code == XML_ERROR_UNKNOWN_ENCODING) {
        // A map expat does not take (one that moves the characters of the markup, as EBCDIC's) is unknown too.
        parsed.fault = Fault::ENCODING;
        parsed.what = "the encoding \"" + (run.unknown.empty() ? run.declared : run.unknown) + "\" is not known";
    } else {
        parsed.fault = run.depth && at_end ? Fault::OPEN : Fault::MALFORMED;
        parsed.what = XML_ErrorString(code);
    }
    return parsed;
}

const char* attribute(const Tag& tag, std::string_view name) {
    for (const char* const* a = tag.attributes; a && a[0]; a += 2)
        if (name == a[0])
            return a[1];
    return nullptr;
}

void append_utf8(std::string_view bytes, const Decoding& d, ChargedString& out) {
    if (d.form == Decoding::UTF8) {
        out.append(bytes.data(), bytes.size());
        return;
    }
    if (d.form == Decoding::SINGLE_BYTE) {
        for (char c : bytes) {
            int32_t code = d.map[static_cast<uint8_t>(c)];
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
