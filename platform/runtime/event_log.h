// The event log named by TARNEX_STANDIN_LOG: one tab-separated line per event, appended and written
// with one write() each, so the shim and the runtime can both append to the same file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace standin {

/// Writes one line made of `fields` joined by tabs. Fields must be escaped already.
void log_line(std::initializer_list<std::string_view> fields);

/// Whether lines of this kind (their first field) are written: a log is open and TARNEX_STANDIN_LOG_KINDS,
/// when set, names the kind.
bool logging(std::string_view kind);

/// The text form of a handle or pointer in the log: "0x" and lower-case hexadecimal ("0x0" for null).
std::string hex(const void* pointer);

/// A text as a log field, quoted like a Python str literal; NULL gives None.
std::string quoted(const char* utf8);
std::string quoted(std::string_view utf8);

}  // namespace standin
