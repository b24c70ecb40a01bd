// The files of the common format types (dBase tables, table and index files) as the stand-in keeps them:
// in memory by location for the process, so that what was created at a path is what opening it finds.
#pragma once

#include <string>

#include "core/entry.h"

namespace standin {
namespace files {

/// The location a path argument names: the text when given, else the path object's; false after raising
/// ArgumentNullException for a null one.
bool location(const PyStringArg* text, void* path, std::u16string& out);
/// Keeps `object` as the file of `kind` at `location`, in place of what was kept there.
void keep(const char* kind, const std::u16string& location, void* object);
/// A new handle to the file of `kind` at `location`; null after raising FileNotFoundException.
void* find(const char* kind, const std::u16string& location);

/// Bytes kept as a text value, one UTF-16 unit per byte, and back as a new bytearray through the bytes
/// builder: the stand-in's values hold texts, not byte strings.
std::u16string units_of_bytes(const PyBytesArg* bytes);
PyObject* bytes_of_units(const char16_t* units, int32_t length);

}  // namespace files
}  // namespace standin
