/* The validity record of a wrapped type. (The fields every host stub shares, with their one destructor,
 * are PyHostStubBase in runtime/host/host_stub.h.) */
#ifndef TARNEX_MARSHAL_HOST_STATE_H
#define TARNEX_MARSHAL_HOST_STATE_H

#include <string>

/// Validity of one wrapper type: built once (a function-local static of the type), never changed after.
struct PyHostState {
    bool invalid = false;            ///< the type cannot be used
    bool referenced_invalid = false; ///< the failure lies in a type this one depends on
    std::string message;             ///< the failure text (owned; freed by the destructor)
};

#endif
