/* Three small managed value types: the GUID (uuid.UUID, 16 bytes in bytes_le order), the version
 * (a tuple of 2 to 4 non-negative ints) and the character (a str of one UTF-16 code unit). */
#ifndef TARNEX_MARSHAL_GUID_VERSION_CHAR_H
#define TARNEX_MARSHAL_GUID_VERSION_CHAR_H

#include <stdint.h>

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// Write table 12: uuid.UUID(bytes_le=...) of the 16 bytes; new reference or NULL.
PyObject* fn_conv_clr_guid_to_py_uuid(const uint8_t* bytes_le);
PyObject* fn_write_py_guid(const uint8_t* bytes_le);
/// "O&": a uuid.UUID (subclasses too) into its bytes_le; else the refusal naming Guid (PyShlErr_CannotBuild).
int fn_conv_py_uuid_to_clr_guid(PyObject* value, uint8_t* bytes_le);
/// The copy step alone: on failure nothing is copied and the error is left pending.
void fn_conv_py_uuid_to_clr_guid_value(PyObject* value, uint8_t* bytes_le);
/// Read table 10: the copy step.
void fn_read_py_guid(PyObject* value, uint8_t* bytes_le);

/// "O&": None (count -1) or a tuple of 2 to 4 ints, each 0 to 2^31-1; TypeError, ValueError or
/// OverflowError otherwise.
int fn_conv_py_tuple_to_clr_version(PyObject* value, PySysVersionArg* out);
/// A tuple of the parts, or None for count -1; NULL with an error set.
PyObject* fn_conv_clr_version_to_py_tuple(const PySysVersionArg& version);

/// "O&": a str of exactly one UTF-16 code unit; else TypeError.
int fn_conv_py_string_to_clr_char(PyObject* value, uint16_t* out);
/// A str of the one character; a lone surrogate fails to decode (UnicodeDecodeError).
PyObject* fn_conv_clr_char_to_py_string(uint16_t unit);
/// Write table 13: the low 16 bits of `unit`.
PyObject* fn_write_py_char(uint32_t unit);

#endif
