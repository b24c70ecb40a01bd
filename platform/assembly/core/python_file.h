// Reading a Python file object that crossed as a Stream (or that a path made from one keeps), through the
// module's raw I/O table, for entries of other files of the assembly.
#pragma once

#include <cstdint>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"

namespace standin {

/// Appends what `file` gives from its position to its end, bounded as every reader's read (streams.h); false
/// with a managed exception raised.
bool read_python_file(PyObject* file, ChargedVector<uint8_t>& out);

/// The Python file object kept for a MultiStreamPath's entry file name, borrowed from the path; null when
/// `path` is no such path or that entry is a managed stream (nothing is raised).
PyObject* multi_stream_entry_file(void* path);

}  // namespace standin
