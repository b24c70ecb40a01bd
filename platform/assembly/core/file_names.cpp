// File names as the interpreter itself makes and reads them: a name becomes the bytes os.fsencode makes of it
// and a listed name the text os.fsdecode reads of its bytes, by the interpreter's own file-system codec and
// error handler (PyUnicode_EncodeFSDefault, PyUnicode_DecodeFSDefaultAndSize). Another table of a codeset
// (glibc's iconv among them) reads some sequences as other characters than the interpreter's codec does, so
// that a name os.listdir gives would open no file, or another. The functions are found by name in the
// process, as the runtime finds the interpreter's other answers: the handed-over tables carry no codec.
#include <dlfcn.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/python_tables.h"
#include "text.h"

namespace standin {

namespace {

using PySize = intptr_t;  // Py_ssize_t
constexpr int UCS4_KIND = 4;  // PyUnicode_4BYTE_KIND

/// The interpreter's functions the codec is reached by.
struct FsCodec {
    int (*holds_lock)();                                             // PyGILState_Check
    PyObject* (*from_code_points)(int, const void*, PySize);         // PyUnicode_FromKindAndData
    PyObject* (*encode)(PyObject*);                                  // PyUnicode_EncodeFSDefault
    int (*bytes_of)(PyObject*, char**, PySize*);                     // PyBytes_AsStringAndSize
    PyObject* (*decode)(const char*, PySize);                        // PyUnicode_DecodeFSDefaultAndSize
    PySize (*length)(PyObject*);                                     // PyUnicode_GetLength
    uint32_t* (*code_points)(PyObject*, uint32_t*, PySize, int);     // PyUnicode_AsUCS4
    void (*fetch)(PyObject**, PyObject**, PyObject**);               // PyErr_Fetch
    void (*normalize)(PyObject**, PyObject**, PyObject**);           // PyErr_NormalizeException
    void (*restore)(PyObject*, PyObject*, PyObject*);                // PyErr_Restore
    int (*matches)(PyObject*, PyObject*);                            // PyErr_GivenExceptionMatches
    PyObject* const* encode_error;                                   // PyExc_UnicodeEncodeError
    PyObject* (*str)(PyObject*);                                     // PyObject_Str
    const char* (*utf8)(PyObject*, PySize*);                         // PyUnicode_AsUTF8AndSize
    void (*decref)(PyObject*);                                       // Py_DecRef (null allowed)
};

template <class F>
bool find(F& fn, const char* name) {
    fn = reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
    return fn != nullptr;
}

/// The codec, or null in a program without an interpreter.
const FsCodec* found_codec() {
    static const FsCodec* const found = []() -> const FsCodec* {
        static FsCodec c;
        bool all = find(c.holds_lock, "PyGILState_Check") && find(c.from_code_points, "PyUnicode_FromKindAndData") &&
                   find(c.encode, "PyUnicode_EncodeFSDefault") && find(c.bytes_of, "PyBytes_AsStringAndSize") &&
                   find(c.decode, "PyUnicode_DecodeFSDefaultAndSize") && find(c.length, "PyUnicode_GetLength") &&
                   find(c.code_points, "PyUnicode_AsUCS4") && find(c.fetch, "PyErr_Fetch") &&
                   find(c.normalize, "PyErr_NormalizeException") && find(c.restore, "PyErr_Restore") &&
                   find(c.matches, "PyErr_GivenExceptionMatches") && find(c.encode_error, "PyExc_UnicodeEncodeError") &&
                   find(c.str, "PyObject_Str") && find(c.utf8, "PyUnicode_AsUTF8AndSize") && find(c.decref, "Py_DecRef");
        return all ? &c : nullptr;
    }();
    return found;
}

/// The codec for this thread; throws where no interpreter is there or this thread may not use it (the file is
/// then named by nothing rather than by another rule).
const FsCodec& codec() {
    const FsCodec* c = found_codec();
    if (!c)
        throw std::runtime_error("the interpreter's file-system codec is not in this process");
    if (!c->holds_lock())
        throw std::runtime_error("the interpreter's file-system codec is used without its lock");
    return *c;
}

/// A new reference of the interpreter's, dropped as its holder goes (inside the call into Python).
class Owned {
public:
    Owned(const FsCodec& c, PyObject* object) : c_(c), object_(object) {}
    ~Owned() { c_.decref(object_); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    PyObject* get() const { return object_; }

private:
    const FsCodec& c_;
    PyObject* object_;
};

/// An interpreter's error pending when the codec is called, set aside while it runs and given back after, so
/// that the codec neither sees it nor replaces it.
class ErrorAside {
public:
    explicit ErrorAside(const FsCodec& c) : c_(c) { c_.fetch(&type_, &value_, &traceback_); }
    ~ErrorAside() { c_.restore(type_, value_, traceback_); }
    ErrorAside(const ErrorAside&) = delete;
    ErrorAside& operator=(const ErrorAside&) = delete;

private:
    const FsCodec& c_;
    PyObject* type_ = nullptr;
    PyObject* value_ = nullptr;
    PyObject* traceback_ = nullptr;
};

/// The pending error, taken (cleared): its type and value, normalized, owned by `type` and `value`.
struct PendingError {
    PyObject* raw[3] = {nullptr, nullptr, nullptr};  // type, value, traceback
    explicit PendingError(const FsCodec& c) : c_(c) {
        c_.fetch(&raw[0], &raw[1], &raw[2]);
        c_.normalize(&raw[0], &raw[1], &raw[2]);
    }
    ~PendingError() {
        for (PyObject* o : raw)
            c_.decref(o);
    }
    PendingError(const PendingError&) = delete;
    PendingError& operator=(const PendingError&) = delete;

private:
    const FsCodec& c_;
};

/// The error the codec raised, taken (cleared): the words of its UnicodeEncodeError for `refused` and true,
/// or false with the words of any other error (none could be read: "").
bool take_codec_error(const FsCodec& c, std::string& words) {
    PendingError error(c);
    bool refusal = error.raw[0] && c.matches(error.raw[0], *c.encode_error);
    Owned text(c, error.raw[1] ? c.str(error.raw[1]) : nullptr);
    PySize size = 0;
    const char* utf8 = text.get() ? c.utf8(text.get(), &size) : nullptr;
    words = utf8 ? std::string(utf8, static_cast<size_t>(size)) : std::string();
    PendingError unworded(c);  // a failure to word it is not kept
    return refusal;
}

[[noreturn]] void codec_failed(const char* what, const std::string& words) {
    throw std::runtime_error(std::string("the interpreter's file-system codec failed to ") + what +
                             (words.empty() ? std::string() : ": " + words));
}

}  // namespace

SystemName system_name_of(std::u16string_view name) {
    // Read before the interpreter runs: what the view shows may be gone once Python code has run.
    std::u32string points;
    for (size_t i = 0; i < name.size();)
        points += code_point_at(name, &i);
    const FsCodec& c = codec();
    SystemName out;
    std::string words;
    PythonCall call;
    ErrorAside aside(c);
    Owned text(c, c.from_code_points(UCS4_KIND, points.data(), static_cast<PySize>(points.size())));
    Owned bytes(c, text.get() ? c.encode(text.get()) : nullptr);
    char* data = nullptr;
    PySize size = 0;
    if (bytes.get() && c.bytes_of(bytes.get(), &data, &size) == 0) {
        out.bytes.assign(data, static_cast<size_t>(size));
        return out;
    }
    if (!take_codec_error(c, words))
        codec_failed("encode a file name", words);
    out.refused = words;
    return out;
}

std::string os_bytes_of(std::u16string_view name) { return system_name_of(name).bytes; }

std::u16string text_of_os_bytes(std::string_view bytes) {
    std::string held(bytes);  // as above: taken before the interpreter runs
    const FsCodec& c = codec();
    std::vector<uint32_t> points;
    std::string words;
    {
        PythonCall call;
        ErrorAside aside(c);
        Owned text(c, c.decode(held.data(), static_cast<PySize>(held.size())));
        PySize length = text.get() ? c.length(text.get()) : -1;
        if (length >= 0) {
            points.resize(static_cast<size_t>(length));
            if (length == 0 || c.code_points(text.get(), points.data(), length, 0))
                length = static_cast<PySize>(points.size());
            else
                length = -1;
        }
        if (length < 0) {
            take_codec_error(c, words);
            codec_failed("decode a file name", words);
        }
    }
    std::u16string out;
    for (uint32_t p : points)
        append_utf16(out, p);
    return out;
}

}  // namespace standin
