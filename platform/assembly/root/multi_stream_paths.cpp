// Tarnex.Terrava.MultiStreamPath: a path over named streams. The constructor reads the names and the
// streams (a managed array, or a Python list or sequence read through the module's iteration callbacks) and
// keeps each stream: a Python stream as a counted reference held by a managed object (released when the
// path dies), a managed stream as a reference. Open gives back the stream of the entry file name (kind 2
// for a Python stream), and the text drivers read the entry file from it; the location is the entry file
// name; ListDirectory lists one path per name.
#include <string>
#include <vector>

#include <cstring>

#include "core/charged.h"
#include "core/entry.h"
#include "core/refusals.h"
#include "core/python_tables.h"
#include "core/properties.h"
#include "core/held.h"
#include "core/object_values.h"
#include "core/python_file.h"
#include "core/string_units.h"
#include "text.h"

using standin::Held;
using standin::rt;

namespace {

constexpr const char* HOLDER = "Tarnex.Standin.PythonStream";

using standin::entry;
using standin::PyFn;
using standin::static_table;

/// The streams of a Python list (kind 2) or sequence (3), read through the stream element's typed table of
/// the generic callback table, each as a new handle: a holder of a Python stream, or a managed stream.
bool python_streams(const VariantArg* arg, standin::ChargedVector<Held>* out) {
    void** table = standin::generic_table(standin::generic_table_row(arg->kind == 2 ? "pylist" : "pyseq", element::IO_Stream));
    if (!table) {
        standin::refuse(standin::refusal::NO_STREAM_TABLE);
        return false;
    }
    standin::Tables t;
    if (!standin::tables(t))
        return false;
    auto object = static_cast<PyObject*>(arg->value);
    int32_t n = entry<PyClbkUcol_Length>(static_table(PyStaticTable_Ucol),
                                         arg->kind == 2 ? PyUcolEntry_ListLength : PyUcolEntry_SequenceLength)(object);
    for (int32_t i = 0; i < n; ++i) {
        VariantArg e{};
        PyObject* item = nullptr;
        int status = arg->kind == 2 ? entry<int (*)(PyObject*, int32_t, void*)>(table, 0)(object, i, &e)
                                    : entry<int (*)(PyObject*, int32_t, PyObject**, void*)>(table, 0)(object, i, &item, &e);
        if (status != 0)
            return standin::fail_callback();
        Held h;
        if (e.kind == 0 || e.kind == 1) {
            h = Held::dup(e.value);
        } else {
            h.reset(rt->new_object(HOLDER));
            rt->hold_python(h.get(), static_cast<PyObject*>(e.value));
        }
        if (item)
            t.decref(item);
        out->push_back(std::move(h));
    }
    return n >= 0 || standin::fail_callback();
}

/// The elements of a collection argument, each as a new handle: a Python object becomes a holder of it
/// (`hold` true) or the managed value its variant describes; false after raising.
bool elements(const VariantArg* arg, bool hold, standin::ChargedVector<Held>* out) {
    if (!arg || !arg->value) {
        standin::null_named(hold ? "streams" : "fileNames");
        return false;
    }
    if (arg->kind == 0 || arg->kind == 1) {
        for (int32_t i = 0, n = rt->item_count(arg->value); i < n; ++i)
            out->push_back(standin::held_item(arg->value, i));
        return true;
    }
    if (hold)
        return python_streams(arg, out);
    standin::Tables t;
    return standin::tables(t) &&
           standin::for_each_iterated(t, static_cast<PyObject*>(arg->value), [&](PyObject* item, VariantArg& variant) {
               void* made = nullptr;
               bool ok = standin::handle_of_variant(&variant, &made);
               Held h(made);
               t.decref(item);
               if (!ok)
                   return -1;
               out->push_back(std::move(h));
               return 1;
           });
}

std::u16string text_of(void* box) {
    StandinValue v;
    return box && rt->unbox(box, &v) && v.kind == STANDIN_V_TEXT && v.ptr
               ? std::u16string(static_cast<const char16_t*>(v.ptr), v.length)
               : std::u16string();
}

void* ctor_000_MultiStreamPath(const PyStringArg* entry, const VariantArg* names, const VariantArg* streams) {
    standin::ChargedVector<Held> n, s;
    bool ok = elements(names, false, &n) && elements(streams, true, &s);
    if (ok && n.size() != s.size()) {
        standin::refuse(standin::refusal::ONE_STREAM_PER_FILE_NAME);
        ok = false;
    }
    Held path(ok ? rt->new_object(managed::MultiStreamPath) : nullptr);
    if (path) {
        standin::set_text(path.get(), "Location", entry ? standin::utf16_of(*entry) : std::u16string());
        for (size_t i = 0; i < n.size(); ++i) {
            standin::set_text(path.get(), ("name" + std::to_string(i)).c_str(), text_of(n[i].get()));
            standin::append(path.get(), s[i].get());
        }
    }
    return path.release();
}

/// Finds the stream kept for the path's entry file name: false when no name is the entry's; else `stream`
/// owns it (none for a null stream).
bool entry_stream(void* path, Held* stream) {
    stream->reset();
    std::u16string entry = standin::get_units(path, "Location");
    for (int32_t i = 0, n = rt->item_count(path); i < n; ++i) {
        if (standin::get_units(path, ("name" + std::to_string(i)).c_str()) != entry)
            continue;
        *stream = standin::held_item(path, i);
        return true;
    }
    return false;
}

void Open(void* path, int32_t, PyCollectionArg* out) {
    standin::hand_out(out, Held());
    Held stream;
    if (!entry_stream(path, &stream)) {
        standin::no_stream_named(standin::utf8_prop(path, "Location"));
    } else if (stream && std::string(rt->type_name(stream.get())) == HOLDER) {
        standin::hand_out_python(out, rt->held_python(stream.get()));
    } else {
        standin::hand_out(out, std::move(stream));
    }
}

int IsFile(void*) {
    return 1;
}

void Delete(void*) {
    standin::refuse(standin::refusal::STREAMS_NOT_DELETED);
}

void ListDirectory(void* path, PyCollectionArg* out) {
    Held list(rt->new_object("System.Collections.Generic.List`1[Tarnex.Terrava.AbstractPath]"));
    for (int32_t i = 0, n = rt->item_count(path); i < n; ++i) {
        Held p(rt->new_object(managed::AbstractPath));
        standin::set_text(p.get(), "Location", standin::get_units(path, ("name" + std::to_string(i)).c_str()));
        standin::append(list.get(), p.get());
    }
    standin::hand_out(out, std::move(list));
}

PyObject* get_Location(void* path) {
    std::u16string location = standin::get_units(path, "Location");
    return rt->str_utf16(location.data(), static_cast<int>(location.size()));
}

uint16_t get_Separator(void*) {
    return u'/';
}

}  // namespace

