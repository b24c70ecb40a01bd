// The WKT helpers: Create reads a text into a tree of values (a composite keeps its children as its items,
// so its indexer answers past the end as a list of unknown length does), the composite's look-ups search
// its children, the tokenizer cuts a text into tokens.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/string_units.h"
#include "costs.h"
#include "core/charged.h"
#include "core/entry.h"
#include "core/held.h"
#include "core/refusals.h"
#include "core/adapters.h"
#include "core/properties.h"
#include "core/nesting.h"
#include "ascii.h"
#include "numbers.h"
#include "text.h"

using standin::Held;
using standin::rt;

namespace {

// ExtractNextToken stores these values as plain integers in a token's Type and IsKeywordWithText
// compares against them, so the order of the names is part of what callers see.
enum TokenType { INVALID, KEYWORD_T, NUMBER_T, STRING_T, DATE_TIME_T, COMMA, OPEN, CLOSE, SEMI_COLON, EQUALS, END };

// One piece of the text. For a string, `text` leaves out the quotes while `position` still points
// at the opening one.
struct Token {
    TokenType type;
    std::u16string text;
    // Offset in UTF-16 units of the token's first character, after any leading white space; for
    // END it is the length of the text.
    int32_t position;
};

// Serves for the first character of a number and for the ones after it, so a run such as 1-2 is
// cut as one number token and left to the number reader to accept or refuse.
bool is_number_start(char16_t c) { return standin::ascii::is_digit(c) || c == u'-' || c == u'+' || c == u'.'; }
// Digits count as word characters, but next_token tests for a number first, so a keyword can hold
// a digit and never start with one.
bool is_word(char16_t c) { return standin::ascii::is_alnum(c) || c == u'_'; }

/// The token that starts at or after `at`; `at` moves past it.
Token next_token(std::u16string_view text, size_t& at) {
    while (at < text.size() && standin::ascii::is_space(text[at]))
        ++at;
    int32_t start = static_cast<int32_t>(at);
    // `at` stays at the end here, so asking again keeps answering END.
    if (at >= text.size())
        return {END, u"", start};
    char16_t c = text[at];
    // `marks` and `kinds` run in parallel: the position of a character in the first picks its type
    // in the second, so a mark added to one needs its type at the same place in the other. Square
    // and round brackets share the types OPEN and CLOSE, so readers of tokens cannot tell them
    // apart.
    static const std::u16string marks = u",[(])=;";
    static const TokenType kinds[] = {COMMA, OPEN, OPEN, CLOSE, CLOSE, EQUALS, SEMI_COLON};
    size_t mark = marks.find(c);
    if (mark != std::u16string::npos) {
        ++at;
        return {kinds[mark], std::u16string(1, c), start};
    }
    // A string runs to the very next quote. For "ab" at offset 0 the closing quote is at 3, the
    // text is the 2 units from offset 1, and `at` becomes 4.
    if (c == u'"') {
        size_t end = text.find(u'"', at + 1);
        if (end == std::u16string::npos) {  // the rest is the invalid token: the next one is the end
            Token t{INVALID, std::u16string(text.substr(at)), start};
            at = text.size();
            return t;
        }
        Token t{STRING_T, std::u16string(text.substr(at + 1, end - at - 1)), start};
        at = end + 1;
        return t;
    }
    size_t end = at;
    // The exponent letter is taken only inside the run, so 1.5e-3 is one token, while a leading e
    // starts a keyword. The run stops at the first other character: 12abc gives the number 12,
    // then the keyword abc.
    if (is_number_start(c)) {
        while (end < text.size() && (is_number_start(text[end]) || text[end] == u'e' || text[end] == u'E'))
            ++end;
        Token t{NUMBER_T, std::u16string(text.substr(at, end - at)), start};
        at = end;
        return t;
    }
    while (end < text.size() && is_word(text[end]))
        ++end;
    // No rule took the character, for example #. It becomes an invalid token of its own; the
    // post-increment records its offset and still moves `at` on, without which a caller looping
    // over tokens would never get past it.
    if (end == at)
        return {INVALID, std::u16string(1, c), static_cast<int32_t>(at++)};
    Token t{KEYWORD_T, std::u16string(text.substr(at, end - at)), start};
    at = end;
    return t;
}

/// Reads one value from the tokens of `text`, nested `depth` deep in `parent`; a new handle, or null after
/// raising FormatException. The values of one text refer to each other (a composite to its children, each child to its
/// `Parent`): the loops they make are the runtime's collector's, which frees them once none is held.
Held read_value(std::u16string_view text, size_t& at, void* parent, size_t depth) {
    Token t = next_token(text, at);
    // The outermost value has depth 0, so a value at exactly MAX_NESTING is still read. Turning
    // the type to INVALID sends the deeper one to the last branch, which raises with the token's
    // position and ends the recursion.
    if (depth > standin::MAX_NESTING)  // refused as a token the reader cannot take
        t.type = INVALID;
    // `made` owns the new object and `h` only borrows it; every early return therefore lets go of
    // a half-built value by itself.
    auto make = [&](const char* type) { return Held(rt->new_object(type)); };
    Held made;
    void* h = nullptr;
    if (t.type == NUMBER_T) {
        // Read as a geometry's text reads its numbers: a sign, an exponent beyond the range (infinity).
        std::string digits = standin::utf8_of(t.text);
        double value = 0;
        // The whole token has to read as a number; a run the tokenizer cut but the number reader
        // refuses raises here, with the digits in the error.
        if (!standin::numbers::read_all(digits, &value)) {
            standin::wkt_not_a_number(digits);
            return Held();
        }
        made = make(managed::Common_Formats_Wkt_WktNumber);
        h = made.get();
        standin::set_double(h, "Value", value);
    } else if (t.type == STRING_T) {
        made = make(managed::Common_Formats_Wkt_WktString);
        h = made.get();
        standin::set_text(h, "Value", t.text);
    } else if (t.type == KEYWORD_T) {
        // Looks one token ahead with a cursor of its own. Only an opening bracket makes the word a
        // composite; otherwise `at` has not moved, and the comma or bracket after a bare keyword
        // is still there for the caller to read as its separator.
        size_t after = at;
        Token open = next_token(text, after);
        if (open.type != OPEN) {
            made = make(managed::Common_Formats_Wkt_WktKeyword);
            h = made.get();
            standin::set_text(h, "Value", t.text);
        } else {
            made = make(managed::Common_Formats_Wkt_WktCompositeValue);
            h = made.get();
            standin::set_text(h, "Name", t.text);
            // The bracket is now consumed, so the first child is read from just after it.
            at = after;
            // The body runs at least once, so a composite needs a child: in A[] the closing
            // bracket is read as a value and refused as an unexpected token.
            for (bool more = true; more;) {
                // The child reads its own tokens and moves the shared `at` past them. A null child
                // means an exception is already raised, so nothing more is raised on the way out.
                Held child = read_value(text, at, h, depth + 1);
                if (!child)
                    return Held();
                standin::append(h, child.get());
                Token sep = next_token(text, at);
                more = sep.type == COMMA;
                // After a child only a comma or a closing bracket may follow. The end of the text
                // counts as neither, so A[1 is refused here.
                if (!more && sep.type != CLOSE) {
                    standin::refuse(standin::refusal::BRACKET_OR_COMMA_EXPECTED);
                    return Held();
                }
            }
            // Count is a stored copy of the number of items, set once after the last child; code
            // that appends children later has to set it again.
            standin::set_int(h, "Count", rt->item_count(h));
        }
    } else {
        // Reached by separators, brackets, invalid tokens and the end of the text, so an empty
        // text is refused at position 0.
        standin::unexpected_token(t.position);
        return Held();
    }
    // Set by each child on itself once it is complete, just before the caller appends it; the
    // outermost value is given no parent.
    if (parent)
        standin::set_handle(h, "Parent", parent);
    return made;
}

void* Create(const PyStringArg* wkt) {
    // A negative length is treated as a null text, here and in names_of.
    if (!wkt || wkt->length < 0) {
        standin::null_argument("wkt");
        return nullptr;
    }
    return standin::answering_bad_alloc([&]() -> void* {
        standin::ChargedU16String text;  // held while it is read
        standin::append_utf16_of(*wkt, text);
        size_t at = 0;
        Held h = read_value(text, at, nullptr, 0);
        // A lone number, string or keyword reads well but is no composite, so it is refused at
        // this point. When reading failed `h` is null, the test is skipped and null is returned
        // with the reader's exception standing.
        if (h && !rt->is_a(h.get(), managed::Common_Formats_Wkt_WktCompositeValue)) {
            standin::refuse(standin::refusal::COMPOSITE_VALUE_EXPECTED);
            return nullptr;
        }
        return h.release();
    });
}

/* ---- the composite's look-ups over its children ---------------------------------------------------- */

/// A new handle to child `index`, or null (after raising ArgumentOutOfRangeException when `strict`).
void* child(void* h, int32_t index, bool strict) {
    StandinValue v;
    // A failed item read is how the loops in index_of and wkt_of find the end of the children;
    // they pass `strict` as false so that reaching it raises nothing.
    if (index >= 0 && rt->item_get(h, index, &v) && v.kind == STANDIN_V_HANDLE && v.ptr)
        return const_cast<void*>(v.ptr);
    if (strict)
        standin::index_out_of_range();
    return nullptr;
}

/// The index of the first composite child named one of `names`, or -1.
int32_t index_of(void* h, const std::vector<std::u16string>& names) {
    // The order of the children decides, not that of the names: with children A, B and the names
    // B, A the answer is 0. Case is ignored for ASCII letters.
    for (int32_t i = 0;; ++i) {
        Held c(child(h, i, false));
        if (!c)
            return -1;
        bool found = rt->is_a(c.get(), managed::Common_Formats_Wkt_WktCompositeValue);
        std::u16string name = standin::get_units(c.get(), "Name");
        for (const std::u16string& n : names)
            if (found && standin::ascii::equal_nocase(name, n))
                return i;
    }
}

/// Child `index` when it is a composite (named `expected`, when given); else null.
void* composite_at(void* h, int32_t index, const std::u16string* expected) {
    Held c(child(h, index, false));
    // An absent child, one that is no composite and one with another name all give null without
    // raising; the holder lets go of a child that does not fit.
    if (c && (!rt->is_a(c.get(), managed::Common_Formats_Wkt_WktCompositeValue) || (expected && !standin::ascii::equal_nocase(standin::get_units(c.get(), "Name"), *expected))))
        return nullptr;
    return c.release();
}

// index_of lets go of each child it looks at, so the match is fetched again to give the caller a
// handle of its own.
void* by_names(void* h, const std::vector<std::u16string>& names) {
    int32_t i = index_of(h, names);
    return i < 0 ? nullptr : child(h, i, false);
}

// Null names are left out instead of matching something, so a look-up with one null name searches
// by the other, and one with no names left finds nothing.
std::vector<std::u16string> names_of(std::initializer_list<const PyStringArg*> names) {
    std::vector<std::u16string> out;
    for (const PyStringArg* n : names)
        if (n && n->length >= 0)
            out.push_back(standin::units_of(n));
    return out;
}

void* GetByTwoNames(void* h, const PyStringArg* regular, const PyStringArg* other) {
    return by_names(h, names_of({regular, other}));
}

/// The names of a string array: a managed array, or a Python list or sequence read through the tables.
bool read_names(const VariantArg* names, std::vector<std::u16string>& out) {
    // Kind 0 is a managed array passed by handle; the other kinds are Python values, read into a
    // managed array first so that one loop serves both.
    if (!names || (names->kind == 0 && !names->value)) {
        standin::null_argument("otherNames");
        return false;
    }
    // The caller's array is duplicated so that the holder has a reference of its own to release.
    Held array = names->kind == 0 ? Held::dup(names->value)
                               : Held(standin::adapters::collection_from_python(names, element::String, managed::String_Array));
    if (!array)
        return false;
    StandinValue v;
    // Elements that are null or no text are passed over, and the first failed read ends the loop.
    for (int32_t i = 0; rt->item_get(array.get(), i, &v); ++i)
        if (v.kind == STANDIN_V_TEXT && v.ptr)
            out.emplace_back(static_cast<const char16_t*>(v.ptr), static_cast<size_t>(v.length));
    return true;
}

void* GetByNames(void* h, const VariantArg* names) {
    std::vector<std::u16string> texts;
    if (!read_names(names, texts))
        return nullptr;
    return by_names(h, texts);
}

void* GetAt(void* h, int32_t index) {
    return composite_at(h, index, nullptr);
}

void* GetAtNamed(void* h, int32_t index, const PyStringArg* expected) {
    std::u16string name = standin::units_of(expected);
    // The address is always given, so the name check always applies, unlike in GetAt.
    return composite_at(h, index, &name);
}

/// A try-look-up's outcome: the found composite (or null) in the output slot and in the holder.
int found(void* c, void** output, void** holder) {
    *output = c;
    *holder = c;
    // Both slots receive the same handle, with no second reference taken, and the answer is 1 or 0
    // for the managed Boolean.
    return c != nullptr;
}

// The value the caller passed in for the ref parameter plays no part; the output is overwritten
// even when nothing is found.
int TryByName(void* h, const PyStringArg* name, void* input, void** output, void** holder) {
    (void)input;
    return found(by_names(h, names_of({name})), output, holder);
}

int TryAt(void* h, int32_t index, void*, void** output, void** holder) {
    return found(composite_at(h, index, nullptr), output, holder);
}

int TryAtNamed(void* h, int32_t index, const PyStringArg* expected, void*, void** output, void** holder) {
    std::u16string name = standin::units_of(expected);
    return found(composite_at(h, index, &name), output, holder);
}

/// Child `index` when it is of `type`; null after raising InvalidCastException otherwise.
void* child_of(void* h, int32_t index, const char* type) {
    Held c(child(h, index, true));
    // A missing child has already raised the index error, so the type is tested only on a child
    // that exists and just one exception is raised.
    if (c && !rt->is_a(c.get(), type)) {
        c.reset();
        // The message names the type by the part after its last dot, so `type` must be a dotted
        // name; without a dot strrchr would give null.
        standin::value_is_no(index, std::strrchr(type, '.') + 1);
        return nullptr;
    }
    return c.release();
}

// The expected type is a template argument, so GetString and GetKeyword are two functions with the
// signature the entry table needs, sharing one body.
template <const char* TYPE>
PyObject* GetText(void* h, int32_t index) {
    Held c(child_of(h, index, TYPE));
    if (!c)
        return nullptr;
    // The text is copied out first, which is why the child can be released before the Python
    // string is built.
    std::u16string text = standin::get_units(c.get(), "Value");
    c.reset();
    return rt->str_utf16(text.data(), static_cast<int>(text.size()));
}

/// The number at `index`: true and its value, else false (after raising when `strict`).
bool number_at(void* h, int32_t index, bool strict, double* out) {
    // The strict path raises for a bad index or a wrong type. The other path only fetches the
    // child, so the type test below is what rejects a string or a composite there.
    Held c(strict ? child_of(h, index, managed::Common_Formats_Wkt_WktNumber) : child(h, index, false));
    bool ok = c && rt->is_a(c.get(), managed::Common_Formats_Wkt_WktNumber);
    *out = ok ? standin::get_double(c.get(), "Value") : 0;
    // `out` is written in both cases, as 0 on failure, so callers never read an unset value.
    return ok;
}

double GetDouble(void* h, int32_t index) {
    double v = 0;
    number_at(h, index, true, &v);
    return v;
}

int32_t GetInteger(void* h, int32_t index) {
    double v = 0;
    int32_t out = 0;
    // Gives 0 both after raising and for a number that int32_of does not take.
    return number_at(h, index, true, &v) && standin::int32_of(v, &out) ? out : 0;
}

/// The number at `index` as GetInteger reads it, or `default_value` where there is no number.
int32_t GetOrDefaultInteger(void* h, int32_t index, int32_t default_value) {
    double v = 0;
    int32_t out = 0;
    if (!number_at(h, index, false, &v))
        return default_value;
    // The default stands in only for a missing number: one that is there but that int32_of does
    // not take gives 0, as in GetInteger.
    return standin::int32_of(v, &out) ? out : 0;
}

int TryGetDouble(void* h, int32_t index, double, double* output) {
    // On failure the output becomes 0, not the value the caller passed in.
    return number_at(h, index, false, output);
}

int32_t GetCompositeValueIndex(void* h, const PyStringArg* name) {
    // Gives -1 when no composite child has the name, and for a null name.
    return index_of(h, names_of({name}));
}

/* ---- the text of a value, as WKT ------------------------------------------------------------------- */

std::u16string wkt_of(void* h) {
    // Tests the types one by one and calls itself for the children of a composite. The text is
    // rebuilt from the values, not kept from the source: PARAM("x", 1.50) comes back as
    // PARAM["x",1.5], with square brackets and no spaces.
    if (rt->is_a(h, managed::Common_Formats_Wkt_WktNumber)) {
        return standin::utf16_of(standin::numbers::shortest(standin::get_double(h, "Value")));
    }
    if (rt->is_a(h, managed::Common_Formats_Wkt_WktString))
        return u"\"" + standin::get_units(h, "Value") + u"\"";
    // Keywords and other plain values are written as their stored text, without quotes.
    if (!rt->is_a(h, managed::Common_Formats_Wkt_WktCompositeValue))
        return standin::get_units(h, "Value");
    std::u16string out = standin::get_units(h, "Name") + u"[";
    for (int32_t i = 0;; ++i) {
        Held c(child(h, i, false));
        if (!c)
            break;
        // The comma goes before every child but the first, so none trails before the closing
        // bracket.
        out += (i ? u"," : u"") + wkt_of(c.get());
    }
    return out + u"]";
}

PyObject* ToString(void* h) {
    std::u16string text = wkt_of(h);
    return rt->str_utf16(text.data(), static_cast<int>(text.size()));
}

/* ---- the tokenizer --------------------------------------------------------------------------------- */

void* Tokenizer(const PyStringArg* text) {
    Held h(rt->new_object(managed::Common_Formats_Wkt_WktTokenizer));
    standin::set_text(h.get(), "Text", standin::units_of(text));
    return h.release();
}

void ExtractNextToken(void* h) {
    // The object keeps only the text and the offset At between calls: each call reads both, cuts
    // one token and stores the new offset, so successive calls walk the text. At the end every
    // further call gives another END token.
    std::u16string text = standin::get_units(h, "Text");
    size_t at = static_cast<size_t>(standin::get_long(h, "At"));
    Token t = next_token(text, at);
    standin::set_long(h, "At", static_cast<int64_t>(at));
    Held token(rt->new_object(managed::Common_Formats_Wkt_WktToken));
    standin::set_int(token.get(), "Type", t.type);
    standin::set_text(token.get(), "Text", t.text);
    standin::set_int(token.get(), "Position", t.position);
    // A new token object replaces the current one each time, so a token the caller took earlier
    // keeps its own values.
    standin::set_handle(h, "CurrentToken", token.get());
}

/// The writer's options: one object per writer, made on first asking.
void* Options(void* h) {
    Held options = standin::held_prop(h, "Options");
    // The new object is stored before it is returned; later calls then answer the same one, and
    // settings made on it stay with the writer.
    if (!options) {
        options.reset(rt->new_object(managed::Common_Formats_Wkt_WktWriterOptions));
        standin::set_handle(h, "Options", options.get());
    }
    return options.release();
}

int IsKeywordWithText(void* h, const PyStringArg* text) {
    // The type is tested as well as the text, so a quoted string "north" does not pass for the
    // keyword NORTH. Case is ignored for ASCII letters.
    return standin::get_int(h, "Type") == KEYWORD_T && standin::ascii::equal_nocase(standin::get_units(h, "Text"), standin::units_of(text));
}

}  // namespace

