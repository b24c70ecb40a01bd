"""Start-up failures: each scenario imports the package in a fresh interpreter and reads the chain
of exceptions it ends with."""
import json
import os
import sys

import pytest

import standin
from support import missing_message

IMPORT_AND_REPORT = r"""
import json, sys
def chain(e):
    out = []
    while e is not None:
        out.append([type(e).__name__, str(e)])
        e = e.__cause__
    return out
results = []
for attempt in range(int(sys.argv[1]) if len(sys.argv) > 1 else 1):
    try:
        import tarnex.terrava
        results.append("imported")
    except ImportError as e:
        results.append(chain(e))
print(json.dumps({"results": results, "modules": sorted(m for m in sys.modules if m.startswith("tarnex."))}))
"""

LOAD = "One or more errors occurred while loading the module 'tarnex.terrava' (%d)"
DEP = "Unable to import module dependencies. Cannot import the %s module. "


def import_in_child(env=None, attempts=1):
    result = standin.run("import sys; sys.argv[1:] = [%r]\n" % str(attempts) + IMPORT_AND_REPORT, env_overrides=env)
    assert result.returncode == 0, result.stderr
    report = json.loads(result.stdout.strip().splitlines()[-1])
    return report, result


def lower(name, view):
    return DEP % name + (
        "The %s module found has a version ('%s') that is lower than the referenced version of that module "
        "('24.5.3.0')." % (name, view))


def incompatible(name, view, threshold):
    return DEP % name + (
        "The installed version of the module ('%s') is not compatible with the referenced vesion of the module "
        "('24.5.3.0'). The installed version of the module is not compatible with the module versions < '%s'. "
        "Update dendend module 'tarnex.terrava' to a latest version." % (view, threshold))


def no_attr(name, attr):
    return DEP % name + (
        "The %s module found does not have '%s' attribute to check version compatibility." % (name, attr))


COMPANION_FAILURES = [
    # (environment, step code, the texts of the causes below the load message)
    ({"TARNEX_STANDIN_IMPORT_FAIL": "brunol"}, -1008,
     [DEP % "tarnex.brunol" + "The module not found or errors occurred while initializing it.",
      "stand-in brunol refused to import"]),
    ({"TARNEX_STANDIN_NOCAPSULE": "tarnex.brunol._C_APIF"}, -1008,
     ["can't import capsule 'tarnex.brunol._C_APIF'"]),
    ({"TARNEX_STANDIN_VERSION_kestrine": "24.5.2.99"}, -1009, [lower("tarnex.kestrine", "24.5.2.99")]),
    ({"TARNEX_STANDIN_VERSION_morvane": "25.0.0.0", "TARNEX_STANDIN_THRESHOLD_morvane": "24.6.0.0"}, -1009,
     [incompatible("tarnex.morvane", "25.0.0.0", "24.6.0.0")]),
    ({"TARNEX_STANDIN_VERSION_taskel": "missing"}, -1009, [no_attr("tarnex.taskel", "VERSION")]),
    ({"TARNEX_STANDIN_THRESHOLD_brunol": "missing"}, -1008,
     [no_attr("tarnex.brunol", "BACKWARD_COMPATIBILITY_THRESHOLD")]),
    # Attributes of another type are refused as missing, never read as a version.
    ({"TARNEX_STANDIN_VERSION_kestrine": "tuple"}, -1009, [no_attr("tarnex.kestrine", "VERSION")]),
    ({"TARNEX_STANDIN_THRESHOLD_kestrine": "str"}, -1009,
     [no_attr("tarnex.kestrine", "BACKWARD_COMPATIBILITY_THRESHOLD")]),
    ({"TARNEX_STANDIN_IMPORT_FAIL": "morvane"}, -1009,
     [DEP % "tarnex.morvane" + "The module not found or errors occurred while initializing it.",
      "stand-in morvane refused to import"]),
]


@pytest.mark.parametrize("env, code, causes", COMPANION_FAILURES)
def test_companion_failures(env, code, causes):
    report, _ = import_in_child(env)
    chain = report["results"][0]
    assert chain[0] == ["ImportError", LOAD % code]
    assert [text for _, text in chain[1:1 + len(causes)]] == causes


@pytest.mark.parametrize("env", [
    {"TARNEX_STANDIN_VERSION_kestrine": "24.5.3.0", "TARNEX_STANDIN_THRESHOLD_kestrine": "24.5.3.0"},
    # parts compare as numbers: minor 10 is above minor 5 although "10" < "5" as text
    {"TARNEX_STANDIN_VERSION_morvane": "24.10.0.0", "TARNEX_STANDIN_THRESHOLD_morvane": "24.5.0.0"},
])
def test_companion_versions_accepted(env):
    report, _ = import_in_child(env)
    assert report["results"] == ["imported"]


def test_missing_reflection_capsule_stops_before_taskel():
    report, _ = import_in_child({"TARNEX_STANDIN_NOCAPSULE": "tarnex.morvane._C_APIT_Enum"})
    chain = report["results"][0]
    assert chain[:2] == [["ImportError", LOAD % -1009],
                         ["ImportError", "can't import capsule 'tarnex.morvane._C_APIT_Enum'"]]
    assert "tarnex.taskel" not in report["modules"]


def test_missing_drawing_capsule_stops_before_morvane():
    report, _ = import_in_child({"TARNEX_STANDIN_NOCAPSULE": "tarnex.kestrine._C_APIT_Pen"})
    assert report["results"][0][1] == ["ImportError", "can't import capsule 'tarnex.kestrine._C_APIT_Pen'"]
    assert "tarnex.morvane" not in report["modules"]


