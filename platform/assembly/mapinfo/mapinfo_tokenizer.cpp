// The MIF tokenizer of the stand-in: it reads the whole fixture at its path when it is made and keeps it as
// its property Text, its place as Position (UTF-16 units from the start) and LineNumber (counted from 1).
// Tokens: a line end, "(", ")", ",", a quoted string (its text without the quotes), a number (a sign, digits,
// point and exponent), a keyword (any other run up to a blank or one of those), and the end. A read that
// wants another kind of token than the next one throws InvalidDataException naming what it wanted (its
// description) and the line; a number that does not convert throws FormatException. The tokens that MifToken's
// Number, String and Keyword make are of that kind with the text given; IsKeyword holds for a keyword token whose
// text is the keyword in any case, as keywords of the format are.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ascii.h"
#include "core/string_units.h"
#include "costs.h"
#include "core/entry.h"
#include "numbers.h"
#include "core/held.h"
#include "core/refusals.h"
#include "core/properties.h"
#include "mapinfo/mapinfo_files.h"
#include "text.h"

using standin::rt;

namespace {

enum Kind { Newline = 0, Open = 1, Close = 2, Comma = 3, Keyword = 4, String = 5, Number = 6, Eof = 7 };

struct Token {
    int kind;
    std::u16string text;
    int64_t end;  ///< where the token ends
};

/// The text a tokenizer or token keeps, in place: it is set once, when the object is made, and no Python code
/// runs while a read looks at it.
std::u16string_view text_of(void* h) {
    StandinValue v;
    return rt->get_prop(h, "Text", &v) && v.kind == STANDIN_V_TEXT && v.ptr
               ? std::u16string_view(static_cast<const char16_t*>(v.ptr), static_cast<size_t>(v.length))
               : std::u16string_view();
}

bool blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }
bool special(char16_t c) { return blank(c) || c == u'\n' || c == u'(' || c == u')' || c == u',' || c == u'"'; }
bool numeric(char16_t c) { return standin::ascii::is_digit(c) || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'; }

/// The token at `at` in `text`.
Token token_at(std::u16string_view text, size_t at) {
    while (at < text.size() && blank(text[at]))
        ++at;
    if (at >= text.size())
        return {Eof, u"", static_cast<int64_t>(at)};
    char16_t c = text[at];
    int single = c == u'\n' ? Newline : c == u'(' ? Open : c == u')' ? Close : c == u',' ? Comma : -1;
    if (single >= 0)
        return {single, std::u16string(1, c), static_cast<int64_t>(at + 1)};
    size_t end = at + 1;
    if (c == u'"') {
        while (end < text.size() && text[end] != u'"')
            ++end;
        return {String, std::u16string(text.substr(at + 1, end - at - 1)),
                static_cast<int64_t>(end < text.size() ? end + 1 : end)};
    }
    bool number = standin::ascii::is_digit(c) ||
                  ((c == u'-' || c == u'+' || c == u'.') && end < text.size() && standin::ascii::is_digit(text[end]));
    while (end < text.size() && (number ? numeric(text[end]) : !special(text[end])))
        ++end;
    return {number ? Number : Keyword, std::u16string(text.substr(at, end - at)), static_cast<int64_t>(end)};
}

/// The token at `at` in `text`, the text units it passes counted as steps.
Token scan(std::u16string_view text, size_t at) {
    Token t = token_at(text, at);
    rt->count_steps(static_cast<uint64_t>(t.end) - at);
    return t;
}

/// The token at the tokenizer's place.
Token next(void* h) { return scan(text_of(h), static_cast<size_t>(standin::get_long(h, "Position"))); }

void move_past(void* h, const Token& t) {
    standin::set_long(h, "Position", t.end);
    if (t.kind == Newline)
        standin::set_long(h, "LineNumber", standin::get_long(h, "LineNumber") + 1);
}

void* new_token(const Token& t) {
    standin::Held token(rt->new_object(managed::Common_Formats_MapInfo_InterchangeFormat_MifToken));
    standin::set_int(token.get(), "TokenType", t.kind);
    standin::set_text(token.get(), "Text", t.text);
    return token.release();
}

/// Takes the next token, which must be of `kind` (any kind for -1): false after raising.
bool take(void* h, int kind, const PyStringArg* description, Token* out) {
    *out = next(h);
    if (kind >= 0 && out->kind != kind) {
        std::string what = description && description->length >= 0 ? standin::utf8_of(standin::units_of(description))
                                                                     : "a token";
        standin::expected_at_line(what, standin::get_long(h, "LineNumber"));
        return false;
    }
    move_past(h, *out);
    return true;
}

template <typename Path>
void* open(Path path) {
    standin::ChargedString text;
    if (!standin::mapinfo::fixture_text(path, &text))
        return nullptr;
    return standin::answering_bad_alloc([&] {
        standin::ChargedU16String units;  // while they are made, before the tokenizer's Text keeps them
        units.reserve(text.size());
        standin::append_utf16_of(text, units);
        text = standin::ChargedString();
        standin::Held h(rt->new_object(managed::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer));
        standin::set_text(h.get(), "Text", units);
        standin::set_long(h.get(), "Position", 0);
        standin::set_long(h.get(), "LineNumber", 1);
        return h.release();
    });
}

void* read_token(void* h) {
    Token t;
    if (!take(h, -1, nullptr, &t))
        return nullptr;
    return new_token(t);
}

void* read_expected(void* h, int32_t kind, const PyStringArg* description) {
    Token t;
    if (!take(h, kind, description, &t))
        return nullptr;
    return new_token(t);
}

void* peek_token(void* h) {
    return new_token(next(h));
}

void seek(void* h, long long position, long long line) {
    standin::set_long(h, "Position", position);
    standin::set_long(h, "LineNumber", line);
}

/// The next token as a number: false after raising.
bool number(void* h, const PyStringArg* description, double* out) {
    Token t;
    if (!take(h, Number, description, &t))
        return false;
    std::string text = standin::utf8_of(t.text);
    if (standin::numbers::read_all(text, out))
        return true;
    standin::not_in_format();
    return false;
}

double read_double(void* h, const PyStringArg* description) {
    double v = 0;
    return number(h, description, &v) ? v : 0;
}

int32_t read_int(void* h, const PyStringArg* description) {
    double v = 0;
    if (!number(h, description, &v))
        return 0;
    if (v >= -2147483648.0 && v <= 2147483647.0 && v == static_cast<int32_t>(v))
        return static_cast<int32_t>(v);
    standin::not_in_format();
    return 0;
}

uint16_t read_char(void* h, const PyStringArg* description) {
    Token t;
    if (!take(h, -1, description, &t))
        return 0;
    return t.text.empty() ? 0 : static_cast<uint16_t>(t.text[0]);
}

template <int Kind>
PyObject* read_text(void* h, const PyStringArg* description) {
    Token t;
    if (!take(h, Kind, description, &t))
        return nullptr;
    return rt->str_utf16(t.text.data(), static_cast<int>(t.text.size()));
}

void skip_to_new_line(void* h) {
    for (Token t = next(h); t.kind != Eof; t = next(h)) {
        move_past(h, t);
        if (t.kind == Newline)
            break;
    }
}

/// MifToken.Number, String and Keyword: a token of `kind`; a null text stays null.
void* made_token(int kind, const PyStringArg* text) {
    standin::Held token(rt->new_object(managed::Common_Formats_MapInfo_InterchangeFormat_MifToken));
    standin::set_int(token.get(), "TokenType", kind);
    standin::set_text(token.get(), "Text", text);
    return token.release();
}

void* number_token(const PyStringArg* text) { return made_token(Number, text); }
void* string_token(const PyStringArg* text) { return made_token(String, text); }
void* keyword_token(const PyStringArg* text) { return made_token(Keyword, text); }

int32_t is_keyword(void* h, const PyStringArg* keyword) {
    if (standin::get_int(h, "TokenType") != Keyword || !keyword || keyword->length < 0)
        return 0;
    std::u16string text(text_of(h)), wanted = standin::units_of(keyword);
    return standin::ascii::equal_nocase(std::u16string_view(text), std::u16string_view(wanted));
}

}  // namespace

