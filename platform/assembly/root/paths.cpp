// Tarnex.Terrava.AbstractPath beyond the generic entries: a path made from a stream keeps what it was
// made from (a Python file object as a counted reference, a managed stream as a property) and hands it
// back from Open; a local path keeps its text as Location and opens as a System.IO.FileStream over that
// file. The separator is '/'.
#include "core/paths.h"
#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"

using standin::rt;

namespace {

void* FromLocalPath(const PyStringArg* location) {
    standin::Held made(rt->new_object(managed::AbstractPath));
    void* path = made.get();
    standin::set_text(path, "Location", location);
    return made.release();
}

void* FromStream(const VariantArg* stream) {
    standin::Held made(rt->new_object(managed::AbstractPath));
    void* path = made.get();
    if (stream && stream->value && stream->kind == PyStreamArg_PyFile) {
        rt->hold_python(path, static_cast<PyObject*>(stream->value));
    } else if (stream && stream->value) {
        standin::set_reference(path, "Stream", stream->value);
    }
    return made.release();
}

void Open(void* path, int32_t access, PyCollectionArg* out) {
    if (PyObject* file = rt->held_python(path))
        return standin::hand_out_python(out, file);
    StandinValue v;
    standin::Held stream(rt->get_prop(path, "Stream", &v) && v.kind == STANDIN_V_HANDLE
                             ? const_cast<void*>(v.ptr)
                             : standin::paths::open_location(path, access, "System.IO.FileStream"));
    standin::hand_out(out, std::move(stream));
}

uint16_t get_Separator(void*) {
    return u'/';
}

}  // namespace

STANDIN_ENTRIES(paths, {cls::AbstractPath, "call_000_FromLocalPath", STANDIN_CALL(FromLocalPath, path), "AbstractPath(String)"},
                {cls::AbstractPath, "call_000_FromStream", STANDIN_CALL(FromStream, stream), "AbstractPath(Stream)"},
                {cls::AbstractPath, "call_000_Open", STANDIN_METHOD(Open, access), "Stream(FileAccess)"},
                {cls::AbstractPath, "get_Separator", STANDIN_METHOD(get_Separator)});
