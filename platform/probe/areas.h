// The probe's area files. Each area file defines `int probe_init_<area>(PyObject* module)`, which adds
// its functions to the module (PyModule_AddFunctions) and returns 0, or -1 with an error set.
// One line per area; the module calls them in this order.
#ifndef TARNEX_PROBE_AREAS_H
#define TARNEX_PROBE_AREAS_H

#define PROBE_AREAS(X) \
    X(values) X(collections) \
    X(streams) \
    X(managed_collections) X(generic_tables)

#endif
