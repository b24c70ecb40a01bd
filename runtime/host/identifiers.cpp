/* Interning of the shared identifier strings. */
#include "runtime/host/identifiers.h"

#define TARNEX_DEFINE_IDENTIFIER(name, text) TARNEX_VISIBLE PyObject* name = nullptr;
extern "C" {
TARNEX_IDENTIFIERS(TARNEX_DEFINE_IDENTIFIER)
}
#undef TARNEX_DEFINE_IDENTIFIER

int fn_intern_identifiers()
{
    // A repeated import after a failed one finds the strings already there; they are immortal for us.
#define TARNEX_INTERN_IDENTIFIER(name, text) \
    if (!name && !(name = PyUnicode_InternFromString(text))) \
        return -1;
    TARNEX_IDENTIFIERS(TARNEX_INTERN_IDENTIFIER)
#undef TARNEX_INTERN_IDENTIFIER
    return 0;
}