PyObject* standin::multi_stream_entry_file(void* path) {
    Held stream;
    if (!path || !rt->is_a(path, managed::MultiStreamPath) || !entry_stream(path, &stream) || !stream)
        return nullptr;
    // the holder lives on in the path, and with it the file
    return std::string(rt->type_name(stream.get())) == HOLDER ? rt->held_python(stream.get()) : nullptr;
}

STANDIN_ENTRIES(multi_stream_paths,
                {cls::MultiStreamPath, "ctor_000_MultiStreamPath",
                 STANDIN_CALL(ctor_000_MultiStreamPath, entry_file_name, file_names, streams),
                 "MultiStreamPath(String, String[], Stream[])"},
                {cls::MultiStreamPath, "call_000_Open", STANDIN_METHOD(Open, access),
                 "Stream(FileAccess)"}, {cls::MultiStreamPath, "call_000_IsFile", STANDIN_METHOD(IsFile), "Boolean"},
                {cls::MultiStreamPath, "call_000_Delete", STANDIN_METHOD(Delete)}, {cls::MultiStreamPath, "call_000_ListDirectory", STANDIN_METHOD(ListDirectory),
                                                               "IEnumerable`1[AbstractPath]"},
                {cls::MultiStreamPath, "get_Location", STANDIN_METHOD(get_Location),
                 "String"}, {cls::MultiStreamPath, "get_Separator", STANDIN_METHOD(get_Separator)});
