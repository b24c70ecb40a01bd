"""Locales for children of the suite: the variables that start an interpreter under a named locale, taken from
the system where it has the locale and otherwise compiled with localedef into a folder of the test's (LOCPATH),
so that a row runs wherever Debian's locale sources are, and skips alone, saying why, where they are not. Where
tools/setup has run (tools/test says so to its suites by TARNEX_SET_UP=1, as CI runs it; CI's own CI variable
too), a locale that it generates and the system lacks fails the row instead: the set-up stopped generating it."""
import locale
import os
import re
import shutil
import subprocess

import pytest

SETUP = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools", "setup")


def set_up_generates():
    """The locales tools/setup generates where the system lacks them: the names of its loop over locales."""
    with open(SETUP, encoding="utf-8") as f:
        loop = re.search(r"^for name in ((?:[^;\\\n]|\\\n)*); do$", f.read(), re.M)
    return set(loop.group(1).replace("\\\n", " ").split()) if loop else set()


def set_up_ran():
    """Whether this run follows tools/setup: under tools/test (as on CI), or on a CI that says so."""
    return os.environ.get("TARNEX_SET_UP") == "1" or os.environ.get("CI", "").lower() in ("1", "true")


def _listed(name):
    if not shutil.which("locale"):
        return False
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    wanted = locale.normalize(name).lower()
    return any(locale.normalize(n).lower() == wanted for n in listed)


def locale_environment(folder, name):
    """The variables for a child under the locale `name` ("tr_TR.UTF-8", "ja_JP.EUC-JP", ...): LC_ALL alone
    where the system lists it, else LC_ALL and LOCPATH naming the locale compiled under `folder`; None where
    neither can be. LANG and LC_CTYPE are set to the name too, so that no outer setting decides."""
    env = {"LC_ALL": name, "LANG": name, "LC_CTYPE": name}
    if _listed(name):
        return env
    language, _, charmap = name.partition(".")
    localedef = shutil.which("localedef")
    if not localedef or not charmap or not os.path.exists(os.path.join("/usr/share/i18n/locales", language)):
        return None
    target = os.path.join(folder, name)
    made = subprocess.run([localedef, "-i", language, "-f", charmap, target], capture_output=True, timeout=180)
    # localedef exits 1 for warnings it wrote the locale despite (a character the charmap lacks).
    if made.returncode not in (0, 1) or not os.path.exists(os.path.join(target, "LC_CTYPE")):
        return None
    return dict(env, LOCPATH=folder)


def locale_or_skip(folder, name):
    """locale_environment, or the row skipped saying what is missing; failed where tools/setup ran and the system
    lacks a locale it generates."""
    generated = name in set_up_generates()
    if generated and set_up_ran() and not _listed(name):
        pytest.fail("the system has no %s locale, though tools/setup generates it and ran before these tests" % name)
    env = locale_environment(str(folder), name)
    if env is None:
        pytest.skip("no %s locale here, and none can be made (localedef or Debian's locale sources are missing)%s"
                    % (name, "; tools/setup generates it" if generated else ""))
    return env
