/* The module of the typed wrappers of closed generic collections: its 108 types, readied, marked and added
 * in the order of bindings/generic/module.py (the table is generated). */
#include "bindings/generic/generic_module.h"

#include "gen/generic.h"

PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers()
{
    return PyGn_init_module(PyGn_module_types, sizeof PyGn_module_types / sizeof PyGn_module_types[0]);
}
