/* Host stubs of generated wrapper types: the managed entry points of one wrapper class, bound by name
 * once per process, in binding order, stopping at the first one missing.
 *
 * A generated stub `PyHost_cs_<id>_<Type>` derives from PyHostStubBase, holds `entries[N]` and a typed
 * forwarding member per entry; the engine only sees the base and the entry array. */
#ifndef TARNEX_HOST_HOST_STUB_H
#define TARNEX_HOST_HOST_STUB_H

#include <string>

/// Fields shared by every host stub. Owned by the stub's function-local static; the destructor frees the
/// message only and makes no managed call.
struct PyHostStubBase {
    const char* assembly_name = nullptr; ///< from the exchange host, when the stub was built
    bool not_valid = false;              ///< set at the first entry that failed to bind
    std::string error_message;           ///< the missing-method text, empty while valid
    void** entries = nullptr;            ///< the stub's entry pointers, in binding order

    bool is_not_valid() const { return not_valid; }
    const std::string& error_msg() const { return error_message; }
};

/// Binds `count` entries of `wrapper_class` into `slots`, in order; the first non-zero status sets the
/// flag and the message and ends the binding (later slots stay null). Never raises.
void PyHostStub_bind(PyHostStubBase& stub, const char* wrapper_class, const char* const* names, void** slots,
                     int count);

#endif