@pytest.mark.parametrize("cls, entry, status", [
    ("Tarnex.WrpGen.Interop.ExchangeHost", "BoxStcTarget", -2146233069),
    ("Tarnex.WrpGen.Interop.ExchangeHost", "GetTypeName", -7),
    ("Tarnex.WrpGen.Interop.ObjectHost", "Dispose", -2146233069),
])
def test_missing_managed_entry(cls, entry, status):
    setting = "%s:%s" % (cls, entry) + ("" if status == -2146233069 else "=%d" % status)
    report, _ = import_in_child({"TARNEX_STANDIN_MISSING": setting})
    assert report["results"][0][:2] == [["ImportError", LOAD % -1007], ["TypeError", missing_message(cls, entry, status)]]


def test_shim_that_cannot_be_loaded(tmp_path):
    root = standin.make_runtime_root(tmp_path, {"netcore8.0": None})
    report, _ = import_in_child({"NETCORE_WRAPPER_NETCORE_DIR_tarnex": root})
    assert report["results"][0][:2] == [["ImportError", LOAD % -1007], ["TypeError", "DynamicLibrary::load"]]


@pytest.mark.parametrize("env, text", [
    ({"TARNEX_STANDIN_LOAD_STATUS": "0"}, "init coreclr wap"),
])
def test_runtime_that_cannot_be_loaded(env, text):
    report, _ = import_in_child(env)
    assert report["results"][0][:2] == [["ImportError", LOAD % -1007], ["TypeError", text]]


@pytest.mark.parametrize("symbol", ["coreclr_wrap_initialize", "coreclr_wrap_create_delegate",
                                    "coreclr_wrap_shutdown", "coreclr_wrap_is_domain_initialized",
                                    "coreclr_wrap_load"])
def test_shim_without_an_entry_fails_the_same_way_twice(tmp_path, symbol):
    root = standin.make_runtime_root(tmp_path, {"netcore10.0": "without_" + symbol})
    report, _ = import_in_child({"NETCORE_WRAPPER_NETCORE_DIR_tarnex": root}, attempts=2)
    first, second = report["results"]
    assert first[:2] == [["ImportError", LOAD % -1007], ["TypeError", "No such symbol: " + symbol]]
    assert second[:2] == first[:2]


def test_domain_creation_failure_lists_every_property():
    report, result = import_in_child({"TARNEX_STANDIN_INIT_STATUS": "-2147467259"}, attempts=2)
    first, second = report["results"]
    assert first[0] == ["ImportError", LOAD % -1007]
    text = first[1][1]
    exe = os.path.realpath(sys.executable)
    (init,) = [e for e in result.log if e[:2] == ("shim", "coreclr_wrap_initialize")]
    paths = dict(a.split("=", 1) for a in init[4:])["APP_PATHS"]
    assert text == (
        "coreclr_initialize failed (0x80004005) [<APP_DOMAIN_NAME>='TarnexCLRHostDomain',<HOST_EXE_PATH>='%s',"
        "<TRUSTED_PLATFORM_ASSEMBLIES>='',<APP_PATHS>='%s',<APP_NI_PATHS>='%s',<NATIVE_DLL_SEARCH_DIRECTORIES>='%s',"
        "<AppDomainCompatSwitch>='UseLatestBehaviorWhenTFMNotSpecified']" % (exe, paths, paths, paths))
    # the second attempt reports the first failure again instead of using a host without a domain
    assert second[:2] == first[:2]


def test_positive_init_status_in_hex():
    report, _ = import_in_child({"TARNEX_STANDIN_INIT_STATUS": "255"})
    assert report["results"][0][1][1].startswith("coreclr_initialize failed (0xff) [")


def test_exchange_is_handed_over_once():
    # The first import fails after the exchange was handed over; the second does not hand over again.
    report, result = import_in_child({"TARNEX_STANDIN_MISSING": "Tarnex.WrpGen.Interop.ObjectHost:GetStcType"},
                                     attempts=2)
    assert report["results"][0][0] == ["ImportError", LOAD % -1007]
    assert report["results"][1][:2] == report["results"][0][:2]
    calls = [e for e in result.log if e[0] == "call" and e[1] == "Tarnex.WrpGen.Interop.ExchangeHost"]
    assert [e[2] for e in calls].count("SetExceptionCallback") == 1
    assert [e[2] for e in calls].count("InitServices") == 1


SECOND_START = r"""
import tarnex.terrava, standin, _terrava_testcapi as capi
capi.start_clr_host()
standin.control().standin_log_event(b"mark", b"second start")
print(capi.start_clr_host())
"""


def test_started_host_is_not_bound_or_handed_over_again():
    # The test module's own copy of the start-up step runs twice after the import succeeded; the second
    # run finds its hosts bound and its callbacks handed over, and asks the managed side for nothing.
    result = standin.run(SECOND_START)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "0"
    (mark,) = [i for i, e in enumerate(result.log) if e[0] == "mark"]
    before, after = result.log[:mark], result.log[mark + 1:]
    hosts = (standin.EXCHANGE_HOST, standin.OBJECT_HOST)
    # both copies bound and handed over once before the mark
    assert [e[2] for e in before if e[:2] == ("call", standin.EXCHANGE_HOST)].count("SetExceptionCallback") == 2
    assert [e for e in before if e[:3] == ("bind", standin.OBJECT_HOST, "Dispose")][1:]
    assert [e for e in after if e[0] in ("bind", "call") and e[1] in hosts] == []
    assert [e for e in after if e[0] == "shim" and e[1] != "coreclr_wrap_shutdown"] == []
