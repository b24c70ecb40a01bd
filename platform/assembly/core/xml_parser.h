// The stand-in's XML readers read by expat's grammar: comments, CDATA sections, entities and attribute values
// are what XML says they are, the text is in the encoding its byte order mark or declaration names, and a
// text that is not well-formed says where. Expat's memory is charged to the call's account (core/charged.h).
// The handlers collect only: what they throw (a charge refused) stops the parser and is thrown again once
// expat has returned, never through its frames.
//
// Encodings: expat's own (UTF-8, UTF-16 by its mark or its first character, ISO-8859-1, US-ASCII) and every
// single-byte one glibc's iconv knows, by any of its names (core/single_byte_encodings.h), each of those read
// as UTF-8 a byte at a time, lines, columns and byte indices still the original's; a declaration naming another (a multi-byte one, none iconv
// knows, or one whose bytes of the declaration itself stand for other characters) fails the parse naming it. A text is read in the one encoding
// its byte order mark (or first character) and its declaration agree on: where they name two, the parse fails
// as expat's own check does, naming both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/charged.h"
#include "core/single_byte_encodings.h"

namespace standin {
namespace xml {

/// An element's tag as the handlers see it.
struct Tag {
    std::string_view name;  ///< its local name: a namespace prefix is dropped
    size_t at;              ///< the byte index of its start tag's '<', or of the end of its end tag
    size_t line;            ///< the line (from 1) the tag is on
    size_t column;          ///< its column, in characters from 0 as expat counts
    const char* const* attributes = nullptr;  ///< a start tag's: name, value, ..., then null (UTF-8, while it is reported)
};

/// The value of the attribute `name` of a start tag, null for none.
const char* attribute(const Tag& tag, std::string_view name);

/// The way the bytes of a text stand for its characters, once its mark and declaration are read.
struct Decoding {
    enum Form { UTF8, SINGLE_BYTE, UTF16LE, UTF16BE } form = UTF8;
    encodings::ByteMap map{};  ///< SINGLE_BYTE: each byte's code point, -1 for none
};

/// Appends the characters of `bytes` (a span of a text read with `d`) to `out` as UTF-8.
void append_utf8(std::string_view bytes, const Decoding& d, ChargedString& out);

/// Why a parse stopped.
enum class Fault {
    NONE,
    MALFORMED,  ///< the text is no well-formed XML
    OPEN,       ///< it ends while an element is open
    ENCODING,   ///< its declaration names an encoding the reader does not know
    DEEP,       ///< its elements nest deeper than MAX_NESTING (core/nesting.h)
};

/// How a parse ended.
struct Parsed {
    bool well_formed = true;
    Fault fault = Fault::NONE;
    size_t line = 0;    ///< where the parser stopped, from 1
    size_t column = 0;  ///< the same, in characters from 0, as expat counts
    std::string what;   ///< expat's words for why, or the reader's
    Decoding decoding;
};

/// The handlers of one parse: `start` and `end` for each element, `text` for each piece of character data.
struct Callbacks {
    void* self;
    void (*start)(void* self, const Tag& tag);
    void (*end)(void* self, const Tag& tag);
    void (*text)(void* self, std::string_view chars);
};

/// Parses `text`, the bytes of one XML document, its byte order mark included; the handlers see names and
/// characters as UTF-8. Throws what a handler threw, and Exhausted when expat's memory is refused
/// (OutOfMemoryException for the call).
Parsed parse(std::string_view text, const Callbacks& callbacks);

/// The same over a handler object with start(tag), end(tag) and text(chars).
template <class H>
Parsed parse(std::string_view text, H& handler) {
    return parse(text,
                 Callbacks{&handler, [](void* h, const Tag& t) { static_cast<H*>(h)->start(t); },
                           [](void* h, const Tag& t) { static_cast<H*>(h)->end(t); },
                           [](void* h, std::string_view s) { static_cast<H*>(h)->text(s); }});
}

}  // namespace xml
}  // namespace standin
