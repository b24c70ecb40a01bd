// A JSON text as the GeoJSON readers hand it to RapidJSON: its numbers are never converted by RapidJSON but
// read from their own text by the one number reader (numbers.h), as WKT and KML read theirs, so that a number beyond the doubles
// reads as there (1e400 as inf, 1e-400 and 2.4703282292062327e-324 as 0) and no conversion of the reader's
// own runs. The reader is asked for each number's text (kParseNumbersAsStringsFlag); it still checks a
// number's grammar, and would still refuse one whose exponent or digits pass its double ("Number too big to
// be stored in double."). So the stream shows it, in place of each number that is whole, one of the same
// length that it takes without a word (0, 10, 0e0...), and the handler reads the number's own text at the
// offsets the reader passed. Every other byte, a number the grammar stops within among them, is shown as it
// is: the reader's failures, and where it reports them, are those of the text itself.
#pragma once

#include <cstddef>
#include <string_view>

#include "ascii.h"
#include "formats/json_memory.h"
#include "numbers.h"

namespace standin {
namespace formats {

/// How the readers parse: iteratively (the reader's stack is on the heap, charged, never the thread's), and
/// each number handed over as its text.
constexpr unsigned JSON_PARSE = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

/// RapidJSON's input stream over a UTF-8 text, its whole numbers shown as numbers of the same length that
/// read without a failure.
class JsonText {
public:
    typedef char Ch;

    explicit JsonText(std::string_view text) : text_(text) {}

    Ch Peek() { return at_ < text_.size() ? shown(at_) : '\0'; }
    Ch Take() {
        if (at_ == text_.size())
            return '\0';
        Ch c = shown(at_);
        follow(text_[at_++]);
        return c;
    }
    size_t Tell() const { return at_; }

    /// The text of the number of `length` bytes the reader has just taken: the bytes before the stream.
    std::string_view taken(size_t length) const { return text_.substr(at_ - length, length); }

    // Never called: the reader writes into no stream it reads (no parse in place).
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }

private:
    /// The byte shown at `i`, where the bytes before it are taken: a byte of the number that starts there
    /// found first.
    Ch shown(size_t i) {
        if (i >= to_ && !in_string_ && (text_[i] == '-' || ascii::is_digit(text_[i])))
            number(i);
        if (i >= to_ || !whole_)
            return text_[i];
        // In its place, a number of the same length that the reader takes without a word: "0", "10", or "0e"
        // and zeros, after the sign. The reader leaves it where it would leave the number itself, since what
        // follows a whole number cannot go on with it: no digit follows one of three bytes or more, nor a
        // digit, '.', 'e' or 'E' one of two digits (the first 1 to 9), nor '.', 'e' or 'E' a lone 0.
        size_t sign = text_[from_] == '-';
        if (i == from_ && sign)
            return '-';
        size_t k = i - from_ - sign, digits = to_ - from_ - sign;
        if (digits == 2)
            return k == 0 ? '1' : '0';
        return digits > 2 && k == 1 ? 'e' : '0';
    }

    /// Finds the extent of the number that starts at `i` as the reader's grammar takes it, and whether it is
    /// whole (not stopped before a digit it needs).
    void number(size_t i) {
        size_t j = i + (text_[i] == '-');
        whole_ = j < text_.size() && ascii::is_digit(text_[j]);
        if (whole_)
            j = text_[j] == '0' ? j + 1 : digits_from(j);
        if (whole_ && j < text_.size() && text_[j] == '.')
            j = needed_digits(j + 1);
        if (whole_ && j < text_.size() && (text_[j] == 'e' || text_[j] == 'E'))
            j = needed_digits(j + 1 + (j + 1 < text_.size() && (text_[j + 1] == '+' || text_[j + 1] == '-')));
        from_ = i;
        to_ = j;
    }
    size_t digits_from(size_t j) const {
        while (j < text_.size() && ascii::is_digit(text_[j]))
            ++j;
        return j;
    }
    size_t needed_digits(size_t j) {
        whole_ = j < text_.size() && ascii::is_digit(text_[j]);
        return digits_from(j);
    }

    /// Follows the strings, outside which a '-' or a digit starts a number.
    void follow(Ch c) {
        if (!in_string_)
            in_string_ = c == '"';
        else if (escaped_)
            escaped_ = false;
        else if (c == '\\')
            escaped_ = true;
        else
            in_string_ = c != '"';
    }

    std::string_view text_;
    size_t at_ = 0;
    size_t from_ = 0, to_ = 0;  ///< the last number found
    bool whole_ = false;
    bool in_string_ = false, escaped_ = false;
};

/// The number the reader just handed over as `length` bytes of `text`'s stream, read as Python's float reads
/// its text. The reader has checked its grammar, which every double's text passes.
inline double number_taken(const JsonText& text, size_t length) {
    double v = 0;
    numbers::read_all(text.taken(length), &v);
    return v;
}

/// A document's own handler, its numbers read from their text.
struct DocumentNumbers {
    JsonDocument& document;
    const JsonText& text;

    bool Null() { return document.Null(); }
    bool Bool(bool b) { return document.Bool(b); }
    // Never called: numbers come as their text.
    bool Int(int i) { return document.Int(i); }
    bool Uint(unsigned u) { return document.Uint(u); }
    bool Int64(int64_t i) { return document.Int64(i); }
    bool Uint64(uint64_t u) { return document.Uint64(u); }
    bool Double(double d) { return document.Double(d); }
    bool RawNumber(const char*, rapidjson::SizeType length, bool) {
        return document.Double(number_taken(text, length));
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return document.String(s, n, copy); }
    bool StartObject() { return document.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return document.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType n) { return document.EndObject(n); }
    bool StartArray() { return document.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return document.EndArray(n); }
};

/// Parses `text` into `document` (left null when it does not read); whether it reads.
inline bool parse_json(JsonDocument& document, std::string_view text) {
    JsonText stream(text);
    JsonReader reader;
    DocumentNumbers handler{document, stream};
    bool read = false;
    auto generate = [&](JsonDocument&) { return read = !reader.Parse<JSON_PARSE>(stream, handler).IsError(); };
    document.Populate(generate);
    return read;
}

}  // namespace formats
}  // namespace standin
