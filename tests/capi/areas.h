// The test module's area files. Each defines `int testcapi_init_<area>(PyObject* module)`, adding its
// functions (PyModule_AddFunctions); 0, or -1 with an error set. One line per area.
#ifndef TARNEX_TESTCAPI_AREAS_H
#define TARNEX_TESTCAPI_AREAS_H

#define TESTCAPI_AREAS(X) X(host) X(objects) X(values) X(converters) X(arg_tests) X(baseline) X(modules)

#endif
