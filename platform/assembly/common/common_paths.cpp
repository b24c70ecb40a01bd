// The path types of Tarnex.Terrava.Common over the real file system: a local file path is its location
// string, refused when it holds a NUL; file names cross to the system as bytes, lone surrogates
// U+DC80..U+DCFF standing for the bytes Python could not decode (surrogateescape). Opening gives an
// EventableStream over the file. A single-stream path keeps the stream it was made from (a Python file
// object as a counted reference) and hands it back from Open. The abstract path's entries act on
// whichever of the two the object is.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <vector>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"
#include "text.h"
#include "core/adapters.h"
#include "core/string_units.h"
#include "core/refusals.h"
#include "core/streams.h"
#include "core/paths.h"

using standin::rt;
using standin::units_of;

namespace {

std::u16string location_of(void* path) { return standin::get_units(path, "Location"); }

/// A new local file path at `location`; null with ArgumentException when it holds a NUL character.
void* local_path(const std::u16string& location) {
    if (!standin::usable_path(location, "path"))
        return nullptr;
    standin::Held made(rt->new_object(managed::Common_LocalFilePath));
    void* h = made.get();
    standin::set_text(h, "Location", location);
    return made.release();
}

void* LocalFilePath(const PyStringArg* path) {
    if (!path || path->length < 0) {
        standin::null_argument("path");
        return nullptr;
    }
    return local_path(units_of(path));
}

void* SingleStreamPath(const VariantArg* stream) {
    if (!stream || !stream->value) {
        standin::null_argument("stream");
        return nullptr;
    }
    standin::Held made(rt->new_object(managed::Common_SingleStreamPath));
    void* h = made.get();
    if (stream->kind == PyStreamArg_PyFile) {
        rt->hold_python(h, static_cast<PyObject*>(stream->value));
    } else {
        standin::set_reference(h, "Stream", stream->value);
    }
    standin::set_text(h, "Location", u"");
    return made.release();
}

/// The path a member acts on: its handle when valid and a path of a known kind; false after raising.
bool usable(void* path) {
    if (rt->check(path))
        return false;
    if (!rt->is_a(path, managed::Common_LocalFilePath) && !rt->is_a(path, managed::Common_SingleStreamPath)) {
        standin::refuse(standin::refusal::PATH_KIND_NOT_SUPPORTED);
        return false;
    }
    return true;
}

bool stream_only(void* path) {
    if (!rt->is_a(path, managed::Common_SingleStreamPath))
        return false;
    standin::refuse(standin::refusal::SINGLE_STREAM_PATH_NO_TARGET);
    return true;
}

int IsFile(void* path) {
    if (!usable(path))
        return 0;
    if (rt->is_a(path, managed::Common_SingleStreamPath))
        return 1;
    struct stat st;
    return stat(standin::os_bytes_of(location_of(path)).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void Delete(void* path) {
    if (!usable(path) || stream_only(path))
        return;
    std::u16string name = location_of(path);
    if (unlink(standin::os_bytes_of(name).c_str()) != 0 && errno != ENOENT)
        standin::write_refused(errno, standin::utf8_of(name));
}

/// A new managed stream object of `type` over the file the path's Location names.
void* open_file_stream(void* path, int32_t access, const char* type) {
    std::shared_ptr<standin::streams::Source> file = standin::streams::open_file(location_of(path), access);
    if (!file)
        return nullptr;
    standin::Held stream(standin::streams::new_stream_object(type));
    standin::streams::attach(stream.get(), file);
    return stream.release();
}

/// Opens the path as a stream into `out`: an EventableStream over the file, or what a single-stream path
/// was made from (the Python file object itself as kind 2).
void open_into(void* path, int32_t access, PyCollectionArg* out) {
    if (rt->is_a(path, managed::Common_SingleStreamPath)) {
        if (PyObject* file = rt->held_python(path))
            return standin::hand_out_python(out, file);
        return standin::hand_out(out, standin::held_prop(path, "Stream"));
    }
    if (standin::Held stream{standin::paths::open_location(path, access, managed::Common_IO_EventableStream)})
        standin::hand_out(out, std::move(stream));
}

void Open(void* path, int32_t access, PyCollectionArg* out) {
    standin::hand_out(out, standin::Held());
    if (usable(path))
        open_into(path, access, out);
}

/// The location of `base` with its last component changed by `change`; a new local path.
template <typename F>
void* derived(void* path, F change) {
    if (!usable(path) || stream_only(path))
        return nullptr;
    return local_path(change(location_of(path)));
}

void* Combine(void* path, const PyStringArg* name) {
    std::u16string tail = units_of(name);
    return derived(path, [&](std::u16string base) {
        if (!tail.empty() && tail[0] == u'/')
            return tail;
        return base.empty() || base.back() == u'/' ? base + tail : base + u'/' + tail;
    });
}

void* WithExtension(void* path, const PyStringArg* extension) {
    std::u16string ext = units_of(extension);
    return derived(path, [&](std::u16string base) {
        size_t slash = base.rfind(u'/'), dot = base.rfind(u'.');
        if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
            base.erase(dot);
        if (!ext.empty())
            base += (ext[0] == u'.' ? u"" : u".") + ext;
        return base;
    });
}

void* WithLocation(void* path, const PyStringArg* location) {
    std::u16string next = units_of(location);
    return derived(path, [&](const std::u16string&) { return next; });
}

/// The entries of a local path's directory, sorted by name, as a new managed enumerable of local paths.
void ListDirectory(void* path, PyCollectionArg* out) {
    standin::hand_out(out, standin::Held());
    if (!usable(path) || stream_only(path))
        return;
    std::u16string location = location_of(path);
    DIR* dir = opendir(standin::os_bytes_of(location).c_str());
    if (!dir) {
        standin::folder_refused(errno, standin::utf8_of(location));
        return;
    }
    standin::ChargedVector<std::string> names;
    try {
        while (dirent* e = readdir(dir))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                names.emplace_back(e->d_name);
    } catch (...) {  // the call's bound reached: the folder is closed on the way out
        closedir(dir);
        throw;
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    standin::adapters::new_collection(
        managed::IEnumerable_Common_AbstractPathInternal, out);
    for (size_t i = 0; i < names.size(); ++i) {
        // Named as the interpreter's file-system encoding reads it, so that it opens again (text_of_os_bytes).
        std::u16string child = location.empty() || location.back() == u'/' ? location : location + u'/';
        standin::Held item(local_path(child + standin::text_of_os_bytes(names[i])));
        standin::append(out->object.handle, item.get());
    }
}

uint16_t Separator(void* path) {
    if (!usable(path))
        return 0;
    return u'/';
}

/// CreateOrOpen: a local path opened for reading and writing, `created` telling whether the file was new.
void CreateOrOpen(void* path, bool, int32_t* created, PyCollectionArg* out) {
    standin::hand_out(out, standin::Held());
    if (!path) {
        standin::null_argument("path");
        return;
    }
    if (!usable(path))
        return;
    struct stat st;
    bool is_new = !rt->is_a(path, managed::Common_SingleStreamPath) && stat(standin::os_bytes_of(location_of(path)).c_str(), &st) != 0;
    open_into(path, 3, out);
    if (out->object.handle)
        *created = is_new;
}

// The keywords of combine and with_location differ between the path types.
#define PATH_ENTRIES(P, combine, with_location)                                                        \
    {P, "call_000_IsFile", STANDIN_CALL(IsFile), "Boolean"}, {P, "call_000_Delete", STANDIN_CALL(Delete)}, \
        {P, "call_000_Open", STANDIN_CALL(Open, access), "Stream(FileAccess)"},                     \
        {P, "call_000_Combine", STANDIN_CALL(Combine, combine), "AbstractPathInternal(String)"},               \
        {P, "call_000_ListDirectory", STANDIN_CALL(ListDirectory), "IEnumerable`1[AbstractPathInternal]"},     \
        {P, "call_000_WithExtension", STANDIN_CALL(WithExtension, new_extension), "AbstractPathInternal(String)"}, \
        {P, "call_000_WithLocation", STANDIN_CALL(WithLocation, with_location), "AbstractPathInternal(String)"}, \
        {P, "get_Separator", STANDIN_CALL(Separator)}

}  // namespace

void* standin::paths::open_location(void* path, int32_t access, const char* type) {
    return standin::usable_path(location_of(path), "path") ? open_file_stream(path, access, type) : nullptr;
}

void* standin::paths::open_stream(void* path, int32_t access, const char* type) {
    return !usable(path) || stream_only(path) ? nullptr : open_file_stream(path, access, type);
}

STANDIN_ENTRIES(common_paths, PATH_ENTRIES(cls::Common_AbstractPathInternal, path, path), PATH_ENTRIES(cls::Common_LocalFilePath, filename, new_location),
                PATH_ENTRIES(cls::Common_SingleStreamPath, path, path),
                {cls::Common_LocalFilePath, "ctor_000_LocalFilePath", STANDIN_CALL(LocalFilePath, path), "LocalFilePath(String)"},
                {cls::Common_SingleStreamPath, "ctor_000_SingleStreamPath", STANDIN_CALL(SingleStreamPath, stream),
                 "SingleStreamPath(Stream)"},
                {cls::Common_AbstractPathInternalExtensions, "call_000_CreateOrOpen", STANDIN_CALL(CreateOrOpen, path, created),
                 "Stream(AbstractPathInternal, ref Boolean)"});
