/* `get_pyinstaller_hook_dirs`, the one function of the root module. */
#include "bindings/root/root_methods.h"

#include "runtime/host/import_helpers.h"

namespace {

PyObject* wrpPy_bltp_FFFFFFFF_get_pyinstaller_hook_dirs(PyObject*, PyObject*)
{
    static const char* const subfolders[] = {"terrava", "kestrine", "morvane", "taskel", "brunol", "dravel"};
    return fn_get_pyinstaller_hook_dirs(&wrpPy_mlds_45DC25F3_terrava, subfolders, 6, "__pyinstaller");
}

} // namespace

PyMethodDef root_methods[] = {
    {"get_pyinstaller_hook_dirs", wrpPy_bltp_FFFFFFFF_get_pyinstaller_hook_dirs, METH_NOARGS,
     "Function required by PyInstaller. Returns paths to module\n"
     "PyInstaller hooks. Not intended to be called explicitly.\n\n"},
    {nullptr, nullptr, 0, nullptr},
};
