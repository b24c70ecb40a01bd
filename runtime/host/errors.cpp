/* Import-time error reporting. */
#include "runtime/host/errors.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace {

void vformat(PyObject* type, const char* format, va_list args)
{
    if (!PyErr_Occurred()) {
        PyErr_FormatV(type, format, args);
        return;
    }
    PyObject *old_type, *old_value, *old_tb;
    PyErr_Fetch(&old_type, &old_value, &old_tb);
    PyErr_NormalizeException(&old_type, &old_value, &old_tb);
    if (old_tb && old_value)
        PyException_SetTraceback(old_value, old_tb);
    Py_XDECREF(old_type);
    Py_XDECREF(old_tb);

    PyErr_FormatV(type, format, args);
    PyObject *new_type, *new_value, *new_tb;
    PyErr_Fetch(&new_type, &new_value, &new_tb);
    PyErr_NormalizeException(&new_type, &new_value, &new_tb);
    if (new_value && old_value) {
        // SetCause and SetContext each steal a reference.
        Py_INCREF(old_value);
        PyException_SetCause(new_value, old_value);
        PyException_SetContext(new_value, old_value);
    } else {
        Py_XDECREF(old_value);
    }
    PyErr_Restore(new_type, new_value, new_tb);
}

void format(PyObject* type, const char* text, ...)
{
    va_list args;
    va_start(args, text);
    vformat(type, text, args);
    va_end(args);
}

} // namespace

void PyShlErr_ChainFormat(PyObject* type, const char* text, ...)
{
    va_list args;
    va_start(args, text);
    vformat(type, text, args);
    va_end(args);
}

int PyShlErr_CannotBuild(const char* what, PyObject* value, PyShlBuilt built)
{
    PyErr_Format(PyExc_TypeError, "can't build %s%s from '%s'", what, built == PyShlBuilt_Value ? " value" : "",
                 Py_TYPE(value)->tp_name);
    return 0;
}

PyObject* PyShlErr_ChainOrFormat(PyObject* type, const char* text, ...)
{
    va_list args;
    va_start(args, text);
    vformat(type, text, args);
    va_end(args);
    return nullptr;
}

void PyShlErr_ModulePyInitError(const char* module, int code)
{
    format(PyExc_ImportError, "One or more errors occurred while loading the module '%s' (%i)", module, code);
}

void PyShlErr_ModuleInitializationInternalError(int code)
{
    format(PyExc_ImportError, "Module initialization internal error (%i)", code);
}

void PyShlErr_ModuleInitializationInternalError(int code, const char* name)
{
    format(PyExc_ImportError, "Module initialization internal error (%i) <%s>", code, name);
}

void PyShlErr_ModuleInitializationInternalError(int code, const char* parent, const char* child)
{
    format(PyExc_ImportError, "Module initialization internal error (%i) <%s,%s>", code, parent, child);
}

void PyShlErr_TypeInitializationInternalError(int code, const char* name)
{
    format(PyExc_ImportError, "Type initialization internal error (%i) <%s>", code, name);
}

void PyShlErr_TypeInitializationInternalError(int code, const char* a, const char* b)
{
    format(PyExc_ImportError, "Type initialization internal error (%i) <%s,%s>", code, a, b);
}

void PyShlErr_CapsuleImportError(const char* capsule)
{
    format(PyExc_ImportError, "can't import capsule '%s'", capsule);
}

void PyShlErr_UnableToImportModule(const char* module)
{
    format(PyExc_ImportError,
           "Unable to import the specified module %s. The module not found or errors occurred while initializing it.",
           module);
}

void PyShlErr_UnableToImportType(PyObject* attribute, const char* module)
{
    format(PyExc_ImportError,
           "Unable to import the specified type %U from the module %s. The type not found or errors occurred while "
           "initializing it.",
           attribute, module);
}

void PyShlErr_UnableToImportNestedType(const char* type_name, PyObject* attribute)
{
    format(PyExc_ImportError, "%s does not contain nested type %U", type_name, attribute);
}

void PyShlErr_DependencyImportError(const char* module)
{
    format(PyExc_ImportError,
           "Unable to import module dependencies. Cannot import the %s module. The module not found or errors "
           "occurred while initializing it.",
           module);
}

void PyShlErr_EnumTypeInitialization(const char* text, const char* enum_name)
{
    PyErr_SetString(PyExc_TypeError, text);
    format(PyExc_ImportError, "enum type '%s' is not initialized", enum_name);
}

void PyShlErr_NotInMainInterpreter(const char* module)
{
    format(PyExc_ImportError, "%s runs in the main interpreter only; it cannot be imported in a sub-interpreter",
           module);
}

void PyShlErr_FromCxxException() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_SystemError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_SystemError, "unknown C++ exception");
    }
}
