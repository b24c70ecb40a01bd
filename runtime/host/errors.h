/* Import-time error reporting: step codes and the message routines.
 *
 * Every routine raises its message chained to the pending exception when one is pending (the old
 * exception becomes cause and context of the new one), and plain otherwise. */
#ifndef TARNEX_HOST_ERRORS_H
#define TARNEX_HOST_ERRORS_H

#include "runtime/host/foreign_unwind.h"
#include "runtime/host/py_compat.h"

/// Negative step codes of import failures (-1010 to -1012 are not assigned).
enum PyShlStepCode {
    PyShlStep_AddVersion = -1001,
    PyShlStep_AddSubmodule = -1002,
    PyShlStep_CreateModule = -1003,
    PyShlStep_VersionType = -1004,
    PyShlStep_WrpgenModules = -1005,
    PyShlStep_RootModule = -1006,
    PyShlStep_ClrHost = -1007,
    PyShlStep_Brunol = -1008,
    PyShlStep_Companions = -1009,
    PyShlStep_EnumType = -1013,
    PyShlStep_AddType = -1014,
    PyShlStep_ReadyType = -1015,
    PyShlStep_HostMark = -1016,
    PyShlStep_AdditionalMark = -1017,
    PyShlStep_ImplicitMark = -1018,
    PyShlStep_AddThreshold = -1019,
    PyShlStep_StaticMember = -1020,
    PyShlStep_CastableMark = -1021,
    PyShlStep_PackageAttrs = -1022,
};

/// Raises `type` with the formatted text; the pending exception becomes its cause and context.
/// Precondition: an exception is pending.
void PyShlErr_ChainFormat(PyObject* type, const char* format, ...);
/// Chained when an error is pending, plain otherwise; always returns NULL.
PyObject* PyShlErr_ChainOrFormat(PyObject* type, const char* format, ...);
/// What a converter's refusal names: the managed type itself ("String"), or a value of it ("List value"),
/// as every wrapped type's converter says it.
enum PyShlBuilt { PyShlBuilt_Type, PyShlBuilt_Value };
/// A converter's refusal of an object of the wrong type: the one TypeError of every converter, naming
/// `what` (followed by " value" for PyShlBuilt_Value) and the object's type; 0.
int PyShlErr_CannotBuild(const char* what, PyObject* value, PyShlBuilt built = PyShlBuilt_Type);

void PyShlErr_ModulePyInitError(const char* module, int code);
void PyShlErr_ModuleInitializationInternalError(int code);
void PyShlErr_ModuleInitializationInternalError(int code, const char* name);
void PyShlErr_ModuleInitializationInternalError(int code, const char* parent, const char* child);
void PyShlErr_TypeInitializationInternalError(int code, const char* name);
void PyShlErr_TypeInitializationInternalError(int code, const char* a, const char* b);
void PyShlErr_CapsuleImportError(const char* capsule);
void PyShlErr_UnableToImportModule(const char* module);
void PyShlErr_UnableToImportType(PyObject* attribute, const char* module);
void PyShlErr_UnableToImportNestedType(const char* type_name, PyObject* attribute);
void PyShlErr_DependencyImportError(const char* module);
void PyShlErr_EnumTypeInitialization(const char* text, const char* enum_name);
/// The import refused in a sub-interpreter: the module keeps its state process-wide, for one interpreter.
void PyShlErr_NotInMainInterpreter(const char* module);

/// Turns a C++ exception caught at an entry from the interpreter or the managed side into a
/// Python error: MemoryError for std::bad_alloc, SystemError with the exception's text otherwise.
void PyShlErr_FromCxxException() noexcept;

/// The one catch-all clause, with the statements of its handler: `try { ... } TARNEX_CATCH_ANY(...)`.
/// Only C++ exceptions reach the handler; an unwinding that is none goes on (foreign_unwind.h).
#define TARNEX_CATCH_ANY(...)             \
    catch (...) {                         \
        ::tarnex::pass_foreign_unwind();  \
        __VA_ARGS__                       \
    }

/// Wraps the body of an entry called by the interpreter or the managed side, so that no C++
/// exception crosses it; `failure` is what the entry returns with the error set.
#define TARNEX_CATCH_ALL(failure) TARNEX_CATCH_ANY(PyShlErr_FromCxxException(); return failure;)

#endif
