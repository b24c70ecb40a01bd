// The stand-in's XML readers read by expat's grammar: comments, CDATA sections, entities and attribute values
// are what XML says they are, and a text that is not well-formed says where. Expat's memory is charged to the
// call's account (core/charged.h). The handlers collect only: what they throw (a charge refused) stops the
// parser and is thrown again once expat has returned, never through its frames.
#pragma once

#include <cstddef>
#include <string_view>

namespace standin {
namespace xml {

/// An element's tag as the handlers see it.
struct Tag {
    std::string_view name;  ///< its local name: a namespace prefix is dropped
    size_t at;              ///< the byte index of its start tag's '<', or of the end of its end tag
    size_t line;            ///< the line (from 1) the tag is on
};

/// How a parse ended.
struct Parsed {
    bool well_formed = true;
    size_t line = 0;         ///< where the text stops being well-formed
    const char* what = "";   ///< expat's words for why
};

/// The handlers of one parse: `start` and `end` for each element, `text` for each piece of character data.
struct Callbacks {
    void* self;
    void (*start)(void* self, const Tag& tag);
    void (*end)(void* self, const Tag& tag);
    void (*text)(void* self, std::string_view chars);
};

/// Parses `text` (UTF-8, whatever it declares) as one XML document. Throws what a handler threw, and
/// Exhausted when expat's memory is refused (OutOfMemoryException for the call).
Parsed parse(std::string_view text, const Callbacks& callbacks);

/// The same over a handler object with start(tag), end(tag) and text(chars).
template <class H>
Parsed parse(std::string_view text, H& handler) {
    return parse(text, Callbacks{&handler, [](void* h, const Tag& t) { static_cast<H*>(h)->start(t); },
                                 [](void* h, const Tag& t) { static_cast<H*>(h)->end(t); },
                                 [](void* h, std::string_view s) { static_cast<H*>(h)->text(s); }});
}

}  // namespace xml
}  // namespace standin
