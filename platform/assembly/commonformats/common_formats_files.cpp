// The files of the common format types, kept in memory by location (see common_formats_files.h).
#include "commonformats/common_formats_files.h"
#include "core/refusals.h"
#include "core/streams.h"

#include "core/string_units.h"
#include "core/held.h"
#include "core/properties.h"

using standin::rt;

namespace {

// The kept files are properties of one object made when the assembly registers: they are references of
// that object, and no handle stays live for them.
void* kept = nullptr;
// The stand-in's own type of that object, which no description names.
constexpr const char* REGISTRY = "Tarnex.Terrava.Common.Formats.Files";
void make_registry() { kept = rt->new_object(REGISTRY); }

std::string key_of(const char* kind, const std::u16string& location) {
    std::string key = kind;
    for (char16_t c : location)
        key += '\t' + std::to_string(static_cast<unsigned>(c));
    return key;
}

}  // namespace

bool standin::files::location(const PyStringArg* text, void* path, std::u16string& out) {
    if (text ? text->length < 0 : !path) {
        standin::null_argument("path");
        return false;
    }
    if (!text && rt->check(path))
        return false;
    if (text) {
        out = units_of(text);
        return true;
    }
    bool kept = false;
    std::u16string location = standin::get_units(path, "Location", &kept);
    if (kept)
        out = location;
    return true;
}

void standin::files::keep(const char* kind, const std::u16string& location, void* object) {
    standin::set_handle(kept, key_of(kind, location).c_str(), object);
}

void* standin::files::find(const char* kind, const std::u16string& location) {
    void* h = standin::held_prop(kept, key_of(kind, location).c_str()).release();
    if (!h)
        standin::streams::file_not_found(location);
    return h;
}

std::u16string standin::files::units_of_bytes(const PyBytesArg* bytes) {
    std::u16string units;
    for (int32_t i = 0; bytes && i < bytes->length; ++i)
        units += static_cast<char16_t>(static_cast<const uint8_t*>(bytes->data)[i]);
    return units;
}

PyObject* standin::files::bytes_of_units(const char16_t* units, int32_t length) {
    std::string raw;
    for (int32_t i = 0; i < length; ++i)
        raw += static_cast<char>(units[i]);
    return standin::bytes(raw.data(), raw.size());
}

STANDIN_HAND_INIT(common_formats_files, make_registry);
