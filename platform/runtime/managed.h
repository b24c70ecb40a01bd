// What the runtime does on the module's behalf: keeps the callbacks handed over, logs managed calls,
// and throws managed exceptions through the exception callback.
#pragma once

#include <cstdarg>
#include <string>

#include "standin_api.h"

namespace standin {

void hand_over(const char* name, void* pointer);
void* handed_over(const char* name);

/// Logs a call line; returns true when the entry is armed to throw, after raising.
bool log_call(const char* cls, const char* entry, const char* sig, va_list args);

/// Logs the `error` line of an entry's guard that caught a C++ exception (`what`, its text): the class and
/// entry of the call line this thread logged last.
void log_guard_caught(const char* cls, const char* entry, const char* what);

void arm_throw(const char* cls, const char* entry, const char* first, const char* second);
/// Arms an entry to throw a C++ exception from its call line instead (`what` as standin_throw_native_on).
void arm_native_throw(const char* cls, const char* entry, const char* what);
void disarm_throws();

void raise(const char* first, const char* second);
/// `raise` with the second text `length` bytes long, read whole (a NUL in it kept).
void raise_text(const char* first, const char* second, size_t length);
void raise16(const std::u16string* first, const std::u16string* second);
void raise_callback_error();

PyObject* py_str(std::u16string_view text);
void* u16_buffer(const std::u16string& text);

}  // namespace standin