// Each row ties a class and entry name to a function above, its argument names and, where given,
// its managed signature. Overloads differ by the number in the entry name: GetCompositeValue 000
// to 003 are GetByTwoNames, GetByNames, GetAt and GetAtNamed. A change to a function's parameters
// has to be matched in its row.
STANDIN_ENTRIES(common_formats_wkt, {cls::Common_Formats_Wkt_WktValue, "call_000_Create", STANDIN_CALL(Create, wkt),
                                     "WktCompositeValue(String)"},
                {cls::Common_Formats_Wkt_WktValue, "call_000_ToString", STANDIN_METHOD(ToString), "String"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_ToString", STANDIN_METHOD(ToString), "String"},
                {cls::Common_Formats_Wkt_WktNumber, "call_000_ToString", STANDIN_METHOD(ToString), "String"},
                {cls::Common_Formats_Wkt_WktString, "call_000_ToString", STANDIN_METHOD(ToString), "String"},
                {cls::Common_Formats_Wkt_WktKeyword, "call_000_ToString", STANDIN_METHOD(ToString), "String"},
                {cls::Common_Formats_Wkt_WktDateTime, "call_000_ToString", STANDIN_METHOD(ToString), "String"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_GetCompositeValue", STANDIN_METHOD(GetByTwoNames, regular_name, other_name),
                 "WktCompositeValue(String, String)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_001_GetCompositeValue", STANDIN_METHOD(GetByNames, other_names),
                 "WktCompositeValue(String[])"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_002_GetCompositeValue", STANDIN_METHOD(GetAt, index), "WktCompositeValue(Int32)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_003_GetCompositeValue", STANDIN_METHOD(GetAtNamed, index, expected_name),
                 "WktCompositeValue(Int32, String)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_TryGetCompositeValue", STANDIN_METHOD(TryByName, value_name, value),
                 "Boolean(String, ref WktCompositeValue)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_001_TryGetCompositeValue", STANDIN_METHOD(TryAt, index, output),
                 "Boolean(Int32, ref WktCompositeValue)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_002_TryGetCompositeValue", STANDIN_METHOD(TryAtNamed, index, expected_name, output),
                 "Boolean(Int32, String, ref WktCompositeValue)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_GetString", STANDIN_METHOD((GetText<managed::Common_Formats_Wkt_WktString>), index),
                 "String(Int32)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_GetKeyword", STANDIN_METHOD((GetText<managed::Common_Formats_Wkt_WktKeyword>), index),
                 "String(Int32)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_GetDouble", STANDIN_METHOD(GetDouble, index), "Double(Int32)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_GetInteger", STANDIN_METHOD(GetInteger, index), "Int32(Int32)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_GetOrDefaultInteger", STANDIN_METHOD(GetOrDefaultInteger, index, default_value),
                 "Int32(Int32, Int32)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_TryGetDouble", STANDIN_METHOD(TryGetDouble, index, output),
                 "Boolean(Int32, ref Double)"},
                {cls::Common_Formats_Wkt_WktCompositeValue, "call_000_GetCompositeValueIndex", STANDIN_METHOD(GetCompositeValueIndex, value_name),
                 "Int32(String)"},
                {cls::Common_Formats_Wkt_WktTokenizer, "ctor_000_WktTokenizer", STANDIN_CALL(Tokenizer, text), "WktTokenizer(String)"},
                {cls::Common_Formats_Wkt_WktTokenizer, "call_000_ExtractNextToken", STANDIN_METHOD(ExtractNextToken)},
                {cls::Common_Formats_Wkt_WktWriter, "get_Options", STANDIN_METHOD(Options), "WktWriterOptions"},
                {cls::Common_Formats_Wkt_WktToken, "call_000_IsKeywordWithText", STANDIN_METHOD(IsKeywordWithText, text), "Boolean(String)"});
