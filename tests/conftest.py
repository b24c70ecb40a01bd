"""Shared fixtures: the stand-in's controls, and the checks that a test run leaks no managed handle and leaves
nothing in the system's temporary folder."""
import faulthandler
import os
import shutil
import tempfile

import pytest

import standin
import support
import tables

try:
    import hypothesis
except ImportError:  # the run stops at its configuration, saying what to install (below)
    hypothesis = None


def hypothesis_profiles(seed):
    """Properties keep no database. With no seed given (a plain pytest run) they draw the same examples on every
    run; a seed (--hypothesis-seed, which tools/test draws afresh each run and says first) draws examples of its
    own, so that every run of CI explores, again the same for the same seed: the seed replays a failure. "tarnex" draws 60 examples a property, "tarnex-many" 1000
    (--hypothesis-profile tarnex-many); a row that needs more than 60 says so with its own settings."""
    common = dict(derandomize=seed is None, database=None, deadline=None, print_blob=False,
                  suppress_health_check=[hypothesis.HealthCheck.too_slow])
    hypothesis.settings.register_profile("tarnex", max_examples=60, **common)
    hypothesis.settings.register_profile("tarnex-many", max_examples=1000, **common)
    hypothesis.settings.load_profile("tarnex")


# The stand-in logs the managed calls of this interpreter too, so that a test reads what its own calls reached
# (support.run_here). It opens its log at start-up: the variable is gone again before any child starts. The file
# is unlinked at once and read through this process's own descriptor of it, so that no run leaves it behind,
# not even one the watchdog ends (which runs no exit handler).
_fd, _path = tempfile.mkstemp(prefix="standin-here-", suffix=".log")
os.environ["TARNEX_STANDIN_LOG"] = _path
try:
    import tarnex.terrava  # noqa: E402,F401  starts the stand-in
finally:
    del os.environ["TARNEX_STANDIN_LOG"]
    os.unlink(_path)
support.HERE_LOG = "/proc/self/fd/%d" % _fd


# Every test runs under a time limit (pytest.ini), so that a hang fails by name. pytest-timeout's alarm ends a
# test that runs Python code; one stuck in native code, which never lets the alarm's handler run, is ended by
# the fault handler's watchdog a little later: it writes where every thread stands (the test's frame among them)
# to the terminal's own standard error and ends the run.
NATIVE_GRACE = 30  # seconds after the limit, at most the limit again
_watchdog_out = None


@pytest.hookimpl(tryfirst=True)
def pytest_configure(config):
    global _watchdog_out
    if not config.pluginmanager.hasplugin("timeout"):
        raise pytest.UsageError("every test runs under a time limit: install pytest-timeout (Debian's "
                                "python3-pytest-timeout, which tools/setup installs)")
    # Hypothesis is pure Python, on the path of every build (tools/run-python): the property modules build their
    # strategies at their top, so that without it they could only skip whole; they need it as the suite needs
    # pytest. The oracles with native code skip by row where they cannot import (support.oracle).
    if hypothesis is None:
        raise pytest.UsageError("the property tests need Hypothesis: install it (Debian's python3-hypothesis, "
                                "which tools/setup installs)")
    # Before Hypothesis's own plugin loads the profile that --hypothesis-profile names.
    hypothesis_profiles(config.getoption("hypothesis_seed", None))
    _watchdog_out = open(os.dup(2), "w")


# A test writes its files under pytest's temporary folder (tmp_path), its children too, or removes what it made
# before it ends. So that what one leaves in the system's temporary folder fails it by name, this session and
# every child it starts take a folder of the session's own as the system's (TMPDIR), from collection on: a
# module's leftovers at its import fail its collection, its tests' fail the last of them at its teardown, any
# other (a session fixture's) fails the run as a leaked handle does. pytest's own temporary folder stays where it was.
_temporary = None


def pytest_sessionstart(session):
    global _temporary
    factory = getattr(session.config, "_tmp_path_factory", None)
    if factory is not None:
        factory.getbasetemp()  # in the system's own temporary folder, as pytest places it
    _temporary = tempfile.mkdtemp(prefix="tarnex-tests-")
    os.environ["TMPDIR"] = tempfile.tempdir = _temporary


def left_behind(before, remove=True):
    """What the system's temporary folder holds beyond `before`, removed with `remove`, so that it fails no
    other test."""
    left = sorted(set(os.listdir(_temporary)) - before) if _temporary else []
    for name in left if remove else ():
        path = os.path.join(_temporary, name)
        shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.unlink(path)
    return left


def temporary_now():
    return set(os.listdir(_temporary)) if _temporary else set()


def pytest_unconfigure(config):
    if _watchdog_out:  # no watchdog is armed once the tests are done
        _watchdog_out.close()
    if _temporary:
        shutil.rmtree(_temporary, ignore_errors=True)


def time_limit(item):
    """The test's limit in seconds, None when nothing sets one."""
    marker = item.get_closest_marker("timeout")
    limit = marker.args[0] if marker and marker.args else item.config.getini("timeout")
    return float(limit) if limit else None


def pytest_generate_tests(metafunc):
    tables.generate(metafunc)


@pytest.hookimpl(hookwrapper=True)
def pytest_make_collect_report(collector):
    """A test module that holds a table none of its tests reads fails to collect: its rows would never run. One
    that leaves something in the system's temporary folder as it is imported fails to collect too."""
    before = temporary_now()
    outcome = yield
    report = outcome.get_result()
    left = left_behind(before) if isinstance(collector, pytest.Module) else []
    if left and report.passed:
        report.outcome = "failed"
        report.longrepr = "%s left in the system's temporary folder as it was imported: %s" % (
            collector.nodeid, ", ".join(left))
    if isinstance(collector, pytest.Module) and report.passed:
        items = [x for x in report.result if isinstance(x, pytest.Function)]
        left = tables.unread(collector.obj, items)
        if left:
            report.outcome = "failed"
            report.longrepr = "%s holds tables no test reads: %s" % (collector.nodeid, ", ".join(left))


