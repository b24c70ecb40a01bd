#include "managed.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "event_log.h"
#include "objects.h"
#include "numbers.h"
#include "text.h"

namespace standin {

namespace {

std::map<std::string, void*>& handed() {
    static auto* map = new std::map<std::string, void*>();
    return *map;
}

struct ArmedThrow {
    std::optional<std::string> first, second;
    std::string native; ///< a C++ exception to throw instead: "bad_alloc", "length_error", "runtime_error", "int"
};

std::map<std::pair<std::string, std::string>, ArmedThrow>& armed() {
    static auto* map = new std::map<std::pair<std::string, std::string>, ArmedThrow>();
    return *map;
}

std::string number_text(double value) { return standin::numbers::logged(value); }

std::string bytes_text(const PyBytesArg* arg) {
    if (!arg || arg->length < 0)
        return "None";
    std::string out = "b'";
    const auto* p = static_cast<const unsigned char*>(arg->data);
    for (int32_t i = 0; p && i < arg->length; ++i) {
        unsigned char c = p[i];
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        }
    }
    return out + "'";
}

// One argument of a call line, by its signature letter (gen/entry_letters.h, as tools/gen/values.py gives
// them): numbers as Python writes them, texts quoted, every pointer as its address.
std::string arg_text(char letter, va_list& args) {
    char buffer[64];
    switch (letter) {
    case 'i': std::snprintf(buffer, sizeof buffer, "%d", va_arg(args, int)); return buffer;
    case 'u':
    case 'y': std::snprintf(buffer, sizeof buffer, "%u", va_arg(args, unsigned)); return buffer;
    case 'l': std::snprintf(buffer, sizeof buffer, "%lld", va_arg(args, long long)); return buffer;
    case 'q': std::snprintf(buffer, sizeof buffer, "%llu", va_arg(args, unsigned long long)); return buffer;
    case 'd':
    case 'f': return number_text(va_arg(args, double));
    case 'b': return va_arg(args, int) ? "True" : "False";
    case 'w': {
        char16_t unit = static_cast<char16_t>(va_arg(args, int));
        return quoted(utf8_of(&unit, 1));
    }
    case 'S': {
        auto* arg = va_arg(args, const PyStringArg*);
        if (!arg || arg->length < 0)
            return "None";
        return quoted(utf8_of(utf16_of(*arg)));
    }
    case 'B': return bytes_text(va_arg(args, const PyBytesArg*));
    case 'v': {
        auto* arg = va_arg(args, const VariantArg*);
        if (!arg)
            return "None";
        std::snprintf(buffer, sizeof buffer, "%d:", arg->kind);
        return buffer + hex(arg->value);
    }
    case 'h': case 'O': case 'I': case 'g': case 'X': case 'o': case 'c': case 'P': case 'D': case 'R':
    case 'T': case 'W': case 'G': case 'x': case 'k': case 'K': case 'n': case 'N':
        return hex(va_arg(args, void*));
    default: return "?";
    }
}

// What an entry's own code throws when a test arms it so: the entry's guard must turn it into a managed
// exception.
[[noreturn]] void throw_native(const std::string& what) {
    if (what == "bad_alloc")
        throw std::bad_alloc();
    if (what == "length_error")
        throw std::length_error("vector::_M_default_append");
    if (what == "int")
        throw 7;
    throw std::runtime_error(what);
}

}  // namespace

void hand_over(const char* name, void* pointer) {
    TableLock lock;
    handed()[name] = pointer;
}

void* handed_over(const char* name) {
    TableLock lock;
    auto it = handed().find(name ? name : "");
    return it == handed().end() ? nullptr : it->second;
}

bool log_call(const char* cls, const char* entry, const char* sig, va_list args) {
    if (logging("call")) {
        std::string line = "call\t";
        line += cls ? cls : "";
        line += '\t';
        line += entry ? entry : "";
        va_list copy;
        va_copy(copy, args);
        for (const char* p = sig ? sig : ""; *p; ++p) {
            line += '\t';
            line += arg_text(*p, copy);
        }
        va_end(copy);
        log_line({line});
    }

    ArmedThrow armed_throw;
    {
        TableLock lock;
        auto it = armed().find({cls, entry});
        if (it == armed().end())
            return false;
        armed_throw = it->second;
    }
    if (!armed_throw.native.empty())
        throw_native(armed_throw.native);
    raise(armed_throw.first ? armed_throw.first->c_str() : nullptr,
          armed_throw.second ? armed_throw.second->c_str() : nullptr);
    return true;
}

void log_guard_caught(const char* cls, const char* entry, const char* what) {
    std::string text = what ? what : "";
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' '; // one field of one line
    log_line({"error", "guard", cls ? cls : "", entry ? entry : "", text});
}

void arm_throw(const char* cls, const char* entry, const char* first, const char* second) {
    ArmedThrow t;
    if (first)
        t.first = first;
    if (second)
        t.second = second;
    TableLock lock;
    armed()[{cls ? cls : "", entry ? entry : ""}] = t;
}

void arm_native_throw(const char* cls, const char* entry, const char* what) {
    ArmedThrow t;
    t.native = what && *what ? what : "runtime_error";
    TableLock lock;
    armed()[{cls ? cls : "", entry ? entry : ""}] = t;
}

void disarm_throws() {
    TableLock lock;
    armed().clear();
}

PyObject* py_str(std::u16string_view text) {
    PyFn<PyClbk_StrBuilder> build{handed_over("str_builder")};
    if (!build) {
        log_line({"error", "no str builder"});
        return nullptr;
    }
    return build(text.data(), static_cast<int>(text.size()));
}

void* u16_buffer(const std::u16string& text) {
    PyFn<PyClbk_U16Builder> build{handed_over("u16_builder")};
    if (!build) {
        log_line({"error", "no UTF-16 builder"});
        return nullptr;
    }
    return build(text.data(), static_cast<int>(text.size()));
}

void raise16(const std::u16string* first, const std::u16string* second) {
    log_line({"throw", first ? quoted(utf8_of(*first)) : "None", second ? quoted(utf8_of(*second)) : "None"});
    PyFn<PyClbk_ClrException> callback{handed_over("exception")};
    if (!callback) {
        log_line({"error", "no exception callback"});
        return;
    }
    PyObject* a = first ? py_str(message_text(*first)) : nullptr;
    PyObject* b = second ? py_str(message_text(*second)) : nullptr;
    callback(a, b);
}

void raise(const char* first, const char* second) {
    std::u16string a, b;
    if (first)
        a = utf16_of(std::string(first));
    if (second)
        b = utf16_of(std::string(second));
    raise16(first ? &a : nullptr, second ? &b : nullptr);
}

void raise_text(const char* first, const char* second, size_t length) {
    std::u16string a, b;
    if (first)
        a = utf16_of(std::string_view(first));
    if (second)
        b = utf16_of(std::string_view(second, length));
    raise16(first ? &a : nullptr, second ? &b : nullptr);
}

void raise_callback_error() {
    // The module formats the pending Python error; the managed side carries the text in its exception.
    PyFn<PyClbk_CatchAndClearError> collect{handed_over("catch_and_clear")};
    PyObject* text = nullptr;
    PyStringArg arg{-1, 0, nullptr};
    int status = collect ? collect(&text, &arg) : -1;
    std::u16string message;
    bool has_message = status == 0 && arg.length >= 0;
    if (has_message)
        message = utf16_of(arg);
    drop_python_now(text);
    std::u16string first = u"PythonException";
    raise16(&first, has_message ? &message : nullptr);
}

}  // namespace standin
