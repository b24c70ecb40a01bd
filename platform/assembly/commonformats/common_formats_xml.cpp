// The XML helpers over a stream: a tracking reader reads its text when it is made and reports where it
// ended; an index reads its stream when it is built, by XML's grammar, and keeps the offsets of the split
// elements.
#include <algorithm>
#include <string>
#include <vector>

#include "core/string_units.h"
#include "core/xml_parser.h"
#include "core/charged.h"
#include "core/entry.h"
#include "core/refusals.h"
#include "core/adapters.h"
#include "core/properties.h"
#include "core/streams.h"

using standin::Held;
using standin::rt;
namespace s = standin::streams;

namespace {

/* ---- TrackingXmlReader: its text is read whole when it is made ------------------------------------ */

bool read_whole(void* h, standin::ChargedString& text) {
    s::Use source = s::attached(h);
    return source && s::read_rest(source, text);
}

void* TrackingXmlReader(const VariantArg* stream, bool dispose_stream) {
    Held made(s::new_keeping(managed::Common_Formats_Xml_TrackingXmlReader, stream));
    void* h = made.get();
    standin::ChargedString text;
    if (!h || !read_whole(h, text)) {
        if (h)
            s::release(h, false);
        return nullptr;
    }
    size_t last = text.rfind('\n');
    standin::set_long(h, "FileOffset", static_cast<int64_t>(text.size()));
    standin::set_int(h, "LineNumber", 1 + static_cast<int32_t>(std::count(text.begin(), text.end(), '\n')));
    standin::set_int(h, "LinePosition", 1 + static_cast<int32_t>(last == std::string::npos ? text.size() : text.size() - last - 1));
    standin::set_bool(h, "DisposeStream", dispose_stream);
    return made.release();
}

int HasLineInfo(void*) { return 1; }

void dispose_tracking(void* h) { s::release(h, standin::get_bool(h, "DisposeStream")); }
void dispose_index(void* h) { s::release(h, true); }

/* ---- XmlIndex2: the offsets of the split elements ------------------------------------------------- */

void* XmlIndex2(const VariantArg* stream) {
    return s::new_keeping(managed::Common_Formats_Xml_XmlIndex2, stream);
}

/// The local name as UTF-8, as the parser reports the names of the elements.

/// The byte offsets of the elements of a text whose local names are among `names`, in document order.
struct SplitFinder {
    const std::vector<std::string>& names;
    standin::ChargedVector<int64_t> offsets;

    void start(const standin::xml::Tag& t) {
        if (std::find(names.begin(), names.end(), t.name) != names.end())
            offsets.push_back(static_cast<int64_t>(t.at));
    }
    void end(const standin::xml::Tag&) {}
    void text(std::string_view) {}
};

/// Reads the index's stream from its start and keeps where each element named in `names` begins; a text
/// that is no well-formed XML raises XmlException and leaves the index as it was.
void build(void* h, void* root, const std::vector<std::string>& names) {
    if (!root) {
        standin::null_argument("rootName");
        return;
    }
    s::Use source = s::attached(h);
    int64_t ignored = 0;
    standin::ChargedString text;
    if (!source || (source.can_seek() && !source.seek(0, 0, &ignored)) || !s::read_rest(source, text))
        return;
    SplitFinder finder{names, {}};
    standin::xml::Parsed parsed = standin::xml::parse(text, finder);
    if (!parsed.well_formed) {
        standin::not_well_formed_xml(parsed.line, parsed.what);
        return;
    }
    PyCollectionArg offsets{0, {nullptr, 0}};
    standin::adapters::new_collection(managed::IReadOnlyList_Int64, &offsets);
    Held kept(offsets.object.handle);
    for (int64_t at : finder.offsets) {
        StandinValue v = standin::value_of(STANDIN_V_INT);
        v.i = at;
        standin::append(offsets.object.handle, v);
    }
    standin::set_handle(h, "OffsetsPos", offsets.object.handle);
    standin::set_int(h, "Count", static_cast<int32_t>(finder.offsets.size()));
}

void Build(void* h, void* root, void* split, uint16_t) {
    if (!split)
        standin::null_argument("splitName");
    else
        build(h, root, {standin::utf8_prop(split, "LocalName")});
}

/// Build over an array of names: a managed array, or a Python list or sequence read through the tables.
void BuildMany(void* h, void* root, const VariantArg* splits, uint16_t) {
    Held names = !splits || splits->kind == 0
                     ? Held::dup(splits ? splits->value : nullptr)
                     : Held(standin::adapters::collection_from_python(splits, element::Common_Formats_Xml_XmlName, managed::Common_Formats_Xml_XmlName_Array));
    if (!names) {
        if (!splits || splits->kind == 0)
            standin::null_argument("splitNames");
        return;
    }
    std::vector<std::string> texts;
    StandinValue item;
    for (int32_t i = 0; rt->item_get(names.get(), i, &item); ++i)
        if (Held name = standin::held_value(item))
            texts.push_back(standin::utf8_prop(name.get(), "LocalName"));
    names.reset();
    build(h, root, texts);
}

int EqualsName(void* h, const PyStringArg* name) {
    return name && name->length >= 0 && standin::get_units(h, "LocalName") == standin::units_of(name);
}

void register_disposers() {
    s::on_dispose(managed::Common_Formats_Xml_TrackingXmlReader, dispose_tracking);
    s::on_dispose(managed::Common_Formats_Xml_XmlIndex2, dispose_index);
}

}  // namespace

STANDIN_HAND_INIT(common_formats_xml, register_disposers);
STANDIN_ENTRIES(common_formats_xml,
                {cls::Common_Formats_Xml_TrackingXmlReader, "ctor_000_TrackingXmlReader", STANDIN_CALL(TrackingXmlReader, stream, dispose_stream),
                 "TrackingXmlReader(Stream, Boolean)"},
                {cls::Common_Formats_Xml_TrackingXmlReader, "call_000_HasLineInfo", STANDIN_METHOD(HasLineInfo), "Boolean"},
                {cls::Common_Formats_Xml_XmlIndex2, "ctor_000_XmlIndex2", STANDIN_CALL(XmlIndex2, stream), "XmlIndex2(Stream)"},
                {cls::Common_Formats_Xml_XmlIndex2, "call_000_Build", STANDIN_METHOD(Build, root_name, split_name, symbol_to_replace_illegal),
                 "Void(XmlName, XmlName, Char)"},
                {cls::Common_Formats_Xml_XmlIndex2, "call_001_Build", STANDIN_METHOD(BuildMany, root_name, split_names, symbol_to_replace_illegal),
                 "Void(XmlName, XmlName[], Char)"},
                {cls::Common_Formats_Xml_XmlName, "call_000_EqualsName", STANDIN_METHOD(EqualsName, name_of_local), "Boolean(String)"});
