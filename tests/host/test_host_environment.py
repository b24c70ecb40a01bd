"""Runtime and assembly folder discovery, tracing, and joining a runtime that is already loaded,
observed through the shim calls in the stand-in's log."""
import os
import sys

import pytest

import standin

IMPORT = "import tarnex.terrava"
EXE = os.path.realpath(sys.executable)


def shim_calls(result, entry):
    return [e[2:] for e in result.log if e[:2] == ("shim", entry)]


def loaded_runtime(result):
    (args,) = shim_calls(result, "coreclr_wrap_load")
    return os.path.dirname(args[0])


@pytest.mark.parametrize("layout, chosen", [
    ({"netcore6.0": "shim", "netcore8.0": None}, "netcore6.0"),
    ({"netcore6.0": "shim", "netcore8.0": "shim"}, "netcore8.0"),
    ({"netcore9.0": "shim", "netcore10.0": "shim", "netcore6.0.1": "shim", "netcore11": "shim"}, "netcore10.0"),
    ({"netcore8.1": "shim", "netcore8.0": "shim", "netcoreX.9": "shim"}, "netcore8.1"),
])
def test_highest_runtime_folder_holding_the_shim(tmp_path, layout, chosen):
    root = standin.make_runtime_root(tmp_path, layout)
    for given in (root, root + "/"):
        result = standin.run(IMPORT, env_overrides={"NETCORE_WRAPPER_NETCORE_DIR_tarnex": given})
        assert result.returncode == 0, result.stderr
        assert loaded_runtime(result) == os.path.join(root, chosen)


def test_root_without_runtime_folders_falls_back_to_the_executable(tmp_path):
    os.mkdir(str(tmp_path / "nothing"))  # no runtime folder below it
    result = standin.run(IMPORT, env_overrides={"NETCORE_WRAPPER_NETCORE_DIR_tarnex": str(tmp_path / "nothing"),
                                      "COREHOST_TRACE": "1"})
    assert "NETCORE_DIR: '%s'\r\n" % os.path.dirname(EXE) in result.stdout
    assert "DynamicLibrary::load" in result.stderr


def app_paths(result):
    (args,) = shim_calls(result, "coreclr_wrap_initialize")
    props = dict(a.split("=", 1) for a in args[2:])
    assert props["APP_PATHS"] == props["APP_NI_PATHS"] == props["NATIVE_DLL_SEARCH_DIRECTORIES"]
    assert props["TRUSTED_PLATFORM_ASSEMBLIES"] == ""
    assert props["AppDomainCompatSwitch"] == "UseLatestBehaviorWhenTFMNotSpecified"
    assert args[1] == "TarnexCLRHostDomain"
    assert args[0] == EXE
    return props["APP_PATHS"]


def test_assembly_folders_reverse_the_listing_with_kestrine_last(tmp_path):
    root = standin.make_assembly_root(tmp_path, ["a", "kestrine", "b"])
    result = standin.run(IMPORT, env_overrides={"NETCORE_WRAPPER_ASSEMBLY_DIR_tarnex": root})
    assert result.returncode == 0, result.stderr
    listing = [n for n in os.listdir(root) if n != "kestrine"]
    expected = [os.path.join(root, n) for n in reversed(listing)] + [os.path.join(root, "kestrine"),
                                                                      standin.runtime_dir()]
    assert app_paths(result) == ":".join(expected)


def test_runtime_folder_is_not_repeated(tmp_path):
    # The runtime folder, found again among the assembly folders, is not appended a second time.
    runtime_root = standin.make_runtime_root(tmp_path, {"netcore10.0": "shim"})
    folder = os.path.join(runtime_root, "netcore10.0")
    os.symlink(standin.assembly_path(), os.path.join(folder, standin.ASSEMBLY_NAME))
    result = standin.run(IMPORT, env_overrides={"NETCORE_WRAPPER_NETCORE_DIR_tarnex": runtime_root,
                                                "NETCORE_WRAPPER_ASSEMBLY_DIR_tarnex": runtime_root})
    assert result.returncode == 0, result.stderr
    assert app_paths(result) == folder


def test_without_variables_the_executable_folder_serves(tmp_path):
    result = standin.run(IMPORT, env_overrides={"NETCORE_WRAPPER_NETCORE_DIR_tarnex": None,
                                      "NETCORE_WRAPPER_ASSEMBLY_DIR_tarnex": None, "COREHOST_TRACE": "1"})
    exe_folder = os.path.dirname(EXE)
    assert "PRODUCT_ASSEMBLY_DIR: '%s'\r\n" % exe_folder in result.stdout
    assert "Loading: '%s/libtarnex.embed.coreclrwrap.so'\r\n" % exe_folder in result.stdout


@pytest.mark.parametrize("value", ["0", "", "yes", "-3"])
def test_no_trace_lines(value):
    result = standin.run(IMPORT + "; print('done')", env_overrides={"COREHOST_TRACE": value})
    assert result.returncode == 0, result.stderr
    assert result.stdout == "done\n"


def test_trace_lines():
    result = standin.run(IMPORT, env_overrides={"COREHOST_TRACE": "1"})
    assert result.returncode == 0, result.stderr
    lines = result.stdout.split("\r\n")
    assert lines[0] == "CLR host tracing enabled"
    assert lines[1] == "Initializing .NET Core host..."
    for expected in ("wrap dll loaded", ".NET Core host ready.", "Creating default AppDomain...",
                     "Default AppDomain ready.", "Shutdowning .NET Core host..."):
        assert expected in lines
    assert lines[-2].startswith(".NET Core host is down: ")
    assert result.stdout.endswith("\r\n")


def test_shutdown_at_exit_when_this_module_loaded_the_runtime():
    result = standin.run(IMPORT)
    assert result.returncode == 0, result.stderr
    assert len(shim_calls(result, "coreclr_wrap_load")) == 1
    assert len(shim_calls(result, "coreclr_wrap_shutdown")) == 1


JOIN = r"""
import ctypes, os, standin
shim = ctypes.CDLL(standin.shim_path(), mode=os.RTLD_NOW | ctypes.RTLD_GLOBAL)
assert shim.coreclr_wrap_load(standin.runtime_path().encode())
%s
import tarnex.terrava
print("joined")
"""

CREATE_DOMAIN = r"""
keys = (ctypes.c_char_p * 1)(b"APP_PATHS")
values = (ctypes.c_char_p * 1)(os.path.dirname(standin.assembly_path()).encode())
assert shim.coreclr_wrap_initialize(b"/x", b"OtherDomain", 1, keys, values) == 0
"""


def test_joined_runtime_is_not_loaded_or_shut_down_again():
    result = standin.run(JOIN % CREATE_DOMAIN)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "joined"
    assert len(shim_calls(result, "coreclr_wrap_load")) == 1  # the test's own
    (init,) = shim_calls(result, "coreclr_wrap_initialize")
    assert init[1] == "OtherDomain"
    assert shim_calls(result, "coreclr_wrap_is_domain_initialized")
    assert not shim_calls(result, "coreclr_wrap_shutdown")


def test_joined_runtime_without_a_domain_fails_binding():
    result = standin.run(JOIN % "")
    assert result.returncode != 0
    assert "One or more errors occurred while loading the module 'tarnex.terrava' (-1007)" in result.stderr
    assert not shim_calls(result, "coreclr_wrap_initialize")
