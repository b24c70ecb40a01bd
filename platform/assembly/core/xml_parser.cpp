// One XML document through expat (xml_parser.h).
#include "core/xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include "core/charged.h"
#include "costs.h"

namespace standin {
namespace xml {

namespace {

const XML_Memory_Handling_Suite CHARGED_SUITE = {charged_malloc, charged_realloc, charged_free};

/// What the expat handlers share: the caller's callbacks and the first exception one of them threw.
struct Run {
    const Callbacks& callbacks;
    XML_Parser parser;
    std::exception_ptr failure;
};

Tag tag_of(const Run& run, const XML_Char* name, XML_Index at) {
    const char* colon = std::strrchr(name, ':');
    return Tag{colon ? colon + 1 : name, static_cast<size_t>(at), static_cast<size_t>(XML_GetCurrentLineNumber(run.parser))};
}

/// Runs a callback; an exception stops the parser and waits for it to return.
template <class F>
void guarded(Run& run, F&& f) {
    if (run.failure)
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
    guarded(run, [&] { run.callbacks.start(run.callbacks.self, tag_of(run, name, XML_GetCurrentByteIndex(run.parser))); });
}

// The end of an empty-element tag is reported with the event at its end and a count of 0.
void XMLCALL on_end(void* data, const XML_Char* name) {
    Run& run = *static_cast<Run*>(data);
    XML_Index end = XML_GetCurrentByteIndex(run.parser) + XML_GetCurrentByteCount(run.parser);
    guarded(run, [&] { run.callbacks.end(run.callbacks.self, tag_of(run, name, end)); });
}

void XMLCALL on_text(void* data, const XML_Char* chars, int length) {
    Run& run = *static_cast<Run*>(data);
    guarded(run, [&] { run.callbacks.text(run.callbacks.self, std::string_view(chars, static_cast<size_t>(length))); });
}

struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

}  // namespace

Parsed parse(std::string_view text, const Callbacks& callbacks) {
    // The text is UTF-8 whatever its declaration names; no namespace processing, so that a prefix bound on an
    // ancestor outside a record's text still reads.
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate_MM("UTF-8", &CHARGED_SUITE, nullptr));
    if (!parser)
        throw Exhausted();
    Run run{callbacks, parser.get(), nullptr};
    XML_SetUserData(run.parser, &run);
    XML_SetElementHandler(run.parser, on_start, on_end);
    XML_SetCharacterDataHandler(run.parser, on_text);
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
    if (status == XML_STATUS_OK)
        return parsed;
    XML_Error code = XML_GetErrorCode(run.parser);
    if (code == XML_ERROR_NO_MEMORY)
        throw_refused_block();
    parsed.well_formed = false;
    parsed.line = static_cast<size_t>(XML_GetCurrentLineNumber(run.parser));
    parsed.what = XML_ErrorString(code);
    return parsed;
}

}  // namespace xml
}  // namespace standin