STANDIN_ENTRIES(mapinfo_tokenizer,
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifToken, "call_000_Number", STANDIN_CALL(number_token, text), "MifToken(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifToken, "call_000_String", STANDIN_CALL(string_token, text), "MifToken(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifToken, "call_000_Keyword", STANDIN_CALL(keyword_token, text), "MifToken(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifToken, "call_000_IsKeyword", STANDIN_METHOD(is_keyword, keyword), "Boolean(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "ctor_000_MifTokenizer", STANDIN_CALL(open<const PyStringArg*>, path), "MifTokenizer(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "ctor_001_MifTokenizer", STANDIN_CALL(open<void*>, path), "MifTokenizer(AbstractPathInternal)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_ReadToken", STANDIN_METHOD(read_token), "MifToken"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_001_ReadToken", STANDIN_METHOD(read_expected, expected_type, description),
     "MifToken(MifTokenType, String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_Seek", STANDIN_METHOD(seek, new_position, new_line_number), "Void(Int64, Int64)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_ReadDouble", STANDIN_METHOD(read_double, description), "Double(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_ReadInt", STANDIN_METHOD(read_int, description), "Int32(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_ReadChar", STANDIN_METHOD(read_char, description), "Char(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_ReadString", STANDIN_METHOD(read_text<String>, description), "String(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_ReadKeyword", STANDIN_METHOD(read_text<Keyword>, description), "String(String)"},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_SkipToNewLine", STANDIN_METHOD(skip_to_new_line)},
    {cls::Common_Formats_MapInfo_InterchangeFormat_MifTokenizer, "call_000_PeekToken", STANDIN_METHOD(peek_token), "MifToken"});
