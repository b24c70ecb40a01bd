// Reading a Python file object for entries of other files of the assembly (python_file.h).
#include <vector>

#include "core/python_file.h"
#include "core/python_file_stream.h"
#include "core/streams.h"

bool standin::read_python_file(PyObject* file, ChargedVector<uint8_t>& out) {
    VariantArg arg{PyStreamArg_PyFile, file};
    streams::PythonFileStream stream;
    return streams::PythonFileStream::open(&arg, stream) && streams::read_rest(stream, out);
}