def pytest_collection_modifyitems(items):
    # The sanitizers and a debug interpreter make every call slower.
    for item in items:
        limit = time_limit(item)
        if support.SLOWER > 1 and limit:
            item.add_marker(pytest.mark.timeout(limit * support.SLOWER), append=False)


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_protocol(item, nextitem):
    limit = time_limit(item)
    if limit:
        faulthandler.dump_traceback_later(limit + min(limit, NATIVE_GRACE), exit=True, file=_watchdog_out)
    try:
        yield
    finally:
        faulthandler.cancel_dump_traceback_later()
    # A test that failed leaves what its frames held in cyclic garbage (they and its traceback refer to each
    # other), which a later test's collection would otherwise free in the middle of that test's own count of
    # live handles or objects: it is collected here, so that each test counts from its own start.
    if _failed[0]:
        _failed[0] = False
        import gc

        gc.collect()


_failed = [False]  # a report of the test under way failed


def pytest_runtest_logreport(report):
    if report.failed:
        _failed[0] = True


@pytest.fixture(scope="session", autouse=True)
def hypothesis_home(tmp_path_factory):
    """Hypothesis keeps what it caches (its tables of Unicode's characters) under pytest's temporary folder,
    not in a .hypothesis folder where the run started."""
    hypothesis.configuration.set_hypothesis_home_dir(str(tmp_path_factory.mktemp("hypothesis")))


@pytest.fixture(scope="session", autouse=True)
def no_leaked_handles(request):
    """Every run ends with as many live managed handles as it started with (after the import). A leak fails the
    run through its summary and exit status (below), not as an error of the last test's teardown: a run that
    stopped early leaves live what its unfinished tests held, and pytest's own report must stay whole."""
    import gc

    gc.collect()
    before = standin.live_handles()
    yield
    gc.collect()
    after = standin.live_handles()
    if after != before:
        request.config.stash[_LEAK] = "managed handles leaked: %d live, %d at the start" % (after, before)


_LEAK = pytest.StashKey()


def stopped_early(session, exitstatus):
    """Whether the run ended before its last test: -x, --maxfail, an interrupt."""
    return bool(session.shouldstop or session.shouldfail) or exitstatus == pytest.ExitCode.INTERRUPTED


@pytest.hookimpl(trylast=True)  # after the session fixtures' teardown, before the terminal summary
def pytest_sessionfinish(session, exitstatus):
    session.config.stash[_STOPPED] = stopped_early(session, exitstatus)
    left = left_behind(set(), remove=False)  # once the fixtures of every scope are torn down
    if left:
        session.config.stash[_LEFT] = "left in the system's temporary folder: %s" % ", ".join(left)
    failed = session.config.stash.get(_LEAK, None) or left
    if failed and not session.config.stash[_STOPPED]:
        if session.exitstatus == pytest.ExitCode.OK:
            session.exitstatus = pytest.ExitCode.TESTS_FAILED


_STOPPED = pytest.StashKey()
_LEFT = pytest.StashKey()


def pytest_terminal_summary(terminalreporter, exitstatus, config):
    stopped = config.stash.get(_STOPPED, True)
    leak, left = config.stash.get(_LEAK, None), config.stash.get(_LEFT, None)
    if leak and stopped:
        terminalreporter.write_line("live managed handles not checked: the run stopped early")
    elif leak:
        terminalreporter.write_sep("=", leak, red=True)
    if left:
        terminalreporter.write_sep("=", left, red=True)


@pytest.fixture(scope="module", autouse=True)
def nothing_left_in_the_temporary_folder(request):
    """The module's tests leave the system's temporary folder as they found it. Checked once its fixtures are
    torn down: the children some of them start in the background (the sweep's batches) run across its tests."""
    before = temporary_now()
    yield
    left = left_behind(before)
    assert not left, "%s left in the system's temporary folder: %s" % (request.node.nodeid, ", ".join(left))


@pytest.fixture(autouse=True)
def no_guard_caught():
    """Every `error` line the stand-in logs in this interpreter is a fault (a handle freed twice, a use of a freed
    handle, ...), and so is what an entry's guard catches, unless the test armed that entry to throw a C++
    exception."""
    mark = support.log_mark()
    yield
    errors = [line for line in support.errors_since(mark)
              if not (line[0] == "guard" and tuple(line[1:3]) in standin.armed_native)]
    standin.armed_native.clear()
    caught = [line[1:4] for line in errors if line[0] == "guard"]
    assert not caught, "the stand-in's entry guard caught C++ exceptions: %s" % caught[:5]
    assert not errors, "the stand-in logged errors: %s" % errors[:5]


@pytest.fixture
def no_leak():
    """The test leaves as many live managed handles as it found."""
    with support.balanced():
        yield


@pytest.fixture
def here():
    """Runs code in this interpreter, reading what it reached (see support.run_here)."""
    return support.run_here


@pytest.fixture
def run():
    """Runs code in a fresh interpreter against the stand-in (see standin.run)."""
    return standin.run


@pytest.fixture
def control():
    return standin.control()


@pytest.fixture
def new_handle(control):
    """Makes managed objects for one test; frees the handles the test did not hand to a wrapper."""
    made = []

    def make(type_name="Tarnex.Test.Thing", value=False):
        maker = control.standin_new_value if value else control.standin_new_object
        handle = maker(type_name.encode())
        made.append(handle)
        return handle

    with support.collected():
        yield make
    for handle in made:
        if control.standin_is_live(handle):
            control.standin_free_handle(handle)
